#pragma once
// CCappedAmt: how a plan object holds an amount: it owns the amount
// definition (any CAmount class) and, optionally, a cap that limits it year
// by year. The held definition may change class over the object's life
// (an indexed amount becoming a share of salary); the setters replace it.

#include <functional>
#include <memory>

#include "core/amount.h"
#include "core/cap.h"

class CIndexedAmt;
class CIndexedFct;
class CPctOfSalary;

class CCappedAmt : public CEffGen {
    DECLARE_SERIAL(CCappedAmt)
public:
    static constexpr uint16_t kSchema = 0x6D;

    // Kinds {13}, no name, no amount and no cap.
    CCappedAmt();
    explicit CCappedAmt(std::unique_ptr<CAmount> amount, std::unique_ptr<CCap> cap = nullptr);
    // Deep copies: the amount and the cap are cloned.
    CCappedAmt(const CCappedAmt& other);
    CCappedAmt& operator=(const CCappedAmt& other);
    ~CCappedAmt() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CCappedAmt>(*this); }
    // Block of schema 0x6D, version 1: the generator block, then the amount
    // and the cap as object references.
    void Serialize(CArchive& ar) override;
    bool TestFlagBit(uint16_t bits) const override;
    void ClearFlags(uint16_t bits) override;
    void OnPlanEvent(int event, PlanEventData data) override;
    // Its amount and cap belong to its plan with it.
    void SetPlan(CPlanContext* plan) override;

    // The held amount fills the series, then the cap limits it; a share of
    // salary and a dollar limit are compared over whole years.
    void FillSeries(CPlanContext& plan, CCellA& series);

    // Setters: true on a change; replacing the held amount marks dirty.
    bool SetIndexedAmount(CCell amount, CSDate asOf, const RateSpec& firstRate, const RateSpec& secondRate,
                          CSDate switchDate, CCell step, CCell threshold);
    bool Set(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold);
    // As SetIndexedAmount, with the amount as of today's month.
    bool SetIndexedToday(CCell amount, const RateSpec& firstRate, const RateSpec& secondRate, CSDate switchDate,
                         CCell step, CCell threshold);
    bool SetToday(CCell amount, const RateSpec& rate, CCell step, CCell threshold);
    bool AssignGeneratorValues(const CIndexedFct& values);
    bool SetPctOfSalary(CCell fraction, const CFlagSet& persons);
    // Replaces the held amount by the one the factory makes.
    void ReplaceGenerator(const std::function<std::unique_ptr<CAmount>()>& factory);
    // Holds the amount given in place of the held one, which it hands back,
    // and marks itself dirty as any replacement does; the cap stays. For a
    // build with a stand-in amount, after which the held one is put back.
    std::unique_ptr<CAmount> ExchangeAmount(std::unique_ptr<CAmount> amount);

    // The cap: made when missing and set; copied from another; parts removed.
    bool EnsureCap(CCell amount, CSDate asOf, const RateSpec& rate, CCell step, CCell threshold);
    void SetCapFrom(const CCap& cap);
    void RemoveCapAmount();
    void RemoveCapPercent();

    bool HasValue() const { return m_amount != nullptr && m_amount->HasValue(); }
    CAmount* GetAmount() const { return m_amount.get(); }
    CCap* GetCap() const { return m_cap.get(); }
    CIndexedAmt* AsIndexedAmt() const { return m_amount != nullptr ? m_amount->AsIndexedAmt() : nullptr; }
    CPctOfSalary* AsPctOfSalary() const { return m_amount != nullptr ? m_amount->AsPctOfSalary() : nullptr; }
    CIndexedFct* AsIndexedFct() const { return m_amount != nullptr ? m_amount->AsIndexedFct() : nullptr; }
    CIndexedAmt* GetCapAmount() const;
    // The cap's dirty test; true when there is no cap.
    bool CapTestDirty(uint16_t bits) const { return m_cap == nullptr || m_cap->TestFlagBit(bits); }

private:
    // Holds the amount, keeping the one it replaces in m_replaced.
    void Replace(std::unique_ptr<CAmount> amount);
    // A definition equal to the fresh one: the replaced one when it is of
    // that class, assigned the fresh one's values, else a new one.
    template <class Amount>
    std::unique_ptr<Amount> TakeReplaced(Amount&& fresh);

    std::unique_ptr<CAmount> m_amount;
    std::unique_ptr<CCap> m_cap;
    // The definition the last change of class replaced: an amount switched
    // to the other class and back (a matching contribution's employer share
    // follows its employee share, which the RRSP room step sets to a token
    // dollar amount and back each recalculation) reuses it instead of
    // allocating. Never saved, copied or read for a figure.
    std::unique_ptr<CAmount> m_replaced;
};
