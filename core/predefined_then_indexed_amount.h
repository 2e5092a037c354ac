#pragma once
// CPredefinedThenIndexedAmt: an indexed amount whose yearly values are first
// taken from a schedule of dated values and then indexed.

#include <span>

#include "core/indexed_amount.h"
#include "core/linear_schedule.h"

class CPredefinedThenIndexedAmt : public CIndexedAmt {
    DECLARE_SERIAL(CPredefinedThenIndexedAmt)
public:
    static constexpr uint16_t kSchema = 0x172;

    CPredefinedThenIndexedAmt() = default;
    // As CIndexedAmt, with an empty schedule.
    CPredefinedThenIndexedAmt(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold)
        : CIndexedAmt(amount, asOf, rate, step, threshold) {}
    CPredefinedThenIndexedAmt(const CPredefinedThenIndexedAmt&) = default;
    CPredefinedThenIndexedAmt& operator=(const CPredefinedThenIndexedAmt&) = default;
    ~CPredefinedThenIndexedAmt() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CPredefinedThenIndexedAmt>(*this); }
    // Block of schema 0x172, version 1: the indexed-amount block, then the schedule.
    void Serialize(CArchive& ar) override;

    // The schedule's values; from the as-of year on each grown and stepped
    // as ValueAt grows it, so the series and the value at a date agree.
    void FillValues(CCellA& series, CYearPowers* powers = nullptr) const override;
    // The cell FillValues gives a series of that one calendar year, without
    // the series: asked for year after year (the CPP pension's YMPE).
    CCell ValueOfYear(int year) const;
    // ValueOfYear of each year from firstYear on, one for each cell of out.
    void ValuesOfYears(int firstYear, std::span<CCell> out, CYearPowers* powers = nullptr) const;
    // The cap is left to the capped amount.
    CapSettled FillSeriesCapped(CPlanContext& plan, CCellA& series, const CCap&) override {
        FillSeries(plan, series);
        return {};
    }
    // The schedule's value, grown and stepped from the as-of date on. Before
    // the schedule's first entry there is no amount yet: 0, as the filled
    // series holds.
    CCell ValueAt(CSDate date) const override;
    // The plain indexed amount's value at its own as-of date.
    CCell AmountAtAsOf() const { return CIndexedAmt::ValueAt(GetStartDate()); }

    CNumbFctA& GetPredefinedValues() { return m_predefined; }
    const CNumbFctA& GetPredefinedValues() const { return m_predefined; }

private:
    // What the growth of each year shares: the as-of year and, with a single
    // rate, that rate, read once.
    struct Growth {
        int asOfYear;
        bool singleRate;
        double rate;
    };
    Growth GrowthOfYears() const;
    // The year's cell from the schedule's value of the year: the value before
    // the as-of year, else grown from the as-of date (as GrowFromAsOf grows
    // it) and stepped.
    CCell Indexed(const Growth& growth, int year, CCell scheduled) const;
    // Indexed over a run of years from firstYear, each value in place.
    void IndexYears(const Growth& growth, int firstYear, std::span<CCell> values, CYearPowers* powers) const;
    // The schedule's value of a year as a series of that one year holds it.
    CCell ScheduledValueOfYear(int year) const;

    CNumbFctA m_predefined;
};
