#pragma once
// Texts of the graph engine: amounts as the axes, totals and legends write
// them, titles split at "|", texts cut to a width, and the fixed-size text
// fields of the engine's records. Texts are UTF-8; cuts never split a
// character.

#include <string>
#include <vector>

#include "platform/win/win_types.h"

// The prefix (when given), "-" for a negative amount, the whole part with the
// regional thousands character between groups of three digits, the regional
// decimal character and two decimals; rounded to the nearest hundredth, halves
// away from zero. An amount that rounds to zero has no sign.
std::string GraphAmountText(double value, const char* prefix = nullptr);
// Without its cents when they end it: the regional decimal character and two
// digits (a whole amount).
std::string GraphWithoutCents(const std::string& text);

// Copies at most `chars` bytes of text (null: empty) and a terminator.
void GraphCopyText(char* out, const char* text, int chars);

// Measures in the context's font.
int GraphTextWidth(HDC dc, const std::string& text);
// Text height plus external leading.
int GraphLineHeight(HDC dc);
// The text cut from its end until it fits the width.
std::string GraphCutToWidth(HDC dc, const std::string& text, int width);
// The whole text when it fits; else cut to fit with its last three visible
// characters turned into dots.
std::string GraphEllipsis(HDC dc, const std::string& text, int width, bool* cut);
// A title's parts, split at every "|".
std::vector<std::string> GraphTitleParts(const char* title);
