/*
 * Edits the contribution periods of one account, one row per period with start, end and amount.
 * All work is done on a working copy held by m_edit; OnOK carries it back to the caller's account.
 * A new row gets its contribution from the working account, StoreRow writes dates and amount into
 * it, and ExchangeRegisters checks the period with the same date conversions. Two facts fixed in
 * the constructor steer the rest: whether the account is tax-deferred, which decides the kind of
 * contribution listed, and whether amounts or percents of salary are typed.
 */
#include "pages/contrib_periods_dlg.h"

#include <algorithm>

#include "core/app_constants.h"
#include "core/capped_amount.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "interview/model/register_columns.h"
#include "pages/model/account_entry.h"
#include "pages/page_common.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "platform/win/framework/data_exchange.h"
#include "shell/mox_auto_subclass.h"
#include "tax/tax_def_contrib.h"
#include "toolkit/controls/up_down_edit.h"

IMPLEMENT_DYNAMIC(CContribPeriodsDlg, CSLRegDtlDlg)

namespace {

constexpr uint32_t kPeriodDateColumn = 0x4001;
constexpr uint32_t kPeriodEndDateColumn = 0x4003;
constexpr uint32_t kPercentColumn = 0x8000;
constexpr uint32_t kPercentHeading = 6959;
constexpr int kPeriodStartColumn = 1;
constexpr int kPeriodEndColumn = 2;
constexpr int kPeriodAmountColumn = 3;

// A typed date that names no event counts from January of its year.
CSDate JanuaryUnlessNamed(CSDate date) { return date.IsNamedDate() ? date : CSDate(date.GetYear(), 1); }

// The end column names the last year a whole-years period runs: the end
// stored for it, and the year shown for a stored end.
CSDate EndOfPeriod(const CFinObj* source, CSDate typed) {
    const CSDate end = JanuaryUnlessNamed(typed);
    return source == nullptr || source->IsWholeYears() ? WholeYearsEndAfter(end) : end;
}
// Undoes EndOfPeriod for display. The two must stay a matched pair, otherwise storing a row
// unchanged would move its end year.
CSDate ShownEndOf(const CFinObj& source) {
    return source.IsWholeYears() ? WholeYearsLastYear(source.GetEndDate()) : source.GetEndDate();
}

// The age a refused end names: the RESP's last contribution age, or the
// age at which an RRSP must end.
std::string LastAge(bool resp) {
    // Without the application's constants the age is left empty in the message.
    const CAppConstants* constants = GetAppConstants();
    if (!constants) return {};
    return std::to_string(resp ? constants->GetRespMaxContribAge() : constants->GetMinDistribution().firstAge);
}

}  // namespace

// The copy-back step that OnOK hands to KeepEdited: the account itself first, then its parts.
void TakeEditedAccount(CAccount& given, const CAccount& edited) {
    given.CopyFrom(edited);
    given.CopyPartsFrom(edited);
}

CContribPeriodsDlg::CContribPeriodsDlg(CAccount* account, CWnd* parent)
    : CSLRegDtlDlg(kContribPeriodsTemplate, parent), m_maximum(account->GetMaxContribution()), m_edit(*account) {
    static const ControlClassEntry controls[] = {{kList, nullptr}, {kControlMapEnd, nullptr}};
    static const PanelFrameRecord frames{2420, 2422};
    static const TabEntry panels[] = {{kTabRowIsTab, 0, 0, nullptr, 2344, MAKELONG(4, 4), 0x702E1}, {}};
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    // Both modes are read from the working copy before the register is defined, because the kinds
    // listed and the type of the third column depend on them.
    m_taxDeferred = m_edit.Working().IsTaxDeferred();
    m_amountMode = !m_edit.Working().HasNoContributionAmount(true);
    m_edit.Working().ResetContributionTemplate();
    SetRegisterCount(1);
    // The register is bound to the working copy's list, so rows added or changed here do not touch
    // the caller's account before OK.
    DefineRegister(0, 0, 3, kList, &m_edit.Working().GetSourceList(),
                   m_taxDeferred ? CFlagSet::Of({10}) : CFlagSet::Of({1, 9}), 1);
    DefineColumn(0, kPeriodStartColumn, 2346, kPeriodDateColumn);
    DefineColumn(0, kPeriodEndColumn, 2347, kPeriodEndDateColumn);
    DefineColumn(0, kPeriodAmountColumn, kContributionHeader,
                 m_amountMode ? register_column::kCalcAmount : kPercentColumn);
    SetDateOrderCheck(0, kPeriodStartColumn, kPeriodEndColumn, kDateOrderMessage);
}

