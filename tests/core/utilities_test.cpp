/*
 * Checks yearly growth of amounts, long dates, names for temporary files and conversion to time
 * values. The growth tests allow a small tolerance where only the figure matters and compare bits
 * where a result has to be reproducible. Tests that put texts in the program's string table clear
 * it at their end, because the table outlives them and another test counts on the default prefix.
 * The file name tests work in a scratch folder of their own.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/month_date.h"
#include "core/text_string_table.h"
#include "core/utilities_dates.h"
#include "core/utilities_files.h"
#include "core/utilities_growth.h"
#include "core/utilities_time.h"
#include "platform/base/clock.h"
#include "tests/platform/base/temp_folder.h"

namespace {

TEST(GrowAmountBetweenDates, CompoundsOncePerCalendarYear) {
    // Only the difference between the year numbers counts. March to December 2005 is zero years
    // and leaves 100, while March 2005 to January 2006 is one full year and gives 105.
    EXPECT_DOUBLE_EQ(GrowAmountBetweenDates(CSDate(2005, 3), CSDate(2005, 12), 100, 0.05), 100) << "same calendar year";
    EXPECT_DOUBLE_EQ(GrowAmountBetweenDates(CSDate(2005, 3), CSDate(2006, 1), 100, 0.05), 105)
        << "next calendar year, one month later";
    EXPECT_NEAR(GrowAmountBetweenDates(CSDate(2005, 6), CSDate(2007, 6), 100, 0.05), 110.25, 1e-9);
    EXPECT_NEAR(GrowAmountBetweenDates(CSDate(2007, 6), CSDate(2005, 6), 110.25, 0.05), 100, 1e-9)
        << "backward discounts";
    EXPECT_EQ(GrowAmountBetweenDates(CSDate(2005, 1), CSDate(2010, 1), 100, -1), 0) << "-100 %";
    EXPECT_EQ(GrowAmountBetweenDates(CSDate(2005, 1), CSDate(2010, 1), 100, -1.5), 0);
}

TEST(GrowAmountBetweenDates, GivesTheBitsOfOneStdPowWhateverWasAskedBefore) {
    // Growth is worked out with one std::pow per amount, never by repeated
    // multiplication, and stays so when the same rates and spans are asked
    // for again in any order: a figure must not move in its last bit from one
    // recalculation to the next.
    const double rates[] = {0.031, 0.02, 0.0, 1e-17, -0.5, 0.0725, 12.0, -0.999999};
    // The second round repeats every rate and span of the first, so a figure kept from an earlier
    // call must equal a freshly computed one.
    for (int round = 0; round < 2; ++round) {
        for (int years = -150; years <= 150; ++years) {
            for (double rate : rates) {
                SCOPED_TRACE(testing::Message() << "rate " << rate << ", years " << years);
                // An amount of 1 leaves the growth factor untouched, so the result can be compared
                // directly with std::pow. The months differ on purpose and must not matter. At a
                // rate of 1e-17 the sum 1 + rate rounds to 1.
                const double grown = GrowAmountBetweenDates(CSDate(2100, 6), CSDate(2100 + years, 1), 1.0, rate);
                EXPECT_EQ(std::bit_cast<uint64_t>(grown), std::bit_cast<uint64_t>(std::pow(1 + rate, years)));
            }
        }
    }
}

// A run of consecutive years grows each amount to the bits the one-amount
// call gives: across year 0 (the amount itself), discounting before it, and
// at a rate of -100 % or lower (0, never amount x 0).
TEST(GrowAmountsOverYears, GivesTheFiguresOfEachYearGrownAlone) {
    const double rates[] = {0.031, 0.0, -0.5, -1.0, -1.5};
    const double amounts[] = {1234.56, -0.0, -250.0, 1e300, 7.0, 0.0, -3.25};
    for (double rate : rates)
        for (int firstYears : {-3, 0, 1, 40}) {
            SCOPED_TRACE(testing::Message() << "rate " << rate << ", from " << firstYears << " years");
            std::vector<CCell> run(std::begin(amounts), std::end(amounts));
            // The amount at index k grows over firstYears + k years. Starting at -3, the seven
            // amounts cover -3 to 3, and the one at index 3 stays as it is.
            GrowAmountsOverYears(firstYears, run, rate);
            for (size_t k = 0; k < run.size(); ++k) {
                const double alone = GrowAmountOverYears(firstYears + static_cast<int>(k), amounts[k], rate);
                // Comparing bits tells -0.0 from 0.0, which == treats as equal; the list of
                // amounts holds both.
                EXPECT_EQ(std::bit_cast<uint64_t>(run[k].Get()), std::bit_cast<uint64_t>(alone)) << k;
            }
        }
}

TEST(GrowAmountOverPeriods, ChangesRateAtPeriodEnds) {
    const RateSpec rates[] = {RateSpec::FixedThousandths(100), RateSpec::FixedThousandths(0)};
    // Each rate runs until the date at the same index, and the unset date leaves the last period
    // open.
    const CSDate ends[] = {CSDate(2007, 1), CSDate()};
    // 2005 -> 2007 at 10 %, then 2007 -> 2010 at 0 %.
    EXPECT_NEAR(GrowAmountOverPeriods(CSDate(2005, 5), CSDate(2010, 5), 100, rates, ends), 121, 1e-9);
    EXPECT_NEAR(GrowAmountOverPeriods(CSDate(2010, 5), CSDate(2005, 5), 121, rates, ends), 100, 1e-9)
        << "backward divides";
    EXPECT_DOUBLE_EQ(GrowAmountOverPeriods(CSDate(2005, 5), CSDate(2005, 9), 100, rates, ends), 100);
    const CSDate late[] = {CSDate(2030, 1)};
    // Growth covers the two years to 2007, 100 x 1.1 x 1.1 = 121, not the 25 years to the end of
    // the period.
    EXPECT_NEAR(GrowAmountOverPeriods(CSDate(2005, 5), CSDate(2007, 5), 100, std::span(rates, 1), late), 121, 1e-9)
        << "an end beyond the span stops at the later year";
}

TEST(FormatDateStyled, LongDateOfToday) {
    ScopedFixedTime clock({2026, 3, 1});
    // Month names are stored one after another from January, so March is at offset 2.
    ProgramStringTable().Set(kFirstMonthNameId + 2, "March");
    EXPECT_EQ(FormatDateStyled(4), "March 1, 2026");
    EXPECT_EQ(FormatDateStyled(1), "");
    EXPECT_EQ(LongMonthName(13), "");
    ProgramStringTable().Clear();
}

class TempNameTest : public ::testing::Test {
protected:
    // Must stay above m_folder, which is initialized from it; members are set up in the order of
    // their declaration.
    TempFolder m_scratch{"mox-tempname"};
    std::filesystem::path m_folder = m_scratch.Path();
};

TEST_F(TempNameTest, NumberedNamesSkipExistingFiles) {
    std::string target = (m_folder / "plan.bvp").string();
    std::string first;
    ASSERT_TRUE(MakeNumberedTempName(first, target));
    EXPECT_EQ(first.rfind(m_folder.string() + "/t.", 0), 0u) << first << ": default prefix without a string table";
    // Writing a byte makes sure the file exists, so the next call has a name to skip.
    std::ofstream(first).put('x');
    std::string second;
    ASSERT_TRUE(MakeNumberedTempName(second, target));
    EXPECT_NE(second, first);

    // Starts with text in it to show that a failed call empties the result.
    std::string none = "stale";
    EXPECT_FALSE(MakeNumberedTempName(none, "plan.bvp")) << "no folder part";
    EXPECT_EQ(none, "");
}

TEST_F(TempNameTest, NumberedNamesRunOut) {
    ProgramStringTable().Set(kTempNamePrefixId, "moxtmp.");
    std::string target = (m_folder / "plan.bvp").string();
    std::string name;
    // Each name is turned into a file before the next is asked for. After 25 of them no name is
    // left, and the call after the loop must fail.
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(MakeNumberedTempName(name, target)) << i;
        EXPECT_NE(name.find("/moxtmp."), std::string::npos);
        std::ofstream(name).put('x');
    }
    EXPECT_FALSE(MakeNumberedTempName(name, target));
    EXPECT_EQ(name, "");
    ProgramStringTable().Clear();
}

TEST_F(TempNameTest, TempFilePathIsCreatedInTheFolder) {
    std::string a = MakeTempFilePath(m_folder.string() + "/", "TMP");
    // The folder is accepted with or without a slash at its end.
    std::string b = MakeTempFilePath(m_folder.string(), "TMP");
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::filesystem::exists(a));
    EXPECT_EQ(std::filesystem::path(a).parent_path(), m_folder);
    EXPECT_EQ(MakeTempFilePath(m_folder.string() + "/missing", "TMP"), m_folder.string() + "/missing/TMP.TMP")
        << "no unique name: the plain fallback";
}

TEST(TimeValues, UtcAndLocal) {
    EXPECT_EQ(MakeTime(1970, 1, 2, 0, 0, 0, false), 86400);
    EXPECT_EQ(MakeTime(2026, 3, 1, 12, 0, 0, false), 1772366400);
    // The last argument chooses local time. Noon on 1 July is so far from New Year that no time
    // zone can change the year.
    EXPECT_EQ(GetTimeYear(MakeTime(2026, 7, 1, 12, 0, 0, true)), 2026);
}

}  // namespace
