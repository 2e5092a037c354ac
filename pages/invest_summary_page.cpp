#include "pages/invest_summary_page.h"

#include "core/kind_sets.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/register_columns.h"
#include "pages/investment_rows.h"
#include "pages/page_common.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNCREATE(CInvestSummaryDlg, CFORegDlg)

namespace {

constexpr UINT kCurrentBalanceMessage = 6998;
constexpr UINT kSingleBalanceMessage = 6999;
constexpr UINT kReadOnlyMessage = 6923;

CFlagSet CombinedVendorKinds() { return EffKindsBalanceCat14() | GetOutsideSettings().GetVendorKindSet(); }

bool IsListedHolding(CMoxDoc& doc, const CInvestment& holding) {
    const CAccount* account = holding.GetAccount();
    if (!holding.IsInUse() || holding.GetReportFlag() != 0 || !account || !account->IsInUse()) return false;
    return !IsSpouseOwner(account->GetKinds()) || doc.GetInfo().HasSpouse();
}

}  // namespace

CInvestSummaryDlg::CInvestSummaryDlg() : CFORegDlg(kInvestSummaryTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kTotal, RUNTIME_CLASS(C3DStatic)},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    CMoxDoc* doc = GetPlan();
    if (doc) {
        const CFlagSet combined = CombinedVendorKinds();
        CInvestmentA& holdings = doc->GetInvestmentList();
        for (int i = 0; i < holdings.GetSize() && !m_vendor; ++i) {
            const CInvestment* holding = holdings.GetInvestment(i);
            if (!IsListedHolding(*doc, *holding)) continue;
            const CFlagSet common = holding->GetAccount()->GetKinds() & combined;
            m_vendor = common != EffKindsAccounts() && common == combined;
        }
    }
    const int shift = m_vendor ? 1 : 0;
    m_iconColumn = m_vendor ? 1 : 0;
    m_investmentColumn = 1 + shift;
    m_accountColumn = 2 + shift;
    m_classColumn = 3 + shift;
    m_valueColumn = 4 + shift;
    SetRegister(4 + shift, kListId, doc ? &doc->GetInvestmentList() : nullptr, CFlagSet(), -1);
    if (m_vendor) DefineColumn(m_iconColumn, kIconHeader, register_column::kDisplay);
    DefineColumn(m_investmentColumn, kInvestmentHeader, kTextColumn);
    DefineColumn(m_accountColumn, kAccountHeader, register_column::kDropDown);
    DefineColumn(m_classColumn, kClassHeader, register_column::kDisplay);
    DefineColumn(m_valueColumn, kValueHeader, register_column::kCalcAmount);
    m_icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kVendorIcon));
}

CInvestSummaryDlg::~CInvestSummaryDlg() {
    if (m_icon) ::DestroyIcon(m_icon);
}

BOOL CInvestSummaryDlg::OnInitDialog() {
    if (!m_vendor) {
        // The investment column takes the icon column's place.
        RECT icon{}, investment{};
        HWND iconHeader = ::GetDlgItem(m_hWnd, kIconHeader);
        HWND investmentHeader = ::GetDlgItem(m_hWnd, kInvestmentHeader);
        ::GetWindowRect(iconHeader, &icon);
        ::GetWindowRect(investmentHeader, &investment);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&investment), 2);
        investment.left -= icon.right - icon.left;
        ::MoveWindow(investmentHeader, investment.left, investment.top, investment.right - investment.left,
                     investment.bottom - investment.top, FALSE);
        ::ShowWindow(iconHeader, SW_HIDE);
    }
    CFORegDlg::OnInitDialog();
    for (int column : {m_iconColumn, m_investmentColumn, m_accountColumn, m_classColumn})
        if (column > 0) m_list.SetColumnAlign(column, 0);
    for (int id : {kRegNewButtonId, kRegEditButtonId, kRegDeleteButtonId}) {
        if (CWnd* button = GetDlgItem(id)) {
            button->ShowWindow(SW_HIDE);
            button->EnableWindow(FALSE);
        }
    }
    StyleInvestmentTotal(GetDlgItem(kTotal));
    UpdateTotal();
    return TRUE;
}

BOOL CInvestSummaryDlg::IsListedObject(const CModelObj* object) {
    CMoxDoc* doc = GetPlan();
    const auto* holding = dynamic_cast<const CInvestment*>(object);
    return doc && holding && IsListedHolding(*doc, *holding);
}

void CInvestSummaryDlg::RefillRows() {
    m_list.RemoveAllRows(FALSE);
    if (CMoxDoc* doc = GetPlan()) {
        CInvestmentA& holdings = doc->GetInvestmentList();
        for (int i = 0; i < holdings.GetSize(); ++i) {
            CInvestment* holding = holdings.GetInvestment(i);
            if (IsListedObject(holding)) m_list.AddRow(reinterpret_cast<UINT_PTR>(holding), nullptr);
        }
    }
    for (int row = 0; row < m_list.GetCount(); ++row) FillRow(row, GetItemObject(row));
}

