// The advice the Action Plan and the results give, read in the program's own
// pages as a household reads them: the Action Steps of the sample family
// with one overall investment mix save what the household sets aside (what
// its employers and the RESP grant pay in named apart) and invest it in the
// one mix the rebalancing report brings the portfolios to; the Action Plan's
// Summary names each person's OAS among the sources of retirement cash and
// tells the investments at retirement the What If page tells; a RapidoPlan,
// which never asks for an RRSP deduction limit, raises no alert that its
// contributions exceed one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/doc_dirty.h"
#include "core/report_def.h"
#include "core/sum_eff.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "interview/rp_salary_dlg.h"
#include "interview/rp_savings_dlg.h"
#include "pages/what_if_page.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "portfolio/inv_port.h"
#include "results/act_review_dlg.h"
#include "results/action_steps_dlg.h"
#include "results/asset_alloc_rep_ctl.h"
#include "results/ef_report_ctl.h"
#include "results/model/asset_alloc_report_model.h"
#include "results/model/ef_report_model.h"
#include "results/report_definition_ctl.h"
#include "results/res_assumptions_dlg.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tax/rrsp_limit_info.h"
#include "tests/app/program_fixture.h"

namespace program_advice_test {

// The whole dollars and cents of a shown amount ("$2,708,282", "1,234.56").
double AmountIn(const std::string& text) {
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    return digits.empty() ? 0.0 : std::stod(digits);
}

class ProgramAdvice : public ProgramTest {
protected:
    // The sample family, copied to the documents folder, opened as File >
    // Open does.
    CPlanTemplateDoc* OpenFamily() {
        const fs::path family = documents / "family.bvp";
        fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_family.bvp", family);
        CPlanTemplateDoc* plan = app->OpenDocumentFile(family.string());
        PumpMessages();
        return plan;
    }
    // The report the notebook's report page shows.
    static CReportDefinitionCtl& ReportOf(CBookDlg& page) {
        return static_cast<CSummaryReportPage&>(page).GetTextReport();
    }
    // The controls the report's object rows embed, of a class.
    template <typename Control>
    static std::vector<Control*> Embedded(const CReportDefinitionCtl& report) {
        std::vector<Control*> found;
        for (int i = 0; i < report.m_rowCount; ++i)
            if (report.m_rows[i].kind == kRowEmbedded)
                if (auto* control = dynamic_cast<Control*>(static_cast<C3DPrintableObject*>(report.m_rows[i].object)))
                    found.push_back(control);
        return found;
    }
    // The report's text rows, each cell's text joined by "/".
    static std::vector<std::string> Texts(const CReportDefinitionCtl& report) {
        std::vector<std::string> texts;
        const CReportDef& rows = report.GetReportDef();
        for (int i = 0; i < rows.GetRowCount(); ++i) {
            std::string text;
            for (const CReportCell& cell : rows.GetRow(i).cells) text += cell.text + "/";
            texts.push_back(text);
        }
        return texts;
    }
};

// The first row of the schedule's model with the label: its first amount.
double ScheduleAmount(const CEFReportModel& model, const std::string& label) {
    for (const CEFRow& row : model.Rows())
        if (model.LabelText(row, 0).text == label) return AmountIn(model.CellText(row, 0).text);
    ADD_FAILURE() << "no row " << label;
    return -1.0;
}

TEST_F(ProgramAdvice, TheFamilysActionStepsSaveWhatItSetsAsideAndInvestItInTheOneMix) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = OpenFamily();
    ASSERT_NE(plan, nullptr);
    // One overall mix with unlimited foreign content in the taxable
    // portfolios, and a return above every suggested mix, stored in every
    // portfolio as the planned-return page stores it.
    CMoxDoc& doc = plan->GetPlan();
    ASSERT_TRUE(doc.GetSettings().GetOneOverallMix());
    doc.GetSettings().SetForeignContentOption(true);
    CEffGenA& portfolios = doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i)
        if (auto* portfolio = dynamic_cast<CInvPort*>(portfolios.GetGenerator(i))) {
            portfolio->SetPlannedReturn(0, 0.08);
            portfolio->SetPlannedReturn(1, 0.08);
        }
    PumpMessagesFor(50);

    CBookDlg* steps = ShowPage(*plan, RUNTIME_CLASS(CActionStepsDlg));
    ASSERT_NE(steps, nullptr);
    PumpMessagesFor(50);
    CReportDefinitionCtl& report = ReportOf(*steps);
    SavePicture(app->GetMainFrame()->m_hWnd, "advice_action_steps_family");
    const std::vector<CEFReportCtl*> schedules = Embedded<CEFReportCtl>(report);
    ASSERT_EQ(schedules.size(), 2u) << "the savings and the suggested investment schedules";
    // The steps paged through as a reader pages them, each page saved.
    for (int page = 1; page <= 4 && report.m_vPos < report.m_vMax; ++page) {
        DeliverKey(report.m_hWnd, VK_NEXT, "");
        PumpMessages();
        SavePicture(app->GetMainFrame()->m_hWnd, "advice_action_steps_family_" + std::to_string(page));
    }
    const CEFReportModel* saving = schedules[0]->GetModel();
    const CEFReportModel* investing = schedules[1]->GetModel();
    ASSERT_TRUE(saving != nullptr && investing != nullptr);

    // February 2026: Priya's employer matches her 5 % and pays 4 % into her
    // DPSP, Maya's and Leo's RESPs get the grant: paid in for the family,
    // not what it sets aside, and all of it invested.
    const double own = ScheduleAmount(*saving, "Total Savings");
    const double paidIn = ScheduleAmount(*saving, ResText(6576));
    EXPECT_GT(paidIn, 0.0);
    double invested = -1.0;
    for (const CEFRow& row : investing->Rows())
        if (row.kind == ef_item::kLineTotal) invested = AmountIn(investing->CellText(row, 0).text);
    EXPECT_NEAR(invested, own + paidIn, 0.02) << "the last total invests what both rows hold";

    // The investment schedule's classes take the rebalancing report's
    // planned shares, whole percents as the report shows them.
    const std::vector<CAssetAllocRepCtl*> rebalancing = Embedded<CAssetAllocRepCtl>(report);
    ASSERT_EQ(rebalancing.size(), 1u);
    std::map<std::string, double> planned;
    for (const CAARow& row : rebalancing[0]->GetModel()->GetRows())
        if (row.item != nullptr && row.item->type == aa_report::kClass && row.item->plannedShare.Get() > 0.0)
            planned[row.item->text] = row.item->plannedShare.Get() * 100.0;
    ASSERT_FALSE(planned.empty());
    std::map<std::string, double> scheduled;
    for (const CEFRow& row : investing->Rows()) {
        const std::string share = investing->LabelText(row, 1).text;
        if (row.kind == ef_item::kDetail && !share.empty() && AmountIn(share) > 0.0)
            scheduled[investing->LabelText(row, 0).text] = AmountIn(share);
    }
    ASSERT_EQ(scheduled.size(), planned.size());
    for (const auto& [name, share] : planned) EXPECT_NEAR(scheduled[name], share, 0.5) << name;
}

