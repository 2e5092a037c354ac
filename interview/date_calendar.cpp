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

IMPLEMENT_DYNCREATE(C3DMonthCalndrListBox, C3DListBox)
IMPLEMENT_DYNCREATE(C3DPopdownDateCalndr, C3DPopdownChild)

namespace {

constexpr uint32_t kFirstMonthCaption = 6850;  // "Jan" .. "Dec"
constexpr std::size_t kOwnerTextMost = 50;
constexpr UINT_PTR kClickTimer = 1;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);

int W1() { return RoleFontMetric(1, kMetricAverageWidth); }
int H1() { return RoleFontMetric(1, kMetricHeight); }

void DrawCentred(HDC hdc, const std::string& text, RECT r, HFONT font) {
    HGDIOBJ old = SelectObject(hdc, font);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old);
}

// Whole years of the person at the shown month, from the birth month.
int AgeAt(CSDate birth, CSDate month) { return month.MonthsSince(birth) / 12; }

}  // namespace

LRESULT C3DMonthCalndrListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_KEYDOWN && m_calendar) {
        switch (wParam) {
        case VK_TAB: m_calendar->SwitchFocusArea(); return 0;
        case VK_RETURN: m_calendar->Accept(); return 0;
        case VK_ESCAPE: m_calendar->Cancel(); return 0;
        default: break;
        }
    }
    if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    return C3DListBox::WindowProc(msg, wParam, lParam);
}

CSDateCtl* C3DPopdownDateCalndr::Field() const { return static_cast<CSDateCtl*>(m_owner); }

int C3DPopdownDateCalndr::ListHeight() const {
    if (m_mode != 1) return 0;
    const int row = m_list.m_hWnd ? static_cast<int>(m_list.SendMessage(LB_GETITEMHEIGHT)) : 0;
    return std::max<int>(1, static_cast<int>(m_events.size())) * std::max(row, H1() + 2) + 4;
}

int C3DPopdownDateCalndr::GetPopupWidth() { return 52 * W1(); }

int C3DPopdownDateCalndr::GetPopupHeight() { return 6 * H1() + (m_mode == 1 ? ListHeight() + 10 : 0); }

BOOL C3DPopdownDateCalndr::CreatePopup() {
    if (!C3DPopdownChild::CreatePopup()) return FALSE;
    ModifyStyle(0, WS_CLIPCHILDREN);
    for (C3DPicBtn* button : {&m_backButton, &m_forwardButton}) {
        const bool back = button == &m_backButton;
        button->m_noFocus = 1;
        button->SetLayout(kPictureCentred);
        button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 0, 0}, this,
                       back ? kDateCalendarBack : kDateCalendarForward);
        button->SetIconResource(static_cast<int>(back ? kCalendarPrevIcon : kCalendarNextIcon));
    }
    if (m_mode == 1) {
        m_list.m_calendar = this;
        m_list.Create("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, RECT{0, 0, 0, 0}, this,
                      kDateCalendarList);
    }
    return TRUE;
}

