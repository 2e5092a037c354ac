#include "core/cell_array.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <type_traits>

#include "core/archive_block.h"
#include "core/utilities_growth.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CCellA, CModelObj, CCellA::kSchema)

// The cell loops below run for every addend of every sum, some thousands of
// cells a recalculation: where the processor has AVX a clone of each takes
// four cells an instruction instead of two, chosen once when the program
// loads. The clones make the same IEEE operations on each cell (AVX brings
// no fused multiply-add), so every figure is the same to the last bit.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define MOX_CELL_RUN [[gnu::target_clones("avx", "default")]]
#else
#define MOX_CELL_RUN
#endif

namespace {

// One operation, fixed at compile time: the cell loops below carry no switch,
// so the compiler can vectorise each of them.
template <CellOp kOp>
constexpr CCell Combine(CCell a, CCell b) {
    if constexpr (kOp == CellOp::Add) return a + b;
    if constexpr (kOp == CellOp::Subtract) return a - b;
    if constexpr (kOp == CellOp::Multiply) return a * b;
    if constexpr (kOp == CellOp::Divide) return a / b;
    // Chosen as doubles: a choice between two cells is copied as a struct,
    // which the vectoriser does not take.
    if constexpr (kOp == CellOp::Minimum) return a.Get() < b.Get() ? a.Get() : b.Get();
    if constexpr (kOp == CellOp::PositiveDifference) return a - b > 0.0 ? a - b : CCell(0.0);
    return a;
}

// Calls fn with the operation as a compile-time constant, so that the switch
// is taken once per call instead of once per cell. An operation outside the
// enumeration calls nothing, which leaves every cell as it is.
template <class Fn>
void WithCellOp(CellOp op, Fn&& fn) {
    switch (op) {
    case CellOp::Add: return fn(std::integral_constant<CellOp, CellOp::Add>{});
    case CellOp::Subtract: return fn(std::integral_constant<CellOp, CellOp::Subtract>{});
    case CellOp::Multiply: return fn(std::integral_constant<CellOp, CellOp::Multiply>{});
    case CellOp::Divide: return fn(std::integral_constant<CellOp, CellOp::Divide>{});
    case CellOp::Minimum: return fn(std::integral_constant<CellOp, CellOp::Minimum>{});
    case CellOp::PositiveDifference: return fn(std::integral_constant<CellOp, CellOp::PositiveDifference>{});
    case CellOp::Take: return;
    }
}

// a[k] = op(a[k], b[k]) for k < n. b may be a itself. Unrolled four times
// over the vector loop: the sums' series are a few dozen cells, where the
// loop's own count and branch weighed as much as the additions.
template <CellOp kOp>
MOX_CELL_RUN void CombineRun(CCell* a, const CCell* b, int n) {
#pragma GCC unroll 4
    for (int k = 0; k < n; ++k) a[k] = Combine<kOp>(a[k], b[k]);
}

// a[k] = op(a[k], operand) for k < n.
template <CellOp kOp>
MOX_CELL_RUN void CombineRunWith(CCell* a, CCell operand, int n) {
    for (int k = 0; k < n; ++k) a[k] = Combine<kOp>(a[k], operand);
}

// A series' dates are plain months: its owner resolves a date naming an event
// through its plan's event dates before handing it in, and a reference that
// reaches the series all the same counts as no date.
CSDate PlainMonth(CSDate date) { return date.Resolve(nullptr); }

}  // namespace

CCell ApplyCellOp(CellOp op, CCell a, CCell b) {
    CCell result = a;
    WithCellOp(op, [&](auto kOp) { result = Combine<kOp>(a, b); });
    return result;
}

CCellA::CCellA(CSDate start, CSDate end) { Reset(start, end); }

void CCellA::Reset(CSDate start, CSDate end) {
    m_cells.clear();
    m_start = PlainMonth(start);
    m_end = PlainMonth(end);
    if (!m_start.IsUnsetOrInvalid() && !m_end.IsUnsetOrInvalid()) {
        const int count = m_end.GetYearIndex() - m_start.GetYearIndex() + 1;
        if (count <= 0) return;
        CheckCount(count);
        // From empty: one zero fill of the kept buffer.
        m_cells.resize(static_cast<size_t>(count));
    }
}

