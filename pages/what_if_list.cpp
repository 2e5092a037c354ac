/*
 * Keeps a two-column register in which the value column's editor changes with the kind of
 * assumption on the selected row. SelectRow drives the work: it commits a modified row, replaces
 * the editor when the kind differs, sets the range and step, moves the platform selection and then
 * places the editors. Replacement editors are created in the rectangles RecordEditorRects
 * measured, so that call must come after the first editors exist and before a row is selected.
 */
#include "pages/what_if_list.h"

#include <algorithm>

#include "core/assumption_item.h"
#include "platform/base/scoped_value.h"
#include "platform/win/dialog.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "shell/display_palette.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/style_services.h"

IMPLEMENT_DYNCREATE(CSDRegCtl, C3DRegListBox)

namespace {

constexpr int kRowColor = 3;
constexpr int kHeadingColor = 9;
constexpr WORD kCentredHeading = 0x825;  // DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX

// The value editor of each kind of value.
const CRuntimeClass* EditorClassOf(int16_t kind) {
    switch (kind) {
    case kValueKindWhole: return RUNTIME_CLASS(C3DSpinAge);
    case kValueKindFraction: return RUNTIME_CLASS(C3DSpinPercent);
    case kValueKindAmount: return RUNTIME_CLASS(C3DSpinAmount);
    case kValueKindReturnRate: return RUNTIME_CLASS(C3DSpinROR);
    default: return RUNTIME_CLASS(C3DStatic);
    }
}

// The test relies on the spin kinds being numbered in one run. A kind added between these two also
// needs a case in EditorClassOf, or a static would be made with the edit window class.
bool IsSpinKind(int16_t kind) { return kind >= kValueKindWhole && kind <= kValueKindReturnRate; }

double Number(const AssumptionValue& value) { return value.IsWhole() ? value.GetWhole() : value.GetCell().Get(); }

}  // namespace

CSDRegCtl::CSDRegCtl() {
    m_backColor = GetStyleColor(kRowColor);
    m_headingBackColor = GetStyleColor(kHeadingColor);
    m_palette = GetAppPalette();
    m_headingFrameStyle = 0;
    m_headingFormat = kCentredHeading;
    // Focus columns count from 0, so the value column is 1 here, while GetColumnObject counts from
    // 1 and takes 2 for the same column.
    m_focusColumn = kWhatIfValueColumn - 1;
}

CSDRegCtl::~CSDRegCtl() = default;

