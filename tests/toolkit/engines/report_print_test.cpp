// C3DReport's printing: strips and a column at the page's edge, cover
// pages, pagination that loses no line, new pages for strips and graph rows,
// the footer, an embedded report that continues the page sequence, one
// without rows among sections, wrapped rows and nested sections near a
// page's foot, a narrow table centred, headings kept with their rows, the
// print fonts; and Copy.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/win/device_context.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "tests/toolkit/engines/graph_test_support.h"
#include "tests/toolkit/engines/print_test_support.h"
#include "tests/toolkit/engines/report_test_support.h"
#include "toolkit/engines/core_view.h"
#include "toolkit/engines/report_control.h"

namespace {

struct TestLine {
    std::string header;
    std::vector<std::string> cells;
};

struct TestRow {
    int kind = kRowDetailLine;
    std::vector<TestLine> lines;
    std::string paragraph;
    C3DPrintableObject* child = nullptr;
};

constexpr int kHeaderWidth = 400;

// A report printed without a window, its columns placed so that five fit
// across the page.
class PrintReport : public C3DReport {
public:
    PrintReport() { SetDisplayFlags(0); }

    void AddRow(const std::string& header, std::vector<std::string> cells, int kind = kRowDetailLine) {
        TestRow row;
        row.kind = kind;
        row.lines.push_back(TestLine{header, std::move(cells)});
        rows.push_back(row);
    }
    // A row of the child, embedded in this report.
    void Embed(C3DPrintableObject& child) {
        child.m_embedded = 1;
        TestRow row;
        row.kind = kRowEmbedded;
        row.child = &child;
        rows.push_back(row);
    }

    int GetRowCount() override { return static_cast<int>(rows.size()); }
    int GetColumnCount() override { return columns; }
    int GetHeaderLineCount() override { return 1; }
    int LayoutRows(ReportRow* out, int capacity) override {
        for (int r = 0; r < capacity; ++r) {
            TestRow& row = rows[r];
            out[r].kind = row.kind;
            out[r].lines = std::max<int>(1, static_cast<int>(row.lines.size()));
            out[r].object = row.child ? static_cast<void*>(row.child) : &row;
        }
        return capacity;
    }
    void MeasureRows(HDC) override {
        AddTextItem(kCellTitleLine, title, RECT{}, DT_CENTER, 0, nullptr);
        if (!heading.lines.empty()) SetCellSource(1, &heading);
        const int width = columnWidth > 0 ? columnWidth : (m_rowsArea.right - m_rowsArea.left - kHeaderWidth) / 5;
        m_headerColumns[0].left = 0;
        m_headerColumns[1].left = kHeaderWidth;
        for (int c = 0; c <= columns; ++c) m_columns[c].left = kHeaderWidth + c * width;
    }
    void GetHeaderText(int, void* object, int column, int line, ReportCell& cell) override {
        const auto* row = static_cast<const TestRow*>(object);
        if (row && column == 0 && line < static_cast<int>(row->lines.size())) cell.text = row->lines[line].header;
    }
    void GetCellText(int kind, void* object, int column, int line, ReportCell& cell) override {
        const auto* row = static_cast<const TestRow*>(object);
        if (!row) return;
        if (kind == kRowParagraph) {
            cell.text = row->paragraph;
        } else if (line < static_cast<int>(row->lines.size()) &&
                   column < static_cast<int>(row->lines[line].cells.size())) {
            cell.text = row->lines[line].cells[column];
        }
    }
    int GetCoverPageCount() override { return covers; }
    BOOL DrawCoverPage(CDC* dc, CPrintInfo*) override {
        TextOut(dc->m_hDC, 100, 100, "Cover page", -1);
        return TRUE;
    }

    std::string title = "Test Report";
    TestRow heading;
    std::vector<TestRow> rows;
    int columns = 5;
    int covers = 0;
    int columnWidth = 0;  // in printer units; 0: five across the page
};

// A child that prints as a block: it asks for a fixed height and writes its
// name into the rectangle it gets.
class BlockChild : public C3DPrintableObject {
public:
    explicit BlockChild(int h) : height(h) {}
    int GetHeightForWidth(int) override { return height; }
    BOOL PrintsAsBlock() override { return TRUE; }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        printedOn.push_back(static_cast<int>(info->m_nCurPage));
        rect = m_assignedRect;
        TextOut(dc->m_hDC, m_assignedRect.left + 10, m_assignedRect.top + 10, "BlockChild", -1);
    }
    int height;
    std::vector<int> printedOn;
    RECT rect{};
};

