#pragma once
// CExpense: money that goes out year after year: the living expenses (the
// rough estimates before and after retirement, or the itemised ones), savings
// deposits into a taxable account, the expenses of an asset or a home, and the
// base of the education and special expenses. It owns a capped amount (an
// indexed amount or a share of salary, optionally capped) and turns it into
// one yearly outflow.
//
// Living expenses (kinds containing {1, 8}) are adjusted by the plan: after
// the first retirement (event date 14) by the retirement expense factor,
// after the first death (event date 16, with a spouse) by the survivor
// factor, and they stop the month before the plan's living-expense stop date.
//
// Kinds the expense tests:
//   {1, 8}            living expense
//   {1, 9}            savings deposit (a savings label; exactly {1, 9}: the
//                     what-if assumption 301 of its yearly amount)
//   {1, 11}           special expense
//   {1, 12}, {1, 16}  (exactly) expenses of an asset or a home, labelled
//                     "expenses due to %1"
//
// CExpenseA: the plan's list of expenses (it also holds the registered
// contributions, which derive from other classes).

#include <cstdint>
#include <memory>
#include <string>

#include "core/assumption_source.h"
#include "core/capped_amount.h"
#include "core/detail.h"
#include "plan/fin_obj.h"

class CAccount;
class CPlanDocument;

class CExpense : public CFinObj {
    DECLARE_SERIAL(CExpense)
public:
    static constexpr uint16_t kSchema = 0x2BC;
    static constexpr uint8_t kVersion = 2;