CContribPeriodsDlg::~CContribPeriodsDlg() = default;

BOOL CContribPeriodsDlg::OnInitDialog() {
    const BOOL result = CSLRegDtlDlg::OnInitDialog();
    if (!m_amountMode) {
        if (CWnd* heading = GetDlgItem(kContributionHeader)) heading->SetWindowText(ResText(kPercentHeading).c_str());
        if (auto* spin = dynamic_cast<C3DUpDownEdit*>(GetColumnControl(0, kPeriodAmountColumn))) {
            // In percent mode the maximum is a fraction of salary, so it can serve directly as the
            // top of the spin range; a step is half a percent.
            spin->SetRange(0.0, m_maximum.Get());
            spin->SetStep(0.005);
            spin->ShowWindow(SW_SHOW);
        }
    }
    ShowEntry(0);
    return result;
}

void CContribPeriodsDlg::FocusFirstControl() { FocusRegister(0); }

// A contribution is listed only if it belongs to the working copy, compared by address.
// Tax-deferred accounts list registered contributions; the others list expenses linked to the
// account.
BOOL CContribPeriodsDlg::IsListedObject(int /*n*/, const CModelObj* object) {
    if (const CRegisteredContribution* registered = AsRegisteredContribution(dynamic_cast<const CEffGen*>(object)))
        return m_taxDeferred && registered->GetAccount() == &m_edit.Working();
    const auto* expense = dynamic_cast<const CExpense*>(object);
    return !m_taxDeferred && expense && expense->GetLinkedAccount() == &m_edit.Working();
}

std::string CContribPeriodsDlg::ContributionText(const CFinObj& source) const {
    if (const CRegisteredContribution* registered = AsRegisteredContribution(&source)) {
        if (registered->IsPercentOfSalary()) return FormatPercent(registered->GetPercent().Get(), 1);
        // A cap of zero or less means no cap. With an amount of 20,000 and a cap of 18,000 the row
        // shows 18,000; with a cap of 0 it shows 20,000.
        const double cap = registered->GetDollarLimit().Get();
        const double amount = registered->GetAmount().Get();
        return FormatAmount(cap > 0.0 ? std::min(amount, cap) : amount, 0, true, false);
    }
    const CCappedAmt* amount = source.GetCappedAmt();
    const CIndexedAmt* indexed = amount ? amount->AsIndexedAmt() : nullptr;
    if (indexed) return FormatAmount(indexed->AmountToday().Get(), 0, true, false);
    // Whatever is not an indexed amount is shown as a percent, and a source with neither form
    // reads as zero percent.
    const CPctOfSalary* percent = amount ? amount->AsPctOfSalary() : nullptr;
    return FormatPercent(percent ? percent->GetPercent().Get() : 0.0, 1);
}

void CContribPeriodsDlg::FillRow(int n, int row, CEffGen* object) {
    const auto* source = dynamic_cast<const CFinObj*>(object);
    if (!source) return;
    CFinObjRegCtl& list = GetRegister(n);
    list.SetCellText(row, kPeriodStartColumn, YearText(source->GetStartDate()).c_str(), TRUE);
    list.SetCellText(row, kPeriodEndColumn, YearText(ShownEndOf(*source)).c_str(), TRUE);
    list.SetCellText(row, kPeriodAmountColumn, ContributionText(*source).c_str(), TRUE);
}

