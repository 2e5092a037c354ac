#include "toolkit/controls/state_button.h"

#include <string>

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DStateBtn, CButton)

namespace {

// The primary mouse button (the right one when the desktop swaps them) is down.
bool IsPrimaryMouseButtonDown() { return GetKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0; }

}  // namespace

C3DStateBtn::~C3DStateBtn() {
    // The window goes first, while its messages still reach this class.
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    ReleaseIcons();
    if (m_ownsFont) delete m_font;
    m_font = nullptr;
}

void C3DStateBtn::ReleaseIcons() {
    // Each loaded icon is a copy of its own in this window system.
    for (HICON icon : m_icons) {
        if (icon) DestroyIcon(icon);
    }
    m_icons.clear();
}

int C3DStateBtn::GetStateCount() { return 2; }
int C3DStateBtn::GetCellsPerRow() { return 2; }
HBITMAP C3DStateBtn::GetStateBitmap() { return nullptr; }
BOOL C3DStateBtn::IsAutomatic() { return 0; }
void C3DStateBtn::Advance() { SetState(-1); }
void C3DStateBtn::OnStateChanged(BOOL) {}

BOOL C3DStateBtn::HasButtonType(DWORD type) const {
    const DWORD low = GetStyle() & 0xFF;
    return (low & type) == type ? 1 : 0;
}

void C3DStateBtn::SetState(int state) {
    const int count = GetStateCount();
    int next = state == -1 ? m_state + 1 : state;
    // A state outside the button's states would draw a box image it has not.
    if (next < 0 || next >= count) next = 0;
    // The checked radio button is its group's only tab stop: the dialog
    // manager enters the group there.
    const DWORD type = GetStyle() & BS_TYPEMASK;
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        ModifyStyle(next != 0 ? 0 : WS_TABSTOP, next != 0 ? WS_TABSTOP : 0);
    if (next == m_state) return;
    m_state = next;
    DrawNow(&C3DStateBtn::DrawBox);
    OnStateChanged(m_state != 0);
}

void C3DStateBtn::SetPushed(BOOL pushed) {
    pushed = pushed ? 1 : 0;
    if (pushed == m_pushed) return;
    m_pushed = pushed;
    DrawNow(&C3DStateBtn::DrawBox);
}

C3DStateBtn* C3DStateBtn::SetFont(CFont* font) {
    m_font = font;
    return this;
}

void C3DStateBtn::LoadStateIcons(int count, const UINT* ids) {
    if (!m_useIcons || count < 1 || !ids) return;
    ReleaseIcons();
    for (int i = 0; i < count; ++i) {
        m_icons.push_back(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(ids[i])));
    }
}

void C3DStateBtn::UseStateIcons(UINT firstId, int count) {
    m_useIcons = 1;
    std::vector<UINT> ids;
    for (int i = 0; i < count; ++i) ids.push_back(firstId + static_cast<UINT>(i));
    LoadStateIcons(count, ids.data());
}

void C3DStateBtn::DrawNow(void (C3DStateBtn::*part)(HDC)) {
    if (!m_hWnd) return;
    HDC hdc = GetDC(m_hWnd);
    if (!hdc) return;
    (this->*part)(hdc);
    ReleaseDC(m_hWnd, hdc);
}

HFONT C3DStateBtn::DrawingFont() const {
    if (m_font && m_font->GetSafeHandle()) return *m_font;
    return reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
}

RECT C3DStateBtn::TextArea() const {
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    if (GetStyle() & BS_LEFTTEXT) {
        r.right -= kStateBoxColumn;
    } else {
        r.left += kStateBoxColumn;
    }
    return r;
}

int C3DStateBtn::BoxTop(HDC hdc) const {
    // Beside the first line when the caption wraps, else centred.
    const std::string caption = GetWindowText();
    RECT line{0, 0, 32000, 32000};
    {
        CSelectedObject font(hdc, DrawingFont());
        DrawText(hdc, caption.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE);
    }
    const RECT area = TextArea();
    if (line.right - line.left > area.right - area.left) return 4;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    return (client.bottom - kStateBoxHeight) / 2;
}

void C3DStateBtn::DrawBox(HDC hdc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int x = (GetStyle() & BS_LEFTTEXT) ? client.right - kStateBoxWidth : 0;
    const int row = !::IsWindowEnabled(m_hWnd) ? 2 : (m_pushed ? 1 : 0);
    const int image = row * GetCellsPerRow() + m_state;
    const int top = BoxTop(hdc);
    if (m_useIcons) {
        if (image >= 0 && static_cast<std::size_t>(image) < m_icons.size() && m_icons[image]) {
            DrawIcon(hdc, x, top, m_icons[image]);
        }
        return;
    }
    HBITMAP strip = GetStateBitmap();
    int width = 0, height = 0;
    if (!BitmapSize(strip, &width, &height) || image < 0 || (image + 1) * kStateBoxWidth > width) return;
    const int cellTop = ToolkitGlobals().m_colorDisplay ? 0 : kStateBoxHeight;
    BlitBitmap(hdc, strip, x, top, image * kStateBoxWidth, cellTop, kStateBoxWidth, kStateBoxHeight, nullptr);
}

