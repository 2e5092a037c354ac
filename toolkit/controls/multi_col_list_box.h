#pragma once
// C3DMultiColListBox: a list of up to 10 columns. Every row holds one text
// and one 32-bit value per cell; heading labels stand above the columns, and
// the column widths share out the list's width between their minimums and
// maximums. Columns are numbered from 1, rows from 0.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/static_3d.h"

constexpr int kMaxListColumns = 10;
// Character classes of SetColumn: 0 letters and digits, 1 digits, 2 lower
// case, 3 upper case; pixels as given; the column's stored class.
constexpr int kCharClassPixels = 200;
constexpr int kCharClassStored = 100;

class C3DMultiColListBox : public C3DListBox {
    DECLARE_DYNCREATE(C3DMultiColListBox)
public:
    C3DMultiColListBox();
    ~C3DMultiColListBox() override;

    int InsertRow(int index, UINT_PTR data, const char* text) override;
    int AddRow(UINT_PTR data, const char* text) override;
    LONG_PTR GetRowData(int row) override;
    void OnRemoveRow(int index) override;
    void LayOut() override;
    void AfterPaint() override;
    void OnDestroyRows() override;
    void DrawItemContent(HDC hdc, DRAWITEMSTRUCT* dis, const RECT& rect) override;
    void DrawItemBackground(HDC hdc, const RECT& rect, BOOL selected, int row) override;

    virtual BOOL SetRowData(int row, UINT_PTR data);
    virtual LONG GetCellData(int row, int column);
    virtual BOOL SetCellData(int row, int column, LONG value);
    virtual BOOL SetCellText(int row, int column, const char* text, BOOL redraw);
    // The cell's text in a buffer shared by every list, valid until the next
    // call; null when the row, column or cell does not exist.
    virtual const char* GetCellText(int row, int column);
    virtual void DrawCellText(HDC hdc, const char* text, int column, RECT rect, LONG value);
    virtual void PlaceHeadings(BOOL repaint);

    // False when the minimum is above a maximum of 0 or more.
    BOOL SetColumn(int column, int minimum, int maximum, int charClass);
    void SetColumnAlign(int column, UINT align);
    BOOL SetColumnHeading(int column, const char* text);
    BOOL IsRowEmpty(int row);
    // The 0-based column whose right edge is first beyond x; -1 past the last.
    int ColumnFromX(int x) const;
    // The heading label of a column (from 1), null before the first layout.
    C3DStatic* GetHeading(int column) const;

    BOOL m_columnLines = 1;
    unsigned char m_charClasses[kMaxListColumns];
    int m_averageWidths[4] = {0, 0, 0, 0};
    int m_columnCount = 0;
    int m_widths[kMaxListColumns] = {};
    int m_minWidths[kMaxListColumns] = {};
    int m_maxWidths[kMaxListColumns] = {};
    UINT m_aligns[kMaxListColumns] = {};
    std::string m_headingTexts[kMaxListColumns];
    COLORREF m_headingBackColor = RGB(192, 192, 192);
    COLORREF m_headingHighlight = RGB(255, 255, 255);
    COLORREF m_headingShadow = RGB(128, 128, 128);
    COLORREF m_headingTextColor = RGB(0, 0, 128);
    WORD m_headingFrameStyle = 0;
    WORD m_headingFormat = 0x829;  // DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX
    int m_headingHeight = 18;
    HFONT m_headingFont = nullptr;
    CWnd* m_headingParent = nullptr;  // null: the list's parent
    HBITMAP m_emptyPicture = nullptr;
    BOOL m_ownsPicture = 1;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Shares a client width out between the columns.
    void ShareWidth(int width);

private:
    struct RowRecord {
        UINT_PTR data = 0;
        std::vector<std::string> texts;  // grown on demand
        LONG values[kMaxListColumns] = {};
    };
    RowRecord* Record(int row);
    RowRecord* NewRecord(UINT_PTR data);
    int AverageCharWidth(int charClass);
    // Label i's rectangle in the heading parent.
    RECT HeadingRect(int column) const;
    HWND HeadingParent() const;

    std::unordered_map<RowRecord*, std::unique_ptr<RowRecord>> m_records;
    std::unique_ptr<C3DStatic> m_headings[kMaxListColumns];
};