TEST_F(ProgramAdvice, TheSummaryNamesEachOasAndTellsTheWhatIfPagesInvestmentsAtRetirement) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = OpenFamily();
    ASSERT_NE(plan, nullptr);
    CBookDlg* summary = ShowPage(*plan, RUNTIME_CLASS(CActReviewDlg));
    ASSERT_NE(summary, nullptr);
    PumpMessagesFor(50);
    // In the plan's own dollars, as the What If page tells its figures.
    const HWND todaysDollars = ::GetDlgItem(summary->m_hWnd, result_page::kTodaysDollars);
    ASSERT_NE(todaysDollars, nullptr);
    if (::IsDlgButtonChecked(summary->m_hWnd, result_page::kTodaysDollars) == BST_CHECKED) {
        DeliverClick(todaysDollars, 4, 4);
        PumpMessagesFor(50);
    }
    ASSERT_EQ(::IsDlgButtonChecked(summary->m_hWnd, result_page::kTodaysDollars), BST_UNCHECKED);
    CReportDefinitionCtl& report = ReportOf(*summary);
    SavePicture(app->GetMainFrame()->m_hWnd, "advice_summary_family");
    for (int page = 1; page <= 4 && report.m_vPos < report.m_vMax; ++page) {
        DeliverKey(report.m_hWnd, VK_NEXT, "");
        PumpMessages();
        SavePicture(app->GetMainFrame()->m_hWnd, "advice_summary_family_" + std::to_string(page));
    }
    const std::vector<std::string> texts = Texts(report);
    const auto after = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.rfind("After retirement your cash comes from ", 0) == 0;
    });
    ASSERT_NE(after, texts.end());
    EXPECT_NE(after->find("Daniel's OAS benefits"), std::string::npos) << *after;
    EXPECT_NE(after->find("Priya's OAS benefits"), std::string::npos) << *after;
    EXPECT_EQ(after->find("income from"), std::string::npos) << *after;

    // The table at the retirements: Daniel retires first, in April 2040,
    // in its first column.
    const auto atRetirement =
        std::find_if(texts.begin(), texts.end(), [](const std::string& text) { return text.rfind("/$", 0) == 0; });
    ASSERT_NE(atRetirement, texts.end()) << "the table's total row";
    const double table = AmountIn(atRetirement->substr(1, atRetirement->find('/', 1) - 1));

    CBookDlg* whatIf = ShowPage(*plan, RUNTIME_CLASS(CSDRegDlg));
    ASSERT_NE(whatIf, nullptr);
    PumpMessagesFor(50);
    SavePicture(app->GetMainFrame()->m_hWnd, "advice_what_if_family");
    const std::string shown = GetWindowTextString(::GetDlgItem(whatIf->m_hWnd, kInvestmentsAtRetirementId));
    EXPECT_EQ(AmountIn(shown), table) << shown << " against the summary's " << *atRetirement;
}

