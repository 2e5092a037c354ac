#pragma once
// CGoal: a financial object with a period that holds the plan's three
// taxable portfolios (the first person's, the spouse's, the couple's joint
// one). The only goal of a plan is its retirement goal, which derives from
// it. At every rebuild the goal has each portfolio make its effects over the
// goal's active months and sums, year by year, what is paid towards the goal
// and into each portfolio; the yearly loop reads those series.
//
// The portfolios belong to the plan's portfolio list: the goal neither owns
// nor copies them (a copy of a goal shares them). Its four series are
// working data of the projection, never stored.
//
// CGoalA: the plan's list of goals, the retirement goal first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/cell_array.h"
#include "plan/fin_obj.h"

class CPlanDocument;
class CRetirementStep;
class CPlanPortfolio;
class ListSums;

class CGoal : public CFinObj {
    DECLARE_SERIAL(CGoal)
public:
    static constexpr uint16_t kSchema = 0x320;
    static constexpr uint8_t kVersion = 2;

    // A goal being read: no portfolios, empty series.
    CGoal() = default;
    // The financial object alone, without portfolios: a goal made for a
    // plan is then given the plan's new portfolios (AddTaxablePortfolios).
    CGoal(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1 = nullptr,
          CEffGen* source2 = nullptr);
    // Shares the portfolios.
    CGoal(const CGoal&) = default;
    CGoal& operator=(const CGoal&) = default;
    ~CGoal() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CGoal>(*this); }

    // Three new taxable portfolios appended to the plan's portfolio list, in
    // this order: "Your taxable", "Spouse's taxable", "%1 taxable", each
    // returning 0.08 from the first retirement (event date 14). One the plan
    // cannot make is left out.
    void AddTaxablePortfolios(CPlanDocument& plan);

    // Block of schema 0x320, version 2, after the financial-object block:
    // the three portfolios as object references (first person, spouse,
    // joint). Version 1 adds each person's owner bit to that person's
    // portfolio. A start after today reads as today.
    void Serialize(CArchive& ar) override;
    // Removes its effects; over its active months the portfolios count
    // their holdings and make their effects (first person, spouse, joint),
    // and the series are summed from the plan's outflows: payments linked to
    // the goal, then the deposits into the joint, the first person's and the
    // spouse's portfolio. Nothing more when the months are empty. Never
    // clears the dirty bit.
    void BuildEffects(CPlanContext& plan) override;
    // After the last year of the yearly loop: the portfolios hand their
    // effects to the plan.
    virtual void FinishProjection(CPlanContext& plan);
    // The yearly step the recalculation runs on the goal (the retirement
    // goal's), null for a goal without one.
    virtual CRetirementStep* YearlyStep() { return nullptr; }

    CEffGen* GetSelfTaxablePort() const { return m_selfPort; }
    CEffGen* GetSpouseTaxablePort() const { return m_spousePort; }
    CEffGen* GetJointTaxablePort() const { return m_jointPort; }
    const CCellA& GetPayments() const { return m_payments; }
    const CCellA& GetSelfDeposits() const { return m_selfDeposits; }
    const CCellA& GetSpouseDeposits() const { return m_spouseDeposits; }
    const CCellA& GetJointDeposits() const { return m_jointDeposits; }

protected:
    // The projection's interfaces of the three portfolios (first person,
    // spouse, joint; null for none).
    using TaxablePorts = std::array<CPlanPortfolio*, 3>;
    TaxablePorts FindTaxablePorts() const;
    // The first half of BuildEffects over the goal's active months
    // start..end (not empty), with the portfolios' interfaces: its effects
    // removed, the portfolios' holdings counted and their effects made.
    void StartPortfolios(CPlanContext& plan, CSDate start, CSDate end, const TaxablePorts& ports);
    // FinishProjection with the portfolios' interfaces.
    static void ReleasePortfolios(CPlanContext& plan, const TaxablePorts& ports);
    // The second half: the four series' sums from the plan's outflows, for
    // the walk a retirement goal shares with its own sums. A series with no
    // portfolio is emptied now.
    void AddSums(ListSums& outflows);

    // The retirement goal's yearly step holds back savings the year's income
    // cannot carry, and lowers the deposits it then reads to match.
    CCellA& SelfDeposits() { return m_selfDeposits; }
    CCellA& SpouseDeposits() { return m_spouseDeposits; }
    CCellA& JointDeposits() { return m_jointDeposits; }

private:
    CEffGen* m_selfPort = nullptr;
    CEffGen* m_spousePort = nullptr;
    CEffGen* m_jointPort = nullptr;
    CCellA m_payments;
    CCellA m_selfDeposits;
    CCellA m_spouseDeposits;
    CCellA m_jointDeposits;
};

class CGoalA : public CFinObjA {
    DECLARE_SERIAL(CGoalA)
public:
    static constexpr uint16_t kSchema = 0x9C;

    CGoalA() = default;
    CGoalA(const CGoalA&) = default;
    CGoalA& operator=(const CGoalA&) = default;
    ~CGoalA() override = default;

    CGoal* GetGoal(int index) const { return GetArrayElement<CGoal>(index); }
    // Block of schema 0x9C, version 1, around the financial-object list's
    // block; loading refuses elements that are not goals.
    void Serialize(CArchive& ar) override;
};
