/*
 * Moves a person's RRSP limit between the plan's record and the page's entry, and works out the
 * rough estimate. Loading turns the record's flag into a method, and storing turns the method back
 * into the flag, so the two mappings must stay inverse. StoreRrspLimitEntry builds a complete new
 * record first and compares it with the stored one; an unchanged entry leaves the plan, its series
 * and its dirty state alone.
 */
#include "pages/model/rrsp_limit_entry.h"

#include <algorithm>
#include <cmath>

#include "core/app_constants.h"
#include "core/cap.h"
#include "core/doc_series.h"
#include "core/indexed_amount.h"
#include "core/sum_eff.h"
#include "document/moxdoc.h"
#include "tax/rrsp_limit_info.h"

namespace {

constexpr double kEarnedIncomeShare = 0.18;
constexpr uint16_t kSeriesStale = 1;

// The record's flag is set for a limit from the notice of assessment.
uint32_t RecordFlag(int method) { return method == 0 ? 1u : 0u; }

bool SameFigures(const CRrspLimitInfo& a, const CRrspLimitInfo& b) {
    // The comparison is exact, with no tolerance, and includes the estimate flag, so switching the
    // method alone counts as a change.
    return a.GetStartingLimit() == b.GetStartingLimit() && a.GetAmount3() == b.GetAmount3() &&
           a.GetAmount4() == b.GetAmount4() && a.GetAmount5() == b.GetAmount5() && a.GetEstimate() == b.GetEstimate();
}

}  // namespace

RrspLimitEntry LoadRrspLimitEntry(const CRrspLimitInfo& record) {
    RrspLimitEntry entry;
    entry.method = record.GetEstimate() != 0 ? 0 : 1;
    entry.computedLimit = record.GetStartingLimit().Value();
    entry.noticeLimit = entry.computedLimit;
    entry.previousLimit = record.GetAmount3().Value();
    entry.earnedIncome = record.GetAmount4().Value();
    entry.pensionAdjustment = record.GetAmount5().Value();
    return entry;
}

double RrspDollarMaximum() {
    const CAppConstants* constants = GetAppConstants();
    const CCap* cap = constants ? constants->GetRrspCaps().GetCap() : nullptr;
    const CIndexedAmt* amount = cap ? cap->GetAmountCap() : nullptr;
    // A missing link anywhere in the chain ends here as 0, which leaves the estimate no room for
    // earned income.
    return amount ? std::round(amount->AmountToday().Value()) : 0.0;
}

double EstimateRrspLimit(double previousLimit, double earnedIncome, double pensionAdjustment, double maximum) {
    // With 5000 carried over, 50000 earned, an adjustment of 3000 and a maximum of 15000, the
    // share is 9000 and the limit 11000. At 100000 earned the share of 18000 is cut to 15000,
    // giving 17000.
    return std::max(0.0, previousLimit + std::min(kEarnedIncomeShare * earnedIncome, maximum) - pensionAdjustment);
}

bool StoreRrspLimitEntry(CMoxDoc& doc, bool firstPerson, RrspLimitEntry& entry, double maximum) {
    double limit = entry.noticeLimit;
    if (entry.method == 1) {
        // The result is written back to the caller's entry even when the plan's record turns out
        // to be unchanged.
        entry.computedLimit =
            EstimateRrspLimit(entry.previousLimit, entry.earnedIncome, entry.pensionAdjustment, maximum);
        limit = entry.computedLimit;
    }
    CRrspLimitInfo record;
    record.SetStartingLimit(limit);
    record.SetAmount3(entry.previousLimit);
    record.SetAmount4(entry.earnedIncome);
    record.SetAmount5(entry.pensionAdjustment);
    record.SetEstimate(RecordFlag(entry.method));
    CRrspLimitInfo& stored = doc.GetTaxSettings().GetRrspLimitInfo(firstPerson);
    if (SameFigures(record, stored)) return false;
    stored = record;
    doc.GetSeries(firstPerson ? DocSeries::RrspLimitSelf : DocSeries::RrspLimitSpouse).Invalidate(kSeriesStale);
    doc.SetDirty(kDirtyRecalc);
    return true;
}
