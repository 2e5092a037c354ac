#include "pages/asset_class_info_dlg.h"

#include <string>

#include "core/format_amount.h"
#include "core/resource_name.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "interview/book_dlg.h"
#include "interview/commit_notifications.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/messages.h"
#include "platform/win/resources.h"
#include "portfolio/asset_class.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_auto_subclass.h"
#include "stubs/moxbmp/moxbmp.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/partner_resource.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/static_styles.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

// The controls of the template.
using namespace asset_class_info_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr int kClassViewButtons[] = {1655, 2390, 2391, 2392};
// Source frames of the panels.
constexpr WORD kPicturePage = 1530;
constexpr WORD kGrowthPage = 1532;
constexpr WORD kHistoricalPage = 1533;
constexpr WORD kReturnPage = 7013;

constexpr uint32_t kRangeSentenceText = 50259;
constexpr uint32_t kUsePartnerReturnKey = 6977;

struct ClassRow {
    int16_t assetClass;
    const char* code;
};
// In the radio buttons' order; Other last.
constexpr ClassRow kClasses[] = {{-5, "SSC"}, {-1, "LSC"}, {-2, "ISC"}, {-3, "DBC"},
                                 {-4, "MMC"}, {-6, "ULC"}, {-7, "FYC"}, {0, "O"}};
constexpr int kOtherIndex = 7;

}  // namespace

CAssetClassInfoDlg::CAssetClassInfoDlg(CWnd* parent) : CPanelDlg(kTemplateId, parent) {
    // The graphs attach themselves in the data exchange: no class here.
    static const ControlClassEntry controls[] = {
        {kClassInstruction, RUNTIME_CLASS(C3DTxtInstr)},
        {kClassPicture, RUNTIME_CLASS(C3DBitmap)},
        {1642, RUNTIME_CLASS(C3DFrmAbout)},
        {1644, RUNTIME_CLASS(C3DFrmAbout)},
        {kClassYearEdit, RUNTIME_CLASS(C3DUpDownEdit)},
        {kClassViewButtons[0], RUNTIME_CLASS(C3DPicBtn)},
        {kClassViewButtons[1], RUNTIME_CLASS(C3DPicBtn)},
        {kClassViewButtons[2], RUNTIME_CLASS(C3DPicBtn)},
        {kClassViewButtons[3], RUNTIME_CLASS(C3DPicBtn)},
        {kClassGrowthGraph, nullptr},
        {kClassHistoricalGraph, nullptr},
        {kClassReturnGraph, nullptr},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{1639, 1637};
    static const TabEntry panels[] = {
        {kTabRowIsTab, 0, 0, nullptr, kPicturePage, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kGrowthPage, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kHistoricalPage, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kReturnPage, 0, 0},
        {},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    SetAssetClass(AssetClassRef(-5));
}

CAssetClassInfoDlg::~CAssetClassInfoDlg() = default;

void CAssetClassInfoDlg::SetPlan(CMoxDoc* plan) {
    for (CAssetAllocGphCtl* graph : {&m_growthGraph, &m_historicalGraph, &m_returnGraph}) graph->SetPlan(plan);
}

void CAssetClassInfoDlg::SetAssetClass(AssetClassRef assetClass) {
    if (assetClass.GetRaw() == 0) return;
    m_class = assetClass;
    m_classIndex = ClassToIndex(assetClass);
}

AssetClassRef CAssetClassInfoDlg::IndexToClass(int index) {
    return AssetClassRef(index >= 0 && index < kOtherIndex ? kClasses[index].assetClass : 0);
}

int CAssetClassInfoDlg::ClassToIndex(AssetClassRef assetClass) {
    for (int i = 0; i < kOtherIndex; ++i)
        if (kClasses[i].assetClass == assetClass.GetRaw()) return i;
    return kOtherIndex;
}

const char* CAssetClassInfoDlg::PictureCode(AssetClassRef assetClass) {
    return kClasses[ClassToIndex(assetClass)].code;
}

CAssetAllocGphCtl& CAssetClassInfoDlg::GetGraph(int view) {
    return view == kGrowth ? m_growthGraph : view == kHistorical ? m_historicalGraph : m_returnGraph;
}

BOOL CAssetClassInfoDlg::OnInitDialog() {
    CPanelDlg::OnInitDialog();
    m_picture = dynamic_cast<C3DBitmap*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kClassPicture)));
    for (int i = 0; i < 4; ++i)
        m_viewButtons[static_cast<size_t>(i)] =
            dynamic_cast<C3DPicBtn*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kClassViewButtons[i])));
    m_yearEdit = dynamic_cast<C3DUpDownEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kClassYearEdit)));

    for (C3DPicBtn* button : m_viewButtons)
        if (button) button->SetLatched(TRUE);
    m_currentButton = m_viewButtons[0];
    if (m_currentButton) m_currentButton->SetPushed(TRUE);
    m_view = kProfile;

    if (m_picture) {
        m_picture->m_instance = GetInstanceHdl();
        m_picture->m_frameType = 1;
        m_picture->m_backColor = RGB(255, 255, 255);
    }

    m_growthGraph.SetAssetClass(m_class);
    m_growthGraph.SetSelection(CAssetAllocGphCtl::kGrowthGraph);
    m_growthGraph.SetFixedEnd(true, CAssetAllocGphCtl::GetLatestClassDataDate(true));
    m_growthGraph.SetCommonScale(true);
    m_growthGraph.Create(FALSE, 3);

    const int first = m_growthGraph.GetRangeStart().GetYear();
    const int last = m_growthGraph.GetRangeEnd().GetYear();
    if (m_yearEdit) {
        m_yearEdit->SetRange(first, last);
        m_yearEdit->SetPercent(FALSE);
        m_yearEdit->SetAmountFormat(FALSE);
    }
    m_firstYear = first;
    ::SetDlgItemText(m_hWnd, kClassYearEdit, std::to_string(first).c_str());

    for (CAssetAllocGphCtl* graph : {&m_historicalGraph, &m_returnGraph}) {
        graph->SetAssetClass(m_class);
        graph->SetSelection(graph == &m_historicalGraph ? CAssetAllocGphCtl::kHistoricalGraph
                                                        : CAssetAllocGphCtl::kReturnGraph);
        graph->SetCommonScale(true);
        graph->Create(FALSE, 3);
    }

    const std::string instruction = FormatTemplate(GetDlgItemString(m_hWnd, kClassInstruction), std::to_string(first));
    ::SetDlgItemText(m_hWnd, kClassInstruction, instruction.c_str());

    UpdateView();
    return TRUE;
}

