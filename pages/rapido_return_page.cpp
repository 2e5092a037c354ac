/*
 * Lets the user set one planned return and keeps the rate field, the gauge and the plan in step.
 * OnInitDialog settles the period and the portfolio, and ReadRate takes the rate from that
 * portfolio. A saving exchange passes the rate to StoreMixRate and moves the gauge. Whatever
 * changes the portfolio or the plan must read the rate first and only then refresh the field and
 * gauge, as both show m_rate.
 */
#include "pages/rapido_return_page.h"

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/invest_mix_dlg.h"
#include "pages/model/return_mix.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "pages/return_rate_controls.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "portfolio/inv_port.h"
#include "portfolio/taxable_port.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CRPRetDlg, CBookDlg)

namespace {

using namespace rapido_return_page_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr UINT kReturnPicture = 8223;

}  // namespace

CRPRetDlg::CRPRetDlg() : CBookDlg(kTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kPicture, RUNTIME_CLASS(C3DBitmap)},     {kShortStatement, RUNTIME_CLASS(C3DTxtInstr)},
        {kStatement, RUNTIME_CLASS(C3DTxtInstr)}, {kRate, RUNTIME_CLASS(C3DSpinROR)},
        {kGauge, RUNTIME_CLASS(C3DGauge)},        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{2239, 2236};
    static const TabEntry panels[] = {
        {kTabRowIsTab, 0, 0, nullptr, kPortfolioPanel, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kOneMixPanel, 0, 0},
        {},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    if (const CMoxDoc* doc = GetPlan()) {
        m_lowest = doc->GetFrontierLowerBound();
        m_highest = doc->GetFrontierUpperBound();
    }
}

BOOL CRPRetDlg::OnInitDialog() {
    if (CMoxDoc* doc = GetPlan()) {
        m_oneOverallMix = doc->GetSettings().GetOneOverallMix();
        m_variant = MixReturnVariant(*doc);
        const CDeskTopBook* book = doc->GetDeskTopBook();
        // The book remembers a portfolio for each period; without a book or a selection the joint
        // taxable portfolio is used.
        m_portfolio = book ? book->GetPortfolioSelection(static_cast<int>(m_variant)) : nullptr;
        if (!m_portfolio) m_portfolio = doc->GetJointTaxablePort();
    }
    // Needs the portfolio and period settled above, and comes before the base class's
    // initialisation so that the rate is known when the controls are first filled.
    ReadRate();
    CBookDlg::OnInitDialog();
    if (auto* picture = dynamic_cast<C3DBitmap*>(GetDlgItem(kPicture))) {
        picture->SetBitmapId(kReturnPicture);
        picture->m_placement = kFitHCenter | kFitVCenter;
    }
    // The spin's step is taken before the gauge is set up, because the gauge is given the same
    // step.
    m_step = ShowRateSpin(GetDlgItem(kRate));
    m_gauge = dynamic_cast<C3DGauge*>(GetDlgItem(kGauge));
    if (m_gauge) SetUpReturnGauge(*m_gauge, m_lowest, m_highest, m_step);
    MoveGauge();
    ShowPortfolioChoice();
    const std::string period = ResText(m_variant == ReturnVariant::After ? kAfterText : kBeforeText);
    // Each statement's own text serves as its template and is overwritten by the result, so this
    // can be done only once for a dialog window.
    for (int id : {kShortStatement, kStatement})
        ::SetDlgItemText(m_hWnd, id, FormatTemplate(GetDlgItemString(m_hWnd, id), period).c_str());
    return TRUE;
}

void CRPRetDlg::ReadRate() {
    // Without a portfolio the last rate stays.
    if (m_portfolio) m_rate = m_portfolio->GetPlannedReturn(static_cast<int>(m_variant));
}

void CRPRetDlg::MoveGauge() {
    if (m_gauge) m_gauge->SetPos(m_rate.Get());
}

void CRPRetDlg::ShowPortfolioChoice() {
    const WORD wanted = m_oneOverallMix ? kOneMixPanel : kPortfolioPanel;
    if (!m_oneOverallMix) FillPortfolioList();
    // m_panel starts at 0, which is neither panel, so the first call always selects one; later
    // calls switch only when the setting has changed.
    if (wanted != m_panel) {
        SelectPanelByFrame(wanted, FALSE);
        m_panel = wanted;
    }
}

void CRPRetDlg::FillPortfolioList() {
    CMoxDoc* doc = GetPlan();
    if (!doc) return;
    HWND list = ::GetDlgItem(m_hWnd, kPortfolioList);
    ::SendMessage(list, CB_RESETCONTENT, 0, 0);
    // The items keep the choices' order: an item's index is its portfolio's.
    m_choices = MixPortfolioChoices(*doc);
    for (size_t i = 0; i < m_choices.size(); ++i) {
        ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_choices[i]->GetName().c_str()));
        // If the current portfolio is not among the choices, the emptied list is left with no
        // selection.
        if (m_choices[i] == m_portfolio) ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
}

void CRPRetDlg::OnPortfolioChosen() {
    const auto item = ::SendMessage(::GetDlgItem(m_hWnd, kPortfolioList), CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL returns -1 when nothing is selected, and that must not become an index.
    if (item < 0 || static_cast<size_t>(item) >= m_choices.size()) return;
    // From here on a save stores the rate under the new portfolio, so its own rate replaces the
    // one in the field at once.
    m_portfolio = m_choices[static_cast<size_t>(item)];
    ReadRate();
    SetPercentText(::GetDlgItem(m_hWnd, kRate), m_rate.Get(), 1);
    MoveGauge();
}

void CRPRetDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_PlannedRate(dx, kRate, m_rate);
    if (!dx->m_bSaveAndValidate) return;
    if (CMoxDoc* doc = GetPlan()) StoreMixRate(*doc, m_portfolio, m_variant, m_rate);
    MoveGauge();
}

BOOL CRPRetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The list's message still goes on to the base class, unlike the button's click below.
    if (id == kPortfolioList && code == CBN_SELCHANGE) OnPortfolioChosen();
    if (id == kInvestmentMix && code == BN_CLICKED) {
        OnInvestmentMix();
        return TRUE;
    }
    return CBookDlg::OnCommand(wParam, lParam);
}

void CRPRetDlg::OnInvestmentMix() {
    CMoxDoc* doc = GetPlan();
    // The rate typed so far is stored before Investment Mix opens; if it is refused, the dialog
    // does not open.
    if (!doc || !UpdateData(TRUE)) return;
    CInvestMixDlg mix(*doc, this);
    mix.SetPortfolio(m_portfolio);
    mix.DoModal();
    // The portfolio may have been changed in the dialog; a null one keeps the page's own.
    if (mix.GetPortfolio()) m_portfolio = mix.GetPortfolio();
    ReadRate();
    UpdateData(FALSE);
    MoveGauge();
    if (!m_oneOverallMix) FillPortfolioList();
}

void CRPRetDlg::RefreshPage(int, int, LPARAM) {
    ReadRate();
    UpdateData(FALSE);
    if (CMoxDoc* doc = GetPlan(); doc && doc->GetSettings().GetOneOverallMix() != m_oneOverallMix) {
        // The two flags differ here, so flipping the page's copy makes it equal to the plan's.
        m_oneOverallMix = !m_oneOverallMix;
        ShowPortfolioChoice();
    }
    MoveGauge();
}
