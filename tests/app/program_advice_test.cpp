// The advice the Action Plan and the results give, read in the program's own
// pages as a household reads them: the Action Steps of the sample family
// with one overall investment mix save what the household sets aside (what
// its employers and the RESP grant pay in named apart) and invest it in the
// one mix the rebalancing report brings the portfolios to, and their
// investment schedule's note on a return outside the frontier reads whole on
// the page and on paper; the Action Plan's Summary names each person's OAS
// among the sources of retirement cash and tells the investments at
// retirement the What If page tells; a RapidoPlan, which never asks for an
// RRSP deduction limit, raises no alert that its contributions exceed one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/doc_dirty.h"
#include "core/regional.h"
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
#include "results/print_plan_dlg.h"
#include "results/report_definition_ctl.h"
#include "results/res_assumptions_dlg.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tax/rrsp_limit_info.h"
#include "tests/app/program_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/when_shown.h"

namespace program_advice_test {

// The whole dollars and cents of a shown amount ("$2,708,282", "1,234.56",
// or "1 234,56" under a French-Canadian setting): its digits and the
// regional decimal character.
double AmountIn(const std::string& text) {
    const std::string& decimal = ProgramRegionalSettings().decimal;
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i];
        } else if (text.compare(i, decimal.size(), decimal) == 0) {
            digits += '.';
            i += decimal.size() - 1;
        }
    }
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
    // The sample family's Action Steps page, the plan with one overall mix,
    // unlimited foreign content in the taxable portfolios and a return above
    // every suggested mix, stored in every portfolio as the planned-return
    // page stores it; null when the page does not show.
    CReportDefinitionCtl* FamilysActionStepsAboveTheFrontier() {
        if (!Start()) return nullptr;
        CPlanTemplateDoc* plan = OpenFamily();
        if (plan == nullptr) return nullptr;
        CMoxDoc& doc = plan->GetPlan();
        EXPECT_TRUE(doc.GetSettings().GetOneOverallMix());
        doc.GetSettings().SetForeignContentOption(true);
        CEffGenA& portfolios = doc.GetPortfolioList();
        for (int i = 0; i < portfolios.GetSize(); ++i)
            if (auto* portfolio = dynamic_cast<CInvPort*>(portfolios.GetGenerator(i))) {
                portfolio->SetPlannedReturn(0, 0.08);
                portfolio->SetPlannedReturn(1, 0.08);
            }
        PumpMessagesFor(50);
        CBookDlg* steps = ShowPage(*plan, RUNTIME_CLASS(CActionStepsDlg));
        if (steps == nullptr) return nullptr;
        PumpMessagesFor(50);
        return &ReportOf(*steps);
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
    CReportDefinitionCtl* steps = FamilysActionStepsAboveTheFrontier();
    ASSERT_NE(steps, nullptr);
    CReportDefinitionCtl& report = *steps;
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

// The investment schedule's note on a plan that aims above the frontier
// wraps over the schedule's width and reads whole: on the Action Steps page
// every schedule and report the steps embed is as tall as its lines at the
// width it is shown at, notes included; on paper, printed from the page with
// a large print font and in the printed plan's Action Plan, the sentence
// reads whole with nothing printed over it.
TEST_F(ProgramAdvice, TheInvestmentSchedulesNoteReadsWholeOnScreenAndInPrint) {
    CReportDefinitionCtl* steps = FamilysActionStepsAboveTheFrontier();
    ASSERT_NE(steps, nullptr);
    CReportDefinitionCtl& report = *steps;
    const std::vector<C3DReport*> embedded = Embedded<C3DReport>(report);
    ASSERT_EQ(embedded.size(), 3u) << "the two schedules and the rebalancing report";
    const std::vector<CEFReportCtl*> schedules = Embedded<CEFReportCtl>(report);
    ASSERT_EQ(schedules.size(), 2u);
    CEFReportCtl& investing = *schedules[1];
    const std::string note = ResText(6572);
    // The lines of the note's row and where its last line ends in the
    // schedule; -1 without the note.
    int noteLines = 0;
    const auto noteBottom = [&] {
        int before = 0;
        for (int r = 0; r < investing.m_rowCount; ++r) {
            const ReportRow& row = investing.m_rows[static_cast<size_t>(r)];
            const auto* shown = static_cast<const CEFRow*>(row.object);
            if (ReportRowKind(row) == kRowParagraph && shown->item != nullptr && shown->item->GetName() == note) {
                noteLines = row.lines;
                return investing.m_headerHeight + (before + row.lines) * investing.m_lineHeight;
            }
            before += row.lines;
        }
        return -1;
    };
    // Paged through as a reader pages it.
    std::set<C3DReport*> seen;
    bool noteSeen = false;
    for (int page = 0; page < 10; ++page) {
        for (C3DReport* inner : embedded) {
            if (!inner->IsWindowVisible()) continue;
            seen.insert(inner);
            RECT shown;
            inner->GetClientRect(&shown);
            EXPECT_GE(shown.bottom + 1, inner->m_headerHeight + inner->m_totalLines * inner->m_lineHeight)
                << "a report within the steps is as tall as its lines, on page " << page;
        }
        RECT schedule, view;
        investing.GetWindowRect(&schedule);
        report.GetClientRect(&view);
        ::MapWindowPoints(report.m_hWnd, nullptr, reinterpret_cast<POINT*>(&view), 2);
        if (!noteSeen && investing.IsWindowVisible() && schedule.top + noteBottom() <= view.bottom) {
            noteSeen = true;
            SavePicture(app->GetMainFrame()->m_hWnd, "advice_investment_schedule_note");
            EXPECT_GE(noteLines, 2) << "the sentence wraps at the schedule's width";
        }
        if (report.m_vPos >= report.m_vMax) break;
        DeliverKey(report.m_hWnd, VK_NEXT, "");
        PumpMessages();
    }
    EXPECT_TRUE(noteSeen);
    EXPECT_EQ(seen.size(), embedded.size()) << "each shown on the way";

    // On paper the note's words follow one another, and no other word of
    // their page overlaps one of them.
    const auto readsWhole = [&](const fs::path& file) {
        std::vector<std::string> expected;
        for (std::size_t at = 0; at < note.size();) {
            const std::size_t end = std::min(note.find(' ', at), note.size());
            expected.push_back(note.substr(at, end - at));
            at = end + 1;
        }
        const std::vector<PdfWord> words = PdfWords(file.string());
        for (std::size_t first = 0; first + expected.size() <= words.size(); ++first) {
            bool found = true;
            for (std::size_t k = 0; k < expected.size() && found; ++k) found = words[first + k].text == expected[k];
            if (!found) continue;
            for (std::size_t k = first; k < first + expected.size(); ++k)
                for (std::size_t other = 0; other < words.size(); ++other) {
                    const PdfWord& a = words[k];
                    const PdfWord& b = words[other];
                    const bool inNote = other >= first && other < first + expected.size();
                    if (!inNote && a.page == b.page && a.left < b.right && b.left < a.right && a.top < b.bottom &&
                        b.top < a.bottom)
                        return false;
                }
            return true;
        }
        return false;
    };
    // Large enough that the sentence wraps on paper too.
    app->WriteProfileInt("PrintFont", "PointSize", 16);
    const fs::path printed = folder / "action_steps.pdf";
    answerPrint = [&](const PrintDialogOffer&) { return PrintToFileChoice(printed.string()); };
    DeliverKey(report.m_hWnd, 'P', "", MK_CONTROL);
    PumpMessages();
    EXPECT_TRUE(readsWhole(printed)) << "the page printed";
    const fs::path printedPlan = folder / "printed_plan.pdf";
    answerPrint = [&](const PrintDialogOffer&) { return PrintToFileChoice(printedPlan.string()); };
    WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPrintButton), BM_CLICK, 0, 0);
    });
    app->GetMainFrame()->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);
    PumpMessages();
    EXPECT_TRUE(readsWhole(printedPlan)) << "the printed plan's Action Plan";
    EXPECT_EQ(printDialogs.size(), 2u);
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
    // Its first cell is the first to show money: "/$2,708,282/..." (or
    // "/2 708 282 $/..." under a French-Canadian setting).
    const auto atRetirement = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.rfind('/', 0) == 0 &&
               text.substr(1, text.find('/', 1) - 1).find(ProgramRegionalSettings().currency) != std::string::npos;
    });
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
