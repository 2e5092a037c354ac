#include "interview/model/living_estimate.h"

#include "core/effect_selector.h"
#include "core/indexed_amount.h"
#include "document/moxdoc.h"
#include "plan/expense.h"

namespace {

constexpr CFlagSet kSalaries = CFlagSet::Of({0, 6, 8, 9});
constexpr CFlagSet kIncomeTaxes = CFlagSet::Of({1, 36});
constexpr CFlagSet kPremiums = CFlagSet::Of({1, 46, 47});
constexpr CFlagSet kSavings = CFlagSet::Of({1, 9, 10, 17, 18, 19, 32, 34});

CCell SumThisYear(CEffectA& list, const CFlagSet& kinds, CSDate today) {
    return YearlyFromRestOfYear(SumEffectsInYear(list, kinds, today, 0), today.GetMonthIndex());
}

}  // namespace

CCell SumEffectsInYear(CEffectA& list, const CFlagSet& kinds, CSDate date, int flags) {
    EffectSelector selector;
    selector.AttachKinds(&list, kinds);
    return selector.SumAtDate(date, flags);
}

CCell YearlyFromRestOfYear(CCell restOfYear, int monthIndex) { return restOfYear * 12.0 / (12.0 - monthIndex); }

LivingEstimate EstimateLivingExpenses(CMoxDoc& doc, CSDate today) {
    doc.Recalc(nullptr, false, false);
    LivingEstimate estimate;
    estimate.salaries = SumThisYear(doc.GetInflowList(), kSalaries, today);
    estimate.incomeTaxes = SumThisYear(doc.GetOutflowList(), kIncomeTaxes, today);
    estimate.premiums = SumThisYear(doc.GetOutflowList(), kPremiums, today);
    estimate.savings = SumThisYear(doc.GetOutflowList(), kSavings, today);
    const CCell remaining = estimate.salaries - estimate.incomeTaxes - estimate.premiums - estimate.savings;
    estimate.remaining = remaining > 0.0 ? remaining : CCell(0.0);
    return estimate;
}

CCell LivingAmountToday(const CExpense* expense) {
    const CIndexedAmt* amount = expense ? expense->GetIndexedAmt() : nullptr;
    return amount ? amount->ValueAt(TodaySDate()) : CCell(0.0);
}

void StoreLivingAmount(CExpense* expense, CCell amount) {
    if (expense && amount != LivingAmountToday(expense)) expense->SetLinkedAmount(amount);
}

bool FillEmptyLivingAmounts(CMoxDoc& doc, CCell estimate) {
    CExpense* before = doc.GetLivingExpenses();
    CExpense* after = doc.GetLivingExpensesAfter();
    CCell now = LivingAmountToday(before);
    CCell later = LivingAmountToday(after);
    bool filled = false;
    for (CCell* amount : {&now, &later}) {
        if (*amount != 0.0) continue;
        *amount = estimate;
        filled = true;
    }
    if (!filled) return false;
    StoreLivingAmount(before, now);
    StoreLivingAmount(after, later);
    return true;
}
