#pragma once
// CIncome: the base of every plan object that brings money in (salaries,
// pensions, special incomes, employer matches and gifts, government
// benefits). It owns its yearly amount as a capped amount and turns it into
// one inflow, plus one outflow for each share of it that its allocation (the
// first link list: an account and a whole percentage) sends into an account.
// Any change of the amount definition or of its cap makes the income dirty,
// and plan events reach the amount too.
//
// CIncomeA: the plan's list of incomes.

#include <cstdint>
#include <memory>
#include <string>

#include "core/capped_amount.h"
#include "core/cell.h"
#include "core/flag_set.h"
#include "plan/fin_obj.h"

class CIncome : public CFinObj {
    DECLARE_SERIAL(CIncome)
public:
    static constexpr uint16_t kSchema = 0x258;
    static constexpr uint8_t kVersion = 2;

    // Empty amount and kinds, no linked account: an income being read.
    CIncome() = default;
    // A yearly amount as of today's month, indexed by inflation, no cap.
    CIncome(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
            CEffGen* source2, CCell yearlyAmount, const CFlagSet& outflowKinds);
    // A share (fraction) of the salaries of the persons.
    CIncome(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
            CEffGen* source2, CCell percent, const CFlagSet& persons, const CFlagSet& outflowKinds);
    // The capped amount is cloned (its own copy), the linked account shared.
    CIncome(const CIncome&) = default;
    CIncome& operator=(const CIncome&) = default;
    ~CIncome() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CIncome>(*this); }

    // Block of schema 0x258, version 2, after the financial-object block:
    // the capped amount's block, the outflow kinds (four words), the linked
    // account as an object reference. Version 1 holds the outflow kinds as
    // one word (bits 0-31) and no account.
    void Serialize(CArchive& ar) override;
    // Only the date checks: the subclasses add the rows of their kind.
    void AddReportRows(CReportDef& report) override;
    // Its own flags, else the capped amount's.
    bool TestFlagBit(uint16_t bits) const override;
    void ClearFlags(uint16_t bits) override;
    // A different name marks the income dirty.
    void SetName(const std::string& name) override;
    // The financial object's reaction, then the capped amount's.
    void OnPlanEvent(int event, PlanEventData data) override;
    // One inflow over the effective dates, and one outflow per allocation
    // entry naming an account, at its percentage of the inflow. A spouse's
    // income in a plan without a spouse builds nothing and stays dirty.
    void BuildEffects(CPlanContext& plan) override;
    // Audit effects when the income's own kinds (without owner bits) meet
    // the employer-contribution kinds {0, 7, 27, 28, 29}, else plain ones.
    std::unique_ptr<CEffect> NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                       CEffGen* generator, CEffGen* counterpart, CEffGen* link) override;

    CCappedAmt* GetCappedAmt() const override { return &m_amount; }
    // The income's effect between from and to (either may be unset for no
    // limit) within its effective dates: the capped amount's values, partial
    // first and last years prorated for an indexed amount. Null for an empty
    // range or a zero amount, and for a share of salary that is zero in every
    // year.
    virtual std::unique_ptr<CEffect> MakeEffect(CPlanContext& plan, CSDate from, CSDate to);

    // True on a change, which marks the income dirty.
    bool SetOutflowKinds(const CFlagSet& kinds);
    const CFlagSet& GetOutflowKinds() const { return m_outflowKinds; }
    // The registered-plan account the income belongs to; not owned.
    CEffGen* GetLinkedAccount() const { return m_linkedAccount; }
    void SetLinkedAccount(CEffGen* account) { m_linkedAccount = account; }

private:
    // The outflow of one allocation entry: percent of the filed inflow, from
    // the income into the account.
    std::unique_ptr<CEffect> MakeDeposit(const CEffect& inflow, uint16_t percent, CEffGen* account);

    // mutable: the amount shortcuts of financial objects hand it out from
    // const objects, as every holder of an amount does.
    mutable CCappedAmt m_amount;
    CFlagSet m_outflowKinds;
    CEffGen* m_linkedAccount = nullptr;
};

class CIncomeA : public CFinObjA {
    DECLARE_SERIAL(CIncomeA)
public:
    static constexpr uint16_t kSchema = 0xA2;

    CIncomeA() = default;
    CIncomeA(const CIncomeA&) = default;
    CIncomeA& operator=(const CIncomeA&) = default;
    ~CIncomeA() override = default;

    CIncome* GetIncome(int index) const { return GetArrayElement<CIncome>(index); }

    // Block of schema 0xA2, version 1, around the generator list's block;
    // loading refuses elements that are not incomes.
    void Serialize(CArchive& ar) override;
};

// Whether the held amount is an indexed quantity (an indexed amount, a
// predefined-then-indexed amount or a schedule): such amounts are whole-year
// figures whose partial years their owner prorates.
bool HoldsIndexedQuantity(const CCappedAmt& amount);
// Prorates the first year of an effect, and its last when it has two or more.
void ProratePartialYears(CCellA& series);
