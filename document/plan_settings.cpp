// The plan-wide settings: each setter compares first and marks the plan,
// with the plan event its objects hear, only on a change.

#include "document/plan_settings.h"

#include "core/doc_dirty.h"
#include "core/plan_event.h"
#include "document/moxdoc.h"

bool CPlanSettings::SetSweepFraction(CCell fraction) {
    if (fraction == m_sweepFraction) return false;
    m_sweepFraction = fraction;
    m_doc.SetDirty(kDirtyRecalc);
    return true;
}

bool CPlanSettings::SetSuggestedAllocationSource(bool first) {
    if (first == GetSuggestedAllocationSource()) return false;
    m_suggestedAllocationSource = first ? 1 : 0;
    // The plan reads the other source's frontier sets from now on; the
    // application keeps both sources', so other plans keep theirs.
    m_doc.SetDirty(kDirtyViews);
    return true;
}

bool CPlanSettings::SetAutoUpdateInvestments(bool on) {
    if (on == GetAutoUpdateInvestments()) return false;
    m_autoUpdateInvestments = on ? 1 : 0;
    m_doc.SetDirty(kDirtySetting);
    return true;
}

bool CPlanSettings::SetImportReminderMonths(uint16_t months) {
    if (months == m_importReminderMonths) return false;
    m_importReminderMonths = months;
    m_doc.SetDirty(kDirtySetting);
    return true;
}

CFlagSet CPlanSettings::SetExcludedKinds(const CFlagSet& mask) {
    const CFlagSet previous = m_excludedKinds;
    if (mask == previous) return previous;
    m_excludedKinds = mask;
    m_doc.SetDirty(kDirtyRecalc);
    m_doc.BroadcastEvent(kExcludedKindsChanged, {});
    return previous;
}

bool CPlanSettings::SetLivingExpenseStopDate(CSDate date) {
    ScopedCurrentPlan current(&m_doc);
    if (date.Resolve().GetRaw() == m_livingExpenseStopDate.Resolve().GetRaw()) return false;
    m_livingExpenseStopDate = date;
    m_doc.BroadcastEvent(kLivingExpenseStopChanged, {});
    return true;
}

bool CPlanSettings::SetSellInvestmentsForShortfalls(bool sell) {
    if (sell == GetSellInvestmentsForShortfalls()) return false;
    m_sellForShortfalls = sell ? 1 : 0;
    m_doc.SetDirty(kDirtyRecalc);
    return true;
}

bool CPlanSettings::SetRetirementExpenseFactor(CCell factor) {
    if (factor == m_retirementExpenseFactor) return false;
    m_retirementExpenseFactor = factor;
    m_doc.SetDirty(kDirtySetting);
    m_doc.BroadcastEvent(kRetirementFactorChanged, {});
    return true;
}

bool CPlanSettings::SetSurvivorExpenseFactor(CCell factor) {
    if (factor == m_survivorExpenseFactor) return false;
    m_survivorExpenseFactor = factor;
    m_doc.SetDirty(kDirtySetting);
    m_doc.BroadcastEvent(kSurvivorFactorChanged, {});
    return true;
}

bool CPlanSettings::SetOneInvestmentMix(bool on) {
    if (GetOneOverallMix() == on) return false;
    m_oneInvestmentMix = on ? 1 : 0;
    m_doc.SetDirty(kDirtyRecalc);
    return true;
}

bool CPlanSettings::SetForeignContentOption(bool on) {
    if (GetForeignContentOption() == on) return false;
    m_foreignContent = on ? 1 : 0;
    m_foreignContentCopy = m_foreignContent;
    m_doc.SetDirty(kDirtyViews);
    return true;
}

CInfo& CPlanSettings::GetInfo() { return m_doc.GetInfo(); }
CDependentA& CPlanSettings::GetDependents() { return m_doc.GetDependents(); }
CLoanA& CPlanSettings::GetLoanList() { return m_doc.GetLoanList(); }
CExpenseA& CPlanSettings::GetExpenseArray() { return m_doc.GetExpenseArray(); }
CIncomeA& CPlanSettings::GetIncomeList() { return m_doc.GetIncomeList(); }
CInsuranceA& CPlanSettings::GetInsuranceList() { return m_doc.GetInsuranceList(); }
DocDirtyFlags CPlanSettings::GetDirtyFlags() const { return m_doc.GetDirtyFlags(); }
void CPlanSettings::SetDirtyFlags(DocDirtyFlags flags) { m_doc.SetDirtyFlags(flags); }
