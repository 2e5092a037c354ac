#pragma once
// AssumptionValue: the value of one what-if assumption, either a whole number
// (ages in years) or one CCell (dollars, or rates and shares as fractions:
// 0.065 is 6.5 %). Which of the two an assumption holds is its source's
// business: the search and the what-if page only hand values back to the
// source that made them. Values travel as AssumptionValuePtr; whoever gets a
// new one from a source owns it.

#include <cstdint>
#include <memory>
#include <variant>

#include "core/cell.h"

class AssumptionValue {
public:
    explicit AssumptionValue(int16_t whole) : m_value(whole) {}
    explicit AssumptionValue(CCell cell) : m_value(cell) {}

    bool IsWhole() const { return std::holds_alternative<int16_t>(m_value); }
    // Reading the other kind than the value holds is a damaged value and
    // throws std::bad_variant_access.
    int16_t GetWhole() const { return std::get<int16_t>(m_value); }
    CCell GetCell() const { return std::get<CCell>(m_value); }
    void SetWhole(int16_t whole) { m_value = whole; }
    void SetCell(CCell cell) { m_value = cell; }

    // Exact: the same kind and the same value.
    friend bool operator==(const AssumptionValue&, const AssumptionValue&) = default;

private:
    std::variant<int16_t, CCell> m_value;
};

using AssumptionValuePtr = std::unique_ptr<AssumptionValue>;

inline AssumptionValuePtr MakeWholeValue(int16_t whole) { return std::make_unique<AssumptionValue>(whole); }
inline AssumptionValuePtr MakeCellValue(CCell cell) { return std::make_unique<AssumptionValue>(cell); }
