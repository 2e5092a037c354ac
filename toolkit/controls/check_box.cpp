#include "toolkit/controls/check_box.h"

#include "platform/win/styles.h"
#include "toolkit/controls/state_box_pictures.h"
#include "toolkit/controls/toolkit_globals.h"

IMPLEMENT_DYNCREATE(C3DCheckBox, C3DStateBtn)

C3DCheckBox::C3DCheckBox() { UseStateIcons(kCheckIconFirst, 3 * kCheckStates); }

int C3DCheckBox::GetStateCount() { return HasButtonType(BS_3STATE) || HasButtonType(BS_AUTO3STATE) ? 3 : 2; }

int C3DCheckBox::GetCellsPerRow() { return kCheckStates; }

HBITMAP C3DCheckBox::GetStateBitmap() { return ToolkitGlobals().m_checkFaces; }

BOOL C3DCheckBox::IsAutomatic() { return HasButtonType(BS_AUTOCHECKBOX) || HasButtonType(BS_AUTO3STATE); }
