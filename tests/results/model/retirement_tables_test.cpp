/*
 * Checks the two retirement tables, the value of each portfolio and the assets less the loans, at
 * your retirement, your spouse's and the plan's end, along with the sentences on portfolios that
 * run empty. A test gives portfolios a yearly value series or files effects in the plan's lists,
 * builds the table into a report and compares the report's lines as text. Expected amounts are
 * formatted by the report code itself, so the tests are about which figure is shown and when it is
 * rounded. A change to the fixture's dates takes effect through ApplyDates, which has to come
 * before the table is built.
 */
#include "results/model/retirement_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/kind_sets.h"
#include "core/utilities_growth.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/results/model/topic_report_fixture.h"

namespace retirement_tables_test {

class RetirementTables : public TopicReportTest {
protected:
    // Gives the portfolio a value series over 2025-2059 whose year y holds
    // value(y), as a projection leaves it.
    template <typename Value>
    void Values(CInvPort* portfolio, Value value) {
        portfolio->CreateEffects(CSDate(2026, 1), CSDate(2059, 12));
        // Fetched after CreateEffects, which makes the series. The portfolio hands it out as
        // const, and the cast lets the test write its values where a projection would. The loop
        // starts in 2025, one year before the plan, because a date in 2026 also draws on the
        // previous year's value.
        auto* series = const_cast<CEffect*>(portfolio->GetValueEffect());
        for (int year = 2025; year <= 2059; ++year) series->SetAtDate(CSDate(year, 1), value(year));
        portfolio->ReleaseEffects(doc);
    }
    // Builds the value table alone and returns its lines. The today's-dollars option is set before
    // Build runs the callback that adds the table. An unset end becomes the plan's last month,
    // while an unset start is passed on as it is.
    Lines Table(RetirementColumns columns, bool todaysDollars = false, CSDate from = CSDate(), CSDate to = CSDate()) {
        CReportDef report;
        report.GetOptions().todaysDollars = todaysDollars;
        if (to.IsUnsetOrInvalid()) to = TopicDates::Of(doc).lastMonth;
        report.Build([&](CReportDef& store) { AddRetirementValueTable(doc, store, columns, from, to); });
        return ReportLines(report);
    }
    // Formats the amount with a throwaway report, so an expected line follows the same money
    // format as the table.
    static std::string Money(double amount) {
        CReportDef report;
        return report.AddMoneyCell(amount, true, 0, false).text;
    }
    static std::string MinusMoney(double amount) {
        CReportDef report;
        return report.AddMinusMoneyCell(amount).text;
    }
    // The search for the prefix at position 0 matches a row by its caption. The whole line is
    // returned, so an unexpected extra column fails the comparison too, and a missing row gives an
    // empty text.
    std::string PortfolioRow(const Lines& lines, CInvPort* portfolio) {
        for (const std::string& line : lines)
            if (line.rfind("6:" + portfolio->GetCaption(true) + "/", 0) == 0) return line;
        return {};
    }
};

TEST_F(RetirementTables, WithoutAnyColumnNothingIsAdded) {
    // The plan starts in 2026, so a retirement in 2020 is past and your column falls away although
    // it is asked for.
    dates.youRetire = CSDate(2020, 1);
    ApplyDates();
    EXPECT_TRUE(Table({true, true, false}).empty()) << "retired, no spouse, no plan-end column";
}

TEST_F(RetirementTables, OnlyTheSpousesColumnIsHeadedByTheSpouse) {
    SetSpouse(true);
    dates.youRetire = CSDate(2020, 1);
    ApplyDates();
    const Lines lines = Table({true, true, false});
    // Guards the two indexed reads below: with fewer lines the test ends here instead of reading
    // past the vector.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2:/" + doc.GetInfo().GetSpousePossessive() + "/");
    EXPECT_EQ(lines[1], "2:/" + Db(37) + "/");
}

TEST_F(RetirementTables, APersonsColumnMovesThroughTheYearFromThePreviousYearsValue) {
    CInvPort* portfolio = doc.GetSelfTaxDefPort();
    Values(portfolio, [](int year) { return year == 2039 ? 1200.0 : year == 2040 ? 2400.0 : 600.0; });
    struct Case {
        CSDate retirement;
        double value;
        const char* why;
    };
    // A month's value mixes two years: in month m, (13 - m) / 12 of the previous year's and (m -
    // 1) / 12 of its own. January 2040 is all of 2039's 1,200, and July is 600 + 1,200 = 1,800. A
    // retirement in 2061 is read at December 2059, with 1/12 and 11/12.
    const Case cases[] = {
        {CSDate(2040, 1), 1200.0, "January: the previous year's value"},
        {CSDate(2040, 7), 1800.0, "July: half of each"},
        {CSDate(2061, 1), 600.0 * 1 / 12 + 600.0 * 11 / 12, "after the last month: read at December 2059"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dates.youRetire = c.retirement;
        // Keeps your death after the latest retirement tried, 2061, so that each case has you
        // alive at the date of the column.
        dates.yourDeath = CSDate(2070, 1);
        ApplyDates();
        EXPECT_EQ(PortfolioRow(Table({true, false, false}), portfolio),
                  "6:" + portfolio->GetCaption(true) + "/" + Money(c.value) + "/");
    }
}

// You die in 2058: from 2059 your portfolios are your spouse's.
TEST_F(RetirementTables, APortfolioThatEmptiesIsNamedWithTheYearsItNamesCounted) {
    struct Case {
        CInvPort* portfolio;
        int emptyFrom, emptyTo;  // the years without money
        int rangeFrom, rangeTo;  // the sentence's range
        Lines expected;          // the sentence the caption takes
        const char* why;
    };
    CInvPort* joint = doc.GetJointTaxablePort();
    CInvPort* yours = doc.GetSelfTaxablePort();
    const std::string caption = joint->GetCaption(true);
    // The count covers both ends of the years named: 2031 to 2059 is 29, and cutting the range at
    // 2039 leaves 9. A single year uses entry 622, which takes no count. Your own portfolio stops
    // at 2058, the year you die, which gives 28.
    const Case cases[] = {
        {joint, 2031, 2059, 2026, 2059, Row(402, {caption, Range(2031, 2059), "29"}), "empty to the plan's end"},
        {joint, 2031, 2035, 2026, 2059, Row(402, {caption, Range(2031, 2035), "5"}),
         "refilled: the years named, not to the end"},
        {joint, 2031, 2045, 2026, 2039, Row(402, {caption, Range(2031, 2039), "9"}), "counted to the range's end"},
        {joint, 2035, 2059, 2040, 2059, Row(402, {caption, Range(2040, 2059), "20"}),
         "emptied before the range: the range's years alone"},
        {joint, 2045, 2045, 2026, 2059, Row(622, {caption, "2045"}), "one year, no count"},
        {yours, 2031, 2059, 2026, 2059, Row(402, {yours->GetCaption(true), Range(2031, 2058), "28"}),
         "yours while you live: it passes to your spouse after"},
    };
    Values(doc.GetSelfTaxDefPort(), [](int) { return 50.0; });
    // The fixture's texts put bars around each filled value, so the caption between two bars is
    // found only where a sentence names the portfolio, not in its row of the table.
    std::string neverEmpty = "|";
    neverEmpty += doc.GetSelfTaxDefPort()->GetCaption(true);
    neverEmpty += '|';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Refills both portfolios first, or the years emptied by the previous case would still be
        // empty and add a sentence of their own.
        for (CInvPort* portfolio : {joint, yours}) Values(portfolio, [](int) { return 100.0; });
        Values(c.portfolio, [&](int year) { return year >= c.emptyFrom && year <= c.emptyTo ? 0.0 : 100.0; });
        const Lines lines = Table({false, false, true}, false, CSDate(c.rangeFrom, 1), CSDate(c.rangeTo, 12));
        // A sentence takes up several report lines, so the expected ones are searched for as an
        // unbroken run.
        EXPECT_NE(std::search(lines.begin(), lines.end(), c.expected.begin(), c.expected.end()), lines.end());
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(neverEmpty), std::string::npos) << "never empty, never named";
    }

