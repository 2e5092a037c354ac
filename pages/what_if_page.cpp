/*
 * Lets the user try other values for the plan's assumptions and see what they do to the funding
 * gauge, the status light and four projected amounts. Automatic recalculation is off while the
 * page is open, so an edit only marks the figures as stale until Recalc or Solve It runs. The list
 * reports to the page through PlanWindowProc and OnListMessage: a change sets the marks, a commit
 * stores the row, and an abandoned edit puts the earlier marks back. Both buttons commit the row
 * being edited before they calculate. The rows hold plain pointers to the items in m_assumptions,
 * so the two must be refilled together.
 */
#include "pages/what_if_page.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/current_plan.h"
#include "core/format_number.h"
#include "document/moxdoc.h"
#include "interview/interview_messages.h"
#include "interview/model/register_columns.h"
#include "pages/model/what_if_figures.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "pages/plan_status_light.h"
#include "pages/solving_dlg.h"
#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/toolkit_fonts.h"

IMPLEMENT_DYNCREATE(CSDRegDlg, CBookDlg)

namespace {

constexpr int kColumnCount = 2;
// The invisible buttons whose widths and texts make the columns.
constexpr int kColumnHeadingIds[kColumnCount] = {1900, 1904};
constexpr DWORD kColumnEditorStyles[kColumnCount] = {0x84, 0x86};  // multi-line, scrolling; the value right-aligned
constexpr UINT kColumnAligns[kColumnCount] = {0, DT_RIGHT};
constexpr UINT kNameFormat = 0x824;    // DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX
constexpr UINT kValueFormat = 0x826;   // the same, right-aligned
constexpr UINT kResultFormat = 0x802;  // DT_RIGHT | DT_NOPREFIX
constexpr int kHeadingUnits = 12;
constexpr int kHeadingFont = 3;

using namespace what_if_page_ids;  // its dialogs' ids, named in resources/pages.rc

constexpr UINT kSolvableMessage = 6622;
constexpr UINT kNotSolvableMessage = 6695;

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

const int kResultIds[] = {kInvestmentsAtRetirementId, kHomesAtRetirementId, kInvestmentsAtEndId, kHomesAtEndId};

// FromHandlePermanent finds only windows that already have a C++ object attached. A missing
// control, or one of another class, gives null, which callers must test for.
template <typename T>
T* ControlOf(CWnd& page, int id) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, id)));
}

void Enable(CWnd& page, int id, BOOL enable) {
    if (HWND item = ::GetDlgItem(page.m_hWnd, id)) ::EnableWindow(item, enable);
}

void Show(CWnd& page, int id, bool show) {
    if (HWND item = ::GetDlgItem(page.m_hWnd, id)) ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
}

}  // namespace

