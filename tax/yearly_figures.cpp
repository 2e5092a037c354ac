#include "tax/yearly_figures.h"

#include <optional>
#include <vector>

#include "core/indexed_amount.h"
#include "core/predefined_then_indexed_amount.h"

namespace {

// Emptied, then the range set: zero cells over start..end, as a new series
// of that range has; then filled by the definition.
void FillNew(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& series) {
    series.Clear();
    series.SetStart(start);
    series.SetEnd(end);
    if (series.IsEmpty()) return;
    definition.FillValues(series);
}

// A definition's series over one range, as asked for.
struct KeptSeries {
    const CIndexedAmt* definition = nullptr;
    CSDate start;
    CSDate end;
    CCellA series;
};

// A definition's one-year values, by year from firstYear.
struct KeptYears {
    const CIndexedAmt* definition = nullptr;
    int firstYear = 0;
    std::vector<std::optional<CCell>> values;
};

// The figures of the thread's scope. The entries past the used counts are
// left from earlier scopes: their buffers serve again.
struct KeptFigures {
    int depth = 0;
    size_t seriesUsed = 0;
    std::vector<KeptSeries> series;
    size_t yearsUsed = 0;
    std::vector<KeptYears> years;
};

KeptFigures& Kept() {
    thread_local KeptFigures t_kept;
    return t_kept;
}

// The definition's series over start..end, filled on first asking; null
// outside a scope and for a range without years (whose empty series keep or
// drop their dates by how they are made).
const CCellA* FindOrFillSeries(const CIndexedAmt& definition, CSDate start, CSDate end) {
    KeptFigures& kept = Kept();
    if (kept.depth == 0) return nullptr;
    start = start.Resolve();
    end = end.Resolve();
    if (start.IsUnsetOrInvalid() || end.IsUnsetOrInvalid() || end.GetYear() < start.GetYear()) return nullptr;
    for (size_t i = 0; i < kept.seriesUsed; ++i) {
        const KeptSeries& entry = kept.series[i];
        if (entry.definition == &definition && entry.start == start && entry.end == end) return &entry.series;
    }
    if (kept.seriesUsed == kept.series.size()) kept.series.emplace_back();
    KeptSeries& entry = kept.series[kept.seriesUsed++];
    entry.definition = &definition;
    entry.start = start;
    entry.end = end;
    FillNew(definition, start, end, entry.series);
    return &entry.series;
}

// The place of the definition's value for a year, widened to reach it;
// null outside a scope.
std::optional<CCell>* FindYearSlot(const CIndexedAmt& definition, int year) {
    KeptFigures& kept = Kept();
    if (kept.depth == 0) return nullptr;
    KeptYears* found = nullptr;
    for (size_t i = 0; i < kept.yearsUsed && found == nullptr; ++i)
        if (kept.years[i].definition == &definition) found = &kept.years[i];
    if (found == nullptr) {
        if (kept.yearsUsed == kept.years.size()) kept.years.emplace_back();
        found = &kept.years[kept.yearsUsed++];
        found->definition = &definition;
        found->firstYear = year;
        found->values.clear();
    }
    if (year < found->firstYear) {
        found->values.insert(found->values.begin(), static_cast<size_t>(found->firstYear - year), std::nullopt);
        found->firstYear = year;
    }
    const auto index = static_cast<size_t>(year - found->firstYear);
    if (index >= found->values.size()) found->values.resize(index + 1);
    return &found->values[index];
}

}  // namespace

ScopedYearlyFigures::ScopedYearlyFigures() {
    KeptFigures& kept = Kept();
    if (kept.depth++ > 0) return;
    kept.seriesUsed = 0;
    kept.yearsUsed = 0;
}

ScopedYearlyFigures::~ScopedYearlyFigures() {
    KeptFigures& kept = Kept();
    if (--kept.depth > 0) return;
    kept.seriesUsed = 0;
    kept.yearsUsed = 0;
}

CCellA FigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end) {
    if (const CCellA* kept = FindOrFillSeries(definition, start, end)) return *kept;
    CCellA series(start, end);
    if (series.IsEmpty()) return series;
    definition.FillValues(series);
    return series;
}

void FillFigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& series) {
    if (const CCellA* kept = FindOrFillSeries(definition, start, end)) {
        series = *kept;
        return;
    }
    FillNew(definition, start, end, series);
}

CCell FigureForYear(const CIndexedAmt& definition, int year) {
    std::optional<CCell>* slot = FindYearSlot(definition, year);
    if (slot != nullptr && slot->has_value()) return **slot;
    // Asked for year after year: the one cell's buffer stays (each thread
    // its own).
    thread_local CCellA t_yearCell;
    FillNew(definition, CSDate(year, 1), CSDate(year, 1), t_yearCell);
    const CCell value = t_yearCell[0];
    if (slot != nullptr) *slot = value;
    return value;
}

CCell FigureForYear(const CPredefinedThenIndexedAmt& definition, int year) {
    std::optional<CCell>* slot = FindYearSlot(definition, year);
    if (slot != nullptr && slot->has_value()) return **slot;
    const CCell value = definition.ValueOfYear(year);
    if (slot != nullptr) *slot = value;
    return value;
}
