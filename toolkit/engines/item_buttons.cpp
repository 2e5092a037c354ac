#include "toolkit/engines/item_buttons.h"

#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/engines/printable_object.h"

void CItemButtons::Attach(C3DPrintableObject& control, const std::function<int(int)>& idOf) {
    CWnd* owner = control.CWnd::GetOwner();
    const HWND holder = owner ? owner->GetSafeHwnd() : ::GetParent(control.GetSafeHwnd());
    const int count = control.GetItemCount();
    for (int i = 0; i < count && i < kItemButtonMax; ++i) {
        const HWND child = holder ? ::GetDlgItem(holder, idOf(i)) : nullptr;
        auto* button = dynamic_cast<C3DPicBtn*>(CWnd::FromHandlePermanent(child));
        m_buttons[i] = button;
        if (!button) continue;
        button->CWnd::SetOwner(&control);
        button->SetFrameStyle(1);
        button->SetLatched(TRUE);
        if (control.GetFirstItem() + i == control.GetSelection()) {
            button->SetPushed(TRUE);
            ::UpdateWindow(button->GetSafeHwnd());
        }
    }
}

C3DPicBtn* CItemButtons::ButtonOf(C3DPrintableObject& control, int item) const {
    const int index = item - control.GetFirstItem();
    return index >= 0 && index < kItemButtonMax ? m_buttons[index] : nullptr;
}

void CItemButtons::MoveSelection(C3DPrintableObject& control, int oldItem, int newItem) {
    if (C3DPicBtn* button = ButtonOf(control, oldItem)) {
        button->SetPushed(FALSE);
        ::UpdateWindow(button->GetSafeHwnd());
    }
    if (C3DPicBtn* button = ButtonOf(control, newItem)) button->SetPushed(TRUE);
}