// The pages' texts as a PDF reader finds them.
std::vector<std::string> PdfPages(const std::string& path) {
    const std::string all = PdfText(path);
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = all.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(all.substr(start, ff - start));
    return pages;
}

int Occurrences(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

std::string Joined(const std::vector<std::string>& pages) {
    std::string all;
    for (const std::string& page : pages) all += page;
    return all;
}

class ReportPrint : public GraphEngineTest {
protected:
    void SetUp() override {
        GraphEngineTest::SetUp();
        RegisterReportClass();
        // One profile per test: tests run side by side.
        app_.m_pszProfileName = PrintTestOutput(std::string("report_print_") +
                                                testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
        std::filesystem::remove(app_.m_pszProfileName);
    }
    void TearDown() override {
        FreeReportPrintFonts();
        GraphEngineTest::TearDown();
    }

    // Prints the whole job as the framework would; the pages' texts.
    std::vector<std::string> Print(C3DReport& report, const std::string& file) {
        const PrintedJob job = PrintJob(report, file);
        maxPage_ = job.maxPage;
        EXPECT_EQ(job.userDataAfter, nullptr);
        return PdfPages(job.path);
    }
    // The lines a page holds below the header of this report printed on its
    // own; the rows may change after, and the next job lays them out anew.
    int LinesPerPage(PrintReport& report) {
        const BOOL embedded = report.m_embedded;
        report.m_embedded = 0;
        PdfPrinter printer(PrinterSetup{}, "measure.pdf");
        CPrintInfo info = printer.Info();
        report.OnBeginPrinting(&printer.dc, &info);
        const int lines = report.m_linesPerPage;
        report.OnEndPrinting(&printer.dc, &info);
        report.m_embedded = embedded;
        report.PropagateValue(TRUE);
        return lines;
    }
    static std::string Name(const char* prefix, int i) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%03d", prefix, i);
        return text;
    }

    CWinApp app_{"report print"};
    ScopedFixedTime today_{LocalTime{2026, 3, 9}};
    int maxPage_ = 0;
};

TEST_F(ReportPrint, WideTablePrintsInStripsWithoutVariableRowsAfterTheFirst) {
    PrintReport report;
    report.columns = 12;
    report.heading.lines.push_back(TestLine{"Item", {}});
    for (int c = 0; c < 12; ++c) report.heading.lines[0].cells.push_back(Name("H", c));
    for (const char* row : {"rowA", "rowB"}) {
        std::vector<std::string> cells;
        for (int c = 0; c < 12; ++c) cells.push_back(std::string(row).substr(3) + Name("c", c));
        report.AddRow(row, cells);
        if (std::string(row) == "rowA") {
            TestRow paragraph;
            paragraph.kind = kRowParagraph;
            paragraph.paragraph = "Paragraph text";
            report.rows.push_back(paragraph);
        }
    }
    const std::vector<std::string> pages = Print(report, "report_strips.pdf");
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_EQ(Occurrences(page, "Paragraph text"), 1);
    EXPECT_EQ(Occurrences(page, "rowA"), 3) << "the row header in every strip";
    // Strip by strip, each after its heading row.
    std::size_t at = 0;
    for (const char* word : {"Ac000", "Ac004", "Paragraph", "H005", "Ac005", "Bc009", "H010", "Ac010", "Bc011"}) {
        const std::size_t found = page.find(word, at);
        ASSERT_NE(found, std::string::npos) << word;
        at = found;
    }
    EXPECT_EQ(Occurrences(page, "Ac005"), 1);
    EXPECT_EQ(Occurrences(page, "H005"), 1);
}

// A column that would pass the page's edge prints whole at the head of the
// next strip, never cut at the edge of this one.
TEST_F(ReportPrint, AColumnPastThePageEdgePrintsWholeInTheNextStrip) {
    PrintReport report;
    report.columns = 8;
    report.AddRow("row", {});
    LinesPerPage(report);
    // Nearly six columns across the page: the sixth's text would show cut.
    report.columnWidth = (report.m_printWidth - kHeaderWidth) * 5 / 29;
    report.rows.clear();
    report.heading.lines.push_back(TestLine{"Item", {}});
    std::vector<std::string> cells;
    for (int c = 0; c < 8; ++c) {
        report.heading.lines[0].cells.push_back(Name("H", c));
        cells.push_back("123,45" + std::to_string(c));
    }
    report.AddRow("row", cells);
    const PrintedJob job = PrintJob(report, "report_strip_edge.pdf");
    const std::vector<PdfWord> words = PdfWords(job.path);
    double edge = 0;
    for (const PdfWord& word : words)
        if (word.text == "1") edge = word.right;  // the footer's page number, at the print rectangle's right
    ASSERT_GT(edge, 0);
    int heading5 = 0, cell5 = 0;
    for (const PdfWord& word : words) {
        EXPECT_LE(word.right, edge + 0.5) << word.text << " passes the page's edge";
        heading5 += word.text == "H005";
        cell5 += word.text == "123,455";
    }
    EXPECT_EQ(heading5, 1);
    EXPECT_EQ(cell5, 1);
    const std::string text = PdfText(job.path);
    EXPECT_LT(text.find("123,454"), text.find("H005")) << "the sixth column opens the second strip";
}

TEST_F(ReportPrint, StripThatFitsOnAPageButNotInTheRestStartsANewPage) {
    PrintReport report;
    report.columns = 12;
    report.heading.lines.push_back(TestLine{"Item", {}});
    for (int c = 0; c < 12; ++c) report.heading.lines[0].cells.push_back(Name("H", c));
    report.AddRow("row", {});
    const int lines = LinesPerPage(report);
    report.rows.clear();
    for (int r = 0; r < lines - 10; ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 12; ++c) cells.push_back(Name("c", r * 12 + c));
        report.AddRow(Name("row", r), cells);
    }
    const std::vector<std::string> pages = Print(report, "report_strip_page.pdf");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].find("c000"), std::string::npos);
    EXPECT_EQ(pages[0].find("H005"), std::string::npos);
    EXPECT_EQ(Occurrences(pages[1], "H005"), 1) << "in the header block only";
    EXPECT_NE(pages[1].find("c005"), std::string::npos);
    EXPECT_NE(pages[2].find("c010"), std::string::npos);
}

