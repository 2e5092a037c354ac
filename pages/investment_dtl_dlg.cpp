/*
 * Edits one holding through a working object: the constructor wraps the given holding or creates a
 * new one, LoadHolding copies its fields into the dialog's members, and DoDataExchange moves those
 * members to and from the controls. A saving exchange ends in StoreHolding, which writes the
 * members back to the working holding and refreshes the texts that depend on it. The plan's list
 * comes into play only in OnOK, once that exchange has succeeded.
 */
#include "pages/investment_dtl_dlg.h"

#include <cmath>

#include "core/eff_gen.h"
#include "document/moxdoc.h"
#include "interview/date_rate_exchange.h"
#include "pages/asset_class_combo.h"
#include "pages/asset_class_info_dlg.h"
#include "pages/model/investment_rules.h"
#include "pages/page_common.h"
#include "pages/pages_ids.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

namespace {

using namespace investment_dtl_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
constexpr DWORD kHelpContext = 0x70101;

// The account decides first, and the joint taxable portfolio serves only without one. With neither
// account nor plan the result is null, which UpdateTexts accepts.
CEffGen* PortfolioForNew(CAccount* account, CMoxDoc* doc) {
    if (account) return account->GetTargetPortfolio();
    return doc ? doc->GetTaxablePort(CPlanDocument::TaxablePort::Joint) : nullptr;
}

std::string ClassName(AssetClassRef assetClass, CMoxDoc* doc) {
    return doc ? doc->GetAssetClassName(assetClass) : std::string();
}

}  // namespace

CInvestmentDtlDlg::CInvestmentDtlDlg(CInvestment* holding, CAccount* account, CWnd* parent)
    : CDetailDlg(kInvestmentDtlTemplate, parent) {
    static const ControlClassEntry controls[] = {
        {kValue, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kPaid, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kControlMapEnd, nullptr},
    };
    static const PanelFrameRecord frames{kInvestmentDisplayFrame, kInvestmentVisiblePart};
    static constexpr auto panels = OnlyEntryPanels(kInvestmentEntryFrame, kHelpContext);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass),
              .controls = controls,
              .frames = &frames,
              .panels = panels.data()});
    if (holding) {
        m_edit = CDetailEdit<CInvestment>(*holding);
    } else {
        m_edit = CDetailEdit<CInvestment>(std::make_unique<CInvestment>("", PortfolioForNew(account, GetPlan())));
        m_edit.Working().SetPort(account);
    }
    // LoadHolding reads the working holding, so m_edit must be set by now; the members it fills
    // are what OnInitDialog later shows.
    SetMode(holding ? kDetailModeEdit : kDetailModeNew);
    LoadHolding();
}

CInvestmentDtlDlg::~CInvestmentDtlDlg() = default;

void CInvestmentDtlDlg::LoadHolding() {
    const CInvestment& h = m_edit.Working();
    m_name = h.GetName();
    // The member is a radio index, not a flag: security type 0 selects the first button,
    // kMutualFundYes, and every other type the second.
    m_mutualFund = h.GetSecurityType() == 0 ? 0 : 1;
    m_symbol = h.GetSymbol();
    m_value = h.GetValue().Get();
    m_valueDate = h.GetValueDate();
    m_paid = h.GetCostBasis().Get();
    m_className = ClassName(h.GetAssetClass(), GetPlan());
}

BOOL CInvestmentDtlDlg::OnInitDialog() {
    CDetailDlg::OnInitDialog();
    SetTitleFromString(IsNew() ? kAddNewCaption : kEditCaption);
    // The list has to be filled before UpdateTexts, which searches it for the holding's class
    // name.
    FillBuiltInClasses(::GetDlgItem(m_hWnd, kAssetClass));
    ::ShowWindow(::GetDlgItem(m_hWnd, kLookupSymbol), SW_HIDE);
    UpdateTexts();
    UpdateData(FALSE);
    ::SetFocus(::GetDlgItem(m_hWnd, kName));
    // FALSE tells Windows to leave the focus on the name field instead of choosing a default
    // control.
    return FALSE;
}