    // A portfolio that never holds money was never opened: nothing to tell.
    Values(joint, [](int) { return 0.0; });
    Values(yours, [](int) { return 100.0; });
    for (const std::string& line : Table({false, false, true}, false, CSDate(2040, 1), CSDate(2059, 12)))
        EXPECT_EQ(line.find("|" + caption + "|"), std::string::npos) << line;
}

TEST_F(RetirementTables, InTodaysDollarsValuesAreConvertedThenRounded) {
    CInvPort* portfolio = doc.GetJointTaxablePort();
    Values(portfolio, [](int) { return 1000.6; });
    const double expected = CCell(ToTodaysDollars(1000.6, CSDate(2059, 12))).Rounded().Get();
    EXPECT_DOUBLE_EQ(portfolio->ValueAt(CSDate(2059, 12), true).Get(), ToTodaysDollars(1000.6, CSDate(2059, 12)))
        << "rounded where it is shown";
    EXPECT_EQ(PortfolioRow(Table({false, false, true}, true), portfolio),
              "6:" + portfolio->GetCaption(true) + "/" + Money(expected) + "/");
}

TEST_F(RetirementTables, ALoanIsShownWithAMinusAndLowersTheTotal) {
    // The effects cover 2059 alone, which is enough because the plan-end column reads the last
    // month, December 2059. The total is 4,000 + 0 - 1,500 = 2,500.
    File(EffectList::Balances, EffKindsDrillA(), CSDate(2059, 1), CSDate(2059, 12), 4000.0);
    File(EffectList::Debts, EffKindsPersonalLoans(), CSDate(2059, 1), CSDate(2059, 12), 1500.0);
    CReportDef report;
    report.Build([&](CReportDef& store) { AddRetirementAssetsTable(doc, store, {false, false, true}); });
    const Lines lines = ReportLines(report);
    const Lines expected = {"2:/" + Db(254) + "/",
                            "6:" + Db(534) + "/" + Money(4000) + "/",
                            "6:" + Db(535) + "/" + Money(0) + "/",
                            "6:" + Db(536) + "/" + MinusMoney(1500) + "/",
                            "7:/" + Money(2500) + "/",
                            "0:"};
    EXPECT_TRUE(SameLines(expected, lines));
}

