#pragma once
// CDpspContrib: a deferred profit sharing plan. Only the employer pays in:
// the employee share is always 0 and the employer's money is the gift of
// the matching contribution, shown as profit sharing. Employee and employer
// money together are held to the legal DPSP limit.

#include <cstdint>
#include <memory>
#include <string>

#include "tax/matching_contrib.h"

class CDpspContrib : public CMatchingContrib {
    DECLARE_SERIAL(CDpspContrib)
public:
    static constexpr uint16_t kSchema = 0x170;
    static constexpr uint8_t kVersion = 2;

    // A plan being read.
    CDpspContrib() = default;
    // No employee share, the application's DPSP limit, named "%1 DPSP" with
    // the owner's possessive.
    CDpspContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target);
    CDpspContrib(const CDpspContrib&) = default;
    CDpspContrib& operator=(const CDpspContrib&) = default;
    // The plan hears that a contribution went away (event 14).
    ~CDpspContrib() override;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CDpspContrib>(*this); }

    // Block of schema 0x170, version 2, around the matching contribution's.
    // Version 1 held the employer's share of salary in the pre-tax share: it
    // moves to the gift, which is named as profit sharing, and the pre-tax
    // share becomes 0.
    void Serialize(CArchive& ar) override;
    // The contribution, the pre-tax and after-tax shares are named as the
    // base names them, and the gift takes the name; the matches keep theirs.
    void SetName(const std::string& name) override;
    // The gift's share of salary.
    std::string FormatAmountText() const override;
    // The summary shows no employee amount.
    void AddSummaryCells(CReportDef&) const override {}
    CDpspContrib* AsDpsp() override { return this; }
    int16_t GetPlanKind() const override { return kPlanDpsp; }
    bool HasSeveralParts() const override { return true; }
    // The pre-tax share back to 0 % of the owner's salaries.
    void ResetPlanShares() override;
    void ApplyPlanLimits() override;
    // A DPSP offers no what-if assumption.
    void AssumptionAddItems(CAssumptionList&) override {}

    // The combined cap becomes a copy of the application's DPSP limit.
    void ApplyDpspCaps();
};
