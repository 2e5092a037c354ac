#pragma once
// The HTML engine's tag table: 21 tags, each a short program of (opcode,
// argument) pairs that the interpreter runs when the tag opens or closes;
// the three entities; and the style word that tags push, turned into the
// toolkit's text style code.

#include <cstdint>

#include "platform/win/win_types.h"

constexpr int kHtmlTagCount = 21;
constexpr int kHtmlTagNameSize = 24;
constexpr int kHtmlProgramSize = 10;  // pairs, the ending opcode 0 included

// Ids the interpreter tests besides the open-tag stack.
constexpr int kHtmlTagBody = 4;
constexpr int kHtmlTagSpacer = 19;

struct HtmlOpcode {
    std::int32_t opcode;
    std::int32_t argument;
};

struct HtmlTagRow {
    char name[kHtmlTagNameSize];
    std::int32_t id;
    HtmlOpcode program[kHtmlProgramSize];
};

// A view's own copy of the table; the bullet fields belong to the view.
struct HtmlTagRecord {
    BOOL valid;  // 1 in a copy
    HBITMAP bullet;
    BOOL bulletTransparent;
    int bulletWidth;
    int bulletHeight;  // -1: no picture yet, the line gives the height
    int tagCount;
    HtmlTagRow rows[kHtmlTagCount];
};

extern const HtmlTagRecord kHtmlTagTable;

// Tag, attribute and value names compare without regard to case.
bool HtmlSameName(const char* a, const char* b);

// A writable copy of the table with its valid flag set, in a global block
// (FreeGlobalBlock); null when memory runs out.
HtmlTagRecord* HtmlCopyTagTable();

// The text of an entity: with prefix false the name must equal an entity's
// name (case matters), with prefix true it is enough that a name begins with
// it. Null when none does.
const char* HtmlEntityText(const char* name, bool prefix);
// The longest entity name.
constexpr int kHtmlEntityNameSize = 11;

// The style word: a size code in the low byte (1-4 headings, 5 body text,
// 6 preformatted, 0 none) and flags.
constexpr DWORD kHtmlSizeMask = 0xFF;
constexpr DWORD kHtmlSizeBody = 5;
constexpr DWORD kHtmlSizePre = 6;
constexpr DWORD kHtmlBold = 0x100;
constexpr DWORD kHtmlUnderline = 0x200;
constexpr DWORD kHtmlItalic = 0x400;
constexpr DWORD kHtmlSmaller = 0x800;  // two points smaller

// The text style code (MakeTextStyleCode) of a style word.
std::uint32_t HtmlStyleCode(DWORD style);
