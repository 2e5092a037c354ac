/*
 * Sets a detail dialog's caption, owner radios and focus from its mode and the item's owner.
 */
#include "pages/owner_radios.h"

#include "document/moxdoc.h"
#include "interview/detail_dlg.h"
#include "pages/page_common.h"
#include "platform/win/input.h"

void SetUpOwnerRadios(CDetailDlg& dialog, OwnerRadios radios, int owner) {
    const bool isNew = dialog.GetMode() == kDetailModeNew;
    dialog.SetTitleFromString(isNew ? kAddNewCaption : kEditCaption);
    // A new item leaves the first person's radio as it is; an edited one with owner 1 has it
    // disabled.
    if (isNew) {
        const CMoxDoc* plan = dialog.GetPlan();
        ::EnableWindow(::GetDlgItem(dialog.m_hWnd, radios.spouse), plan && plan->HasSpouse());
    } else {
        ::EnableWindow(::GetDlgItem(dialog.m_hWnd, owner == 0 ? radios.spouse : radios.you), FALSE);
    }
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, owner == 0 ? radios.you : radios.spouse));
}
