#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "plan/expense.h"
#include "plan/info.h"
#include "plan/special_income.h"
#include "results/model/topic_reports.h"
#include "tests/results/model/topic_report_fixture.h"

namespace topic_cash_flow_test {

class CashFlowReport : public TopicReportTest {
protected:
    // An income source of the plan over the years, named.
    void Income(const std::string& name, const CFlagSet& kinds, int from, int to) {
        File(EffectList::Inflows, kinds, CSDate(from, 1), CSDate(to, 12), 1000.0, &AddExpense(name, kinds));
    }
    Lines Intro() {
        CReportDef report;
        report.Build([&](CReportDef& store) { AddPlanFundingIntro(doc, store); });
        return ReportLines(report);
    }
    void SellToCover(bool sell) { doc.GetSettings().SetSellInvestmentsForShortfalls(sell); }
};

TEST_F(CashFlowReport, TheFundingIntroNamesWhatThePortfoliosPayAndHowShortfallsAreMet) {
    CExpense& travel = AddExpense("Travel", EffKindsSpecialExpenses());
    CEffect& paid =
        File(EffectList::Outflows, EffKindsSpecialExpenses(), CSDate(2041, 1), CSDate(2045, 12), 500.0, &travel);
    struct Case {
        bool rapido;
        bool sell;
        bool paidByGoal;
        Lines rows;
    };
    const Case cases[] = {
        {false, false, false, Join({Row(292, {""}), Row(294, {Db(299)}), Row(296)})},
        {false, true, true, Join({Row(292, {Fill(297, {"Travel"})}), Row(294, {Db(298)}), Row(296)})},
        {true, false, true, Join({Row(293, {Fill(297, {"Travel"})}), Row(295, {Db(299)}), Row(296)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rapido << c.sell << c.paidByGoal);
        doc.GetChanges().SetRapidoPlanFlag(c.rapido);
        SellToCover(c.sell);
        paid.SetLink(c.paidByGoal ? doc.GetRetirementGoal() : nullptr);
        EXPECT_TRUE(SameLines(c.rows, Intro()));
    }
}

TEST_F(CashFlowReport, SweptYearsAreListedOverTheWholeTable) {
    Flag(kReasonSurplusSwept, {2026, 2060});
    Flag(kReasonSurplusKept, {2059});
    const Lines expected = Join({Row(290), Row(291), Intro(), Row(300, {"2026" + And() + "2060"}), Row(301, {"2059"})});
    const Lines lines = Build(BuildCashFlowReport);
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_TRUE(SameLines(expected, Lines(lines.begin(), lines.begin() + static_cast<long>(expected.size()))));
}

TEST_F(CashFlowReport, AlertsTakeOnlyTheProblemsEachAfterItsLead) {
    Flag(kReasonShortfallBeyondGoal, {2030});
    Flag(kReasonSoldBeforeRetirement, {2031});
    Flag(kReasonGoalUnfunded, {2032});
    Flag(kReasonGoalFunded, {2033, 2046});
    Flag(kReasonCashShort, {2045});
    Income("Salary", EffKindsEmploymentIncome(), 2026, 2039);
    for (bool sell : {false, true}) {
        SCOPED_TRACE(sell);
        SellToCover(sell);
        const Lines before = {Red(sell ? 580 : 579),
                              "4:" + Fill(302, {"2030", Db(sell ? 303 : 304)}) + "/",
                              "0:",
                              Red(581),
                              "4:" + Fill(306, {"2032"}) + "/",
                              "0:"};
        EXPECT_TRUE(SameLines(before, Section(AddCashFlowBeforeRetirementRows, kAlertProblems)));
    }
    const Lines after = Join({{Red(582)}, Row(309, {"2045", ""})});
    EXPECT_TRUE(SameLines(after, Section(AddCashFlowAfterRetirementRows, kAlertProblems)));
    EXPECT_TRUE(Section(AddCashFlowBeforeRetirementRows, kAlertCautions).empty());
}

TEST_F(CashFlowReport, IncomeSourcesEndWithTheNeedDrawnFromThePortfolios) {
    Income("Salary", EffKindsEmploymentIncome(), 2026, 2039);
    Income("Pension", PensionKindsSelf(), 2040, 2059);
    Flag(kReasonNeedFunded, {2030, 2045});
    Flag(kReasonCashShort, {2031, 2046});
    EXPECT_TRUE(SameLines(
        Row(465, {"2031", Fill(33, {"Salary" + And() + Db(467)})}),
        Section([](CMoxDoc& d, CReportDef& r, AlertClass) { AddIncomeSourcesBeforeRetirement(d, r); }, kAlertTopic)));
    EXPECT_TRUE(SameLines(Row(309, {"2046", Fill(33, {"Pension" + And() + Fill(466, {"2045"})})}),
                          Section(AddIncomeSourcesAfterRetirement, kAlertTopic)));
}

TEST_F(CashFlowReport, EachPersonsOasIsAmongTheSourcesNamedAfterThePerson) {
    SetSpouse(true);
    Income("Pension", PensionKindsSelf(), 2040, 2059);
    // The OAS series are the plan's own: no plan object made them. A series
    // of other kinds without a maker stays unnamed.
    File(EffectList::Inflows, EffKindsOwnerSelf() | EffKindsOasBenefits(), CSDate(2041, 1), CSDate(2058, 1), 900.0);
    File(EffectList::Inflows, EffKindsOwnerSpouse() | EffKindsOasBenefits(), CSDate(2043, 1), CSDate(2059, 1), 800.0);
    File(EffectList::Inflows, EffKindsOwnerSelf() | EffKindsCppBenefit(), CSDate(2041, 1), CSDate(2058, 1), 700.0);
    const CInfo& people = doc.GetInfo();
    const std::string names = "Pension" + Comma() + Fill(626, {people.GetYourPossessive()}) + And() +
                              Fill(626, {people.GetSpousePossessive()});
    EXPECT_TRUE(SameLines(Join({Row(463), Row(308, {Fill(33, {names})})}),
                          Section(AddIncomeSourcesAfterRetirement, kAlertTopic)));
}

TEST_F(CashFlowReport, TheShippedSentenceNamesAnAssetsIncomeWithoutDoublingAWord) {
    CSpecialInc cottage("Cottage", EffKindsAssetIncome(), CSDate(2041, 1), CSDate(2059, 1), 5000.0, 0.0, nullptr);
    File(EffectList::Inflows, EffKindsAssetIncome(), CSDate(2041, 1), CSDate(2059, 1), 5000.0, &cottage);
    CloseStringDb();
    ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
    const Lines lines = Section(AddIncomeSourcesAfterRetirement, kAlertTopic);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "4:After retirement your cash comes from income generated by Cottage./");
}

TEST_F(CashFlowReport, BeforeRetirementWithoutIncomeTheShortYearsStandAlone) {
    const auto before = [](CMoxDoc& d, CReportDef& r, AlertClass) { AddIncomeSourcesBeforeRetirement(d, r); };
    EXPECT_TRUE(SameLines(Row(503), Section(before, kAlertTopic))) << "no income, nothing short";
    Flag(kReasonCashShort, {2031});
    SellToCover(false);
    EXPECT_TRUE(SameLines(Row(504, {"2031"}), Section(before, kAlertTopic)));
    SellToCover(true);
    EXPECT_TRUE(SameLines(Row(502, {"2031"}), Section(before, kAlertTopic)));
    Income("Salary", EffKindsEmploymentIncome(), 2026, 2039);
    doc.GetProjection().GetAuditCells().SetBitAllYears(kReasonCashShort, false);
    EXPECT_TRUE(SameLines(Join({Row(463), Row(464, {Fill(33, {"Salary"})})}), Section(before, kAlertTopic)));
}

}  // namespace topic_cash_flow_test