TEST_F(ReportPrint, CoverPageFirstFooterOnEveryPageAndNoPageOfBlanksOnly) {
    PrintReport report;
    report.covers = 1;
    for (int r = 0; r < 100; ++r) report.AddRow(Name("row", r), {Name("c", r)});
    for (int r = 0; r < 80; ++r) report.AddRow("", {}, kRowBlank);
    const std::vector<std::string> pages = Print(report, "report_cover.pdf");
    EXPECT_EQ(maxPage_, 3) << "the fourth page would hold blank rows only";
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].find("Cover page"), std::string::npos);
    EXPECT_EQ(pages[0].find("row000"), std::string::npos);
    EXPECT_NE(pages[1].find("row000"), std::string::npos);
    for (int p = 1; p < 3; ++p) {
        EXPECT_NE(pages[p].find("Test Report"), std::string::npos) << "header on page " << p + 1;
        EXPECT_NE(pages[p].find("03/09/26"), std::string::npos) << "date on page " << p + 1;
        EXPECT_NE(pages[p].find("Page " + std::to_string(p + 1)), std::string::npos);
    }
}

TEST_F(ReportPrint, RowThatDoesNotFitMovesWholeAndNoLineIsLost) {
    PrintReport report;
    report.AddRow("row", {});
    const int lines = LinesPerPage(report);
    report.rows.clear();
    for (int r = 0; r < lines - 2; ++r) report.AddRow(Name("row", r), {Name("c", r)});
    TestRow tall;
    for (int l = 0; l < 3; ++l) tall.lines.push_back(TestLine{Name("tall", l), {Name("t", l)}});
    report.rows.push_back(tall);
    // The next page is filled to its last line after the tall row.
    for (int r = 0; r < lines; ++r) report.AddRow(Name("more", r), {Name("m", r)});
    const std::vector<std::string> pages = Print(report, "report_tall_row.pdf");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].find("tall000"), std::string::npos);
    EXPECT_NE(pages[1].find("tall000"), std::string::npos);
    EXPECT_NE(pages[1].find("tall002"), std::string::npos);
    const std::string all = Joined(pages);
    for (int r = 0; r < lines - 2; ++r) EXPECT_EQ(Occurrences(all, Name("row", r)), 1) << r;
    for (int l = 0; l < 3; ++l) EXPECT_EQ(Occurrences(all, Name("tall", l)), 1) << l;
    for (int r = 0; r < lines; ++r) EXPECT_EQ(Occurrences(all, Name("more", r)), 1) << r;
}

