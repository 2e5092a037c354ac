#pragma once
// CTaxablePort: a non-registered portfolio. Part of each year's growth (the
// planned entry's taxed share) is taxed in the year it is earned; a
// withdrawal is taxed on the share of unrealised gains it takes out, so it
// is grossed up to deliver what was asked. A plan has three, held by the
// retirement goal: the first person's, the spouse's and the shared one
// ("Shared" with a spouse, "Additional" without).
//
// Rates are kept within their sense in every step: the tax rate within
// [0, 0.99] and the gain share within [0, 1], so no gross-up divides by 0 or
// turns negative.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "plan/plan_portfolio.h"
#include "portfolio/inv_port.h"

// What the shared portfolio is called: "Shared" with a spouse, else
// "Additional"; lower case unless capitalised.
std::string SharedWord(bool hasSpouse, bool capitalised);

class CTaxablePort final : public CInvPort, public CPlanTaxablePortfolio {
    DECLARE_SERIAL(CTaxablePort)
public:
    CPlanTaxablePortfolio* TaxablePortfolioSide() override { return this; }
    static constexpr uint16_t kSchema = 303;

    // Loading: kinds {inflow, outflow, 8}, no planned entry.
    CTaxablePort();
    // Kinds {inflow, outflow, 8} (no owner bit), entry 0 at the rate and
    // entry 1 from the date at the same rate, both taxed in full.
    CTaxablePort(const std::string& name, CCell rate, CSDate entry1Date);
    CTaxablePort(const CTaxablePort&) = default;
    CTaxablePort& operator=(const CTaxablePort&) = default;
    ~CTaxablePort() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CTaxablePort>(*this); }
    // Block of schema 303, version 1: the CInvPort block, the cost bases.
    void Serialize(CArchive& ar) override;
    // Event 3 renames the shared portfolio: "%1 taxable" with "Shared" when
    // the plan now has a spouse, else "Additional".
    void OnPlanEvent(int event, PlanEventData data) override;
    // The CInvPort rows, then with the detail rows the taxed share of entry 0.
    void AddReportRows(CReportDef& report) override;

    // Database text 386 with the owner: the first person's possessive, the
    // spouse's, or "Shared"/"Additional" (lower case unless capitalised)
    // for the shared portfolio; empty for any other.
    std::string GetCaption(bool capitalised = true) const override;
    bool IsTaxable() const override { return true; }
    // The holdings and cost bases of the plan's investments in use that name
    // this portfolio, each basis lowered to its holding; the value and the
    // total basis.
    void SumHoldings(CPlanContext& plan) override;

    // One projection year at month d: withdraws wanted (from new money
    // first, then grossed up from the value), grows the rest and pays the
    // tax on the taxed share of growth. Returns what it delivers towards
    // wanted. Without commit nothing of the portfolio changes.
    CCell ProjectYear(CSDate d, CCell taxRate, CCell newMoney, CCell wanted, bool commit) override;
    // value += amount; basis += the smaller of amount and basis.
    void AddAmount(CCell amount, CCell basis) override;
    // Empties the portfolio and returns its value and cost basis; the value
    // is noted as passed on to the survivor's portfolio.
    TaxableBalances PassOn(CEffGen* survivor) override;
    static CCell GrossUpForTax(CCell amount, CCell taxRate, CCell gainShare);
    static CCell NetOfTax(CCell amount, CCell taxRate, CCell gainShare);

    // The taxed share of a planned entry; the setter marks the portfolio for
    // recalculation on a change.
    CCell GetPlannedTaxedShare(int index) const;
    bool SetPlannedSecondValue(int index, CCell taxedShare);

    const CClassValueA& GetCostBases() const { return m_costBases; }
    CCell GetCostBasis() const { return m_costBasis; }

    void AssumptionAddItems(CAssumptionList& list) override;
    std::string AssumptionName(uint32_t id) override;

private:
    enum class Owner { Self, Spouse, Joint, Other };
    Owner GetOwner() const;

    CClassValueA m_costBases;
    // Not stored: summed from the holdings and carried by the steps.
    CCell m_costBasis;
    // The total basis as summed, before any step.
    CCell m_summedCostBasis;
};
