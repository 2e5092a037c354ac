#pragma once
// CRppDefinedBenefit: a person's contributions to a defined-benefit
// registered pension plan. Only the employee pays in here (no employer
// parts); the pre-tax amount is held to the legal RPP limit, and the plan
// carries the yearly pension adjustment it reports, which the person's
// pension-adjustment series reads whether or not the employee contributes.

#include <cstdint>
#include <memory>

#include "core/cap.h"
#include "core/indexed_amount.h"
#include "tax/tax_def_contrib.h"

class CRppDefinedBenefit : public CTaxDefContrib {
    DECLARE_SERIAL(CRppDefinedBenefit)
public:
    static constexpr uint16_t kSchema = 0x16F;
    static constexpr uint8_t kVersion = 1;

    // A plan being read.
    CRppDefinedBenefit() = default;
    // 0 % of the owner's employment salaries, the application's
    // defined-benefit limit, no pension adjustment, named "%1 RPP Defined
    // Benefit" with the owner's possessive.
    CRppDefinedBenefit(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target);
    CRppDefinedBenefit(const CRppDefinedBenefit&) = default;
    CRppDefinedBenefit& operator=(const CRppDefinedBenefit&) = default;
    ~CRppDefinedBenefit() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CRppDefinedBenefit>(*this); }

    // Block of schema 0x16F, version 1: the base's block, then the limit and
    // the pension adjustment, each in its own block.
    void Serialize(CArchive& ar) override;
    // The employee flows, the pre-tax one then held to the limit: its dollar
    // part compared with the first year at its whole-year rate, then its
    // share of salary.
    void BuildEffects(CPlanContext& plan) override;
    // Report bit 64: the years the owner neither contributed nor paid CPP;
    // without it the base's rows.
    void AddReportRows(CReportDef& report) override;

    // The limit's dollar part today and its share of salary.
    CCell GetDollarLimit() const override { return CombinedDollarLimit(); }
    CCell GetPercentLimit() const override { return CombinedPercentLimit(); }
    CCap* GetCombinedCap() const override { return &m_combinedCap; }
    void ApplyPlanLimits() override { ApplyRppCaps(); }
    CRppDefinedBenefit* AsRppDefinedBenefit() override { return this; }
    int16_t GetPlanKind() const override { return kPlanRppDefinedBenefit; }
    // A defined-benefit plan offers no what-if assumption.
    void AssumptionAddItems(CAssumptionList&) override {}

    // The limit becomes a copy of the application's defined-benefit limit.
    void ApplyRppCaps();

    // The plan's yearly pension adjustment: an amount as of a date, indexed
    // by a rate. The setters mark the plan dirty on a change.
    const CIndexedAmt& GetPensionAdjustment() const { return m_pensionAdjustment; }
    void SetPensionAdjustment(CCell amount);
    void SetPensionAdjustmentStart(CSDate asOf);
    void SetPensionAdjustmentRate(const RateSpec& rate);

private:
    // The first outflow of the pre-tax child held to the limit.
    void LimitEmployeeShare(CPlanContext& plan);

    // Mutable: the contribution interface hands the limit out for editing
    // from a const query.
    mutable CCap m_combinedCap;
    CIndexedAmt m_pensionAdjustment;
};
