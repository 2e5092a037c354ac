#pragma once
// The clipboard as a program hands data to it: open it for a window, empty
// it, give it a block of global memory in a format (the clipboard then owns
// the block), close it. Only text (CF_TEXT) is kept; it lands on the same
// clipboard as SetClipboardText.

#include "platform/win/win_types.h"

constexpr UINT CF_TEXT = 1;

// False while another window has it open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes the block, which must hold a NUL-terminated text, and frees it;
// null (the block stays the caller's) when the clipboard is not open, the
// format is not text or the block is not a valid one.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
