#pragma once
// CNumbFct: a straight line of time, the value in the start year plus the
// slope for each calendar year after it. CNumbFctA: such lines ordered by
// start date, each in effect until the next one starts.

#include <cstdint>
#include <optional>

#include "core/cell.h"
#include "core/gen_ptr_array.h"
#include "core/model_obj.h"
#include "core/month_date.h"

class CCellA;

class CNumbFct : public CModelObj {
    DECLARE_SERIAL(CNumbFct)
public:
    static constexpr uint16_t kSchema = 0x7B;

    CNumbFct() = default;
    // The start is a plain month (a schedule's points are computed months);
    // a reference counts as no date.
    CNumbFct(CSDate start, CCell value, CCell slope)
        : m_start(start.Resolve(nullptr)), m_value(value), m_slope(slope) {}
    CNumbFct(const CNumbFct&) = default;
    CNumbFct& operator=(const CNumbFct&) = default;

    void Copy(const CNumbFct& other) { *this = other; }
    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CNumbFct>(*this); }
    void Serialize(CArchive& ar) override;

    CSDate GetStart() const { return m_start; }
    CCell GetValue() const { return m_value; }
    CCell GetSlope() const { return m_slope; }

    CCell ValueAt(CSDate date) const;
    // Writes year(to) - year(from) cells from firstIndex on, the first being
    // ValueAt(from) and each next one the slope higher; returns the count.
    int FillSeries(CSDate from, CSDate to, int firstIndex, CCellA& series) const;

private:
    CSDate m_start;
    CCell m_value;
    CCell m_slope;
};

class CNumbFctA : public CGenPtrA {
    DECLARE_SERIAL(CNumbFctA)
public:
    static constexpr uint16_t kSchema = 0xAA;

    CNumbFctA() = default;
    CNumbFctA(const CNumbFctA&) = default;
    CNumbFctA& operator=(const CNumbFctA&) = default;
    ~CNumbFctA() override = default;

    CNumbFct* FunctionAt(int index) const { return GetArrayElement<CNumbFct>(index); }
    // Scanning from the last down, the first function starting on or before
    // the date; -1 when none does.
    int FindIndex(CSDate date) const;
    // Where the function at index stops being in effect: the next one's
    // start, or pastEnd when that comes first or there is no next one.
    CSDate InEffectUntil(int index, CSDate pastEnd) const;
    // The value of the function in effect; none before the first one starts.
    std::optional<CCell> ValueAt(CSDate date) const;
    // Fills every cell of the series from the functions in effect, 0 where
    // none is.
    void FillSeries(CCellA& series) const;

    // Its block, then the list; loading refuses elements that are not CNumbFct.
    void Serialize(CArchive& ar) override;
};
