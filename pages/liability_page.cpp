#include "pages/liability_page.h"

#include <cmath>
#include <cstdlib>

#include "core/current_plan.h"
#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "pages/loan_detail_dlg.h"
#include "pages/loan_import.h"
#include "pages/model/loan_entry.h"
#include "pages/page_common.h"
#include "plan/asset.h"
#include "plan/loan.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/model/outside_settings.h"
#include "shell/mox_app.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CLiabilityDlg, CFORegDlg)

namespace {

constexpr int kLoanNameColumn = 1;
constexpr int kLoanStartColumn = 2;
constexpr int kLengthColumn = 3;
constexpr int kBalanceColumn = 4;
constexpr int kTypeColumn = 5;

constexpr uint32_t kTextType = 1;
constexpr uint32_t kMonthDateType = 0x4000;
constexpr uint32_t kWholeNumberType = 0x40;
constexpr uint32_t kAmountType = 0x20;
constexpr uint32_t kDisplayType = 0x800;

constexpr UINT kBalanceAboveOriginal = 6010;
constexpr UINT kFutureBalance = 6018;
constexpr UINT kZeroBalance = 6014;
constexpr UINT kDeleteHolderLoan = 6015;
constexpr UINT kFutureHomeStart = 6088;
constexpr UINT kCurrentLoanInFuture = 6030;
constexpr UINT kFutureLoanNotInFuture = 6031;
constexpr UINT kPayoffBeforeStart = 6032;
constexpr UINT kPayoffOutsideTerm = 6019;
constexpr UINT kTypeReadOnly = 6896;

CLoanA* Loans(CMoxDoc* doc) { return doc ? &doc->GetLoanList() : nullptr; }

std::string MoneyText(double amount) { return FormatAmount(amount, 0, true, false); }

}  // namespace

CLiabilityDlg::CLiabilityDlg() : CFORegDlg(kLiabilityTemplate, nullptr) {
    // The register's own list takes the list box.
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
    SetRegister(5, kLiabilityListId, Loans(GetPlan()), AllLoanKinds(), -1);
    DefineColumn(kLoanNameColumn, 1178, kTextType);
    DefineColumn(kLoanStartColumn, 1179, kMonthDateType);
    DefineColumn(kLengthColumn, 1177, kWholeNumberType);
    DefineColumn(kBalanceColumn, 1176, kAmountType);
    DefineColumn(kTypeColumn, 1180, kDisplayType);
}

BOOL CLiabilityDlg::OnInitDialog() {
    const BOOL result = CFORegDlg::OnInitDialog();
    if (CWnd* import = GetDlgItem(kRegImportButtonId))
        import->EnableWindow(GetOutsideSettings().IsFinanceProgramInstalled());
    FitImportSentence(m_hWnd);
    return result;
}

void CLiabilityDlg::RefreshPage(int, int hint, LPARAM) {
    if (hint != 0) RebuildRows();
}

void CLiabilityDlg::RebuildRows() {
    RefillRows();
    if (SelectFirstRowOrNew()) m_list.FocusColumn(0);
}

BOOL CLiabilityDlg::IsListedObject(const CModelObj* object) {
    const auto* loan = dynamic_cast<const CLoan*>(object);
    if (!loan) return FALSE;
    const CAsset* holder = loan->FindSecuringAsset();
    const CMoxDoc* doc = GetPlan();
    return !(holder && holder->IsSpouseOwner() && doc && !doc->HasSpouse());
}

CLoan* CLiabilityDlg::SelectedLoan() { return dynamic_cast<CLoan*>(GetItemObject(GetCurSel())); }

void CLiabilityDlg::FillRow(int row, CEffGen* object) {
    const auto* loan = static_cast<const CLoan*>(object);
    SetCellText(row, kLoanNameColumn, loan->GetName());
    SetCellText(row, kLoanStartColumn, SDateDisplayText(loan->GetStartDate(), GetPlan()));
    SetCellText(row, kLengthColumn, std::to_string(loan->GetTermYears()));
    SetCellText(row, kBalanceColumn, MoneyText(LoanBalanceToday(*loan)));
    SetCellText(row, kTypeColumn, LoanTypeText(*loan));
}

