/*
 * Shows the partner's links as rows of a picture button and a text, and opens an address on a
 * click. OnInitDialog loads the links, hides all rows and then shows those in use; later clicks
 * work on the stored m_links. ShowSlot and OpenLink both ask AddressToOpen, which keeps a button's
 * enabled state and its effect in step.
 */
#include "import/web_dlg.h"

#include <cstdint>

#include "core/text_template.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "shell/web_opener.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/picture_button.h"

IMPLEMENT_DYNCREATE(CWebDlg, CBookDlg)
IMPLEMENT_DYNCREATE(CWebDlg0, CWebDlg)
IMPLEMENT_DYNCREATE(CWebDlg1, CWebDlg)
IMPLEMENT_DYNCREATE(CWebDlg2, CWebDlg)

namespace {

// Text and button ids each advance by 2 per row, so slot 3 lies 6 above the first id.
int TextIdOf(int slot) { return kWebLinkFirstTextId + 2 * slot; }
int ButtonIdOf(int slot) { return kWebLinkFirstButtonId + 2 * slot; }

}  // namespace

CWebDlg::CWebDlg() : CBookDlg(kWebLinksTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {ButtonIdOf(0), RUNTIME_CLASS(C3DPicBtn)},
        {ButtonIdOf(1), RUNTIME_CLASS(C3DPicBtn)},
        {ButtonIdOf(2), RUNTIME_CLASS(C3DPicBtn)},
        {ButtonIdOf(3), RUNTIME_CLASS(C3DPicBtn)},
        {ButtonIdOf(4), RUNTIME_CLASS(C3DPicBtn)},
        {ButtonIdOf(5), RUNTIME_CLASS(C3DPicBtn)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL CWebDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    // The page number comes from a virtual method, which is why it is read here: in the
    // constructor the variant's override would not yet apply.
    m_links = LoadLinks(GetOutsideSettings(), GetPageNumberText());
    if (HWND title = ::GetDlgItem(m_hWnd, kWebLinksTitleId)) {
        std::string text = GetWindowTextString(title);
        FormatInPlace(text, GetTitleNumberText());
        ::SetWindowText(title, text.c_str());
    }
    for (int slot = 0; slot < kWebLinkSlotCount; ++slot) {
        for (int id : {TextIdOf(slot), ButtonIdOf(slot)})
            if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, SW_HIDE);
    }
    for (int slot = 0; slot < kWebLinkSlotCount; ++slot)
        if (m_links.IsShown(slot)) ShowSlot(slot);
    // A disabled button cannot take the focus, so with an unusable first address the focus is not
    // moved here.
    if (const std::optional<int> first = m_links.FirstSlot())
        if (HWND button = ::GetDlgItem(m_hWnd, ButtonIdOf(*first)); button && ::IsWindowEnabled(button))
            ::SetFocus(button);
    // FALSE tells the dialog manager not to set the focus itself.
    return FALSE;
}

void CWebDlg::ShowSlot(int slot) {
    const WebLinkSlot& link = m_links.slots[static_cast<size_t>(slot)];
    if (HWND button = ::GetDlgItem(m_hWnd, ButtonIdOf(slot))) {
        // Without its picture the button keeps its caption as its face.
        auto* picture = dynamic_cast<C3DPicBtn*>(CWnd::FromHandlePermanent(button));
        if (picture && !link.picture.empty()) {
            if (HBITMAP face = LoadBitmapFile(AppProgramFolder() + link.picture))
                picture->SetFaceBitmaps(face, nullptr, nullptr, nullptr);
        }
        ::EnableWindow(button, m_links.AddressToOpen(slot).has_value());
        ::ShowWindow(button, SW_SHOW);
    }
    if (HWND text = ::GetDlgItem(m_hWnd, TextIdOf(slot))) {
        ::SetWindowText(text, link.text.c_str());
        ::ShowWindow(text, SW_SHOW);
    }
}

void CWebDlg::OpenLink(int slot) {
    // The address is checked again here, as callers may pass any slot.
    if (const std::optional<std::string> address = m_links.AddressToOpen(slot)) OpenWebAddress(*address);
}

BOOL CWebDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    const int offset = id - kWebLinkFirstButtonId;
    // An offset of 4 is slot 2; odd offsets are not link buttons. The test for 0 or more is needed
    // because -2 % 2 is also 0.
    if (code == BN_CLICKED && offset >= 0 && offset % 2 == 0 && offset / 2 < kWebLinkSlotCount) {
        OpenLink(offset / 2);
        return TRUE;
    }
    return CBookDlg::OnCommand(wParam, lParam);
}
