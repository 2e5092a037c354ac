// The Forecasts page on the sample couple: the person selector by topic,
// the splitter's share kept in the plan, what a change rebuilds, today's
// dollars for every topic and view, the net worth table it shows against
// the couple's recorded projection, and printing what it shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/string_db.h"
#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "results/ef_report_ctl.h"
#include "results/model/desk_top_options.h"
#include "results/model/ef_report_model.h"
#include "results/pp_report_ctl.h"
#include "results/range_options_dlg.h"
#include "results/report_definition_ctl.h"
#include "results/results_dlg.h"
#include "tests/results/print_view.h"
#include "tests/results/results_ui_fixture.h"
#include "tests/support/when_shown.h"
#include "toolkit/engines/report_control.h"

namespace results_page_test {

class ResultsPage : public ResultPagesTest {
protected:
    void DestroyGraphWindows() override { page.reset(); }
    CResultsDlg& Open() {
        page = OpenPage<CResultsDlg>();
        return *page;
    }
    void Choose(int combo, int index) {
        const HWND box = ::GetDlgItem(page->m_hWnd, combo);
        ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
        PumpMessages();
    }
    bool Shown(int id) const { return ResultPagesTest::Shown(*page, id); }
    // The height the template gives the graph.
    int PlaceholderHeight() const {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(page->m_hWnd, CResultsDlg::kGraphPlaceholder), &r);
        return r.bottom - r.top;
    }

    std::unique_ptr<CResultsDlg> page;
};

TEST_F(ResultsPage, TheGraphAboveTheSplitterAndTheAnalysisBelow) {
    Book().SetOption(21, 0);
    Book().SetOption(22, 0);
    Book().SetOption(23, 55);
    CResultsDlg& p = Open();
    SavePng(p.m_hWnd, "results_page_8082");
    EXPECT_TRUE(p.IsGraphView());
    EXPECT_EQ(p.GetGraph().GetGraphId(), 35);
    EXPECT_EQ(p.GetReport().GetSelection(), 86);
    EXPECT_TRUE(p.GetReport().HasCompactTitle());
    EXPECT_FALSE(p.GetGraph().GetValues().empty());
    EXPECT_GT(p.GetReport().GetReportDef().GetRowCount(), 0);
    const CResultsSplitter& splitter = p.GetSplitter();
    EXPECT_EQ(splitter.GetUpperHeight(), splitter.GetClientHeight() * 55 / 100);
    RECT graph{}, report{};
    ::GetWindowRect(p.GetGraph().m_hWnd, &graph);
    ::GetWindowRect(p.GetReport().m_hWnd, &report);
    EXPECT_LT(graph.bottom, report.top) << "the graph above, the analysis below";
    EXPECT_GT(graph.bottom - graph.top, 20);
    EXPECT_GT(report.bottom - report.top, 20);
    EXPECT_FALSE(::IsWindowVisible(p.GetTable().m_hWnd));
}

TEST_F(ResultsPage, ThePersonSelectorShowsForIncomeAndGoesWithCashFlow) {
    Book().SetOption(21, 3);  // income
    Book().SetOption(22, 0);
    Book().SetOption(70, 2);
    Open();
    EXPECT_TRUE(Shown(CResultsDlg::kPersonCombo)) << "income graph";
    EXPECT_EQ(Book().GetOption(70), 2);
    Choose(CResultsDlg::kViewCombo, 1);
    EXPECT_FALSE(page->IsGraphView());
    EXPECT_EQ(page->GetTable().GetSelection(), 2);
    EXPECT_TRUE(Shown(CResultsDlg::kPersonCombo)) << "income table";
    Choose(CResultsDlg::kTopicCombo, 2);  // cash flow
    EXPECT_EQ(page->GetTable().GetSelection(), 1);
    EXPECT_FALSE(Shown(CResultsDlg::kPersonCombo));
    EXPECT_EQ(Book().GetOption(70), 0) << "hidden, the choice goes back to both";
    EXPECT_EQ(Book().GetOption(21), 2);
    EXPECT_EQ(Book().GetOption(22), 1);
}

TEST_F(ResultsPage, ThePersonChoiceRebuildsTheUpperPane) {
    Book().SetOption(21, 3);
    Book().SetOption(22, 1);
    Book().SetOption(70, 0);
    Open();
    // The first year's figures, label by label.
    auto firstYear = [this] {
        const CEFReportModel& model = *page->GetTable().GetModel();
        std::string figures;
        for (const CEFRow& row : model.Rows())
            figures += model.LabelText(row, 0).text + "=" + model.CellText(row, 0).text + ";";
        return figures;
    };
    const std::string both = firstYear();
    EXPECT_NE(both.find("165,000"), std::string::npos) << both;
    Choose(CResultsDlg::kPersonCombo, 2);
    EXPECT_EQ(Book().GetOption(70), 2);
    const std::string spouse = firstYear();
    EXPECT_EQ(spouse.find("165,000"), std::string::npos) << spouse;
    EXPECT_NE(spouse.find("70,000"), std::string::npos) << "the spouse's salary alone: " << spouse;
}