void CInvestmentDtlDlg::UpdateTexts() {
    const CEffGen* portfolio = m_edit.Working().GetPortfolio();
    // A holding without a portfolio is judged by an empty set of kinds.
    const PaidQuestion question = PaidQuestionFor(portfolio ? portfolio->GetKinds() : CFlagSet());
    HWND label = ::GetDlgItem(m_hWnd, kPaidQuestion);
    HWND paid = ::GetDlgItem(m_hWnd, kPaid);
    if (question == PaidQuestion::kNone) {
        ::ShowWindow(paid, SW_HIDE);
        // Both the member and the hidden control are cleared, because a later saving exchange
        // still reads the control. A holding loaded with a cost of 5000 in such a portfolio is
        // therefore stored with 0 on OK.
        m_paid = 0;
        SetAmountText(paid, 0, 0);
        ::SetWindowText(label, "");
        ::ShowWindow(label, SW_HIDE);
    } else {
        ::EnableWindow(paid, TRUE);
        ::SetWindowText(label, AfxLoadString(PaidQuestionTextId(question)).c_str());
    }
    HWND combo = ::GetDlgItem(m_hWnd, kAssetClass);
    // Starting at -1 searches the whole list. A class that is not listed gives a negative result
    // and leaves the selection as it is.
    const LRESULT found = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(m_className.c_str()));
    if (found >= 0) ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    ::SetDlgItemText(m_hWnd, kExplanation,
                     AfxLoadString(AssetClassExplanationId(m_edit.Working().GetAssetClass())).c_str());
}

void CInvestmentDtlDlg::DoDataExchange(CDataExchange* dx) {
    CDetailDlg::DoDataExchange(dx);
    DDX_Text(dx, kName, m_name);
    DDX_Radio(dx, kMutualFundYes, m_mutualFund);
    DDX_Text(dx, kSymbol, m_symbol);
    DDX_Amount(dx, kValue, m_value, 0);
    DDX_SDate(dx, kValueDate, m_valueDate, FALSE, TRUE);
    DDX_Amount(dx, kPaid, m_paid, 0);
    DDX_Text(dx, kAssetClass, m_className);
    // This must stay last, since StoreHolding relies on all members having been read from the
    // controls.
    if (dx->m_bSaveAndValidate) StoreHolding();
}

void CInvestmentDtlDlg::StoreHolding() {
    CInvestment& h = m_edit.Working();
    // A name that matches no built-in class yields no value, and the holding keeps the class it
    // had.
    if (const auto assetClass = BuiltInClassNamed(::GetDlgItem(m_hWnd, kAssetClass), m_className))
        h.SetAssetClass(*assetClass);
    h.SetName(m_name);
    h.SetValue(CCell(m_value));
    h.SetCostBasis(CCell(m_paid));
    h.SetValueDate(m_valueDate);
    // Index 0 is the Yes button, so the comparison passes true for a mutual fund.
    StoreSymbolAndType(h, m_symbol, m_mutualFund == 0);
    UpdateTexts();
}

void CInvestmentDtlDlg::OnOK() {
    // A failed exchange returns here with the dialog still open and nothing handed to the plan.
    if (!UpdateData(TRUE)) return;
    CMoxDoc* doc = GetPlan();
    EndKeeping(m_edit.Keep(doc ? &doc->GetInvestmentList() : nullptr));
}

void CInvestmentDtlDlg::OnAboutAssetClasses() {
    CAssetClassInfoDlg about(this);
    about.SetPlan(GetPlan());
    // The class comes from the working holding, which takes a newly chosen class only in
    // StoreHolding.
    about.SetAssetClass(m_edit.Working().GetAssetClass());
    about.DoModal();
}

BOOL CInvestmentDtlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kAboutAssetClasses: OnAboutAssetClasses(); return TRUE;
        case kLookupSymbol: return TRUE;
        default: break;
        }
    }
    return CDetailDlg::OnCommand(wParam, lParam);
}
