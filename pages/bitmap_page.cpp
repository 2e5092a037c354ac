/*
 * Builds a picture page from a template number carried in its row parameter, and gives the picture
 * and the large text their own control classes.
 */
#include "pages/bitmap_page.h"

#include "interview/model/page_availability.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CBitmapPageDlg, CBookDlg)

CBitmapPageDlg::CBitmapPageDlg() {
    static const ControlClassEntry controls[] = {
        {kAboutPictureId, RUNTIME_CLASS(C3DBmpAbout)},
        {kAboutBigTextId, RUNTIME_CLASS(C3DTxtAboutBig)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

BOOL CBitmapPageDlg::CreateSieve(CWnd* parent) {
    // The plan must be set before the template is chosen, because the mapping depends on it. A
    // plan already set is kept.
    if (GetPlan() == nullptr) SetPlan(PlanForNewWindow(parent));
    const UINT named = HIWORD(m_rowParameter);
    const UINT templateId = named == 0 ? kEmptyAboutTemplate : MapBitmapPageId(named, GetPlan());
    return Create(templateId, parent);
}