void CLiabilityDlg::StoreRow(int row, CEffGen* object) {
    auto* loan = static_cast<CLoan*>(object);
    const std::string name = GetCellText(row, kLoanNameColumn);
    const CSDate start = GetColumns().GetColumnDate(kLoanStartColumn);
    const auto term = static_cast<uint16_t>(std::atoi(GetCellText(row, kLengthColumn).c_str()));
    const double balance = GetColumns().GetColumnAmount(kBalanceColumn).Get();
    const bool termsChanged = start.GetRaw() != loan->GetStartDate().GetRaw() || term != loan->GetTermYears();
    // The row shows the balance today, which differs from a balance stated
    // at an earlier date: only a balance unlike both was typed.
    const double shown = std::round(LoanBalanceToday(*loan));
    const bool balanceChanged = balance != loan->GetCurrentBalance().Rounded().Get() && balance != shown;
    loan->SetName(name);
    loan->SetStartDate(start);
    loan->SetTermYears(term);
    if (balanceChanged) {
        loan->SetCurrentBalance(balance);
        if (!loan->IsFutureLoan()) loan->SetBalanceDate(TodaySDate());
    }
    if (!termsChanged) return;
    loan->CalcPayment();
    if (balanceChanged) return;
    loan->SetCurrentBalance(CCell(CalculatedLoanBalance(*loan)).Rounded());
    loan->SetBalanceDate(loan->IsFutureLoan() ? loan->GetStartDate() : TodaySDate());
    const std::string text = MoneyText(loan->GetCurrentBalance().Get());
    SetCellText(row, kBalanceColumn, text);
    if (CWnd* control = GetColumnControl(kBalanceColumn)) control->SetWindowText(text.c_str());
}

void CLiabilityDlg::ExchangeRowData(CDataExchange* pDX) {
    CFORegDlg::ExchangeRowData(pDX);
    if (GetCurSel() < 0) return;
    const CSDate start = GetColumns().GetColumnDate(kLoanStartColumn);
    const int term = std::atoi(GetColumnText(kLengthColumn).c_str());
    if (!TermEndsBeforeToday(start, term, GetPlanEvents())) return;
    if (MoxMessageBox(kEndsBeforeToday, MB_YESNO | MB_ICONQUESTION, -1) == IDYES) return;
    pDX->m_hWndLastControl = GetColumnControl(kLengthColumn)->GetSafeHwnd();
    pDX->m_bEditLastControl = false;
    pDX->Fail();
}

