/*
 * Offers Win32-style clipboard calls for CF_TEXT on top of SetClipboardText; emptying and setting
 * fail unless OpenClipboard has set the shared flag.
 */
#include "platform/win/clipboard.h"

#include <cstring>
#include <string>

#include "platform/win/global_memory.h"
#include "platform/win/input.h"

namespace {

bool g_open = false;

}  // namespace

BOOL OpenClipboard(HWND) {
    if (g_open) return FALSE;
    g_open = true;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!g_open) return FALSE;
    g_open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!g_open) return FALSE;
    return SetClipboardText("");
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
    if (!g_open || format != CF_TEXT) return nullptr;
    const std::size_t size = GlobalSize(block);
    const auto* text = static_cast<const char*>(GlobalLock(block));
    if (!text || size == 0) return nullptr;
    // The scan stops at the block's end, so three letters filling a 3-byte block give length 3,
    // not below size, and are refused as unterminated.
    const std::size_t length = strnlen(text, size);
    const bool terminated = length < size;
    const std::string copy(text, length);
    GlobalUnlock(block);
    if (!terminated || !SetClipboardText(copy)) return nullptr;
    // Only success takes the block over; after a failure the caller still owns it.
    GlobalFree(block);
    return block;
}
