// The result pages inside the sample couple's notebook: each of the six is
// made by its class name where its tab showed a blank page, the Forecasts
// tab shows the results page with its graph drawn, and the Print Plan page
// reads and prints its own notebook's plan while another plan is current.

#include <gtest/gtest.h>

#include <string>

#include "core/current_plan.h"
#include "core/string_db.h"
#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "interview/book_dlg.h"
#include "pages/ef_graph_ctl.h"
#include "results/act_print_plan_dlg.h"
#include "results/act_review_dlg.h"
#include "results/action_steps_dlg.h"
#include "results/living_exp_gph_dlg.h"
#include "results/pp_report_ctl.h"
#include "results/res_assumptions_dlg.h"
#include "results/res_first_glance_dlg.h"
#include "results/result_classes.h"
#include "results/results_dlg.h"
#include "tests/pages/pages_notebook_fixture.h"
#include "tests/results/results_ui_fixture.h"
#include "tests/toolkit/engines/print_test_support.h"
#include "toolkit/engines/graph_engine.h"

namespace results_notebook_test {

class ResultsInNotebook : public PagesNotebookTest {
protected:
    void SetUp() override {
        PagesNotebookTest::SetUp();
        LinkResultClasses();
        std::string error;
        static const HINSTANCE module = ResultsProgramModule(&error);
        ASSERT_NE(module, nullptr) << error;
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        RegisterReportClass();
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
    }
    void TearDown() override {
        CloseNotebook();
        GraphEngineTerm();
        CloseStringDb();
        PagesNotebookTest::TearDown();
    }
};

TEST_F(ResultsInNotebook, EachResultTabShowsItsPage) {
    OpenNotebook();
    for (const CRuntimeClass* page :
         {RUNTIME_CLASS(CRes1stGlanceDlg), RUNTIME_CLASS(CResAssumptionsDlg), RUNTIME_CLASS(CActReviewDlg),
          RUNTIME_CLASS(CActionStepsDlg), RUNTIME_CLASS(CLivingExpGphDlg), RUNTIME_CLASS(CResultsDlg)}) {
        ASSERT_TRUE(book->GoToPage(page, 0)) << page->m_lpszClassName;
        CBookDlg* shown = book->GetCurrentPageDlg();
        ASSERT_NE(shown, nullptr) << page->m_lpszClassName;
        EXPECT_TRUE(shown->IsKindOf(page)) << page->m_lpszClassName;
        EXPECT_EQ(shown->GetPlan(), &doc) << "the notebook's plan";
    }
}

TEST_F(ResultsInNotebook, TheForecastsTabShowsTheResultsPage) {
    OpenNotebook();
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CResultsDlg), 0));
    auto* page = dynamic_cast<CResultsDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(page, nullptr);
    PaintNow(frame.m_hWnd);
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("notebook_forecasts_results_page.png")));
    // The graph's bars: more than one colour inside the upper pane.
    const RECT graph = RectInWindow(book->m_hWnd, page->GetGraph().m_hWnd);
    const COLORREF corner = GetWindowPicturePixel(book->m_hWnd, graph.left + 4, graph.top + 4);
    const int ink = CountPixelsWhere(book->m_hWnd, graph, [corner](COLORREF c) { return c != corner; });
    EXPECT_GT(ink, 500) << "the graph is drawn where the page showed blank";
}

TEST_F(ResultsInNotebook, ThePrintPlanPageReadsAndPrintsItsNotebooksPlan) {
    doc.GetPlanFile().SetTitle("Avery and Jordan");
    if (!doc.GetDeskTopBook()) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    doc.GetDeskTopBook()->SetDefaultSections();
    doc.GetDeskTopBook()->SetOption(33, 1);
    // Another plan, current while the notebook shows the page: a RapidoPlan
    // without today's dollars.
    CMoxDoc other;
    other.InitPlanDefaults();
    other.GetPlanFile().SetTitle("Another plan");
    other.GetChanges().SetRapidoPlanFlag(true);
    {
        const ScopedCurrentPlan making(&other);
        other.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    other.GetDeskTopBook()->SetDefaultSections();
    other.GetDeskTopBook()->SetOption(33, 0);

    OpenNotebook();
    const ScopedCurrentPlan current(&other);
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CActPrintPlanDlg), 0));
    auto* page = dynamic_cast<CActPrintPlanDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(page, nullptr);
    PaintNow(frame.m_hWnd);
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("notebook_print_plan_page.png")));
    EXPECT_EQ(page->GetPlan(), &doc);
    CPPReportCtl& printedPlan = page->GetPrintedPlan();
    EXPECT_EQ(printedPlan.GetPlan(), &doc);
    printedPlan.BuildReport(FALSE);
    EXPECT_TRUE(printedPlan.GetTodaysDollars()) << "the notebook's plan's option 33";
    EXPECT_EQ(printedPlan.CountIncludedSections(), 21) << "a Full Plan's sections, not the RapidoPlan's";

    const std::string text = PdfText(PrintJob(printedPlan, "notebook_print_plan.pdf").path);
    for (const char* expected : {"Avery & Jordan's", "File: Avery and Jordan", "Plan Summary", "Assumptions",
                                 "All amounts are reported in today's dollars."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("Another plan"), std::string::npos);
    EXPECT_EQ(CurrentPlan(), &other) << "the page leaves the current plan as it found it";
}

}  // namespace results_notebook_test
