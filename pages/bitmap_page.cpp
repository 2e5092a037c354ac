#include "pages/bitmap_page.h"

#include "interview/model/page_availability.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CBitmapPageDlg, CBookDlg)

BOOL CBitmapPageDlg::CreateSieve(CWnd* parent) {
    if (GetPlan() == nullptr) SetPlan(PlanForNewWindow(parent));
    const UINT named = HIWORD(m_rowParameter);
    const UINT templateId = named == 0 ? kEmptyAboutTemplate : MapBitmapPageId(named, GetPlan());
    return Create(templateId, parent);
}

const ControlClassEntry* CBitmapPageDlg::GetControlClassMap() {
    static const ControlClassEntry map[] = {
        {kAboutPictureId, RUNTIME_CLASS(C3DBmpAbout)},
        {kAboutBigTextId, RUNTIME_CLASS(C3DTxtAboutBig)},
        {kControlMapEnd, nullptr},
    };
    return map;
}