TEST_F(ReportPrint, GraphRowThatDoesNotFitStartsANewPageAndATallOneIsCut) {
    PrintReport report;
    report.AddRow("row", {});
    const int lines = LinesPerPage(report);
    report.rows.clear();
    BlockChild small(10 * 40), tall(4000);
    for (int r = 0; r < lines - 5; ++r) report.AddRow(Name("row", r), {Name("c", r)});
    TestRow graph;
    graph.kind = kRowEmbedded;
    graph.child = &small;
    report.rows.push_back(graph);
    graph.child = &tall;
    report.rows.push_back(graph);
    report.AddRow("after", {"a"});
    const std::vector<std::string> pages = Print(report, "report_graph_rows.pdf");
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(small.printedOn, std::vector<int>{2});
    EXPECT_EQ(tall.printedOn, std::vector<int>{3});
    EXPECT_GT(tall.rect.bottom - tall.rect.top, 3000) << "the tall graph keeps its height and is clipped";
    EXPECT_NE(pages[3].find("after"), std::string::npos);
}

TEST_F(ReportPrint, EmbeddedReportContinuesThePageSequenceUnderItsOwnHeader) {
    PrintReport child;
    child.m_embedded = 1;
    child.title = "Child Report";
    child.AddRow("row", {});
    const int lines = LinesPerPage(child);
    child.rows.clear();
    for (int r = 0; r < lines + 20; ++r) child.AddRow(Name("kid", r), {Name("k", r)});

    PrintReport report;
    for (int r = 0; r < 3; ++r) report.AddRow(Name("top", r), {Name("c", r)});
    TestRow embedded;
    embedded.kind = kRowEmbedded;
    embedded.child = &child;
    report.rows.push_back(embedded);
    report.AddRow("bottom", {"b"});
    const std::vector<std::string> pages = Print(report, "report_embedded.pdf");
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("Test Report"), std::string::npos);
        EXPECT_NE(page.find("Child Report"), std::string::npos);
    }
    const std::string all = Joined(pages);
    for (int r = 0; r < lines + 20; ++r) EXPECT_EQ(Occurrences(all, Name("kid", r)), 1) << r;
    EXPECT_NE(pages[1].find("bottom"), std::string::npos);
    EXPECT_EQ(Occurrences(all, "bottom"), 1);
}

// Embedded reports one after another with blank rows between them, as a
// document of sections prints them: one without rows, alone or inside
// another section and followed by a graph, hides none of the sections after
// it, wherever on its page it falls.
TEST_F(ReportPrint, EmbeddedReportWithoutRowsLeavesTheSectionsAfterItInOrder) {
    PrintReport measure;
    measure.m_embedded = 1;
    measure.AddRow("row", {});
    const int lines = LinesPerPage(measure);
    for (const bool nested : {false, true}) {
        for (const int firstRows : {3, lines - 4, lines - 2, lines + 5}) {
            SCOPED_TRACE(testing::Message() << (nested ? "nested, " : "") << firstRows << " rows before");
            PrintReport first, middle, empty, last;
            BlockChild graph(10 * 40);
            first.title = "First Section";
            middle.title = "Middle Section";
            empty.title = "Empty Section";
            last.title = "Last Section";
            for (int r = 0; r < firstRows; ++r) first.AddRow(Name("one", r), {Name("o", r)});
            for (int r = 0; r < 5; ++r) last.AddRow(Name("three", r), {Name("t", r)});
            PrintReport report;
            report.covers = 1;
            std::vector<C3DPrintableObject*> sections{&first, &empty, &graph, &last};
            if (nested) {
                middle.AddRow("before", {"b"});
                middle.Embed(empty);
                middle.AddRow("after", {"a"});
                sections[1] = &middle;
            }
            for (C3DPrintableObject* section : sections) {
                report.Embed(*section);
                for (int b = 0; b < 3; ++b) report.AddRow("", {}, kRowBlank);
            }
            report.AddRow("closing", {"note"});
            const std::string all = Joined(Print(report, "report_empty_section.pdf"));
            std::vector<const char*> order{"First Section", "Empty Section", "Last Section",
                                           "three000",      "three004",      "closing"};
            if (nested) {
                // The empty section stands inside the middle one, between two of its rows.
                order.insert(order.begin() + 1, {"Middle Section", "before"});
                order.insert(order.begin() + 4, "after");
            }
            std::size_t at = 0;
            for (const char* text : order) {
                const std::size_t found = all.find(text, at);
                EXPECT_NE(found, std::string::npos) << text;
                if (found != std::string::npos) at = found;
            }
            for (int r = 0; r < firstRows; ++r) EXPECT_EQ(Occurrences(all, Name("one", r)), 1) << r;
            EXPECT_EQ(graph.printedOn.size(), 1u);
        }
    }
}

