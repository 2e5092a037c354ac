#include "pages/invest_mix_dlg.h"

#include "core/current_plan.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/book_dlg.h"
#include "interview/commit_notifications.h"
#include "pages/model/return_mix.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "pages/return_rate_controls.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/inv_port.h"
#include "shell/mox_auto_subclass.h"
#include "stubs/moxbmp/moxbmp.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/static_styles.h"

namespace {

using namespace invest_mix_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
// Named events: the earlier and the later retirement.
constexpr int kEarlierRetirement = 14;
constexpr int kLaterRetirement = 15;

}  // namespace

CInvestMixDlg::CInvestMixDlg(CMoxDoc& doc, CWnd* parent)
    : CPanelDlg(kTemplateId, parent), m_doc(doc), m_oneOverallMix(doc.GetSettings().GetOneOverallMix()),
      m_variant(MixReturnVariant(doc)), m_lowest(doc.GetFrontierLowerBound()), m_highest(doc.GetFrontierUpperBound()) {
    static const ControlClassEntry controls[] = {
        {kMixInstruction, RUNTIME_CLASS(C3DTxtInstr)},
        {kRate, RUNTIME_CLASS(C3DSpinROR)},
        {kGauge, RUNTIME_CLASS(C3DGauge)},
        {kMixPicture, RUNTIME_CLASS(C3DBitmap)},
        {kGraph, nullptr},
        {2235, RUNTIME_CLASS(C3DFrmAbout)},
        {2234, RUNTIME_CLASS(C3DFrmAbout)},
        {kTime, RUNTIME_CLASS(C3DTxtLabel)},
        {kTolerance, RUNTIME_CLASS(C3DTxtLabel)},
        {kGoal, RUNTIME_CLASS(C3DTxtLabel)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{1548, 1522};
    static const TabEntry panels[] = {
        {kTabRowIsTab, 0, 0, nullptr, kPicturePanel, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kMixPanel, 0, 0},
        {},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    SetPlan(&doc);
}

CInvestMixDlg::~CInvestMixDlg() = default;

BOOL CInvestMixDlg::OnInitDialog() {
    const int entry = static_cast<int>(m_variant);
    if (m_portfolio) m_rate = m_portfolio->GetPlannedReturn(entry);
    CPanelDlg::OnInitDialog();
    m_picture = dynamic_cast<C3DBitmap*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kMixPicture)));
    m_gauge = dynamic_cast<C3DGauge*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kGauge)));

    m_step = ShowRateSpin(GetDlgItem(kRate));
    if (m_gauge) SetUpReturnGauge(*m_gauge, m_lowest, m_highest, m_step);
    if (m_picture) {
        m_picture->m_instance = GetInstanceHdl();
        m_picture->m_frameType = 7;
        m_picture->m_backColor = RGB(128, 128, 128);
    }
    if (!m_oneOverallMix) FillPortfolioList();

    const CStrDateA* events = &m_doc.GetEventDates();
    const CSDate dataDate = m_variant == ReturnVariant::Before
                                ? CSDate::MakeSymbolic(kEarlierRetirement).Resolve(events).MinusMonths(12)
                                : CSDate::MakeSymbolic(kLaterRetirement).Resolve(events);
    m_graph.SetPlan(&m_doc);
    m_graph.SetPortfolio(m_portfolio);
    m_graph.SetSelection(CAssetAllocGphCtl::kMixGraph);
    m_graph.SetDataDate(dataDate);
    m_graph.Create(FALSE, 7);

    const std::string instruction =
        FormatTemplate(GetDlgItemString(m_hWnd, kMixInstruction), ResText(entry == 1 ? kAfterText : kBeforeText));
    ::SetDlgItemText(m_hWnd, kMixInstruction, instruction.c_str());

    SelectPanelByFrame(kMixPanel, FALSE);
    m_panel = kMixPanel;
    Refresh();
    return TRUE;
}

void CInvestMixDlg::FillPortfolioList() {
    HWND list = ::GetDlgItem(m_hWnd, kPortfolioList);
    ::EnableWindow(list, TRUE);
    ::SendMessage(list, CB_RESETCONTENT, 0, 0);
    // The items keep the choices' order: an item's index is its portfolio's.
    m_choices = MixPortfolioChoices(m_doc);
    for (size_t i = 0; i < m_choices.size(); ++i) {
        ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_choices[i]->GetName().c_str()));
        if (m_choices[i] == m_portfolio) ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    ::ShowWindow(list, SW_SHOW);
    ::EnableWindow(::GetDlgItem(m_hWnd, kMixPortfolioLabel), TRUE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kMixPortfolioLabel), SW_SHOW);
}

void CInvestMixDlg::OnPortfolioChosen() {
    HWND list = ::GetDlgItem(m_hWnd, kPortfolioList);
    const auto item = ::SendMessage(list, CB_GETCURSEL, 0, 0);
    if (item < 0 || static_cast<size_t>(item) >= m_choices.size()) return;
    m_portfolio = m_choices[static_cast<size_t>(item)];
    m_rate = m_portfolio->GetPlannedReturn(static_cast<int>(m_variant));
    double fraction = m_rate.Get();
    SetPercentText(::GetDlgItem(m_hWnd, kRate), fraction, 1);
}

void CInvestMixDlg::DoDataExchange(CDataExchange* dx) {
    CPanelDlg::DoDataExchange(dx);
    DDX_PlannedRate(dx, kRate, m_rate);
    DDX_Control(dx, kGraph, m_graph);
    if (!dx->m_bSaveAndValidate) return;
    StoreMixRate(m_doc, m_portfolio, m_variant, m_rate);
    Refresh();
}

BOOL CInvestMixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDOK || id == IDCANCEL) return CPanelDlg::OnCommand(wParam, lParam);
    if (code == kCommitRequestCode) {
        UpdateData(TRUE);
        return TRUE;
    }
    if (id == kPortfolioList && code == CBN_SELCHANGE) OnPortfolioChosen();
    CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(lParam));
    if (lParam) NoteControlChange(code, control);
    if (lParam && m_modified && !m_inExchange && CommitOnNotification(control, code) != CommitOn::Nothing)
        PostMessage(WM_COMMAND, MAKEWPARAM(id, kCommitRequestCode), lParam);
    return CPanelDlg::OnCommand(wParam, lParam);
}

void CInvestMixDlg::Refresh() {
    if (m_gauge) m_gauge->SetPos(m_rate.Get());
    const bool under = m_rate < m_lowest;
    const WORD wanted = under || m_highest < m_rate ? kPicturePanel : kMixPanel;
    if (wanted != m_panel) {
        SelectPanelByFrame(wanted, FALSE);
        m_panel = wanted;
    }
    if (m_panel == kPicturePanel) {
        const std::string name = under ? "\"IDB_UNDERM\"" : "\"IDB_OVERM\"";
        if (m_picture && name != m_pictureName) {
            m_pictureName = name;
            m_picture->SetBitmapName(name.c_str());
        }
        return;
    }
    m_graph.SetPortfolio(m_portfolio);
    m_graph.Rebuild(TRUE);
    const CAssetAlloc* nearest = m_graph.GetMixAllocation();
    const MixProfile profile = ReadMixProfile(nearest ? nearest->GetName() : std::string());
    ::SetDlgItemText(m_hWnd, kTime, profile.time.c_str());
    ::SetDlgItemText(m_hWnd, kTolerance, profile.tolerance.c_str());
    ::SetDlgItemText(m_hWnd, kGoal, profile.goal.c_str());
}
