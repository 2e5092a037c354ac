/*
 * Keeps one selected date and shows whatever month it falls in as a grid of day cells. Show reads
 * the owner's text into that date; keys, clicks and buttons then change it, and Recompute follows
 * whenever the month may have changed, setting the grid's first and last cell and writing the
 * owner. Painting and hit testing both go through CellRect, so they agree once Recompute has run
 * for the month. Keys, clicks and loss of focus close the calendar through posted commands. Hiding
 * clears m_owner, so it has to be set again before the next Show.
 */
#include "toolkit/controls/popdown_calendar.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "core/format_packed_date.h"
#include "core/month_date.h"
#include "core/text_string_table.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/button_edit.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DPopdownCalndr, C3DPopdownChild)

namespace {

constexpr uint32_t kFirstWeekdayHead = 30001;  // "Su" .. "Sa"
constexpr uint32_t kFirstMonthName = 30008;    // "January" .. "December"
constexpr uint32_t kTitleDash = 30020;         // "-"
constexpr std::size_t kCalendarOwnerTextMost = 50;
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
// How long a clicked day shows as selected before the calendar closes.
constexpr auto kClickPause = std::chrono::milliseconds(200);

int W1() { return RoleFontMetric(1, kMetricAverageWidth); }
int H1() { return RoleFontMetric(1, kMetricHeight); }
int H2() { return RoleFontMetric(2, kMetricHeight); }

std::string Text(uint32_t id) {
    std::string text;
    LoadResString(text, id);
    return text;
}

// Goes through a running day number, so month and year ends need no case of their own: 3 January
// less 7 days gives 27 December.
PackedDate AddDays(PackedDate date, int days) { return DayNumberToPackedDate(PackedDateToDayNumber(date) + days); }

void DrawCentred(HDC hdc, const std::string& text, RECT r, HFONT font, UINT format) {
    CSelectedObject selected(hdc, font);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

// Room for two bold lines, the title above the weekday names, and 8 pixels more. The grid, the
// line under the header and the window height are measured from it.
int C3DPopdownCalndr::HeaderHeight() const { return 2 * H2() + 8; }

int C3DPopdownCalndr::GetPopupWidth() { return 34 * W1(); }
// Eight regular lines hold either grid. With H1 at 13, five rows take 5 * (13 + 4) = 85 pixels and
// six rows 6 * (13 + 2) = 90, against 104 here, of which 5 lie between header and grid.
int C3DPopdownCalndr::GetPopupHeight() { return HeaderHeight() + 8 * H1(); }

// The buttons get empty rectangles because the window has no size yet; Layout places them once
// Show has sized it.
BOOL C3DPopdownCalndr::CreatePopup() {
    if (!C3DPopdownChild::CreatePopup()) return FALSE;
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_gridTop = HeaderHeight() + 5;
    for (C3DPicBtn* button : {&m_prevButton, &m_nextButton}) {
        const bool prev = button == &m_prevButton;
        button->m_noFocus = 1;  // the calendar keeps the focus while they are clicked
        button->m_regularFont = ToolkitGlobals().GetRoleFont(2);
        button->SetLayout(kPictureCentred);
        button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 0, 0}, this,
                       prev ? kCalendarPrevMonth : kCalendarNextMonth);
        button->SetIconResource(static_cast<int>(prev ? kCalendarPrevIcon : kCalendarNextIcon));
    }
    return TRUE;
}

// Measures the client area, so it has to run after PositionBelowOwner. WM_SIZE does not call it.
void C3DPopdownCalndr::Layout() {
    const int width = 4 * W1() + 3;
    const int height = H1() + 5;
    RECT client;
    GetClientRect(&client);
    ::MoveWindow(m_prevButton.m_hWnd, 5, 3, width, height, TRUE);
    ::MoveWindow(m_nextButton.m_hWnd, client.right - width - 5, 3, width, height, TRUE);
}

