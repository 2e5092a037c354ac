/*
 * Holds the constant tag programs and the small lookups around them. A view works on its own
 * writable copy of the table, so its bullet fields can change without touching the shared
 * constant. Names, entities and style words are resolved here by plain functions that keep no
 * state.
 */
#include "toolkit/engines/html_tags.h"

#include <cctype>
#include <cstring>

#include "toolkit/controls/global_block.h"
#include "toolkit/controls/text_style.h"

// Opcodes are numbered as the interpreter reads them (html_interpreter.cpp).
const HtmlTagRecord kHtmlTagTable = {
    0,
    nullptr,
    0,
    20,
    -1,
    kHtmlTagCount,
    {
        {"H1", 0, {{5, 0}, {8, 1}, {15, 0}, {13, 0}, {6, 0}}},
        {"H2", 1, {{5, 0}, {8, 2}, {15, 0}, {13, 0}, {6, 0}}},
        {"H3", 1, {{5, 0}, {8, 3}, {15, 0}, {13, 0}, {6, 0}}},
        {"H4", 2, {{5, 0}, {8, 4}, {15, 0}, {13, 0}, {6, 0}}},
        {"BODY", 4, {{1, 0}, {8, 5}, {5, 0}, {6, 0}}},
        {"STRONG", 5, {{8, 0x100}, {15, 0}, {13, 0}}},
        {"P", 6, {{20, 0}, {18, 0}, {14, 6}, {22, 0}}},
        {"UL", 7, {{4, 0}, {3, 0}}},
        {"LI", 8, {{5, 0}, {14, 8}, {15, 0}, {9, 0}, {19, 0}, {15, 0}}},
        {"A", 9, {{8, 0x200}, {7, 0x8000}, {15, 0}, {11, 0}, {13, 0}}},
        {"PRE", 10, {{8, 6}, {15, 0}, {13, 0}, {21, 0}}},
        {"IMG", 11, {{15, 0}, {10, 0}}},
        {"B", 12, {{8, 0x100}}},
        {"BR", 13, {{5, 0}, {15, 0}, {14, 13}}},
        {"I", 14, {{8, 0x400}}},
        {"SMALL", 15, {{8, 0x800}}},
        {"TABLE", 16, {{5, 0}, {15, 0}, {25, 0}}},
        {"TR", 18, {{5, 0}, {15, 0}, {26, 0}}},
        {"TD", 17, {{15, 0}, {27, 0}}},
        {"SPACER", 19, {{5, 0}, {15, 0}, {14, 19}}},
        {"HR", 20, {{5, 0}, {15, 0}, {12, 0}}},
    },
};

// The loop stops at the end of the shorter name, and the final comparison then tells a prefix from
// a match: "B" against "BR" compares the terminator with 'R' and fails. Neither pointer may be
// null.
bool HtmlSameName(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        // The cast matters because toupper is undefined for negative values, which bytes above 127
        // can be as plain char.
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    }
    return *a == *b;
}

HtmlTagRecord* HtmlCopyTagTable() {
    auto* copy = static_cast<HtmlTagRecord*>(AllocGlobalBlock(sizeof(HtmlTagRecord)));
    if (!copy) return nullptr;
    std::memcpy(copy, &kHtmlTagTable, sizeof(HtmlTagRecord));
    copy->valid = 1;
    return copy;
}

namespace {

struct Entity {
    char name[kHtmlEntityNameSize];
    char text[kHtmlEntityNameSize];
};

constexpr Entity kEntities[] = {
    {"quot", "\""},
    {"amp", "&"},
    {"copy", "(c)"},
};

}  // namespace

// The first matching row wins. With prefix true "am" finds "amp"; with prefix false it finds
// nothing.
const char* HtmlEntityText(const char* name, bool prefix) {
    if (!name) return nullptr;
    const std::size_t length = std::strlen(name);
    for (const Entity& e : kEntities) {
        const bool match = prefix ? std::strncmp(e.name, name, length) == 0 : std::strcmp(e.name, name) == 0;
        if (match) return e.text;
    }
    return nullptr;
}

// Headings are bold whatever the flags say, and preformatted text ignores the bold flag. For 0x305
// (body, bold, underline) the result is face 4, weight 1, style 2 and 10 points; 0x806 gives face
// 8 at 6 points.
std::uint32_t HtmlStyleCode(DWORD style) {
    const DWORD size = style & kHtmlSizeMask;
    const bool heading = size >= 1 && size <= 4;
    const std::uint32_t face = heading ? 2 : size == kHtmlSizePre ? 8 : 4;
    const std::uint32_t weight = heading || ((style & kHtmlBold) && face != 8) ? 1 : 0;
    std::uint32_t styleCode = 0;
    if (style & kHtmlUnderline) styleCode = 2;
    // Added rather than assigned, so underline and italic together give 3.
    if (style & kHtmlItalic) styleCode += 1;
    constexpr std::uint32_t kHeadingPoints[4] = {18, 16, 14, 12};
    std::uint32_t points = heading ? kHeadingPoints[size - 1] : size == kHtmlSizePre ? 8 : 10;
    if (style & kHtmlSmaller) points -= 2;
    return MakeTextStyleCode(face, weight, styleCode, points);
}
