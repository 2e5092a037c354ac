/*
 * Exercises a table that holds one set of flag bits for each calendar year. The tests move the
 * range and check that bits stay with their years, list and search flagged years, and set bits
 * from a series of cells or from plan effects. An unset date passed as a bound to a search, test
 * or listing means the table's own limit. The listing tests also need a string database in place,
 * which supplies the separators and the conjunction.
 */
#include "core/year_flags.h"

#include <gtest/gtest.h>

#include "core/cell_array.h"
#include "core/effect_selector.h"
#include "effect_fixtures.h"
#include "string_db_fixture.h"

namespace {

// Builds a table of ten years with one bit set in the given years. The range has to come first,
// because it creates the years that ElementForDate then looks up. June is arbitrary, as any month
// leads to the same element.
CYearFlagsA Table2001To2010(std::initializer_list<int> flaggedYears, int bit) {
    CYearFlagsA table;
    table.SetRange(CSDate(2001, 1), CSDate(2010, 12));
    for (int year : flaggedYears) table.ElementForDate(CSDate(year, 6)).SetFlag(bit, true);
    return table;
}

TEST(YearFlags, MovingTheStartKeepsEachYearsBits) {
    CYearFlagsA table;
    table.SetRange(CSDate(2005, 3), CSDate(2008, 6));
    // Part of a year counts as a whole one, so March 2005 to June 2008 makes four elements. Index
    // 0 is 2005 and index 3 is 2008.
    ASSERT_EQ(table.GetCount(), 4);
    table.At(0).SetFlag(12, true);
    table.At(3).SetFlag(5, true);

    // An earlier start shifts the indexes by two: the bit of 2005 moves from index 0 to 2 and that
    // of 2008 from 3 to 5.
    table.SetStart(CSDate(2003, 1));
    ASSERT_EQ(table.GetCount(), 6) << "two clear years in front";
    EXPECT_FALSE(table.At(0).TestBit(12));
    EXPECT_TRUE(table.At(2).TestBit(12)) << "2005 keeps its bit";
    EXPECT_TRUE(table.At(5).TestBit(5));

    table.SetStart(CSDate(2004, 1));
    EXPECT_EQ(table.GetCount(), 5) << "one year dropped";
    EXPECT_TRUE(table.TestBitAt(CSDate(2005, 1), 12));

    table.SetEnd(CSDate());
    EXPECT_EQ(table.GetCount(), 0) << "an unset end removes every year";
    EXPECT_EQ(table.GetEnd(), CSDate(2008, 6)) << "and keeps the stored end";
}

TEST(YearFlags, KeepingSomeBitsClearsTheOthersOfEveryYear) {
    CYearFlagsA table = Table2001To2010({2001, 2004, 2010}, 15);
    for (int year : {2001, 2002, 2010}) table.ElementForDate(CSDate(year, 1)).SetFlag(8, true);
    // Bit 100 lies beyond the first 64, so the mask has to work over the full width of a flag set.
    table.ElementForDate(CSDate(2004, 1)).SetFlag(100, true);

    table.KeepOnly(CFlagSet::Of({15, 100}));
    EXPECT_EQ(table.GetCount(), 10) << "the range stays";
    for (int year = 2001; year <= 2010; ++year) {
        SCOPED_TRACE(year);
        const CSDate date(year, 1);
        EXPECT_FALSE(table.TestBitAt(date, 8));
        EXPECT_EQ(table.TestBitAt(date, 15), year == 2001 || year == 2004 || year == 2010);
        EXPECT_EQ(table.TestBitAt(date, 100), year == 2004);
    }
}

TEST(YearFlags, ListsFlaggedYearsAsRuns) {
    // Has to stay in scope while the lists are built, since their separators come from it.
    ScopedStringDb texts(ListTexts());
    struct Case {
        std::initializer_list<int> years;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {{2001, 2003, 2004, 2005}, "2001 and 2003-2005", "a run closes the list with the conjunction"},
        {{2001, 2003}, "2001 and 2003", "two single years"},
        {{2001, 2003, 2007}, "2001, 2003 and 2007", "separator between runs, conjunction before the last"},
        {{2004}, "2004", "one year alone"},
        {{2009, 2010}, "2009-2010", "a run up to the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CYearFlagsA table = Table2001To2010(c.years, 3);
        std::string out;
        // The third argument chooses between years with the bit and years without it. Two
        // neighbouring years already form a run, hence "2009-2010".
        EXPECT_TRUE(table.ListYearsWithFlag(out, 3, true, CSDate(), CSDate()));
        EXPECT_EQ(out, c.text);
    }
    std::string out;
    // With no year to list the call returns false and leaves the text empty.
    EXPECT_FALSE(Table2001To2010({}, 3).ListYearsWithFlag(out, 3, true, CSDate(), CSDate()));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Table2001To2010({2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008}, 3)
                    .ListYearsWithFlag(out, 3, false, CSDate(), CSDate()));
    EXPECT_EQ(out, "2009-2010") << "the years without the bit";
}

TEST(YearFlags, FindsAndTestsFlaggedYears) {
    const CYearFlagsA table = Table2001To2010({2004, 2005, 2006}, 8);
    // The result is January of the year found, although the bit was set through a June date.
    EXPECT_EQ(table.FindFirstFlagged(8, true, CSDate(), CSDate()), CSDate(2004, 1));
    // The search starts at 2004, passes the three flagged years and stops at 2007, the first one
    // without the bit.
    EXPECT_EQ(table.FindFirstFlagged(8, false, CSDate(2004, 1), CSDate()), CSDate(2007, 1));
    EXPECT_TRUE(table.FindFirstFlagged(9, true, CSDate(), CSDate()).IsUnset()) << "no year matches";
    EXPECT_TRUE(table.AllFlaggedBetween(8, CSDate(2004, 1), CSDate(2006, 12)));
    EXPECT_FALSE(table.AllFlaggedBetween(8, CSDate(2004, 1), CSDate(2007, 1)));
}

TEST(YearFlags, TestBitBetweenHoldsOnlyWhenNoYearHasTheBit) {
    const CYearFlagsA table = Table2001To2010({2004, 2005}, 8);
    EXPECT_TRUE(table.TestBitBetween(8, CSDate(2006, 1), CSDate(2010, 12)));
    // The last year of the range counts too: 2004 has the bit, so the answer is false.
    EXPECT_FALSE(table.TestBitBetween(8, CSDate(2001, 1), CSDate(2004, 1)));
    EXPECT_FALSE(table.TestBitBetween(8, CSDate(), CSDate())) << "unset dates: the whole table";
    EXPECT_TRUE(table.TestBitBetween(9, CSDate(), CSDate()));
}

TEST(YearFlags, SetsReasonsFromPositiveCellsAndCombines) {
    CYearFlagsA table;
    table.SetRange(CSDate(2001, 1), CSDate(2005, 12));
    CCellA series(CSDate(2002, 7), CSDate(2006, 6));
    const double values[] = {5.0, 0.0, -3.0, 1.0, 9.0};
    // The series runs from July 2002 to June 2006 and has a cell for each calendar year it
    // touches. Index 0 is therefore 2002 with 5.0, and index 4 is 2006 with 9.0.
    for (int i = 0; i < 5; ++i) series.SetAt(i, values[i]);
    table.SetFlagsInRange(series, 15, true, CSDate(), CSDate());
    std::string out;
    ScopedStringDb texts(ListTexts());
    table.ListYearsWithFlag(out, 15, true, CSDate(), CSDate());
    EXPECT_EQ(out, "2002 and 2005") << "zero and negative years skipped, 2006 outside the table";

    CYearFlagsA other;
    other.SetRange(CSDate(2004, 1), CSDate(2009, 12));
    // The other table has bit 1 in all its years, 2004 to 2009, but bit 15 only in 2005. The two
    // tables thus share 2004 and 2005.
    other.SetBitAllYears(1, true);
    other.ElementForDate(CSDate(2005, 1)).SetFlag(15, true);
    CYearFlagsA both = table;
    // The years are combined one by one where both tables have them. In 2004 only the other table
    // has bit 1, so "and" leaves it clear, while 2002 is outside the other table and keeps its bit
    // 15.
    both.CombineWith(other, YearFlagsAnd);
    EXPECT_TRUE(both.TestBitAt(CSDate(2002, 1), 15)) << "years the other lacks are kept";
    EXPECT_TRUE(both.TestBitAt(CSDate(2005, 1), 15));
    EXPECT_FALSE(both.TestBitAt(CSDate(2004, 1), 1));
    // Works on the first table, which the "and" above left alone because it changed a copy. Bit 1
    // reaches 2004 but not 2003, where the other table has no year.
    table.CombineWith(other, YearFlagsOr);
    EXPECT_TRUE(table.TestBitAt(CSDate(2004, 1), 1));
    EXPECT_FALSE(table.TestBitAt(CSDate(2003, 1), 1));
}

class YearFlagsFromEffects : public CurrentPlanTest {};

TEST_F(YearFlagsFromEffects, MarksTheYearsOfPlanObjectEffectsOnly) {
    CTestGen salary("Salary", CFlagSet::Of({0, 4, 6, 8}), CSDate(2003, 1), CSDate(2004, 12), 100.0);
    // This effect names the salary as its generator and the next one names none. Their flags are
    // the same and both fit the selector, so only the missing generator can keep 2006 clear.
    plan.GetInflowList().Add(MakeEffect(CFlagSet::Of({0, 4, 6, 8}), CSDate(2003, 1), CSDate(2004, 12), 100.0, &salary));
    plan.GetInflowList().Add(MakeEffect(CFlagSet::Of({0, 4, 6, 8}), CSDate(2006, 1), CSDate(2006, 12), 100.0));
    CYearFlagsA table;
    table.SetRange(CSDate(2001, 1), CSDate(2008, 12));
    EffectSelector selector;
    selector.AttachKinds(&plan.GetInflowList(), CFlagSet::Of({0, 8}));
    table.SetFromEffects(selector, 0, true, CSDate(), CSDate());
    EXPECT_FALSE(table.TestBitAt(CSDate(2002, 1), 0));
    EXPECT_TRUE(table.TestBitAt(CSDate(2003, 1), 0));
    EXPECT_TRUE(table.TestBitAt(CSDate(2004, 1), 0));
    EXPECT_FALSE(table.TestBitAt(CSDate(2006, 1), 0)) << "an effect without a generator is skipped";
}

}  // namespace
