// What a double-click on a row of the cash-flow tables asks for, and that
// it reaches the installed window opener or drill-down (recorders here),
// or nothing when none is installed.

#include <gtest/gtest.h>

#include <vector>

#include "core/kind_sets.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/results/model/window_hook_recorder.h"

namespace ef_report_click_test {

using Kind = CEFClickOutcome::Kind;

class EFClick : public EFReportTest, protected WindowHookRecorder {
protected:
    // The row of the model with the label and kind.
    static CEFRow RowOf(const CEFReportModel& model, const std::string& label, uint16_t kind) {
        for (const CEFRow& row : model.Rows())
            if (row.kind == kind && model.LabelText(row, 0).text == label) return row;
        ADD_FAILURE() << "no row " << kind << ":" << label;
        return CEFRow();
    }
};

TEST_F(EFClick, EachRowAsksForItsLineItsEntryPageOrNothing) {
    CEffGen* taxable = doc.GetSelfTaxablePort();
    CEffGen* deferred = doc.GetSelfTaxDefPort();
    CEffect& salary = File(EffectList::Inflows, CFlagSet::Of({0, 4, 6, 8}), kPlanStart, CSDate(2040, 12), 1000.0);
    salary.SetName("Salary");
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), kPlanStart, CSDate(2040, 12), 300.0).SetName("Food");
    CEffect& balance = File(EffectList::Balances, EffKindsDrillA(), kPlanStart, CSDate(2040, 12), 900.0, taxable);
    balance.SetName("Taxable");
    File(EffectList::Outflows, EffKindsPreTaxDeposits() | EffKindsOwnerSelf(), kPlanStart, CSDate(2040, 12), 50.0)
        .SetCounterpart(deferred);
    File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), kPlanStart, CSDate(2040, 12), 40.0, deferred);

    auto cashFlow = Build(1);
    auto netWorth = Build(7);
    auto schedule = Build(10);
    auto withdrawals = Build(5);
    struct Case {
        const CEFReportModel* model;
        std::string label;
        uint16_t kind;
        Kind outcome;
        uint16_t line;
        int16_t reportId;
        CEffGen* filter;
        const char* why;
    };
    const Case cases[] = {
        {cashFlow.get(), "Salary", 6, Kind::DrillDown, 0, 0, nullptr, "an effect's row drills down with it"},
        {cashFlow.get(), "Total Salaries", 7, Kind::LineWindow, 1, 1, nullptr, "a line total opens its line"},
        {cashFlow.get(), "CASH FLOW", 9, Kind::DrillDown, 0, 0, nullptr, "a grand total drills down (no rule)"},
        {cashFlow.get(), "Inflows", 3, Kind::Nothing, 0, 0, nullptr, "a heading without an effect"},
        {netWorth.get(), "Taxable", 6, Kind::LineWindow, 53, 6, taxable, "a taxable balance opens its value"},
        {schedule.get(), "effect", 6, Kind::DrillDown, 0, 0, nullptr, "a saving's effect row"},
        {withdrawals.get(), "Total Withdrawal", 7, Kind::LineWindow, 71, 5, deferred, "line 71 by its generator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CEFClickOutcome outcome = c.model->DoubleClickOutcome(RowOf(*c.model, c.label, c.kind));
        EXPECT_EQ(outcome.kind, c.outcome);
        EXPECT_EQ(outcome.line, c.line);
        if (c.outcome == Kind::LineWindow) {
            EXPECT_EQ(outcome.reportId, c.reportId);
            EXPECT_EQ(outcome.portfolioFilter, c.filter);
        }
    }
    EXPECT_EQ(cashFlow->DoubleClickOutcome(RowOf(*cashFlow, "Salary", 6)).effect, &salary);
}

TEST_F(EFClick, DetailItemsFollowTheirExpandLine) {
    CEffGen* deferred = doc.GetSelfTaxDefPort();
    File(EffectList::Outflows, EffKindsSavings() | EffKindsOwnerSelf(), kPlanStart, CSDate(2040, 12), 50.0)
        .SetCounterpart(deferred);
    File(EffectList::Outflows, EffKindsTaxWithdrawals(), kPlanStart, CSDate(2040, 12), 5.0, nullptr);
    // Line 21's rows name the portfolio paid into and open its schedule.
    auto savings = Build(3, 21);
    const std::vector<CEFRow> rows = savings->Rows();
    const CEFRow* saving = nullptr;
    for (const CEFRow& row : rows)
        if (row.kind == 6 && row.item != nullptr) saving = &row;
    ASSERT_NE(saving, nullptr);
    CEFClickOutcome outcome = savings->DoubleClickOutcome(*saving);
    EXPECT_EQ(outcome.kind, Kind::LineWindow);
    EXPECT_EQ(outcome.line, 30);
    EXPECT_EQ(outcome.reportId, 10);
    EXPECT_EQ(outcome.portfolioFilter, deferred);
    // A tax row of line 29 opens its own line in the same table.
    auto taxes = Build(3, 29);
    outcome = taxes->DoubleClickOutcome(RowOf(*taxes, "Tax on Withdrawals", 6));
    EXPECT_EQ(outcome.kind, Kind::LineWindow);
    EXPECT_EQ(outcome.line, 36);
    EXPECT_EQ(outcome.reportId, 3);
}

TEST_F(EFClick, TheHooksGetThePlanAndAWindowWithItsOwnOptions) {
    CEffect& salary = File(EffectList::Inflows, CFlagSet::Of({0, 4, 6, 8}), kPlanStart, CSDate(2040, 12), 1000.0);
    salary.SetName("Salary");
    options.totalsOnly = true;
    options.start = CSDate(2026, 1);
    options.end = CSDate(2035, 12);
    auto model = Build(2);
    model->OnDoubleClick(RowOf(*model, "Salaries", 7), 3);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].plan, &doc);
    EXPECT_EQ(opened[0].request.line, 1);
    EXPECT_EQ(opened[0].request.reportId, 2);
    EXPECT_EQ(opened[0].request.portfolioFilter, nullptr);
    EXPECT_FALSE(opened[0].request.options.totalsOnly);
    EXPECT_TRUE(options.totalsOnly) << "the window's options are a copy";
    EXPECT_EQ(opened[0].request.options.end, CSDate(2035, 12));
    EXPECT_EQ(opened[0].request.firstVisibleDate, CSDate(2029, 1));
    options.totalsOnly = false;
    model = Build(2);
    model->OnDoubleClick(RowOf(*model, "Salary", 6), 0);
    ASSERT_EQ(drilled.size(), 1u);
    EXPECT_EQ(drilled[0].plan, &doc);
    EXPECT_EQ(drilled[0].effect, &salary);
    // Nothing installed: nothing happens.
    SetResultsWindowOpener(nullptr);
    SetDrillDownHook(nullptr);
    model->OnDoubleClick(RowOf(*model, "Total Salaries", 7), 0);
    model->OnDoubleClick(RowOf(*model, "Salary", 6), 0);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(drilled.size(), 1u);
}

}  // namespace ef_report_click_test
