#include "core/predefined_then_indexed_amount.h"

#include <algorithm>

#include "core/archive_block.h"
#include "core/cell_array.h"
#include "core/utilities_growth.h"

IMPLEMENT_SERIAL(CPredefinedThenIndexedAmt, CIndexedAmt, CPredefinedThenIndexedAmt::kSchema)

void CPredefinedThenIndexedAmt::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPredefinedThenIndexedAmt));
    CIndexedAmt::Serialize(ar);
    m_predefined.Serialize(ar);
}

CPredefinedThenIndexedAmt::Growth CPredefinedThenIndexedAmt::GrowthOfYears() const {
    const bool single = HasSingleRate();
    return Growth{ResolvedMonth(GetStartDate()).GetYear(), single, single ? GetFirstRate().GetRate() : 0.0};
}

CCell CPredefinedThenIndexedAmt::Indexed(const Growth& growth, int year, CCell scheduled) const {
    if (year < growth.asOfYear) return scheduled;
    // The whole years from the as-of date's year, as GrowAmountBetweenDates
    // counts them from the as-of date to the year's January.
    const double grown = growth.singleRate ? GrowAmountOverYears(year - growth.asOfYear, scheduled.Get(), growth.rate)
                                           : GrowFromAsOf(CSDate(year, 1), scheduled.Get());
    return Stepped(grown);
}

void CPredefinedThenIndexedAmt::FillValues(CCellA& series, CYearPowers* powers) const {
    if (series.IsEmpty()) return;
    m_predefined.FillSeries(series);
    // Each year from the as-of year on holds its schedule value grown from the
    // as-of date, exactly as ValueAt gives it: growing by the cell's distance
    // from the series' start instead would move every figure with the first
    // year a caller happens to ask for, and index the schedule's own years.
    const int firstYear = series.GetStart().GetYear();
    IndexYears(GrowthOfYears(), firstYear, std::span<CCell>(series.CellData(), static_cast<size_t>(series.GetCount())),
               powers);
}

void CPredefinedThenIndexedAmt::IndexYears(const Growth& growth, int firstYear, std::span<CCell> values,
                                           CYearPowers* powers) const {
    // The years before the as-of year keep their schedule values.
    const auto before =
        static_cast<size_t>(std::clamp(growth.asOfYear - firstYear, 0, static_cast<int>(values.size())));
    const std::span<CCell> grown = values.subspan(before);
    const int firstGrownYear = firstYear + static_cast<int>(before);
    if (growth.singleRate) {
        GrowAmountsOverYears(firstGrownYear - growth.asOfYear, grown, growth.rate, powers);
    } else {
        for (size_t k = 0; k < grown.size(); ++k)
            grown[k] = GrowFromAsOf(CSDate(firstGrownYear + static_cast<int>(k), 1), grown[k].Get(), powers);
    }
    // Without a step, stepping leaves every value as it is.
    if (GetStep() > 0.0)
        for (CCell& value : grown) value = Stepped(value.Get());
}

CCell CPredefinedThenIndexedAmt::ValueOfYear(int year) const {
    return Indexed(GrowthOfYears(), year, ScheduledValueOfYear(year));
}

void CPredefinedThenIndexedAmt::ValuesOfYears(int firstYear, std::span<CCell> out, CYearPowers* powers) const {
    const Growth growth = GrowthOfYears();
    // From a January on which the schedule's last line is in effect, that
    // line alone gives the year's value (the walk would find it first and
    // keep it to the year's end), for the years a month date can hold.
    const int lastIndex = m_predefined.GetUpperBound();
    const CNumbFct* last = lastIndex >= 0 ? m_predefined.FunctionAt(lastIndex) : nullptr;
    for (size_t k = 0; k < out.size(); ++k) {
        const int year = firstYear + static_cast<int>(k);
        const CSDate january(year, 1);
        const bool lastLineAlone = last != nullptr && year >= 1900 && year <= 2999 && last->GetStart() <= january;
        out[k] = lastLineAlone ? last->ValueAt(january) : ScheduledValueOfYear(year);
    }
    IndexYears(growth, firstYear, out, powers);
}

CCell CPredefinedThenIndexedAmt::ScheduledValueOfYear(int year) const {
    // The schedule's value as CNumbFctA::FillSeries walks a series of this
    // one year: from January, each line in effect until the next one starts;
    // a line starting within the year takes the year over from its start,
    // and only a line in effect into the next year leaves its value.
    const CSDate january(year, 1);
    const CSDate pastEnd = january.PlusMonths(12);
    CCell scheduled = 0.0;
    for (CSDate date = january; date.GetYear() == year;) {
        const int index = m_predefined.FindIndex(date);
        if (index < 0) break;
        const CSDate to = m_predefined.InEffectUntil(index, pastEnd);
        if (!(date < to)) break;
        if (to.GetYear() > date.GetYear()) scheduled = m_predefined.FunctionAt(index)->ValueAt(date);
        date = to;
    }
    return scheduled;
}

CCell CPredefinedThenIndexedAmt::ValueAt(CSDate date) const {
    // The schedule's lines start at plain months: a date naming an event is
    // looked up once resolved.
    const CSDate month = ResolvedMonth(date);
    const std::optional<CCell> scheduled = m_predefined.ValueAt(month);
    if (!scheduled) return 0.0;
    if (month < ResolvedMonth(GetStartDate())) return *scheduled;
    return Stepped(GrowFromAsOf(month, scheduled->Get()));
}
