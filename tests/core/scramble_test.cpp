#include <gtest/gtest.h>

#include <string>

#include "core/scramble.h"

namespace {

TEST(Scramble, RoundTripsEveryByteValue) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string text = all;
    ScrambleText(text);
    EXPECT_NE(text, all);
    EXPECT_EQ(text.size(), all.size());
    UnscrambleText(text);
    EXPECT_EQ(text, all);

    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        ScrambleText(one);
        UnscrambleText(one);
        EXPECT_EQ(one, std::string(1, static_cast<char>(b))) << b;
    }
}

TEST(Scramble, MovesTheLastCharacterFirst) {
    // Each byte is transformed alike, so the scrambled first byte is the last
    // byte's image; stored plan files depend on this order and the constants.
    std::string ab = "ab";
    std::string b = "b";
    std::string a = "a";
    ScrambleText(ab);
    ScrambleText(b);
    ScrambleText(a);
    EXPECT_EQ(ab, b + a);

    std::string empty;
    ScrambleText(empty);
    EXPECT_EQ(empty, "");
}

TEST(Scramble, FixedBytes) {
    std::string text = "Pw";
    ScrambleText(text);
    // "w" 0x77 rotated left by 3 is 0xBB, bit 0x20 inverted 0x9B; "P" 0x50 -> 0x82 -> 0xA2.
    EXPECT_EQ(text, std::string("\x9B\xA2"));
}

}  // namespace
