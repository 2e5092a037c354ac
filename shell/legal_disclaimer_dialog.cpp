/*
 * Fills the dialog's HTML view while the dialog opens, either with the program's built-in legal
 * page or with the page named in the partner settings.
 */
#include "shell/legal_disclaimer_dialog.h"

#include <string>

#include "platform/win/resources.h"
#include "shell/model/outside_settings.h"
#include "toolkit/controls/partner_resource.h"
#include "toolkit/engines/html_view_control.h"

IMPLEMENT_DYNAMIC(CLegalDisclaimerDlg, CShellDlg)

namespace {

// Ties the view's control id to the class behind it; the kControlMapEnd entry ends the list.
const ControlClassEntry kControls[] = {
    {kLegalDisclaimerViewId, RUNTIME_CLASS(C3DHtmlView)},
    {kControlMapEnd, nullptr},
};

}  // namespace

CLegalDisclaimerDlg::CLegalDisclaimerDlg(CWnd* parent) : CShellDlg(kLegalDisclaimerTemplate, parent) {}

const ControlClassEntry* CLegalDisclaimerDlg::GetControlClassMap() { return kControls; }

BOOL CLegalDisclaimerDlg::OnInitDialog() {
    CShellDlg::OnInitDialog();
    C3DHtmlView* view = static_cast<C3DHtmlView*>(Control(kLegalDisclaimerViewId, RUNTIME_CLASS(C3DHtmlView)));
    if (!view) return TRUE;
    // The engine is attached before either load below, which hand it the document.
    view->AttachEngine();
    std::string partnerPage;
    // A failed lookup means no partner page is named, and only then is the built-in page used.
    if (!GetOutsideSettings().GetPartnerInfoResource("LegalDisclaimer", &partnerPage)) {
        view->LoadResourceDocument(AfxGetResourceHandle(), "IDR_LEGAL_DISCLAIMERC", "HTML_RESOURCE_C");
    } else if (const PartnerResource page = FindPartnerResource("HTML_RESOURCE", partnerPage)) {
        // Only the partner's library: a page it lacks is not looked for in
        // the program's own resources, and the view stays empty.
        view->LoadResourceDocument(page.module, page.Key(), "HTML_RESOURCE");
    }
    return TRUE;
}
