/*
 * Builds, measures and shortens the strings that the graph draws. Amounts are put together by hand
 * from a fixed two-decimal string, with the separators taken from the program's regional settings
 * at each call. The cutting functions remove one UTF-8 character at a time from the end and
 * measure again with the font selected in the device context, so the caller must select the
 * drawing font first.
 */
#include "toolkit/engines/graph_text.h"

#include <cmath>
#include <cstring>

#include "core/format_amount.h"
#include "core/regional.h"
#include "platform/win/device_context.h"

namespace {

// Bytes after the first of a UTF-8 character have the top bits 10, so a cut may fall only before a
// byte that fails this test.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Drops the last character.
void PopCharacter(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

std::string GraphAmountText(double value, const char* prefix) {
    const CRegionalSettings& regional = ProgramRegionalSettings();
    const std::string digits = FormatFixed(std::fabs(value), 2);
    const size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    std::string text = prefix ? prefix : "";
    // The sign is decided on the rounded digits: -0.004 becomes "0.00" and gets none. It follows
    // the prefix.
    if (value < 0 && digits.find_first_not_of("0.") != std::string::npos) text += '-';
    for (size_t i = 0; i < whole.size(); ++i) {
        // Counts the digits still to come: 1234567 gets a separator where 6 and 3 remain, giving
        // 1,234,567 with a comma.
        if (i > 0 && (whole.size() - i) % 3 == 0) text += regional.thousands;
        text += whole[i];
    }
    return text + regional.decimal + digits.substr(point + 1);
}

std::string GraphWithoutCents(const std::string& text) {
    const std::string& point = ProgramRegionalSettings().decimal;
    const size_t cents = point.size() + 2;
    if (text.size() >= cents && text.compare(text.size() - cents, point.size(), point) == 0)
        return text.substr(0, text.size() - cents);
    return text;
}

void GraphCopyText(char* out, const char* text, int chars) {
    // Reading one byte past the limit is enough to tell a text that fits from one that is too
    // long. The buffer needs room for `chars` + 1 bytes.
    size_t n = text ? strnlen(text, static_cast<size_t>(chars) + 1) : 0;
    if (n > static_cast<size_t>(chars)) {
        // If the first byte left out continues a character, the cut moves back to that character's
        // start and drops it whole.
        n = static_cast<size_t>(chars);
        while (n > 0 && IsContinuation(text[n])) --n;
    }
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
}

int GraphTextWidth(HDC dc, const std::string& text) {
    SIZE size;
    return GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size) ? size.cx : 0;
}

int GraphLineHeight(HDC dc) {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

std::string GraphCutToWidth(HDC dc, const std::string& text, int width) {
    std::string cut = text;
    while (!cut.empty() && GraphTextWidth(dc, cut) > width) PopCharacter(cut);
    return cut;
}

std::string GraphEllipsis(HDC dc, const std::string& text, int width, bool* cut) {
    *cut = GraphTextWidth(dc, text) > width;
    if (!*cut) return text;
    std::string fitted = GraphCutToWidth(dc, text, width);
    // A fitted text of three characters or fewer ends up as the dots alone.
    for (int i = 0; i < 3 && !fitted.empty(); ++i) PopCharacter(fitted);
    return fitted + "...";
}

std::vector<std::string> GraphTitleParts(const char* title) {
    std::vector<std::string> parts;
    std::string text = title ? title : "";
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        parts.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    // The last part is added even when empty, so the list has at least one entry and its size can
    // be used as a divisor.
    parts.push_back(text.substr(start));
    return parts;
}