// Writes the dates with the conversions used by the check in ExchangeRegisters, so the period
// stored is the period that was checked. The value then goes to the contribution in the form the
// mode calls for, tax-deferred contributions through their own setters and others through their
// capped amount.
void CContribPeriodsDlg::StoreRow(int n, int row, CEffGen* object) {
    auto* source = dynamic_cast<CFinObj*>(object);
    if (!source) return;
    const CRegisterColumnSet& columns = GetColumns(n);
    source->SetStartDate(JanuaryUnlessNamed(columns.GetColumnDate(kPeriodStartColumn)));
    source->SetEndDate(EndOfPeriod(source, columns.GetColumnDate(kPeriodEndColumn)));
    double value = 0.0;
    if (m_amountMode) {
        value = columns.GetColumnAmount(kPeriodAmountColumn).Get();
    } else {
        value = GetColumnPercent(n, kPeriodAmountColumn).Get();
    }
    // The maximum is in the same unit as the value, dollars or a fraction. With a maximum of 0.18,
    // a typed 0.25 is stored as 0.18.
    value = std::min(value, m_maximum.Get());
    const RateSpec& rate = m_edit.Working().GetGrowthRate();
    if (auto* contribution = dynamic_cast<CTaxDefContrib*>(source)) {
        if (m_amountMode) {
            contribution->SetIndexedAmount(value, rate);
        } else {
            contribution->SetPercentOfSalary(value, contribution->GetOwnerKinds());
        }
    } else if (CCappedAmt* amount = source->GetCappedAmt()) {
        if (m_amountMode) {
            amount->SetToday(value, rate, 0.0, 0.0);
        } else {
            amount->SetPctOfSalary(value, m_edit.Working().GetOwnerKinds());
        }
    }
    // The row shows the amount stored, cut to the maximum. Its cell, not its
    // editor: a change in the editor would mark the row typed into again, and
    // the blank row that follows a committed one would then be checked as a
    // period.
    if (m_amountMode)
        GetRegister(n).SetCellText(row, kPeriodAmountColumn, FormatAmount(value, 0, true, false).c_str(), TRUE);
}

// A row that already has an object is left alone, so a period is not created twice for it. FALSE
// also reports that the account could not create one.
BOOL CContribPeriodsDlg::CreateObjectForRow(int n, int row) {
    if (GetRegisterItem(n, row)) return FALSE;
    CFinObj* source = m_edit.Working().CreateContribution(true);
    if (!source) return FALSE;
    // The pointer is converted to CEffGen before it becomes a plain number, because a base class
    // address can differ from that of the derived object.
    GetRegister(n).SetRowData(row, reinterpret_cast<UINT_PTR>(static_cast<CEffGen*>(source)));
    return TRUE;
}

void CContribPeriodsDlg::ExchangeRegisters(CDataExchange* pDX) {
    // The base exchange runs first, and the period is checked only when saving, not when the
    // registers are being filled.
    CSLRegDtlDlg::ExchangeRegisters(pDX);
    if (!pDX->m_bSaveAndValidate) return;
    const int row = GetRegisterCurSel(0);
    // The blank row waiting for a new period has nothing to check; one being
    // typed into is a new period (its cells stay empty until it commits).
    if (row < 0 || IsBlankRow(0, row)) return;
    // A row still being typed into may have no object, so the source can be null here; EndOfPeriod
    // then treats it as whole years.
    const auto* source = dynamic_cast<const CFinObj*>(GetRegisterItem(0, row));
    const CSDate start = JanuaryUnlessNamed(GetColumnDate(pDX, 0, kPeriodStartColumn));
    const CSDate end = EndOfPeriod(source, GetColumnDate(pDX, 0, kPeriodEndColumn));
    // Zero accepts the period. Any other code selects both the message and the column that is
    // marked as wrong, and the age is filled into the message text.
    const int16_t code = m_edit.Working().CheckContributionPeriod(source, start, end);
    if (code == 0) return;
    const uint32_t message = PeriodCheckMessage(code, m_edit.Working().IsResp());
    FailColumnText(pDX, 0, PeriodCheckColumn(code),
                   FormatTemplate(ResText(message), LastAge(m_edit.Working().IsResp())));
}

void CContribPeriodsDlg::OnOK() {
    // The register's pending row is validated first, and UpdateData runs only if that succeeds. If
    // either fails, the dialog stays open and nothing is copied back.
    if (!ValidateEntryRegisters(GetCurrentPanel()) || !UpdateData(TRUE)) return;
    // An account left with no periods has its contribution template committed instead. This must
    // happen before KeepEdited, which carries the working copy to the caller's account.
    if (m_edit.Working().GetSources().empty()) m_edit.Working().CommitContributionTemplate();
    EndKeeping(m_edit.KeepEdited(TakeEditedAccount));
}
