#pragma once
// CMatchingContrib: a registered contribution to which an employer (or, for
// an RESP, the government) adds money of its own: a match of the pre-tax
// share, a match of the after-tax share, and a gift paid regardless of the
// employee (profit sharing). Each employer part is a child income that
// brings the money in and deposits it into the same plan. A combined cap
// limits employee and employer money together; every build cuts the year's
// flows down to it.
//
// Kinds of the employer children, each with the owner bit:
//   match            income {0, 7, 27}, deposit {1, 18} with the deposit kinds
//   after-tax match  income {0, 7, 28}, deposit {1, 19} with the deposit kinds
//   gift             income {0, 7, 29}, deposit {1, 34} with the deposit kinds
// The RRSP, RESP, DPSP and defined-contribution pension plans derive from it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/cap.h"
#include "core/cell_array.h"
#include "tax/tax_def_contrib.h"

class CEffect;
class CEmployerGift;
class CEmployerMatch;

class CMatchingContrib : public CTaxDefContrib, public CMatchingContribution {
    DECLARE_SERIAL(CMatchingContrib)
public:
    static constexpr uint16_t kSchema = 0x161;
    static constexpr uint8_t kVersion = 4;

    // A contribution being read: no children, an empty cap.
    CMatchingContrib() = default;
    // The pre-tax share percent of the owner's salaries of salaryKinds;
    // deposit kinds {6}; the three employer parts at rate 0; no combined cap.
    CMatchingContrib(const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell percent,
                     const CFlagSet& salaryKinds);
    // The same with both employee shares indexed dollar amounts (an RESP).
    CMatchingContrib(DollarForm, const CFlagSet& owner, CSDate start, CSDate end, CEffGen* target, CCell amount,
                     const CFlagSet& salaryKinds);
    // Copies hold clones of the children and of the cap, and share the account.
    CMatchingContrib(const CMatchingContrib& other);
    CMatchingContrib& operator=(const CMatchingContrib& other);
    ~CMatchingContrib() override;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CMatchingContrib>(*this); }

    // Block of schema 0x161, version 4, after the base's block: the match
    // index and the gift index (16 bits each), the combined cap's block, the
    // after-tax match index (16 bits). Version 1 has no after-tax match,
    // which is made anew; below version 4 the employer parts get their kinds
    // again and the match loses the share-of-salary part of its amount's cap.
    void Serialize(CArchive& ar) override;
    // The base naming, then "%1: Employee share", "%1: After-tax" and the
    // employer parts' names (SetEmployerNames).
    void SetName(const std::string& name) override;
    void SetSource1(CEffGen* source) override;
    // The matches take their amounts from the employee shares, the gift its
    // cap from the salary ceiling; the children build; then the combined cap
    // cuts them (ApplyCombinedCap).
    void BuildEffects(CPlanContext& plan) override;
    // The employer parts of the summary (bit 2), the years without a
    // contribution (64), the years each part was limited (512) or the years
    // the employee share was not (1024); else the base's rows.
    void AddReportRows(CReportDef& report) override;

    // CRegisteredContribution.
    void SetAccount(CAccount* account) override;
    // The share of salary of the combined cap; 0 without one.
    CCell GetPercentLimit() const override { return CombinedPercentLimit(); }
    CCap* GetCombinedCap() const override { return &m_combinedCap; }
    CMatchingContribution* AsMatching() override { return this; }
    bool HasEmployerPart() const override { return true; }
    // More than one of: an employee share, a match with a rate and a limit,
    // a gift.
    bool HasSeveralParts() const override;

    // CMatchingContribution.
    CEmployerMatch* GetEmployerMatch() const override;
    CEmployerMatch* GetAfterTaxMatch() const override;
    CEmployerGift* GetEmployerGift() const override;

    // Cuts this contribution's flows of the year to the combined cap, first
    // by its dollar amount, then by its share of salary: the employee shares
    // and the matches by the match rule, the gift before them. A salary
    // ceiling first limits the matches and the shares of salary. A flow left
    // without any amount is taken out of the plan.
    virtual void ApplyCombinedCap(CPlanContext& plan);
    // "%1: Employer match", "%1: After-tax match", "%1: Profit Sharing".
    virtual void SetEmployerNames(const std::string& name);

    // The employer parts' rates: the matches' shares of the employee shares,
    // the gift's share of salary (0 for a missing part).
    CCell MatchRate() const;
    CCell AfterTaxMatchRate() const;
    CCell GiftRate() const;
    // A match's own limit: its share of salary, or its dollar amount today.
    static CCell MatchLimit(const CEmployerMatch& match);

protected:
    // The effects a build filed for this contribution: each employee share's
    // deposit, and each employer part's deposit with its income; null where
    // there is none.
    struct Flows {
        CEffect* preTax = nullptr;
        CEffect* afterTax = nullptr;
        CEffect* match = nullptr;
        CEffect* matchIncome = nullptr;
        CEffect* afterTaxMatch = nullptr;
        CEffect* afterTaxMatchIncome = nullptr;
        CEffect* gift = nullptr;
        CEffect* giftIncome = nullptr;

        std::array<CEffect*, 5> Deposits() const { return {preTax, afterTax, match, afterTaxMatch, gift}; }
        // How many deposits there are.
        int Count() const;
        // The deposits summed over the union of their years, into an empty
        // series.
        void SumInto(CCellA& total) const;
    };
    // The first effect of each part in the plan's outflows (its deposit) and
    // inflows (its income).
    Flows FindFlows(CPlanContext& plan) const;
    // Which parts may file an effect: none (each is of a plain class without
    // an amount), the pre-tax share alone (a plain expense), or several.
    enum class Builders { None, PreTaxAlone, Several };
    // The build of a contribution marked to rebuild; tells which parts
    // could file effects. After a build of the pre-tax share alone, its
    // effect (when it filed one) is the only effect of the parts.
    Builders BuildParts(CPlanContext& plan);

private:
    // An expense or an income of the plain classes without an amount (the
    // employer parts' taken from the shares) files no effect: building it
    // would file nothing. Each part that may file sets its bit of filing
    // (bit i for part i; the parts past the bits count as filing).
    static constexpr int kFilingBits = 32;
    Builders PartsThatBuild(uint32_t& filing) const;
    // The parts' builds, leaving out those that would file nothing.
    void BuildFilingParts(CPlanContext& plan, uint32_t filing);
    // The salary ceiling's limits on the matches and the shares of salary.
    void ApplySalaryCeiling(const Flows& flows) const;
    // One pass of the combined cap with one of its parts.
    void ApplyCapPart(CPlanContext& plan, Flows& flows, int found, CAmount& limitPart, bool dollars) const;
    void ApplyGroupRule(Flows& flows, const CCellA& cap, CCellA& total) const;
    void RemoveEmptyFlows(CPlanContext& plan, const Flows& flows) const;

    void AddEmployerParts();
    int16_t AddMatch(const CFlagSet& incomeKinds, const CFlagSet& depositKinds, uint32_t nameId);
    void SetEmployerKinds();
    void CopyEmployerParts(const CMatchingContrib& other);

    // Report blocks.
    void AddEmployerRows(CReportDef& report);
    void AddMatchRow(CReportDef& report, uint32_t labelId, const CEmployerMatch& match);
    void AddLimitedYearsRows(CReportDef& report, bool limited) const;

    int16_t m_matchIndex = -1;
    int16_t m_afterTaxMatchIndex = -1;
    int16_t m_giftIndex = -1;
    // mutable: handed out from const objects (GetCombinedCap), as the cap
    // of every registered contribution is.
    mutable CCap m_combinedCap;
};
