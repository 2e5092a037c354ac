#pragma once
// What plan objects need of the projection's portfolios, which the
// portfolio library implements: each portfolio is an effect generator of the
// plan's portfolio list that also derives from the interfaces below (every
// portfolio from CPlanPortfolio, and each kind from its own), so a plan
// object holding a portfolio as a generator reaches them through the As...
// functions. A portfolio's kinds are set with CEffGen::SetKinds.
//
// The plan makes a new taxable portfolio through the document
// (CPlanDocument::NewTaxablePortfolio).

#include <cstdint>
#include <string>

#include "core/cell.h"
#include "core/month_date.h"

class CEffGen;
class CPlanContext;

// Every portfolio.
class CPlanPortfolio {
public:
    virtual ~CPlanPortfolio() = default;
    // Before a new projection: the projected state cleared.
    virtual void ResetProjection() = 0;
    // Before its effects are created for a projection: the current value
    // (and what else the portfolio keeps of them) from the plan's holdings
    // of the plan that name it.
    virtual void SumHoldings(CPlanContext& plan) = 0;
    // The projection's effects over first..last, owned by the portfolio
    // until ReleaseEffects hands the non-empty ones to the plan.
    virtual void CreateEffects(CSDate first, CSDate last) = 0;
    virtual void ReleaseEffects(CPlanContext& plan) = 0;
    // The current value (the sum of its holdings by asset class).
    virtual CCell GetValue() const = 0;
    // The projected value at a month; 0 without a projection.
    virtual CCell ValueAt(CSDate date) const = 0;
    // The planned annual return (a fraction) in force at a month.
    virtual CCell GetPlannedReturnAt(CSDate date) const = 0;
};

// What a taxable portfolio holds: its value and the cost basis inside it.
struct TaxableBalances {
    CCell value;
    CCell basis;
};

// A taxable portfolio.
class CPlanTaxablePortfolio {
public:
    virtual ~CPlanTaxablePortfolio() = default;
    // One projection year at month d with the average tax rate, the year's
    // new money and the amount wanted: returns the part of wanted it
    // delivers, never more than the new money and what it holds. Without
    // commit nothing changes; with it the portfolio grows for the year.
    virtual CCell ProjectYear(CSDate d, CCell taxRate, CCell newMoney, CCell wanted, bool commit) = 0;
    // value += amount; basis += the smaller of amount and basis.
    virtual void AddAmount(CCell amount, CCell basis) = 0;
    // At the owner's death, when a spouse survives: empties the portfolio and
    // returns its value and cost basis for the survivor's portfolio to take
    // over (AddAmount), as the investments pass to a surviving spouse at
    // their cost. The move to the survivor's portfolio is recorded in the
    // year's cell of what the portfolio passed on.
    virtual TaxableBalances PassOn(CEffGen* survivor) = 0;
};

// What a tax-deferred portfolio holds: money taxed in full when it is
// withdrawn (pre-tax), and money that comes out tax-free (after-tax), with
// the contributions inside it.
struct TaxDeferredBalances {
    CCell preTax;
    CCell afterTax;
    CCell afterTaxBasis;
};

// A person's tax-deferred portfolio.
class CPlanTaxDefPortfolio {
public:
    virtual ~CPlanTaxDefPortfolio() = default;
    // One projection year: the owner's own and other deposits, the amount
    // wanted above the minimum and the minimum; returns what it pays out
    // after tax, the minimum included.
    virtual CCell ProjectYear(CSDate d, CCell taxRate, CCell preTaxNewMoney, CCell afterTaxNewMoney, CCell withdrawal,
                              CCell secondWithdrawal, bool commit) = 0;
    // factor x the minimum-withdrawal base x (1 - tax rate) once the owner
    // has reached the given age in months (or lies beyond death); else 0.
    virtual CCell MinimumWithdrawal(int16_t minimumAgeMonths, CCell factor, CCell taxRate) const = 0;
    // Empties the portfolio; returns its value net of the tax rate.
    virtual CCell CashOut(CCell taxRate) = 0;
    // At the owner's death, when a spouse survives: empties the portfolio and
    // returns what it held, untaxed, for the survivor's portfolio to take
    // over, as a registered plan rolls over to a surviving spouse. The move
    // to the survivor's portfolio is recorded as the taxable one's is.
    virtual TaxDeferredBalances PassOn(CEffGen* survivor) = 0;
    // Adds what a dead spouse's portfolio passed on: pre-tax money stays
    // pre-tax, after-tax money after-tax.
    virtual void TakeOver(const TaxDeferredBalances& balances) = 0;
    // The owner's age in months at the end of this year and of the year of
    // death; the first of them, 0 when it lies beyond the second.
    virtual void SetOwnerAges(CSDate birth, CSDate death) = 0;
    virtual int16_t OwnerAgeMonths() const = 0;
};

// A child's education-savings portfolio.
class CPlanChildPortfolio {
public:
    virtual ~CPlanChildPortfolio() = default;
    // The child it belongs to (compared exactly with students and RESP
    // beneficiaries).
    virtual const std::string& GetChildName() const = 0;
    // As the tax-deferred step; at the end date the rest goes to the child.
    virtual CCell ProjectYear(CSDate d, CCell taxRate, CCell taxedNewMoney, CCell contributionNewMoney,
                              CCell withdrawal, CCell secondWithdrawal, bool commit) = 0;
    virtual CCell CashOut(CCell taxRate) = 0;
    // True when it was paid out before month d: its step of d changes
    // nothing and delivers nothing, so a yearly loop may leave it out.
    virtual bool IsPaidOutBefore(CSDate /*d*/) const { return false; }
};

// The interface of a portfolio held as a generator; null when it is none.
CPlanPortfolio* AsPlanPortfolio(CEffGen* portfolio);
CPlanTaxablePortfolio* AsTaxablePortfolio(CEffGen* portfolio);
CPlanTaxDefPortfolio* AsTaxDefPortfolio(CEffGen* portfolio);
CPlanChildPortfolio* AsChildPortfolio(CEffGen* portfolio);
