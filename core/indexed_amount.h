#pragma once
// CIndexedAmt: a dollar amount stated in the dollars of its as-of date and
// indexed from there, optionally rising only in whole steps above a
// threshold (a limit that moves in steps of 500, say).

#include "core/cell.h"
#include "core/indexed_quantity.h"

class CIndexedAmt : public CIndexedQuantity {
    DECLARE_SERIAL(CIndexedAmt)
public:
    static constexpr uint16_t kSchema = 0x6A;
    static constexpr uint8_t kVersion = 2;

    CIndexedAmt() = default;
    // Both rates the given one, no switch date.
    CIndexedAmt(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold);
    CIndexedAmt(const CIndexedAmt&) = default;
    CIndexedAmt& operator=(const CIndexedAmt&) = default;
    ~CIndexedAmt() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CIndexedAmt>(*this); }
    // Block of schema 0x6A, version 2: the indexed-quantity block, then amount,
    // step and threshold. Version 1 held the amount block, then amount, as-of
    // date, one rate, step and threshold.
    void Serialize(CArchive& ar) override;
    CIndexedAmt* AsIndexedAmt() override { return this; }

    // Cell 0 is the amount grown (or discounted) to the series' start year,
    // later cells grow by the rate of their year. No proration: the owner
    // prorates partial years itself.
    void FillSeries(CPlanContext& plan, CCellA& series) override;
    // What FillSeries fills, leaving the definition as it is: a definition
    // shared by every plan (the constants' figures) fills a series this way,
    // with the powers of the table given (null: worked out each time).
    virtual void FillValues(CCellA& series, CYearPowers* powers = nullptr) const;
    CapSettled FillSeriesCapped(CPlanContext& plan, CCellA& series, const CCap& cap) override;
    bool HasValue() const override;

    // Every field at once: amount, as-of date, rates with switch, step, threshold.
    void AssignParams(CCell amount, CSDate asOf, const RateSpec& firstRate, const RateSpec& secondRate,
                      CSDate switchDate, CCell step, CCell threshold);
    bool SetAmount(CCell amount);
    bool SetStep(CCell step);
    bool SetThreshold(CCell threshold);
    // A new amount as of today's month, when it differs from AmountToday.
    bool SetAmountToday(CCell amount);

    virtual CCell GetAmount() const { return m_amount; }
    // ValueAt of today's month, to whole dollars.
    virtual CCell AmountToday() const;
    // The stated amount before the as-of date; after it the indexed value,
    // stepped down to whole steps above the threshold.
    virtual CCell ValueAt(CSDate date) const;

    CCell GetStep() const { return m_step; }
    CCell GetThreshold() const { return m_threshold; }

protected:
    // The stepping rule of ValueAt applied to a grown value.
    CCell Stepped(double value) const;

private:
    CCell m_amount;
    CCell m_step;
    CCell m_threshold;
};