void CCellA::CheckCount(int count) {
    if (count < 0 || count > std::numeric_limits<int16_t>::max()) throw std::bad_alloc();
}

void CCellA::SetSize(int count) {
    CheckCount(count);
    if (count == 0) {
        // The buffer stays: a series emptied and filled again on every
        // recalculation reuses it.
        m_cells.clear();
        m_start = CSDate();
        m_end = CSDate();
        return;
    }
    // Value-initialised cells are zero; unlike a fill with a given cell, this
    // becomes one memset when the kept buffer already has the room.
    m_cells.resize(static_cast<size_t>(count));
}

void CCellA::SetStart(CSDate start) {
    const CSDate d = PlainMonth(start);
    if (d.IsUnsetOrInvalid()) {
        Clear();
        return;
    }
    // An effect made again starts empty: only a series with cells moves
    // them, out of line, so that the usual call needs no frame.
    if (!m_cells.empty()) MoveFirstYear(d);
    m_start = d;
}

void CCellA::MoveFirstYear(CSDate start) {
    const int k = m_start.GetYear() - start.GetYear();
    if (k > 0) {
        CheckCount(GetCount() + k);
        m_cells.insert(m_cells.begin(), static_cast<size_t>(k), CCell(0.0));
    } else if (k < 0) {
        m_cells.erase(m_cells.begin(), m_cells.begin() + std::min(-k, GetCount()));
    }
}

void CCellA::SetEnd(CSDate end) {
    const CSDate d = PlainMonth(end);
    if (d.IsUnsetOrInvalid() || d < m_start) {
        SetSize(0);
        return;
    }
    // At least one year: the end lies at or after the start. Sized here
    // rather than through SetSize, whose empty case this never takes.
    const int count = d.GetYearIndex() - m_start.GetYearIndex() + 1;
    CheckCount(count);
    m_cells.resize(static_cast<size_t>(count));
    m_end = d;
}

bool CCellA::ContainsDate(CSDate date) const {
    const CSDate d = PlainMonth(date);
    if (m_start.IsUnsetOrInvalid() || m_end.IsUnsetOrInvalid() || d.IsUnsetOrInvalid()) return false;
    return m_start <= d && d <= m_end;
}

CSDate CCellA::GetDateOfCell(int index) const { return m_start.PlusMonths(12 * index); }

void CCellA::SetAtGrow(int index, CCell value) {
    if (index < 0) return;
    if (index >= GetCount()) SetSize(index + 1);
    m_cells[static_cast<size_t>(index)] = value;
}

void CCellA::InsertAt(int index, CCell value, int count) {
    if (index < 0 || count <= 0) return;
    if (index >= GetCount()) {
        SetSize(index + count);
        std::fill(m_cells.begin() + index, m_cells.end(), value);
        return;
    }
    CheckCount(GetCount() + count);
    m_cells.insert(m_cells.begin() + index, static_cast<size_t>(count), value);
}

void CCellA::RemoveAt(int index, int count) {
    if (index < 0 || count <= 0 || index >= GetCount()) return;
    const int last = std::min(index + count, GetCount());
    m_cells.erase(m_cells.begin() + index, m_cells.begin() + last);
}

void CCellA::Fill(CCell value) {
    // Set as a double: copying the cell as a struct keeps the loop scalar.
    for (CCell& cell : m_cells) cell.Set(value.Get());
}

