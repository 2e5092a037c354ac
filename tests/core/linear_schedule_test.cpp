#include "core/linear_schedule.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/cell_array.h"

namespace {

TEST(NumbFct, LinesOfTime) {
    const CNumbFct line(CSDate(2005, 6), 100.0, 10.0);
    EXPECT_EQ(line.ValueAt(CSDate(2008, 1)), 130.0);

    CNumbFctA lines;
    lines.Add(std::make_unique<CNumbFct>(CSDate(2005, 1), 100.0, 10.0));
    lines.Add(std::make_unique<CNumbFct>(CSDate(2008, 1), 500.0, 0.0));
    EXPECT_FALSE(lines.ValueAt(CSDate(2004, 12)).has_value()) << "no function has started";
    EXPECT_EQ(lines.FindIndex(CSDate(2007, 12)), 0);
    EXPECT_EQ(lines.ValueAt(CSDate(2009, 3)), 500.0);

    CCellA series(CSDate(2003, 1), CSDate(2009, 12));
    series.Fill(7.0);
    lines.FillSeries(series);
    const double expected[] = {0, 0, 100, 110, 120, 500, 500};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(series.GetAtOrZero(i), expected[i]) << i;

    // A function that starts mid-year takes that year over from its start.
    CNumbFctA midYear;
    midYear.Add(std::make_unique<CNumbFct>(CSDate(2005, 1), 100.0, 10.0));
    midYear.Add(std::make_unique<CNumbFct>(CSDate(2008, 7), 500.0, 5.0));
    CCellA walked(CSDate(2004, 1), CSDate(2010, 12));
    walked.Fill(7.0);
    midYear.FillSeries(walked);
    const double expectedMidYear[] = {0, 100, 110, 120, 500, 505, 510};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(walked.GetAtOrZero(i), expectedMidYear[i]) << i;

    CNumbFctA loaded;
    EXPECT_TRUE(RoundTrips(lines, loaded));
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded.FunctionAt(1)->GetValue(), 500.0);
}

}  // namespace