void C3DPopdownCalndr::Show() {
    if (!m_owner) return;
    SetOwner(m_owner);
    char text[kCalendarOwnerTextMost] = {};
    m_owner->SendMessage(C3DM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    m_savedText = text;
    const std::optional<PackedDate> date = ParsePackedDate(m_savedText);
    // Text that gives no valid date starts the calendar on today. Recompute then writes that date
    // into the owner at once, so an empty field is filled while the calendar is open, and Cancel
    // empties it again.
    m_selected = date && IsValidPackedDate(*date, false) ? *date : GetTodayPackedDate();
    // With both dates equal, the first CommitToOwner can set the text without posting a change to
    // the owner's parent.
    m_lastWritten = m_selected;
    PositionBelowOwner();
    Recompute();
    Layout();
    ShowPopup();
}

// January 2005 starts on a Saturday, so its cells run from 6 to 6 + 31 - 1 = 36. Cell 34 ends the
// fifth week row, so this month needs six; February 2005, cells 2 to 29, keeps five.
void C3DPopdownCalndr::Recompute() {
    const PackedDate first = PackedDate::Make(m_selected.Year(), m_selected.Month(), 1);
    m_firstCell = PackedDateWeekday(first);
    m_lastCell = m_firstCell + DaysInMonth(m_selected.Month(), m_selected.Year()) - 1;
    m_weekRows = m_lastCell > 34 ? 6 : 5;
    if (m_owner) CommitToOwner();
}

void C3DPopdownCalndr::CommitToOwner() {
    if (!m_owner) return;
    const std::string text = FormatPackedDate(m_selected).value_or("");
    char current[kCalendarOwnerTextMost] = {};
    m_owner->SendMessage(C3DM_GETTEXT, sizeof current, reinterpret_cast<LPARAM>(current));
    if (text != current) {
        // Posted, so the parent handles it after the text below is set. It is left out when the
        // date is still the last one written and only the owner's way of writing it differs.
        if (!(m_selected == m_lastWritten)) ::PostMessage(::GetParent(m_owner->m_hWnd), C3DM_VALUECHANGED, 0, 0);
        m_owner->SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        m_owner->SetSel(0, -1);
    }
    m_lastWritten = m_selected;
}

std::string C3DPopdownCalndr::FormatHeader() const {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", m_selected.Year());
    return "    " + Text(kFirstMonthName + static_cast<uint32_t>(m_selected.Month()) - 1) + " " + Text(kTitleDash) +
           " " + year + "    ";
}

RECT C3DPopdownCalndr::CellRect(int cell) const {
    RECT client;
    GetClientRect(&client);
    // OnPaint computes the same width for the weekday names, and the two must stay equal. Cell 36
    // lands in column 36 % 7 = 1 of row 36 / 7 = 5, the sixth row.
    const int width = (client.right - W1()) / 7;
    const int height = m_weekRows == 5 ? H1() + H1() / 3 : H1() + 2;
    const int left = m_gridLeft + (cell % 7) * width;
    const int top = m_gridTop + (cell / 7) * height;
    return RECT{left, top, left + width, top + height};
}

// Within the month only the old and the new cell are redrawn, and the owner keeps its text until
// the calendar commits. Another month moves all the cells, so everything is computed and drawn
// again.
void C3DPopdownCalndr::Select(PackedDate date) {
    const bool sameMonth = date.Month() == m_selected.Month() && date.Year() == m_selected.Year();
    // Taken before m_selected changes, as the old day is needed to find the cell that loses its
    // sunken edge.
    const RECT before = CellRect(CellOfDay(m_selected.Day()));
    m_selected = date;
    if (sameMonth) {
        InvalidateRect(&before, FALSE);
        const RECT after = CellRect(CellOfDay(m_selected.Day()));
        InvalidateRect(&after, FALSE);
    } else {
        Recompute();
        Invalidate();
    }
}

// Takes key codes and characters alike, and their numbers overlap: 0x2D is Insert as a key and the
// minus sign as a character. Codes not listed leave the date alone.
void C3DPopdownCalndr::MoveByKey(UINT code) {
    int by = 0;
    switch (code) {
    case 0x25:
    case 0x2D:
    case 0x5F: by = -1; break;
    case 0x27:
    case 0x2B:
    case 0x3D: by = 1; break;
    // One grid row is one week: down from 28 January selects 4 February.
    case 0x26: by = -7; break;
    case 0x28: by = 7; break;
    default: return;
    }
    Select(AddDays(m_selected, by));
}

void C3DPopdownCalndr::OnClick(POINT p) {
    // Only cells that hold a day are tried, so a click on the header or an empty cell does
    // nothing. With the first cell at 6, cell 8 gives day 3.
    for (int cell = m_firstCell; cell <= m_lastCell; ++cell) {
        const RECT r = CellRect(cell);
        if (!PtInRect(&r, p)) continue;
        Select(PackedDate::Make(m_selected.Year(), m_selected.Month(), cell - m_firstCell + 1));
        // Paints at once, because the sleep below holds up this thread and its paint messages; the
        // clicked day would otherwise not show as selected before the close.
        UpdateWindow();
        std::this_thread::sleep_for(kClickPause);
        PostMessage(WM_COMMAND, kPopdownOk);
        return;
    }
}

void C3DPopdownCalndr::OnPaint() {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    Draw3DRect(hdc, client, kHighlight, kShadow);
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    Draw3DRect(hdc, inner, kHighlight, kShadow);
    const int header = HeaderHeight();
    HFONT regular = ToolkitGlobals().GetRoleFont(1);
    HFONT bold = ToolkitGlobals().GetRoleFont(2);
    SetBkColor(hdc, kFace);
    SetBkMode(hdc, OPAQUE);
    SetTextColor(hdc, RGB(0, 0, 0));
    DrawCentred(hdc, FormatHeader(), RECT{5, 2, client.right - 5, header}, bold, DT_CENTER);
    SetBkMode(hdc, TRANSPARENT);
    const int column = (client.right - W1()) / 7;
    for (int day = 0; day < 7; ++day) {
        const int left = m_gridLeft + day * column;
        DrawCentred(hdc, Text(kFirstWeekdayHead + static_cast<uint32_t>(day)), RECT{left, 2, left + column, header},
                    regular, DT_CENTER | DT_BOTTOM);
    }
    DrawLine(hdc, m_gridLeft, header + 2, m_gridLeft + 7 * column, header + 2, kShadow);
    const PackedDate today = GetTodayPackedDate();
    for (int cell = m_firstCell; cell <= m_lastCell; ++cell) {
        const int day = cell - m_firstCell + 1;
        const RECT r = CellRect(cell);
        // The fill removes the old number and sunken edge, which Select relies on when it
        // invalidates without erasing.
        FillSolid(hdc, r, kFace);
        if (day == m_selected.Day()) Draw3DRect(hdc, r, kShadow, kHighlight);
        const PackedDate date = PackedDate::Make(m_selected.Year(), m_selected.Month(), day);
        DrawCentred(hdc, std::to_string(day), r, date == today ? bold : regular, DT_CENTER | DT_VCENTER);
    }
    EndPaint(m_hWnd, &ps);
}

BOOL C3DPopdownCalndr::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(static_cast<DWORD>(wParam));
    switch (id) {
    case kPopdownOk:
    case kPopdownTab:
        // The Tab messages are posted before HidePopup, which clears m_owner. Hiding can itself
        // cause a further OK through the lost focus; that one finds no owner, so it cannot undo a
        // Cancel.
        if (m_owner) {
            CommitToOwner();
            if (id == kPopdownTab) {
                ::PostMessage(m_owner->m_hWnd, WM_KEYDOWN, VK_TAB, 0);
                ::PostMessage(m_owner->m_hWnd, WM_KEYUP, VK_TAB, 0);
            }
        }
        HidePopup();
        return TRUE;
    case kPopdownCancel:
        if (m_owner) {
            m_owner->SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_savedText.c_str()));
            m_owner->SetSel(0, -1);
        }
        HidePopup();
        return TRUE;
    case kCalendarPrevMonth:
        // One day back from the 1st gives the last day of the month before, while Page Up goes to
        // that month's first day.
        m_selected = PackedDate::Make(m_selected.Year(), m_selected.Month(), 1);
        PackedDatePrevDay(m_selected);
        break;
    case kCalendarNextMonth: m_selected = NextMonthFirst(m_selected); break;
    default: return FALSE;
    }
    Recompute();
    Invalidate();
    return TRUE;
}

