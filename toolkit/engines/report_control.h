#pragma once
// C3DReport: the toolkit's grid report control. A table of rows and columns
// under a block of title lines and a column-heading row, with scroll bars,
// row selection by mouse and keys, and embedded child printables (graphs or
// other reports) that occupy a run of lines. The control holds no data of
// its own: a derived class says how many rows and columns there are, fills
// one record per row (an opaque row object, a kind word and a line count)
// and gives the text, font, colour and alignment of each cell on request.
//
// Layout and scroll state: report_layout.cpp; drawing: report_drawing.cpp;
// scrolling, selection and input: report_input.cpp; printing and its fonts:
// report_printing.cpp and report_print_fonts.cpp; the copy to the
// clipboard: report_copy.cpp.

#include <memory>
#include <string>
#include <vector>

#include "platform/win/framework/control_windows.h"
#include "toolkit/engines/item_buttons.h"
#include "toolkit/engines/printable_object.h"
#include "toolkit/engines/report_print_fonts.h"

class C3DHeaderWnd;

// The kind word of a row: the kind in the low byte, flags in the next.
constexpr int kReportKindMask = 0xFF;
constexpr int kReportFlagMask = 0xFF00;  // any flag makes the row selectable
constexpr int kReportDrillDown = 0x200;  // the pointer shows the drill-down cursor over the row
constexpr int kReportEndOfRun = 0x400;   // ends a run of rows for sorting

// Row kinds.
constexpr int kRowBlank = 0;
constexpr int kRowBold = 1;             // data cells in the bold fonts; the heading row's kind
constexpr int kRowSubHeading = 2;       // blue, indentation level 1
constexpr int kRowHeading = 3;          // red, indentation level 0
constexpr int kRowParagraph = 4;        // one text wrapped over the full width
constexpr int kRowEmbedded = 5;         // the row object is a child C3DPrintableObject
constexpr int kRowDetailLine = 6;       // the kind SortRowRuns reorders; indentation level 2
constexpr int kRowSubHeadingWhole = 7;  // like 2, repainted whole when scrolled sideways
constexpr int kRowHeadingRed = 8;       // like 3
constexpr int kRowHeadingBlack = 9;     // like 3 in black
constexpr int kReportKindCount = 10;

// Display flags (0x2F after construction).
constexpr UINT kReportCentre = 0x01;  // centre a narrow table without variable rows
constexpr UINT kReportIndentByKind = 0x02;
constexpr UINT kReportSizeColumns = 0x04;      // data columns sized to their texts
constexpr UINT kReportUniformColumns = 0x08;   // every data column as wide as the widest
constexpr UINT kReportMeasureWithFont = 0x10;  // otherwise a text is (characters + 3) average widths
constexpr UINT kReportSizeHeaders = 0x20;      // row-header columns sized to their texts
constexpr UINT kReportFitTotalScreen = 0x40;   // fit by the total data width (else the widest column)
constexpr UINT kReportFitTotalPrint = 0x80;
// The last row-header column gives way until the data columns fit beside
// it, and a label longer than it wraps over more lines of its row; every
// row but the paragraphs and embedded ones is then one line of data. A
// row's long last text runs on over the empty columns after it and does not
// widen its column.
constexpr UINT kReportWrapLabels = 0x100;
constexpr int kWrapLabelMost = 36;  // average character widths
constexpr int kWrapLabelLeast = 20;

// Cell kinds of ReportCell.
constexpr int kCellTitleLine = 1;  // a full-width title line
constexpr int kCellWrapped = 2;    // full-width wrapped text
constexpr int kCellAtRect = 3;     // a cell, or an item at its own rectangle on the title line
constexpr int kCellAtColumns = 4;  // an item placed relative to the first data column

// Row events of OnRowClick.
constexpr int kRowDoubleClicked = 1000;
constexpr int kRowSelected = 1001;

constexpr int kReportMaxHeaderColumns = 4;

// Page n of a print job begins in strip s at row r, line l (1 is the row's
// first line; a later one only for a row taller than a page). The table
// ends with a closing record: page 0, strip 0, row -1, line 0.
struct ReportPageRecord {
    int page = 0;
    int strip = 0;
    int row = -1;
    int line = 0;
};

// Where a print job stands, shared through the print information's user
// data by the outermost report and every report embedded in it.
struct ReportPageCursor {
    int page = 1;
    // The header blocks a new page repeats above the rows of the report
    // paginating now: the outermost report's, and while an embedded one
    // paginates, those of every report it stands in.
    int headerHeight = 0;
    int bottomLimit = 0;  // the page's bottom less the footer
    int y = 0;
};

