// The what-if side of a registered contribution: its pre-tax and after-tax
// yearly amounts as assumptions the Solve It search can vary.

#include <algorithm>

#include "core/assumption_item.h"
#include "core/assumption_list.h"
#include "core/assumption_steps.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/format_amount.h"
#include "core/format_number.h"
#include "core/indexed_amount.h"
#include "core/pct_of_salary.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "plan/expense.h"
#include "plan/plan_document.h"
#include "tax/tax_def_contrib.h"

namespace {

constexpr uint32_t kAssumptionNameTextId = 6961;  // "%1 (%2-%3):"
constexpr uint32_t kPercentSuffixTextId = 6437;   // " (% of salary)"
constexpr uint32_t kAmountSuffixTextId = 6127;    // " ($)"
constexpr int16_t kSortKeyYours = 40;
constexpr int16_t kSortKeySpouse = 41;
// The ceiling of a share, and of an amount without a dollar limit.
constexpr double kWholeSalary = 1.0;
constexpr double kLargestDollarAmount = 99999999.99;

// A child that holds no percentage gives zero rather than failing, so callers check the unit first
// with IsPercentAssumption.
CCell ChildShare(const CExpense& child) {
    const CPctOfSalary* share = child.GetCappedAmt()->AsPctOfSalary();
    return share != nullptr ? share->GetPercent() : CCell(0.0);
}

CCell ChildAmount(const CExpense& child) {
    const CIndexedAmt* amount = child.GetIndexedAmt();
    return amount != nullptr ? amount->GetAmount() : CCell(0.0);
}

}  // namespace

// Decides whether an id belongs to this contribution at all. Null stands both for a foreign id and
// for an expense the contribution does not have, and the methods below test for it before they
// touch a child.
CExpense* CTaxDefContrib::AssumptionChild(uint32_t id) const {
    if (id == kPreTaxAssumptionId) return GetPreTaxExpense();
    if (id == kAfterTaxAssumptionId) return GetAfterTaxExpense();
    return nullptr;
}

// The unit is read from the child each time, so the pre-tax and after-tax amounts of one
// contribution can differ in unit. False also covers a foreign id, so it means dollars only once
// AssumptionChild has given a child.
bool CTaxDefContrib::IsPercentAssumption(uint32_t id) const {
    const CExpense* child = AssumptionChild(id);
    return child != nullptr && child->GetCappedAmt()->AsPctOfSalary() != nullptr;
}

void CTaxDefContrib::AssumptionAddItems(CAssumptionList& list) {
    if (!(IsInUse() || OwnPlanIsRapido(*this)) || IsSpouseOutOfOwnPlan(*this)) return;
    // A contribution whose years are over (its owner retired before today)
    // pays nothing that a new value could change.
    if (MonthBefore(GetEndDate(), GetStartDate(), ObjectEventDates(*this))) return;
    // Both items of one contribution carry the same key, so the list's order separates persons,
    // not pre-tax from after-tax.
    const int16_t sortKey = IsFirstPersonContribution() ? kSortKeyYours : kSortKeySpouse;
    for (uint32_t id : {kPreTaxAssumptionId, kAfterTaxAssumptionId}) {
        const CExpense* child = AssumptionChild(id);
        if (child == nullptr) continue;
        // The after-tax expense can exist while the contribution has no after-tax amount; it then
        // gets no item.
        if (id == kAfterTaxAssumptionId && !HasAfterTaxAmount()) continue;
        list.AddSorted(std::make_unique<CAssumptionItem>(id, sortKey, this, AssumptionCurrentValue(id), true));
    }
}

AssumptionValuePtr CTaxDefContrib::AssumptionCurrentValue(uint32_t id) {
    const CExpense* child = AssumptionChild(id);
    if (child == nullptr) return CSuperFinObj::AssumptionCurrentValue(id);
    if (IsPercentAssumption(id)) return MakeCellValue(ChildShare(*child));
    const CCell amount = ChildAmount(*child);
    // The pre-tax expense's cap decides for both ids, so an after-tax amount is cut to the same
    // dollar limit. With a limit of 20,000, a stored 25,000 is reported as 20,000 while the child
    // keeps 25,000. Shares are returned above as stored.
    const bool limited = GetPreTaxExpense()->GetCappedAmt()->GetCapAmount() != nullptr;
    return MakeCellValue(limited ? std::min(amount, GetDollarLimit()) : amount);
}

void CTaxDefContrib::AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) {
    if (AssumptionChild(id) == nullptr) return;
    const double number = ParseAmount(text).value;
    // Percentages are typed as whole numbers but kept as fractions: 6 becomes 0.06, while a dollar
    // amount passes unchanged.
    const AssumptionValue value(CCell(IsPercentAssumption(id) ? number / 100.0 : number));
    AssumptionSetValue(id, &value, record);
}