bool C3DStateBtn::FillsFace() const {
    return !m_transparent || !ToolkitGlobals().m_colorDisplay ||
           (m_backgroundOn && m_background && m_background->GetSafeHandle());
}

void C3DStateBtn::RedrawFace() {
    if (FillsFace()) {
        DrawNow(&C3DStateBtn::DrawFace);
        return;
    }
    InvalidateBeneath(m_hWnd);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void C3DStateBtn::DrawFace(HDC hdc) {
    RECT area = TextArea();
    // A transparent face on a colour display leaves the page or frame beneath.
    if (m_backgroundOn && m_background && m_background->GetSafeHandle()) {
        DrawBitmapFitted(*m_background, hdc, area, kFitFill);
    } else if (!ToolkitGlobals().m_colorDisplay) {
        FillRect(hdc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    } else if (!m_transparent) {
        const CDrawingObject face(CreateSolidBrush(m_faceColor));
        if (face.Get()) FillRect(hdc, &area, face);
    }
    CSelectedObject font(hdc, DrawingFont());
    SetBkMode(hdc, TRANSPARENT);
    InflateRect(&area, -1, -1);

    const std::string caption = GetWindowText();
    RECT line{0, 0, 32000, 32000};
    DrawText(hdc, caption.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE);
    const bool wraps = area.right - area.left < line.right - line.left;
    const UINT format = wraps ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    if (::IsWindowEnabled(m_hWnd)) {
        DrawText(hdc, caption.c_str(), -1, &area, format);
    } else {
        DrawTextInRect(hdc, caption.c_str(), -1, area, format, m_faceColor, m_highlight, m_shadow);
    }
    if (m_focused) {
        RECT measured = area;
        DrawText(hdc, caption.c_str(), -1, &measured, format | DT_CALCRECT);
        RECT focus{area.left, area.top, area.left + (measured.right - measured.left),
                   area.top + (measured.bottom - measured.top)};
        InflateRect(&focus, 1, 1);
        DrawFocusRect(hdc, &focus);
    }
}

void C3DStateBtn::OnMouseStep(MouseStep step, LPARAM position) {
    const POINT p{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    switch (step) {
    case MouseStep::kMove: {
        HWND capture = GetCapture();
        if (position == 0 || !IsPrimaryMouseButtonDown() || (capture && capture != m_hWnd)) return;
        SetPushed(PtInRect(&client, p));
        return;
    }
    case MouseStep::kPress:
        ::SetFocus(m_hWnd);
        SetPushed(1);
        if (position != 0) SetCapture(m_hWnd);
        return;
    case MouseStep::kRelease:
        SetPushed(0);
        if (position != 0) {
            if (GetCapture() != m_hWnd) return;
            ReleaseCapture();
            if (!PtInRect(&client, p)) return;
        }
        ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                      reinterpret_cast<LPARAM>(m_hWnd));
        if (IsAutomatic()) Advance();
        return;
    }
}

LRESULT C3DStateBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        m_focused = 1;
        RedrawFace();
        return 0;
    case WM_KILLFOCUS:
        SetPushed(0);
        m_focused = 0;
        RedrawFace();
        return 0;
    case WM_ENABLE:
        if (FillsFace())
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        else
            RedrawFace();
        return 0;
    case WM_SETTEXT: {
        const LRESULT result = CButton::WindowProc(msg, wParam, lParam);
        if (!FillsFace()) RedrawFace();
        return result;
    }
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        if (HDC hdc = dc.GetSafeHdc()) {
            DrawBox(hdc);
            DrawFace(hdc);
        }
        return 0;
    }
    case WM_CANCELMODE:
        if (GetCapture() == m_hWnd) ReleaseCapture();
        SetPushed(0);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam != VK_SPACE) break;
        // Space presses and releases the button like the mouse, unless
        // the mouse is pressing something already.
        if (!IsPrimaryMouseButtonDown()) OnMouseStep(msg == WM_KEYDOWN ? MouseStep::kPress : MouseStep::kRelease, 0);
        return 0;
    case WM_MOUSEMOVE: OnMouseStep(MouseStep::kMove, lParam); return 0;
    case WM_LBUTTONDOWN: OnMouseStep(MouseStep::kPress, lParam); return 0;
    case WM_LBUTTONUP: OnMouseStep(MouseStep::kRelease, lParam); return 0;
    case BM_GETCHECK: return m_state;
    case BM_SETCHECK: SetState(static_cast<int>(wParam)); return 0;
    case BM_GETSTATE: return m_state + (m_pushed ? 4 : 0) + (m_focused ? 8 : 0);
    case BM_SETSTATE: return 0;
    default: break;
    }
    return CButton::WindowProc(msg, wParam, lParam);
}
