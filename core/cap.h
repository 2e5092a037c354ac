#pragma once
// CCap: a yearly limit on an amount, by an indexed dollar amount, by a share
// of salary, or by both. It owns both parts.

#include <memory>

#include "core/amount.h"
#include "core/cell.h"
#include "core/growth_rate.h"
#include "core/month_date.h"

class CCellA;
class CIndexedAmt;
class CPctOfSalary;

class CCap : public CEffGen {
    DECLARE_SERIAL(CCap)
public:
    static constexpr uint16_t kSchema = 0x6C;

    // Kinds {12}, no name, no parts.
    CCap();
    // The dollar part is a copy of the amount.
    explicit CCap(const CIndexedAmt& amountCap);
    // Either part may be null.
    CCap(std::unique_ptr<CIndexedAmt> amountCap, std::unique_ptr<CPctOfSalary> percentCap);
    // Deep copies: the parts are cloned.
    CCap(const CCap& other);
    CCap& operator=(const CCap& other);
    ~CCap() override;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CCap>(*this); }
    // Block of schema 0x6C, version 1: the generator block, then the dollar
    // part and the percent part as object references.
    void Serialize(CArchive& ar) override;
    bool TestFlagBit(uint16_t bits) const override;
    void ClearFlags(uint16_t bits) override;
    void OnPlanEvent(int event, PlanEventData data) override;
    // Its two limits belong to its plan with it.
    void SetPlan(CPlanContext* plan) override;

    // Sets the dollar part's fields (making it when missing); true when any changed.
    bool Set(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold);
    // The same for the percent part.
    bool SetPercentAndFlags(CCell fraction, const CFlagSet& persons);
    // Delete a part and mark the cap dirty; nothing when it is absent.
    void RemoveAmountCap();
    void RemovePercentCap();

    // Caps each cell at the generator's value for the same year (by index);
    // an audit effect records the years it was capped.
    void CapSeries(CPlanContext& plan, CCellA& series, CAmount& generator);

    CIndexedAmt* GetAmountCap() const { return m_amountCap.get(); }
    CPctOfSalary* GetPercentCap() const { return m_percentCap.get(); }

private:
    std::unique_ptr<CIndexedAmt> m_amountCap;
    std::unique_ptr<CPctOfSalary> m_percentCap;
};

// A clone of a model object, as its own class; null for null.
template <typename T>
std::unique_ptr<T> CloneAs(const T* object) {
    return std::unique_ptr<T>(object != nullptr ? static_cast<T*>(object->Clone().release()) : nullptr);
}
template <typename T>
std::unique_ptr<T> CloneAs(const std::unique_ptr<T>& object) {
    return CloneAs(object.get());
}
