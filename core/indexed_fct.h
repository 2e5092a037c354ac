#pragma once
// CIndexedFct: a schedule of dated values (a factor or an amount per period)
// grown by the first rate from the as-of date. The second rate and the switch
// date take no part.

#include "core/indexed_quantity.h"
#include "core/linear_schedule.h"

class CIndexedFct : public CIndexedQuantity {
    DECLARE_SERIAL(CIndexedFct)
public:
    static constexpr uint16_t kSchema = 0x7D;

    CIndexedFct() = default;
    // An empty schedule.
    CIndexedFct(CSDate asOf, const RateSpec& rate) : CIndexedQuantity(asOf, rate, rate, CSDate()) {}
    CIndexedFct(const CIndexedFct&) = default;
    CIndexedFct& operator=(const CIndexedFct&) = default;
    ~CIndexedFct() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CIndexedFct>(*this); }
    // Block of schema 0x7D, version 1: the indexed-quantity block, then the schedule.
    void Serialize(CArchive& ar) override;
    CIndexedFct* AsIndexedFct() override { return this; }

    // The schedule's values (0 where none applies yet), cell i grown by
    // (1 + rate)^(start year - as-of year + i).
    void FillSeries(CPlanContext& plan, CCellA& series) override;
    CapSettled FillSeriesCapped(CPlanContext& plan, CCellA& series, const CCap&) override {
        FillSeries(plan, series);
        return {};
    }
    bool HasValue() const override { return m_values.GetSize() > 0; }

    // The schedule's value at the as-of date.
    CCell ValueAtStart() const { return m_values.ValueAt(GetStartDate()).value_or(0.0); }
    // The schedule's value at the date, grown from the as-of date when the
    // date is not before it. Before the schedule's first entry there is no
    // amount yet: 0, as the filled series holds.
    CCell AmountAt(CSDate date) const;
    CCell ValueNow() const { return AmountAt(TodaySDate()); }

    CNumbFctA& GetValues() { return m_values; }
    const CNumbFctA& GetValues() const { return m_values; }

private:
    CNumbFctA m_values;
};