void CCellA::ApplyOperation(const CCellA& other, CellOp op, int flags) {
    if (other.IsEmpty()) return;
    const bool extend = (flags & kExtendRange) != 0;
    if (m_start.IsUnsetOrInvalid() || (extend && m_start > other.m_start)) SetStart(other.m_start);
    if (m_end.IsUnsetOrInvalid() || (extend && other.m_end > m_end)) SetEnd(other.m_end);

    // The same calendar year lies a fixed number of cells apart in the two
    // series when the shorter one's cells are plain months: the overlap is
    // one run of cells, combined in one loop.
    const int count = GetCount();
    const int otherCount = other.GetCount();
    if (count <= otherCount ? HasPlainYears() : other.HasPlainYears()) {
        const int shift = m_start.GetYearIndex() - other.m_start.GetYearIndex();  // the other's index of cell 0
        const int first = std::max(0, -shift);
        const int last = std::min(count, otherCount - shift);
        if (first >= last) return;
        CCell* a = m_cells.data() + first;
        const CCell* b = other.m_cells.data() + first + shift;
        WithCellOp(op, [&](auto kOp) { CombineRun<kOp>(a, b, last - first); });
        return;
    }
    // Otherwise the shorter series' cell dates are not plain months (its
    // start is unset, or its last cell lies past the last representable
    // month): walk it and find each cell's year in the longer one.
    const auto combine = [&](int i, int j) {
        if (i < 0 || i >= count || j < 0 || j >= otherCount) return;
        m_cells[static_cast<size_t>(i)] =
            ApplyCellOp(op, m_cells[static_cast<size_t>(i)], other.m_cells[static_cast<size_t>(j)]);
    };
    if (count <= otherCount) {
        for (int i = 0; i < count; ++i) combine(i, other.YearIndex(GetDateOfCell(i)));
    } else {
        for (int j = 0; j < otherCount; ++j) combine(YearIndex(other.GetDateOfCell(j)), j);
    }
}

bool CCellA::AddAtIndex(const CCellA& other, int offset) {
    if (offset < 0 || offset + other.GetCount() > GetCount()) return false;
    CombineRun<CellOp::Add>(m_cells.data() + offset, other.m_cells.data(), other.GetCount());
    return true;
}

bool CCellA::HasPlainYears() const {
    const int first = m_start.GetRaw();
    return first >= 1 && first + 12 * (GetCount() - 1) <= std::numeric_limits<int16_t>::max();
}

void CCellA::CapBy(const CCellA& other) {
    const int n = std::min(GetCount(), other.GetCount());
    // The cap when it is below the cell: the minimum with the cap first.
    CCell* cells = m_cells.data();
    const CCell* caps = other.m_cells.data();
    for (int i = 0; i < n; ++i) cells[i] = Combine<CellOp::Minimum>(caps[i], cells[i]);
}

void CCellA::ApplyScalar(CCell operand, CellOp op, int flags) {
    WithCellOp(op, [&](auto kOp) { CombineRunWith<kOp>(m_cells.data(), operand, GetCount()); });
    if (flags & kRoundCells)
        for (CCell& cell : m_cells) cell.Round();
}

CCell CCellA::Total() const {
    CCell total;
    for (CCell cell : m_cells) total += cell;
    return total;
}

bool CCellA::HasNonZeroBetween(CSDate from, CSDate to) const {
    if (IsEmpty()) return false;
    const CSDate first = from.IsUnsetOrInvalid() ? m_start : std::max(PlainMonth(from), m_start);
    const CSDate last = to.IsUnsetOrInvalid() ? m_end : std::min(PlainMonth(to), m_end);
    const int i0 = std::max(YearIndex(first), 0);
    const int i1 = std::min(YearIndex(last), GetUpperBound());
    for (int i = i0; i <= i1; ++i)
        if (std::fabs(m_cells[static_cast<size_t>(i)].Get()) > 1e-7) return true;
    return false;
}

int CCellA::MonthsInYear(int year) const {
    const int startYear = m_start.GetYear();
    const int endYear = m_end.GetYear();
    if (startYear == endYear) return m_end.GetMonth() - m_start.GetMonth() + 1;
    if (year == startYear) return 13 - m_start.GetMonth();
    if (year == endYear) return m_end.GetMonth();
    return 12;
}

CCell CCellA::PerMonthOfYear(CCell value, int year) const {
    if (year < m_start.GetYear() || year > m_end.GetYear()) return 0.0;
    return value / CCell(MonthsInYear(year));
}

