/*
 * Keeps reason bits by calendar year and answers which years carry them. An element's index is its
 * year minus the start's year, so a new start inserts or removes elements at the front, while a
 * new end resizes the table at the back. Bits come in from series, effects or a second table, and
 * the queries read them back as year lists, dates or yes/no answers. In the range methods an unset
 * from or to stands for the table's own start or end.
 */
#include "core/year_flags.h"

#include <algorithm>
#include <optional>

#include "core/cell_array.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/string_db.h"
#include "core/text_template.h"

// These two serve as the operation of CombineWith: one keeps the reasons both tables give for a
// year, the other those either gives.
CFlagSet YearFlagsAnd(const CFlagSet& a, const CFlagSet& b) { return a & b; }
CFlagSet YearFlagsOr(const CFlagSet& a, const CFlagSet& b) { return a | b; }

void CYearFlagsA::SetRange(CSDate start, CSDate end) {
    // Emptying first leaves SetStart no old years to shift. The end is set last because SetEnd
    // computes the size from the stored start.
    RemoveAll();
    SetStart(start);
    SetEnd(end);
}

void CYearFlagsA::SetStart(CSDate date) {
    const CSDate d = date.Resolve(nullptr);
    if (d.IsUnsetOrInvalid()) {
        RemoveAll();
        return;
    }
    // Only the year difference moves elements. A start going from 2005 to 2003 gives a shift of 2
    // and inserts two clear years; going to 2008 gives -3 and removes the first three.
    if (GetCount() > 0) {
        const int shift = m_start.GetYear() - d.GetYear();
        if (shift > 0) {
            const CYearFlags clear{};
            InsertAt(0, &clear, shift);
        } else if (shift < 0) {
            // The count limits the removal when the new start lies beyond the years held.
            RemoveAt(0, std::min(-shift, GetCount()));
        }
    }
    m_start = d;
}

// Both end years count, whatever the months: a start in 2001 and an end in 2005 give 5 elements.
void CYearFlagsA::SetEnd(CSDate date) {
    const CSDate d = date.Resolve(nullptr);
    if (d.IsUnsetOrInvalid()) {
        RemoveAll();
        return;
    }
    // An end in a year before the start leaves no year at all.
    SetSize(std::max(d.GetYear() - m_start.GetYear() + 1, 0));
    m_end = d;
}

bool CYearFlagsA::TestBitAt(CSDate date, int bit) const {
    const int i = YearIndex(date);
    return HasIndex(i) && At(i).TestBit(bit);
}

void CYearFlagsA::SetBitAllYears(int bit, bool value) {
    for (int i = 0; i < GetCount(); ++i) At(i).SetFlag(bit, value);
}

void CYearFlagsA::KeepOnly(const CFlagSet& kept) {
    for (int i = 0; i < GetCount(); ++i) At(i).reasons = At(i).reasons & kept;
}

// A cell at or below 0 leaves its year's bit as it was instead of writing !value, so several
// series can be applied one after another and their marks add up.
void CYearFlagsA::SetFlagsInRange(const CCellA& series, int bit, bool value, CSDate from, CSDate to) {
    if (series.IsEmpty()) return;
    const CSDate first = std::max(FromOrStart(from), series.GetStart());
    const CSDate last = std::min(ToOrEnd(to), series.GetEnd());
    // These are indexes into the series, not into this table; the clamps keep them on existing
    // cells.
    const int i0 = std::max(series.YearIndex(first), 0);
    const int i1 = std::min(series.YearIndex(last), series.GetUpperBound());
    // A series' cells are a year apart: a cell's year is its first cell's
    // plus its index, without a date worked out for every cell.
    const int yearOfFirstCell = YearIndex(series.GetStart());
    for (int i = i0; i <= i1; ++i) {
        if (!(series.GetAtOrZero(i) > 0.0)) continue;
        // The sum is this table's index and may fall outside it. With a table from 2000 and a
        // series from 1998 the first cell is at -2, so cells 0 and 1 are dropped and cell 2 lands
        // on element 0.
        const int year = yearOfFirstCell + i;
        if (HasIndex(year)) At(year).SetFlag(bit, value);
    }
}

