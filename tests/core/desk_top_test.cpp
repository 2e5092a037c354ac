/*
 * Tests how a window placement is checked against the screen and how it is stored. SetChecked
 * either takes the given rectangle and flags or replaces them with a default for that screen; the
 * archive tests then fix the bytes of the present layout and the reading of the earlier, narrower
 * one.
 */
#include "core/desk_top.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"

namespace {

constexpr ScreenMetrics kXga{1024, 768, 4, 4};
constexpr ScreenMetrics kVga{640, 480, 4, 4};

TEST(DeskTopFrame, SanityRuleKeepsThePlacementOnTheScreen) {
    constexpr int32_t N = CDeskTopFrame::kNoValue;
    struct Case {
        const char* why;
        DeskTopRect given;
        int32_t maximised;
        ScreenMetrics screen;
        DeskTopRect expected;
        bool expectMaximised;
    };
    // The limit is the screen plus 100: on 768 lines that is 868, so 860 passes and 980 does not.
    // A refused placement on the large screen becomes a rectangle 30 short of 1024 and 768,
    // maximised whatever the flag said; on the small screen it is not maximised even with the flag
    // at 1.
    const Case cases[] = {
        {"left missing", {N, 10, 500, 400}, 0, kXga, {15, 15, 994, 738}, true},
        {"bottom missing", {10, 10, 500, N}, 0, kXga, {15, 15, 994, 738}, true},
        {"maximised flag missing", {10, 10, 500, 400}, N, kXga, {15, 15, 994, 738}, true},
        {"980 tall is more than 100 over 768", {0, 0, 500, 980}, 0, kXga, {15, 15, 994, 738}, true},
        {"1200 wide is more than 100 over 1024", {0, 0, 1200, 500}, 0, kXga, {15, 15, 994, 738}, true},
        {"860 tall is accepted", {0, 0, 500, 860}, 0, kXga, {0, 0, 500, 860}, false},
        {"accepted maximised", {5, 6, 700, 500}, 1, kXga, {5, 6, 700, 500}, true},
        {"small screen: the screen less the frame", {N, 0, 0, 0}, 1, kVga, {0, 0, 636, 477}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CDeskTopFrame frame;
        // A frame counts as recorded after SetChecked even when the default took the place of what
        // was given.
        EXPECT_FALSE(frame.IsRecorded());
        frame.SetChecked(c.given, 0, c.maximised, c.screen);
        EXPECT_TRUE(frame.IsRecorded());
        EXPECT_EQ(frame.GetNormal(), c.expected);
        EXPECT_EQ(frame.IsMaximised(), c.expectMaximised);
        EXPECT_FALSE(frame.IsMinimised());
    }
    CDeskTopFrame minimisedMissing;
    minimisedMissing.SetChecked({0, 0, 100, 100}, CDeskTopFrame::kNoValue, 0, kXga);
    EXPECT_FALSE(minimisedMissing.IsMinimised());
    EXPECT_EQ(minimisedMissing.GetNormal(), (DeskTopRect{15, 15, 994, 738}));
}

TEST(DeskTopFrame, VersionTwoBlocksRoundTripByteForByte) {
    CDeskTopFrame frame, loaded;
    frame.Record({-10, 20, 800, 600}, true, true);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { frame.Serialize(ar); });
    // Outer frame: marker, length, format, schema 0x76, version 2; then the
    // nested CDeskTop block (schema 0x75, version 1, the recorded flag).
    const Bytes expected = {
        0x28, 0x24, 52,   0,    0,    0,    1, 0x76, 0,    2,                          // CDeskTopFrame
        0x28, 0x24, 16,   0,    0,    0,    1, 0x75, 0,    1,                          // CDeskTop
        1,    0,    0,    0,    0x24, 0x5D,                                            // recorded, end
        0xF6, 0xFF, 0xFF, 0xFF, 20,   0,    0, 0,    0x20, 3,    0, 0, 0x58, 2, 0, 0,  // rectangle
        1,    0,    0,    0,    1,    0,    0, 0,    0x24, 0x5D,                       // flags, end
    };
    EXPECT_TRUE(SameBytes(expected, bytes));
    EXPECT_TRUE(RoundTrips(frame, loaded));
    EXPECT_TRUE(loaded.IsRecorded());
    EXPECT_TRUE(loaded.IsMinimised());
    EXPECT_EQ(loaded.GetNormal(), (DeskTopRect{-10, 20, 800, 600}));
}

TEST(DeskTopFrame, VersionOneBlockReadsTheRectangleAsSignedSixteenBits) {
    // Four 16-bit sides take 8 bytes instead of 16, hence a length of 44. F6 FF must be widened
    // with its sign to give -10; read as unsigned it would be 65526.
    const Bytes v1 = {
        0x28, 0x24, 44,   0,    0,    0,    1,  0x76, 0,    1, 0x28, 0x24, 16, 0, 0, 0, 1, 0x75, 0, 1, 1,    0,
        0,    0,    0x24, 0x5D, 0xF6, 0xFF, 20, 0,    0x20, 3, 0x58, 2,    0,  0, 0, 0, 1, 0,    0, 0, 0x24, 0x5D,
    };
    CDeskTopFrame frame;
    LoadBytes(v1, [&](CArchive& ar) { frame.Serialize(ar); });
    EXPECT_EQ(frame.GetNormal(), (DeskTopRect{-10, 20, 800, 600}));
    EXPECT_FALSE(frame.IsMinimised());
    EXPECT_TRUE(frame.IsMaximised());
    EXPECT_TRUE(frame.IsRecorded());
}

}  // namespace
