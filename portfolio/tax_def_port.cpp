/*
 * Projects a tax-deferred portfolio year by year, keeping pre-tax money, after-tax money and the
 * after-tax basis apart beside the total value. SumHoldings fills these balances from the plan's
 * holdings, and SetOwnerAges must run before the minimum withdrawal is asked for. ProjectYear then
 * either tries a year on a copy of the balances or commits it, which moves value, year and age
 * forward together. PassOn and TakeOver carry the balances from one owner's portfolio to
 * another's.
 */
#include "portfolio/tax_def_port.h"

#include <algorithm>
#include <limits>

#include "core/archive_block.h"
#include "core/plan_error.h"
#include "core/string_db.h"
#include "core/text_template.h"
#include "platform/base/archive.h"
#include "portfolio/portfolio_plan.h"

IMPLEMENT_SERIAL(CTaxDefPort, CInvPort, CTaxDefPort::kSchema)

namespace {

constexpr CFlagSet kTaxDefKinds = CFlagSet::Of({0, 1, 9});
constexpr CFlagSet kAfterTaxDeposits = CFlagSet::Of({7});
constexpr uint32_t kTaxDefCaptionText = 387;

// Ages are kept in 16 bits, so a month count beyond that range stops at the limit instead of
// wrapping.
int16_t ToMonths(int months) {
    return static_cast<int16_t>(
        std::clamp(months, int{std::numeric_limits<int16_t>::min()}, int{std::numeric_limits<int16_t>::max()}));
}

}  // namespace

CTaxDefPort::CTaxDefPort() : CInvPort(kTaxDefKinds) {}

CTaxDefPort::CTaxDefPort(const std::string& name, CCell rate, CSDate entry1Date) : CInvPort(name, rate, kTaxDefKinds) {
    AddPlannedEntry(entry1Date, rate);
}

void CTaxDefPort::Serialize(CArchive& ar) {
    // The balances and ages are not written here; they have to be summed and set again after
    // loading.
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CTaxDefPort));
    CInvPort::Serialize(ar);
}

// Only the plan's own portfolios are its goal's: a copy or a portfolio no plan
// holds is neither.
bool CTaxDefPort::IsSelfPortfolio() const {
    const CPortfolioPlanContext* plan = OwnPortfolioPlan(*this);
    return HeldByPlan(plan) && plan->GetGoalPortfolio(GoalPortfolio::SelfTaxDeferred) == this;
}

bool CTaxDefPort::IsSpousePortfolio() const {
    const CPortfolioPlanContext* plan = OwnPortfolioPlan(*this);
    return HeldByPlan(plan) && plan->GetGoalPortfolio(GoalPortfolio::SpouseTaxDeferred) == this;
}

std::string CTaxDefPort::GetCaption(bool) const {
    const CPortfolioPlanContext* plan = CurrentPortfolioPlan();
    std::string owner;
    if (plan != nullptr) owner = IsSelfPortfolio() ? plan->GetYourPossessive() : plan->GetSpousePossessive();
    std::string caption;
    LoadDbFormat(caption, kTaxDefCaptionText, owner);
    return caption;
}

bool CTaxDefPort::IsAfterTaxInvestment(const PortfolioHolding& holding) {
    // The kinds must match exactly: a source with a further kind, or no source at all, makes the
    // holding pre-tax.
    return holding.taxDeferredAccount && holding.latestSourceKinds && *holding.latestSourceKinds == kAfterTaxDeposits;
}

// Rebuilds the class list and balances from the plan's holdings, or restores the balances saved by
// an earlier sum in the same hold, which spares another walk through the list.
void CTaxDefPort::SumHoldings(CPlanContext& plan) {
    const CPortfolioPlanContext& portfolios = PortfolioPlanOf(plan);
    if (SummedInThisHold(portfolios)) {
        // The holdings as the hold's first sum left them: the steps change
        // only the value and the balances.
        m_balances = m_summedBalances;
        CInvPort::SumHoldings(plan);
        return;
    }
    CClassValueA& holdings = GetHoldings();
    holdings.RemoveAll();
    m_balances = Balances();
    for (const PortfolioHolding& holding : portfolios.GetHoldings()) {
        if (!holding.inUse || holding.portfolio != this) continue;
        if (IsAfterTaxInvestment(holding)) {
            m_balances.afterTax += holding.value;
            m_balances.afterTaxBasis += holding.costBasis;
        } else {
            // No basis is kept for pre-tax money, since withdrawals from it are taxed without
            // regard to cost.
            m_balances.preTax += holding.value;
        }
        // Holdings of the same class merge into one element, so each class appears once in the
        // list.
        if (CClassValue* held = holdings.FindClass(holding.assetClass))
            held->value += holding.value;
        else
            holdings.InsertValue({holding.value, holding.assetClass});
    }
    // Saved before any projection step changes the balances, for the shortcut above to restore.
    m_summedBalances = m_balances;
    CInvPort::SumHoldings(plan);
}