TEST_F(ProgramAdvice, ARapidoPlanRaisesNoExcessOverALimitItNeverAsked) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = Plans()[0];
    CMoxDoc& doc = plan->GetPlan();
    doc.GetChanges().SetMaySwitchToRapidoPlan(true);
    doc.GetChanges().SetRapidoPlanFlag(true);
    // A working couple, as the RapidoPlan's people pages leave them.
    doc.GetInfo().SetYourBirthDate("5/1990");
    doc.GetInfo().SetSpouseBirthDate("8/1992");
    CBookWnd* book = NotebookView(plan)->GetBookWnd();
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CRPSalaryDlg), 0));
    PumpMessages();
    Enter(*book->GetCurrentPageDlg(), CRPSalaryDlg::kYourAmount, "60000");
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CRPSavDlg), 0));
    PumpMessages();
    Enter(*book->GetCurrentPageDlg(), CRPSavDlg::kYourPercent, "10");

    CBookDlg* page = ShowPage(*plan, RUNTIME_CLASS(CResAssumptionsDlg));
    ASSERT_NE(page, nullptr);
    DeliverClick(::GetDlgItem(page->m_hWnd, CResAssumptionsDlg::kAlertsRadio), 4, 4);
    PumpMessagesFor(50);
    SavePicture(app->GetMainFrame()->m_hWnd, "advice_alerts_rapido");
    ASSERT_EQ(ReportOf(*page).GetSelection(), 100) << "the alerts";

    // The plan contributes from its first year, above the limit nobody
    // entered: the check has something to find.
    ASSERT_FALSE(doc.GetTaxSettings().GetRrspLimitInfo(true).IsEntered());
    CSumEff& contributions = doc.GetSeries(DocSeries::RrspContributionSelf);
    contributions.RecalcIfDirty();
    EXPECT_GT(contributions.GetAtDate(CSDate(2026, 12)).Get(), 0.0);
    for (const std::string& text : Texts(ReportOf(*page)))
        EXPECT_EQ(text.find("RRSP contributions exceed"), std::string::npos) << text;
}

}  // namespace program_advice_test
