#include "interview/rate_calendar.h"

#include <algorithm>
#include <cmath>

#include "core/current_plan.h"
#include "core/format_number.h"
#include "document/moxdoc.h"
#include "interview/model/rate_entry.h"
#include "interview/plan_window.h"
#include "interview/rate_ctl.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DRateCalndrListBox, CGridPopdownList)
IMPLEMENT_DYNCREATE(C3DPopdownRateCalndr, CGridPopdown)

namespace {

// A page start within 0 to 94.5, moved in half points.
float ClampedStart(float start) {
    while (start < 0) start += C3DPopdownRateCalndr::kStep;
    while (start > C3DPopdownRateCalndr::kLastStart) start -= C3DPopdownRateCalndr::kStep;
    return start;
}

}  // namespace

int C3DPopdownRateCalndr::ListHeight() const {
    const int row = m_list.m_hWnd ? static_cast<int>(m_list.SendMessage(LB_GETITEMHEIGHT)) : 0;
    return std::max<int>(1, static_cast<int>(m_names.size())) * std::max(row, GridCharHeight() + 2) + 4;
}

int C3DPopdownRateCalndr::GetPopupWidth() { return 51 * GridCharWidth(); }

int C3DPopdownRateCalndr::GetPopupHeight() { return 6 * GridCharHeight() + ListHeight() + 15; }

BOOL C3DPopdownRateCalndr::CreatePopup() {
    if (!C3DPopdownChild::CreatePopup()) return FALSE;
    CreatePagingButtons();
    CreateList(m_list, kRateCalendarList);
    return TRUE;
}

RECT C3DPopdownRateCalndr::CellRect(int cell) const {
    RECT client;
    GetClientRect(&client);
    const int titleHeight = GridCharHeight() + 8;
    const int rowHeight = (9 * GridCharHeight() / 2 - titleHeight) / 2;
    const int width = client.right * 93 / 100 / (kCells / 2);
    const int left = 10 + (cell % (kCells / 2)) * width;
    const int top = 10 + titleHeight + (cell / (kCells / 2)) * rowHeight;
    return RECT{left, top, left + width, top + rowHeight};
}

void C3DPopdownRateCalndr::Layout() {
    RECT client;
    GetClientRect(&client);
    const int gridRight = 10 + client.right * 93 / 100;
    const int size = GridCharHeight() + 2;
    ::MoveWindow(m_backButton.m_hWnd, 16, 10 + 4, size, size, TRUE);
    ::MoveWindow(m_forwardButton.m_hWnd, gridRight - 6 - size, 10 + 4, size, size, TRUE);
    ::MoveWindow(m_list.m_hWnd, 10, 10 + 9 * GridCharHeight() / 2 + 6, client.right * 93 / 100, ListHeight(), TRUE);
}

void C3DPopdownRateCalndr::ClearList() {
    m_names.clear();
    if (m_list.m_hWnd) m_list.RemoveAllRows(TRUE);
}

void C3DPopdownRateCalndr::SelectRateText(const std::string& text) {
    if (!m_list.m_hWnd) return;
    int found = text.empty() && !m_names.empty() ? 0 : -1;
    for (std::size_t i = 0; found < 0 && !text.empty() && i < m_names.size(); ++i) {
        if (m_names[i].compare(0, text.size(), text) == 0) found = static_cast<int>(i);
    }
    m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void C3DPopdownRateCalndr::Open(CRateCtl& field) {
    m_owner = &field;
    SetOwner(&field);
    m_listFocus = 0;
    m_savedText = FieldText();
    CMoxDoc* doc = FindWindowPlan(field.m_hWnd);
    const CNamedRateSource* names = doc ? doc->GetNamedRateSource() : nullptr;
    // A text that is no rate opens on the first named rate's value.
    RateSpec rate;
    if (!rate.ParseText(m_savedText, names) || !rate.IsValid())
        rate = RateSpec(names && names->GetCount() > 0 ? names->GetRate(0) : CCell(0.0));
    m_shown = rate;
    const double percent = std::round(rate.GetRate(names) * 100.0 * 1000.0) / 1000.0;
    m_pageStart = ClampedStart(static_cast<float>(percent));
    m_selectedCell = std::max(0, ShownCell());
    ClearList();
    for (int i = 0; names && i < names->GetCount(); ++i) {
        m_names.push_back(RateDisplayText(RateSpec::Named(static_cast<int16_t>(i)), doc));
        m_list.AddRow(static_cast<UINT_PTR>(i), m_names.back().c_str());
    }
    int selected = -1;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == m_savedText) selected = static_cast<int>(i);
    }
    m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    field.LimitText(CRateCtl::kTextLimit);
    PositionBelowOwner();
    Layout();
    EnablePagingButtons();
    ShowPopup();
    Invalidate();
}

