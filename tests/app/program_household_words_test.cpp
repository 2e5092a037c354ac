// What the household reads in the program's windows about its own people:
// Camille, alone, opens the Plan Summary and the Portfolio Value analysis
// and is spoken of as one person, with no word of a taxable account she
// never opened; the family, with Priya dying at 50 in 2030, sees on the
// What If page the years her contributions still run and, in the Income
// table, Daniel's CPP row naming the death benefit that year brings.

#include <algorithm>
#include <string>
#include <vector>

#include "core/assumption_item.h"
#include "core/display_options.h"
#include "core/doc_dirty.h"
#include "core/report_def.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/what_if_list.h"
#include "pages/what_if_page.h"
#include "plan/info.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "results/ef_report_ctl.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/report_definition_ctl.h"
#include "results/report_dlg.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_household_words_test {

class ProgramHouseholdWords : public ProgramTest {};

TEST_F(ProgramHouseholdWords, ASinglePersonReadsOfHerselfAlone) {
    ASSERT_FALSE(StartWithSample("sample_single.bvp", "Single").empty());
    CMoxDoc& doc = Plans()[0]->GetPlan();
    ASSERT_FALSE(doc.HasSpouse());

    const std::vector<std::string> summary = ReportTexts(kPlanSummaryCommand);
    ASSERT_FALSE(summary.empty());
    EXPECT_FALSE(Holds(summary, "Camille's taxable investments will be empty")) << "an account she never opened";
    EXPECT_TRUE(Holds(summary, "provides for you to the end of the plan"));
    SavePicture(app->GetMainFrame()->m_hWnd, "single_summary");

    doc.GetDeskTopBook()->SectionFamily(report_id::kPortfolioValue);
    const std::vector<std::string> values = ReportTexts(kForecastAnalysisCommand);
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(Holds(values, "investments when you retire."));
    EXPECT_TRUE(Holds(values, "of the additional taxable portfolio's return is taxed"));
    EXPECT_FALSE(Holds(values, "Camille's taxable investments will be empty"));
    SavePicture(app->GetMainFrame()->m_hWnd, "single_portfolio_value_analysis");

    doc.GetDeskTopBook()->SectionFamily(report_id::kNetWorth);
    const std::vector<std::string> worth = ReportTexts(kForecastAnalysisCommand);
    EXPECT_TRUE(Holds(worth, "worth when you retire and at the end of the plan."));
    for (const auto* texts : {&summary, &values, &worth}) {
        EXPECT_FALSE(Holds(*texts, "each of you"));
        EXPECT_FALSE(Holds(*texts, "joint taxable"));
    }
}

TEST_F(ProgramHouseholdWords, AfterPriyasDeathWhatIfAndTheIncomeTableSayWhatItEndedAndAdded) {
    ASSERT_FALSE(StartWithSample("sample_family.bvp", "Family").empty());
    CPlanTemplateDoc* plan = Plans()[0];
    CMoxDoc& doc = plan->GetPlan();
    // As the Life Expectancy page stores an age: the plan is recalculated.
    doc.GetInfo().SetSpouseDeathAge(50);
    doc.SetDirty(kDirtyRecalc);

    auto* whatIf = dynamic_cast<CSDRegDlg*>(ShowPage(*plan, RUNTIME_CLASS(CSDRegDlg)));
    ASSERT_NE(whatIf, nullptr);
    PumpMessages();
    std::vector<std::string> names;
    for (int row = 0; row < whatIf->GetList().GetCount(); ++row)
        if (CAssumptionItem* item = whatIf->GetList().GetRowItem(row)) names.push_back(item->GetName());
    EXPECT_TRUE(Holds(names, "Priya's RRSP: Employee share (2026-2030)"));
    EXPECT_FALSE(Holds(names, "Priya's RRSP: Employee share (2026-2050)"));
    EXPECT_TRUE(Holds(names, "Daniel's RRSP: Employee share (2026-2048)")) << "his own runs to its end";
    SavePicture(whatIf->m_hWnd, "what_if_after_spouse_death");

    doc.GetDeskTopBook()->SectionFamily(report_id::kIncome);
    ASSERT_TRUE(app->GetMainFrame()->OnCmdMsg(kForecastTablesCommand, CN_COMMAND, nullptr));
    PumpMessages();
    auto* page = dynamic_cast<CReportDlg*>(ActiveResultPage());
    ASSERT_NE(page, nullptr);
    auto* table = dynamic_cast<CEFReportCtl*>(page->GetReport());
    ASSERT_NE(table, nullptr);
    // Each person's row, as the user unticks Totals only.
    if (table->GetOptions().totalsOnly)
        ::SendMessage(::GetDlgItem(page->m_hWnd, result_page::kTotalsOnly), BM_CLICK, 0, 0);
    PumpMessages();
    ASSERT_FALSE(table->GetOptions().totalsOnly);
    std::vector<std::string> labels;
    for (const CEFRow& row : table->GetModel()->Rows()) labels.push_back(table->GetModel()->LabelText(row, 0).text);
    EXPECT_TRUE(Holds(labels, "Daniel (with the CPP death benefit in 2030)")) << ::testing::PrintToString(labels);
    SavePicture(app->GetMainFrame()->m_hWnd, "income_table_after_spouse_death");
}

}  // namespace program_household_words_test
