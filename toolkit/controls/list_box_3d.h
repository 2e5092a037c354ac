#pragma once
// C3DListBox: the toolkit's owner-drawn single-column list. It draws its rows
// in its own colours with an optional grid of row lines, can mark selected
// rows with a check icon instead of the highlight, and snaps its height to
// whole rows on its first paint. The platform list keeps the rows, their
// order, the selection and scrolling; this class draws, measures and lays
// out.

#include "platform/win/framework/control_windows.h"
#include "toolkit/controls/control_messages.h"

// The check mark of check mode, from the program's module.
constexpr UINT kListCheckIcon = 30225;
// How far right of the check icon a row's text starts.
constexpr int kCheckTextIndent = 25;

class C3DListBox : public CListBox {
    DECLARE_DYNCREATE(C3DListBox)
public:
    C3DListBox();
    ~C3DListBox() override;

    // Inserts the text (a blank when null) with its item data; an index of
    // -1 appends, one at or past the count goes before the last row. The new
    // index, or LB_ERR.
    virtual int InsertRow(int index, UINT_PTR data, const char* text);
    virtual int AddRow(UINT_PTR data, const char* text);
    // The row's item data, -1 past the end.
    virtual LONG_PTR GetRowData(int index);
    virtual void RemoveRow(int index);
    // Called before a row leaves the platform list.
    virtual void OnRemoveRow(int index);
    // Deletes every row with redrawing off, then repaints once when asked.
    virtual void RemoveAllRows(BOOL redraw);
    virtual void SetCurrentRow(int index);
    virtual void PaintEmptyArea(HDC hdc);
    virtual void LayOut();
    virtual void AfterPaint();
    virtual void OnDestroyRows();
    virtual void DrawItemContent(HDC hdc, DRAWITEMSTRUCT* dis, const RECT& rect);
    virtual void DrawItemBackground(HDC hdc, const RECT& rect, BOOL selected, int row);
    virtual BOOL FormatValue(ValueRecord* record);

    // The last row whose rectangle holds the point, -1 when none.
    int ItemFromPoint(POINT p);
    int GetCount() const;
    int GetCurSel() const;
    int GetTopIndex() const;
    // The rows' area: the client area inside the frame, left of the scroll bar.
    RECT ItemArea() const;

    void DrawItem(DRAWITEMSTRUCT* dis) override;
    void MeasureItem(MEASUREITEMSTRUCT* mis) override;

    int m_itemHeight;
    BOOL m_rowLines = 1;
    BOOL m_laidOut = 0;
    BOOL m_focusRect = 1;
    COLORREF m_backColor;
    COLORREF m_textColor;
    COLORREF m_highlightColor;
    COLORREF m_highlightTextColor;
    HFONT m_selectedFont;  // null: none
    HPALETTE m_palette = nullptr;
    BOOL m_checkMode = 0;
    HICON m_checkIcon = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    // The check icon, loaded on first use.
    HICON CheckIcon();
    // Redrawing off and on (WM_SETREDRAW).
    void SetRedraw(BOOL on);

private:
    LRESULT OnScroll(UINT msg, WPARAM wParam, LPARAM lParam);
};