void CTaxDefPort::SetOwnerAges(CSDate birth, CSDate death) {
    // Ages are measured at December: a birth in June 1960 gives 786 months for December 2025. Each
    // projected year then adds exactly 12.
    m_ageNow = ToMonths(DecemberOf(TodaySDate()).MonthsSince(birth));
    m_ageAtDeath = ToMonths(DecemberOf(death).MonthsSince(birth));
}

int16_t CTaxDefPort::OwnerAgeMonths() const { return m_ageNow > m_ageAtDeath ? int16_t{0} : m_ageNow; }

CCell CTaxDefPort::MinimumWithdrawal(int16_t minimumAgeMonths, CCell factor, CCell taxRate) const {
    // The age limit applies only up to the age at death; past it, a minimum is due at any age.
    if (!(factor > 0.0) || (m_ageNow < minimumAgeMonths && m_ageNow <= m_ageAtDeath)) return 0.0;
    // Only pre-tax money counts, and the result is net of tax: a factor of 0.04 on 100,000 at a
    // step rate of 0.25 gives 3,000, or 750 when the first year has 3 months.
    const CCell minimum = factor * m_balances.preTax * (1.0 - StepTaxRate(taxRate));
    // The first year holds only the months from today, as every other flow.
    return IsFirstYear() ? minimum * (FirstYearMonths() / 12.0) : minimum;
}

CCell CTaxDefPort::CashOut(CCell taxRate) {
    const CCell net = GetValue() * (1.0 - StepTaxRate(taxRate));
    SetValue(0.0);
    // The value is the sum of the pre-tax and after-tax balances, so they must be cleared with it.
    m_balances = Balances();
    return net;
}

// Empties this portfolio and returns what it held; the caller must hand the result to the
// survivor's TakeOver, or the money drops out of the projection.
CTaxDefPort::Balances CTaxDefPort::PassOn(CEffGen* survivor) {
    const Balances held = m_balances;
    // Noted before the value is cleared, or the amount passed on would read 0.
    NotePassedOn(GetValue(), survivor);
    SetValue(0.0);
    m_balances = Balances();
    return held;
}

void CTaxDefPort::TakeOver(const Balances& balances) {
    m_balances.preTax += balances.preTax;
    m_balances.afterTax += balances.afterTax;
    m_balances.afterTaxBasis += balances.afterTaxBasis;
    // The basis is left out because it measures part of the after-tax money and is not money of
    // its own.
    SetValue(GetValue() + balances.preTax + balances.afterTax);
}

// Changes only the balances passed in, so a trial can use it. Asked for 500 with 300 held, it
// returns 300 and leaves the caller to find the other 200.
CCell CTaxDefPort::TakeAfterTax(CCell amount, Balances& balances) {
    if (!(amount > 0.0) || !(balances.afterTax > 0.0)) return 0.0;
    const CCell taken = std::min(amount, balances.afterTax);
    balances.afterTax -= taken;
    balances.afterTaxBasis -= taken;
    return taken;
}

