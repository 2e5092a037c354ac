/*
 * Styles a picture button and hooks its window procedure, so OnButton returns before the base
 * class sees the press message.
 */
#include "toolkit/controls/mini_picture_button.h"

IMPLEMENT_DYNCREATE(C3DMiniPicBtn, C3DPicBtn)

C3DMiniPicBtn::C3DMiniPicBtn() {
    SetFrameStyle(kButtonFrameBlack)->SetLayout(kPictureCentred);
    m_noFocus = 1;
}

LRESULT C3DMiniPicBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) && m_owner) m_owner->OnButton();
    return C3DPicBtn::WindowProc(msg, wParam, lParam);
}