TEST_F(ResultsPage, TheSplittersShareIsKeptInThePlan) {
    Book().SetOption(21, 0);
    Book().SetOption(23, 0);
    Open();
    EXPECT_EQ(page->GetSplitter().GetUpperHeight(), PlaceholderHeight()) << "none stored: the template's split";
    // Dragged to the very top: kept as 1, so the next opening keeps a thin
    // pane instead of the template's split.
    const HWND bar = page->GetSplitter().m_hWnd;
    DeliverMouseDown(bar, 20, 2);
    DeliverMouseMove(bar, 20, -400);
    DeliverMouseUp(bar, 20, -400);
    PumpMessages();
    EXPECT_EQ(page->GetSplitter().GetUpperHeight(), 0);
    ASSERT_TRUE(page->CommitAndDestroy());
    EXPECT_EQ(Book().GetOption(23), 1);
    Open();
    EXPECT_EQ(page->GetSplitter().GetUpperHeight(), page->GetSplitter().GetClientHeight() / 100);
    ASSERT_TRUE(page->CommitAndDestroy());

    // A share above 100 (a damaged file) follows the template as 0 does.
    Book().SetOption(23, 150);
    Open();
    EXPECT_EQ(page->GetSplitter().GetUpperHeight(), PlaceholderHeight());
    ASSERT_TRUE(page->CommitAndDestroy());

    // A page left before it was ever laid out keeps the stored share.
    Book().SetOption(23, 37);
    page = std::make_unique<CResultsDlg>();
    page->CommitAndDestroy();
    EXPECT_EQ(Book().GetOption(23), 37);
}

TEST_F(ResultsPage, SwitchingTheViewLeavesTheAnalysisAsItIs) {
    Book().SetOption(21, 1);  // net worth
    Book().SetOption(22, 0);
    Open();
    // A title no composition gives: replaced only when the analysis is
    // composed again.
    CReportDef& rows = page->GetReport().GetReportDef();
    ASSERT_FALSE(rows.GetTitle().empty());
    rows.SetTitle("left alone");
    Choose(CResultsDlg::kViewCombo, 1);
    EXPECT_EQ(page->GetTable().GetSelection(), 7);
    EXPECT_TRUE(::IsWindowVisible(page->GetTable().m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(page->GetGraph().m_hWnd));
    EXPECT_EQ(rows.GetTitle(), "left alone") << "the analysis was not composed again";
    Choose(CResultsDlg::kViewCombo, 0);
    EXPECT_EQ(rows.GetTitle(), "left alone");
    Choose(CResultsDlg::kTopicCombo, 2);
    EXPECT_EQ(page->GetReport().GetSelection(), 81);
    EXPECT_NE(rows.GetTitle(), "left alone") << "another topic's analysis";
}

TEST_F(ResultsPage, TodaysDollarsShowsForEveryTopicAndView) {
    Open();
    for (int view = 0; view < 2; ++view) {
        Choose(CResultsDlg::kViewCombo, view);
        for (int topic = 0; topic < 7; ++topic) {
            Choose(CResultsDlg::kTopicCombo, topic);
            EXPECT_TRUE(Shown(CResultsDlg::kTodaysDollarsCheck)) << "topic " << topic << " view " << view;
        }
    }
}

// The figures the command-line tool prints for the couple's Overall Net
// Worth in 2026 and 2085 (tests/cli/sample_couple.csv: 287,617.73 and
// 16,728,800.89), within the rounding of the summed rows.
TEST_F(ResultsPage, TheNetWorthTableShowsTheCouplesProjection) {
    Book().SetOption(21, 1);
    Book().SetOption(22, 1);
    Book().SetOption(8, 0);
    Open();
    EXPECT_FALSE(page->GetOptions().todaysDollars);
    const CEFReportModel* model = page->GetTable().GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(page->GetTable().GetSelection(), 7);
    auto amount = [](const std::string& text) {
        std::string digits;
        for (char c : text)
            if (c != ',') digits += c;
        return digits.empty() ? 0.0 : std::stod(digits);
    };
    bool found = false;
    for (const CEFRow& row : model->Rows()) {
        if (model->LabelText(row, 0).text != " NET WORTH") continue;
        found = true;
        ASSERT_EQ(model->GetColumnCount(), 60);
        EXPECT_NEAR(amount(model->CellText(row, 0).text), 287617.73, 2.5);
        EXPECT_NEAR(amount(model->CellText(row, 59).text), 16728800.89, 2.5);
    }
    EXPECT_TRUE(found);
    SavePng(page->m_hWnd, "results_page_8082_net_worth_table");
}

// "C&ustomize..." as the user presses it: the options dialog on the page's
// presentations, and on OK the plan's screen options and the page's check
// box follow.
TEST_F(ResultsPage, CustomizeStoresTheChosenOptionsInThePlan) {
    Book().SetOption(21, 1);  // net worth
    Book().SetOption(22, 0);
    Book().SetOption(8, 0);
    Open();
    std::string caption;
    WhenShown<CRangeOptionsDlg>([&](CRangeOptionsDlg& dialog) {
        caption = ::GetWindowTextString(dialog.m_hWnd);
        ::SetWindowText(::GetDlgItem(dialog.m_hWnd, CRangeOptionsDlg::kEndYear), "2040");
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CRangeOptionsDlg::kTodaysDollars), BM_CLICK, 0, 0);
        dialog.PostMessage(WM_COMMAND, IDOK, 0);
    });
    const HWND button = ::GetDlgItem(page->m_hWnd, CResultsDlg::kCustomizeButton);
    ::SendMessage(button, BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_NE(caption.find("Forecasts Workbook"), std::string::npos) << caption;
    EXPECT_EQ(Book().GetOption(8), 1);
    CDisplayOptions stored;
    LoadFromDeskTop(stored, doc, kScreenOptions);
    EXPECT_TRUE(stored.todaysDollars);
    EXPECT_EQ(stored.end.GetYear(), 2040);
    EXPECT_TRUE(page->GetOptions().todaysDollars);
    EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, CResultsDlg::kTodaysDollarsCheck), BST_CHECKED);
}

