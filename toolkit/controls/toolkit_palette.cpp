/*
 * Keeps one palette handle for the whole process without owning it: nothing here deletes it, and
 * setting another simply replaces it.
 */
#include "toolkit/controls/toolkit_palette.h"

#include "platform/win/device_context.h"

namespace {
HPALETTE g_palette = nullptr;
}  // namespace

void SetToolkitPalette(HPALETTE palette) { g_palette = palette; }

HPALETTE GetToolkitPalette() { return g_palette; }

HPALETTE SelectToolkitPalette(HDC hdc) {
    if (!g_palette || !hdc) return nullptr;
    HPALETTE previous = SelectPalette(hdc, g_palette, TRUE);
    RealizePalette(hdc);
    return previous;
}