void CYearFlagsA::SetFromEffects(EffectSelector& selector, int bit, bool value, CSDate from, CSDate to) {
    // The reset covers the whole table, including years outside from..to. It must come before the
    // loop, since a year ends with value as soon as one effect marks it.
    SetBitAllYears(bit, !value);
    const CSDate first = FromOrStart(from);
    const CSDate last = ToOrEnd(to);
    for (selector.Reset(); !selector.AtEnd(); selector.Next()) {
        const CEffect* effect = selector.Current();
        // An effect is passed over only when it lies wholly outside the range; SetFlagsInRange
        // trims a partial overlap.
        if (effect->GetStart() > last || effect->GetEnd() < first) continue;
        if (!effect->HasPlanGenerator()) continue;
        if (!effect->HasNonZeroBetween(first, last)) continue;
        SetFlagsInRange(*effect, bit, value, first, last);
    }
    // The selector is handed back rewound, ready for another pass.
    selector.Reset();
}

void CYearFlagsA::CombineWith(const CYearFlagsA& other, YearFlagsOperation operation) {
    const CSDate first = std::max(m_start, other.m_start);
    const CSDate last = std::min(m_end, other.m_end);
    // With this table over 2000-2010 and the other over 2005-2015, i runs from 5 to 10 and j from
    // 0 to 5. Years outside the overlap keep their reasons.
    for (int i = std::max(YearIndex(first), 0); i <= YearIndex(last) && i < GetCount(); ++i) {
        const int j = other.YearIndex(DateOfIndex(i));
        if (!other.HasIndex(j)) continue;
        At(i).reasons = operation(At(i).reasons, other.At(j).reasons);
    }
}

bool CYearFlagsA::ListYears(std::string& out, const CFlagSet& mask, bool want, CSDate from, CSDate to) const {
    out.clear();
    std::string separator;
    std::string pattern;
    std::string conjunction;
    LoadDbString(separator, kYearListSeparatorText);
    LoadDbString(pattern, kYearRangePatternText);
    LoadDbString(conjunction, kYearListConjunctionText);

    struct Run {
        int first;
        int last;
    };
    auto write = [&](const Run& run, const std::string& joiner) {
        if (!out.empty()) out += joiner;
        if (run.first == run.last)
            out += std::to_string(run.first);
        else
            out += FormatTemplate(pattern, std::to_string(run.first), std::to_string(run.last));
    };

    // A finished run is held back until the next one starts, because only the end of the loop
    // shows which run is last and takes the conjunction. For 2001, 2003-2005 and 2009, the first
    // two are written inside the loop and 2009 after it.
    std::optional<Run> open;
    bool previousSelected = false;
    const CSDate first = FromOrStart(from);
    const int lastYear = ToOrEnd(to).GetYear();
    for (CSDate date = first; date.GetYear() <= lastYear; date = date.PlusMonths(12)) {
        const int i = YearIndex(date);
        // A year outside the table has no reasons, so it is listed when want is false.
        const CFlagSet reasons = HasIndex(i) ? At(i).reasons : CFlagSet();
        const bool selected = (mask & reasons).IsNotEmpty() == want;
        if (selected) {
            const int year = date.GetYear();
            if (!open) {
                // Starting a new run after a gap is what releases the held one to the output.
                open = Run{year, year};
            } else if (!previousSelected) {
                write(*open, separator);
                open = Run{year, year};
            } else {
                open->last = year;
            }
        }
        previousSelected = selected;
    }
    // When this is the only run, out is still empty and write leaves the conjunction off.
    if (open) write(*open, conjunction);
    return !out.empty();
}

bool CYearFlagsA::ListYearsWithFlag(std::string& out, int bit, bool want, CSDate from, CSDate to) const {
    return ListYears(out, CFlagSet::Of({bit}), want, from, to);
}

// The search moves in whole years, so the date returned keeps the month of from. Years outside the
// table test as clear and therefore match when want is false.
CSDate CYearFlagsA::FindFirstFlagged(int bit, bool want, CSDate from, CSDate to) const {
    const CSDate last = ToOrEnd(to);
    for (CSDate date = FromOrStart(from); date <= last; date = date.PlusMonths(12)) {
        if (TestBitAt(date, bit) == want) return date;
    }
    return CSDate();
}

bool CYearFlagsA::TestBitBetween(int bit, CSDate from, CSDate to) const {
    // An unset result means the search met no year with the bit, which also holds for an empty
    // range.
    return FindFirstFlagged(bit, true, from, to).IsUnset();
}

// A year outside the table makes the answer false, while a range that ends before it starts gives
// true.
bool CYearFlagsA::AllFlaggedBetween(int bit, CSDate from, CSDate to) const {
    const int i1 = YearIndex(ToOrEnd(to));
    for (int i = YearIndex(FromOrStart(from)); i <= i1; ++i) {
        if (!HasIndex(i) || !At(i).TestBit(bit)) return false;
    }
    return true;
}