// Wrapped rows, a nested section and its graph at every position near a
// page's foot, as the printed plan holds them: a section (A) of paragraphs
// and a row embeds another (B) whose first row is a graph. No row is lost,
// split between pages or drawn into the footer, and a section's title never
// stands on a page without its rows (the graph's caption parted from it).
TEST_F(ReportPrint, WrappedRowsAndNestedSectionsNearAPageFootKeepEveryRowWhole) {
    PrintReport measure;
    measure.AddRow("row", {});
    const int lines = LinesPerPage(measure);
    // A paragraph of n words, each word its own, wrapping over several lines.
    auto paragraph = [](const std::string& name, int words) {
        TestRow row;
        row.kind = kRowParagraph;
        for (int w = 0; w < words; ++w) {
            if (w > 0) row.paragraph += ' ';
            row.paragraph += Name(name.c_str(), w);
        }
        return row;
    };
    // Each group's words must stand together on one page.
    const std::vector<std::pair<std::string, int>> paragraphs{
        {"pa", 45}, {"pb", 25}, {"pc", 25}, {"pd", 6}, {"pe", 30}};
    for (int fillers = lines - 24; fillers <= lines + 2; ++fillers) {
        SCOPED_TRACE(testing::Message() << fillers << " rows before the sections, " << lines << " a page");
        PrintReport report, sectionA, sectionB;
        BlockChild graph(10 * 40);
        report.title = "PlanTitle";
        sectionA.title = "SectionA";
        sectionB.title = "SectionB";
        for (int r = 0; r < fillers; ++r) report.AddRow(Name("fill", r), {Name("f", r)});
        sectionA.rows.push_back(paragraph("pa", 45));
        sectionA.AddRow("arow", {"a1"});
        sectionA.rows.push_back(paragraph("pb", 25));
        sectionB.Embed(graph);
        sectionB.AddRow("brow", {"b1"});
        sectionB.rows.push_back(paragraph("pc", 25));
        sectionA.Embed(sectionB);
        sectionA.rows.push_back(paragraph("pd", 6));
        // The page after the graph filled to its foot.
        for (int r = 0; r < lines; ++r) sectionA.AddRow(Name("tail", r), {Name("t", r)});
        sectionA.rows.push_back(paragraph("pe", 30));
        report.Embed(sectionA);
        for (int b = 0; b < 3; ++b) report.AddRow("", {}, kRowBlank);
        report.AddRow("closing", {"note"});

        const PrintedJob job = PrintJob(report, "report_wrapped_foot.pdf");
        const std::vector<PdfWord> words = PdfWords(job.path);
        auto pagesOf = [&](const std::string& prefix) {
            std::vector<int> pages;
            for (const PdfWord& word : words)
                if (word.text.rfind(prefix, 0) == 0) pages.push_back(word.page);
            return pages;
        };
        for (const auto& [name, count] : paragraphs) {
            const std::vector<int> pages = pagesOf(name);
            EXPECT_EQ(static_cast<int>(pages.size()), count) << name << ": every word once";
            for (int page : pages) EXPECT_EQ(page, pages.front()) << name << " split between pages";
        }
        for (const char* row : {"arow", "brow", "closing", "BlockChild"}) EXPECT_EQ(pagesOf(row).size(), 1u) << row;
        for (int r = 0; r < fillers; ++r) EXPECT_EQ(pagesOf(Name("fill", r)).size(), 1u) << r;
        for (int r = 0; r < lines; ++r) EXPECT_EQ(pagesOf(Name("tail", r)).size(), 1u) << r;
        EXPECT_EQ(graph.printedOn.size(), 1u) << "the graph prints once, whole";
        // Nothing but the footer at or below the footer's text.
        for (const PdfWord& footer : words) {
            if (footer.text != "03/09/26") continue;
            for (const PdfWord& word : words) {
                const bool footerWord = word.text == "03/09/26" || word.text == "Page" ||
                                        word.text.find_first_not_of("0123456789") == std::string::npos;
                if (word.page == footer.page && !footerWord) {
                    EXPECT_LT(word.bottom, footer.top) << word.text << " on page " << word.page;
                }
            }
        }
        // A section's title stands above some of its rows.
        const std::vector<int> graphPage = pagesOf("BlockChild");
        for (int page : pagesOf("SectionB")) {
            const std::vector<int> rows = pagesOf("brow"), text = pagesOf("pc");
            const bool holdsRows = (!graphPage.empty() && graphPage.front() == page) ||
                                   (!rows.empty() && rows.front() == page) || (!text.empty() && text.front() == page);
            EXPECT_TRUE(holdsRows) << "SectionB alone on page " << page;
        }
    }
}

