/*
 * Edits one special income through a working object instead of the plan's own. The constructor
 * reads that object into the member fields, ExchangeOwnFields moves the fields to and from the
 * controls, and StoreAmount and StoreOwnFields write them back to the working object. The plan's
 * item changes when TakeOver copies the working object onto it. The recipient index links the
 * parts: it picks who is stored as receiving the income and which tax rate field can be edited.
 */
#include "pages/special_income_detail.h"

#include <memory>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "pages/model/special_items.h"
#include "plan/special_income.h"
#include "platform/win/framework/data_exchange.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/field_styles.h"

IMPLEMENT_DYNAMIC(CSpecIncDtlDlg, CSpecialDtlDlg)

namespace {
constexpr SpecialDetailLayout kSpecialIncomeLayout{kSpecialIncomeDetailTemplate,
                                                   1822,
                                                   1820,
                                                   1821,
                                                   0x70171,
                                                   CSpecIncDtlDlg::kName,
                                                   CSpecIncDtlDlg::kAmount,
                                                   CSpecIncDtlDlg::kIncrease,
                                                   CSpecIncDtlDlg::kYears,
                                                   CSpecIncDtlDlg::kStart,
                                                   CSpecIncDtlDlg::kOneTime,
                                                   CSpecIncDtlDlg::kMultiple,
                                                   CSpecIncDtlDlg::kAmountLabel,
                                                   1833,
                                                   1818,
                                                   6655,
                                                   6654};

CGenPtrA* PlanIncomes(CMoxDoc* doc) { return doc ? &doc->GetIncomeList() : nullptr; }
}  // namespace

CSpecIncDtlDlg::CSpecIncDtlDlg(CSpecialInc* income, CWnd* parent)
    : CSpecialDtlDlg(kSpecialIncomeLayout, income, PlanIncomes(PlanForNewWindow(parent)), parent),
      m_hasSpouse(GetPlan() && GetPlan()->HasSpouse()) {
    static const ControlClassEntry controls[] = {
        {kStart, RUNTIME_CLASS(CSDateCtl)},
        {kYears, RUNTIME_CLASS(C3DSpinYears)},
        {kAmount, RUNTIME_CLASS(C3DCalcEditNoCents)},
        {kIncrease, RUNTIME_CLASS(CRateCtl)},
        {kYourTaxRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kSpouseTaxRate, RUNTIME_CLASS(C3DSpinIncTaxRate)},
        {kControlMapEnd, nullptr},
    };
    Describe({.controls = controls});
    CMoxDoc* doc = GetPlan();
    // Without a plan the fields keep their defaults, and no new income is made.
    if (!doc) return;
    if (!income) {
        auto made = std::make_unique<CSpecialInc>(ResText(kSpecialIncomeLayout.defaultName), m_thisMonth, 0.0);
        made->TakeTaxRates(*doc);
        // A new income is the first person's and invested.
        StoreRecipient(*made, *doc, Recipient::You, true);
        m_edit = CDetailEdit<CFinObj>(std::move(made));
    }
    // Read from the working object whether it is new or the plan's, so both cases fill the fields
    // the same way.
    const auto& working = static_cast<const CSpecialInc&>(m_edit.Working());
    m_yourRate = working.GetTaxRateSelf().Get();
    m_spouseRate = working.GetTaxRateSpouse().Get();
    // Without a spouse the index is 0 whatever the income holds. StoreOwnFields applies the same
    // rule, so storing such an income makes it the first person's.
    m_recipient = m_hasSpouse ? static_cast<int>(RecipientOf(working)) : 0;
    // The index follows the radio order: 0 is invest and 1 is spend. An income with a first source
    // counts as invested.
    m_use = working.GetSource1() ? 0 : 1;
}

BOOL CSpecIncDtlDlg::OnInitDialog() {
    const BOOL result = CSpecialDtlDlg::OnInitDialog();
    // Without a spouse there is neither the spouse's nor a joint portfolio.
    EnableControl(kForSpouse, m_hasSpouse);
    EnableControl(kForBoth, m_hasSpouse);
    return result;
}

void CSpecIncDtlDlg::ExchangeOwnFields(CDataExchange* dx) {
    DDX_Percent(dx, kYourTaxRate, m_yourRate, 1);
    DDX_Percent(dx, kSpouseTaxRate, m_spouseRate, 1);
    DDX_Radio(dx, kInvest, m_use);
    DDX_Radio(dx, kForYou, m_recipient);
}

void CSpecIncDtlDlg::StoreAmount(CCell amount, const RateSpec& increase) {
    m_edit.Working().GetCappedAmt()->SetToday(amount, increase, 0.0, 0.0);
}

void CSpecIncDtlDlg::StoreOwnFields() {
    auto& income = static_cast<CSpecialInc&>(m_edit.Working());
    income.SetTaxRateSelf(m_yourRate);
    income.SetTaxRateSpouse(m_spouseRate);
    // The index is forced again before the cast to Recipient, so a plan without a spouse stores
    // neither the spouse nor both.
    if (!m_hasSpouse) m_recipient = 0;
    StoreRecipient(income, *GetPlan(), static_cast<Recipient>(m_recipient), m_use == 0);
}

void CSpecIncDtlDlg::UpdateEnabling() {
    CSpecialDtlDlg::UpdateEnabling();
    // Recipient 0 leaves only your rate editable, 1 only the spouse's, and 2, for both, leaves the
    // two of them editable.
    EnableControl(kYourTaxRate, m_recipient != 1);
    EnableControl(kSpouseTaxRate, m_recipient != 0);
}

BOOL CSpecIncDtlDlg::IsOwnRadio(int id) const {
    // Only the two groups this dialog adds. The one-time and multiple-year buttons are handed to
    // the base class through the layout.
    return id == kInvest || id == kSpend || id == kForYou || id == kForSpouse || id == kForBoth;
}

void CSpecIncDtlDlg::TakeOver(CFinObj& planItem, const CFinObj& working) {
    // The casts select the income's own assignment, so its rates and recipient are meant to be
    // copied along with the common part. Both objects must really be special incomes, as
    // static_cast does not check.
    static_cast<CSpecialInc&>(planItem) = static_cast<const CSpecialInc&>(working);
}
