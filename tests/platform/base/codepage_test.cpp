/*
 * Checks the conversions between Windows-1252, UTF-8 and UTF-16. Text the code page can hold must
 * survive both directions unchanged, so the mapping table is run each way. What cannot be
 * converted, be it malformed input or a character outside the code page, becomes question marks.
 */
#include <gtest/gtest.h>

#include "platform/base/codepage.h"

namespace {

TEST(CodePage, EveryByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), byte) << "byte " << b;
    }
}

struct MappingCase {
    std::string cp1252;
    const char* utf8;
    const char* why;
};

TEST(CodePage, MapsTheWindowsCharacters) {
    // The literal for Québec is split after the escape because b, e and c are hexadecimal digits
    // and would otherwise be read as part of it.
    const MappingCase cases[] = {
        {"\x80", "€", "euro at 0x80"},
        {"\x82\x83\x84\x85", "‚ƒ„…", "quotes, florin, ellipsis"},
        {"\x8A\x8C\x8E\x9A\x9C\x9E\x9F", "ŠŒŽšœžŸ", "letters with carons and ligatures"},
        {"\x91\x92\x93\x94\x96\x97\x99", "‘’“”–—™", "typographic punctuation"},
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D", "undefined bytes keep their C1 control"},
        {"Qu\xE9"
         "bec \xA0\xFF",
         "Québec \u00A0ÿ", "Latin-1 half"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

struct ReplacementCase {
    const char* utf8;
    const char* cp1252;
    const char* why;
};

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
    // The number of marks follows the bytes: E2 82 is a valid beginning cut short and gives one,
    // while A0 may not follow ED, so ED, A0 and 80 each give their own.
    const ReplacementCase cases[] = {
        {"日本", "??", "one mark per character outside the code page"},
        {"a\xE2\x82", "a?", "truncated sequence at the end"},
        {"\xC3(", "?(", "lead byte without its continuation"},
        {"\xC0\xAF", "??", "overlong form"},
        {"\xED\xA0\x80", "???", "encoded surrogate"},
        {"\xF4\x90\x80\x80", "????", "beyond U+10FFFF"},
        {"\x80x", "?x", "stray continuation byte"},
        {"\xF0\x9F\x98\x80", "?", "valid character outside the code page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(CodePage, Utf16PairsAndLoneSurrogates) {
    EXPECT_EQ(Utf16ToUtf8(u"A\u20AC"), "A€");
    // The pair gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which takes four bytes in UTF-8.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, 0xDE00}), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, 'x'}), "?x");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00}), "?");
}

}  // namespace