// A table narrower than the page stands centred on it; its title stays
// centred over the page, and the date and the page number stand where a
// table as wide as the page has them.
TEST_F(ReportPrint, ANarrowTableIsCentredWithItsTitleAndFooterWhereEveryPageHasThem) {
    struct Placed {
        PdfWord date, pageWord, title, row, cell;
    };
    auto print = [&](bool narrow) {
        PrintReport report;
        if (narrow) {
            report.SetDisplayFlags(kReportCentre);
            report.columns = 1;
            report.columnWidth = 300;
        }
        report.AddRow("row000", narrow ? std::vector<std::string>{"c000"} : std::vector<std::string>{"c000", "c001"});
        Placed placed;
        for (const PdfWord& word : PdfWords(PrintJob(report, narrow ? "report_narrow.pdf" : "report_wide.pdf").path)) {
            if (word.text == "03/09/26") placed.date = word;
            if (word.text == "Page") placed.pageWord = word;
            if (word.text == "Test") placed.title = word;
            if (word.text == "row000") placed.row = word;
            if (word.text == "c000") placed.cell = word;
        }
        return placed;
    };
    const Placed wide = print(false), narrow = print(true);
    ASSERT_FALSE(narrow.pageWord.text.empty()) << "the page number is on the page";
    EXPECT_NEAR(narrow.date.left, wide.date.left, 0.5);
    EXPECT_NEAR(narrow.pageWord.left, wide.pageWord.left, 0.5);
    EXPECT_NEAR(narrow.title.left, wide.title.left, 0.5);
    const double pageCentre = (wide.date.left + wide.pageWord.right) / 2;
    EXPECT_GT(narrow.row.left, wide.row.left + 50) << "the table moves in from the margin";
    EXPECT_NEAR((narrow.row.left + narrow.cell.right) / 2, pageCentre, 12) << "the table's middle";
}

// A heading and the headings under it go to the next page with the rows
// they head: the whole table when it fits on a page, else its first row; a
// total row closing a table stays with the rows above it.
TEST_F(ReportPrint, AHeadingIsKeptWithItsFirstRow) {
    PrintReport measure;
    measure.AddRow("row", {});
    const int lines = LinesPerPage(measure);
    struct Case {
        int fillers;  // rows before the heading on the first page
        int kind;     // of the first row after them
        int rows;     // the rows of the table after the headings
        int page;     // where that row prints
    };
    const Case cases[] = {
        {lines - 4, kRowHeading, 2, 1},          // heading, sub-heading and the table end the page
        {lines - 3, kRowHeading, 2, 2},          // the table's second row would begin the next
        {lines - 3, kRowHeading, lines + 5, 1},  // a table longer than a page keeps its first row
        {lines - 2, kRowHeading, lines + 5, 2},  // which would begin the next
        {lines - 1, kRowHeading, 2, 2},          // the sub-heading would
        {lines - 1, kRowSubHeadingWhole, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fillers << " rows before, " << lines << " a page, kind " << c.kind << ", "
                                        << c.rows << " rows after");
        PrintReport report;
        for (int r = 0; r < c.fillers; ++r) report.AddRow(Name("row", r), {Name("c", r)});
        report.AddRow("Lead", {}, c.kind);
        if (c.kind == kRowHeading) report.AddRow("Under", {}, kRowSubHeading);
        report.AddRow("first", {"f"});
        for (int r = 1; r < c.rows; ++r) report.AddRow(Name("next", r), {Name("n", r)});
        const std::vector<std::string> pages = Print(report, "report_heading.pdf");
        ASSERT_GE(pages.size(), static_cast<size_t>(c.page));
        EXPECT_NE(pages[c.page - 1].find("Lead"), std::string::npos);
        if (c.kind == kRowHeading) {
            EXPECT_NE(pages[c.page - 1].find("Under"), std::string::npos);
            EXPECT_NE(pages[c.page - 1].find("first"), std::string::npos);
        }
        const std::string all = Joined(pages);
        for (const char* word : {"Lead", "first"}) EXPECT_EQ(Occurrences(all, word), 1) << word;
        for (int r = 1; r < c.rows; ++r) EXPECT_EQ(Occurrences(all, Name("next", r)), 1) << r;
        for (int r = 0; r < c.fillers; ++r) EXPECT_EQ(Occurrences(all, Name("row", r)), 1) << r;
    }
}

