/*
 * Supplies the insurance planner's decisions from the plan's lists, with dates compared through
 * the plan's event dates. Future events are gathered group by group, and each person's choice
 * about an event is kept in the event itself as a bit that means left out, so an event without the
 * bit counts as included. The needs inputs travel as one value between the record and the caller.
 * How a result is shown hangs on the sign of the difference: positive is a deficit, negative a
 * surplus.
 */
#include "pages/model/insurance_plan_rules.h"

#include <cmath>

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/dependent.h"
#include "plan/fin_obj.h"
#include "plan/ins_info.h"
#include "plan/loan.h"
#include "plan/special_income.h"

namespace {

constexpr uint32_t kBeyondEndOfPlan = 6917;
constexpr uint32_t kBeforeToday = 6433;
constexpr int kYourScenarioBit = 121;
constexpr int kSpouseScenarioBit = 122;

// The first person's text entries; the spouse's lie 14 further on.
struct GraphRow {
    short graphId;
    uint32_t firstText;
    uint32_t secondText;
};
// The position in this table is the choice's index, so reordering the rows changes which graph a
// choice shows.
constexpr GraphRow kGraphs[kNeedsGraphChoices] = {
    {35, 547, 548},  // portfolio value
    {36, 549, 550},  // net worth
    {30, 537, 538},  // cash flow
    {31, 539, 540},  // income
    {32, 541, 542},  // expense
    {33, 543, 544},  // savings
    {34, 545, 546},  // withdrawals
};
constexpr uint32_t kSpouseTextOffset = 14;

constexpr uint32_t kStaleText = 571;
// Blue is in the high byte and red in the low one, so this is cyan, not yellow; 0x80FFFF is a
// light yellow and 0x8080FF a light red.
constexpr uint32_t kStaleColour = 0xFFFF00;
constexpr uint32_t kMetColour = 0x7FFF7F;
constexpr uint32_t kSurplusColour = 0x80FFFF;
constexpr uint32_t kDeficitColour = 0x8080FF;

constexpr uint32_t kSurplusLabel = 4023;
constexpr uint32_t kDeficitLabel = 4024;

bool After(CSDate date, CSDate today, const CStrDateA* events) {
    // The unset test comes first, so an event without a date is not taken for a future one.
    return !date.IsUnset() && MonthBefore(today, date, events);
}

// The list's objects of the kinds that pass the rule, in the list's order.
template <typename Rule>
void AddGroup(std::vector<CFinObj*>& events, CFinObjA& list, const CFlagSet& kinds, Rule rule) {
    for (int i = 0; i < list.GetSize(); ++i) {
        CFinObj* object = list.GetFinObj(i);
        if (object != nullptr && object->MatchesKinds(kinds) && object->IsInUse() && rule(*object))
            events.push_back(object);
    }
}

}  // namespace

int CountBornDependants(CMoxDoc& doc) {
    CDependentA& dependants = doc.GetDependents();
    int born = 0;
    for (int i = 0; i < dependants.GetSize(); ++i) {
        const CDependent* dependant = dependants.GetDependent(i);
        if (dependant != nullptr && !dependant->IsBornAfterToday() && dependant->GetAge() >= 0) ++born;
    }
    return born;
}

CCell SumCurrentLoans(CMoxDoc& doc) {
    const CSDate today = TodaySDate();
    CLoanA& loans = doc.GetLoanList();
    double total = 0.0;
    for (int i = 0; i < loans.GetSize(); ++i) {
        // A null entry also leaves the cast as null, so one test covers both it and an object of
        // another type.
        const auto* loan = dynamic_cast<const CLoan*>(loans.GetFinObj(i));
        if (loan == nullptr || !loan->MatchesKinds(AllLoanKinds())) continue;
        // Two negated tests keep both ends inclusive: a loan that starts or ends today is neither
        // later nor earlier than today and is counted.
        if (!MonthBefore(today, loan->GetStartDate(), &doc.GetEventDates()) &&
            !MonthBefore(loan->GetEndDate(), today, &doc.GetEventDates()))
            total += loan->GetCurrentBalance().Get();
    }
    return total;
}

uint32_t CheckSurvivorDate(CSDate date, const CStrDateA* events) {
    const CSDate resolved = date.Resolve(events);
    // Both dates are resolved first because they can depend on the plan's events. The comparisons
    // are strict, so the End of Plan and today themselves are accepted.
    if (CSDate::EndOfPlan().Resolve(events) < resolved) return kBeyondEndOfPlan;
    if (resolved < TodaySDate()) return kBeforeToday;
    return 0;
}

int NeedsScenarioBit(bool firstPerson) { return firstPerson ? kYourScenarioBit : kSpouseScenarioBit; }

