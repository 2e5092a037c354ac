#pragma once
// CSDRegCtl: the what-if page's register of assumptions, two columns: the
// assumption's name and its value. The value is edited in place by a spin
// suited to the assumption's kind (an age, a percentage, an amount, a rate
// of return) or only shown; after every row change the focus goes to the
// value. The rows' data are the page's CAssumptionItem objects.

#include <cstdint>
#include <memory>

#include "toolkit/controls/reg_list_box.h"

class CAssumptionItem;

// The list's columns: the name and the value.
constexpr int kWhatIfNameColumn = 1;
constexpr int kWhatIfValueColumn = 2;

class CSDRegCtl : public C3DRegListBox {
    DECLARE_DYNCREATE(CSDRegCtl)
public:
    // The style colours 3 (rows) and 9 (headings), the application's
    // palette, centred headings; the focus on the value column.
    CSDRegCtl();
    ~CSDRegCtl() override;

    // Leaving a modified row commits it first (false, the row kept, when it
    // does not commit); a row whose assumption has another kind of value
    // gets a new value editor, whose range and step are the assumption's.
    BOOL SelectRow(int row, BOOL force) override;
    int GetColumnAfterRowChange(BOOL) override { return kWhatIfValueColumn - 1; }

    // Remembers where the editors stand; once, after they are made.
    void RecordEditorRects();
    // The row's assumption; null past the rows.
    CAssumptionItem* GetRowItem(int row);
    // The kind of value the value editor edits; -1 before the first.
    int16_t GetEditorKind() const { return m_editorKind; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Replaces the value editor by one for the kind; the old one is kept,
    // hidden, until the next change, for it may be the window at work.
    void ChangeValueEditor(int16_t kind);
    void SetValueLimits(CAssumptionItem& item);
    // The platform selection back on the row being edited.
    void KeepPlacedRow();

    int16_t m_editorKind = -1;
    RECT m_editorRects[2] = {};
    std::unique_ptr<CWnd> m_retiredEditor;
};
