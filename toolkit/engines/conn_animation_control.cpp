/*
 * Hosts the animation engine in a static window. Start or the first WM_PAINT creates the state;
 * after that, each stage change and message installs this control's palette and state, calls the
 * engine and reads the current state back. While there is no state, messages go to the static's
 * own procedure.
 */
#include "toolkit/engines/conn_animation_control.h"

#include "platform/win/styles.h"
#include "toolkit/controls/toolkit_palette.h"

IMPLEMENT_DYNCREATE(C3DConnAnimation, CStatic)

C3DConnAnimation::C3DConnAnimation() : m_background(GetSysColor(COLOR_BTNFACE)) {}

C3DConnAnimation::~C3DConnAnimation() {
    // Destroying the window here, while this class's WindowProc still applies, lets WM_DESTROY
    // reach the engine and free the state.
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void C3DConnAnimation::Start(void* picture, int pictureKind, COLORREF background) {
    if (!m_hWnd || m_started) return;
    m_picture = picture;
    m_pictureKind = pictureKind;
    m_background = background;
    Run();
}

void C3DConnAnimation::Run() {
    // Set before the attempt, so a failed creation is not repeated at every paint.
    m_started = 1;
    SetToolkitPalette(m_palette);
    // The engine keeps one current state: nothing else may stay current here.
    ConnAnimationSetCurrent(nullptr);
    if (ConnAnimationCreate(m_hWnd, m_picture, m_pictureKind, m_background)) {
        m_state = ConnAnimationGetCurrent();
    }
}

void C3DConnAnimation::SetStage(int stage) {
    if (!m_hWnd || !m_state) return;
    SetToolkitPalette(m_palette);
    ConnAnimationSetCurrent(m_state);
    ConnAnimationSetStage(stage);
    m_state = ConnAnimationGetCurrent();
}

LRESULT C3DConnAnimation::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT && !m_started) Run();
    if (!m_state) return CStatic::WindowProc(msg, wParam, lParam);
    SetToolkitPalette(m_palette);
    ConnAnimationSetCurrent(m_state);
    const LRESULT result = ConnAnimationWndProc(m_hWnd, msg, wParam, lParam);
    // Becomes null after WM_DESTROY, when the engine has freed the state.
    m_state = ConnAnimationGetCurrent();
    // The window's own procedure must also see WM_DESTROY, to let go of
    // what it keeps for the window.
    if (msg == WM_DESTROY) CStatic::WindowProc(msg, wParam, lParam);
    return result;
}