// Runs one year in a fixed order: withdrawals from the opening balances, growth and new money,
// then a second attempt at whatever is still missing. It returns the amount delivered, which may
// be less than the two withdrawals together.
CCell CTaxDefPort::ProjectYear(CSDate d, CCell taxRate, CCell preTaxNewMoney, CCell afterTaxNewMoney, CCell withdrawal,
                               CCell secondWithdrawal, bool commit) {
    const CPlannedAlloc* entry = StepEntry(d);
    const CCell rate = entry != nullptr ? entry->GetRate() : CCell(0.0);
    const CCell t = StepTaxRate(taxRate);
    const CCell keep = 1.0 - t;
    const CCell wanted = withdrawal + secondWithdrawal;
    // All work is done on this copy, so a trial run leaves the portfolio's own balances alone.
    Balances b = m_balances;
    CCell w = withdrawal;
    CCell delivered = 0.0;
    CCell taxable = 0.0;
    CCell taxFree = 0.0;
    // Recorded before the year's withdrawals and growth alter the value.
    if (commit && IsFirstYear()) SetFirstValueCell(GetValue());

    if (GetValue() > 0.0 || preTaxNewMoney > 0.0 || afterTaxNewMoney > 0.0) {
        // Tax-free money first.
        const CCell first = TakeAfterTax(w, b);
        taxFree += first;
        delivered = first;
        w -= first;
        // The second withdrawal is not offered the after-tax money in this first round; it can
        // reach what is left of it after the growth.
        if (w > 0.0 || secondWithdrawal > 0.0)
            delivered += TakeFromTaxedPart(w + secondWithdrawal, keep, b.preTax, taxable);
        // Growth is figured after the withdrawals, so money taken out of the opening balance earns
        // nothing this year.
        const CCell preTaxGrowth = YearGrowth(rate, b.preTax, preTaxNewMoney);
        b.preTax += preTaxGrowth + preTaxNewMoney;
        const CCell afterTaxGrowth = YearGrowth(rate, b.afterTax, afterTaxNewMoney);
        b.afterTax += afterTaxGrowth + afterTaxNewMoney;
        // New money raises the basis but growth does not: 1,000 with a basis of 1,000, growth of
        // 50 and 200 of new money become 1,250 with a basis of 1,200.
        b.afterTaxBasis += afterTaxNewMoney;
        // What is still missing after the growth, in the same order.
        if (b.afterTax > 0.0 && wanted > delivered) {
            const CCell more = TakeAfterTax(wanted - delivered, b);
            taxFree += more;
            delivered += more;
        }
        if (b.preTax > 0.0 && wanted > delivered)
            delivered += TakeFromTaxedPart(wanted - delivered, keep, b.preTax, taxable);
        // A trial ends here, before any cell, balance or year changes.
        if (!commit) return delivered;
        if (wanted > 0.0) {
            SetFlowCellUnlessZero(kTaxableWithdrawals, taxable);
            SetFlowCellUnlessZero(kTaxFreeWithdrawals, taxFree);
            if (taxable > 0.0) SetFlowCell(kTaxOnWithdrawals, taxable * t);
        }
        // Growth inside the plan is not taxed: no tax on gains.
        SetFlowCell(kGains, preTaxGrowth + afterTaxGrowth);
        SetFlowCell(kReinvestedGains, preTaxGrowth + afterTaxGrowth);
        SetValue(b.preTax + b.afterTax);
        m_balances = {KeptAboveOne(b.preTax), KeptAboveOne(b.afterTax), KeptAboveOne(b.afterTaxBasis)};
    }
    // Reached with an empty portfolio too, so its year and age keep pace with the projection.
    if (commit) {
        SetValueCell(d, GetValue());
        AdvanceYear();
        m_ageNow = ToMonths(m_ageNow + 12);
    }
    return delivered;
}

void CTaxDefPort::AssumptionAddItems(CAssumptionList& list) {
    // The what-if items are the plan's: a portfolio no plan holds offers none.
    const CPortfolioPlanContext* plan = OwnPortfolioPlan(*this);
    if (!HeldByPlan(plan) || plan->GetOneOverallMix()) return;
    // The spouse's portfolio may exist in a plan without a spouse, and then offers no items.
    if (IsSpousePortfolio() && !plan->HasSpouse()) return;
    // Both owners' portfolios use ids 103 and 104, before and after retirement; AssumptionName
    // tells the owners apart.
    AddReturnItem(list, 103, 20);
    AddReturnItem(list, 104, 30);
}

std::string CTaxDefPort::AssumptionName(uint32_t id) {
    if (id != 103 && id != 104) return " ";
    const char* owner = IsSelfPortfolio() ? "Your Tax-deferred" : "Spouse Tax-deferred";
    return FormatTemplate(id == 103 ? "%1 pre-retirement return" : "%1 post-retirement return", owner);
}