// What belongs together near a page's foot: a heading with its lead text
// and the table after it, a table that fits on a page, and a section's title
// with its first rows move to the next page whole.
TEST_F(ReportPrint, AHeadingsLeadTextATableAndASectionsTitleAreNotParted) {
    PrintReport measure;
    measure.AddRow("row", {});
    const int lines = LinesPerPage(measure);
    struct Case {
        const char* what;
        int fillers;  // rows before what follows, on the first page
        // The rows after the fillers: an embedded section (the child) or the
        // report's own.
        bool section;
        std::vector<int> kinds;  // kRowParagraph: a one-line text
        const char* first;       // the first word that must stand on page 2
        const char* last;        // with this one
    };
    const std::vector<Case> cases = {
        {"heading, text, table",
         lines - 5,
         false,
         {kRowBlank, kRowSubHeading, kRowParagraph, kRowBlank, kRowDetailLine, kRowDetailLine},
         "k001",
         "k005"},
        {"a table of three",
         lines - 3,
         false,
         {kRowBlank, kRowDetailLine, kRowDetailLine, kRowDetailLine},
         "k001",
         "k003"},
        {"a section's title and first rows", lines - 2, true, {kRowDetailLine, kRowDetailLine}, "Child", "k001"},
        {"an alert's lead and its sentence",
         lines - 2,
         true,
         {kRowBlank, kRowSubHeading, kRowParagraph},
         "Child",
         "k002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintReport report, child;
        child.title = "Child Report";
        PrintReport& target = c.section ? child : report;
        for (int r = 0; r < c.fillers; ++r) report.AddRow(Name("row", r), {Name("c", r)});
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            const std::string name = Name("k", static_cast<int>(i));
            if (c.kinds[i] == kRowParagraph) {
                TestRow text;
                text.kind = kRowParagraph;
                text.paragraph = name;
                target.rows.push_back(text);
            } else {
                target.AddRow(c.kinds[i] == kRowBlank ? "" : name, {}, c.kinds[i]);
            }
        }
        if (c.section) report.Embed(child);
        report.AddRow("closing", {"end"});
        const std::vector<PdfWord> words = PdfWords(PrintJob(report, "report_kept.pdf").path);
        auto pageOf = [&](const std::string& text) {
            for (const PdfWord& word : words)
                if (word.text == text) return word.page;
            return 0;
        };
        EXPECT_EQ(pageOf(Name("row", c.fillers - 1)), 1);
        EXPECT_EQ(pageOf(c.first), 2);
        EXPECT_EQ(pageOf(c.last), 2);
        EXPECT_EQ(pageOf("closing"), 2);
    }
}

TEST_F(ReportPrint, EmptyFaceNamePrintsWithTheDefaultsAndWritesThemBack) {
    app_.WriteProfileString("PrintFont", "FaceName", "");
    app_.WriteProfileInt("PrintFont", "PointSize", 20);
    PrintReport report;
    report.AddRow("row000", {"c000"});
    PdfPrinter printer(PrinterSetup{}, "report_fonts.pdf");
    CPrintInfo info = printer.Info();
    report.OnBeginPrinting(&printer.dc, &info);
    LOGFONT lf;
    ASSERT_GT(GetObject(report.GetPrinterFont(report.m_fontBold), sizeof lf, &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, -MulDiv(8, 300, 72));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfPitchAndFamily, 34);
    report.OnEndPrinting(&printer.dc, &info);
    EXPECT_EQ(app_.GetProfileString("PrintFont", "FaceName", "?"), "Arial");
    EXPECT_EQ(app_.GetProfileInt("PrintFont", "PitchAndFamily", 0), 34);
    EXPECT_EQ(app_.GetProfileInt("PrintFont", "PointSize", 0), 8);
}

TEST_F(ReportPrint, OtherScreenFontsAreScaledToThePrinterOncePerJob) {
    PrintReport report;
    report.AddRow("row000", {"c000"});
    PdfPrinter printer(PrinterSetup{}, "report_other_fonts.pdf");
    CPrintInfo info = printer.Info();
    report.OnBeginPrinting(&printer.dc, &info);
    LOGFONT screen;
    screen.lfHeight = -16;
    screen.lfWeight = FW_BOLD;
    std::snprintf(screen.lfFaceName, sizeof screen.lfFaceName, "Times New Roman");
    const HFONT font = CreateFontIndirect(&screen);
    const HFONT printed = report.GetPrinterFont(font);
    EXPECT_EQ(report.GetPrinterFont(font), printed) << "found in the job's cache";
    LOGFONT lf;
    GetObject(printed, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, MulDiv(-16, 300, 96));
    EXPECT_EQ(report.m_printerFonts.size(), 1u);
    report.OnEndPrinting(&printer.dc, &info);
    EXPECT_TRUE(report.m_printerFonts.empty());
    DeleteObject(font);
}

