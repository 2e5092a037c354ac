/*
 * Supplies the incomes from which tax brackets are chosen, both for today and for each projected
 * year. CYearIncomes keeps a taxable series and a withdrawal series per person, and Of adds them
 * and converts the sum to the scale of the rate table. The two functions at the end add up what a
 * person earns this month from the plan's income list, which CTaxInfo::FindBracket uses, salaries
 * first.
 */
#include "tax/tax_plan.h"

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "core/utilities_growth.h"
#include "tax/tax_info.h"

CTaxPlanContext& TaxPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().tax); }

CTaxPlanContext* CurrentTaxPlan() { return CurrentFacet(&PlanFacets::tax); }

PersonTaxRates TaxRatesOf(CTaxPlanContext& plan, bool firstPerson, const CStrDateA* events) {
    PersonTaxRates rates;
    rates.beforeRetirement = &plan.GetTaxInfo(firstPerson, TaxPeriod::BeforeRetirement);
    rates.inRetirement = &plan.GetTaxInfo(firstPerson, TaxPeriod::InRetirement);
    // The retirement date is resolved once to a raw month number, so At needs only an integer
    // comparison for each month.
    rates.retirement = (firstPerson ? CSDate::YouRetire() : CSDate::SpouseRetire()).Resolve(events).GetRaw();
    return rates;
}

void CYearIncomes::Clear() {
    // Emptying the cells is enough: Of takes an empty taxable series as nothing recorded, and At
    // gives 0 for empty withdrawals.
    for (std::array<Years, 2>* part : {&m_taxable, &m_withdrawals})
        for (Years& years : *part) years.cells.clear();
}

void CYearIncomes::SetTaxable(bool firstPerson, const CCellA& taxable) { m_taxable[firstPerson ? 0 : 1].Set(taxable); }

void CYearIncomes::SetWithdrawals(bool firstPerson, const CCellA& withdrawals) {
    m_withdrawals[firstPerson ? 0 : 1].Set(withdrawals);
}

std::optional<CCell> CYearIncomes::Of(bool firstPerson, int year) const {
    const Years& taxable = m_taxable[firstPerson ? 0 : 1];
    // Only the taxable series decides whether there is an answer; withdrawals alone give none.
    if (taxable.cells.empty()) return std::nullopt;
    CCell income = taxable.At(year) + m_withdrawals[firstPerson ? 0 : 1].At(year);
    // The plan's first year holds the months from today on: the person earns
    // at that pace all year.
    const CSDate today = TodaySDate();
    // The current month counts as remaining: in July 13 - 7 leaves 6 months, so 30,000 is doubled
    // to 60,000. In January the factor is 1.
    if (year == today.GetYear()) income = income * CCell(12.0 / (13 - today.GetMonth()));
    // The table's brackets are today's, and move with prices year by year.
    return CCell(ToTodaysDollars(income.Get(), CSDate(year, 12)));
}

CCell CYearIncomes::Years::At(int year) const {
    const int i = year - firstYear;
    // The lower bound is tested before the cast, so a year before the series gives 0 instead of a
    // huge index.
    return i >= 0 && i < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(i)] : CCell(0.0);
}

void CYearIncomes::Years::Set(const CCellA& series) {
    cells.clear();
    // An empty series has no start to read, and the cleared cells already mark it as absent.
    if (series.IsEmpty()) return;
    // Cell i is the calendar year of the start plus i.
    firstYear = series.GetStart().GetYear();
    cells.assign(series.Cells().begin(), series.Cells().end());
}

namespace {

// Both the first and the last month count as running.
bool RunsThisMonth(const IncomeToday& income, CSDate today) { return income.start <= today && today <= income.end; }

}  // namespace

CCell SalaryIncomeToday(const CTaxPlanContext& plan, bool firstPerson) {
    const CFlagSet wanted = EffKindsEarnings() | (firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse());
    const CSDate today = TodaySDate();
    CCell sum;
    for (const IncomeToday& income : plan.GetIncomesToday()) {
        if (income.kinds.IsSelectedBy(wanted) && RunsThisMonth(income, today)) sum += income.amountToday;
    }
    return sum;
}

CCell TaxableIncomeToday(const CTaxPlanContext& plan, bool firstPerson) {
    const CFlagSet own = firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse();
    const CFlagSet other = firstPerson ? EffKindsOwnerSpouse() : EffKindsOwnerSelf();
    // What the couple holds together counts half for each, as the taxable
    // income series counts it; a single person's is all his.
    const CCell sharedPart = plan.HasSpouse() ? 0.5 : 1.0;
    const CSDate today = TodaySDate();
    CCell sum;
    for (const IncomeToday& income : plan.GetIncomesToday()) {
        if (!income.kinds.IsSelectedBy(EffKindsTaxableInflow()) || !RunsThisMonth(income, today)) continue;
        const CFlagSet owners = income.kinds.OwnerBits();
        // An income of the other person alone is skipped; any owner bits matching neither person
        // exactly count as shared. A shared 10,000 adds 5,000 with a spouse in the plan and 10,000
        // without.
        if (owners == own)
            sum += income.amountToday;
        else if (owners != other)
            sum += income.amountToday * sharedPart;
    }
    return sum;
}
