#pragma once
// CPension: an employer pension paid to one person from a start age until
// that person's death, and, as a survivor benefit, a share of it to the other
// person from then to the end of the plan. Its amount is an indexed amount
// that grows by its first rate until the pension starts and by the index rate
// from the start on (the switch date always follows the start), capped by a
// copy of the application's maximum pension. The start follows the owner's
// birth date at a fixed age, the end is the owner's death event.
//
// A pension whose contributions flag is set announces every change of itself
// as plan event 14, as the registered-plan objects that read it must rebuild.
//
// CPensionA: the plan's pensions; removing one with the contributions flag
// announces event 14 too.

#include <cstdint>
#include <memory>
#include <string>

#include "plan/income.h"

class CPension : public CIncome {
    DECLARE_SERIAL(CPension)
public:
    static constexpr uint16_t kSchema = 0x25B;
    static constexpr uint8_t kVersion = 2;

    CPension() = default;
    // Amount 0 as of today, no sources; starting at the owner's age, ending
    // at the owner's death, indexed at a fixed 0 % once started; capped by
    // the application's maximum pension (when the constants are installed).
    CPension(const std::string& name, const CFlagSet& kinds, int16_t startAge);
    CPension(const CPension&) = default;
    CPension& operator=(const CPension&) = default;
    ~CPension() override = default;

    // "<owner's possessive> Pension" at the age of string-table text 6117.
    static std::unique_ptr<CPension> CreateForPerson(const CFlagSet& kinds);

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CPension>(*this); }

    // Block of schema 0x25B, version 2, after the income block: survivor flag
    // (32 bits), survivor percent (16 bits), spare flag, contributions flag
    // (32 bits each), spare amount (8 bytes), amount-dated-today flag (32
    // bits). Version 1 holds the first two; the flags then read as 1, the
    // spare amount 0.
    void Serialize(CArchive& ar) override;
    // Heading cells and the detail row: amount today, index rate, and outside
    // RapidoPlan the contributions flag and, with a spouse, the survivor share.
    void AddReportRows(CReportDef& report) override;
    // The survivor effect is "survivor's benefits from <name>".
    void GetName(std::string& out, const CEffect* effect) const override;
    using CIncome::GetName;
    // A new owner: the start moves to the new owner's same whole age, the
    // end to the new owner's death.
    bool SetKinds(const CFlagSet& kinds) override;
    // With the contributions flag set, announces event 14.
    void MarkDirty(uint16_t bits) override;
    // The owner's birth date moving keeps the start age; with a survivor
    // benefit a death, a birth or the spouse joining or leaving dirties it.
    void OnPlanEvent(int event, PlanEventData data) override;
    // The owner's benefit and the survivor's, as plain inflows.
    void BuildEffects(CPlanContext& plan) override;
    // The switch to the index rate follows the start, and so does the
    // amount's as-of date unless the amount is in today's dollars.
    void SetStartDate(CSDate start) override;
    // Pensions make plain effects.
    std::unique_ptr<CEffect> NewEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end,
                                       CEffGen* generator, CEffGen* counterpart, CEffGen* link) override;

    // Whole years from the owner's birth to the start; 0 when the start is
    // not after the birth.
    int16_t GetStartAge() const;
    void SetStartAge(int16_t age);

    // Setters: true on a change, which marks the pension dirty.
    bool SetAmount(CCell amount);
    CCell GetAmount() const;
    bool SetAmountDate(CSDate asOf);
    bool SetAmountDatedToday(uint32_t datedToday);
    bool SetIndexRate(const RateSpec& rate);
    RateSpec GetIndexRate() const;
    bool SetSurvivorBenefit(uint32_t on);
    // Marks the pension dirty only while the survivor benefit is on.
    bool SetSurvivorPercent(uint16_t percent);
    bool SetContributions(uint32_t on);

    bool HasSurvivorBenefit() const { return m_survivor != 0; }
    uint16_t GetSurvivorPercent() const { return m_survivorPercent; }
    bool HasContributions() const { return m_contributions != 0; }
    bool IsAmountDatedToday() const { return m_datedToday != 0; }

private:
    CSDate OwnerBirthDate() const;
    // The owner's death event, where a pension ends.
    CSDate OwnerDeath() const;
    // Each for an owner the plan includes (BuildEffects asks), with no range
    // limits for unset dates; null when there is none.
    std::unique_ptr<CEffect> MakeMainEffect(CPlanContext& plan, CSDate from, CSDate to);
    std::unique_ptr<CEffect> MakeSurvivorEffect(CPlanContext& plan, CSDate from, CSDate to);

    uint32_t m_survivor = 1;
    uint16_t m_survivorPercent = 100;
    uint32_t m_spareFlag = 1;
    uint32_t m_contributions = 0;
    CCell m_spareAmount;
    uint32_t m_datedToday = 1;
};

class CPensionA : public CIncomeA {
    DECLARE_SERIAL(CPensionA)
public:
    static constexpr uint16_t kSchema = 0xA7;

    CPensionA() = default;
    CPensionA(const CPensionA&) = default;
    CPensionA& operator=(const CPensionA&) = default;
    ~CPensionA() override = default;

    CPension* GetPension(int index) const { return GetArrayElement<CPension>(index); }

    // Block of schema 0xA7, version 1, around the income list's block;
    // loading refuses elements that are not pensions.
    void Serialize(CArchive& ar) override;
    // Removes and deletes the pension; one with the contributions flag
    // announces event 14.
    void RemoveAt(int index) override;
};