// Copy.

TEST_F(ReportPrint, PreviewShowsThePageScaledOnASheet) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Preview", WS_POPUP | WS_VISIBLE, RECT{0, 0, 420, 560}));
    CCoreView view;
    ASSERT_TRUE(view.Create(&frame, nullptr, RECT{0, 0, 420, 560}, 1));
    auto report = std::make_unique<PrintReport>();
    for (int i = 0; i < 30; ++i) report->AddRow(Name("Row", i), {"1000", "2000", "3000", "4000", "5000"});
    view.m_ownedPrintable = std::move(report);
    view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, CN_COMMAND, nullptr);
    auto* preview = dynamic_cast<CPreviewView*>(frame.GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(SaveWindowPng(frame.m_hWnd, PrintTestOutput("report_preview.png")));

    const RECT sheet = preview->GetPaperRect();
    const HWND window = preview->m_hWnd;
    const int y = sheet.top + 20;
    EXPECT_EQ(GetWindowPicturePixel(window, sheet.left - 3, y), GetSysColor(COLOR_BTNSHADOW)) << "background";
    EXPECT_EQ(GetWindowPicturePixel(window, sheet.left, y), RGB(0, 0, 0)) << "the sheet's edge";
    EXPECT_EQ(GetWindowPicturePixel(window, sheet.left + 3, y), RGB(255, 255, 255)) << "the margin";
    // Text, its strokes averaged into grey, within the page's top half.
    int dark = 0;
    for (int py = sheet.top; py < (sheet.top + sheet.bottom) / 2; ++py) {
        for (int px = sheet.left + 3; px < sheet.right - 3; ++px)
            if (GetRValue(GetWindowPicturePixel(window, px, py)) < 128) ++dark;
    }
    EXPECT_GT(dark, 50);

    preview->OnCmdMsg(AFX_ID_PREVIEW_CLOSE, CN_COMMAND, nullptr);
    EXPECT_EQ(view.m_ownedPrintable, nullptr);
    frame.DestroyWindow();
}

class ReportCopy : public GraphEngineTest {
protected:
    void SetUp() override {
        GraphEngineTest::SetUp();
        RegisterReportClass();
    }
    void TearDown() override {
        if (report_.frame) DestroyWindow(report_.frame);
        GraphEngineTest::TearDown();
    }
    SampleReport report_;
};

TEST_F(ReportCopy, RowsAsTabSeparatedLines) {
    report_.Add(kRowDetailLine, "Salary", "Jane", {"1", "2", "3", "4", "5"});
    report_.Add(kRowDetailLine, "Bonus", "Joe", {"6"}, 2);
    report_.Show(400, 200);
    const std::size_t blocks = GlobalBlockCount();
    ASSERT_TRUE(report_.DoCommand(57634));
    EXPECT_EQ(GetClipboardText(),
              "Sample Report\n"
              "Item\t\tYear 2026\tYear 2027\tYear 2028\tYear 2029\tYear 2030\n"
              "Salary\tJane\t1\t2\t3\t4\t5\n"
              "Bonus\tJoe\t\t\t\t\t\n"
              "\t\t6\t\t\t\t");
    EXPECT_EQ(GlobalBlockCount(), blocks) << "the clipboard took the block";
    EXPECT_FALSE(report_.DoCommand(57607));
}

TEST_F(ReportCopy, WithoutRowsTheTitleAndHeadingRow) {
    report_.Show(400, 200);
    ASSERT_TRUE(report_.DoCommand(57634));
    EXPECT_EQ(GetClipboardText(), "Sample Report\nItem\t\tYear 2026\tYear 2027\tYear 2028\tYear 2029\tYear 2030\n");
}

TEST_F(ReportCopy, RowLongerThanTheBlockStepIsCopiedWhole) {
    const std::string longText(600, 'x');
    report_.titles = false;
    report_.Add(kRowDetailLine, longText);
    report_.Show(400, 200);
    ASSERT_TRUE(report_.DoCommand(57634));
    EXPECT_EQ(GetClipboardText(), longText + "\t\t\t\t\t\t");
}

}  // namespace