struct ReportRow {
    void* object = nullptr;  // handed back to the derived class only
    int kind = 0;            // kind and flags
    int lines = 0;
};

// A row's kind without its flags.
inline int ReportRowKind(const ReportRow& row) { return row.kind & kReportKindMask; }

struct ReportColumn {
    int left = 0;  // pixels; the closing record's is the right end of the table
    int width = 0;
    UINT format = 2;     // DrawText alignment
    BOOL underline = 1;  // underline the last line of a row before a row of a greater kind
};

struct ReportHeaderColumn {
    int left = 0;
    int width = 0;
};

// One piece of text the report draws, measures or copies; the derived class
// fills it.
struct ReportCell {
    std::string text;
    int kind = kCellAtRect;
    RECT rect{};
    HFONT font = nullptr;  // null: the current font stays
    COLORREF color = 0;
    UINT format = 0;  // DT_CENTER or DT_RIGHT; the report adds the rest
};

class C3DReport : public C3DPrintableObject {
    DECLARE_DYNAMIC(C3DReport)
public:
    C3DReport();
    ~C3DReport() override;

    // The window is of the class "OReportClass" whatever class is named.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id) override;
    using CWnd::Create;
    // Creation: after the window, once. Not embedded: header window, three
    // scroll bars and the frame style; embedded: no frame.
    void CreateReport(BOOL hasItemButtons, WORD staticStyle, BOOL rebuildNow);
    // reset: everything again from the virtual operations; otherwise only
    // metrics, widths, header, ranges and positions.
    void Rebuild(BOOL reset, BOOL redraw);
    void ClearLayout();
    // Adds a title item while MeasureRows runs; null font: toolkit font 4.
    int AddTextItem(int cellKind, const std::string& text, const RECT& rect, UINT format, COLORREF color, HFONT font);
    // The column-heading row: lines lines of the object, kind 1.
    void SetCellSource(int lines, void* object);
    void CopyViewState(const C3DReport& other);
    void ScrollToCell(int row, int column);
    // For a key-down of Page Up through Down without Ctrl, and for a turn of
    // the wheel, wherever the window hosting the report has them: sent to
    // the report, true.
    BOOL RouteNavigationKey(const MSG* msg);
    void SortRowRuns(int headerColumn, int line);
    void PropagateValue(BOOL value);
    // Draws or measures one cell at y offset; the number of text lines. The
    // text's own rectangle goes to `out` when given.
    int DrawItem(int yOffset, ReportCell& cell, BOOL measureOnly, RECT* out);
    void SelectLine(int line, BOOL redraw);
    // The control a scroll bar request came from.
    CScrollBar* GetScrollBarCtrl(int bar) const;

    // Small settings for derived classes.
    void SetDisplayFlags(UINT flags) { m_displayFlags = flags; }
    void SetScrollByColumn(BOOL byColumn) { m_scrollByColumn = byColumn; }
    void SetIndentedHeaderColumn(int column) { m_indentedHeaderColumn = column; }
    void SetIndentByKind(BOOL on);
    void AddTitleSpace(int pixels) { m_titleHeight += pixels; }
    int CharWidths(int n) const { return n * m_avgCharWidth; }
    void SetRowDrillDown(int row, BOOL on);
    void SetOwnsRowObjects(BOOL owns) { m_ownsRowObjects = owns; }

    // Overrides of the printable.
    void SetSelection(short item) override;
    void SetOwner(void* owner) override;
    int GetHeightForWidth(int width) override;
    BOOL PrintsAsBlock() override { return FALSE; }
    void ShowPrintable(BOOL show) override;
    BOOL AcceptsCommand(UINT id) override;
    // Copy (57634): the report as tab-separated text on the clipboard.
    BOOL DoCommand(UINT id) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // The font to print with in place of a screen font: the report's four
    // fonts become the shared print fonts, any other is scaled to the
    // printer and kept for the job.
    HFONT GetPrinterFont(HFONT font);
    // The text that Copy puts on the clipboard.
    std::string CopyText();
    void Paint() override;

