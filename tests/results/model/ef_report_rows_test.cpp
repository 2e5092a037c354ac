// The rows the items lay out as: totals only, the drill-down and fixed
// marks, the previous year's balances, today's dollars converted once, and
// detail rows sorted by label but in the portfolio-value table.

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "results/model/report_ids.h"
#include "results/model/report_progress.h"
#include "tests/results/model/ef_report_fixture.h"

namespace ef_report_rows_test {

class EFRows : public EFReportTest {
protected:
    void FileExpenses() {
        File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), kPlanStart, CSDate(2040, 12), 300.0).SetName("Zed");
        File(EffectList::Outflows, CFlagSet::Of({1, 5, 8}), kPlanStart, CSDate(2040, 12), 200.0).SetName("Abe");
        File(EffectList::Outflows, CFlagSet::Of({1, 4, 11}), kPlanStart, CSDate(2040, 12), 0.0).SetName("Nothing");
    }
};

TEST_F(EFRows, DetailRowsAreSortedByLabel) {
    FileExpenses();
    EXPECT_TRUE(SameLines(
        {
            "3:Outflows////",
            "2:Living Expenses////",
            "6d:Abe/200/200/200/",
            "6d:Zed/300/300/300/",
            "7:Total Living Expenses/500/500/500/",
            "0:////",
            "8:Total Outflows/500/500/500/",
            "0:////",
        },
        Table(3)));
}

TEST_F(EFRows, TotalsOnlyShowsTheLineTotalsUnderTheirOwnLabelsAndMarked) {
    FileExpenses();
    options.totalsOnly = true;
    EXPECT_TRUE(SameLines(
        {
            "3:Outflows////",
            "7d:Living Expenses/500/500/500/",
            "8:Total Outflows/500/500/500/",
            "0:////",
        },
        Table(3)));
}

TEST_F(EFRows, APortfoliosRollForwardKeepsItsOrderAndOpensWithLastYearsBalance) {
    File(EffectList::Balances, EffKindsDrillA(), kPlanStart, CSDate(2040, 12), 9000.0, doc.GetSelfTaxablePort());
    File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), 100.0,
         doc.GetSelfTaxablePort());
    File(EffectList::Inflows, EffKindsInvestmentGains(), kPlanStart, CSDate(2040, 12), 70.0, doc.GetSelfTaxablePort());
    File(EffectList::Outflows, EffKindsSavings(), kPlanStart, CSDate(2040, 12), 30.0, nullptr)
        .SetCounterpart(doc.GetSelfTaxablePort());
    const Lines lines = Table(6, 53, doc.GetSelfTaxablePort());
    EXPECT_TRUE(SameLines(
        {
            "3:////",
            "7:Total Beginning Balance/0/9,000/9,000/",
            "6d:Plus: Deposits/30/30/30/",
            "6d:Plus: Gains/70/70/70/",
            "6d:Less: Withdrawals/-100/-100/-100/",
            "7:Ending Balance/9,000/9,000/9,000/",
            "0:////",
        },
        lines));
}

TEST_F(EFRows, TheNetWorthIsConvertedToTodaysDollarsOnce) {
    File(EffectList::Balances, EffKindsDrillA(), kPlanStart, CSDate(2040, 12), 10000.0, doc.GetSelfTaxablePort());
    options.todaysDollars = true;
    const Lines lines = Table(7);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "9: NET WORTH/10,000/9,804/9,612/"), lines.end());
}

TEST_F(EFRows, FillingTheRowsSaysWhichTableIsMade) {
    struct Recorder : CReportProgress {
        void SetProgressStep(uint32_t stringId, const std::vector<std::string>& texts) override {
            steps.push_back(std::to_string(stringId) + ":" + (texts.empty() ? "" : texts[0]));
        }
        std::vector<std::string> steps;
    } recorder;
    CReportProgress* previous = InstallReportProgress(&recorder);
    auto model = Build(2);
    model->LayoutRows(nullptr);
    EXPECT_TRUE(recorder.steps.empty()) << "counting says nothing";
    model->Rows();
    InstallReportProgress(previous);
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"6873:" + GetReportTitle(2, true)}));
}

}  // namespace ef_report_rows_test
