/*
 * Moves display options between a CDisplayOptions and the numbered options of a plan's desk-top
 * book. A block number picks a table of slot numbers, and loading and saving both go through that
 * table, so a field is read from the slot it was written to. Loading replaces unusable dates and
 * steps, while saving stores the values as they stand and touches only the fields in the mask.
 */
#include "results/model/desk_top_options.h"

#include <optional>

#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "results/model/report_ids.h"

namespace {

// Where each field lies in a block; none: the block does not keep it.
struct BlockSlots {
    // start, end and step are read as 16-bit numbers and written raw; the other slots hold a flag,
    // written as 1 or 0 and read as true for any nonzero value.
    int start;
    int end;
    int totalsOnly;
    int todaysDollars;
    int investmentGains;
    int hideDetails;
    std::optional<int> monthly;
    int step;
};

// The values are matched to BlockSlots by position, so the members and both tables must change
// together.
constexpr BlockSlots kScreen{5, 6, 7, 8, 9, 10, 11, 12};
constexpr BlockSlots kPrintedPlan{30, 31, 32, 33, 34, 35, std::nullopt, 37};

const BlockSlots* SlotsOf(int block) {
    switch (block) {
    case kScreenOptions: return &kScreen;
    case kPrintedPlanOptions: return &kPrintedPlan;
    default: return nullptr;
    }
}

// A stored date that is neither a month nor one of the plan's events is
// taken as the given one.
CSDate StoredDate(int16_t raw, CSDate otherwise) {
    // The month test looks at the raw number and the event test at the date built from it, since
    // an event is kept as a number of its own; passing either is enough.
    const CSDate date = CSDate::FromShort(raw);
    const bool month = raw >= CSDate::kFirstMonth && raw <= CSDate::kLastMonth;
    const bool event = date.EventNumber() >= 1 && date.EventNumber() <= CSDate::kEventCount;
    return month || event ? date : otherwise;
}

}  // namespace

void LoadFromDeskTop(CDisplayOptions& options, const CMoxDoc& plan, int block) {
    const BlockSlots* slots = SlotsOf(block);
    const CDeskTopBook* book = plan.GetDeskTopBook();
    // Checked before the first assignment, so the caller's options stay wholly as they were.
    if (slots == nullptr || book == nullptr) return;
    options.start = StoredDate(book->GetOptionShort(slots->start), CSDate::StartOfPlan());
    options.end = StoredDate(book->GetOptionShort(slots->end), CSDate::EndOfPlan());
    options.totalsOnly = book->GetOption(slots->totalsOnly) != 0;
    options.todaysDollars = book->GetOption(slots->todaysDollars) != 0;
    options.investmentGains = book->GetOption(slots->investmentGains) != 0;
    options.hideDetails = book->GetOption(slots->hideDetails) != 0;
    if (slots->monthly) options.monthly = book->GetOption(*slots->monthly) != 0;
    const int16_t step = book->GetOptionShort(slots->step);
    options.step = IsColumnStep(step) ? step : int16_t{1};
}

void SaveToDeskTop(const CDisplayOptions& options, uint16_t mask, CMoxDoc& plan, int block) {
    const BlockSlots* slots = SlotsOf(block);
    CDeskTopBook* book = plan.GetDeskTopBook();
    if (slots == nullptr || book == nullptr) return;
    namespace opt = display_option;
    // The raw number is stored unresolved, so a named event comes back from StoredDate as that
    // event and not as a fixed month.
    if (mask & opt::kStart) book->SetOptionRaw(slots->start, options.start.GetRaw());
    if (mask & opt::kEnd) book->SetOptionRaw(slots->end, options.end.GetRaw());
    if (mask & opt::kTotals) book->SetOption(slots->totalsOnly, options.totalsOnly ? 1 : 0);
    if (mask & opt::kTodaysDollars) book->SetOption(slots->todaysDollars, options.todaysDollars ? 1 : 0);
    if ((mask & opt::kMonthly) && slots->monthly) book->SetOption(*slots->monthly, options.monthly ? 1 : 0);
    if (mask & opt::kDetails) book->SetOption(slots->hideDetails, options.hideDetails ? 1 : 0);
    if (mask & opt::kGains) book->SetOption(slots->investmentGains, options.investmentGains ? 1 : 0);
    if (mask & opt::kStep) book->SetOptionRaw(slots->step, options.step);
}

void SaveOptionsForReport(const CDisplayOptions& options, int16_t reportId, CMoxDoc& plan, int block) {
    // The report's type flags serve directly as the option mask, so they must use the bit values
    // of display_option.
    SaveToDeskTop(options, GetReportTypeFlags(reportId), plan, block);
}
