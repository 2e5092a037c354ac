#pragma once
// C3DBmpBtn: a dialog's owner-drawn button shown as one of four bitmaps
// (normal, selected, focused, disabled). It takes over an existing dialog
// item; the bitmaps it is given stay its caller's.

#include "platform/win/framework/control_windows.h"
#include "platform/win/framework/gdi_wrappers.h"

class C3DBmpBtn : public CButton {
    DECLARE_DYNCREATE(C3DBmpBtn)
public:
    C3DBmpBtn() = default;
    // Lets go of borrowed bitmaps, deletes its own.
    ~C3DBmpBtn() override;

    // Subclasses the parent's item of that id (0 when that fails), borrows
    // the given bitmaps (each may be null) and sizes the button to the normal
    // one.
    BOOL AttachButton(UINT id, CWnd* parent, HBITMAP normal, HBITMAP selected, HBITMAP focused, HBITMAP disabled);
    void DrawItem(DRAWITEMSTRUCT* dis) override;

    CBitmap m_normal;
    CBitmap m_selected;
    CBitmap m_focused;
    CBitmap m_disabled;
    BOOL m_borrowed = 0;

protected:
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
