// The insurance planner's Events tab: the plan's future events with the
// person's choice of those the insurance should still pay for.

#include "core/format_number.h"
#include "core/text_substitution.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "pages/ins_plan_dlg.h"
#include "plan/fin_obj.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "toolkit/controls/toolkit_globals.h"

namespace {

// The template's hidden headings give the columns their widths and texts.
constexpr int kHeadingIds[] = {1622, 1621, 2088, 2090};
constexpr int kIncludeColumn = 1;
constexpr int kEventNameColumn = 2;
constexpr int kEventDateColumn = 3;
constexpr int kEventAmountColumn = 4;
// The spouse's two instructions.
constexpr std::pair<int, int> kSpouseEventTexts[] = {{2195, 2193}, {2197, 2194}};

}  // namespace

bool CInsEventsList::IsIncluded(int row) { return GetCellData(row, kIncludeColumn) != 0; }

void CInsEventsList::SetIncluded(int row, bool included) {
    SetCellData(row, kIncludeColumn, included ? 1 : 0);
    if (m_hWnd) Invalidate(FALSE);
}

void CInsEventsList::SetAllIncluded(bool included) {
    for (int row = 0; row < GetCount(); ++row) SetIncluded(row, included);
}

void CInsEventsList::Toggle(int row) {
    if (row < 0 || row >= GetCount()) return;
    SetIncluded(row, !IsIncluded(row));
    // The dialog hears of the change as of a new choice in the list.
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CInsEventsList::DrawCellText(HDC hdc, const char* text, int column, RECT rect, LONG value) {
    if (column == kIncludeColumn - 1) {
        if (value != 0 && CheckIcon()) DrawIcon(hdc, rect.left + 2, rect.top, CheckIcon());
        return;
    }
    C3DMultiColListBox::DrawCellText(hdc, text, column, rect, value);
}

LRESULT CInsEventsList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN && wParam == VK_SPACE) {
        Toggle(GetCurSel());
        return 0;
    }
    if (msg == WM_LBUTTONDOWN) {
        const LRESULT result = C3DMultiColListBox::WindowProc(msg, wParam, lParam);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (ColumnFromX(p.x - ItemArea().left) == kIncludeColumn - 1) Toggle(ItemFromPoint(p));
        return result;
    }
    return C3DMultiColListBox::WindowProc(msg, wParam, lParam);
}

void CInsPlanDlg::PrepareEvents() {
    if (std::exchange(m_prepared[kInsPlanEventsTab], true) || !m_events.m_hWnd) return;
    m_events.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(ToolkitGlobals().GetRoleFont(1)));
    m_events.m_selectedFont = ToolkitGlobals().GetRoleFont(2);
    m_events.m_columnCount = kEventAmountColumn;
    for (int column = 1; column <= kEventAmountColumn; ++column) {
        RECT r{};
        CWnd* heading = GetControlRect(kHeadingIds[column - 1], &r);
        const int width = r.right - r.left;
        // The event's name takes what the other columns leave.
        m_events.SetColumn(column, width, column == kEventNameColumn ? -1 : width, kCharClassPixels);
        if (heading) m_events.SetColumnHeading(column, heading->GetWindowText().c_str());
    }
    m_events.SetColumnAlign(kEventAmountColumn, DT_RIGHT);
    FillEventsList();
    if (!IsFirstPerson())
        for (const auto& [from, to] : kSpouseEventTexts) CopyText(from, to);
}

void CInsPlanDlg::FillEventsList() {
    m_events.RemoveAllRows(FALSE);
    for (CFinObj* event : CollectNeedsEvents(m_doc)) {
        const int row = m_events.AddRow(reinterpret_cast<UINT_PTR>(event), nullptr);
        if (row < 0) continue;
        std::string name = event->GetName();
        ApplySubstitutions(name);
        m_events.SetCellText(row, kEventNameColumn, name.c_str(), FALSE);
        m_events.SetCellText(row, kEventDateColumn, SDateDisplayText(event->GetStartDate(), &m_doc).c_str(), FALSE);
        m_events.SetCellText(row, kEventAmountColumn, FormatMoney(NeedsEventAmount(*event).Get(), 0).c_str(), FALSE);
        m_events.SetIncluded(row, IsEventIncluded(*event, IsFirstPerson()));
    }
}

void CInsPlanDlg::StoreEventChoices() {
    if (!m_events.m_hWnd) return;
    for (int row = 0; row < m_events.GetCount(); ++row)
        if (auto* event = reinterpret_cast<CFinObj*>(m_events.GetRowData(row)))
            SetEventIncluded(*event, IsFirstPerson(), m_events.IsIncluded(row));
}
