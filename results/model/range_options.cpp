/*
 * Copies display options into editable fields, checks their year range and copies them back. The
 * mask does not limit what is loaded or validated; it decides only which fields WriteOptions hands
 * over. The two list functions convert between a column step and its position in kColumnSteps.
 */
#include "results/model/range_options.h"

#include "document/moxdoc.h"

CRangeOptions::CRangeOptions(const CDisplayOptions& options, uint16_t mask)
    : start(options.start), end(options.end), totalsOnly(options.totalsOnly), todaysDollars(options.todaysDollars),
      monthly(options.monthly), investmentGains(options.investmentGains), step(options.step),
      details(!options.hideDetails), m_mask(mask) {}

unsigned CRangeOptions::ValidateRange(const CMoxDoc& plan) const {
    const CStrDateA* events = plan.GetEventDateSource();
    const int startYear = start.Resolve(events).GetYear();
    // With today in 2027, a start in 2026 is refused here before the end is looked at.
    if (startYear < TodaySDate().GetYear()) return range_message::kStartBeforeToday;
    // An event moves with the plan, so its order against the other field is
    // not the user's to keep.
    if (start.IsNamedDate() || end.IsNamedDate()) return 0;
    // Only years are compared, so a start later in the same year as the end passes.
    if (startYear > end.Resolve(events).GetYear()) return range_message::kStartAfterEnd;
    return 0;
}

void CRangeOptions::WriteOptions(CDisplayOptions& options) const {
    namespace opt = display_option;
    if (Offers(opt::kStart)) options.start = start;
    if (Offers(opt::kEnd)) options.end = end;
    if (Offers(opt::kTotals)) options.totalsOnly = totalsOnly;
    if (Offers(opt::kTodaysDollars)) options.todaysDollars = todaysDollars;
    if (Offers(opt::kMonthly)) options.monthly = monthly;
    // Turned back, as the constructor took the inverse.
    if (Offers(opt::kDetails)) options.hideDetails = !details;
    if (Offers(opt::kGains)) options.investmentGains = investmentGains;
    if (Offers(opt::kStep)) options.step = step;
}

int StepListIndex(int16_t step) {
    for (size_t i = 0; i < kColumnSteps.size(); ++i)
        if (kColumnSteps[i] == step) return static_cast<int>(i);
    return -1;
}

int16_t StepOfListIndex(int index, int16_t otherwise) {
    // Tested before the cast, since -1 as size_t would be a huge index.
    if (index < 0 || index >= static_cast<int>(kColumnSteps.size())) return otherwise;
    return kColumnSteps[static_cast<size_t>(index)];
}