void CLiabilityDlg::ValidateColumn(CDataExchange* pDX, int column) {
    CFORegDlg::ValidateColumn(pDX, column);
    CLoan* loan = SelectedLoan();
    if (!loan) return;
    const CSDate start = GetColumns().GetColumnDate(kLoanStartColumn);
    const int term = std::atoi(GetColumnText(kLengthColumn).c_str());
    const bool payoff = loan->GetEarlyPayoff();
    const CSDate payoffDate = loan->GetPayoffDate();
    if (column == kLoanStartColumn) {
        if (const CAsset* holder = loan->IsHomeLoan() || loan->IsAssetLoan() ? loan->FindSecuringAsset() : nullptr) {
            CWnd* control = GetColumnControl(kLoanStartColumn);
            if (loan->IsFutureLoan() && start.GetRaw() != loan->GetStartDate().GetRaw()) {
                const std::string must = SDateDisplayText(loan->GetStartDate(), GetPlan());
                if (control) control->SetWindowText(must.c_str());
                FailColumnText(pDX, kLoanStartColumn, FormatTemplate(ResText(kFutureHomeStart), must));
            }
            if (!loan->IsFutureLoan()) {
                const LoanRefusal refusal = CheckLoanAgainstHolder(loan->GetKinds() == EffKindsHomeMortgages(), start,
                                                                   holder->GetStartDate(), GetPlanEvents());
                if (refusal) {
                    if (control) control->SetWindowText(SDateDisplayText(holder->GetStartDate(), GetPlan()).c_str());
                    FailColumnText(pDX, kLoanStartColumn, FormatTemplate(ResText(refusal.message), refusal.argument));
                }
            }
        }
        const CSDate today = TodaySDate();
        const CStrDateA* events = GetPlanEvents();
        if (!loan->IsFutureLoan() && MonthBefore(today, start, events))
            FailColumn(pDX, kLoanStartColumn, kCurrentLoanInFuture);
        if (loan->IsFutureLoan() && !MonthBefore(today, start, events))
            FailColumn(pDX, kLoanStartColumn, kFutureLoanNotInFuture);
        if (payoff && MonthBefore(payoffDate, start, events)) FailColumn(pDX, kLoanStartColumn, kPayoffBeforeStart);
        if (payoff && MonthBefore(LoanTermEnd(start, term, events), payoffDate, events))
            FailColumn(pDX, kLoanStartColumn, kPayoffOutsideTerm);
        if (loan->IsFutureLoan() && start.GetRaw() != loan->GetStartDate().GetRaw()) {
            loan->SetCurrentBalance(GrownOpeningBalance(loan->GetOpeningValueToday().Get(), start,
                                                        loan->GetFutureGrowthRate().GetRate(), events));
            loan->SetBalanceDate(start);
            const std::string text = MoneyText(loan->GetCurrentBalance().Get());
            SetCellText(GetCurSel(), kBalanceColumn, text);
            if (CWnd* control = GetColumnControl(kBalanceColumn)) control->SetWindowText(text.c_str());
        }
        return;
    }
    if (column == kLengthColumn) {
        if (payoff && MonthBefore(LoanTermEnd(start, term, GetPlanEvents()), payoffDate, GetPlanEvents()))
            FailColumn(pDX, kLengthColumn, kPayoffOutsideTerm);
        return;
    }
    if (column != kBalanceColumn) return;
    const double balance = GetColumns().GetColumnAmount(kBalanceColumn).Get();
    const double current = loan->GetCurrentBalance().Rounded().Get();
    UINT refusal = 0;
    if (balance > loan->GetOpeningAmount().Get() && !loan->IsFutureLoan())
        refusal = kBalanceAboveOriginal;
    else if (loan->IsFutureLoan() && balance != current)
        refusal = kFutureBalance;
    else if (loan->IsPersonalLoan() && balance == 0.0 &&
             SameMonth(loan->GetStartDate(), loan->GetBalanceDate(), GetPlanEvents()))
        refusal = kZeroBalance;
    if (refusal == 0) return;
    if (CWnd* control = GetColumnControl(kBalanceColumn)) control->SetWindowText(MoneyText(current).c_str());
    FailColumn(pDX, kBalanceColumn, refusal);
}

void CLiabilityDlg::DeleteSelectedRow() {
    const CLoan* loan = SelectedLoan();
    if (loan && (loan->IsHomeLoan() || loan->IsAssetLoan()) &&
        MoxMessageBox(kDeleteHolderLoan, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, -1) != IDYES)
        return;
    CFORegDlg::DeleteSelectedRow();
}

int CLiabilityDlg::RunDetailDialog(CEffGen* object) {
    if (object && !dynamic_cast<CLoan*>(object)) return 0;
    return RunDetail<CLoanDtlDlg, CLoan, DetailParent::kNone>(object);
}

void CLiabilityDlg::OnImport() {
    if (!CommitRow()) return;
    CMoxDoc* doc = GetPlan();
    if (CLoanImport* import = GetLoanImport(); import && doc) {
        import->Run(*doc, nullptr, this, ControlScreenRect(*this, kRegImportButtonId));
    }
    RebuildRows();
}

void CLiabilityDlg::OnReadOnlyCellClick(int, int) { MoxMessageBox(kTypeReadOnly, MB_OK, -1); }