std::vector<CFinObj*> CollectNeedsEvents(CMoxDoc& doc) {
    const CSDate today = TodaySDate();
    const CStrDateA* dates = &doc.GetEventDates();
    const auto startsLater = [today, dates](const CFinObj& o) { return After(o.GetStartDate(), today, dates); };
    const auto stillRuns = [today, dates](const CFinObj& o) {
        return After(o.GetStartDate(), today, dates) || After(o.GetEffectiveEnd(), today, dates);
    };
    // The result points at the document's own objects, not at copies, so the pointers hold only
    // while those objects exist, and a choice set through them changes the plan.
    std::vector<CFinObj*> events;
    AddGroup(events, doc.GetExpenseArray(), EffKindsSpecialExpenses(), stillRuns);
    AddGroup(events, doc.GetIncomeList(), SpecialIncomeKinds(), stillRuns);
    // The insurance kinds stand here; no object of the asset array carries
    // them, so the group stays empty.
    AddGroup(events, doc.GetAssetList(), EffKindsInsurancePolicies(), startsLater);
    AddGroup(events, doc.GetLoanList(), EffKindsPersonalLoans(), startsLater);
    AddGroup(events, doc.GetExpenseArray(), EffKindsEducationCosts(), stillRuns);
    return events;
}

CCell NeedsEventAmount(const CFinObj& event) {
    // The types with an amount of their own have to be tried first; otherwise they would fall
    // through to the indexed amount.
    if (const auto* income = dynamic_cast<const CSpecialInc*>(&event)) return income->GetValueToday();
    if (const auto* loan = dynamic_cast<const CLoan*>(&event)) return loan->GetOpeningAmount();
    const CIndexedAmt* amount = event.GetIndexedAmt();
    return amount != nullptr ? amount->GetAmount() : CCell(0.0);
}

bool IsEventIncluded(const CEffGen& event, bool firstPerson) {
    return !event.GetKinds().Test(NeedsScenarioBit(firstPerson));
}

void SetEventIncluded(CEffGen& event, bool firstPerson, bool included) {
    // An unchanged choice returns here, before the event's setter is called.
    if (IsEventIncluded(event, firstPerson) == included) return;
    // The whole set is copied, changed in one bit and written back, so the event's other kinds and
    // the other person's choice survive.
    CFlagSet kinds = event.GetKinds();
    kinds.Set(NeedsScenarioBit(firstPerson), !included);
    event.SetKinds(kinds);
}

NeedsInputs ReadNeedsInputs(const CInsInfo& record) {
    NeedsInputs in;
    in.survivorUntil = record.GetSurvivorExpenseEnd();
    in.childAllowance = record.GetDependentFunding();
    in.childAge = record.GetFundingAge();
    in.finalExpenses = record.GetFinalExpenses();
    in.bequests = record.GetBequests();
    in.probateFees = record.GetEstateTaxes();
    // The record holds the opposite statement, that debts are kept. WriteNeedsInputs negates it
    // back, so the two must change together.
    in.payOffLoans = !record.GetKeepDebts();
    in.need = record.GetNeed();
    return in;
}

void WriteNeedsInputs(CInsInfo& record, const NeedsInputs& in, bool withNeed) {
    record.SetSurvivorExpenseEnd(in.survivorUntil);
    record.SetDependentFunding(in.childAllowance);
    record.SetFundingAge(in.childAge);
    record.SetFinalExpenses(in.finalExpenses);
    record.SetBequests(in.bequests);
    record.SetEstateTaxes(in.probateFees);
    record.SetKeepDebts(!in.payOffLoans, true);
    // Without withNeed the record keeps the need it already has, whatever the value passed in
    // holds.
    if (withNeed) record.SetNeed(in.need);
}

NeedsGraphChoice NeedsGraphFor(int index, bool firstPerson) {
    // An index outside the table falls back to the first row, the portfolio value.
    const GraphRow& row = kGraphs[index >= 0 && index < kNeedsGraphChoices ? index : 0];
    const uint32_t offset = firstPerson ? 0 : kSpouseTextOffset;
    // For the spouse, index 0 gives 547 + 14 = 561 and 548 + 14 = 562; the graph is the same for
    // both people.
    return NeedsGraphChoice{row.graphId, row.firstText + offset, row.secondText + offset};
}

NeedsStatus ChooseNeedsStatus(bool stale, CCell difference, bool firstPerson) {
    // Each person's three texts stand in a row: 565 met, 566 surplus and 567 deficit, and 568 to
    // 570 for the spouse.
    const uint32_t first = firstPerson ? 565 : 568;
    // Tested before the difference, which says nothing reliable once the needs are stale; this
    // text is shared by both people.
    if (stale) return {kStaleText, kStaleColour};
    if (difference.Get() == 0.0) return {first, kMetColour};
    if (difference.Get() < 0.0) return {first + 1, kSurplusColour};
    return {first + 2, kDeficitColour};
}

std::pair<CCell, uint32_t> NeedsResultShown(CCell difference) {
    // A difference of -25,000 is shown as 25,000 with the surplus label, while exactly 0 goes on
    // to the deficit label.
    if (difference.Get() < 0.0) return {std::fabs(difference.Get()), kSurplusLabel};
    return {difference, kDeficitLabel};
}
