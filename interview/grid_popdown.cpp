#include "interview/grid_popdown.h"

#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/button_edit.h"
#include "toolkit/controls/control_messages.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(CGridPopdownList, C3DListBox)
IMPLEMENT_DYNAMIC(CGridPopdown, C3DPopdownChild)

int GridCharWidth() { return RoleFontMetric(1, kMetricAverageWidth); }
int GridCharHeight() { return RoleFontMetric(1, kMetricHeight); }

namespace {

constexpr std::size_t kOwnerTextMost = 50;
constexpr UINT_PTR kClickTimer = 1;
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);

void DrawCentred(HDC hdc, const std::string& text, RECT r, HFONT font) {
    CSelectedObject selected(hdc, font);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// One cell: raised, or sunken and white when it is the shown one, its
// caption centred in the font given.
void DrawCell(HDC hdc, const RECT& r, const std::string& caption, bool selected, HFONT font) {
    Draw3DRect(hdc, r, selected ? kShadow : kHighlight, selected ? kHighlight : kShadow);
    if (selected) {
        RECT inner = r;
        InflateRect(&inner, -2, -2);
        FillSolid(hdc, inner, kHighlight);
    }
    DrawCentred(hdc, caption, r, font);
}

}  // namespace

LRESULT CGridPopdownList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The list takes part however it got the focus (Tab or a click), so
    // that Enter then takes its entry and not the grid's value.
    if (msg == WM_SETFOCUS && m_popdown) m_popdown->m_listFocus = 1;
    if (msg == WM_LBUTTONDBLCLK && m_popdown) {
        const LRESULT result = C3DListBox::WindowProc(msg, wParam, lParam);
        m_popdown->m_listFocus = 1;
        if (SendMessage(LB_GETCURSEL) >= 0) m_popdown->Accept();
        return result;
    }
    if (msg == WM_KEYDOWN && m_popdown) {
        switch (wParam) {
        case VK_TAB: m_popdown->SwitchFocusArea(); return 0;
        case VK_RETURN: m_popdown->Accept(); return 0;
        case VK_ESCAPE: m_popdown->Cancel(); return 0;
        default: break;
        }
    }
    if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    return C3DListBox::WindowProc(msg, wParam, lParam);
}

void CGridPopdown::CreatePagingButtons() {
    ModifyStyle(0, WS_CLIPCHILDREN);
    for (C3DPicBtn* button : {&m_backButton, &m_forwardButton}) {
        const bool back = button == &m_backButton;
        button->m_noFocus = 1;  // the pop-down keeps the focus while they are clicked
        button->SetLayout(kPictureCentred);
        button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 0, 0}, this,
                       back ? kGridPopdownBack : kGridPopdownForward);
        button->SetIconResource(static_cast<int>(back ? kCalendarPrevIcon : kCalendarNextIcon));
    }
}

void CGridPopdown::CreateList(CGridPopdownList& list, UINT id) {
    list.m_popdown = this;
    list.Create("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY, RECT{0, 0, 0, 0}, this, id);
}

std::string CGridPopdown::FieldText() const {
    char text[kOwnerTextMost] = {};
    if (m_owner) ::GetWindowText(m_owner->m_hWnd, text, sizeof text);
    return text;
}

void CGridPopdown::WriteToField(const std::string& text) {
    if (!m_owner || text == FieldText()) return;
    ::SetWindowText(m_owner->m_hWnd, text.c_str());
    m_owner->SetSel(0, -1);
    const HWND parent = ::GetParent(m_owner->m_hWnd);
    ::SendMessage(parent, C3DM_VALUECHANGED, 0, 0);
    // A choice is whole, unlike a text being typed: it counts at once, so
    // what depends on the field follows while the field keeps the focus.
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_owner->GetDlgCtrlID()), kPopdownValueChosen),
                  reinterpret_cast<LPARAM>(m_owner->m_hWnd));
}

void CGridPopdown::StopClickPause() { KillTimer(m_hWnd, kClickTimer); }

void CGridPopdown::Cancel() {
    StopClickPause();
    if (m_owner) {
        ::SetWindowText(m_owner->m_hWnd, m_savedText.c_str());
        m_owner->SetSel(0, -1);
    }
    HidePopup();
}

void CGridPopdown::OnClick(POINT p) {
    for (int cell = 0; cell < CellCount(); ++cell) {
        const RECT r = CellRect(cell);
        if (!PtInRect(&r, p)) continue;
        if (!ChooseCell(cell)) return;
        // A cell clicked after the list takes the grid's value.
        m_listFocus = 0;
        if (::GetFocus() != m_hWnd) SetFocus();
        Invalidate();
        UpdateWindow();
        SetTimer(m_hWnd, kClickTimer, kClickPause, nullptr);
        return;
    }
}

BOOL CGridPopdown::OnCommand(WPARAM wParam, LPARAM) {
    switch (LOWORD(static_cast<DWORD>(wParam))) {
    case kPopdownOk:
    case kPopdownTab: Accept(); return TRUE;
    case kPopdownCancel: Cancel(); return TRUE;
    case kGridPopdownBack: Page(-1); return TRUE;
    case kGridPopdownForward: Page(1); return TRUE;
    default: return FALSE;
    }
}

LRESULT CGridPopdown::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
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
    case WM_KILLFOCUS: {
        const HWND to = reinterpret_cast<HWND>(wParam);
        if (IsWindowVisible() && to != ListWindow() && !::IsChild(m_hWnd, to)) PostMessage(WM_COMMAND, kPopdownOk);
        break;
    }
    default: break;
    }
    return C3DPopdownChild::WindowProc(msg, wParam, lParam);
}

void CGridPopdown::OnPaint() {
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
    DrawCentred(hdc, Title(), TitleRect(), second);
    const int shown = ShownCell();
    for (int cell = 0; cell < CellCount(); ++cell) {
        bool current = false;
        const std::string caption = CellCaption(cell, &current);
        DrawCell(hdc, CellRect(cell), caption, cell == shown, current ? second : regular);
    }
    EndPaint(m_hWnd, &ps);
}