// The value must already be in the child's own unit, a fraction for a share and dollars otherwise,
// because nothing is converted here. The child is changed in place.
void CTaxDefContrib::AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) {
    CExpense* child = AssumptionChild(id);
    if (child == nullptr || value == nullptr) return;
    const CCell cell = value->GetCell();
    if (CPctOfSalary* share = child->GetCappedAmt()->AsPctOfSalary())
        share->SetPercent(cell);
    else if (CIndexedAmt* amount = child->GetIndexedAmt())
        amount->SetAmount(cell);
    // The record is optional and receives the same cell as the child, so the caller's copy agrees
    // with the plan.
    if (record != nullptr) record->SetCell(cell);
}

int16_t CTaxDefContrib::AssumptionValueKind(uint32_t id) {
    if (AssumptionChild(id) == nullptr) return CSuperFinObj::AssumptionValueKind(id);
    return IsPercentAssumption(id) ? kValueKindFraction : kValueKindAmount;
}

// A foreign id leaves both outputs as the caller set them.
void CTaxDefContrib::AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) {
    if (AssumptionChild(id) == nullptr) return;
    low = AssumptionUnfavourableLimit(id);
    high = AssumptionFavourableLimit(id);
}

AssumptionValuePtr CTaxDefContrib::AssumptionSpinStep(uint32_t id) {
    if (AssumptionChild(id) == nullptr) return nullptr;
    // Half a percentage point or 500 dollars, the same grid AssumptionNextTrial searches on.
    return MakeCellValue(IsPercentAssumption(id) ? CCell(0.005) : CCell(500.0));
}

AssumptionValuePtr CTaxDefContrib::AssumptionFavourableLimit(uint32_t id) {
    if (AssumptionChild(id) == nullptr) return nullptr;
    const CCappedAmt* preTax = GetPreTaxExpense()->GetCappedAmt();
    if (IsPercentAssumption(id)) {
        // GetCap is tested before its percent cap is read, since a share may have no cap at all;
        // its ceiling is then the whole salary. As with dollars, the pre-tax expense is asked for
        // either id.
        const bool limited = preTax->GetCap() != nullptr && preTax->GetCap()->GetPercentCap() != nullptr;
        return MakeCellValue(limited ? GetPercentLimit() : CCell(kWholeSalary));
    }
    return MakeCellValue(preTax->GetCapAmount() != nullptr ? GetDollarLimit() : CCell(kLargestDollarAmount));
}

AssumptionValuePtr CTaxDefContrib::AssumptionUnfavourableLimit(uint32_t id) {
    return AssumptionChild(id) != nullptr ? MakeCellValue(0.0) : nullptr;
}

void CTaxDefContrib::AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                                         CCell resultB, AssumptionValue* trial) {
    // Two earlier values and the results they gave determine the next trial; with any pointer
    // missing the trial stays untouched.
    if (a == nullptr || b == nullptr || trial == nullptr) return;
    // For a foreign id the trial repeats the first value, so the caller still receives a defined
    // one.
    if (AssumptionChild(id) == nullptr) {
        *trial = *a;
        return;
    }
    // The step size is a whole number, so fractions are scaled up first: 6 % is 0.06 and becomes
    // 60, a step of 5 leads to 65, and dividing by 1000 gives 0.065. Dollars need no scaling and
    // move on steps of 500.
    if (IsPercentAssumption(id))
        // In tenths of a percent, on steps of 0.5 %.
        trial->SetCell(SecantStep(a->GetCell() * 1000.0, b->GetCell() * 1000.0, resultA, resultB, 5) / 1000.0);
    else
        trial->SetCell(SecantStep(a->GetCell(), b->GetCell(), resultA, resultB, 500));
}

std::string CTaxDefContrib::AssumptionFormat(uint32_t id, const AssumptionValue* value) {
    if (AssumptionChild(id) == nullptr || value == nullptr) return {};
    const double cell = value->GetCell().Get();
    // One decimal is enough to show steps of 0.5 %, and whole dollars are enough for steps of 500.
    return IsPercentAssumption(id) ? FormatPercent(cell, 1) : FormatMoney(cell, 0);
}

std::string CTaxDefContrib::AssumptionName(uint32_t id) {
    const CExpense* child = AssumptionChild(id);
    if (child == nullptr) return {};
    std::string pattern;
    LoadResString(pattern, kAssumptionNameTextId);
    std::string suffix;
    // The suffix follows the unit the child has now, so the name changes when the child switches
    // between share and dollars.
    LoadResString(suffix, IsPercentAssumption(id) ? kPercentSuffixTextId : kAmountSuffixTextId);
    // The start date may be tied to a plan event, so it is resolved against the event dates before
    // its year is taken.
    const CStrDateA* events = ObjectEventDates(*this);
    // The years a new amount would change: none after its owner's death.
    return FormatTemplate(pattern, child->GetName(), std::to_string(GetStartDate().Resolve(events).GetYear()),
                          std::to_string(GetLastYearInEffect())) +
           suffix;
}
