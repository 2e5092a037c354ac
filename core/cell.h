#pragma once
// CCell: every amount, rate and projected yearly value of the plan. One double
// and nothing else, so series of cells are plain contiguous buffers. Dollars
// are dollars and rates are fractions (0.035 is 3.5 %).

#include <compare>
#include <cstdint>

class CArchive;

// Rounds to the nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3).
double RoundToNearest(double x);

class CCell {
public:
    constexpr CCell() = default;
    constexpr CCell(double value) : m_value(value) {}
    constexpr CCell(int32_t value) : m_value(value) {}
    constexpr CCell(uint32_t value) : m_value(value) {}

    constexpr double Get() const { return m_value; }
    constexpr double Value() const { return m_value; }
    constexpr void Set(double value) { m_value = value; }
    constexpr void AssignUnsigned(uint32_t value) { m_value = value; }

    constexpr CCell operator-() const { return CCell(-m_value); }
    friend constexpr CCell operator+(CCell a, CCell b) { return CCell(a.m_value + b.m_value); }
    friend constexpr CCell operator-(CCell a, CCell b) { return CCell(a.m_value - b.m_value); }
    friend constexpr CCell operator*(CCell a, CCell b) { return CCell(a.m_value * b.m_value); }
    // IEEE division: a zero divisor gives an infinity or NaN, never a trap.
    friend constexpr CCell operator/(CCell a, CCell b) { return CCell(a.m_value / b.m_value); }

    // Compound assignments return a copy of the new value.
    constexpr CCell operator+=(CCell other) {
        m_value += other.m_value;
        return *this;
    }
    constexpr CCell operator-=(CCell other) {
        m_value -= other.m_value;
        return *this;
    }
    constexpr CCell operator*=(CCell other) {
        m_value *= other.m_value;
        return *this;
    }
    constexpr CCell operator/=(CCell other) {
        m_value /= other.m_value;
        return *this;
    }

    // Exact comparisons: no tolerance. A float operand is widened first.
    friend constexpr bool operator==(const CCell&, const CCell&) = default;
    friend constexpr std::partial_ordering operator<=>(const CCell&, const CCell&) = default;
    // The orderings compare the doubles directly: rewritten through <=>
    // each became three branches on the partial ordering, in the yearly
    // steps' many tests. The same answers, NaN included (always false).
    friend constexpr bool operator<(CCell a, CCell b) { return a.m_value < b.m_value; }
    friend constexpr bool operator<=(CCell a, CCell b) { return a.m_value <= b.m_value; }
    friend constexpr bool operator>(CCell a, CCell b) { return a.m_value > b.m_value; }
    friend constexpr bool operator>=(CCell a, CCell b) { return a.m_value >= b.m_value; }
    constexpr bool IsBelow(float value) const { return m_value < static_cast<double>(value); }

    // Rounds to the nearest whole number, halves away from zero.
    void Round();
    CCell Rounded() const;
    // True when |x * 10^(decimals - 1)| has a fractional part: 1 asks for a
    // fraction of a unit, 3 for more than two decimals.
    bool HasMoreDecimalsThan(int decimals) const;

private:
    double m_value = 0.0;
};

// The shared zero that reads outside a series return.
inline constexpr CCell kZeroCell{};

// Stored as its 8 bytes, little-endian.
CArchive& operator<<(CArchive& ar, const CCell& cell);
CArchive& operator>>(CArchive& ar, CCell& cell);
