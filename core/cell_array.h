#pragma once
// CCellA: a yearly series, one CCell per calendar year from a start month to
// an end month (both kept as plain months, never event references). Every
// date handed to a series is a plain month: the owner resolves a date naming
// an event through its plan's event dates first, since a series knows no
// plan; a reference that reaches it all the same counts as no date. Cell i
// holds the value of calendar year (start year + i); a read outside the
// series gives 0. Partial first and last years are prorated by months / 12.
//
// Invariant after SetStart/SetEnd or construction from two dates:
// count = year(end) - year(start) + 1. SetSize, SetAtGrow, InsertAt and
// RemoveAt change the count without touching the dates.

#include <cstdint>
#include <vector>

#include "core/cell.h"
#include "core/growth_rate.h"
#include "core/model_obj.h"
#include "core/month_date.h"

// Operations that combine a cell a of this series with b (the other series'
// cell or an operand).
enum class CellOp {
    Add,                 // a + b
    Subtract,            // a - b
    Multiply,            // a * b
    Divide,              // a / b, IEEE
    Minimum,             // the smaller; b when equal
    PositiveDifference,  // a - b when above 0, else 0
    Take,                // a
};

CCell ApplyCellOp(CellOp op, CCell a, CCell b);

class CCellA : public CModelObj {
    DECLARE_SERIAL(CCellA)
public:
    static constexpr uint16_t kSchema = 0x65;
    // Flags of ApplyOperation and ApplyScalar.
    static constexpr int kExtendRange = 1;  // first widen this series to the other's range
    static constexpr int kRoundCells = 2;   // round each result (ApplyScalar)

    CCellA() = default;
    CCellA(CSDate start, CSDate end);
    CCellA(const CCellA&) = default;
    CCellA& operator=(const CCellA&) = default;
    ~CCellA() override = default;

    // The CModelObj part, the count and the cells; the dates are the owner's
    // to store.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CCellA>(*this); }

    // Range.
    // As a new series over start..end (zero cells; no cells but the dates
    // when end lies in a year before start), keeping the buffer.
    void Reset(CSDate start, CSDate end);
    void SetSize(int count);
    virtual void SetStart(CSDate start);
    virtual void SetEnd(CSDate end);
    CSDate GetStart() const { return m_start; }
    CSDate GetEnd() const { return m_end; }
    int GetCount() const { return static_cast<int>(m_cells.size()); }
    int GetSize() const { return GetCount(); }
    int GetUpperBound() const { return GetCount() - 1; }
    bool IsEmpty() const { return m_cells.empty(); }
    bool ContainsDate(CSDate date) const;
    // Whether the cells are exactly the calendar years of the start and end,
    // two plain months in order, as those of a series made over two dates:
    // the years of two such series then lie a fixed number of cells apart.
    bool CoversItsYears() const {
        const int first = m_start.GetRaw();
        const int last = m_end.GetRaw();
        return first >= CSDate::kFirstMonth && first <= last && last <= CSDate::kLastMonth &&
               GetCount() == (last - 1) / 12 - (first - 1) / 12 + 1;
    }
    // Year of the date minus the start year; may lie outside the series.
    int YearIndex(CSDate date) const { return date.GetYearIndex() - m_start.GetYearIndex(); }
    CSDate GetDateOfCell(int index) const;

    // Access. Reads outside give 0; writes outside change nothing. The index
    // is tested with one unsigned comparison: a negative one wraps above
    // every count.
    CCell GetAtOrZero(int index) const {
        return static_cast<size_t>(index) < m_cells.size() ? m_cells[static_cast<size_t>(index)] : kZeroCell;
    }
    CCell operator[](int index) const { return GetAtOrZero(index); }
    CCell GetAtDate(CSDate date) const { return GetAtOrZero(YearIndex(date)); }
    void SetAt(int index, CCell value) { SetAtChecked(index, value); }
    void SetAtChecked(int index, CCell value) {
        if (static_cast<size_t>(index) < m_cells.size()) m_cells[static_cast<size_t>(index)] = value;
    }
    void SetAtDate(CSDate date, CCell value) { SetAtChecked(YearIndex(date), value); }
    void SetAtGrow(int index, CCell value);
    void InsertAt(int index, CCell value, int count = 1);
    void RemoveAt(int index, int count = 1);
    // No cells, both dates unset: SetSize(0), inline for the effects and
    // sums that start over on every recalculation. The buffer stays.
    void Clear() {
        m_cells.clear();
        m_start = CSDate();
        m_end = CSDate();
    }
    void Fill(CCell value);
    const std::vector<CCell>& Cells() const { return m_cells; }
    // The cells for a writer that checks its indices against GetCount()
    // once; valid until the count changes.
    CCell* CellData() { return m_cells.data(); }

