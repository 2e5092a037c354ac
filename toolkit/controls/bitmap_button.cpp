#include "toolkit/controls/bitmap_button.h"

#include "platform/win/device_context.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/selected_object.h"

IMPLEMENT_DYNCREATE(C3DBmpBtn, CButton)

C3DBmpBtn::~C3DBmpBtn() {
    if (!m_borrowed) return;
    for (CBitmap* b : {&m_normal, &m_selected, &m_focused, &m_disabled}) b->Detach();
}

BOOL C3DBmpBtn::AttachButton(UINT id, CWnd* parent, HBITMAP normal, HBITMAP selected, HBITMAP focused,
                             HBITMAP disabled) {
    if (!SubclassDlgItem(id, parent)) return 0;
    const HBITMAP handles[] = {normal, selected, focused, disabled};
    CBitmap* targets[] = {&m_normal, &m_selected, &m_focused, &m_disabled};
    for (int i = 0; i < 4; ++i) {
        if (handles[i]) targets[i]->Attach(handles[i]);
    }
    m_borrowed = 1;
    int width = 0, height = 0;
    if (BitmapSize(normal, &width, &height)) {
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    return 1;
}

void C3DBmpBtn::DrawItem(DRAWITEMSTRUCT* dis) {
    if (!dis) return;
    const CBitmap* bitmap = &m_normal;
    if ((dis->itemState & ODS_SELECTED) && m_selected.GetSafeHandle()) {
        bitmap = &m_selected;
    } else if ((dis->itemState & ODS_FOCUS) && m_focused.GetSafeHandle()) {
        bitmap = &m_focused;
    } else if ((dis->itemState & ODS_DISABLED) && m_disabled.GetSafeHandle()) {
        bitmap = &m_disabled;
    }
    int width = 0, height = 0;
    if (!BitmapSize(*bitmap, &width, &height)) return;
    HDC mem = CreateCompatibleDC(dis->hDC);
    if (!mem) return;
    if (CSelectedObject selected(mem, static_cast<HBITMAP>(*bitmap)); selected.Selected()) {
        const RECT& r = dis->rcItem;
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        if (w == width && h == height) {
            BitBlt(dis->hDC, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
        } else {
            StretchBlt(dis->hDC, r.left, r.top, w, h, mem, 0, 0, width, height, SRCCOPY);
        }
    }
    DeleteDC(mem);
}

BOOL C3DBmpBtn::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (ForwardClickToOwner(*this, msg, wParam)) {
        *result = 0;
        return TRUE;
    }
    return CButton::OnChildNotify(msg, wParam, lParam, result);
}