LRESULT C3DPopdownCalndr::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // A close request ends here because default handling would destroy the window, which is used
    // again for the next field.
    case WM_CLOSE:
    case WM_MOVE:
    case WM_SIZE: return 0;
    case WM_SETCURSOR: SetCursor(LoadCursor(nullptr, IDC_ARROW)); return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnClick(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_INSERT: MoveByKey(static_cast<UINT>(wParam)); return 0;
        case VK_PRIOR:
        case VK_NEXT:
            m_selected = wParam == VK_PRIOR ? PrevMonthFirst(m_selected) : NextMonthFirst(m_selected);
            Recompute();
            Invalidate();
            return 0;
        case VK_TAB: PostMessage(WM_COMMAND, kPopdownTab); return 0;
        case VK_RETURN: PostMessage(WM_COMMAND, kPopdownOk); return 0;
        case VK_ESCAPE: PostMessage(WM_COMMAND, kPopdownCancel); return 0;
        default: break;
        }
        break;
    case WM_CHAR:
        // Hot keys go first: a character moves the day through MoveByKey only when it has no hot
        // key code.
        if (const int code = DateHotKeyCode(static_cast<char>(wParam)); code >= 0) {
            ApplyDateHotKey(m_selected, code);
            Recompute();
            Invalidate();
        } else {
            MoveByKey(static_cast<UINT>(wParam));
        }
        return 0;
    case WM_KILLFOCUS:
        // Focus going to one of the calendar's own buttons keeps it open. Focus going elsewhere
        // counts as OK, so the selection is kept.
        if (!::IsChild(m_hWnd, reinterpret_cast<HWND>(wParam))) PostMessage(WM_COMMAND, kPopdownOk);
        break;
    default: break;
    }
    return C3DPopdownChild::WindowProc(msg, wParam, lParam);
}