    // Year-by-year combination with another series: the years present in both
    // are combined, every other cell keeps its value. An unset range takes
    // the other's; kExtendRange first widens this range to cover the other's.
    void ApplyOperation(const CCellA& other, CellOp op, int flags);
    CCellA& operator+=(const CCellA& other) {
        ApplyOperation(other, CellOp::Add, kExtendRange);
        return *this;
    }
    CCellA& operator-=(const CCellA& other) {
        ApplyOperation(other, CellOp::Subtract, kExtendRange);
        return *this;
    }
    CCellA& operator*=(const CCellA& other) {
        ApplyOperation(other, CellOp::Multiply, kExtendRange);
        return *this;
    }
    void AddSeries(const CCellA& other, int flags) { ApplyOperation(other, CellOp::Add, flags); }
    // Cell offset + k of this series += the other's cell k, for every cell of
    // the other, when they all lie within this series; otherwise nothing is
    // added and the answer is false. A sum sized once for all its addends
    // (SumEffects) adds each at its year's index without ApplyOperation's
    // range and date work.
    bool AddAtIndex(const CCellA& other, int offset);
    void SubtractSeries(const CCellA& other, int flags) { ApplyOperation(other, CellOp::Subtract, flags); }
    void MinWith(const CCellA& other) { ApplyOperation(other, CellOp::Minimum, 0); }
    // Each cell becomes max(this - other, 0); grow widens the range first.
    void SubtractClipped(const CCellA& other, bool grow) {
        ApplyOperation(other, CellOp::PositiveDifference, grow ? kExtendRange : 0);
    }
    // Cell i becomes the other's cell i when that is smaller, by index, not by
    // year; cells the other does not have are left alone.
    virtual void CapBy(const CCellA& other);

    // Every cell becomes op(cell, operand), rounded with kRoundCells.
    void ApplyScalar(CCell operand, CellOp op, int flags = 0);
    void ApplyToAll(CCell factor) { ApplyScalar(factor, CellOp::Multiply); }

    // Today's dollars: every cell from the dollars of its own year, rounded;
    // or one cell (by index, or the cell of a date's year converted with that
    // date), 0 outside the series.
    void ToTodaysDollars();
    CCell TodaysValueAt(int index) const;
    CCell TodaysValueAtDate(CSDate date) const;

    CCell Total() const;
    // Whether any cell of the years from..to (clamped to the series; an unset
    // bound means the series' own) exceeds 1e-7 in magnitude.
    bool HasNonZeroBetween(CSDate from, CSDate to) const;

    // Partial years.
    int MonthsInYear(int year) const;
    CCell PerMonthOfYear(CCell value, int year) const;
    // Scales the first cell from a whole year's amount down to the share of
    // its year the series covers (months / 12: from the start month to
    // December, or to the end month for a one-year series). Owners that fill
    // whole-year amounts call it once the series is complete; the other cells
    // are left alone.
    void ProrateEnds();
    // The inverse of ProrateEnds: scales the first cell from the covered
    // months back up to a whole year's amount (12 / months). Used to compare
    // a prorated first year with a whole-year figure, and undone by
    // ProrateEnds afterwards.
    void ProrateEnds2();
    // Scales the last cell of a series of two or more years to the months up
    // to the end month (end month / 12).
    void ProrateLastYear();
    // The inverse of ProrateLastYear (12 / end month): with ProrateEnds2, a
    // series that ends mid-year compares its last year with a whole-year
    // figure too.
    void ProrateLastYear2();
    // Multiplies the months from..to by factor; a partly covered year gets
    // the month-weighted average of factor and 1.
    void ScaleBetween(CSDate from, CSDate to, double factor);
    // This series becomes the source's values (times factor) over the months
    // from..to, clamped to the source's range.
    void SetBetween(const CCellA& source, CCell factor, CSDate from, CSDate to);
    // Over this series' own range, cell i becomes the source's cell
    // offset + i (zero outside it) times factor, read by index.
    void SetScaledCells(const CCellA& source, int offset, CCell factor);

    // Growth fills over the existing range. Period p (of n) runs to the cell
    // of periodEnds[p] (an unset end: to the last cell) at rates[p]; with a
    // step the values rise in whole steps above base, and cells whose running
    // value lies below base get floorValue.
    void FillGrowing(CCell amount, int n, const RateSpec* rates, const CSDate* periodEnds, CCell step = 0.0,
                     CCell base = 0.0, CCell floorValue = 0.0);
    // Cell i is multiplied by (1 + rate)^(start year - base year + i).
    void GrowFromDate(CSDate baseDate, double rate);
    // Growth at rates[0] before the switch year and rates[1] from it on; with
    // a step, values at or above threshold are floored to whole steps.
    void IndexTwoRates(const RateSpec rates[2], CSDate switchDate, CCell step, CCell threshold);

    // Reason bits per year; recorded only by series that audit themselves.
    virtual void SetYearReason(int yearIndex, int reasonBit, bool on);
    virtual void SetReasonAllYears(int reasonBit, bool on);

private:
    static void CheckCount(int count);
    // Cells added in front (zeros) or dropped so that cell 0 is the year of
    // the new start.
    [[gnu::noinline]] void MoveFirstYear(CSDate start);
    // Whether every cell's date is a plain month, so that cell i lies
    // exactly i calendar years after cell 0.
    bool HasPlainYears() const;

    std::vector<CCell> m_cells;
    CSDate m_start;
    CSDate m_end;
};
