// The plan-wide settings: each setter compares first and marks the plan,
// with the plan event its objects hear, only on a change.

#include "document/plan_settings.h"

#include "core/doc_dirty.h"
#include "core/plan_event.h"
#include "document/doc_assumptions.h"
#include "document/doc_change_word.h"
#include "document/doc_object_lists.h"
#include "platform/base/scoped_value.h"

bool CPlanSettings::SetSweepFraction(CCell fraction) {
    if (fraction == m_sweepFraction) return false;
    m_sweepFraction = fraction;
    m_changes.SetDirty(kDirtyRecalc);
    return true;
}

// The comparison goes through the getter, so a stored 2 already counts as true: passing true
// leaves the 2 in place and marks nothing.
bool CPlanSettings::SetSuggestedAllocationSource(bool first) {
    if (first == GetSuggestedAllocationSource()) return false;
    m_suggestedAllocationSource = first ? 1 : 0;
    // The plan reads the other source's frontier sets from now on; the
    // application keeps both sources', so other plans keep theirs.
    m_changes.SetDirty(kDirtyViews);
    return true;
}

bool CPlanSettings::SetAutoUpdateInvestments(bool on) {
    if (on == GetAutoUpdateInvestments()) return false;
    m_autoUpdateInvestments = on ? 1 : 0;
    m_changes.SetDirty(kDirtySetting);
    return true;
}

bool CPlanSettings::SetImportReminderMonths(uint16_t months) {
    if (months == m_importReminderMonths) return false;
    m_importReminderMonths = months;
    m_changes.SetDirty(kDirtySetting);
    return true;
}

// Returns the mask held before the call in both cases, so a caller can put it back later and
// learns of a change only by comparing. The new mask and the recalculation flag are in place
// before the broadcast, so listeners that read the plan see the new state.
CFlagSet CPlanSettings::SetExcludedKinds(const CFlagSet& mask) {
    const CFlagSet previous = m_excludedKinds;
    if (mask == previous) return previous;
    m_excludedKinds = mask;
    m_changes.SetDirty(kDirtyRecalc);
    m_plan.BroadcastEvent(kExcludedKindsChanged, {});
    return previous;
}

bool CPlanSettings::SetLivingExpenseStopDate(CSDate date) {
    ScopedCurrentPlan current(&m_plan);
    const CStrDateA* events = m_plan.GetEventDateSource();
    // Equality is judged by SameMonth with the plan's event dates, not by ==. When it holds, the
    // stored date stays as it was, even if the new one is written differently.
    if (SameMonth(date, m_livingExpenseStopDate, events)) return false;
    m_livingExpenseStopDate = date;
    m_plan.BroadcastEvent(kLivingExpenseStopChanged, {});
    return true;
}

bool CPlanSettings::SetSellInvestmentsForShortfalls(bool sell) {
    if (sell == GetSellInvestmentsForShortfalls()) return false;
    m_sellForShortfalls = sell ? 1 : 0;
    m_changes.SetDirty(kDirtyRecalc);
    return true;
}

bool CPlanSettings::SetRetirementExpenseFactor(CCell factor) {
    if (factor == m_retirementExpenseFactor) return false;
    m_retirementExpenseFactor = factor;
    m_changes.SetDirty(kDirtySetting);
    m_plan.BroadcastEvent(kRetirementFactorChanged, {});
    return true;
}

bool CPlanSettings::SetSurvivorExpenseFactor(CCell factor) {
    if (factor == m_survivorExpenseFactor) return false;
    m_survivorExpenseFactor = factor;
    m_changes.SetDirty(kDirtySetting);
    m_plan.BroadcastEvent(kSurvivorFactorChanged, {});
    return true;
}

bool CPlanSettings::SetOneInvestmentMix(bool on) {
    if (GetOneOverallMix() == on) return false;
    m_oneInvestmentMix = on ? 1 : 0;
    m_changes.SetDirty(kDirtyRecalc);
    return true;
}

bool CPlanSettings::SetForeignContentOption(bool on) {
    if (GetForeignContentOption() == on) return false;
    m_foreignContent = on ? 1 : 0;
    // A real change overwrites whatever SetUnlimitedForeignContent put in the copy; an unchanged
    // option leaves it alone. With the option 0 and the copy 1, passing false returns early and
    // the copy stays 1.
    m_foreignContentCopy = m_foreignContent;
    m_changes.SetDirty(kDirtyViews);
    return true;
}

void CPlanSettings::RecalcInsuranceNeeds() {
    if (!m_changes.TestDirty(kDirtyInsurance) || m_insuranceBusy != 0) return;
    // Held through both analyses, so a nested call returns at the test above instead of starting a
    // second run over the same records.
    const ScopedValue<uint32_t> busy(m_insuranceBusy, 1);
    // Runs one person's analysis; an empty slot is skipped. The objects the analysis made are
    // removed last, after RecalcNeeds.
    const auto analyse = [this](CInsInfo* record) {
        if (record == nullptr) return;
        record->RunNeedsAnalysis(m_plan);
        record->RecalcNeeds();
        record->RemoveAnalysisObjects();
    };
    analyse(m_objects.insInfos.GetAt(0));
    if (m_assumptions.HasSpouse()) analyse(m_objects.insInfos.GetAt(1));
    // Cleared only after both people are done: an exception on the way leaves the bit set, and a
    // later call tries again. A request raised during the run is cleared with it.
    m_changes.ClearDirty(kDirtyInsurance);
}

// These hand out the document's own objects by reference, so what the analysis changes through
// them changes the plan itself.
CInfo& CPlanSettings::GetInfo() { return m_info; }
CDependentA& CPlanSettings::GetDependents() { return m_objects.dependants; }
CLoanA& CPlanSettings::GetLoanList() { return m_objects.loans; }
CExpenseA& CPlanSettings::GetExpenseArray() { return m_objects.expenses; }
CIncomeA& CPlanSettings::GetIncomeList() { return m_objects.incomes; }
CInsuranceA& CPlanSettings::GetInsuranceList() { return m_objects.insurancePolicies; }
DocDirtyFlags CPlanSettings::GetDirtyFlags() const { return m_changes.GetDirtyFlags(); }
void CPlanSettings::SetDirtyFlags(DocDirtyFlags flags) { m_changes.SetDirtyFlags(flags); }
