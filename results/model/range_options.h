#pragma once
// The options dialog's working copy of a presentation's display options and
// its checks, without the window: the dialog shows the fields its mask
// offers, moves the typed values in and out, and on OK asks ValidateRange
// and then WriteOptions. Only the offered fields reach the options; a
// refused range changes nothing.
//
// The years are checked against the dialog's own plan (the one whose
// results it customises), whichever plan is current.

#include <cstdint>

#include "core/display_options.h"
#include "core/month_date.h"

class CMoxDoc;

// Messages of the string table a refused range shows.
namespace range_message {
enum : unsigned {
    kStartAfterEnd = 6100,     // the start year after the end year
    kStartBeforeToday = 6898,  // the start year before this year
};
}  // namespace range_message

class CRangeOptions {
public:
    // The working fields from the options; the mask says which are offered.
    CRangeOptions(const CDisplayOptions& options, uint16_t mask);

    uint16_t GetMask() const { return m_mask; }
    bool Offers(uint16_t option) const { return (m_mask & option) != 0; }

    // 0 when the range is accepted, else the message to show (the focus
    // then goes to the start field): a start year before this year is
    // refused even with a later end; an event date in either field is
    // accepted whatever the other year; otherwise the start year may not
    // pass the end year.
    unsigned ValidateRange(const CMoxDoc& plan) const;
    // Writes each offered field into the options and leaves the others.
    void WriteOptions(CDisplayOptions& options) const;

    CSDate start;
    CSDate end;
    bool totalsOnly;
    bool todaysDollars;
    bool monthly;
    bool investmentGains;
    int16_t step;
    // Shown as "Details in headings": the inverse of hideDetails.
    bool details;

private:
    uint16_t m_mask;
};

// The step list's entries in order: every year, every other year, every
// 5th, every 10th. The entry of a step, or -1 for a step it does not list.
int StepListIndex(int16_t step);
// The step of an entry; -1 (none chosen) or another index keeps the given step.
int16_t StepOfListIndex(int index, int16_t otherwise);
