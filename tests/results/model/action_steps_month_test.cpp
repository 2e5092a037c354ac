// The month the action steps' schedules show, on the sample single person
// (a salary, a maximised RRSP, a condominium with its mortgage paid monthly)
// made as a household would make it in a given month: "this month" is the
// month after today, whose figures hold every flow of the plan; in December,
// whose first year holds December alone (and no mortgage payment, taken as
// made today), that is January of the next year.

#include <gtest/gtest.h>

#include <memory>

#include "core/report_def.h"
#include "document/moxdoc.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_action_steps.h"
#include "results/model/report_ids.h"
#include "sample/shipped_data.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/results/model/single_made_in_month.h"

namespace action_steps_month_test {

// The single person's plan as made on the 15th of the month, recalculated.
class ActionStepsMonth : public ::testing::Test {
protected:
    void Make(int year, int month) {
        ASSERT_TRUE(data.IsComplete());
        made = std::make_unique<SingleMadeInMonth>(year, month);
        doc = &made->doc;
    }
    // The action steps built as their control builds them; the options their
    // savings schedule is built over.
    CDisplayOptions& StepsOptions() {
        report.Build([&](CReportDef& store) { BuildActionStepsReport(*doc, store); });
        for (int i = 0; i < report.GetRowCount(); ++i) {
            const auto& embedded = report.GetRow(i).embedded;
            if (embedded && embedded->reportId == report_id::kSavingsSchedule && embedded->sharedOptions != nullptr)
                return *embedded->sharedOptions;
        }
        ADD_FAILURE() << "no savings schedule";
        return report.GetOptions();
    }
    // The schedule's total savings a month over the options.
    double MonthlySavings(CDisplayOptions& options) {
        CEFReportModel model(*doc, options);
        model.SetReportId(report_id::kSavingsSchedule);
        model.BuildReport();
        const auto totals = RowsNamed(model, "Total Savings");
        return totals.empty() || totals.front().empty() ? 0.0 : totals.front().front();
    }
    double SavedIn(int year) { return made->SavedIn(year); }

    CShippedData data{MOX_RUNTIME_DIR};
    std::unique_ptr<SingleMadeInMonth> made;
    CMoxDoc* doc = nullptr;
    CReportDef report;
};

TEST_F(ActionStepsMonth, InDecemberTheStepsShowJanuarysSavings) {
    Make(2026, 12);
    CDisplayOptions& options = StepsOptions();
    EXPECT_EQ(options.start, CSDate(2027, 1));
    EXPECT_EQ(options.end, CSDate(2027, 1));
    // 2027's savings a month as the projection has them for that year, not
    // brought back a year to last year's salary.
    EXPECT_FALSE(options.todaysDollars);
    const double monthly = MonthlySavings(options);
    EXPECT_NEAR(monthly, SavedIn(2027) / 12, 0.01);
    // December alone saves nearly twice as much: it pays no mortgage (its
    // CPP contribution, on a month's salary less a month's share of the
    // exemption, is a full month's).
    CDisplayOptions december = options;
    december.start = december.end = CSDate(2026, 12);
    EXPECT_GT(MonthlySavings(december), 1.9 * monthly);
}

TEST_F(ActionStepsMonth, InAnyOtherMonthTheStepsShowTheFirstYearsSavingsAMonth) {
    Make(2026, 6);
    CDisplayOptions& options = StepsOptions();
    EXPECT_EQ(options.start, CSDate(2026, 7));
    EXPECT_EQ(options.end, CSDate(2026, 7));
    // June to December: seven months.
    EXPECT_NEAR(MonthlySavings(options), SavedIn(2026) / 7, 0.01);
}

}  // namespace action_steps_month_test
