#pragma once
// The standard control classes, drawn by this layer: "STATIC" (texts, frames,
// rectangles, icons, owner draw), "BUTTON" (push, default push, check boxes,
// radio buttons, group boxes, owner draw), "EDIT" (single line: caret,
// selection, typing, clipboard, EM_ messages, EN_ notifications) and
// "SCROLLBAR" (vertical bars, see scroll_bar.h). They are
// registered when the window system starts; subclass them with
// SetWindowLongPtr(GWLP_WNDPROC) or build on their procedures below.

#include "platform/win/win_types.h"

inline const char* const WC_STATIC = "STATIC";
inline const char* const WC_BUTTON = "BUTTON";
inline const char* const WC_EDIT = "EDIT";
inline const char* const WC_SCROLLBAR = "SCROLLBAR";

LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers the four classes; InitWindowSystem calls it.
void RegisterStandardControls();