namespace {
// The share of its calendar year that the first cell of a series covers.
double FirstYearShare(const CCellA& series) {
    const int months = series.GetCount() == 1 ? series.GetEnd().GetMonth() - series.GetStart().GetMonth() + 1
                                              : 13 - series.GetStart().GetMonth();
    return months / 12.0;
}
}  // namespace

void CCellA::ProrateEnds() {
    if (IsEmpty()) return;
    m_cells.front() *= FirstYearShare(*this);
}

void CCellA::ProrateEnds2() {
    if (IsEmpty()) return;
    m_cells.front() /= FirstYearShare(*this);
}

void CCellA::ProrateLastYear() {
    if (GetCount() < 2) return;
    m_cells.back() *= m_end.GetMonth() / 12.0;
}

void CCellA::ProrateLastYear2() {
    if (GetCount() < 2) return;
    m_cells.back() /= m_end.GetMonth() / 12.0;
}

void CCellA::ScaleBetween(CSDate fromDate, CSDate toDate, double factor) {
    if (factor == 1.0 || IsEmpty()) return;
    const CSDate from = PlainMonth(fromDate);
    const CSDate to = PlainMonth(toDate);
    const int fromMonth = from.GetMonth();
    const int toMonth = to.GetMonth();
    double firstFactor = factor;
    double lastFactor = factor;
    if (from.GetYear() == to.GetYear()) {
        firstFactor = lastFactor = ((12 - toMonth) + fromMonth + (toMonth - fromMonth) * factor) / 12.0;
    } else {
        const int startMonth = m_start.GetMonth();
        const int endMonth = m_end.GetMonth();
        if (from.GetYear() == m_start.GetYear())
            firstFactor = (std::max(0, fromMonth - startMonth) + (13 - std::max(fromMonth, startMonth)) * factor) /
                          (13 - startMonth);
        else
            firstFactor = ((fromMonth - 1) + (13 - fromMonth) * factor) / 12.0;
        if (to.GetYear() == m_end.GetYear())
            lastFactor = (std::max(0, endMonth - toMonth) + std::min(endMonth, toMonth) * factor) / endMonth;
        else
            lastFactor = ((12 - toMonth) + toMonth * factor) / 12.0;
    }
    const int i0 = YearIndex(from);
    const int i1 = YearIndex(to);
    if (i0 > GetUpperBound() || i1 < 0) return;
    for (int i = std::max(i0, 0); i <= std::min(i1, GetUpperBound()); ++i) {
        const double f = i == i0 ? firstFactor : i == i1 ? lastFactor : factor;
        m_cells[static_cast<size_t>(i)] *= f;
    }
}

void CCellA::SetBetween(const CCellA& source, CCell factor, CSDate from, CSDate to) {
    const CSDate first = from.IsUnsetOrInvalid() ? source.m_start : std::max(PlainMonth(from), source.m_start);
    const CSDate last = to.IsUnsetOrInvalid() ? source.m_end : std::min(PlainMonth(to), source.m_end);
    SetStart(first);
    SetEnd(last);
    for (int i = 0; i < GetCount(); ++i) {
        CCell value = source.GetAtDate(GetDateOfCell(i));
        if (factor != 1.0) value *= factor;
        m_cells[static_cast<size_t>(i)] = value;
    }
}

void CCellA::SetScaledCells(const CCellA& source, int offset, CCell factor) {
    for (int i = 0; i < GetCount(); ++i) {
        CCell value = source.GetAtOrZero(offset + i);
        if (factor != 1.0) value *= factor;
        m_cells[static_cast<size_t>(i)] = value;
    }
}