CSDRegDlg::CSDRegDlg() : CBookDlg(kWhatIfTemplate, nullptr) {
    // The list's entry names no class because OnInitDialog attaches the m_list member to that
    // control itself.
    static const ControlClassEntry controls[] = {
        {kYearsFundedGaugeId, RUNTIME_CLASS(C3DGauge)},
        {kRecalcButtonId, RUNTIME_CLASS(C3DBtnRecalc)},
        {kSolveItButtonId, RUNTIME_CLASS(C3DBtnSolve)},
        {kWhatIfStatusId, RUNTIME_CLASS(C3DStatic)},
        {kInvestmentsAtRetirementId, RUNTIME_CLASS(C3DStatic)},
        {kHomesAtRetirementId, RUNTIME_CLASS(C3DStatic)},
        {kInvestmentsAtEndId, RUNTIME_CLASS(C3DStatic)},
        {kHomesAtEndId, RUNTIME_CLASS(C3DStatic)},
        {kWhatIfListId, nullptr},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

CSDRegDlg::~CSDRegDlg() = default;

// ---- opening and closing

BOOL CSDRegDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    m_doc = GetPlan();
    if (m_doc) {
        // Values change only the marks until the user recalculates or solves.
        m_autoRecalcFound = m_doc->GetAutoRecalc();
        m_autoRecalcTaken = true;
        m_doc->SetAutoRecalc(false);
        // With the automatic setting off, this explicit call brings the figures up to date before
        // UpdateResults first shows them.
        m_doc->Recalc(nullptr, false, true);
    }
    if (auto* gauge = ControlOf<C3DGauge>(*this, kYearsFundedGaugeId)) {
        gauge->m_font = GetToolkitFont(0);
        gauge->m_showRemainder = 1;
    }
    for (int id : kResultIds) {
        if (auto* label = ControlOf<C3DStatic>(*this, id)) {
            label->SetStyle(kFrameSunken, kResultFormat);
            label->m_highlight = RGB(255, 255, 255);
            label->m_shadow = kGrey;
            label->m_marginX = 5;
            label->m_marginY = 1;
        }
    }
    EnableRecalc(true);
    const bool rapido = m_doc && m_doc->IsRapidoPlan();
    // A Rapido plan shows no homes figures: their heading, amounts and note give way to the Rapido
    // note.
    for (int id : {kHomesHeadingId, kHomesAtRetirementId, kHomesAtEndId, kHomesNoteId}) Show(*this, id, !rapido);
    Show(*this, kRapidoNoteId, rapido);
    UpdateResults();

    // Nothing above needs the list, so the results are already on show if it cannot be attached.
    if (!m_list.SubclassDlgItem(kWhatIfListId, this)) return TRUE;
    for (int c = 0; c < kColumnCount; ++c) {
        // The hidden buttons set the layout: one reaching from x = 20 to x = 180 gives a column
        // 160 pixels wide, headed by the button's text. A missing button leaves the rectangle at
        // zero, and so the width.
        HWND heading = ::GetDlgItem(m_hWnd, kColumnHeadingIds[c]);
        RECT r{};
        if (heading) ::GetWindowRect(heading, &r);
        const int width = r.right - r.left;
        m_list.SetColumn(c + 1, width, width, kColumnAligns[c], GetDlgItemString(m_hWnd, kColumnHeadingIds[c]).c_str(),
                         RUNTIME_CLASS(C3DStatic), StaticWndClassName(), kColumnEditorStyles[c], 0);
    }
    m_list.m_headingHeight = DlgUnitsToPixelsY(kHeadingUnits, kHeadingFont);
    // The columns must be described before their editors are made, and the rectangles recorded
    // before the first SetCurrentRow, which may already replace the value editor.
    m_list.CreateColumnEdits();
    m_list.RecordEditorRects();
    m_list.m_keepNewRow = 0;
    CMoxApp* app = GetMoxApp();
    m_list.m_beepOnCommit = app && app->GetProgramProfile().GetBeepOnRecord() ? 1 : 0;
    if (auto* name = dynamic_cast<C3DStatic*>(m_list.GetColumnObject(kWhatIfNameColumn)))
        name->SetStyle(kFrameNone, kNameFormat);
    // No row has been selected yet, so the value column still holds the static named in SetColumn.
    // Later it may hold a spin, and this cast would give null.
    if (auto* value = dynamic_cast<C3DStatic*>(m_list.GetColumnObject(kWhatIfValueColumn)))
        value->SetStyle(kFrameNone, kValueFormat);
    CollectAssumptions(true);
    if (m_list.GetCount() == 0) {
        EnableControls(FALSE);
        return TRUE;
    }
    if (!m_list.IsWindowEnabled()) return TRUE;
    m_list.SetCurrentRow(0);
    FocusValue();
    // FALSE tells the dialog manager that the focus has already been set, so it does not move it
    // to the first control.
    return FALSE;
}

// ---- rows

void CSDRegDlg::CollectAssumptions(bool recollect) {
    // The rows go first because they point at items that the new collection may replace.
    m_list.RemoveAllRows(FALSE);
    // The edited row no longer exists. With the flag left on, the next selection would try to
    // commit it.
    m_list.m_rowModified = 0;
    if (recollect && m_doc) m_doc->GetAssumptions().CollectAssumptions(m_assumptions);
    for (int i = 0; i < m_assumptions.GetSize(); ++i) {
        CAssumptionItem* item = m_assumptions.GetAt(i);
        const int row = m_list.AddRow(reinterpret_cast<UINT_PTR>(item), nullptr);
        if (row >= 0) SetRowTexts(row, *item);
    }
}

// Takes both texts from the item, so after a commit the cell shows the value as the item formats
// it, not as it was typed.
void CSDRegDlg::SetRowTexts(int row, CAssumptionItem& item) {
    m_list.SetCellText(row, kWhatIfNameColumn, item.GetName().c_str(), TRUE);
    m_list.SetCellText(row, kWhatIfValueColumn, item.GetValueText().c_str(), TRUE);
}

void CSDRegDlg::StoreRow(int row, CAssumptionItem& item) {
    const char* cell = m_list.GetCellText(row, kWhatIfValueColumn);
    const std::string text = cell ? cell : "";
    // Text that matches the item's own is not stored, which protects digits the text does not
    // show. If the item holds 6.4837 and both texts read 6.48, the value stays 6.4837 instead of
    // becoming 6.48.
    if (item.TextsEqual(text, item.GetValueText())) return;
    const ScopedCurrentPlan current(m_doc);
    item.SetValueFromText(text);
}

// Goes through all the rows, not just the edited one, because a result found for one assumption
// depends on the values of the others. The list is repainted once at the end, and only if
// something was cleared.
bool CSDRegDlg::ClearSolutions() {
    bool cleared = false;
    for (int row = 0; row < m_list.GetCount(); ++row) {
        CAssumptionItem* item = m_list.GetRowItem(row);
        if (!item || !item->IsSolved()) continue;
        item->ClearSolution();
        SetRowTexts(row, *item);
        cleared = true;
    }
    if (cleared) m_list.Invalidate(TRUE);
    return cleared;
}

// ---- the value's exchange

double CSDRegDlg::ExchangeValue(CDataExchange* pDX) {
    if (m_list.GetCurSel() < 0) return -1;
    return ExchangeCell(pDX, kWhatIfValueColumn);
}

// Chooses the reader by the editor's class. A value that is only shown has no spin, so it returns
// -1 without calling Fail and counts as a successful exchange in TryExchangeCell.
double CSDRegDlg::ExchangeCell(CDataExchange* pDX, int column) {
    if (column < 1 || column > kColumnCount || m_list.GetCurSel() < 0) return -1;
    auto* spin = dynamic_cast<C3DUpDownEdit*>(m_list.GetColumnObject(column));
    if (!spin || !spin->m_hWnd) return -1;
    const HWND editor = spin->m_hWnd;
    double value = 0;
    bool read = true;
    if (spin->IsKindOf(RUNTIME_CLASS(C3DSpinROR)) || spin->IsKindOf(RUNTIME_CLASS(C3DSpinPercent))) {
        // The percentage reader tells the user itself.
        if (!GetPercentText(editor, value)) pDX->Fail();
    } else if (spin->IsKindOf(RUNTIME_CLASS(C3DSpinAmount))) {
        read = GetAmountText(editor, value, 0);
    } else if (spin->IsKindOf(RUNTIME_CLASS(C3DSpinAge))) {
        int16_t whole = 0;
        read = GetShortText(editor, whole);
        value = whole;
    }
    // Fail throws, so an unreadable value reaches neither the range check nor the spin button.
    // Only amounts and ages can arrive here with read false.
    if (!read) {
        MoxMessageBox(register_message::kAmountRange, MB_OK, -1);
        pDX->Fail();
    }
    // An age outside its range is refused, naming the range, as the people's
    // pages refuse it; the other values are brought into theirs.
    if (spin->IsKindOf(RUNTIME_CLASS(C3DSpinAge)) && !WithinFieldRange(editor, value, true)) pDX->Fail();
    // The figure returned is the one read from the text, even where the button brings its own
    // value into range.
    spin->GetSpinButton()->SetValue(value, TRUE);
    return value;
}

bool CSDRegDlg::TryExchangeCell(int column) {
    return Exchanges([this, column](CDataExchange* dx) { ExchangeCell(dx, column); });
}

bool CSDRegDlg::TryExchangeValue() {
    return Exchanges([this](CDataExchange* dx) { ExchangeValue(dx); });
}

// Turns the exception raised by Fail into false. Only CUserException is caught; other exceptions
// pass on to the caller.
bool CSDRegDlg::Exchanges(const std::function<void(CDataExchange*)>& exchange) {
    CDataExchange dx(this, TRUE);
    try {
        exchange(&dx);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

// ---- the page's state

BOOL CSDRegDlg::IsModified() { return CBookDlg::IsModified() || m_list.m_rowModified; }

// Having nothing to commit counts as success, so FALSE means that a modified row was refused.
BOOL CSDRegDlg::CommitPending() { return !m_list.m_hWnd || !m_list.m_rowModified || m_list.CommitRow(TRUE); }

// Passing true does not force the button on: it is enabled only while the plan carries the
// recalculation mark. Passing false always disables it.
void CSDRegDlg::EnableRecalc(bool allowed) {
    Enable(*this, kRecalcButtonId, allowed && m_doc && m_doc->GetChanges().TestDirty(kDirtyRecalc));
}

void CSDRegDlg::EnableControls(BOOL enable) {
    m_list.EnableWindow(enable);
    m_list.ShowColumnEdits(enable);
    Enable(*this, kSolveItButtonId, enable);
    EnableRecalc(enable != FALSE);
}

void CSDRegDlg::FocusValue() {
    if (m_list.m_hWnd && m_list.IsWindowEnabled()) m_list.FocusColumn(kWhatIfValueColumn - 1);
}

void CSDRegDlg::RefreshPage(int sender, int hint, LPARAM hintObject) {
    CBookDlg::RefreshPage(sender, hint, hintObject);
    if (!m_list.m_hWnd) return;
    EnableRecalc(true);
    UpdateResults();
    // The selection is read before CollectAssumptions empties the list.
    const int current = m_list.GetCurSel();
    CollectAssumptions(true);
    // The row number is kept where it still exists. With 4 rows left, a former row 2 stays 2,
    // while row 5 or no selection (-1) becomes row 0.
    if (m_list.GetCount() > 0) m_list.SetCurrentRow(current < m_list.GetCount() ? std::max(current, 0) : 0);
}

// ---- results

void CSDRegDlg::UpdateGauge() {
    auto* gauge = ControlOf<C3DGauge>(*this, kYearsFundedGaugeId);
    if (!gauge || !m_doc) return;
    // The gauge keeps showing figures when they are stale; only the colours change, from green and
    // red to two greys.
    const bool stale = m_doc->GetChanges().TestDirty(kDirtyRecalc);
    gauge->m_barColor = stale ? kGrey : kGreen;
    gauge->m_remainderColor = stale ? kLightGrey : kRed;
    const WhatIfGauge figures = ComputeWhatIfGauge(*m_doc);
    gauge->m_majorStep = figures.majorStep;
    gauge->SetRange(figures.minimum, figures.maximum);
    gauge->SetPos(figures.position);
    gauge->Invalidate(TRUE);
}

void CSDRegDlg::ShowStatus() {
    if (!m_doc) return;
    const PlanStatusDisplay status = m_doc->GetProjection().DescribePlanStatus(false, 1, -1);
    ShowPlanStatusLight(::GetDlgItem(m_hWnd, kWhatIfStatusId), status, status.message.value_or(status.headline));
}

// No amount and an amount of zero are different cases: the first empties and disables the field,
// the second is shown as money in an enabled one.
void CSDRegDlg::ShowResult(int id, const std::optional<CCell>& amount) {
    if (!::GetDlgItem(m_hWnd, id)) return;
    ::SetDlgItemText(m_hWnd, id, amount ? FormatMoney(amount->Get(), 0).c_str() : "");
    Enable(*this, id, amount.has_value());
}

void CSDRegDlg::UpdateResults() {
    if (!m_doc) return;
    UpdateGauge();
    ShowStatus();
    const bool rapido = m_doc->IsRapidoPlan();
    // This undoes the greying done by OnValueChanged. ShowResult then settles each field it fills,
    // while on a Rapido plan the two homes fields stay disabled because of the early return.
    for (int id : kResultIds)
        Enable(*this, id, !rapido || id == kInvestmentsAtRetirementId || id == kInvestmentsAtEndId);
    const WhatIfResults results = ComputeWhatIfResults(*m_doc);
    ShowResult(kInvestmentsAtRetirementId, results.atRetirement.investments);
    ShowResult(kInvestmentsAtEndId, results.atEnd.investments);
    if (rapido) return;
    ShowResult(kHomesAtRetirementId, results.atRetirement.homesAssets);
    ShowResult(kHomesAtEndId, results.atEnd.homesAssets);
}

// ---- the list's messages

LRESULT CSDRegDlg::OnValueChanged() {
    // The copy must be taken before SetDirty and only at the first change. When three characters
    // are typed, the second and third find it already there, so it still holds the marks from
    // before the edit.
    if (m_doc && !m_marksBeforeEdit) m_marksBeforeEdit = m_doc->GetChanges();
    if (m_doc) m_doc->SetDirty(kDirtyRecalc);
    // A disabled button means the figures were current until now, so the gauge and amounts are
    // greyed at this point. Later keystrokes find the button enabled and skip the work.
    if (HWND recalc = ::GetDlgItem(m_hWnd, kRecalcButtonId); recalc && !::IsWindowEnabled(recalc)) {
        ::EnableWindow(recalc, TRUE);
        UpdateGauge();
        for (int id : kResultIds) Enable(*this, id, FALSE);
    }
    ClearSolutions();
    return 1;
}

void CSDRegDlg::OnRowCommitted() {
    // The row committed is the one the editors stand on, which need not be the row now being
    // selected.
    const int row = m_list.m_placedRow;
    bool stored = false;
    if (CAssumptionItem* item = m_list.GetRowItem(row)) {
        const char* cell = m_list.GetCellText(row, kWhatIfValueColumn);
        // The comparison has to come before StoreRow, which brings the item into line with the
        // cell and would hide the change.
        stored = !item->TextsEqual(cell ? cell : "", item->GetValueText());
        StoreRow(row, *item);
        SetRowTexts(row, *item);
    }
    ClearSolutions();
    // A stored change leaves the plan marked for recalculation and drops the saved marks. A commit
    // that changed nothing returns the plan to its state before the typing.
    if (stored)
        m_marksBeforeEdit.reset();
    else
        PutBackMarks();
}

void CSDRegDlg::PutBackMarks() {
    if (!m_marksBeforeEdit || !m_doc) return;
    // The whole record of changes is replaced, and this comes before the two calls below because
    // both read the recalculation mark from it.
    m_doc->GetChanges() = *m_marksBeforeEdit;
    m_marksBeforeEdit.reset();
    EnableRecalc(true);
    UpdateResults();
}

void CSDRegDlg::OnEditorsPlaced() {
    // Editors placed afresh over a row that holds no change: whatever was
    // typed was abandoned (Escape) and never stored.
    if (!m_list.m_rowModified) PutBackMarks();
    // With no row selected the item is null, and Solve It is disabled.
    const CAssumptionItem* item = m_list.GetRowItem(m_list.GetCurSel());
    Enable(*this, kSolveItButtonId, item && item->IsSolvable());
}

// TRUE means the message was handled and result holds the answer to send back; FALSE lets it go on
// to the other handlers.
BOOL CSDRegDlg::OnListMessage(UINT msg, LPARAM, LRESULT* result) {
    switch (msg) {
    // These are simply answered with 1. Of the list's questions, only kRegValidate below can be
    // refused, when the editor's value does not exchange.
    case kRegAskCommit:
    case kRegAskTabCommit:
    case kRegDeleting:
    case kRegPlacedPosted: *result = 1; return TRUE;
    case kRegValidate: *result = TryExchangeValue() ? 1 : 0; return TRUE;
    case kRegCommitted:
        OnRowCommitted();
        *result = 1;
        return TRUE;
    case kRegPlaced:
        OnEditorsPlaced();
        *result = 1;
        return TRUE;
    case kRegValueChanged: *result = OnValueChanged(); return TRUE;
    default: return FALSE;
    }
}

// ---- keys, clicks and commands

bool CSDRegDlg::IsInValueEditor(HWND hwnd) {
    CWnd* editor = m_list.GetColumnObject(kWhatIfValueColumn);
    // Windows inside the editor count as the editor, so a key or the focus on one of its children
    // is treated the same way.
    return hwnd && editor && editor->m_hWnd && (hwnd == editor->m_hWnd || ::IsChild(editor->m_hWnd, hwnd));
}

// Returning true swallows the press, and false lets it continue to the window it was meant for.
bool CSDRegDlg::OnListPress(const MSG& msg) {
    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    ::MapWindowPoints(msg.hwnd, m_list.m_hWnd, &p, 1);
    // The scroll bar beside the rows takes its own presses.
    const RECT rows = m_list.ItemArea();
    if (!PtInRect(&rows, p)) return false;
    const int row = m_list.ItemFromPoint(p);
    // A press in the row area but below the last row is swallowed, leaving the selection alone.
    if (row < 0) return true;
    // ColumnFromX counts from 0 and measures from the left edge of the rows, so its 1 becomes 2,
    // the value column.
    const int column = m_list.ColumnFromX(p.x - m_list.ItemArea().left) + 1;
    if (column < 1 || column > kColumnCount) return false;
    const int current = m_list.GetCurSel();
    // A value that does not exchange keeps its row.
    if (row != current && m_list.m_rowModified && IsInValueEditor(::GetFocus()) && !TryExchangeCell(kWhatIfValueColumn))
        return true;
    // The test looks at the editor now standing in that column. With a spin there, the press goes
    // on to the list or the spin; with a static, the page handles it, either explaining whether
    // the current row can be solved or moving to the row pressed.
    if (!dynamic_cast<C3DStatic*>(m_list.GetColumnObject(column))) return false;
    if (row == current) {
        const CAssumptionItem* item = m_list.GetRowItem(row);
        MoxMessageBox(item && item->IsSolvable() ? kSolvableMessage : kNotSolvableMessage, MB_OK, -1);
    } else {
        m_list.SetCurrentRow(row);
    }
    return true;
}

BOOL CSDRegDlg::PreTranslateMessage(MSG* msg) {
    if (m_list.m_hWnd && m_list.IsWindowEnabled()) {
        const UINT key = static_cast<UINT>(msg->wParam);
        // Tab and Enter are stopped here while a modified value does not exchange, so the focus
        // stays in the editor after the user has been told. An unmodified row lets the keys
        // through.
        if (msg->message == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN) && IsInValueEditor(msg->hwnd) &&
            m_list.m_rowModified && !TryExchangeCell(kWhatIfValueColumn))
            return TRUE;
        if ((msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONDBLCLK) &&
            (msg->hwnd == m_list.m_hWnd || ::IsChild(m_list.m_hWnd, msg->hwnd)) && OnListPress(*msg))
            return TRUE;
    }
    return CBookDlg::PreTranslateMessage(msg);
}

void CSDRegDlg::OnRecalc() {
    // The checks run in this order, and the first to fail leaves the plan uncalculated and the
    // page as it was.
    if (!m_doc || !TryExchangeValue() || !m_list.CommitRow(TRUE)) return;
    m_doc->Recalc(nullptr, false, true);
    EnableRecalc(false);
    UpdateResults();
    FocusValue();
}

void CSDRegDlg::OnSolveIt() {
    if (!m_doc || !m_list.CommitRow(TRUE)) return;
    const int row = m_list.GetCurSel();
    CAssumptionItem* item = m_list.GetRowItem(row);
    if (!item) return;
    const ScopedCurrentPlan current(m_doc);
    // The check is made on the plan before it is recalculated, but acted on afterwards, so the
    // figures are brought up to date even when solving is refused.
    const SolveItRefusal refusal = CheckSolveIt(*m_doc);
    m_doc->Recalc(nullptr, false, true);
    if (refusal == SolveItRefusal::None)
        SolveRow(row, *item);
    else
        MoxMessageBox(SolveItRefusalMessage(refusal), MB_OK | MB_ICONEXCLAMATION, -1);
    UpdateResults();
    EnableRecalc(false);
    // Selecting the row again places the editor over the text that solving may have changed.
    m_list.SetCurrentRow(row);
    FocusValue();
}

void CSDRegDlg::SolveRow(int row, CAssumptionItem& item) {
    // Read before solving, so that the dialog is told how the plan stood with the old value.
    const bool wasWorking = IsWorkingStatus(m_doc->GetPlanStatus());
    // A result already found stands until a value changes.
    if (!item.IsSolved()) item.SolveForAssumption(true);
    // The text is copied now because the commit below clears the results. Any state other than
    // Solved offers the alternative instead.
    const std::string found =
        item.GetState() == SolveState::Solved ? item.GetSolutionText() : item.GetAlternativeText();
    CSolvingDlg solving(SolvingFactsOf(item, wasWorking, *m_doc), this);
    if (solving.DoModal() == kSolvingAccepted) {
        // The exact value first: its text may be rounded, and storing the
        // row clears every result.
        item.ApplySolution();
        m_list.SetCellText(row, kWhatIfValueColumn, found.c_str(), TRUE);
        // OnRowCommitted works on m_placedRow, so the row is named before the page sends itself
        // the message a normal commit sends. If the cell's text matches the item's, StoreRow
        // leaves the exact value alone.
        m_list.m_placedRow = row;
        SendMessage(kRegCommitted, m_list.m_ownerTag, 0);
    }
    // Runs whether the result was accepted or declined, so the plan's figures match the values it
    // now holds.
    m_doc->Recalc(nullptr, false, true);
}

BOOL CSDRegDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    const UINT code = HIWORD(static_cast<DWORD>(wParam));
    const HWND from = reinterpret_cast<HWND>(lParam);
    // The editors tell the list, which tells the page what matters.
    if (from && m_list.m_hWnd && ::IsChild(m_list.m_hWnd, from)) return TRUE;
    // BN_CLICKED is 0, the same code a menu command carries, so the control's handle is tested as
    // well.
    if (code == BN_CLICKED && from) {
        if (id == kSolveItButtonId) {
            OnSolveIt();
            return TRUE;
        }
        if (id == kRecalcButtonId) {
            OnRecalc();
            return TRUE;
        }
    }
    return CBookDlg::OnCommand(wParam, lParam);
}

LRESULT CSDRegDlg::PlanWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The list's messages are tried first and answered directly, without reaching the base class.
    if (OnListMessage(msg, lParam, &result)) return result;
    if (msg == kBeepOnRecordMessage) {
        m_list.m_beepOnCommit = wParam ? 1 : 0;
        return 0;
    }
    // The plan gets back the automatic setting found on opening. The flag makes this happen once,
    // and not at all if the page opened without a plan.
    if (msg == WM_DESTROY && m_autoRecalcTaken && m_doc) {
        m_doc->SetAutoRecalc(m_autoRecalcFound);
        m_autoRecalcTaken = false;
    }
    return CBookDlg::PlanWindowProc(msg, wParam, lParam);
}
