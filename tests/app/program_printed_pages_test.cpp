// Pages the program prints from a result window, to a PDF read back: a
// one-year line table that a graph's drill-down opens stands centred under
// a title and above a footer placed as on every page, and a graph printed
// from its own window writes its texts as large as the printed plan's
// graphs do.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/print_plan_dlg.h"
#include "results/report_dlg.h"
#include "results/result_page_dlg.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/graph_mouse.h"
#include "tests/app/program_print_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/when_shown.h"

namespace program_printed_pages_test {

using graph_mouse::DoubleClick;
using graph_mouse::FindItem;
using graph_mouse::Item;
using graph_mouse::WindowOf;

class ProgramPrintedPages : public ProgramPrint {
protected:
    // Ctrl+P on the active result window, as the user presses it.
    void PressCtrlP(const fs::path& pdf) {
        PrintTo(pdf);
        CResultPageDlg* page = ActiveResultPage();
        ASSERT_NE(page, nullptr);
        DeliverKey(::GetFocus() ? ::GetFocus() : page->m_hWnd, 'P', "", MK_CONTROL);
        PumpMessages();
    }
    // The result window a double-click on an item of the graph opens.
    CResultPageDlg* OpenFrom(CEFGraphCtl& graph) {
        const std::optional<Item> item = FindItem(graph, true);
        EXPECT_TRUE(item) << "an item that opens something";
        if (!item) return nullptr;
        CResultPageDlg* before = ActiveResultPage();
        DoubleClick(WindowOf(graph), item->at);
        CResultPageDlg* opened = ActiveResultPage();
        return opened != before ? opened : nullptr;
    }
    static std::vector<PdfWord> OnPage(const std::vector<PdfWord>& words, int page) {
        std::vector<PdfWord> on;
        std::copy_if(words.begin(), words.end(), std::back_inserter(on),
                     [page](const PdfWord& w) { return w.page == page; });
        return on;
    }
};

TEST_F(ProgramPrintedPages, ALineTableFromAGraphsDrillDownPrintsCentredWithTitleAndFooterInPlace) {
    // The windows in the plan's own dollars: the table ends without the
    // today's-dollars note, and a table of figures alone stands centred.
    Plans()[0]->GetPlan().GetDeskTopBook()->SetOption(8, 0);
    ASSERT_TRUE(app->GetMainFrame()->OnCmdMsg(kForecastGraphsCommand, CN_COMMAND, nullptr));
    CResultPageDlg* graphs = ActiveResultPage();
    ASSERT_NE(graphs, nullptr);
    auto* yearly = dynamic_cast<CEFGraphCtl*>(graphs->GetControl());
    ASSERT_NE(yearly, nullptr);
    CResultPageDlg* year = OpenFrom(*yearly);
    ASSERT_NE(year, nullptr);
    auto* oneYear = dynamic_cast<CEFGraphCtl*>(year->GetControl());
    ASSERT_NE(oneYear, nullptr);
    CResultPageDlg* line = OpenFrom(*oneYear);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->IsKindOf(RUNTIME_CLASS(CReportDlg)));
    SavePicture(app->GetMainFrame()->m_hWnd, "printed_pages_line_table");

    PressCtrlP(pdf);
    const std::vector<PdfWord> page = OnPage(PdfWords(pdf.string()), 1);
    ASSERT_FALSE(page.empty());
    const std::regex date("[0-9]{2}/[0-9]{2}/[0-9]{2}");
    const PdfWord* footerDate = nullptr;
    const PdfWord* pageNumber = nullptr;
    for (size_t i = 0; i < page.size(); ++i) {
        if (std::regex_match(page[i].text, date)) footerDate = &page[i];
        if (page[i].text == "Page" && i + 1 < page.size() && page[i + 1].text == "1") pageNumber = &page[i + 1];
    }
    ASSERT_NE(footerDate, nullptr);
    ASSERT_NE(pageNumber, nullptr) << "the page number is on the page";
    // The title: the words of the top line.
    double top = page.front().top;
    for (const PdfWord& word : page) top = std::min(top, word.top);
    double titleLeft = 1e9, titleRight = 0, tableLeft = 1e9, tableRight = 0;
    for (const PdfWord& word : page) {
        if (word.top < top + 1) {
            titleLeft = std::min(titleLeft, word.left);
            titleRight = std::max(titleRight, word.right);
        } else if (word.bottom < footerDate->top - 2) {
            tableLeft = std::min(tableLeft, word.left);
            tableRight = std::max(tableRight, word.right);
        }
    }
    const double middle = (footerDate->left + pageNumber->right) / 2;
    EXPECT_NEAR((titleLeft + titleRight) / 2, middle, 3) << "the title centred over the page";
    EXPECT_GT(tableLeft, footerDate->left + 36) << "the narrow table stands in from the margin";
    EXPECT_LT(tableRight, pageNumber->right - 36);
    EXPECT_EQ(Shown(61702), 0);
}

// Every word both pages show, with its height: a graph alone on its page and
// the same graph as the printed plan's only section.
TEST_F(ProgramPrintedPages, AGraphPrintedFromItsWindowReadsAsThePrintedPlansGraph) {
    ASSERT_TRUE(app->GetMainFrame()->OnCmdMsg(kForecastGraphsCommand, CN_COMMAND, nullptr));
    CResultPageDlg* graphs = ActiveResultPage();
    ASSERT_NE(graphs, nullptr);
    const int graphId = graphs->GetShownId();
    const fs::path alone = folder / "graph.pdf";
    PressCtrlP(alone);

    CDeskTopBook* book = Plans()[0]->GetPlan().GetDeskTopBook();
    ASSERT_NE(book, nullptr);
    for (int i = 0; i < CDeskTopBook::kSections && book->GetSection(i) != 0; ++i) {
        const int id = std::abs(book->GetSection(i));
        book->SetSection(i, static_cast<int16_t>(id == graphId ? id : -id));
    }
    const fs::path plan = folder / "plan.pdf";
    PrintTo(plan);
    WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPrintButton), BM_CLICK, 0, 0);
    });
    app->GetMainFrame()->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);

    std::map<std::string, double> inPlan;
    for (const PdfWord& word : OnPage(PdfWords(plan.string()), 2)) inPlan[word.text] = word.bottom - word.top;
    int common = 0;
    for (const PdfWord& word : OnPage(PdfWords(alone.string()), 1)) {
        const auto found = inPlan.find(word.text);
        if (found == inPlan.end()) continue;
        ++common;
        EXPECT_GE(word.bottom - word.top, 7.0) << word.text << " is readable";
        EXPECT_NEAR(word.bottom - word.top, found->second, 0.5) << word.text;
    }
    EXPECT_GT(common, 10) << "the graph's labels and legend on both";
}

}  // namespace program_printed_pages_test