void CCellA::FillGrowing(CCell amount, int n, const RateSpec* rates, const CSDate* periodEnds, CCell step, CCell base,
                         CCell floorValue) {
    if (IsEmpty() || n <= 0) return;
    if (n == 1 && rates[0] == RateSpec::FixedThousandths(0)) {
        Fill(amount);
        return;
    }
    const int last = GetUpperBound();
    const bool stepped = step != 0.0;
    double running = amount.Get();
    double steppedValue = 0.0;
    if (stepped) {
        steppedValue =
            amount < base ? base.Get() : base.Get() + std::floor((amount.Get() - base.Get()) / step.Get()) * step.Get();
    }
    int i = 0;
    for (int p = 0; p < n && i <= last; ++p) {
        const CSDate end = PlainMonth(periodEnds[p]);
        const int periodLast = end.IsUnsetOrInvalid() ? last : std::min(YearIndex(end), last);
        if (periodLast < i) continue;
        const double growth = 1.0 + rates[p].GetRate();
        for (; i <= periodLast; ++i) {
            double value;
            if (!stepped) {
                if (i > 0) running *= growth;
                value = running;
            } else {
                if (base.Get() > running) {
                    value = floorValue.Get();
                } else {
                    if (running - steppedValue >= step.Get())
                        steppedValue += std::floor((running - steppedValue) / step.Get()) * step.Get();
                    value = steppedValue;
                }
                running *= growth;
            }
            m_cells[static_cast<size_t>(i)] = value;
        }
    }
}

void CCellA::GrowFromDate(CSDate baseDate, double rate) {
    const double growth = 1.0 + rate;
    const int offset = m_start.GetYear() - PlainMonth(baseDate).GetYear();
    for (int i = 0; i < GetCount(); ++i) m_cells[static_cast<size_t>(i)] *= std::pow(growth, offset + i);
}

void CCellA::IndexTwoRates(const RateSpec rates[2], CSDate switchDate, CCell step, CCell threshold) {
    const int count = GetCount();
    // Without a switch date the first rate runs to the last cell, as an unset
    // period end does in FillGrowing; the raw unset month would otherwise
    // count as a switch in 1900 and grow every cell by a century of the
    // second rate.
    const CSDate switchMonth = PlainMonth(switchDate);
    const int k = switchMonth.IsUnsetOrInvalid() ? count : switchMonth.GetYear() - m_start.GetYear();
    auto store = [&](int i, double v) {
        m_cells[static_cast<size_t>(i)] = step == 0.0 || threshold > v ? v : std::floor(v / step.Get()) * step.Get();
    };
    const double r1 = rates[0].GetRate();
    if (r1 != 0.0 && k > 0) {
        for (int i = 0; i < std::min(count, k); ++i)
            store(i, m_cells[static_cast<size_t>(i)].Get() * std::pow(1.0 + r1, i));
    }
    const double r2 = rates[1].GetRate();
    if (r2 != 0.0 && k < count) {
        const int from = std::max(k, 0);
        const int s = k < 0 ? -k : 0;
        for (int i = from; i < count; ++i)
            store(i, m_cells[static_cast<size_t>(i)].Get() * std::pow(1.0 + r2, s + 1 + i - from));
    }
}

void CCellA::SetYearReason(int, int, bool) {}

void CCellA::SetReasonAllYears(int, bool) {}

void CCellA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CCellA));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int16_t>(GetCount());
        for (CCell cell : m_cells) ar << cell;
        return;
    }
    int16_t count = 0;
    ar >> count;
    if (count < 0) throw CArchiveException(CArchiveException::generic);
    // Sizing to zero would unset the owner's dates, which it restores itself.
    m_cells.assign(static_cast<size_t>(count), CCell(0.0));
    for (CCell& cell : m_cells) ar >> cell;
}

void CCellA::ToTodaysDollars() {
    for (int i = 0; i < GetCount(); ++i)
        m_cells[i] = CCell(::ToTodaysDollars(m_cells[i].Get(), GetDateOfCell(i))).Rounded();
}

CCell CCellA::TodaysValueAt(int index) const {
    if (index < 0 || index >= GetCount()) return 0.0;
    return ::ToTodaysDollars(m_cells[index].Get(), GetDateOfCell(index));
}

CCell CCellA::TodaysValueAtDate(CSDate date) const {
    const int index = YearIndex(date);
    if (index < 0 || index >= GetCount()) return 0.0;
    return ::ToTodaysDollars(m_cells[index].Get(), date);
}

#undef MOX_CELL_RUN
