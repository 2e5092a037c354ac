#pragma once
// CEmployerMatch: what an employer adds to an employee's registered-plan
// contribution, as a share (the match percent, 1.0 = 100 %) of it, limited
// each year by the match cap: a share of the persons' salary or a dollar
// amount. The contribution that owns it sets its amount from its own
// (SetFromContribution) and fits contribution and matches into the year's
// contribution limit (FitToLimit, FitTwoToLimit) while it builds.
//
// The fitting works on the yearly series the contribution builds: the
// limit L, the combined contributions B, the employee's contribution Q, the
// match M and the match's copy N. A year is fitted only when it exceeds the
// limit; the amounts a year was cut in get reason 12 (limited).

#include <memory>
#include <string>

#include "plan/income.h"

class CEmployerMatch : public CIncome {
    DECLARE_SERIAL(CEmployerMatch)
public:
    static constexpr uint16_t kSchema = 0x167;
    static constexpr uint8_t kVersion = 2;

    CEmployerMatch() = default;
    // A share of the persons' salaries (0 until the contribution sets it),
    // kinds and outflow kinds each joined with the persons; the cap a share
    // capPercent of the persons' salaries.
    CEmployerMatch(const std::string& name, const CFlagSet& kinds, const CFlagSet& outflowKinds, CSDate start,
                   CSDate end, CEffGen* source, CCell matchPercent, CCell capPercent, const CFlagSet& persons);
    // The match cap is cloned.
    CEmployerMatch(const CEmployerMatch&) = default;
    CEmployerMatch& operator=(const CEmployerMatch&) = default;
    ~CEmployerMatch() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CEmployerMatch>(*this); }

    // Block of schema 0x167, version 2, after the income block: the match
    // percent (8 bytes), then the match cap's block. Version 1 holds a cap
    // percent (8 bytes) instead, a share of the owner's salaries.
    void Serialize(CArchive& ar) override;
    // Its own flags, the amount's, then the match cap's.
    bool TestFlagBit(uint16_t bits) const override;
    void ClearFlags(uint16_t bits) override;
    // The income's effect limited year by year by the match cap: match
    // percent x cap percent of the salaries, or the dollar amount (compared
    // over a whole first year).
    std::unique_ptr<CEffect> MakeEffect(CPlanContext& plan, CSDate from, CSDate to) override;

    // The match's amount follows the contribution's: match percent x its
    // share of salary (for the persons), or x its dollar amount; a dollar cap
    // of the contribution becomes the match cap, times the match percent.
    void SetFromContribution(const CCappedAmt& contribution, const CFlagSet& persons);
    // True on a change, which marks the match dirty.
    bool SetMatchPercent(CCell percent);
    CCell GetMatchPercent() const { return m_matchPercent; }
    // The share of salary of the match cap; 0 for a dollar cap.
    CCell GetCapPercent() const;
    CCappedAmt& GetMatchCap() { return m_matchCap; }
    const CCappedAmt& GetMatchCap() const { return m_matchCap; }

    // Cuts the years that exceed the limit: the contribution to what the
    // limit leaves (r: the share of the contribution that also counts against
    // it), the match to its share of that, a match its cap holds lower kept.
    void FitToLimit(CCell r, const CCellA& limit, CCellA& combined, CCellA& contribution, CCellA& match,
                    CCellA& matchCopy) const;
    // The same with a second contribution X and its match Y (copy Z, match
    // percent m2): the second pair gets the room the first leaves; when the
    // first leaves none, both of the second go to 0 and the first is fitted.
    // Without a second contribution, FitToLimit.
    void FitTwoToLimit(CCell r, const CCellA& limit, CCellA& combined, CCellA& contribution, CCellA& match,
                       CCellA& matchCopy, CCell m2, CCellA* second, CCellA& secondMatch, CCellA& secondMatchCopy) const;

private:
    CCell m_matchPercent;
    CCappedAmt m_matchCap;
};