// Each figure is rounded once, where it is shown: three balances of
// 1,000.40 are worth 3,001, not three rounded 1,000s; a total is the exact
// total rounded, whatever its rounded rows add up to; no debt reads "0".
TEST_F(RetirementTables, EachFigureIsTheExactSumRoundedOnceAndNoLoanReadsZero) {
    struct Case {
        std::vector<double> investments;
        std::vector<double> loans;
        double shownInvestments;
        // Written out as text rather than through MinusMoney, so that a zero with a minus sign
        // would not match.
        const char* shownLoans;
        double shownTotal;
        const char* why;
    };
    // The sums are 3,001.2 for the investments and, in the last case, 1,000.6 for the loans, which
    // shows as 1,001 where two rounded 500s would give 1,000. With the debt of 0.3 the total is
    // 3,000.9 and still reads 3,001.
    const Case cases[] = {
        {{1000.4, 1000.4, 1000.4}, {}, 3001.0, "0", 3001.0, "no debt: 0, not -0"},
        {{1000.4, 1000.4, 1000.4}, {0.3}, 3001.0, "0", 3001.0, "a debt under half a dollar"},
        {{2000.6}, {500.3, 500.3}, 2001.0, "-1,001", 1000.0, "the total from the exact figures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Empties both lists, since effects filed by the previous case would otherwise be added to
        // this one's sums.
        doc.GetEffectList(EffectList::Balances).RemoveAll();
        doc.GetEffectList(EffectList::Debts).RemoveAll();
        for (double value : c.investments)
            File(EffectList::Balances, EffKindsDrillA(), CSDate(2059, 1), CSDate(2059, 12), value);
        for (double value : c.loans)
            File(EffectList::Debts, EffKindsPersonalLoans(), CSDate(2059, 1), CSDate(2059, 12), value);
        CReportDef report;
        report.Build([&](CReportDef& store) { AddRetirementAssetsTable(doc, store, {false, false, true}); });
        const Lines expected = {"2:/" + Db(254) + "/",
                                "6:" + Db(534) + "/" + Money(c.shownInvestments) + "/",
                                "6:" + Db(535) + "/" + Money(0) + "/",
                                "6:" + Db(536) + "/" + c.shownLoans + "/",
                                "7:/" + Money(c.shownTotal) + "/",
                                "0:"};
        EXPECT_TRUE(SameLines(expected, ReportLines(report)));
    }
}

TEST_F(RetirementTables, TheValueTablesTotalIsTheExactTotalRounded) {
    Values(doc.GetJointTaxablePort(), [](int) { return 1000.4; });
    Values(doc.GetSelfTaxDefPort(), [](int) { return 1000.4; });
    const Lines lines = Table({false, false, true});
    EXPECT_EQ(PortfolioRow(lines, doc.GetJointTaxablePort()),
              "6:" + doc.GetJointTaxablePort()->GetCaption(true) + "/" + Money(1000) + "/");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "7:/" + Money(2001) + "/"), lines.end())
        << "2,000.80 in all, not two rounded 1,000s";
}

// Bit 0 marks a year without money and bit 1 a year with some. The 1e-8 in 2027 counts as empty,
// so a remainder left by arithmetic does not pass for money.
TEST_F(RetirementTables, MarkValueYearsSplitsEmptyAndPositiveYears) {
    CCellA series(CSDate(2026, 1), CSDate(2028, 12));
    series.SetAt(0, 5.0);
    series.SetAt(1, 1e-8);
    series.SetAt(2, -3.0);
    MarkValueYears(doc, &series);
    EXPECT_TRUE(YearHas(2026, 1) && !YearHas(2026, 0));
    EXPECT_TRUE(YearHas(2027, 0) && !YearHas(2027, 1));
    EXPECT_TRUE(!YearHas(2028, 0) && !YearHas(2028, 1)) << "negative: neither";
    // Runs over the marks just set, so it also shows that 2026 loses its bit 1 and that old marks
    // do not survive a new call.
    MarkValueYears(doc, nullptr);
    EXPECT_TRUE(YearHas(2026, 0) && !YearHas(2026, 1)) << "no series: every year empty";
}

}  // namespace retirement_tables_test