    // What a derived report says about its data.
    virtual int LayoutRows(ReportRow* rows, int capacity);
    virtual void MeasureRows(HDC dc);
    virtual int GetRowCount();
    virtual int GetColumnCount();
    virtual int GetHeaderLineCount();
    virtual void GetHeaderText(int kind, void* object, int column, int line, ReportCell& cell);
    virtual void GetCellText(int kind, void* object, int column, int line, ReportCell& cell);
    virtual void BuildReport(BOOL dataLoaded);
    virtual void OnReportBuilt();
    virtual BOOL BeforeDrawHeaderCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell);
    virtual void AfterDrawHeaderCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell);
    virtual BOOL BeforeDrawCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell);
    virtual void AfterDrawCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell);
    virtual void DrawBody();
    virtual int GetItemButtonId(short item);
    // point: x in the low 16 bits, y in the high 16.
    virtual LRESULT OnRowClick(HWND window, int event, UINT keys, LPARAM point, int kind, void* object);
    // A row that goes to the next page with the rows it heads, when they do
    // not fit in the rest of a page: by default the headings (kinds 2 and 3).
    virtual BOOL KeepsWithNext(int row);
    virtual int GetCoverPageCount();
    virtual BOOL DrawCoverPage(CDC* dc, CPrintInfo* info);
    virtual int ComputeHorizontalRange();
    virtual void UpdateScrollBars(BOOL redraw);
    virtual void SelectPreviousGroup();
    virtual void SelectNextGroup();

    // Rows.
    std::vector<ReportRow> m_rows;  // the block: capacity records
    int m_rowCount = 0;
    ReportRow m_headingRow{nullptr, kRowBold, 0};
    std::vector<ReportColumn> m_columns;  // data columns and the closing record
    int m_columnCount = 0;
    ReportHeaderColumn m_headerColumns[kReportMaxHeaderColumns + 1] = {};
    int m_headerColumnCount = 1;
    int m_indentedHeaderColumn = 0;
    int m_kindIndent[kReportKindCount] = {};
    COLORREF m_kindColors[8];  // kinds 1, 2, 3, 4, 6, 7, 8, 9
    HFONT m_fontRegular = nullptr;
    HFONT m_fontUnderline = nullptr;
    HFONT m_fontBold = nullptr;
    HFONT m_fontBoldUnderline = nullptr;
    std::vector<ReportCell> m_titleItems;
    int m_titleHeight = 0;  // where the next title item goes
    UINT m_displayFlags = 0x2F;

    // Layout.
    RECT m_rowsArea{};
    int m_headerHeight = 0;  // from the client top to the first row
    int m_hscrollBandTop = 0;
    int m_avgCharWidth = 1;
    int m_maxCharWidth = 1;
    int m_lineHeight = 1;
    int m_pixelsPerInchX = 96;
    int m_pixelsPerInchY = 96;
    int m_totalLines = 0;
    int m_variableLines = 0;
    int m_visibleLines = 0;
    std::vector<int> m_lineMap;  // row of each visible line, -1 below the last
    int m_centreOffset = 0;
    int m_centreCut = 0;  // what the centring took off the rows area's right

    // Scrolling.
    int m_vMax = 0;
    int m_vPos = 0;
    int m_hMax = 0;
    int m_hPos = 0;  // columns, or average character widths
    BOOL m_scrollByColumn = 1;
    std::unique_ptr<CScrollBar> m_hBar;
    std::unique_ptr<CScrollBar> m_vBar;
    std::unique_ptr<CScrollBar> m_sizeBox;

    // Selection.
    int m_selectedLine = -1;
    int m_selectedRow = -1;

    BOOL m_hasItemButtons = 0;
    CItemButtons m_itemButtons;

    BOOL m_created = 0;
    BOOL m_dataLoaded = 0;
    BOOL m_ownsRowObjects = 0;
    BOOL m_hasEmbedded = 0;
    BOOL m_copying = 0;
    BOOL m_printing = 0;
    BOOL m_layoutInvalid = 0;
    BOOL m_repaintKind2 = 0;

    // Print state, between OnBeginPrinting and OnEndPrinting; coordinates
    // relative to the page's top-left margin corner.
    RECT m_printMargins{};
    int m_printWidth = 0;
    int m_printBottom = 0;
    int m_footerHeight = 0;
    int m_linesPerPage = 1;
    std::vector<int> m_stripFirstColumns{0};  // the first data column of each strip
    int m_printStrip = 0;                     // the strip whose columns are placed now
    std::vector<ReportPageRecord> m_pages;
    std::vector<HFONT> m_printerFonts;     // made for this job; deleted at its end
    ReportPageCursor* m_cursor = nullptr;  // owned by the outermost report
    CDC* m_printDC = nullptr;
    CPrintInfo* m_printInfo = nullptr;
    int m_savedVPos = 0;  // the screen's scroll position during a job
    int m_savedHPos = 0;  // kind-2 rows repainted, not moved, when scrolled sideways
    std::unique_ptr<C3DHeaderWnd> m_headerWnd;

    // The context every drawing and measuring routine uses at the moment.
    HDC m_dc = nullptr;

    // Used by the header window. The heading row and the items placed by
    // the columns move right by tableShift with a table centred on paper.
    void DrawHeaderBlock(HDC dc, int yOffset, int tableShift = 0);
    void PaintHeaderWindow(HDC dc);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnLButtonDown(UINT flags, POINT p) override;
    void OnLButtonDblClk(UINT flags, POINT p) override;
    void OnMouseMove(UINT flags, POINT p) override;
    UINT OnGetDlgCode() override;

    // Layout steps.
    void MeasureFont();
    void ComputeRowsArea();
    void ComputeHeaderHeight();
    void SizeColumns(BOOL redraw, BOOL applyUniform);
    void IndentByKind();
    void ApplyCentring();
    void MeasureVariableRows();
    // The lines of a paragraph or embedded row over a rows area of the width.
    int VariableRowLines(int row, int width);
    // The lines of every row over a rows area of the width, the rows area
    // itself left as it is.
    int LinesAtWidth(int width);
    void RefillLineMap();
    void PlaceEmbedded(const RECT* exposed);
    int MeasureCellWidth(bool header, int column, const ReportRow& row);
    // The rows, columns and lines.
    int RowOfLine(int line);
    int LinesBefore(int row) const;
    int ColumnLeft(int column) const;
    COLORREF KindColor(int kind) const;
    C3DPrintableObject* EmbeddedAt(int row) const;
    bool IsVariable(int kind) const { return kind == kRowParagraph || kind == kRowEmbedded; }
    // A row whose lines are measured: a paragraph, or an embedded object.
    bool IsMeasured(const ReportRow& row) const {
        const int kind = ReportRowKind(row);
        return kind == kRowParagraph || (kind == kRowEmbedded && row.object);
    }
    // The rows that head what follows them. Kinds 7-9 look like headings,
    // but the result tables close a run of rows with them (their totals).
    bool IsHeading(int kind) const { return kind == kRowSubHeading || kind == kRowHeading; }
    // The font selected for drawing and measuring: the print font while printing.
    HFONT FontForDC(HFONT font) { return m_printing && font ? GetPrinterFont(font) : font; }

    // Printing.
    void PaginateStrip(int strip, int h, int& lastPage);
    // Pixels a row needs below it on its page, what belongs with it included.
    int KeptHeight(int first, int strip, int pageTop);
    bool IsTableRow(int row);
    int TableHeight(int first);
    void AddPageRecord(int page, int strip, int row, int line);
    void PrintOwnPage(CPrintInfo* info);
    void PrintIntoAssignedRect(CPrintInfo* info);
    void DrawPageFooter(int page);

    // Drawing.
    void DrawRows(int top, int bottom);
    // Lines from firstLine up to endLine (-1: the row's end); the lines drawn.
    int DrawRow(int y, int row, int firstLine, BOOL withSelection, int endLine = -1);
    void DrawSelectionFrame(int row);
    void RefreshChildren(const RECT& painted);
    int WrapText(const ReportCell& cell, const RECT& r, UINT format, bool measureOnly);
    // A text cut into the lines that fit the width, word by word, in the
    // font selected now.
    struct WrappedLine {
        std::size_t start = 0;
        std::size_t end = 0;
        int width = 0;
    };
    std::vector<WrappedLine> SplitLines(const std::string& text, int width);
    // With kReportWrapLabels: one line of a label wrapped at the width, and
    // the lines a row's label needs in its column.
    std::string LabelLine(const ReportCell& cell, int width, int line);
    int LabelLines(int row);
    // With kReportWrapLabels: the row's last text, in this column before the
    // last and longer than the narrowest label column; it runs on from the
    // column's left over the empty columns after it.
    bool RunsOn(const ReportRow& row, int column);

    // Scrolling and selection.
    void ScrollVertically(UINT code, int thumb);
    void ScrollHorizontally(UINT code, int thumb);
    void ScrollBandsSideways(int dx);
    // Erases the one frame and draws the other (either may be -1) through the rows area.
    void RedrawSelectionFrames(int eraseRow, int drawRow);

private:
    BOOL m_inUpdateScrollBars = 0;
    int m_cacheRow = -1;       // the last row found for a line
    int m_cacheFirstLine = 0;  // and its first line
};

// The header window: shows a report's header block above its scrolling rows.
class C3DHeaderWnd : public CWnd {
    DECLARE_DYNAMIC(C3DHeaderWnd)
public:
    explicit C3DHeaderWnd(C3DReport* report) : m_report(report) {}

    C3DReport* m_report;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
};

// Registers "OReportClass", a copy of "STATIC" for this program with double
// clicks and without the global style; once, at toolkit start-up.
void RegisterReportClass();
extern const char* const kReportClassName;
