#pragma once
// Text style codes: one 32-bit value the HTML engine passes around instead of
// a font. Bits 0-7 the caller's face code (carried, never used to pick a
// font), 8-11 weight code (1 bold), 12-15 style code (1 italic, 2 underlined),
// 16-23 point size.

#include <cstdint>

#include "platform/win/gdi_objects.h"

std::uint32_t MakeTextStyleCode(std::uint32_t face, std::uint32_t weight, std::uint32_t style, std::uint32_t points);
// The toolkit font index (0-35) that draws a style code.
int StyleCodeToFontIndex(std::uint32_t code);
HFONT GetStyleFontHandle(std::uint32_t code);

// What GetStyleFontMetric measures.
constexpr int kMetricHeight = 0;
constexpr int kMetricMaxWidth = 1;
constexpr int kMetricAverageWidth = 2;
// A metric of the code's font; 0 for another `which` or when the font or its
// metrics cannot be had.
int GetStyleFontMetric(std::uint32_t code, int which);