void CAssetClassInfoDlg::DoDataExchange(CDataExchange* dx) {
    CPanelDlg::DoDataExchange(dx);
    DDX_Text(dx, kClassYearEdit, m_firstYear);
    DDX_Control(dx, kClassGrowthGraph, m_growthGraph);
    DDX_Control(dx, kClassHistoricalGraph, m_historicalGraph);
    DDX_Control(dx, kClassReturnGraph, m_returnGraph);
    DDX_Radio(dx, kFirstRadio, m_classIndex);
    if (dx->m_bSaveAndValidate) {
        m_class = IndexToClass(m_classIndex);
        UpdateView();
    }
}

BOOL CAssetClassInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDOK || id == IDCANCEL) return CPanelDlg::OnCommand(wParam, lParam);
    CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    if (code == kCommitRequestCode) {
        UpdateData(TRUE);
        return TRUE;
    }
    if (lParam) NoteControlChange(code, control);
    if (lParam && m_modified && !m_inExchange && CommitOnNotification(control, code) != CommitOn::Nothing)
        PostMessage(WM_COMMAND, MAKEWPARAM(id, kCommitRequestCode), lParam);
    for (int i = 0; i < 4; ++i)
        if (id == kClassViewButtons[i] && code == BN_CLICKED) OnViewButton(i);
    if (id == kHelp && code == BN_CLICKED) OnHelp();
    return CPanelDlg::OnCommand(wParam, lParam);
}

void CAssetClassInfoDlg::OnViewButton(int view) {
    C3DPicBtn* button = m_viewButtons[static_cast<size_t>(view)];
    if (button == m_currentButton) return;
    if (m_currentButton) m_currentButton->SetPushed(FALSE);
    m_currentButton = button;
    if (button) button->SetPushed(TRUE);
    m_view = view;
}

void CAssetClassInfoDlg::OnHelp() { PostMessage(WM_COMMANDHELP, 0, 0); }

BOOL CAssetClassInfoDlg::SelectPage() {
    static constexpr WORD pages[] = {kPicturePage, kGrowthPage, kHistoricalPage, kReturnPage};
    const WORD wanted = m_class.GetRaw() == 0 ? kPicturePage : pages[m_view];
    if (wanted != m_page) {
        SelectPanelByFrame(wanted, FALSE);
        m_page = wanted;
    }
    return m_page == kPicturePage;
}

void CAssetClassInfoDlg::UpdateView() {
    if (SelectPage()) {
        if (!m_picture) return;
        m_picture->m_instance = GetInstanceHdl();
        std::string base = "IDB_INV_";
        static constexpr char letters[] = {'M', 'G', 'H', 'P'};
        if (m_view == kReturnAnalysis && GetOutsideSettings().GetPartnerSwitch(ResText(kUsePartnerReturnKey)) != 0) {
            if (LoadPartnerReturnBitmap())
                base = "IDB_FI_INV_";
            else
                m_pictureName.clear();
        }
        const std::string name = QuoteResourceName(base + letters[m_view] + PictureCode(m_class));
        if (name != m_pictureName) {
            m_pictureName = name;
            m_picture->SetBitmapName(name.c_str());
        }
        return;
    }
    if (m_page == kGrowthPage) {
        m_growthGraph.SetAssetClass(m_class);
        m_growthGraph.SetGrowthStartYear(m_firstYear);
        m_growthGraph.Rebuild(TRUE);
    } else if (m_page == kHistoricalPage) {
        m_historicalGraph.SetAssetClass(m_class);
        m_historicalGraph.Rebuild(TRUE);
    } else if (m_page == kReturnPage) {
        m_returnGraph.SetAssetClass(m_class);
        m_returnGraph.Rebuild(TRUE);
        ShowLikelyRange();
    }
}

void CAssetClassInfoDlg::ShowLikelyRange() {
    const CAssetClass* c = ResolveAssetClassRef(m_class);
    if (!c) return;
    const std::string sentence =
        FormatTemplate(ResText(kRangeSentenceText), FormatAmount(c->GetLikelyLow().Get() * 100.0, 1, true, false),
                       FormatAmount(c->GetLikelyHigh().Get() * 100.0, 1, true, false));
    ::SetDlgItemText(m_hWnd, kClassRangeSentence, sentence.c_str());
}

BOOL CAssetClassInfoDlg::LoadPartnerReturnBitmap() {
    if (m_view != kReturnAnalysis || !m_picture) return FALSE;
    const PartnerResource found = FindPartnerResource(RT_BITMAP, "IDB_FI_INV_PO");
    if (found && found.name == m_pictureName) return TRUE;
    if (found) {
        m_picture->m_instance = found.module;
        if (m_picture->LoadBitmapName(found.Key())) return TRUE;
    }
    m_picture->m_instance = GetInstanceHdl();
    return FALSE;
}
