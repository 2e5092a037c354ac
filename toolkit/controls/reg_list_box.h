#pragma once
// C3DRegListBox: the register (ledger) list. Its current row is edited in
// place by one toolkit control per column laid over the row; Tab moves across
// the columns, the arrow keys and Enter between rows, and a row is committed
// when the user leaves it. It knows nothing of what the rows mean: whether a
// row may be left, is valid, was committed or may be deleted, and whether a
// value changed, it asks its owner with the messages below (wParam is always
// the owner tag); the owner answers.

#include <memory>
#include <string>

#include "platform/base/runtime_class.h"
#include "toolkit/controls/multi_col_list_box.h"

// Messages to the owner (the list's owner, else its parent).
constexpr UINT kRegAskDelete = 1326;     // Ctrl+D; non-zero: delete (then kRegDeleting)
constexpr UINT kRegAskCommit = 1327;     // leaving a modified row; non-zero: commit first
constexpr UINT kRegValidate = 1328;      // non-zero: the modified row is valid
constexpr UINT kRegAskTabCommit = 1329;  // Tab leaves the list; non-zero: commit first
constexpr UINT kRegCommitted = 1335;
constexpr UINT kRegDeleting = 1336;       // non-zero: delete
constexpr UINT kRegPlaced = 1337;         // lParam the editor under the last click, or null
constexpr UINT kRegValueChanged = 1338;   // lParam the focus; non-zero: the row is modified
constexpr UINT kRegPlacedPosted = 1339;   // posted
constexpr UINT kRegReadOnlyClick = 1340;  // lParam MAKELPARAM(column, row)
constexpr UINT kRegClickBelow = 1341;
constexpr UINT kRegAcceptObject = 1349;  // while filling: lParam the object; non-zero: give it a row

// From the owner to the list: move to the next cell (wParam the editor's id
// with the key in the high word, lParam the editor), as an editor's own key.
constexpr UINT kRegNextCell = 1228;
static_assert(kRegNextCell == C3DM_EDITORKEY);

// The words of the register messages.
inline int RegisterNumberOf(WPARAM wParam) { return static_cast<int>(wParam); }
// 1340: the clicked cell, both 0-based.
struct RegCellClick {
    int row;
    int column;
};
inline RegCellClick RegCellClickOf(LPARAM lParam) {
    const auto words = static_cast<DWORD>(lParam);
    return RegCellClick{HIWORD(words), LOWORD(words)};
}
// 1337 and 1338: the control about to get or holding the focus.
inline HWND RegFocusOf(LPARAM lParam) { return reinterpret_cast<HWND>(lParam); }
// 1349: the object asking for a row.
template <typename T>
T* RegObjectOf(LPARAM lParam) {
    return reinterpret_cast<T*>(lParam);
}
// 1228: the editor's id and the key.
inline WPARAM MakeRegNextCell(UINT editorId, UINT key) {
    return MAKEWPARAM(static_cast<WORD>(editorId), static_cast<WORD>(key));
}
inline UINT RegNextCellEditorId(WPARAM wParam) { return LOWORD(static_cast<DWORD>(wParam)); }
inline UINT RegNextCellKey(WPARAM wParam) { return HIWORD(static_cast<DWORD>(wParam)); }

// Column editors are child windows of the list with these ids (+ column).
constexpr UINT kRegEditorFirstId = 24000;

class C3DRegListBox : public C3DMultiColListBox {
    DECLARE_DYNCREATE(C3DRegListBox)
public:
    C3DRegListBox();
    ~C3DRegListBox() override;

    using C3DMultiColListBox::SetColumn;
    // One column's widths in pixels, alignment, heading and editor; made
    // before the editors are created. Grows the column count to the column.
    BOOL SetColumn(int column, int minimum, int maximum, UINT align, const char* heading,
                   const CRuntimeClass* editorClass, const char* editorWindowClass, DWORD editorStyle,
                   int widthReduction);
    // A column's editor (columns from 1), null past the column count.
    CWnd* GetColumnObject(int column) const;
    // Takes a column's editor (columns from 1) out of the list without
    // destroying its window, so that a list whose editor is replaced while
    // that editor is still at work can keep it until later; null when none.
    std::unique_ptr<CWnd> ReleaseColumnObject(int column);

    virtual BOOL ValidateRow();
    virtual void PaintRowBackground(HDC hdc, const RECT& rect, BOOL skip);
    virtual void RelayoutEdits();
    virtual void MoveToNextColumn(UINT editorId, BOOL byEnter);
    virtual BOOL SelectRow(int row, BOOL force);
    virtual BOOL HandleKey(UINT key);
    virtual int GetColumnAfterRowChange(BOOL backwards);

    void SetCurrentRow(int row) override;
    void PaintEmptyArea(HDC hdc) override;
    void DrawItemContent(HDC hdc, DRAWITEMSTRUCT* dis, const RECT& rect) override;
    BOOL SetCellText(int row, int column, const char* text, BOOL redraw) override;
    void DrawCellText(HDC hdc, const char* text, int column, RECT rect, LONG value) override;

    void CreateColumnEdits();
    void CreateColumnEdit(const RECT& rect, int column);
    void ShowColumnEdits(BOOL show);
    void PlaceColumnEdits();
    void FocusColumn(int column);
    BOOL CommitRow(BOOL selectAppended);
    void AddEmptyRow(BOOL select);
    void DeleteRow();
    void RequestDelete();
    void BeginEditSelection();
    void SetCellValue(int row, int column, double number, BOOL redraw);

    BOOL m_enterMovesAcross = 0;
    DWORD m_editorStyles[kMaxListColumns] = {};
    int m_widthReductions[kMaxListColumns] = {};
    const CRuntimeClass* m_editorClasses[kMaxListColumns] = {};
    std::string m_editorWindowClasses[kMaxListColumns];
    BOOL m_noticesSuppressed = 0;
    BOOL m_beepOnDelete = 0;
    BOOL m_beepOnCommit = 0;
    BOOL m_viewUnscrolled = 0;
    BOOL m_keepNewRow = 1;
    UINT_PTR m_newRowData = static_cast<UINT_PTR>(-1);
    BOOL m_rowModified = 0;
    POINT m_lastClick{0, 0};
    int m_focusColumn = 0;
    int m_placedRow = -1;
    int m_targetRow = -1;
    BOOL m_busy = 0;
    WPARAM m_ownerTag = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT AskOwner(UINT msg, LPARAM lParam = 0);
    bool IsReadOnly(int column);
    HWND Editor(int column) const;
    int EditorIndex(HWND hwnd) const;
    // Whole rows that fit the list.
    int VisibleRows();
    void SetTopIndex(int top);
    void OnEditorKey(WPARAM wParam);
    void OnMouse(LPARAM lParam, WPARAM wParam);
    void OnFocus(HWND from);
    void OnScroll(UINT msg, WPARAM wParam, LPARAM lParam);
    // The editor's whole text: the buffer grows until the text fits.
    std::string EditorText(int column);

    std::unique_ptr<CWnd> m_editors[kMaxListColumns];
};
