/*
 * Checks the net worth sections before and after retirement and the summary of the estate at the
 * plan's end. The tests change dates, plan status or filed balances, then compare selected rows,
 * often just the first or last pair, with string entries filled by hand. Date changes go through
 * the fixture's dates and take effect only once ApplyDates has written them to the plan.
 */
#include <gtest/gtest.h>

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/typed_values.h"
#include "results/model/topic_reports.h"
#include "tests/results/model/topic_report_fixture.h"

namespace topic_net_worth_test {

class NetWorthReport : public TopicReportTest {
protected:
    // Builds the plan-end summary alone, outside any section, so that its rows can be compared by
    // index.
    Lines Summary(int flags) {
        CReportDef report;
        report.Build([&](CReportDef& store) { AddPlanEndSummary(doc, store, flags); });
        return ReportLines(report);
    }
};

TEST_F(NetWorthReport, AShortPlanCountsTheYearsLeftFromItsStatusYear) {
    // The last projected month becomes December 2040, so the years from the status year 2030
    // through 2040 count as 11.
    dates.planEnd = CSDate(2041, 1);
    dates.youRetire = dates.firstRetirement = CSDate(2035, 1);
    ApplyDates();
    doc.SetStatusDate(CSDate(2030, 6));
    struct Case {
        PlanStatus status;
        Lines last;
    };
    const Case cases[] = {
        {4, Row(450, {"2030", "11", ""})},
        {3, Row(450, {"2030", "11", Db(451)})},
        {1, Row(449, {Db(452)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        doc.SetPlanStatus(c.status);
        const Lines lines = Section(AddNetWorthAfterRetirementRows, kAlertTopic);
        ASSERT_GE(lines.size(), 2u);
        // Row gives a text row and its blank row, hence the last two lines; the size check before
        // it keeps the iterator arithmetic in range.
        EXPECT_TRUE(SameLines(c.last, Lines(lines.end() - 2, lines.end())));
    }
    for (PlanStatus status : {0, 2}) {
        doc.SetPlanStatus(status);
        const Lines lines = Section(AddNetWorthAfterRetirementRows, kAlertTopic);
        // An entry's text starts with its number, so this prefix matches whichever of the
        // summary's entries 471 to 474 comes first.
        EXPECT_NE(lines[lines.size() - 2].find("<47"), std::string::npos) << "the plan-end summary ends it";
    }
}

TEST_F(NetWorthReport, ARapidoPlanGivesEachPersonStillRetiringItsInvestments) {
    doc.GetChanges().SetRapidoPlanFlag(true);
    SetSpouse(true);
    // The two balances differ so that the amount shown tells which month was read: 100 up to
    // December 2058, 7 during 2059.
    File(EffectList::Balances, EffKindsDrillA(), CSDate(2026, 1), CSDate(2058, 12), 100.0);
    File(EffectList::Balances, EffKindsDrillA(), CSDate(2059, 1), CSDate(2059, 12), 7.0);
    Flag(2, {2030});
    doc.SetPlanStatus(3);
    struct Case {
        CSDate yours;
        CSDate yourDeath;
        Lines rows;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2060, 6), CSDate(2058, 1), Join({Row(444, {"2030", Db(446)}), Row(440, {"$100"})}),
         "you die before retiring: only your spouse's row"},
        {CSDate(2070, 1), CSDate(2080, 1), Join({Row(444, {"2030", Db(446)}), Row(439, {"$7"}), Row(440, {"$100"})}),
         "a retirement after the last month reads the last month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The first retirement stays at January 2040, so row 444 for 2030 is the same in both
        // cases and only the investment rows change.
        dates.youRetire = c.yours;
        dates.yourDeath = c.yourDeath;
        ApplyDates();
        EXPECT_TRUE(SameLines(c.rows, Section(AddNetWorthBeforeRetirementRows, kAlertTopic)));
    }
}

TEST_F(NetWorthReport, WithoutGrowthBeforeRetirementNoStatusWord) {
    const Lines lines = Section(AddNetWorthBeforeRetirementRows, kAlertTopic);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(SameLines(Row(443), Lines(lines.begin(), lines.begin() + 2)));
    EXPECT_TRUE(Section(AddNetWorthBeforeRetirementRows, kAlertProblems).empty());
}

TEST_F(NetWorthReport, ThePlanEndSummaryNamesOnlyAmountsOfADollarOrMore) {
    File(EffectList::Balances, EffKindsDrillA(), CSDate(2059, 1), CSDate(2059, 12), 20000.0);
    CEffect& insurance = File(EffectList::Inflows, EffKindsInsuranceBenefit(), CSDate(2060, 1), CSDate(2060, 12), 0.5);
    CEffect& debts = File(EffectList::Debts, EffKindsPersonalLoans(), CSDate(2059, 1), CSDate(2059, 12), 1000.0);
    const std::string heading = "2:" + Db(259) + "/";
    // The tax and the estate are asked of the plan, not written as literals, so the test pins how
    // they are shown and not how they are computed.
    const CMoxDoc::EstateSummary small = doc.EstateAtPlanEnd(0);
    const std::string tax = ShowCurrency(small.estateTax.Get(), 0);
    const Lines lines = Summary(0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], heading);
    EXPECT_EQ(lines[1], "4:" + Fill(471, {"$20,000"}) + Fill(473, {"$1,000"}) +
                            Fill(474, {tax, ShowCurrency(small.estate.Get(), 0)}) + "/");
    insurance.Fill(5000.0);
    // The two amounts swap sides of the one-dollar limit: 5,000 brings entry 472 in and 0.4 drops
    // entry 473. The estate is read again afterwards because the expected figures must belong to
    // the changed plan.
    debts.Fill(0.4);
    const CMoxDoc::EstateSummary large = doc.EstateAtPlanEnd(0);
    EXPECT_EQ(Summary(0)[1],
              "4:" + Fill(471, {"$20,000"}) + Fill(472, {"$5,000"}) +
                  Fill(474, {ShowCurrency(large.estateTax.Get(), 0), ShowCurrency(large.estate.Get(), 0)}) + "/");
}

}  // namespace topic_net_worth_test
