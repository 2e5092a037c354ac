#include "tax/yearly_figures.h"

#include <algorithm>
#include <memory>
#include <span>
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

// A definition's one-year values of the years from firstYear on, one for
// each year without a gap: a range asked for beyond them is worked out with
// the years between.
struct KeptYears {
    const CIndexedAmt* definition = nullptr;
    int firstYear = 0;
    std::vector<CCell> values;
};

// The figures of the thread's scope. The entries past the used counts are
// left from earlier scopes: their buffers serve again.
struct KeptFigures {
    int depth = 0;
    size_t seriesUsed = 0;
    // Each on its own: a series handed out stays where it is while more are
    // added.
    std::vector<std::unique_ptr<KeptSeries>> series;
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
    // Both dates resolved, as each entry's: their plain months compared.
    for (size_t i = 0; i < kept.seriesUsed; ++i) {
        const KeptSeries& entry = *kept.series[i];
        if (entry.definition == &definition && entry.start.GetRaw() == start.GetRaw() &&
            entry.end.GetRaw() == end.GetRaw())
            return &entry.series;
    }
    if (kept.seriesUsed == kept.series.size()) kept.series.push_back(std::make_unique<KeptSeries>());
    KeptSeries& entry = *kept.series[kept.seriesUsed++];
    entry.definition = &definition;
    entry.start = start;
    entry.end = end;
    FillNew(definition, start, end, entry.series);
    return &entry.series;
}

// The definition's kept years, none yet when first asked for; null outside
// a scope.
KeptYears* FindKeptYears(const CIndexedAmt& definition) {
    KeptFigures& kept = Kept();
    if (kept.depth == 0) return nullptr;
    for (size_t i = 0; i < kept.yearsUsed; ++i)
        if (kept.years[i].definition == &definition) return &kept.years[i];
    if (kept.yearsUsed == kept.years.size()) kept.years.emplace_back();
    KeptYears& found = kept.years[kept.yearsUsed++];
    found.definition = &definition;
    found.values.clear();
    return &found;
}

// The kept values of count years from firstYear, those not kept yet worked
// out by fill(first year, cells).
template <class Fill>
const CCell* KeptYearValues(KeptYears& kept, int firstYear, int count, const Fill& fill) {
    std::vector<CCell>& values = kept.values;
    if (values.empty()) {
        kept.firstYear = firstYear;
        values.resize(static_cast<size_t>(count));
        fill(firstYear, std::span<CCell>(values));
        return values.data();
    }
    if (firstYear < kept.firstYear) {
        const auto added = static_cast<size_t>(kept.firstYear - firstYear);
        values.insert(values.begin(), added, CCell());
        fill(firstYear, std::span<CCell>(values.data(), added));
        kept.firstYear = firstYear;
    }
    const auto needed = static_cast<size_t>(firstYear + count - kept.firstYear);
    if (needed > values.size()) {
        const size_t had = values.size();
        values.resize(needed);
        fill(kept.firstYear + static_cast<int>(had), std::span<CCell>(values.data() + had, needed - had));
    }
    return values.data() + (firstYear - kept.firstYear);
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

const CCellA& KeptOrFilledFigureSeries(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& buffer) {
    if (const CCellA* kept = FindOrFillSeries(definition, start, end)) return *kept;
    FillNew(definition, start, end, buffer);
    return buffer;
}

CCell FigureForYear(const CIndexedAmt& definition, int year) {
    // Asked for year after year: the one cell's buffer stays (each thread
    // its own).
    const auto fill = [&definition](int firstYear, std::span<CCell> out) {
        thread_local CCellA t_yearCell;
        for (size_t k = 0; k < out.size(); ++k) {
            const int y = firstYear + static_cast<int>(k);
            FillNew(definition, CSDate(y, 1), CSDate(y, 1), t_yearCell);
            out[k] = t_yearCell[0];
        }
    };
    CCell value;
    if (KeptYears* kept = FindKeptYears(definition)) return *KeptYearValues(*kept, year, 1, fill);
    fill(year, std::span<CCell>(&value, 1));
    return value;
}

CCell FigureForYear(const CPredefinedThenIndexedAmt& definition, int year) {
    CCell value;
    FiguresForYears(definition, year, std::span<CCell>(&value, 1));
    return value;
}

void FiguresForYears(const CPredefinedThenIndexedAmt& definition, int firstYear, std::span<CCell> out) {
    if (out.empty()) return;
    KeptYears* kept = FindKeptYears(definition);
    if (kept == nullptr) {
        definition.ValuesOfYears(firstYear, out);
        return;
    }
    const auto fill = [&definition](int first, std::span<CCell> cells) { definition.ValuesOfYears(first, cells); };
    const CCell* values = KeptYearValues(*kept, firstYear, static_cast<int>(out.size()), fill);
    std::copy(values, values + out.size(), out.begin());
}