bool CInvestSummaryDlg::IsVendorAccount(const CAccount* account) const {
    const CFlagSet combined = CombinedVendorKinds();
    return account && (account->GetKinds() & combined) == combined;
}

void CInvestSummaryDlg::FillRow(int row, CEffGen* object) {
    const CInvestment* holding = HoldingOfRow(object);
    CMoxDoc* doc = GetPlan();
    if (!holding || !doc) return;
    const CAccount* account = holding->GetAccount();
    if (m_vendor) {
        SetCellText(row, m_iconColumn, " ");
        const HICON icon = IsVendorAccount(account) ? m_icon : nullptr;
        m_list.SetCellData(row, m_iconColumn, static_cast<LONG>(reinterpret_cast<std::uintptr_t>(icon)));
    }
    SetCellText(row, m_investmentColumn, holding->GetName());
    SetCellText(row, m_accountColumn, account ? account->GetName() : std::string());
    SetCellText(row, m_classColumn, doc->GetAssetClassName(holding->GetAssetClass()));
    SetCellText(row, m_valueColumn, InvestmentMoney(holding->GetValue()));
}

CAccount* CInvestSummaryDlg::ChosenAccount() const {
    CWnd* combo = GetColumnControl(m_accountColumn);
    if (!combo) return nullptr;
    const std::string text = GetColumnText(m_accountColumn);
    const LRESULT found = ::SendMessage(combo->m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(text.c_str()));
    if (found < 0 || static_cast<size_t>(found) >= m_accounts.size()) return nullptr;
    return m_accounts[static_cast<size_t>(found)];
}

void CInvestSummaryDlg::StoreRow(int, CEffGen* object) {
    CInvestment* holding = HoldingOfRow(object);
    if (!holding) return;
    holding->SetName(GetColumnText(m_investmentColumn));
    if (CAccount* account = ChosenAccount()) holding->SetPort(account);
    holding->SetValue(GetColumns().GetColumnAmount(m_valueColumn));
    holding->SetValueDate(TodaySDate());
    UpdateTotal();
}

void CInvestSummaryDlg::FillComboColumn(int column) {
    CWnd* combo = column == m_accountColumn ? GetColumnControl(column) : nullptr;
    CMoxDoc* doc = GetPlan();
    if (!combo || !doc) return;
    ::SendMessage(combo->m_hWnd, CB_RESETCONTENT, 0, 0);
    m_accounts.clear();
    CAccountA& accounts = doc->GetAccountList();
    for (int i = 0; i < accounts.GetSize(); ++i) {
        CAccount* account = accounts.GetAccount(i);
        if (!account->IsInUse()) continue;
        ::SendMessage(combo->m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(account->GetName().c_str()));
        m_accounts.push_back(account);
    }
}

void CInvestSummaryDlg::ValidateColumn(CDataExchange* pDX, int column) {
    CFORegDlg::ValidateColumn(pDX, column);
    const int row = GetCurSel();
    if (column != m_accountColumn || row < 0) return;
    const CInvestment* holding = HoldingOfRow(GetItemObject(row));
    CAccount* chosen = ChosenAccount();
    const CAccount* holder = holding ? holding->GetAccount() : nullptr;
    if (!holding || !chosen || chosen == holder) return;
    const bool holderSingle = holder && holder->IsSingleBalance();
    if (!holderSingle && !chosen->IsSingleBalance()) return;
    if (CWnd* combo = GetColumnControl(m_accountColumn)) {
        const std::string back = holder ? holder->GetName() : std::string();
        ::SendMessage(combo->m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(back.c_str()));
    }
    if (holderSingle) FailColumn(pDX, m_accountColumn, kCurrentBalanceMessage);
    FailColumnText(pDX, m_accountColumn, FormatTemplate(AfxLoadString(kSingleBalanceMessage), chosen->GetName()));
}

BOOL CInvestSummaryDlg::OnRowEditBegin(HWND) {
    if (!m_vendor) return TRUE;
    const int row = GetCurSel();
    const CInvestment* holding = row >= 0 ? HoldingOfRow(GetItemObject(row)) : nullptr;
    if (auto* icon = dynamic_cast<C3DStatic*>(GetColumnControl(m_iconColumn)))
        icon->SetIcon(holding && IsVendorAccount(holding->GetAccount()) ? m_icon : nullptr, FALSE);
    return TRUE;
}

void CInvestSummaryDlg::OnReadOnlyCellClick(int, int) { MoxMessageBox(kReadOnlyMessage, MB_OK, -1); }

void CInvestSummaryDlg::UpdateTotal() {
    CWnd* display = GetDlgItem(kTotal);
    if (!display) return;
    double total = 0;
    for (int row = 0; row < m_list.GetCount(); ++row) {
        if (const CInvestment* holding = HoldingOfRow(GetItemObject(row))) total += holding->GetValue().Get();
    }
    display->SetWindowText(InvestmentMoney(CCell(total)).c_str());
}
