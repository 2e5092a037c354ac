#pragma once
// What accounts need of the registered-plan contributions (RRSP, RPP defined
// contribution and defined benefit, DPSP, RESP), which the tax library
// implements. A registered contribution is a financial object of the plan's
// expense list that also derives from CRegisteredContribution; an account
// finds that side with AsRegisteredContribution. The kinds of contribution
// add their own interfaces, reached through the plan-kind queries.
//
// The plan makes a new contribution by plan type through the document
// (CPlanDocument::NewRegisteredContribution).

#include <cstdint>
#include <string>

#include "core/cell.h"
#include "core/flag_set.h"
#include "core/growth_rate.h"
#include "core/month_date.h"

class CAccount;
class CPlanContext;
class CCap;
class CDependent;
class CEffGen;
class CEmployerGift;
class CEmployerMatch;
class CRrspContribution;
class CRespContribution;
class CMatchingContribution;

// The account types' registered-plan codes (CAccount::GetPlanType).
enum RegisteredPlanType : int16_t {
    kPlanRrsp = 0,
    kPlanRppDefinedContribution = 1,
    kPlanRppDefinedBenefit = 2,
    kPlanDpsp = 3,
    kPlanResp = 4,
};

class CRegisteredContribution {
public:
    virtual ~CRegisteredContribution() = default;

    // The account the contribution feeds; setting it links the employee
    // (and employer) parts too.
    virtual CAccount* GetAccount() const = 0;
    virtual void SetAccount(CAccount* account) = 0;

    // The pre-tax amount: a share of salary (a fraction) or an indexed
    // dollar amount, its value today.
    virtual bool IsPercentOfSalary() const = 0;
    virtual CCell GetPercent() const = 0;
    virtual CCell GetAmount() const = 0;
    virtual void SetPercent(CCell percent) = 0;
    virtual void SetAmount(CCell amount) = 0;
    // The growth of a dollar amount.
    virtual RateSpec GetIndexationRate() const = 0;
    virtual void SetIndexationRate(const RateSpec& rate) = 0;
    // Whether the employee part the flag names lacks an indexed amount: the
    // contribution's own pre-tax part (true) or the part its first child
    // index selects (false).
    virtual bool LacksIndexedAmount(bool ownPart) const = 0;

    // The kinds added to every flow the contribution deposits: {6} for
    // pre-tax money, {7} for after-tax money.
    virtual const CFlagSet& GetDepositKinds() const = 0;

    // The portfolio the money goes to (the first entry of the first link
    // list of the contribution and its parts).
    virtual void SetDestinationPortfolio(CEffGen* portfolio) = 0;
    virtual CEffGen* GetDestinationPortfolio() const = 0;

    // The window the law allows: RRSP the contributor's ages, RESP the
    // beneficiary's RESP dates; unset dates for the others.
    virtual CSDate GetEarliestStart() const = 0;
    virtual CSDate GetLatestEnd() const = 0;
    // The ceilings of the pre-tax amount: a share of salary, a dollar amount
    // today.
    virtual CCell GetPercentLimit() const = 0;
    virtual CCell GetDollarLimit() const = 0;
    // The combined cap of every part (null for a contribution without one).
    virtual CCap* GetCombinedCap() const = 0;
    // Refreshes the figures it derives from the application's limits
    // (nothing for most kinds).
    virtual void ApplyPlanLimits() = 0;

    // Plan-kind queries: the object in its own kind, null in the others.
    virtual CRrspContribution* AsRrsp() = 0;
    virtual CRespContribution* AsResp() = 0;
    virtual CMatchingContribution* AsMatching() = 0;
};

// An RRSP contribution.
class CRrspContribution {
public:
    virtual ~CRrspContribution() = default;
    // The money goes to the other person's tax-deferred portfolio.
    virtual bool IsSpousal() const = 0;
    virtual void SetSpousal(bool spousal) = 0;
    // Whether each year's contribution is set to use the whole RRSP room;
    // the setter marks it dirty and broadcasts event 14 on a change.
    virtual bool IsMaximised() const = 0;
    virtual void SetMaximise(bool maximise) = 0;
    // When maximised: the contributor's RRSP limit and contribution series
    // brought up to date, the contribution's effects built when missing and
    // each year's deposits set to use the room. Nothing otherwise. True when
    // it built the contribution's effects anew (the old ones deleted).
    virtual bool ApplyRrspRoom(CPlanContext& plan) = 0;
};

// An RESP contribution.
class CRespContribution {
public:
    virtual ~CRespContribution() = default;
    virtual std::string GetBeneficiaryName() const = 0;
    virtual void SetBeneficiaryName(const std::string& name) = 0;
    // The dependant of the beneficiary's name; null when none has it.
    virtual CDependent* FindBeneficiary() const = 0;
    // The plan's child portfolio of the beneficiary (made and added to the
    // plan when missing and the dependant exists); null otherwise.
    virtual CEffGen* GetChildPortfolio() = 0;
    // The government grant: the percent of each year's contributions, at
    // most the percent of the first dollars, until the grant's end; nothing
    // changes when the grant already reads so today.
    virtual void SetGrant(CCell percent, CCell firstDollars) = 0;
};

// A contribution with employer parts.
class CMatchingContribution {
public:
    virtual ~CMatchingContribution() = default;
    // The match of the pre-tax part, the match of the after-tax part, the
    // employer gift; null when absent.
    virtual CEmployerMatch* GetEmployerMatch() const = 0;
    virtual CEmployerMatch* GetAfterTaxMatch() const = 0;
    virtual CEmployerGift* GetEmployerGift() const = 0;
};

// The contribution side of an object of the expense list; null for any
// other object.
CRegisteredContribution* AsRegisteredContribution(CEffGen* object);
const CRegisteredContribution* AsRegisteredContribution(const CEffGen* object);
