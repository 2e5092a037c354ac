// The savings schedule (line 30, table 10 and the action steps' first step)
// shows what the household sets aside itself, into each portfolio, from the
// projection's own figures of the year; what an employer or the government
// pays in for it is named apart, and both together are what the suggested
// investment schedule invests. On the sample family, whose figures for
// 2027 follow from its inputs: Daniel's defined-benefit plan takes 6 % of
// his 131,840 (128,000 grown 3 %), Priya's group plan 5 % of her 98,400
// (96,000 grown 2.5 %) matched in full, her DPSP 4 % from her employer,
// Leo's RESP 2,500 with the 500 grant.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/report_def.h"
#include "core/text_string_table.h"
#include "document/desk_top_book.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_action_steps.h"
#include "results/model/report_ids.h"
#include "sample/sample_family.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/sample/sample_household_fixture.h"

namespace savings_schedule_test {

constexpr double kDanielsPlan = 0.06 * 131840.0;
constexpr double kPriyasShare = 0.05 * 98400.0;
constexpr double kPaidInForPriya = 0.05 * 98400.0 + 0.04 * 98400.0;
constexpr double kLeosResp = 2500.0;
constexpr double kLeosGrant = 500.0;

// The amount of the first row of the label, in its first column; -1 when
// there is none.
double First(const CEFReportModel& model, const std::string& label) {
    const auto rows = RowsNamed(model, label);
    return rows.empty() || rows.front().empty() ? -1.0 : rows.front().front();
}

class SavingsSchedule : public SampleFamilyTest {
protected:
    std::unique_ptr<CEFReportModel> Build(int16_t reportId, CDisplayOptions& options) {
        auto model = std::make_unique<CEFReportModel>(doc, options);
        model->SetReportId(reportId);
        model->BuildReport();
        return model;
    }
    std::string Name(CEffGen* portfolio) const { return portfolio->GetName(); }
};

TEST_F(SavingsSchedule, ShowsWhatTheHouseholdSetsAsideAndNamesTheRestApart) {
    CDisplayOptions options;
    options.start = CSDate(2027, 1);
    options.end = CSDate(2027, 12);
    options.totalsOnly = true;
    options.todaysDollars = false;
    const auto schedule = Build(report_id::kSavingsSchedule, options);
    EXPECT_NEAR(First(*schedule, Name(doc.GetSelfTaxDefPort())), kDanielsPlan, 0.5);
    EXPECT_NEAR(First(*schedule, "Leo's RESP"), kLeosResp, 0.5) << "an RESP, the grant left out";
    const double total = First(*schedule, "Total Savings");
    const double paidIn = First(*schedule, ResText(6576));
    EXPECT_NEAR(paidIn, kPaidInForPriya + kLeosGrant, 0.5) << "the match, the DPSP and the grant";
    // Priya's own share and her RRSPs are in the spouse's row, her
    // employer's match and DPSP are not.
    const double spouses = First(*schedule, Name(doc.GetSpouseTaxDefPort()));
    EXPECT_GE(spouses, kPriyasShare - 0.5);
    EXPECT_NEAR(total, kDanielsPlan + spouses + kLeosResp, 1.5) << "nothing else saves in 2027";

    // Invested: everything that arrives, the household's and what is paid
    // in for it.
    const auto invested = Build(report_id::kSuggestedInvestments, options);
    EXPECT_NEAR(First(*invested, "Total Overall Portfolio"), total + paidIn, 1.5);
}

// The suggested investment schedule by portfolio invests what both parts
// bring and names them as the savings schedule does: its savings are the
// savings schedule's total, the employer's and the grant's parts stand
// apart, and only the last total counts both.
TEST_F(SavingsSchedule, TheInvestmentScheduleNamesTheTwoPartsItInvests) {
    CDisplayOptions options;
    options.start = CSDate(2027, 1);
    options.end = CSDate(2027, 12);
    options.totalsOnly = false;
    options.todaysDollars = false;
    const auto saving = Build(report_id::kSavingsSchedule, options);
    const auto investing = Build(report_id::kSuggestedInvestments, options);
    const double own = First(*saving, "Total Savings");
    const double paidIn = First(*saving, ResText(6576));
    ASSERT_GT(paidIn, 0.0);
    EXPECT_DOUBLE_EQ(First(*investing, "Total Savings"), own) << "the same savings in both steps";
    EXPECT_DOUBLE_EQ(First(*investing, ResText(6576)), paidIn);
    EXPECT_NEAR(First(*investing, "Total Invested"), own + paidIn, 1.0);
}

TEST(SavingsScheduleInDecember, TheActionStepsShowJanuarysOwnFiguresNotTodaysDollars) {
    // The family made on December 15: this month is January 2027, whose
    // figures are 2027's, a twelfth each, as the household pays them.
    CShippedData data{kRuntimeFolder};
    ScopedFixedTime december(LocalTime{2026, 12, 15});
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
    doc.InitPlanDefaults();
    BuildSampleFamily(doc);
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
    if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());

    CReportDef report;
    report.Build([&](CReportDef& store) { BuildActionStepsReport(doc, store); });
    CDisplayOptions* options = nullptr;
    for (int i = 0; i < report.GetRowCount(); ++i)
        if (const auto& embedded = report.GetRow(i).embedded;
            embedded && embedded->reportId == report_id::kSavingsSchedule)
            options = embedded->sharedOptions;
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->start, CSDate(2027, 1));
    CEFReportModel schedule(doc, *options);
    schedule.SetReportId(report_id::kSavingsSchedule);
    schedule.BuildReport();
    EXPECT_NEAR(First(schedule, doc.GetSelfTaxDefPort()->GetName()), kDanielsPlan / 12, 0.005);
    EXPECT_NEAR(First(schedule, "Leo's RESP"), kLeosResp / 12, 0.005);
    EXPECT_NEAR(First(schedule, ResText(6576)), (kPaidInForPriya + kLeosGrant) / 12, 0.005);
}

}  // namespace savings_schedule_test