void CSDRegCtl::RecordEditorRects() {
    for (int c = 0; c < 2; ++c) {
        CWnd* editor = GetColumnObject(c + 1);
        if (!editor || !editor->m_hWnd) continue;
        RECT r{};
        ::GetWindowRect(editor->m_hWnd, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        // The value's spin stays off the scroll bar, where a click near the
        // bar's arrow would spin the value instead.
        r.right = std::min(r.right, ItemArea().right);
        m_editorRects[c] = r;
    }
}

// Row numbers outside the list give null, so a GetCurSel result of -1 can be passed straight in.
// The cast holds only while every row is added with a CAssumptionItem pointer as its data.
CAssumptionItem* CSDRegCtl::GetRowItem(int row) {
    if (row < 0 || row >= GetCount()) return nullptr;
    return reinterpret_cast<CAssumptionItem*>(GetRowData(row));
}

void CSDRegCtl::KeepPlacedRow() {
    const ScopedValue<BOOL> busy(m_busy, 1);
    SendMessage(LB_SETCURSEL, static_cast<WPARAM>(m_placedRow));
}

BOOL CSDRegCtl::SelectRow(int row, BOOL force) {
    m_targetRow = row;
    if (m_rowModified) {
        CWnd* owner = GetOwner();
        HWND target = owner ? owner->GetSafeHwnd() : ::GetParent(m_hWnd);
        // The page always wants the row committed before moving on.
        if (!force && target) ::SendMessage(target, kRegAskCommit, m_ownerTag, 0);
        // A failed validation skips the commit. Either failure returns before redraw is switched
        // off, with the selection put back on the edited row.
        if (!ValidateRow() || !CommitRow(TRUE)) {
            KeepPlacedRow();
            return FALSE;
        }
    }
    // No return may come between this and SetRedraw(TRUE), or the list would stop painting.
    SetRedraw(FALSE);
    if (GetCurSel() != m_targetRow) {
        if (CAssumptionItem* item = GetRowItem(m_targetRow)) {
            // Making the editor and its spin writes texts the user never typed.
            const BOOL quiet = m_noticesSuppressed;
            m_noticesSuppressed = 1;
            const int16_t kind = item->GetSource()->AssumptionValueKind(item->GetId());
            // The editor is replaced first because the limits go to whichever spin stands in the
            // column. They are set even when the kind stays the same, since two percentages can
            // have different ranges.
            if (kind != m_editorKind) ChangeValueEditor(kind);
            if (IsSpinKind(kind)) SetValueLimits(*item);
            m_noticesSuppressed = quiet;
        }
        m_focusColumn = GetColumnAfterRowChange(FALSE);
        SendMessage(LB_SETCURSEL, static_cast<WPARAM>(m_targetRow));
    }
    SetRedraw(TRUE);
    PlaceColumnEdits();
    if (CWnd* editor = GetColumnObject(m_focusColumn + 1); editor && editor->m_hWnd) {
        editor->SendMessage(EM_SETSEL, 0, -1);
        editor->SendMessage(EM_SCROLLCARET);
    }
    return TRUE;
}

void CSDRegCtl::ChangeValueEditor(int16_t kind) {
    const int index = kWhatIfValueColumn - 1;
    // This destroys the editor retired by the previous change, so at most one hidden editor is
    // kept.
    m_retiredEditor.reset();
    m_retiredEditor = ReleaseColumnObject(kWhatIfValueColumn);
    if (m_retiredEditor && m_retiredEditor->m_hWnd) m_retiredEditor->ShowWindow(SW_HIDE);
    // CreateColumnEdit is given only a rectangle and an index, so both class entries must name the
    // new kind before it is called.
    m_editorClasses[index] = EditorClassOf(kind);
    m_editorWindowClasses[index] = IsSpinKind(kind) ? EditWndClassName() : StaticWndClassName();
    m_editorKind = kind;
    CreateColumnEdit(m_editorRects[index], index);
    if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetColumnObject(kWhatIfValueColumn))) {
        // The row's frame is the list's; the editor draws none of its own.
        spin->m_frame = 0;
        spin->GetSpinButton()->m_frame = 0;
        // Its style limits its text as it does in the pages' fields.
        spin->SendMessage(kStyleAttachedMessage);
    }
}

void CSDRegCtl::SetValueLimits(CAssumptionItem& item) {
    auto* spin = dynamic_cast<C3DUpDownEdit*>(GetColumnObject(kWhatIfValueColumn));
    if (!spin) return;
    CAssumptionSource* source = item.GetSource();
    AssumptionValuePtr low, high;
    source->AssumptionLimits(item.GetId(), low, high);
    // A range needs both ends; if either is missing, SetRange is not called. The step is set
    // independently.
    if (low && high) spin->SetRange(Number(*low), Number(*high));
    if (const AssumptionValuePtr step = source->AssumptionSpinStep(item.GetId())) spin->SetStep(Number(*step));
}

LRESULT CSDRegCtl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // For WM_SETFOCUS, wParam is the window losing the focus. Only a neighbour in the tab order,
    // before or after the list, redirects the focus to the editor; the base class still gets the
    // message.
    if (msg == WM_SETFOCUS) {
        // Tabbing into the list lands in the value's editor.
        const HWND from = reinterpret_cast<HWND>(wParam);
        HWND dialog = ::GetParent(m_hWnd);
        if (from && dialog &&
            (from == GetNextDlgTabItem(dialog, m_hWnd, TRUE) || from == GetNextDlgTabItem(dialog, m_hWnd, FALSE)))
            FocusColumn(m_focusColumn);
    }
    return C3DRegListBox::WindowProc(msg, wParam, lParam);
}
