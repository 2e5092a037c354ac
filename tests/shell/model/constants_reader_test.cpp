/*
 * Checks the reader that turns entries of a constants file into numbers, yearly tables, indexed
 * amounts and caps. Each test writes a small file, builds a reader on it and asks for entries by
 * section and key. A read returns false on failure, and the reader keeps a list of what failed.
 * What the target holds then depends on the kind: a table or cap keeps the parts already read,
 * while a single number or indexed amount stays as it was.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/app_model_item.h"
#include "core/cap.h"
#include "core/cell_array.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/predefined_then_indexed_amount.h"
#include "shell/model/constants_reader.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

class ConstantsReader : public ShellModelTest {
protected:
    CConstantsReader Reader(const std::string& text) {
        WriteText(m_path, text);
        return CConstantsReader(m_path);
    }
    TempFolder m_folder;
    // Built from `m_folder`, so it must stay declared after it.
    std::string m_path = m_folder / "moxrodat.ini";
};

TEST_F(ConstantsReader, DatedTableReadsOneLineInTenYears) {
    struct Case {
        const char* file;
        bool read;
        int lastYear;
        const char* why;
    };
    // The entry `K` gives the first and last year, and `K0`, `K1` and so on hold ten values a
    // line. The values are chosen so that a year's value is the year less 1995: 1996 holds 1 and
    // 2006 holds 11. `lastYear` is the last year with a value read, which on a failure is earlier
    // than the one announced.
    const Case cases[] = {
        {"[T]\nK=1996,2005,0,99\nK0=1,2,3,4,5,6,7,8,9,10\n", true, 2005, "ten years: line 0 alone"},
        {"[T]\nK=1996,2006,0,99\nK0=1,2,3,4,5,6,7,8,9,10\nK1=11\n", true, 2006, "eleven years: lines 0 and 1"},
        {"[T]\nK=1996,2006,0,99\nK0=1,2,3,4,5,6,7,8,9,10\n", false, 2005, "line 1 missing: the years read stay"},
        {"[T]\nK=1996,2005,0,99\nK0=1,2,3,4,5,,7,8,9,10\n", false, 2000, "an empty value ends the table"},
        {"[T]\nK=1996,2005,0,99\nK0=1,2,3,4,5,6,7,8,9\n", false, 2004, "a line with too few values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CConstantsReader reader = Reader(c.file);
        CPredefinedThenIndexedAmt table;
        EXPECT_EQ(reader.ReadDatedYearlyTable("T", "K", table), c.read);
        EXPECT_EQ(reader.GetFailures().empty(), c.read);
        EXPECT_EQ(table.ValueAt(CSDate(1996, 1)), 1.0);
        EXPECT_EQ(table.ValueAt(CSDate(c.lastYear, 6)), double(c.lastYear - 1995));
    }
}

TEST_F(ConstantsReader, DatedTableIndexesItsAmountAfterTheLastYear) {
    CConstantsReader reader = Reader("[CPP]\nYMPE=2024,2025,3.1,74600\nYMPE0=68500,71300\n");
    CPredefinedThenIndexedAmt ympe;
    ASSERT_TRUE(reader.ReadDatedYearlyTable("CPP", "YMPE", ympe));
    EXPECT_EQ(ympe.ValueAt(CSDate(2025, 12)), 71300.0);
    EXPECT_EQ(ympe.ValueAt(CSDate(2026, 1)), 74600.0) << "the amount is the year after the table";
    // From the second year after the table the rate applies: 74600 * 1.031 = 76912.60. July gives
    // the same as January would, since the amount rises once a year.
    EXPECT_NEAR(ympe.ValueAt(CSDate(2027, 7)).Get(), 76912.60, 1e-6);

    // The filled series must agree with the single values above: two years from the table, the
    // amount for 2026, then one and two rises.
    CCellA series(CSDate(2024, 1), CSDate(2028, 12));
    ympe.FillValues(series);
    const double expected[] = {68500, 71300, 74600, 76912.60, 76912.60 * 1.031};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(series.GetAtOrZero(i).Get(), expected[i], 1e-6) << 2024 + i;
}

TEST_F(ConstantsReader, IndexedAmountsAndRateReferences) {
    CConstantsReader reader = Reader(
        "[A]\n"
        "Plain=3500,1996,0,0\n"
        "Named=8907.72,2026,infl,0\n"
        "Two=100,2020,10,2022,20,0\n"
        "BadRate=100,2020,Bogus,0\n"
        "HugeRate=100,2020,3000,0\n"
        "BadYear=100,95,0,0\n"
        "NoYear=100\n");
    CIndexedAmt plain;
    ASSERT_TRUE(reader.ReadIndexedAmt("A", "Plain", plain));
    EXPECT_EQ(plain.GetAmount(), 3500.0);
    EXPECT_EQ(plain.GetStartDate(), CSDate(1996, 1));
    EXPECT_EQ(plain.ValueAt(CSDate(2040, 1)), 3500.0) << "not indexed";

    CIndexedAmt named;
    ASSERT_TRUE(reader.ReadIndexedAmt("A", "Named", named));
    EXPECT_EQ(named.GetFirstRate(), RateSpec::Named(0)) << "with no plan current, the new plan's inflation";

    CIndexedAmt two;
    ASSERT_TRUE(reader.ReadTwoRateIndexedAmt("A", "Two", two));
    // 10 percent applies to the rises of 2021 and 2022, and 20 percent to those of 2023 and 2024:
    // 100 * 1.21 * 1.44 = 174.24.
    EXPECT_NEAR(two.ValueAt(CSDate(2024, 1)).Get(), 100 * 1.1 * 1.1 * 1.2 * 1.2, 1e-9);

    for (const char* key : {"BadRate", "HugeRate", "BadYear", "NoYear", "Missing"}) {
        SCOPED_TRACE(key);
        // Starts with a recognisable 7.0, so a failed read that had changed the amount would show.
        CIndexedAmt untouched(7.0, CSDate(2000, 1), RateSpec::FixedThousandths(0), 0.0, 0.0);
        EXPECT_FALSE(reader.ReadIndexedAmt("A", key, untouched));
        EXPECT_EQ(untouched.GetAmount(), 7.0);
    }
    // "Missing" is the last key of the loop, so its failure is the last in the list.
    EXPECT_EQ(reader.GetFailures().back(), "[A] Missing");
}

TEST_F(ConstantsReader, NumbersReadWithAPointInAnyLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because a later setlocale call may overwrite what the returned pointer
    // refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    // Both locales write a decimal comma, under which a locale-bound conversion would stop at the
    // point and read 0.0163 as 0. If neither is installed the locale stays as it was and the test
    // still runs.
    if (std::setlocale(LC_NUMERIC, "fr_CA.UTF-8") == nullptr) std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    CConstantsReader reader = Reader("[N]\nRate=0.0163\nAge=65.9,x\nEmpty=\nWord=abc\nHuge=99999\nBig=1e400\n");
    CCell rate;
    EXPECT_TRUE(reader.ReadIniCell("N", "Rate", rate));
    EXPECT_EQ(rate, 0.0163);
    CCell percent;
    EXPECT_TRUE(reader.ReadIniCell("N", "Rate", percent, 100.0));
    // The last argument is a divisor: 0.0163 / 100 = 0.000163.
    EXPECT_DOUBLE_EQ(percent.Get(), 0.000163);
    int16_t age = 0;
    EXPECT_TRUE(reader.ReadIniShort("N", "Age", age));
    EXPECT_EQ(age, 65) << "the first field's whole number";
    CCell word = 5.0;
    EXPECT_TRUE(reader.ReadIniCell("N", "Word", word));
    EXPECT_EQ(word, 0.0) << "a field that is no number reads 0";
    CCell big = 5.0;
    EXPECT_TRUE(reader.ReadIniCell("N", "Big", big));
    // 1e400 is beyond the range of a double, so it reads as 0.
    EXPECT_EQ(big, 0.0) << "no infinity";
    int16_t unchanged = 3;
    EXPECT_FALSE(reader.ReadIniShort("N", "Empty", unchanged));
    EXPECT_FALSE(reader.ReadIniShort("N", "Huge", unchanged)) << "does not fit 16 bits";
    EXPECT_FALSE(reader.ReadIniShort("N", "Missing", unchanged));
    EXPECT_EQ(unchanged, 3);
    // The locale belongs to the whole process and would carry over into later tests. The checks
    // above are EXPECTs, so a failed one does not skip this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(ConstantsReader, CapsHoldTheTableAndThePercentOfSalary) {
    // A cap has two parts, the yearly table under its own key and the percentage under SalaryCap.
    // ReadCap is true when both were read, yet keeps whichever part it got. "Broken" announces two
    // years but gives one value, and has no percentage.
    CConstantsReader reader = Reader(
        "[RRSP Caps]\nCap=2025,2025,3.1,33810\nCap0=32490\nSalaryCap=18\n"
        "[Broken]\nCap=2025,2026,0,1\nCap0=5\n"
        "[PercentOnly]\nSalaryCap=18\n");
    CAppModelItem rrsp;
    ASSERT_TRUE(reader.ReadCap("RRSP Caps", "Cap", rrsp));
    ASSERT_NE(rrsp.GetCap(), nullptr);
    ASSERT_NE(rrsp.GetCap()->GetPercentCap(), nullptr);
    EXPECT_DOUBLE_EQ(rrsp.GetCap()->GetPercentCap()->GetPercent().Get(), 0.18);
    ASSERT_NE(rrsp.GetCap()->GetAmountCap(), nullptr);
    // The table ends in 2025, so 2026 gets the amount from the entry itself.
    EXPECT_EQ(rrsp.GetCap()->GetAmountCap()->ValueAt(CSDate(2026, 1)), 33810.0);

    CAppModelItem broken;
    EXPECT_FALSE(reader.ReadCap("Broken", "Cap", broken)) << "no percent, a short table";
    ASSERT_NE(broken.GetCap(), nullptr);
    EXPECT_EQ(broken.GetCap()->GetPercentCap(), nullptr) << "a part not read limits nothing";
    EXPECT_EQ(broken.GetCap()->GetAmountCap()->ValueAt(CSDate(2025, 1)), 5.0) << "the years read stay";

    CAppModelItem percentOnly;
    EXPECT_FALSE(reader.ReadCap("PercentOnly", "Cap", percentOnly));
    ASSERT_NE(percentOnly.GetCap(), nullptr);
    EXPECT_EQ(percentOnly.GetCap()->GetAmountCap(), nullptr);

    CAppModelItem missing;
    EXPECT_FALSE(reader.ReadCap("Nowhere", "Cap", missing));
    EXPECT_EQ(missing.GetCap(), nullptr) << "nothing read: no cap";
}

}  // namespace
