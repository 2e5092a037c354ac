/*
 * Feeds a real report control with sample rows and records what it draws and reports, so that
 * tests can check both. Add collects rows and their kind words in two parallel lists; Show creates
 * the windows and the report, which takes the rows through GetRowCount and LayoutRows and the
 * texts through the two text callbacks. The drawing and click callbacks append to the drawn and
 * events lists. Rows have to be added before Show, as the layout made there reads them.
 */
#include "tests/toolkit/engines/report_test_support.h"

#include "platform/win/device_context.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

constexpr UINT kReportId = 500;

SampleReport::SampleReport() {
    heading.header[0] = "Item";
    for (int c = 0; c < 5; ++c) heading.cells[c] = "Year " + std::to_string(2026 + c);
}

SampleRow& SampleReport::Add(int kindWord, const std::string& header0, const std::string& header1,
                             std::vector<std::string> cells, int lines) {
    // Held by pointer, so the reference returned stays valid while later rows make the list grow.
    // Texts beyond the fifth cell are dropped.
    auto row = std::make_unique<SampleRow>();
    row->header[0] = header0;
    row->header[1] = header1;
    for (std::size_t c = 0; c < cells.size() && c < 5; ++c) row->cells[c] = cells[c];
    row->lines = lines;
    samples.push_back(std::move(row));
    kinds.push_back(kindWord);
    return *samples.back();
}

void SampleReport::AddParagraph(const std::string& text) { Add(kRowParagraph, "").paragraph = text; }

void SampleReport::AddGraph() {
    // Taken before Add, so it is the index the new row is about to get.
    graphRow = static_cast<int>(kinds.size());
    Add(kRowEmbedded, "");
}

void SampleReport::Show(int width, int height) {
    frame = MakeHostFrame(width + 20, height + 20);
    CreateEx(0, kReportClassName, "", WS_CHILD | WS_VISIBLE, 10, 10, width, height, frame, kReportId);
    // The graph needs the report's window as its parent and must exist before CreateReport, since
    // LayoutRows hands out its pointer.
    if (graphRow >= 0) {
        graph = std::make_unique<C3DGraph>();
        graph->m_embedded = 1;
        graph->CreateEx(0, "STATIC", "", WS_CHILD, 0, 0, 100, 100, m_hWnd, 0);
        graph->CreateGraph(FALSE, kFrameNone);
    }
    CreateReport(FALSE, kFrameSunken, TRUE);
}

int SampleReport::GetRowCount() { return static_cast<int>(kinds.size()); }

int SampleReport::LayoutRows(ReportRow* rows, int capacity) {
    // Fills all the rows asked for, even when rowsLaidOut makes the answer smaller. The capacity
    // must not exceed the number of rows added.
    for (int r = 0; r < capacity; ++r) {
        rows[r].kind = kinds[r];
        rows[r].lines = samples[r]->lines;
        rows[r].object = r == graphRow ? static_cast<void*>(graph.get()) : samples[r].get();
    }
    return rowsLaidOut < 0 ? capacity : rowsLaidOut;
}

void SampleReport::MeasureRows(HDC) {
    if (!titles) return;
    AddTextItem(kCellTitleLine, "Sample Report", RECT{}, DT_CENTER, RGB(0, 0, 128), nullptr);
    AddTitleSpace(4);
    SetCellSource(1, &heading);
}

void SampleReport::GetHeaderText(int, void* object, int column, int line, ReportCell& cell) {
    const auto* row = static_cast<const SampleRow*>(object);
    if (row && line == 0 && column < 2) cell.text = row->header[column];
}

void SampleReport::GetCellText(int kind, void* object, int column, int line, ReportCell& cell) {
    const auto* row = static_cast<const SampleRow*>(object);
    if (!row) return;
    if (kind == kRowParagraph)
        cell.text = row->paragraph;
    else if (line == row->lines - 1 && column < 5)
        cell.text = row->cells[column];
}

BOOL SampleReport::BeforeDrawHeaderCell(HDC, int, void* object, int column, int line, ReportCell& cell) {
    drawn.push_back(
        DrawnCell{static_cast<const SampleRow*>(object), true, column, line, cell.rect, cell.font, cell.color});
    return TRUE;
}

BOOL SampleReport::BeforeDrawCell(HDC, int, void* object, int column, int line, ReportCell& cell) {
    drawn.push_back(
        DrawnCell{static_cast<const SampleRow*>(object), false, column, line, cell.rect, cell.font, cell.color});
    return TRUE;
}

LRESULT SampleReport::OnRowClick(HWND, int event, UINT, LPARAM, int, void* object) {
    events.push_back(RowEvent{event, static_cast<const SampleRow*>(object)});
    return 0;
}

std::vector<DrawnCell> SampleReport::CellsOf(const SampleRow& row) const {
    std::vector<DrawnCell> cells;
    for (const DrawnCell& d : drawn) {
        if (d.row == &row) cells.push_back(d);
    }
    return cells;
}

// Client y of a row's top; above the header's edge for rows scrolled away. With a header of 60,
// lines of 16 and position 5, one-line row 7 is at 60 + 2 * 16 = 92. The row count itself gives
// the end of the last row.
int SampleReport::RowTop(int row) const {
    int lines = 0;
    for (int r = 0; r < row; ++r) lines += m_rows[r].lines;
    return m_headerHeight + (lines - m_vPos) * m_lineHeight;
}