RECT C3DPopdownDateCalndr::CellRect(int cell) const {
    RECT client;
    GetClientRect(&client);
    const int gridWidth = client.right * 94 / 100;
    const int titleHeight = H1() + 8;
    const int rowHeight = (9 * H1() / 2 - titleHeight) / 2;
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
    const int size = H1() + 2;
    ::MoveWindow(m_backButton.m_hWnd, 16, 5 + 4, size, size, TRUE);
    ::MoveWindow(m_forwardButton.m_hWnd, gridRight - 6 - size, 5 + 4, size, size, TRUE);
    if (m_mode == 1) {
        const int top = 5 + 9 * H1() / 2 + 5;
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
    char text[kOwnerTextMost] = {};
    ::GetWindowText(field.m_hWnd, text, sizeof text);
    m_savedText = text;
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
    Invalidate();
}

int C3DPopdownDateCalndr::ShownCell() const {
    return m_yearMode ? m_shown.GetYear() - m_firstYear : m_shown.GetMonth() - 1;
}

bool C3DPopdownDateCalndr::MoveCells(int cells) {
    if (m_yearMode) {
        const int year = m_shown.GetYear() + cells;
        if (year < 1900 || year > m_maxYear) return false;
        SetShown(CSDate(year, 1));
        return true;
    }
    const CSDate next = m_shown.PlusMonths(cells);
    if (!IsReadableDate(next) || next.GetYear() > m_maxYear) return false;
    SetShown(next);
    return true;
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

void C3DPopdownDateCalndr::WriteToField(const std::string& text) {
    CSDateCtl* field = Field();
    if (!field) return;
    char current[kOwnerTextMost] = {};
    ::GetWindowText(field->m_hWnd, current, sizeof current);
    if (text == current) return;
    ::SetWindowText(field->m_hWnd, text.c_str());
    field->SetSel(0, -1);
    ::SendMessage(::GetParent(field->m_hWnd), C3DM_VALUECHANGED, 0, 0);
}

void C3DPopdownDateCalndr::Accept() {
    KillTimer(m_hWnd, kClickTimer);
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

void C3DPopdownDateCalndr::Cancel() {
    KillTimer(m_hWnd, kClickTimer);
    if (CSDateCtl* field = Field()) {
        ::SetWindowText(field->m_hWnd, m_savedText.c_str());
        field->SetSel(0, -1);
    }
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

void C3DPopdownDateCalndr::OnClick(POINT p) {
    for (int cell = 0; cell < CellCount(); ++cell) {
        const RECT r = CellRect(cell);
        if (!PtInRect(&r, p)) continue;
        const int year = m_yearMode ? m_firstYear + cell : m_shown.GetYear();
        if (year > m_maxYear) return;
        SetShown(CSDate(year, m_yearMode ? 1 : cell + 1));
        UpdateWindow();
        SetTimer(m_hWnd, kClickTimer, kClickPause, nullptr);
        return;
    }
}

void C3DPopdownDateCalndr::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    FillSolid(hdc, client, kFace);
    Draw3DRect(hdc, client, kHighlight, kShadow);
    HFONT regular = ToolkitGlobals().GetRoleFont(1);
    HFONT second = ToolkitGlobals().GetRoleFont(2);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    DrawCentred(hdc, Title(), RECT{10, 5, 10 + client.right * 94 / 100, 5 + H1() + 8}, second);
    const CSDate today = TodaySDate();
    const int shown = ShownCell();
    for (int cell = 0; cell < CellCount(); ++cell) {
        const RECT r = CellRect(cell);
        const bool selected = cell == shown;
        Draw3DRect(hdc, r, selected ? kShadow : kHighlight, selected ? kHighlight : kShadow);
        std::string caption;
        bool current = false;
        if (m_yearMode) {
            caption = std::to_string(m_firstYear + cell);
            current = m_firstYear + cell == today.GetYear();
        } else {
            LoadResString(caption, kFirstMonthCaption + static_cast<uint32_t>(cell));
            current = m_shown.GetYear() == today.GetYear() && cell + 1 == today.GetMonth();
        }
        if (selected) {
            RECT inner = r;
            InflateRect(&inner, -2, -2);
            FillSolid(hdc, inner, kHighlight);
        }
        DrawCentred(hdc, caption, r, current ? second : regular);
    }
    EndPaint(m_hWnd, &ps);
}

BOOL C3DPopdownDateCalndr::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    switch (id) {
    case kPopdownOk:
    case kPopdownTab: Accept(); return TRUE;
    case kPopdownCancel: Cancel(); return TRUE;
    case kDateCalendarBack: Page(-1); return TRUE;
    case kDateCalendarForward: Page(1); return TRUE;
    default: return FALSE;
    }
}

LRESULT C3DPopdownDateCalndr::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
    case WM_MOVE:
    case WM_SIZE: return 0;
    case WM_LBUTTONDOWN: OnClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_TIMER:
        if (wParam == kClickTimer) Accept();
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU || wParam == VK_DOWN) {
            Accept();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT: MoveCells(-1); return 0;
        case VK_RIGHT: MoveCells(1); return 0;
        case VK_UP: MoveCells(-CellCount() / 2); return 0;
        case VK_DOWN: MoveCells(CellCount() / 2); return 0;
        case VK_TAB: SwitchFocusArea(); return 0;
        case VK_RETURN: Accept(); return 0;
        case VK_ESCAPE: Cancel(); return 0;
        default: break;
        }
        break;
    case WM_KILLFOCUS:
        if (IsWindowVisible() && reinterpret_cast<HWND>(wParam) != m_list.m_hWnd &&
            !::IsChild(m_hWnd, reinterpret_cast<HWND>(wParam)))
            PostMessage(WM_COMMAND, kPopdownOk);
        break;
    default: break;
    }
    return C3DPopdownChild::WindowProc(msg, wParam, lParam);
}