    // An expense being read: no amount, no details, no account.
    CExpense() = default;
    // A yearly amount as of today's month, growing with inflation, no cap.
    CExpense(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
             CEffGen* source2, CCell amount);
    // A share of the salaries of the persons (a kind set of owner bits).
    CExpense(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1,
             CEffGen* source2, CCell percent, const CFlagSet& persons);
    // The amount and the details are copied, the linked account shared.
    CExpense(const CExpense&) = default;
    CExpense& operator=(const CExpense&) = default;
    ~CExpense() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CExpense>(*this); }

    // Block of schema 0x2BC, version 2: the financial-object block, the
    // capped amount's block, the detail lines' block, the linked account (an
    // object reference). Version 1 has no account: a savings expense read
    // from it gets a new account "~" + its name from the plan.
    void Serialize(CArchive& ar) override;

    void SetInUse(uint32_t inUse) override;
    void SetName(const std::string& name) override;
    // An expense's own dirty bits, or its amount's: a change of the amount or
    // its cap makes the expense dirty.
    bool TestFlagBit(uint16_t bits) const override;
    void ClearFlags(uint16_t bits) override;
    // "expenses due to %1" for an effect of kinds exactly {1, 12} or {1, 16}.
    void GetName(std::string& out, const CEffect* effect) const override;
    using CEffGen::GetName;
    // Events 7, 12 and 13 (the factors and the stop date) dirty an expense
    // that reaches the date they act from; event 1 dirties a living expense
    // when a retirement moves and its factor is not 1, or a death moves and
    // the survivor factor is not 1.
    void OnPlanEvent(int event, PlanEventData data) override;
    // One outflow, filed when some year is not zero.
    void BuildEffects(CPlanContext& plan) override;
    // An audit effect for kinds meeting the savings kinds (every outflow).
    std::unique_ptr<CEffect> NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                       CEffGen* generator, CEffGen* counterpart, CEffGen* link) override;
    // Date checks (bit 8; not for the before-retirement rough estimate),
    // column headings (bit 1) and the detail row (bit 2).
    void AddReportRows(CReportDef& report) override;

    CCappedAmt* GetCappedAmt() const override { return &m_amount; }
    // The expense's yearly series, adjusted and prorated; null when it has
    // no months or no amount, for the plan given (a share of salary reads its
    // salaries). A living expense stops and scales by the settings of the
    // plan's document (a plan without one: it runs unchanged).
    std::unique_ptr<CEffect> MakeEffect(CPlanContext& plan);
    // The expense's total over its life in today's dollars (each year
    // rounded); first receives the first month it counts from.
    CCell GetTotalCost(CPlanContext& plan, CSDate& first);
    // A register column's text: the percent, or the amount today (the cap's
    // when smaller and withCap is set).
    std::string FormatAmountText(int percentDecimals, int moneyDecimals, bool withCap) const;

    CAccount* GetLinkedAccount() const { return m_account; }
    void SetLinkedAccount(CAccount* account) { m_account = account; }
    CDetailA& GetDetails() { return m_details; }
    const CDetailA& GetDetails() const { return m_details; }

    // What-if assumption 301: a savings deposit's yearly amount, or its
    // share of salary (a fraction, "percent" below), as a CCell. Every other
    // id gets the interface's default answer.
    static constexpr uint32_t kSavingsAssumptionId = 301;
    static constexpr int16_t kSavingsAssumptionSortKey = 50;
    // One item while the expense is in use (or the plan is a RapidoPlan),
    // its kinds are exactly {1, 9} and it is not the spouse's in a plan
    // without one.
    void AssumptionAddItems(CAssumptionList& list) override;
    bool AssumptionOwns(uint32_t id) const override { return id == kSavingsAssumptionId; }
    // The percent, or the amount today.
    AssumptionValuePtr AssumptionCurrentValue(uint32_t id) override;
    // A percentage for a percent, else an amount.
    void AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record) override;
    // In a RapidoPlan a value of 0 takes the expense out of use and any
    // other puts it in use.
    void AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record) override;
    // A fraction (1) or an amount (2).
    int16_t AssumptionValueKind(uint32_t id) override;
    // An amount may go past its favourable end; a percent never.
    bool AssumptionCanSolve(uint32_t id, SolveDirection direction) override;
    // 0 to 1.0, or 0 to 99999999.99.
    void AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high) override;
    // 0.005, or 500.
    AssumptionValuePtr AssumptionSpinStep(uint32_t id) override;
    // More savings help the plan: 1.0, or the amount today + 2500; 0 hurts.
    AssumptionValuePtr AssumptionFavourableLimit(uint32_t id) override;
    AssumptionValuePtr AssumptionUnfavourableLimit(uint32_t id) override;
    // The secant step on steps of 0.5 % (capped at 100 %) or of 500; a trial
    // not above 0 becomes 0.
    void AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                             CCell resultB, AssumptionValue* trial) override;
    // A percent with one decimal, or money.
    std::string AssumptionFormat(uint32_t id, const AssumptionValue* value) override;
    // "%1 (%2-%3):" with the name and the years for kinds exactly {1, 9}, else
    // the name; then " (% of salary)" or " ($)".
    std::string AssumptionName(uint32_t id) override;

    bool IsLivingExpense() const;
    // Kinds containing {1, 9}; the what-if assumption needs them exactly.
    bool IsSavings() const;
    bool IsExactlySavings() const;

private:
    bool IsPercentAssumption() const { return m_amount.AsPctOfSalary() != nullptr; }
    CCell SavingsAssumptionValue() const;

    // Owned by the expense; mutable because the base's amount shortcut is a
    // const query that hands out the amount to be set.
    mutable CCappedAmt m_amount;
    CDetailA m_details;
    CAccount* m_account = nullptr;
};

class CExpenseA : public CFinObjA {
    DECLARE_SERIAL(CExpenseA)
public:
    static constexpr uint16_t kSchema = 0xA3;

    CExpenseA() = default;
    CExpenseA(const CExpenseA&) = default;
    CExpenseA& operator=(const CExpenseA&) = default;
    ~CExpenseA() override = default;

    // Block of schema 0xA3, version 1, around the financial-object list's
    // block; loading refuses elements that are not financial objects (the
    // registered contributions are no expenses).
    void Serialize(CArchive& ar) override;
};
