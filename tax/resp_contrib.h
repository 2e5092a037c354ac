#pragma once
// CRespContrib: the yearly contribution to a registered education savings
// plan for one child of the plan. A matching contribution whose match is
// the government grant: the grant percentage of the contributions, at most
// the grant percentage of the first dollars the constants name each year,
// until January of the year the child reaches the grant age. The money goes
// into the child's portfolio, found (or made) by the beneficiary's name; the
// annual limit holds both the family's share and the whole.

#include <cstdint>
#include <memory>
#include <string>

#include "tax/matching_contrib.h"

class CRespContrib : public CMatchingContrib, public CRespContribution {
    DECLARE_SERIAL(CRespContrib)
public:
    static constexpr uint16_t kSchema = 0x171;
    static constexpr uint8_t kVersion = 1;

    // A contribution being read.
    CRespContrib() = default;
    // Both employee shares dollar amounts (the family's without growth), the
    // grant set up; the beneficiary the child of the given portfolio, else
    // the plan's first dependant, else none; named "%1 RESP" after it.
    CRespContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* childPortfolio);
    CRespContrib(const CRespContrib& other) = default;
    CRespContrib& operator=(const CRespContrib& other) = default;
    ~CRespContrib() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CRespContrib>(*this); }

    // Block of schema 0x171, version 1: the matching block, then the
    // beneficiary's name. Plan files before 1.2 hold the matching block
    // alone.
    void Serialize(CArchive& ar) override;
    // The base handling; a dependant that changed (8): renamed from the
    // beneficiary's name, the beneficiary follows; the beneficiary itself
    // changed otherwise, the grant is set up again.
    void OnPlanEvent(int event, PlanEventData data) override;
    CCell GetPercentLimit() const override { return 1.0; }
    CRespContribution* AsResp() override { return this; }
    int16_t GetPlanKind() const override { return kPlanResp; }
    // The grant: the family's share held to the annual limit, the match at
    // the grant percentage up to the yearly grant until GrantEndDate, the
    // whole held to the annual limit.
    void ApplyPlanLimits() override;
    // "%1: Government match", "%1: After-tax match", "%1: Government grant".
    void SetEmployerNames(const std::string& name) override;
    // January of the later of the beneficiary's birth and the start of the
    // plan; the beneficiary's last contribution date. Without a beneficiary,
    // January of the start and of the end of the plan.
    CSDate GetEarliestStart() const override;
    CSDate GetLatestEnd() const override;
    // January of the year the beneficiary reaches the grant age (or the end
    // of the plan); January of the end of the plan without a beneficiary.
    CSDate GrantEndDate() const;

    // CRespContribution.
    std::string GetBeneficiaryName() const override { return m_beneficiaryName; }
    // A new name moves the money to that child's portfolio and sets the
    // grant up again.
    void SetBeneficiaryName(const std::string& name) override;
    CDependent* FindBeneficiary() const override;
    CEffGen* GetChildPortfolio() override;
    // The match's cap becomes a schedule of the yearly grant from today to
    // GrantEndDate and nothing after it.
    void SetGrant(CCell percent, CCell firstDollars) override;

private:
    // The match at the percent up to the percent of the first dollars from
    // today until GrantEndDate.
    void ReplaceGrant(CCell percent, CCell firstDollars);

    std::string m_beneficiaryName;
};
