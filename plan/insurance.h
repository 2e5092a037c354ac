#pragma once
// CInsurance: one life-insurance policy on the life of the first person or of
// the spouse: term insurance (a death benefit for a period) or permanent
// insurance (a death benefit and a cash value the policy pays out when it
// ends before the insured dies). It owns two children that carry its cash
// flows: the death benefit, a special income paid into the survivor's
// taxable portfolio in the month of the insured's death, and the premiums,
// an expense. The policy itself files the cash-value balance and, for a
// permanent policy ending before the death, the cash-out with its tax.
//
// Premiums are fixed, or annual renewable: they follow the rate table of
// renewable_premium.h year by year from the premium start, the first 60
// dollars of a premium of 60 or more staying fixed. The entered premium is
// always the premium at the premium start.
//
// CInsuranceA: the plan's policies.

#include <cstdint>
#include <memory>
#include <string>

#include "core/indexed_fct.h"
#include "plan/super_fin_obj.h"

class CExpense;
class CPlanContext;
class CPlanDocument;
class CSpecialInc;
class CStrDateA;

class CInsurance : public CSuperFinObj {
    DECLARE_SERIAL(CInsurance)
public:
    static constexpr uint16_t kSchema = 0x194;
    static constexpr uint8_t kVersion = 1;

    // A policy being read: no children, an empty cash-value schedule.
    CInsurance();
    // A new policy with its two children: the benefit paid at the insured's
    // death into the other person's taxable portfolio, tax-free; the premium
    // from the start to the premium end.
    CInsurance(const std::string& name, CSDate start, CSDate end, CSDate premiumEnd, CCell annualPremium,
               CCell deathBenefit, bool term, bool annualRenewable, bool insuredIsFirstPerson);
    // Copies hold copies of both children at the same indexes.
    CInsurance(const CInsurance&) = default;
    CInsurance& operator=(const CInsurance&) = default;
    ~CInsurance() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CInsurance>(*this); }

    // Block of schema 0x194, version 1: the composite block with the
    // children, the term and renewable flags (32 bits), the cash-value
    // schedule, the benefit and premium child indexes (16 bits), the insured
    // flag (32 bits) and the cash-value entry interval (16 bits). Indexes
    // that do not name a special income and an expense among the children
    // raise the archive error.
    void Serialize(CArchive& ar) override;
    // Detail rows (bit 2): the date range, the benefit, the premium now and,
    // for permanent insurance, the premium end and the cash values today and
    // at the end. Without bit 2 the composite's date checks.
    void AddReportRows(CReportDef& report) override;
    // Event 1 keeps the premium on the policy's dates, the benefit in or out
    // of use by the death, and the renewable schedule on the insured's ages;
    // event 6 (tax data) rebuilds.
    void OnPlanEvent(int event, PlanEventData data) override;
    // The children's flows, the cash-value balance and the cash-out.
    void BuildEffects(CPlanContext& plan) override;
    // The policy's dates; the premium follows the start (and a term policy's
    // end), the benefit's use follows both.
    void SetStartDate(CSDate start) override;
    void SetEndDate(CSDate end) override;
    void SetName(const std::string& name) override;

    // The children; null only in a policy being read.
    CSpecialInc* GetBenefit() const;
    CExpense* GetPremium() const;

    CCell GetDeathBenefit() const;
    CSDate GetBenefitStart() const;
    CSDate GetBenefitEnd() const;
    CSDate GetPremiumStart() const;
    CSDate GetPremiumEnd() const;
    // The premium at the premium start, at a date, today; never below 0.
    CCell GetFirstPremium() const;
    CCell GetPremiumAt(CSDate date) const;
    CCell GetPremiumNow() const;
    // 0 for term insurance; else the scheduled value at the date (today when
    // unset), never below 0.
    CCell GetCashValueAt(CSDate date) const;
    // 0 for term insurance; else the whole years of premiums paid from the
    // policy's start to the date (today when unset, at most the premium end)
    // times the first premium.
    CCell GetTotalPremiumsAt(CSDate date) const;

    bool IsTerm() const { return m_term != 0; }
    bool IsAnnualRenewable() const { return m_annualRenewable != 0; }
    bool IsInsuredFirstPerson() const { return m_insuredIsFirstPerson != 0; }
    int16_t GetCashValueInterval() const { return m_cashValueInterval; }
    // The cash values the user entered (dated values, no growth).
    CIndexedFct& GetCashValues() { return m_cashValues; }
    const CIndexedFct& GetCashValues() const { return m_cashValues; }

    // Setters; a change marks the policy dirty.
    void SetDeathBenefit(CCell amount);
    // Not before the policy's start; a renewable premium keeps meaning the
    // premium at the (new) start.
    void SetPremiumStart(CSDate date);
    // Not after the policy's end.
    void SetPremiumEnd(CSDate date);
    void SetAnnualRenewable(bool renewable);
    // A term policy's premiums end with it.
    void SetTerm(bool term);
    // Which entry interval the user chose for the cash values (0-2).
    void SetCashValueInterval(int16_t interval);
    // Moves the policy to the other person: owner bits, the benefit's date
    // (that person's death) and the benefit's deposit (the new survivor's
    // taxable portfolio).
    void SetInsuredPerson(bool firstPerson);
    // Out of use at once; back in use only while the death lies within the
    // policy's period.
    void SetBenefitInUse(bool inUse);

    // The benefit is in use exactly when the insured's death month lies
    // within the policy's period.
    void SyncBenefitInUse();
    // The premium's amount for an annual premium (today's dollars; a negative
    // one counts as 0): fixed, or the renewable schedule by the insured's age.
    void BuildPremiumSchedule(CCell annualPremium);
    // A renewable premium whose start moved: the premium at the old start
    // scaled by the rates of the ages at both starts becomes the premium at
    // the new one.
    void RebaseRenewablePremium(CSDate newStart, CSDate oldStart);

private:
    CFinObj* ChildAt(int16_t index) const;
    // The insured's birth month, sex and smoking.
    CSDate InsuredBirth() const;
    bool InsuredIsFemale() const;
    bool InsuredSmokes() const;
    CCell RateAt(int age) const;
    CSDate InsuredDeathRef() const;
    // The insured's own taxable portfolio, which the cash-out goes to.
    CEffGen* OwnPort(CPlanDocument* doc) const;
    void BuildCashValue(CPlanContext& plan, CSDate start, CSDate balanceEnd);
    // The cash value paid out at the policy's end, read in the plan's event dates.
    void BuildCashOut(CPlanContext& plan, const CStrDateA* events);

    uint32_t m_term = 1;
    uint32_t m_annualRenewable = 1;
    CIndexedFct m_cashValues;
    int16_t m_benefitIndex = -1;
    int16_t m_premiumIndex = -1;
    uint32_t m_insuredIsFirstPerson = 1;
    int16_t m_cashValueInterval = 0;
};

class CInsuranceA : public CFinObjA {
    DECLARE_SERIAL(CInsuranceA)
public:
    static constexpr uint16_t kSchema = 0xA9;

    CInsuranceA() = default;
    CInsuranceA(const CInsuranceA&) = default;
    CInsuranceA& operator=(const CInsuranceA&) = default;
    ~CInsuranceA() override = default;

    CInsurance* GetPolicy(int index) const { return GetArrayElement<CInsurance>(index); }

    // Block of schema 0xA9, version 1, around the financial-object list's
    // block; loading refuses elements that are not policies.
    void Serialize(CArchive& ar) override;
};
