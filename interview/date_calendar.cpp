#include "interview/date_calendar.h"

#include <algorithm>
#include <cstdio>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "interview/sdate_ctl.h"
#include "plan/info.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DMonthCalndrListBox, CGridPopdownList)
IMPLEMENT_DYNCREATE(C3DPopdownDateCalndr, CGridPopdown)

namespace {

constexpr uint32_t kFirstMonthCaption = 6850;  // "Jan" .. "Dec"

// Whole years of the person at the shown month, from the birth month.
int AgeAt(CSDate birth, CSDate month) { return month.MonthsSince(birth) / 12; }

}  // namespace

CSDateCtl* C3DPopdownDateCalndr::Field() const { return static_cast<CSDateCtl*>(m_owner); }

int C3DPopdownDateCalndr::ListHeight() const {
    if (m_mode != 1) return 0;
    const int row = m_list.m_hWnd ? static_cast<int>(m_list.SendMessage(LB_GETITEMHEIGHT)) : 0;
    return std::max<int>(1, static_cast<int>(m_events.size())) * std::max(row, GridCharHeight() + 2) + 4;
}

int C3DPopdownDateCalndr::GetPopupWidth() { return 52 * GridCharWidth(); }

int C3DPopdownDateCalndr::GetPopupHeight() { return 6 * GridCharHeight() + (m_mode == 1 ? ListHeight() + 10 : 0); }

BOOL C3DPopdownDateCalndr::CreatePopup() {
    if (!C3DPopdownChild::CreatePopup()) return FALSE;
    CreatePagingButtons();
    if (m_mode == 1) CreateList(m_list, kDateCalendarList);
    return TRUE;
}

RECT C3DPopdownDateCalndr::CellRect(int cell) const {
    RECT client;
    GetClientRect(&client);
    const int gridWidth = client.right * 94 / 100;
    const int titleHeight = GridCharHeight() + 8;
    const int rowHeight = (9 * GridCharHeight() / 2 - titleHeight) / 2;
    const int perRow = CellCount() / 2;
    const int width = gridWidth / perRow;
    const int left = 10 + (cell % perRow) * width;
    const int top = 5 + titleHeight + (cell / perRow) * rowHeight;
    return RECT{left, top, left + width, top + rowHeight};
}

void C3DPopdownDateCalndr::Layout() {
    RECT client;
    GetClientRect(&client);
    const int gridRight = 10 + client.right * 94 / 100;
    const int size = GridCharHeight() + 2;
    ::MoveWindow(m_backButton.m_hWnd, 16, 5 + 4, size, size, TRUE);
    ::MoveWindow(m_forwardButton.m_hWnd, gridRight - 6 - size, 5 + 4, size, size, TRUE);
    if (m_mode == 1) {
        const int top = 5 + 9 * GridCharHeight() / 2 + 5;
        ::MoveWindow(m_list.m_hWnd, 10, top, client.right * 94 / 100, ListHeight(), TRUE);
    }
}

void C3DPopdownDateCalndr::ClearEventList() {
    m_events.clear();
    if (m_list.m_hWnd) m_list.RemoveAllRows(TRUE);
}

void C3DPopdownDateCalndr::FillEventList(const std::vector<EventDateEntry>& entries, const std::string& current) {
    ClearEventList();
    m_events = entries;
    if (!m_list.m_hWnd) return;
    for (std::size_t i = 0; i < m_events.size(); ++i) m_list.AddRow(i, m_events[i].text.c_str());
    SelectEventText(current);
}

void C3DPopdownDateCalndr::SelectEventText(const std::string& text) {
    if (!m_list.m_hWnd) return;
    int found = -1;
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        if (m_events[i].text == text) found = static_cast<int>(i);
    }
    m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void C3DPopdownDateCalndr::Open(CSDateCtl& field) {
    m_owner = &field;
    SetOwner(&field);
    m_yearMode = field.m_yearOnly;
    m_listFocus = 0;
    if (field.m_offersEvents) field.FillEventDateList();
    m_savedText = FieldText();
    CSDate date = ReadSDateText(m_savedText, field.m_doc, true).date;
    if (IsReadableDate(date) && date.IsNamedDate() && field.m_doc) date = date.Resolve(&field.m_doc->GetEventDates());
    if (!IsReadableDate(date) || date.IsNamedDate()) date = TodaySDate();
    m_original = date;
    m_firstYear = 0;
    SetShown(date);
    PositionBelowOwner();
    Layout();
    ShowPopup();
    Invalidate();
}

