// Pages the program prints from a result window, to a PDF read back: a
// one-year line table that a graph's drill-down opens stands centred under
// a title and above a footer placed as on every page, and a graph printed
// from its own window writes its texts as large as the printed plan's
// graphs do. The family's printed plan parts no heading from what it heads,
// and its alerts each stand under a lead of their own.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "plan/info.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/model/printed_plan.h"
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

// A page footer's date in the regional settings' short form: "01/15/26", or
// "2026-01-15" under a French-Canadian setting.
constexpr const char* kFooterDate = "[0-9]{2}/[0-9]{2}/[0-9]{2}|[0-9]{4}-[0-9]{2}-[0-9]{2}";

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
    const std::regex date(kFooterDate);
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

// A graph printed from its window alone has what every printed page has:
// the plan's title over it, the today's-dollars note when its figures are
// in today's dollars, the date and the page number.
TEST_F(ProgramPrintedPages, AGraphPrintedAloneHasThePlansTitleTheNoteAndTheFooter) {
    CMoxDoc& plan = Plans()[0]->GetPlan();
    plan.GetDeskTopBook()->SetOption(8, 1);
    ASSERT_TRUE(app->GetMainFrame()->OnCmdMsg(kForecastGraphsCommand, CN_COMMAND, nullptr));
    ASSERT_NE(ActiveResultPage(), nullptr);
    PressCtrlP(pdf);
    const std::string text = PdfText(pdf.string());
    EXPECT_EQ(Pages(text), 1) << text;
    const std::string title = PrintedPlanTitle(plan);
    ASSERT_FALSE(title.empty());
    EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
    const std::string note = ResText(printed_plan_text::kTodaysDollars);
    EXPECT_NE(text.find(note.substr(0, 20)), std::string::npos) << note;
    EXPECT_NE(text.find("Page 1"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex(kFooterDate))) << "the date";
}

// The text lines of each page, the footer's line left out.
std::vector<std::vector<std::string>> PageLines(const std::string& text) {
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (char c : text + "\n") {
        if (c == '\f') {
            pages.emplace_back();
        } else if (c == '\n') {
            if (line.find_first_not_of(' ') != std::string::npos)
                pages.back().push_back(line.substr(line.find_first_not_of(' ')));
            line.clear();
        } else {
            line += c;
        }
    }
    for (std::vector<std::string>& page : pages)
        if (!page.empty()) page.pop_back();
    return pages;
}

TEST_F(ProgramPrintedPages, ThePrintedPlanKeepsEachHeadingWithWhatItHeads) {
    pdf = fs::path(MOX_TEST_OUTPUT_DIR) / "printed_plan_family.pdf";  // kept for review
    fs::remove(pdf);
    PrintTo(pdf);
    WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPrintButton), BM_CLICK, 0, 0);
    });
    app->GetMainFrame()->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);
    const std::vector<std::vector<std::string>> pages = PageLines(PdfText(pdf.string()));
    ASSERT_GT(pages.size(), 5u);

    // The lines on its page below the first line that holds the text.
    auto below = [&](const std::string& start, int& page) {
        for (size_t p = 0; p < pages.size(); ++p)
            for (size_t l = 0; l < pages[p].size(); ++l)
                if (pages[p][l].find(start) != std::string::npos) {
                    page = static_cast<int>(p);
                    return static_cast<int>(pages[p].size() - l - 1);
                }
        page = -1;
        return -1;
    };
    const CInfo& people = Plans()[0]->GetPlan().GetInfo();
    struct Kept {
        std::string heading;
        int lines;  // what must follow it on its page
    };
    const Kept kept[] = {
        {"Plan Alerts", 2},  // the first alert's lead and sentence
        {"Current mix", 2},  // the returns' table: its headings and rows
        // The short tables whole: their rows and total.
        {"At " + people.GetYourPossessive() + " retirement", 4},
        {"At " + people.GetSpousePossessive() + " retirement", 4},
    };
    for (const Kept& k : kept) {
        int page = 0;
        const int lines = below(k.heading, page);
        ASSERT_GE(page, 0) << k.heading;
        EXPECT_GE(lines, k.lines) << k.heading << " near the foot of page " << page + 1;
    }
    // The returns' heading and lead sentences stand over their table.
    int returnsPage = -1, tablePage = -1;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const std::string& line : pages[p]) {
            if (line == "Returns" && returnsPage < 0) returnsPage = static_cast<int>(p);
            if (returnsPage >= 0 && tablePage < 0 && line.find("Current mix") != std::string::npos)
                tablePage = static_cast<int>(p);
        }
    ASSERT_GE(returnsPage, 0);
    EXPECT_EQ(tablePage, returnsPage) << "Returns parted from its table";
    // No alert's lead ends a page; the RRSP hints stand under a lead of their
    // own; a lead is not followed by its own words again.
    std::string lead;
    bool inAlerts = false;
    for (const std::vector<std::string>& page : pages) {
        for (size_t l = 0; l < page.size(); ++l) {
            const std::string& line = page[l];
            if (line == "Plan Alerts") inAlerts = true;
            if (line == "Action Steps") inAlerts = false;
            if (!inAlerts) continue;
            if (line.rfind("Warning: ", 0) == 0 || line.rfind("Note: ", 0) == 0) {
                lead = line;
                EXPECT_LT(l + 1, page.size()) << line << " ends its page";
                if (l + 1 < page.size()) {
                    EXPECT_NE(line.substr(line.find(' ') + 1), page[l + 1]) << "said twice";
                }
            }
            if (line.find("less than 70") != std::string::npos) {
                EXPECT_NE(lead.find("RRSP"), std::string::npos) << line << " under " << lead;
            }
        }
    }
    EXPECT_NE(lead, "") << "the alerts printed";
}

}  // namespace program_printed_pages_test
