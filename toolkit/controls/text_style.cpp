/*
 * Packs a text style into one 32-bit code and turns such a code into a shared toolkit font or one
 * of its measurements. A code becomes a font index first, and GetToolkitFont supplies the handle
 * for it, so the handle stays owned by the font table and callers must not delete it.
 */
#include "toolkit/controls/text_style.h"

#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"

std::uint32_t MakeTextStyleCode(std::uint32_t face, std::uint32_t weight, std::uint32_t style, std::uint32_t points) {
    // Nothing is masked here: weight and style must stay below 16 and face below 256, or they
    // carry into the next field.
    return face + weight * 256u + style * 4096u + points * 65536u;
}

int StyleCodeToFontIndex(std::uint32_t code) {
    const std::uint32_t size = (code >> 16) & 0xFF;
    const std::uint32_t weight = (code >> 8) & 0xF;
    const std::uint32_t style = (code >> 12) & 0xF;
    int index = 0;
    // 128 is the engine's "no size given", drawn at the base size.
    if (size == 128 || size < 10) {
        index = 0;
    } else if (size < 12) {
        index = 6;
    } else if (size < 14) {
        index = 12;
    } else if (size < 16) {
        index = 18;
    } else if (size < 24) {
        index = 24;
    } else {
        index = 30;
    }
    // Bold italic at 12 points gives 12 + 3 + 2 = 17.
    if (weight == 1) index += 3;
    if (style == 2) {
        index += 1;
    } else if (style == 1) {
        index += 2;
    }
    return index;
}

HFONT GetStyleFontHandle(std::uint32_t code) { return GetToolkitFont(StyleCodeToFontIndex(code)); }

int GetStyleFontMetric(std::uint32_t code, int which) {
    if (which < kMetricHeight || which > kMetricAverageWidth) return 0;
    HFONT font = GetStyleFontHandle(code);
    if (!font) return 0;
    HDC dc = GetDC(nullptr);
    if (!dc) return 0;
    TEXTMETRIC tm;
    BOOL ok;
    {
        // The block ends this object's life before the DC it refers to is released.
        CSelectedObject selected(dc, font);
        ok = GetTextMetrics(dc, &tm);
    }
    ReleaseDC(nullptr, dc);

    if (!ok) return 0;
    switch (which) {
    case kMetricHeight: return tm.tmHeight;
    case kMetricMaxWidth: return tm.tmMaxCharWidth;
    default: return tm.tmAveCharWidth;
    }
}
