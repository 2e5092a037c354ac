#pragma once
// CTaxDefPort: a person's registered (tax-deferred) portfolio: every
// investment held in the person's tax-deferred accounts. Money contributed
// before tax (the pre-tax balance) is taxed in full when withdrawn; money
// contributed after tax (the after-tax balance, with its cost basis) comes
// out tax-free. A plan has two, the first person's and the spouse's, held by
// the retirement goal.
//
// The balances and the owner's ages are set at every recalculation
// (SumHoldings, SetOwnerAges) and never stored. The tax rate of every step
// is kept within [0, 0.99], so no step divides by 0.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "plan/plan_portfolio.h"
#include "portfolio/inv_port.h"

struct PortfolioHolding;

class CTaxDefPort final : public CInvPort, public CPlanTaxDefPortfolio {
    DECLARE_SERIAL(CTaxDefPort)
public:
    CPlanTaxDefPortfolio* TaxDefPortfolioSide() override { return this; }
    static constexpr uint16_t kSchema = 302;

    // The three balances of a step.
    using Balances = TaxDeferredBalances;

    // Loading: kinds {inflow, outflow, 9}, no planned entry.
    CTaxDefPort();
    // Kinds {inflow, outflow, 9}; entry 0 at the rate and entry 1 from the
    // date at the same rate.
    CTaxDefPort(const std::string& name, CCell rate, CSDate entry1Date);
    CTaxDefPort(const CTaxDefPort&) = default;
    CTaxDefPort& operator=(const CTaxDefPort&) = default;
    ~CTaxDefPort() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CTaxDefPort>(*this); }
    // Block of schema 302, version 1: the CInvPort block only.
    void Serialize(CArchive& ar) override;

    // Database text 387 with the first person's possessive for the goal's
    // first-person portfolio, else the spouse's.
    std::string GetCaption(bool capitalised = true) const override;
    // The balances and holdings of the plan's investments in use that name
    // this portfolio: after-tax investments to the after-tax balance (and
    // their basis), the others to the pre-tax balance.
    void SumHoldings(CPlanContext& plan) override;
    // Whether the holding's account is tax-deferred and its latest money
    // source deposits after-tax money (kinds exactly {7}).
    static bool IsAfterTaxInvestment(const PortfolioHolding& holding);

    // The owner's age in months at the end of this year and at the end of
    // the year of death.
    void SetOwnerAges(CSDate birth, CSDate death) override;
    // The age now in months, or 0 when it lies beyond the age at death.
    int16_t OwnerAgeMonths() const override;
    // factor x pre-tax balance x (1 - tax rate) once the owner has reached
    // the minimum age (or lies beyond death), with a factor above 0; else 0.
    // The first projection year takes the share of its months.
    CCell MinimumWithdrawal(int16_t minimumAgeMonths, CCell factor, CCell taxRate) const override;
    // Empties the portfolio and returns its value net of the tax rate.
    CCell CashOut(CCell taxRate) override;
    // Empties the portfolio and returns its balances, untaxed; its value is
    // noted as passed on to the survivor's portfolio.
    Balances PassOn(CEffGen* survivor) override;
    // Adds the balances to this portfolio's, and their sum to its value.
    void TakeOver(const Balances& balances) override;
    // Takes up to amount from the after-tax balance (and its basis); returns
    // what it took.
    static CCell TakeAfterTax(CCell amount, Balances& balances);

    // One projection year at month d: the withdrawal W first from after-tax
    // money, then grossed up from pre-tax money; the second withdrawal M
    // (the minimum) always from pre-tax money; growth on both parts; what is
    // still missing taken again in the same order. Returns what it delivers
    // net of tax. Without commit nothing of the portfolio changes.
    CCell ProjectYear(CSDate d, CCell taxRate, CCell preTaxNewMoney, CCell afterTaxNewMoney, CCell withdrawal,
                      CCell secondWithdrawal, bool commit) override;

    const Balances& GetBalances() const { return m_balances; }
    int16_t GetAgeNowMonths() const { return m_ageNow; }
    int16_t GetAgeAtDeathMonths() const { return m_ageAtDeath; }

    void AssumptionAddItems(CAssumptionList& list) override;
    std::string AssumptionName(uint32_t id) override;

private:
    bool IsSelfPortfolio() const;
    bool IsSpousePortfolio() const;

    Balances m_balances;
    // The balances as summed, before any step.
    Balances m_summedBalances;
    int16_t m_ageNow = 0;
    int16_t m_ageAtDeath = 0;
};
