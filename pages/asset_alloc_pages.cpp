#include "pages/asset_alloc_pages.h"

#include <string>

#include "core/month_date.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/asset_class_info_dlg.h"
#include "pages/pages_ids.h"
#include "platform/win/dialog.h"
#include "platform/win/resources.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/bitmap_resource.h"
#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CRtnAssetAlloc1Dlg, CBookDlg)
IMPLEMENT_DYNCREATE(CRtnAssetAlloc2Dlg, CBookDlg)
IMPLEMENT_DYNCREATE(CRtnAssetAlloc3Dlg, CBookDlg)

namespace {

using namespace asset_alloc_pages_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr UINT kFirstPageBitmap = 8223;
constexpr UINT kThirdPageBitmap = 8224;

C3DBitmap* PictureOf(CWnd& page, int id) {
    return dynamic_cast<C3DBitmap*>(CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, id)));
}

}  // namespace

CRtnAssetAlloc1Dlg::CRtnAssetAlloc1Dlg() : CBookDlg(kRtnAssetAlloc1Template, nullptr) {
    static const ControlClassEntry controls[] = {
        {kFirstPagePicture, RUNTIME_CLASS(C3DBitmap)},
        {kAboutAssetClassesButtonId, RUNTIME_CLASS(C3DBtnNorm)},
        {kInvestingHorizonTextId, RUNTIME_CLASS(C3DTxtReport)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

CRtnAssetAlloc1Dlg::~CRtnAssetAlloc1Dlg() {
    if (m_picture) m_picture->Release();
}

BOOL CRtnAssetAlloc1Dlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    m_picture = std::make_unique<CBitmapResource>(nullptr, MAKEINTRESOURCE(kFirstPageBitmap));
    if (C3DBitmap* picture = PictureOf(*this, kFirstPagePicture)) {
        picture->m_ownsBitmap = 0;
        picture->m_bitmap = m_picture->Acquire(m_hWnd);
        picture->m_placement = kFitHCenter | kFitVCenter;
    }
    // Both the current year and the End of Plan's year count.
    const int first = TodaySDate().GetYear();
    const int last = CSDate::EndOfPlan().Resolve(GetPlanEvents()).GetYear();
    ::SetDlgItemText(m_hWnd, kInvestingHorizonTextId,
                     FormatTemplate(GetDlgItemString(m_hWnd, kInvestingHorizonTextId), std::to_string(last - first + 1),
                                    std::to_string(first), std::to_string(last))
                         .c_str());
    return TRUE;
}

BOOL CRtnAssetAlloc1Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kAboutAssetClassesButtonId && HIWORD(wParam) == BN_CLICKED) {
        CAssetClassInfoDlg about(this);
        about.SetPlan(GetPlan());
        about.DoModal();
        return TRUE;
    }
    return CBookDlg::OnCommand(wParam, lParam);
}

CRtnAssetAlloc2Dlg::CRtnAssetAlloc2Dlg() : CBookDlg(kRtnAssetAlloc2Template, nullptr) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
}

CRtnAssetAlloc3Dlg::CRtnAssetAlloc3Dlg() : CBookDlg(kRtnAssetAlloc3Template, nullptr) {
    static const ControlClassEntry controls[] = {
        {kThirdPagePicture, RUNTIME_CLASS(C3DBitmap)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{2464, 2460};
    static const TabEntry panels[] = {
        {kTabRowIsTab, 0, 0, nullptr, kVendorAllocationPanel, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kBlankAllocationPanel, 0, 0},
        {},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
}

BOOL CRtnAssetAlloc3Dlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    if (C3DBitmap* picture = PictureOf(*this, kThirdPagePicture)) {
        picture->m_placement = kFitHCenter | kFitVCenter;
        picture->SetBitmapId(kThirdPageBitmap);
    }
    ChoosePanel(true);
    return TRUE;
}

void CRtnAssetAlloc3Dlg::RefreshPage(int, int, LPARAM) { ChoosePanel(false); }

void CRtnAssetAlloc3Dlg::ChoosePanel(bool always) {
    CMoxDoc* doc = GetPlan();
    const bool vendor = !doc || doc->GetSettings().GetSuggestedAllocationSource();
    if (!always && vendor == (m_vendorPanel != 0)) return;
    SelectPanelByFrame(vendor ? kVendorAllocationPanel : kBlankAllocationPanel, TRUE);
    m_vendorPanel = vendor;
}
