#pragma once
// CRrspContrib: a person's contributions to a registered retirement savings
// plan held in a tax-deferred account. A matching contribution with three
// rules of its own:
// - the money may go into the other person's tax-deferred portfolio (a
//   spousal RRSP);
// - it may be set to use the whole RRSP room each year (maximise), which the
//   account applies (ApplyRrspRoom) once the plan's RRSP limit and
//   contribution series exist;
// - its effects are built one regeneration pass after it was first found
//   dirty (dirty bit 0x20 alternates).
// Its legal limit is the RRSP room: the combined cap holds a copy of the
// application's RRSP limit but cuts nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "tax/matching_contrib.h"

class CRrspContrib : public CMatchingContrib, public CRrspContribution {
    DECLARE_SERIAL(CRrspContrib)
public:
    static constexpr uint16_t kSchema = 0x16D;
    static constexpr uint8_t kVersion = 2;
    // The dirty bit of the deferred build.
    static constexpr uint16_t kFlagDeferredBuild = 0x20;

    // A contribution being read. A new contribution has its first build
    // request still ahead: bit 0x20 starts clear.
    CRrspContrib() { CEffGen::ClearFlags(kFlagDeferredBuild); }
    // The pre-tax share percent of the owner's salaries {0, 6, 8, 9} into the
    // target portfolio, not maximised, the application's RRSP limit as its
    // combined cap; named "%1 RRSP" with the owner's possessive, " (spousal)"
    // added when the target is not the owner's own tax-deferred portfolio.
    CRrspContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell percent = 0.0);
    CRrspContrib(const CRrspContrib& other) = default;
    CRrspContrib& operator=(const CRrspContrib& other) = default;
    ~CRrspContrib() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CRrspContrib>(*this); }

    // Block of schema 0x16D, version 2, after the matching block: maximise
    // (32 bits). Version 1 has none: not maximised.
    void Serialize(CArchive& ar) override;
    // The base handling; a contribution that changed (14) dirties it too.
    void OnPlanEvent(int event, PlanEventData data) override;
    // Deferred: without bit 0x20 the bit is set (on this object only) and
    // nothing is built; with it the bit is cleared and the matching build
    // runs.
    void BuildEffects(CPlanContext& plan) override;
    // Whether the next build request builds (bit 0x20 set): the last one put
    // the build off, or none came yet.
    bool BuildsOnNextRequest() const { return CEffGen::TestFlagBit(kFlagDeferredBuild); }
    // "Most allowed" when maximised, else the pre-tax amount's text.
    std::string FormatAmountText() const override;
    // The RRSP room is the limit: no dollar or percent limit of its own, and
    // no combined cut.
    CCell GetDollarLimit() const override;
    CCell GetPercentLimit() const override { return 1.0; }
    void ApplyCombinedCap(CPlanContext&) override {}
    // January of the year in which the annuitant (the owner of the target
    // portfolio) reaches the first minimum-distribution age, within the start
    // and end of the plan.
    CSDate GetLatestEnd() const override;
    CRrspContribution* AsRrsp() override { return this; }
    int16_t GetPlanKind() const override { return kPlanRrsp; }
    // In percent form the RRSP limit's share of salary; in dollar form the
    // dollar limit.
    AssumptionValuePtr AssumptionFavourableLimit(uint32_t id) override;

    // The combined cap becomes a copy of the application's RRSP limit, its
    // share of salary of the owner's salaries; the object is marked dirty.
    void ApplyRrspCaps();

    // CRrspContribution.
    bool IsSpousal() const override;
    // Renames it ("%1 RRSP", " (spousal)") and moves its money to the other
    // person's tax-deferred portfolio (spousal) or the owner's own.
    void SetSpousal(bool spousal) override;
    bool IsMaximised() const override { return m_maximise != 0; }
    // Broadcasts event 14 with the contribution on a change.
    void SetMaximise(bool maximise) override;
    // When maximised: each year's employee share, match and gift set so that
    // together they use the contributor's RRSP room, the plan's RRSP limit
    // and contribution series changed to match.
    bool ApplyRrspRoom(CPlanContext& plan) override;

private:
    // The first person's tax-deferred portfolio, or the spouse's, of its own
    // plan; of the current plan while no list holds it (being made).
    CEffGen* TaxDefPortfolio(bool spouse) const;
    // The owner is exactly the spouse.
    bool IsSpouseContribution() const { return IsSpouseOwner() && !IsFirstPersonOwner(); }
    std::string RrspName(bool spousal) const;
    // Builds the employee share once with a token amount to get its effect,
    // then puts the share back; false when it still files none.
    bool MakeEmployeeFlow(CPlanContext& plan, CExpense& preTax, CSDate planStart, Flows& flows);

    uint32_t m_maximise = 0;
};
