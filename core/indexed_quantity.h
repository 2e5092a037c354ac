#pragma once
// CIndexedQuantity: an amount indexed by a rate from an as-of date, with an
// optional second rate from a switch date on. Growth is yearly and compound
// over whole calendar years: the month within a year never matters.

#include "core/amount.h"
#include "core/growth_rate.h"
#include "core/month_date.h"

class CYearPowers;

class CIndexedQuantity : public CAmount {
    DECLARE_SERIAL(CIndexedQuantity)
public:
    static constexpr uint16_t kSchema = 0x7C;

    CIndexedQuantity() = default;
    // An unset switch date makes the second rate equal to the first.
    CIndexedQuantity(CSDate asOf, const RateSpec& firstRate, const RateSpec& secondRate, CSDate switchDate);
    CIndexedQuantity(const CIndexedQuantity&) = default;
    CIndexedQuantity& operator=(const CIndexedQuantity&) = default;
    ~CIndexedQuantity() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CIndexedQuantity>(*this); }
    // Block of schema 0x7C, version 1: the amount block, the as-of date, the
    // two rates, the switch date. Dates and rates each in their own block,
    // as every stored month date and rate is.
    void Serialize(CArchive& ar) override;
    // Dirty when a moved event date is its as-of or switch date.
    void OnPlanEvent(int event, PlanEventData data) override;
    CIndexedQuantity* AsIndexedQuantity() override { return this; }

    // Setters return true on a change and then mark the amount dirty.
    bool SetStartDate(CSDate asOf);
    // One rate throughout: both rates, and no switch date.
    bool SetRates(const RateSpec& rate);
    bool SetRatesWithSwitch(const RateSpec& firstRate, const RateSpec& secondRate, CSDate switchDate);
    bool SetSwitchDate(CSDate switchDate);
    bool HasSingleRate() const;

    CSDate GetStartDate() const { return m_asOf; }
    // The month of a date, a date naming an event read in the event dates of
    // the amount's plan: the as-of and switch dates may follow an event.
    CSDate ResolvedMonth(CSDate date) const;
    const RateSpec& GetFirstRate() const { return m_firstRate; }
    const RateSpec& GetSecondRate() const { return m_secondRate; }
    CSDate GetSwitchDate() const { return m_switchDate; }

    // A value of the as-of date's dollars in the dollars of another date:
    // the first rate up to the switch year, the second after it.
    // With a plan's power table the powers are remembered (utilities_growth.h).
    double GrowFromAsOf(CSDate to, double value, CYearPowers* powers = nullptr) const;
    // Fills the series from a start value with the rate periods; stepping
    // as CCellA::FillGrowing.
    void FillGrowingFrom(CCellA& series, double startValue, CCell step, CCell base, CCell floorValue) const;

private:
    CSDate m_asOf;
    RateSpec m_firstRate = RateSpec::FixedThousandths(0);
    RateSpec m_secondRate = RateSpec::FixedThousandths(0);
    CSDate m_switchDate;
};