void C3DPopdownDateCalndr::SetShown(CSDate date) {
    const int year = std::clamp(date.GetYear(), 1900, m_maxYear);
    m_shown = CSDate(year, m_yearMode ? 1 : date.GetMonth());
    if (m_yearMode && (m_firstYear == 0 || year < m_firstYear || year > m_firstYear + 9))
        m_firstYear = std::clamp(year - 5, 1900, std::max(1900, m_maxYear - 9));
    m_canPageBack = year > 1900;
    m_canPageForward = year < m_maxYear;
    // Greyed at a limit, so the user sees there is no page beyond it.
    if (m_backButton.m_hWnd) m_backButton.EnableWindow(m_canPageBack);
    if (m_forwardButton.m_hWnd) m_forwardButton.EnableWindow(m_canPageForward);
    Invalidate();
}

int C3DPopdownDateCalndr::ShownCell() const {
    return m_yearMode ? m_shown.GetYear() - m_firstYear : m_shown.GetMonth() - 1;
}

void C3DPopdownDateCalndr::MoveCells(int cells) {
    if (m_yearMode) {
        const int year = m_shown.GetYear() + cells;
        if (year >= 1900 && year <= m_maxYear) SetShown(CSDate(year, 1));
        return;
    }
    const CSDate next = m_shown.PlusMonths(cells);
    if (IsReadableDate(next) && next.GetYear() <= m_maxYear) SetShown(next);
}

bool C3DPopdownDateCalndr::Page(int direction) {
    const int step = m_yearMode ? 10 : 1;
    const int year = std::clamp(m_shown.GetYear() + direction * step, 1900, m_maxYear);
    if (year == m_shown.GetYear()) return false;
    if (m_yearMode) m_firstYear = std::clamp(year - 5, 1900, std::max(1900, m_maxYear - 9));
    SetShown(CSDate(year, 1));
    return true;
}

std::string C3DPopdownDateCalndr::Title() const {
    char text[96];
    if (m_yearMode) {
        std::snprintf(text, sizeof text, "%4d through %4d", m_firstYear, m_firstYear + 9);
        return text;
    }
    const CSDateCtl* field = Field();
    const CMoxDoc* doc = field ? field->m_doc : nullptr;
    if (doc == nullptr) {
        std::snprintf(text, sizeof text, "%04d", m_shown.GetYear());
        return text;
    }
    const CInfo& people = doc->GetInfo();
    std::snprintf(text, sizeof text, "%04d age %d", m_shown.GetYear(), AgeAt(people.GetBirthDate(), m_shown));
    std::string title = text;
    if (people.HasSpouse()) {
        std::snprintf(text, sizeof text, ", spouse %d", AgeAt(people.GetSpouseBirthDate(), m_shown));
        title += text;
    }
    return title;
}

void C3DPopdownDateCalndr::Accept() {
    StopClickPause();
    std::string text;
    const int chosen = m_listFocus && m_list.m_hWnd ? static_cast<int>(m_list.SendMessage(LB_GETCURSEL)) : -1;
    if (chosen >= 0 && chosen < static_cast<int>(m_events.size())) {
        text = m_events[static_cast<std::size_t>(chosen)].text;
    } else if (m_yearMode) {
        char year[16];
        std::snprintf(year, sizeof year, "%04d", m_shown.GetYear());
        text = year;
    } else {
        text = SDateDisplayText(m_shown, nullptr);
    }
    WriteToField(text);
    HidePopup();
}

void C3DPopdownDateCalndr::SwitchFocusArea() {
    if (m_mode != 1 || !m_list.m_hWnd) return;
    if (!m_listFocus) {
        m_listFocus = 1;
        m_list.SendMessage(LB_SETCURSEL, 0, 0);
        m_list.SetFocus();
    } else {
        m_listFocus = 0;
        m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SetShown(CSDate(m_shown.GetYear(), 1));
        SetFocus();
    }
}

bool C3DPopdownDateCalndr::ChooseCell(int cell) {
    const int year = m_yearMode ? m_firstYear + cell : m_shown.GetYear();
    if (year > m_maxYear) return false;
    SetShown(CSDate(year, m_yearMode ? 1 : cell + 1));
    return true;
}

RECT C3DPopdownDateCalndr::TitleRect() const {
    RECT client;
    GetClientRect(&client);
    return RECT{10, 5, 10 + client.right * 94 / 100, 5 + GridCharHeight() + 8};
}

std::string C3DPopdownDateCalndr::CellCaption(int cell, bool* current) const {
    const CSDate today = TodaySDate();
    if (m_yearMode) {
        *current = m_firstYear + cell == today.GetYear();
        return std::to_string(m_firstYear + cell);
    }
    *current = m_shown.GetYear() == today.GetYear() && cell + 1 == today.GetMonth();
    std::string caption;
    LoadResString(caption, kFirstMonthCaption + static_cast<uint32_t>(cell));
    return caption;
}
