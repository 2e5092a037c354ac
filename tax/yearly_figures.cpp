#include "tax/yearly_figures.h"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/predefined_then_indexed_amount.h"
#include "core/utilities_growth.h"

namespace {

// Emptied, then the range set: zero cells over start..end, as a new series
// of that range has; then filled by the definition.
void FillNew(const CIndexedAmt& definition, CSDate start, CSDate end, CCellA& series, CYearPowers* powers) {
    series.Clear();
    series.SetStart(start);
    series.SetEnd(end);
    if (series.IsEmpty()) return;
    definition.FillValues(series, powers);
}

}  // namespace

// The figures kept while open. The entries past the used counts are left
// from earlier opens: their buffers serve again.
struct CYearlyFigures::Kept {
    // A definition's series over one range, as asked for.
    struct Series {
        const CIndexedAmt* definition = nullptr;
        CSDate start;
        CSDate end;
        CCellA series;
    };
    // A definition's one-year values of the years from firstYear on, one
    // for each year without a gap: a range asked for beyond them is worked
    // out with the years between.
    struct Years {
        const CIndexedAmt* definition = nullptr;
        int firstYear = 0;
        std::vector<CCell> values;
    };

    int depth = 0;
    size_t seriesUsed = 0;
    // Each on its own: a series handed out stays where it is while more are
    // added.
    std::vector<std::unique_ptr<Series>> series;
    size_t yearsUsed = 0;
    std::vector<Years> years;
    // The one cell of a year's figure worked out alone.
    CCellA yearCell;
    // The powers the definitions grow their amounts by.
    CYearPowers powers;
};

namespace {

using KeptFigures = CYearlyFigures::Kept;
using KeptSeries = CYearlyFigures::Kept::Series;
using KeptYears = CYearlyFigures::Kept::Years;

// The power table of the figures; none without them.
CYearPowers* PowersOf(CYearlyFigures* figures) { return figures != nullptr ? &figures->GetKept().powers : nullptr; }

// The definition's series over start..end, filled on first asking; null
// while not open, for a range without years (whose empty series keep or
// drop their dates by how they are made) and for a date naming an event,
// which the kept figures, knowing no plan, cannot place.
const CCellA* FindOrFillSeries(CYearlyFigures* figures, const CIndexedAmt& definition, CSDate start, CSDate end) {
    if (figures == nullptr) return nullptr;
    KeptFigures& kept = figures->GetKept();
    if (kept.depth == 0) return nullptr;
    start = start.Resolve(nullptr);
    end = end.Resolve(nullptr);
    if (start.IsUnsetOrInvalid() || end.IsUnsetOrInvalid() || end.GetYear() < start.GetYear()) return nullptr;
    // Both plain months, as each entry's: compared as stored.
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
    FillNew(definition, start, end, entry.series, &kept.powers);
    return &entry.series;
}

// The definition's kept years, none yet when first asked for; null while
// not open.
KeptYears* FindKeptYears(CYearlyFigures* figures, const CIndexedAmt& definition) {
    if (figures == nullptr) return nullptr;
    KeptFigures& kept = figures->GetKept();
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

CYearlyFigures::CYearlyFigures() : m_kept(std::make_unique<Kept>()) {}
CYearlyFigures::~CYearlyFigures() = default;

void CYearlyFigures::Open() {
    if (m_kept->depth++ > 0) return;
    m_kept->seriesUsed = 0;
    m_kept->yearsUsed = 0;
}

void CYearlyFigures::Close() {
    if (--m_kept->depth > 0) return;
    m_kept->seriesUsed = 0;
    m_kept->yearsUsed = 0;
}

CYearlyFigures& YearlyFiguresOf(CPlanContext& plan) { return plan.GetRecalcContext().Get<CYearlyFigures>(); }

CCellA FigureSeries(CYearlyFigures* figures, const CIndexedAmt& definition, CSDate start, CSDate end) {
    if (const CCellA* kept = FindOrFillSeries(figures, definition, start, end)) return *kept;
    CCellA series(start, end);
    if (series.IsEmpty()) return series;
    definition.FillValues(series, PowersOf(figures));
    return series;
}

void FillFigureSeries(CYearlyFigures* figures, const CIndexedAmt& definition, CSDate start, CSDate end,
                      CCellA& series) {
    if (const CCellA* kept = FindOrFillSeries(figures, definition, start, end)) {
        series = *kept;
        return;
    }
    FillNew(definition, start, end, series, PowersOf(figures));
}

const CCellA& KeptOrFilledFigureSeries(CYearlyFigures* figures, const CIndexedAmt& definition, CSDate start, CSDate end,
                                       CCellA& buffer) {
    if (const CCellA* kept = FindOrFillSeries(figures, definition, start, end)) return *kept;
    FillNew(definition, start, end, buffer, PowersOf(figures));
    return buffer;
}

CCell FigureForYear(CYearlyFigures* figures, const CIndexedAmt& definition, int year) {
    // Asked for year after year: the one cell's buffer the figures keep
    // stays.
    CCellA own;
    CCellA& yearCell = figures != nullptr ? figures->GetKept().yearCell : own;
    CYearPowers* powers = PowersOf(figures);
    const auto fill = [&definition, &yearCell, powers](int firstYear, std::span<CCell> out) {
        for (size_t k = 0; k < out.size(); ++k) {
            const int y = firstYear + static_cast<int>(k);
            FillNew(definition, CSDate(y, 1), CSDate(y, 1), yearCell, powers);
            out[k] = yearCell[0];
        }
    };
    CCell value;
    if (KeptYears* kept = FindKeptYears(figures, definition)) return *KeptYearValues(*kept, year, 1, fill);
    fill(year, std::span<CCell>(&value, 1));
    return value;
}

CCell FigureForYear(CYearlyFigures* figures, const CPredefinedThenIndexedAmt& definition, int year) {
    CCell value;
    FiguresForYears(figures, definition, year, std::span<CCell>(&value, 1));
    return value;
}

void FiguresForYears(CYearlyFigures* figures, const CPredefinedThenIndexedAmt& definition, int firstYear,
                     std::span<CCell> out) {
    if (out.empty()) return;
    CYearPowers* powers = PowersOf(figures);
    KeptYears* kept = FindKeptYears(figures, definition);
    if (kept == nullptr) {
        definition.ValuesOfYears(firstYear, out, powers);
        return;
    }
    const auto fill = [&definition, powers](int first, std::span<CCell> cells) {
        definition.ValuesOfYears(first, cells, powers);
    };
    const CCell* values = KeptYearValues(*kept, firstYear, static_cast<int>(out.size()), fill);
    std::copy(values, values + out.size(), out.begin());
}
