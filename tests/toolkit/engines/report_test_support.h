#pragma once
// A sample report for the report control's tests: rows described by kind
// word, header texts and data texts, two header columns and five data
// columns, title items and a heading row, recording what it draws and the
// row events it gets.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/engines/graph_control.h"
#include "toolkit/engines/report_control.h"

struct SampleRow {
    std::string header[2];
    std::string cells[5];
    int lines = 1;
    std::string paragraph;
};

// One cell as the report was about to draw it.
struct DrawnCell {
    const SampleRow* row;
    bool header;
    int column;
    int line;
    RECT rect;
    HFONT font;
    COLORREF color;
};

struct RowEvent {
    int event;
    const SampleRow* row;
};

class SampleReport : public C3DReport {
public:
    SampleReport();
    // Adds a row of the kind word; returns it for more texts.
    SampleRow& Add(int kindWord, const std::string& header0, const std::string& header1 = "",
                   std::vector<std::string> cells = {}, int lines = 1);
    void AddParagraph(const std::string& text);
    // An embedded graph row (the graph is made once the report exists).
    void AddGraph();
    // The report over a frame of its own, created and built.
    void Show(int width, int height);

    int LayoutRows(ReportRow* rows, int capacity) override;
    void MeasureRows(HDC dc) override;
    int GetRowCount() override;
    int GetColumnCount() override { return 5; }
    int GetHeaderLineCount() override { return 2; }
    void GetHeaderText(int kind, void* object, int column, int line, ReportCell& cell) override;
    void GetCellText(int kind, void* object, int column, int line, ReportCell& cell) override;
    BOOL BeforeDrawHeaderCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell) override;
    BOOL BeforeDrawCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell) override;
    LRESULT OnRowClick(HWND window, int event, UINT keys, LPARAM point, int kind, void* object) override;

    // The cells of one row drawn since the last clear.
    std::vector<DrawnCell> CellsOf(const SampleRow& row) const;
    // Where a row's first line lies in client coordinates.
    int RowTop(int row) const;

    std::vector<std::unique_ptr<SampleRow>> samples;
    std::vector<int> kinds;  // kind word of each row
    SampleRow heading;
    bool titles = true;
    int rowsLaidOut = -1;  // -1: all of them
    std::vector<DrawnCell> drawn;
    std::vector<RowEvent> events;
    std::unique_ptr<C3DGraph> graph;
    int graphRow = -1;
    HWND frame = nullptr;
};
