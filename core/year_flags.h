#pragma once
// CYearFlagsA: one set of reason bits per calendar year of a range, telling
// why a year's figure is what it is (capped, swept, short of cash ...). The
// audit effects keep one for their own years and the document one for the
// whole plan; the reports list the years in which a reason holds.
//
// Element i stands for the calendar year of start + 12 x i months. Dates
// given to the queries may lie outside the table: such years read as clear
// and writes to them are dropped. Every date given is a plain month: the
// caller resolves a date naming an event through its plan's event dates
// first, since the table knows no plan; a reference counts as no date.

#include <string>

#include "core/flag_set.h"
#include "core/gen_obj_array.h"
#include "core/month_date.h"

class CCellA;
class EffectSelector;

// Reason bits with a fixed meaning across the model.
constexpr int kReasonCapped = 12;       // the year's amount was limited by its cap
constexpr int kReasonSurplusSwept = 8;  // surplus cash was swept into the portfolio
constexpr int kReasonSurplusKept = 9;   // surplus cash was not swept

// Reason bits the retirement goal's yearly step sets.
constexpr int kReasonCashShort = 4;             // the year's cash flow stayed short by 1.0 or more
constexpr int kReasonGoalUnfunded = 5;          // less was drawn than the goal's payments
constexpr int kReasonShortfallBeyondGoal = 6;   // the shortfall exceeded the goal's payments
constexpr int kReasonSoldBeforeRetirement = 7;  // investments were sold beyond the goal before retirement
constexpr int kReasonSavingsHeldBack = 10;      // savings the year's income could not carry were held back
constexpr int kReasonGoalFunded = 11;           // the goal's payments were drawn from the portfolios
constexpr int kReasonNeedFunded = 19;           // the year's need was drawn from the portfolios

// String-database texts the year lists are written with.
constexpr uint32_t kYearListSeparatorText = 20;    // between runs, e.g. ", "
constexpr uint32_t kYearRangePatternText = 21;     // "%1-%2"
constexpr uint32_t kYearListConjunctionText = 22;  // before the last run, e.g. " and "

struct CYearFlags {
    CFlagSet reasons;

    void SetFlag(int bit, bool value) { reasons.Set(bit, value); }
    bool TestBit(int bit) const { return reasons.Test(bit); }
};

using YearFlagsOperation = CFlagSet (*)(const CFlagSet&, const CFlagSet&);
CFlagSet YearFlagsAnd(const CFlagSet& a, const CFlagSet& b);
CFlagSet YearFlagsOr(const CFlagSet& a, const CFlagSet& b);

class CYearFlagsA : public CGenObjA {
public:
    CYearFlagsA() : CGenObjA(sizeof(CYearFlags)) {}
    CYearFlagsA(const CYearFlagsA&) = default;
    CYearFlagsA& operator=(const CYearFlagsA&) = default;
    ~CYearFlagsA() override = default;

    // Range. An unset or invalid date empties the table and keeps the
    // stored date. Moving the start keeps each year's bits with
    // its calendar year.
    void SetRange(CSDate start, CSDate end);
    void SetStart(CSDate date);
    void SetEnd(CSDate date);
    CSDate GetStart() const { return m_start; }
    CSDate GetEnd() const { return m_end; }

    int YearIndex(CSDate date) const { return date.GetYear() - m_start.GetYear(); }
    CSDate DateOfIndex(int index) const { return m_start.PlusMonths(12 * index); }
    // The element of the date's year; the date must lie inside the table.
    CYearFlags& ElementForDate(CSDate date) { return At(YearIndex(date)); }
    CYearFlags& At(int index) { return *static_cast<CYearFlags*>(GetAt(index)); }
    const CYearFlags& At(int index) const { return *static_cast<const CYearFlags*>(GetAt(index)); }
    // Whether the year of the date has the bit (false outside the table).
    bool TestBitAt(CSDate date, int bit) const;

    virtual void SetBitAllYears(int bit, bool value);
    // Clears every bit of every year but those of kept.
    void KeepOnly(const CFlagSet& kept);
    // The bit of every year in which the series is above 0, within from..to
    // and the series' own range.
    void SetFlagsInRange(const CCellA& series, int bit, bool value, CSDate from, CSDate to);
    // First every year gets !value; then SetFlagsInRange for every effect of
    // the selector that a plan object produced and that is non-zero in from..to.
    void SetFromEffects(EffectSelector& selector, int bit, bool value, CSDate from, CSDate to);
    // Over the years both tables cover, each of this table's years becomes
    // operation(its reasons, the other's reasons of the same year).
    void CombineWith(const CYearFlagsA& other, YearFlagsOperation operation);

    // Writes the years whose ((mask AND reasons) not empty) equals want as
    // runs: "2001, 2003-2005 and 2009". True when anything was written.
    bool ListYears(std::string& out, const CFlagSet& mask, bool want, CSDate from, CSDate to) const;
    bool ListYearsWithFlag(std::string& out, int bit, bool want, CSDate from, CSDate to) const;
    // The date of the first year from `from` whose bit equals want; unset when none.
    CSDate FindFirstFlagged(int bit, bool want, CSDate from, CSDate to) const;
    bool AllFlaggedBetween(int bit, CSDate from, CSDate to) const;
    // True when no year from..to holds the bit.
    bool TestBitBetween(int bit, CSDate from, CSDate to) const;

private:
    CSDate FromOrStart(CSDate from) const { return from.IsUnsetOrInvalid() ? m_start : from.Resolve(nullptr); }
    CSDate ToOrEnd(CSDate to) const { return to.IsUnsetOrInvalid() ? m_end : to.Resolve(nullptr); }
    bool HasIndex(int index) const { return index >= 0 && index < GetCount(); }

    CSDate m_start;
    CSDate m_end;
};