std::string C3DPopdownRateCalndr::Title() const {
    return FormatDecimals(m_pageStart, 1) + "% through " + FormatDecimals(m_pageStart + 5.5f, 1) + "%";
}

int C3DPopdownRateCalndr::ShownCell() const {
    if (!m_shown.IsFixed()) return -1;
    const double offset = (m_shown.GetRawValue() / 10.0 - m_pageStart) / kStep;
    const int cell = static_cast<int>(std::lround(offset));
    return std::fabs(offset - cell) < 1e-6 && cell >= 0 && cell < kCells ? cell : -1;
}

void C3DPopdownRateCalndr::MoveCells(int cells) {
    // Off the page, the arrows turn pages as the paging buttons do (a page
    // that stops at 0 % or 100 % turns by less), and the rate moves on by
    // cells from where it was.
    int cell = m_selectedCell + cells;
    while (cell < 0 || cell >= kCells) {
        const float before = m_pageStart;
        if (!Page(cell < 0 ? -1 : 1)) break;
        cell -= static_cast<int>(std::lround((m_pageStart - before) / kStep));
    }
    m_selectedCell = std::clamp(cell, 0, kCells - 1);
    m_shown = CellRate(m_selectedCell);
    Invalidate();
}

RateSpec C3DPopdownRateCalndr::CellRate(int cell) const {
    const double percent = std::min(100.0, static_cast<double>(CellPercent(cell)));
    return RateSpec::FixedThousandths(static_cast<int16_t>(std::lround(percent * 10)));
}

bool C3DPopdownRateCalndr::Page(int direction) {
    const float start = std::clamp(m_pageStart + 6.0f * static_cast<float>(direction), 0.0f, kLastStart);
    if (start == m_pageStart) return false;
    m_pageStart = start;
    EnablePagingButtons();
    Invalidate();
    return true;
}

void C3DPopdownRateCalndr::EnablePagingButtons() {
    // Greyed at a limit, so the user sees there is no page beyond it.
    if (m_backButton.m_hWnd) m_backButton.EnableWindow(m_pageStart > 0.0f);
    if (m_forwardButton.m_hWnd) m_forwardButton.EnableWindow(m_pageStart < kLastStart);
}

void C3DPopdownRateCalndr::Accept() {
    StopClickPause();
    const int chosen = m_listFocus ? static_cast<int>(m_list.SendMessage(LB_GETCURSEL)) : -1;
    if (chosen >= 0 && chosen < static_cast<int>(m_names.size())) {
        WriteToField(m_names[static_cast<std::size_t>(chosen)]);
    } else {
        WriteToField(RateDisplayText(m_shown, m_owner ? FindWindowPlan(m_owner->m_hWnd) : nullptr));
    }
    HidePopup();
}

void C3DPopdownRateCalndr::SwitchFocusArea() {
    if (!m_listFocus) {
        m_listFocus = 1;
        if (m_list.SendMessage(LB_GETCURSEL) < 0) m_list.SendMessage(LB_SETCURSEL, 0, 0);
        m_list.SetFocus();
    } else {
        m_listFocus = 0;
        SetFocus();
    }
}

bool C3DPopdownRateCalndr::ChooseCell(int cell) {
    m_selectedCell = cell;
    m_shown = CellRate(cell);
    return true;
}

RECT C3DPopdownRateCalndr::TitleRect() const {
    RECT client;
    GetClientRect(&client);
    return RECT{10, 10, 10 + client.right * 93 / 100, 10 + GridCharHeight() + 8};
}

std::string C3DPopdownRateCalndr::CellCaption(int cell, bool* current) const {
    *current = false;
    return FormatDecimals(CellPercent(cell), 1);
}
