// What a death shows in the program's result windows. The family's
// Portfolio Value table: Daniel dies in April 2062, and in 2063 his
// investments and his registered plans pass to Priya; opened by Forecasts >
// Tables on the portfolio topic and scrolled to 2063 by the arrow keys,
// every portfolio's rows add up, and what passes leaves his portfolios among
// their withdrawals and reaches hers among their deposits. The couple's Plan
// Summary and Plan Alerts when Avery dies at 61, before retiring: the
// summary says Avery does not retire, and no alert speaks of the CPP or the
// pension that the death keeps from starting.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/display_options.h"
#include "core/format_amount.h"
#include "core/report_def.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/retire.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/ef_report_ctl.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/report_definition_ctl.h"
#include "results/report_dlg.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_death_results_test {

constexpr int kYear = 2063;

// An amount cell's value ("-1,234", or "-1 234" under a French-Canadian
// setting), read as the program reads what it shows.
double Amount(const std::string& text) {
    const ParsedAmount amount = ParseAmount(text);
    EXPECT_TRUE(amount) << text;
    return amount.value;
}

class ProgramDeathResults : public ProgramTest {
protected:
    void StartWith(const std::string& household) {
        const fs::path plan = documents / (household + ".bvp");
        fs::copy_file(fs::path(MOX_RUNTIME_DIR) / ("sample_" + household + ".bvp"), plan);
        ASSERT_TRUE(Start(plan.string()));
        ASSERT_EQ(Plans().size(), 1u);
    }
};

TEST_F(ProgramDeathResults, TheYearHisPortfoliosPassToHerThePortfolioTableAddsUp) {
    StartWith("family");
    CMoxDoc& doc = Plans()[0]->GetPlan();
    doc.GetDeskTopBook()->SectionFamily(report_id::kPortfolioValue);
    ASSERT_TRUE(app->GetMainFrame()->OnCmdMsg(kForecastTablesCommand, CN_COMMAND, nullptr));
    auto* page = dynamic_cast<CReportDlg*>(ActiveResultPage());
    ASSERT_NE(page, nullptr);
    auto* table = dynamic_cast<CEFReportCtl*>(page->GetReport());
    ASSERT_NE(table, nullptr);
    // Every row, in the plan's own dollars, as the user unticks both boxes.
    for (const auto& [box, on] : {std::pair{result_page::kTodaysDollars, &CDisplayOptions::todaysDollars},
                                  std::pair{result_page::kTotalsOnly, &CDisplayOptions::totalsOnly}}) {
        if (table->GetOptions().*on) ::SendMessage(::GetDlgItem(page->m_hWnd, box), BM_CLICK, 0, 0);
        PumpMessages();
        ASSERT_FALSE(table->GetOptions().*on);
    }
    ::SetFocus(table->m_hWnd);
    for (int presses = 0; table->FirstVisibleDate().GetYear() < kYear - 2 && presses < 60; ++presses) {
        DeliverKey(table->m_hWnd, VK_RIGHT, "");
        PumpMessages();
    }
    ASSERT_EQ(table->FirstVisibleDate().GetYear(), kYear - 2);
    SavePicture(app->GetMainFrame()->m_hWnd, "portfolio_value_2063");

    const CEFReportModel& model = *table->GetModel();
    int column = -1;
    for (int c = 0; c < model.GetColumnCount(); ++c)
        if (model.ColumnDate(c).GetYear() == kYear) column = c;
    ASSERT_GE(column, 0);
    const auto* goal = static_cast<const CRetire*>(doc.GetRetirementGoal());
    const std::string hisTaxable = goal->GetSelfTaxablePort()->GetName();
    const std::string hisRrsp = goal->GetSelfTaxDefPort()->GetName();

    std::string block;
    double sum = 0.0;
    double beginning = 0.0;
    std::vector<std::string> added;
    int leaving = 0;
    for (const CEFRow& row : model.Rows()) {
        const std::string label = model.LabelText(row, 0).text;
        const double value = Amount(model.CellText(row, column).text);
        if (row.kind == ef_item::kHeading) {
            block = label;
            sum = 0.0;
            beginning = value;
            continue;
        }
        if (row.kind != ef_item::kDetail && row.kind != ef_item::kLineTotal) continue;
        if (label.find("Beginning") != std::string::npos) beginning = value;
        if (label.find("Withdrawals") != std::string::npos && (block == hisTaxable || block == hisRrsp)) {
            ++leaving;
            EXPECT_GT(beginning, 0.0) << block;
            EXPECT_EQ(value, -beginning) << block << ": everything he held leaves";
        }
        if (label != "Ending Balance") {
            sum += value;
            continue;
        }
        added.push_back(block);
        // Each figure shown is rounded to the dollar.
        EXPECT_NEAR(sum, value, 4.0) << block;
        if (block == hisTaxable || block == hisRrsp) {
            EXPECT_EQ(value, 0.0) << block;
        }
    }
    EXPECT_EQ(leaving, 2) << "his two portfolios' withdrawals";
    EXPECT_GE(added.size(), 5u) << "both people's two portfolios and the joint one at least";
    for (const std::string& his : {hisTaxable, hisRrsp}) {
        EXPECT_NE(std::find(added.begin(), added.end(), his), added.end()) << his;
    }
}

TEST_F(ProgramDeathResults, ADeathBeforeRetiringIsToldInTheSummaryAndRaisesNoAlert) {
    StartWith("couple");
    Plans()[0]->GetPlan().GetInfo().SetYourDeathAge(61);
    const std::vector<std::string> summary = ReportTexts(kPlanSummaryCommand);
    EXPECT_TRUE(Holds(summary, "not planning to retire because your life expectancy"));
    EXPECT_FALSE(Holds(summary, "and to live to 61"));
    SavePicture(app->GetMainFrame()->m_hWnd, "summary_death_before_retiring");
    const std::vector<std::string> alerts = ReportTexts(kPlanAlertsCommand);
    ASSERT_FALSE(alerts.empty());
    EXPECT_FALSE(Holds(alerts, "starts after it ends"));
    EXPECT_FALSE(Holds(alerts, "CPP Benefits"));
    SavePicture(app->GetMainFrame()->m_hWnd, "alerts_death_before_retiring");
}

}  // namespace program_death_results_test
