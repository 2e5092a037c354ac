/*
 * Gives an edit a companion button and forwards the edit's window events to it. The button is a
 * sibling in the parent window, not a child of the edit, so WindowProc has to repeat each move,
 * resize, show and enable for it. Key presses and the button both lead to the virtual OnButton and
 * pop-down methods, which a derived class overrides to show something.
 */
#include "toolkit/controls/button_edit.h"

#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "toolkit/controls/navigation_key.h"
#include "toolkit/controls/popdown_child.h"

IMPLEMENT_DYNCREATE(C3DBtnEdit, C3DEdit)

namespace {

constexpr UINT kButtonId = 0xFFFF;  // the button's control id (-1)

}  // namespace

C3DBtnEdit::C3DBtnEdit() { m_button.m_owner = this; }

C3DBtnEdit::~C3DBtnEdit() { ReleasePopdowns(); }

void C3DBtnEdit::ReleasePopdowns() { C3DPopdownChild::ReleaseOwner(this); }

// With no pop-down in the base, the key and move handling below skips its pop-down steps until a
// derived class returns a window here.
CWnd* C3DBtnEdit::GetPopdown() { return nullptr; }
void C3DBtnEdit::HidePopdown() {}
void C3DBtnEdit::ShowPopdown() {}
void C3DBtnEdit::PlacePopdown() {}

// Posted rather than sent, so the parent acts after the current key or click has been handled. The
// id and handle are the edit's, not the button's.
void C3DBtnEdit::OnButton() {
    ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

RECT C3DBtnEdit::ButtonRect() const {
    RECT r;
    GetWindowRect(&r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, ::GetParent(m_hWnd), corners, 2);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (m_frame == 1) InflateRect(&r, 1, 1);
    // The button starts on the edit's last pixel column, or just outside the frame when there is
    // one. With the edit's right at 200, left is 199 without a frame; with frame 1 the inflated
    // right is 201 and left is 201.
    const int left = r.right - 1 + (m_frame == 1 ? 1 : 0);
    return RECT{left, r.top, left + GetSystemMetrics(SM_CXVSCROLL), r.bottom};
}

void C3DBtnEdit::EnsureButton() {
    if (m_button.m_hWnd || !m_hWnd) return;
    DWORD style = WS_CHILD | BS_OWNERDRAW;
    // The edit may have been hidden or disabled before the button existed, so its present state is
    // copied; later changes arrive as messages.
    if (GetStyle() & WS_VISIBLE) style |= WS_VISIBLE;
    if (GetStyle() & WS_DISABLED) style |= WS_DISABLED;
    m_button.Create("", style, ButtonRect(), GetParent(), kButtonId);
}

void C3DBtnEdit::PlaceButton(BOOL repaint) {
    if (!m_button.m_hWnd) return;
    const RECT r = ButtonRect();
    ::MoveWindow(m_button.m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

LRESULT C3DBtnEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    switch (msg) {
    case WM_SETTEXT: EnsureButton(); break;
    case WM_CHAR:
        // The characters of these keys are dropped here; WM_KEYDOWN below has already dealt with
        // the key itself.
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
            CWnd* popdown = GetPopdown();
            // Closes an open pop-down, but the key still goes on to the base class.
            if (popdown && popdown->IsWindowVisible()) HidePopdown();
        }
        break;
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN) {
            OnButton();
            return 0;
        }
        break;
    // Validation is sent first, before the base class handles the loss of focus.
    case WM_KILLFOCUS: SendMessage(C3DM_VALIDATE); break;
    case WM_SETFOCUS:
        if (m_editorMode) NotifyEditorFocus(m_hWnd);
        break;
    case WM_MOVE:
        // The base class handles the move before the pop-down and the button are placed from the
        // edit's new position.
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        if (GetPopdown()) PlacePopdown();
        PlaceButton(TRUE);
        return result;
    case WM_SIZE:
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        PlaceButton(FALSE);
        return result;
    case WM_SHOWWINDOW:
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        if (m_button.m_hWnd) {
            // SW_SHOWNA shows the button without activating it, so the focus is not disturbed.
            m_button.ShowWindow(wParam ? SW_SHOWNA : SW_HIDE);
            m_button.Invalidate();
        }
        return result;
    case WM_ENABLE:
        result = C3DEdit::WindowProc(msg, wParam, lParam);
        if (m_button.m_hWnd) m_button.EnableWindow(static_cast<BOOL>(wParam));
        return result;
    case WM_DESTROY:
        // A pop-down open for this edit must not outlive it.
        ReleasePopdowns();
        break;
    default: break;
    }
    return C3DEdit::WindowProc(msg, wParam, lParam);
}