// Printing from the view that holds the page.
class ResultsPagePrint : public ResultsPage, protected PrintView {
protected:
    void SetUp() override {
        ResultsPage::SetUp();
        ASSERT_TRUE(OpenPrintView(900, 700));
    }
    void TearDown() override {
        FreeReportPrintFonts();
        ResultsPage::TearDown();
    }
    void DestroyGraphWindows() override {
        page.reset();
        ClosePrintView();
    }
    void OpenInView() {
        page = std::make_unique<CResultsDlg>();
        ASSERT_TRUE(page->CreateSieve(&view));
        page->ShowWindow(SW_SHOW);
        PumpMessages();
    }
    // Prints as the File menu does; the text of the PDF's pages.
    std::vector<std::string> Print(const std::string& name) {
        pdfName = name;
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        return PrintedPages();
    }
    static std::string Joined(const std::vector<std::string>& pages) {
        std::string all;
        for (const std::string& p : pages) all += p;
        return all;
    }
};

// The titles in the text in this order.
::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& titles) {
    std::size_t at = 0;
    for (const std::string& title : titles) {
        const std::size_t found = text.find(title, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << title << "\" not after position " << at << " in:\n" << text;
        at = found + title.size();
    }
    return ::testing::AssertionSuccess();
}

// The page's hidden copy prints what the page shows, the upper pane's graph
// or table before the analysis, without a cover, and follows the changes.
TEST_F(ResultsPagePrint, ThePagePrintsTheShownPresentationThenTheAnalysis) {
    Book().SetOption(21, 0);  // portfolio value
    Book().SetOption(22, 0);  // graph
    Book().SetOption(8, 0);
    OpenInView();
    SavePng(frame.m_hWnd, "results_page_8082_in_view");
    EXPECT_FALSE(::IsWindowVisible(page->GetPrintCopy().m_hWnd)) << "the copy stays hidden";
    EXPECT_FALSE(page->GetPrintCopy().IsBuiltWithDefaults());
    EXPECT_FALSE(page->GetPrintCopy().IsProgressAllowed());
    const std::vector<std::string> pages = Print("results_page_graph.pdf");
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(Joined(pages).find("Personal Financial Plan"), std::string::npos) << "no cover";
    EXPECT_TRUE(InOrder(pages[0], {"Portfolio Value 2026 to 2085", "Portfolio Value Analysis", "Page 1"}));

    // Another topic, in table view: the table, then that topic's analysis.
    Choose(CResultsDlg::kTopicCombo, 1);  // net worth
    Choose(CResultsDlg::kViewCombo, 1);
    const std::string table = Joined(Print("results_page_table.pdf"));
    EXPECT_TRUE(InOrder(table, {"Net Worth 2026 to 2085", "Net Worth Analysis"}));
    EXPECT_EQ(table.find("Portfolio Value"), std::string::npos) << "the copy let its old sections go";
    // The couple's Overall Net Worth as its projection has it, 2026 and 2085
    // (16,728,800.89 as recorded; the table rounds each row before adding).
    EXPECT_NE(table.find("287,618"), std::string::npos);
    EXPECT_NE(table.find("16,728,80"), std::string::npos);
}

}  // namespace results_page_test
