#pragma once
// CAmount: the base of the amount definitions plan objects embed (through a
// capped amount): an amount as the user entered it and the rule that turns it
// into a yearly series. Amounts are effect generators for their name, kinds,
// dirty flags and storage, but they never file effects.

#include <cstdint>

#include "core/eff_gen.h"

class CCap;
class CCellA;
class CIndexedAmt;
class CIndexedFct;
class CIndexedQuantity;
class CPctOfSalary;
class CPlanContext;

// The parts of a cap an amount settled while filling a series: the amount
// lies on one side of that limit in every year.
struct CapSettled {
    bool amount = false;
    bool percent = false;
};

class CAmount : public CEffGen {
    DECLARE_SERIAL(CAmount)
public:
    static constexpr uint16_t kSchema = 0x6E;

    // Kinds {11}, no name.
    CAmount();
    CAmount(const CAmount&) = default;
    CAmount& operator=(const CAmount&) = default;
    ~CAmount() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CAmount>(*this); }
    // Block of schema 0x6E, version 1, around the generator block.
    void Serialize(CArchive& ar) override;
    // An amount reacts to no plan event by itself.
    void OnPlanEvent(int, PlanEventData) override {}

    // The object itself when it is of that class (or derived), else null.
    virtual CIndexedQuantity* AsIndexedQuantity() { return nullptr; }
    virtual CIndexedAmt* AsIndexedAmt() { return nullptr; }
    virtual CIndexedFct* AsIndexedFct() { return nullptr; }
    virtual CPctOfSalary* AsPctOfSalary() { return nullptr; }

    // Fills the cells of a series whose range the caller has set, for the
    // plan whose effects are being built (an amount may read its effects).
    virtual void FillSeries(CPlanContext&, CCellA&) {}
    // Fills the series, settling a part of the cap itself where the outcome
    // is the same in every year; the capped amount applies the parts not
    // settled year by year. The cap is left as it is.
    virtual CapSettled FillSeriesCapped(CPlanContext&, CCellA&, const CCap&) { return {}; }
    virtual bool HasValue() const { return false; }
};
