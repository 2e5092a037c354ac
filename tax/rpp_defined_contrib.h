#pragma once
// CRppDefinedContrib: a person's contributions to a defined-contribution
// (money-purchase) registered pension plan, with the employer's match and
// gift; employee and employer money together are held to the legal RPP
// limit.

#include <cstdint>
#include <memory>

#include "tax/matching_contrib.h"

class CRppDefinedContrib : public CMatchingContrib {
    DECLARE_SERIAL(CRppDefinedContrib)
public:
    static constexpr uint16_t kSchema = 0x16E;
    static constexpr uint8_t kVersion = 1;

    // A plan being read.
    CRppDefinedContrib() = default;
    // 0 % of the owner's employment salaries, the application's
    // defined-contribution limit, named "%1 RPP Defined Contribution" with
    // the owner's possessive.
    CRppDefinedContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target);
    CRppDefinedContrib(const CRppDefinedContrib&) = default;
    CRppDefinedContrib& operator=(const CRppDefinedContrib&) = default;
    // The plan hears that a contribution went away (event 14).
    ~CRppDefinedContrib() override;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CRppDefinedContrib>(*this); }

    // Block of schema 0x16E, version 1, around the matching contribution's.
    // Plan files before 1.2 hold the matching contribution's block alone.
    void Serialize(CArchive& ar) override;
    // The combined cap's dollar amount today.
    CCell GetDollarLimit() const override { return CombinedDollarLimit(); }
    CRppDefinedContrib* AsRppDefinedContrib() override { return this; }
    int16_t GetPlanKind() const override { return kPlanRppDefinedContribution; }
    void ApplyPlanLimits() override { ApplyRppCaps(); }

    // The combined cap becomes a copy of the application's
    // defined-contribution limit.
    void ApplyRppCaps();
};
