/*
 * Derives living expenses in two ways: as what remains of the projection's coming twelve months,
 * and as yearly averages of itemized expenses. For the averages, items picked from the plan are
 * turned into year spans with an amount, and the overload taking the plan resolves its event dates
 * to years before handing over to the one that does the arithmetic on plain years.
 */
#include "pages/model/living_expense_figures.h"

#include <algorithm>

#include "core/flag_set.h"
#include "document/moxdoc.h"
#include "interview/model/living_estimate.h"
#include "plan/expense.h"

namespace {

// The income tax (36) is the tax of every taxable income, so the income
// counts the pensions (12), CPP (30) and OAS (31) beside the salaries (8,
// 9), asset (14) and home (19) income; the employer's deposits (27-29 in,
// 18, 19 and 34 out) are neither the household's income nor its saving.
constexpr CFlagSet kIncome = CFlagSet::Of({0, 8, 9, 12, 14, 19, 30, 31});
constexpr CFlagSet kTaxes = CFlagSet::Of({1, 36, 44, 45, 46, 47});
// Kinds 12 and 14 are also in kIncome, but these are looked up among the outflows and those among
// the inflows.
constexpr CFlagSet kPayments = CFlagSet::Of({1, 20, 21, 22, 33, 51, 52, 16, 12, 14});

constexpr double kLargestRoughLivingAmount = 99999999.99;
constexpr double kRoughLivingAmountShown = 99999999.0;

CCell Average(CCell total, int years) { return years > 0 ? (total / static_cast<double>(years)).Rounded() : CCell(); }

}  // namespace

LivingSummary SummarizeLivingThisYear(CMoxDoc& doc, CSDate today) {
    // Must come first: the sums below read the effect lists and event dates of the recalculated
    // plan.
    doc.Recalc(nullptr, false, false);
    const CStrDateA* events = &doc.GetEventDates();
    LivingSummary summary;
    summary.income = SumNextTwelveMonths(doc.GetEffectList(EffectList::Inflows), kIncome, today, events);
    summary.taxes = SumNextTwelveMonths(doc.GetEffectList(EffectList::Outflows), kTaxes, today, events);
    summary.savings =
        SumNextTwelveMonths(doc.GetEffectList(EffectList::Outflows), kHouseholdSavingsKinds, today, events);
    summary.payments = SumNextTwelveMonths(doc.GetEffectList(EffectList::Outflows), kPayments, today, events);
    summary.estimate = summary.income - summary.taxes - summary.savings - summary.payments;
    return summary;
}

LivingAverages AverageLivingItems(const std::vector<LivingItemYears>& items, int thisYear, int retireYear,
                                  int lastYear) {
    CCell before;
    CCell after;
    for (const LivingItemYears& item : items) {
        // With this year 2024, retirement 2030 and last year 2050, an item of 1,000 from 2020 to
        // 2035 counts 6 years before (2024-2029) and 6 after (2030-2035). The averages are 6,000 /
        // 6 = 1,000 and 6,000 / 21 = 286.
        if (item.amount == 0.0) continue;
        const int end = std::min(item.endYear, lastYear);
        // Drops items that are over already, and those that start after the plan's last year.
        if (end < item.startYear || end < thisYear) continue;
        const int start = std::max(item.startYear, thisYear);
        // An item starting after retirement would give a negative count here, hence the floor of
        // 0; the next line does the same for one ending before it.
        const int yearsBefore = std::max(0, std::min(retireYear - 1, end) - start + 1);
        const int yearsAfter = std::max(0, end - std::max(start, retireYear) + 1);
        before += item.amount * static_cast<double>(yearsBefore);
        after += item.amount * static_cast<double>(yearsAfter);
    }
    // Divides by the whole span and not by the item's own years, so an expense covering part of it
    // weighs less.
    return {Average(before, retireYear - thisYear), Average(after, lastYear - retireYear + 1)};
}

LivingItemYears LivingItemYearsOf(const CExpense& item, const CStrDateA* events) {
    return {item.GetStartDate().Resolve(events).GetYear(), item.GetEndDate().Resolve(events).GetYear(),
            LivingAmountToday(&item)};
}

LivingAverages AverageLivingItems(CMoxDoc& doc, const std::vector<LivingItemYears>& items, CSDate today) {
    const CStrDateA* events = &doc.GetEventDates();
    // A retirement already past is moved up to today; otherwise the span after it would include
    // past years and the average would come out too low.
    const CSDate retirement = std::max(today, CSDate::EventDate14().Resolve(events));
    const CSDate last = CSDate::MakeSymbolic(13).Resolve(events);
    return AverageLivingItems(items, today.GetYear(), retirement.GetYear(), last.GetYear());
}

std::vector<const CExpense*> ItemizedLivingExpenses(CMoxDoc& doc) {
    std::vector<const CExpense*> items;
    const CExpenseA& expenses = doc.GetExpenseArray();
    for (int i = 0; i < expenses.GetSize(); ++i) {
        const auto* expense = dynamic_cast<const CExpense*>(expenses.GetAt(i));
        if (!expense || !expense->IsInUse() || !expense->IsLivingExpense()) continue;
        // The plan's two general living-expense entries are told apart by address and left out,
        // which keeps them from being added to the itemized ones.
        if (expense == doc.GetLivingExpenses() || expense == doc.GetLivingExpensesAfter()) continue;
        items.push_back(expense);
    }
    return items;
}

CCell CappedRoughAmount(CCell amount) {
    return amount < kLargestRoughLivingAmount ? amount : CCell(kRoughLivingAmountShown);
}
