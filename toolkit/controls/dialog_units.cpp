/*
 * Selects a font into the screen's device context, reads its text metrics and turns dialog units
 * into pixels with them. Both conversions go through GetFontBaseUnits, which measures anew on each
 * call, so a failed measurement gives 0 pixels.
 */
#include "toolkit/controls/dialog_units.h"

#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"

namespace {

bool ScreenMetrics(HFONT font, TEXTMETRIC* tm) {
    HDC hdc = GetDC(nullptr);
    if (!hdc) return false;
    BOOL ok;
    {
        // The block ends the selection before the context is released.
        CSelectedObject selected(hdc, font);
        ok = GetTextMetrics(hdc, tm);
    }
    ReleaseDC(nullptr, hdc);
    return ok != 0;
}

}  // namespace

DWORD GetFontBaseUnits(int fontIndex) {
    HFONT font = fontIndex == -1 ? static_cast<HFONT>(GetStockObject(SYSTEM_FONT)) : GetToolkitFont(fontIndex);
    TEXTMETRIC tm;
    if (!font || !ScreenMetrics(font, &tm)) return 0;
    return MAKELONG(static_cast<WORD>(tm.tmAveCharWidth + tm.tmOverhang), static_cast<WORD>(tm.tmHeight));
}

int DlgUnitsToPixelsX(int units, int fontIndex) {
    // With a base width of 7, 10 units give 70 / 4 = 17 pixels.
    return units * static_cast<int>(LOWORD(GetFontBaseUnits(fontIndex))) / 4;
}

int DlgUnitsToPixelsY(int units, int fontIndex) {
    return units * static_cast<int>(HIWORD(GetFontBaseUnits(fontIndex))) / 8;
}

int GetSystemFontHeight(int kind) {
    TEXTMETRIC tm;
    if (!ScreenMetrics(nullptr, &tm)) return 0;
    return kind == 2 ? MulDiv(tm.tmHeight, 5, 4) : tm.tmHeight;
}
