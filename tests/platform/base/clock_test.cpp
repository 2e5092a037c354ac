/*
 * Checks GetLocalTime in both of its states: while a ScopedFixedTime lives it returns the moment
 * that object was given, and otherwise it follows the system clock. The fixed-time tests make the
 * scopes as local objects, so leaving a block is what ends an override. The real clock is compared
 * field by field with localtime_r.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/base/clock.h"

namespace {

struct WeekdayCase {
    int year, month, day, dayOfWeek;
    const char* why;
};

TEST(Clock, FixedMomentHasItsDayOfWeek) {
    const WeekdayCase cases[] = {
        {2024, 3, 15, 5, "a Friday"},
        {2000, 1, 1, 6, "a Saturday in a leap century"},
        {1900, 3, 1, 4, "after February of a non-leap century"},
        {2024, 2, 29, 4, "leap day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The day of the week is not passed in, so the clock must derive it from the date; 0
        // stands for Sunday, as in tm_wday.
        ScopedFixedTime fixed({c.year, c.month, c.day, 10, 30, 5});
        const LocalTime now = GetLocalTime();
        EXPECT_EQ(now.year, c.year);
        EXPECT_EQ(now.month, c.month);
        EXPECT_EQ(now.day, c.day);
        EXPECT_EQ(now.hour, 10);
        EXPECT_EQ(now.minute, 30);
        EXPECT_EQ(now.second, 5);
        EXPECT_EQ(now.dayOfWeek, c.dayOfWeek);
    }
}

TEST(Clock, ScopesRestoreWhatWasBefore) {
    {
        ScopedFixedTime outer({2010, 5, 1});
        {
            ScopedFixedTime inner({2020, 6, 2});
            EXPECT_EQ(GetLocalTime().year, 2020);
        }
        EXPECT_EQ(GetLocalTime().year, 2010);
        EXPECT_EQ(GetLocalTime().month, 5);
    }
    const LocalTime real = GetLocalTime();
    EXPECT_GE(real.year, 2024) << "back on the real clock";
    EXPECT_GE(real.month, 1);
    EXPECT_LE(real.month, 12);
}

// The real clock keeps the local time of the second last asked for: across
// a change of second it must follow the system's own conversion.
TEST(Clock, RealClockFollowsTheSecond) {
    const std::time_t start = std::time(nullptr);
    int checked = 0;
    // Runs through the rest of the starting second and the whole of the next, so the loop crosses
    // at least one change of second.
    while (std::time(nullptr) <= start + 1) {
        const std::time_t before = std::time(nullptr);
        const LocalTime now = GetLocalTime();
        if (std::time(nullptr) != before) continue;  // the second moved during the call
        std::tm parts{};
        localtime_r(&before, &parts);
        ASSERT_EQ(now.second, parts.tm_sec);
        ASSERT_EQ(now.minute, parts.tm_min);
        ASSERT_EQ(now.hour, parts.tm_hour);
        ASSERT_EQ(now.day, parts.tm_mday);
        ASSERT_EQ(now.month, parts.tm_mon + 1);
        ASSERT_EQ(now.year, parts.tm_year + 1900);
        ASSERT_EQ(now.dayOfWeek, parts.tm_wday);
        ++checked;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GE(checked, 2) << "seconds seen";
}

}  // namespace
