#include "toolkit/controls/radio_button.h"

#include <set>

#include "platform/win/dialog.h"
#include "platform/win/styles.h"
#include "toolkit/controls/state_box_pictures.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DRadioBtn, C3DStateBtn)

C3DRadioBtn::C3DRadioBtn() { UseStateIcons(kRadioIconFirst, 3 * kRadioStates); }

HBITMAP C3DRadioBtn::GetStateBitmap() { return ToolkitGlobals().m_radioFaces; }

BOOL C3DRadioBtn::IsAutomatic() { return HasButtonType(BS_AUTORADIOBUTTON); }

void C3DRadioBtn::Advance() {
    SetState(1);
    // Around the group from this button. A button the walk never meets again
    // (a hidden one is not part of it) ends the walk at the first window seen
    // twice.
    HWND parent = ::GetParent(m_hWnd);
    std::set<HWND> seen{m_hWnd};
    for (HWND w = GetNextDlgGroupItem(parent, m_hWnd, FALSE); w && seen.insert(w).second;
         w = GetNextDlgGroupItem(parent, w, FALSE)) {
        CWnd* object = CWnd::FromHandlePermanent(w);
        if (!object || !object->IsKindOf(RUNTIME_CLASS(C3DRadioBtn))) continue;
        auto* radio = static_cast<C3DRadioBtn*>(object);
        if (radio->IsAutomatic() && ::IsWindowEnabled(w)) radio->SetState(0);
    }
}
