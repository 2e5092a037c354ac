#pragma once
// CChildPort: the education savings portfolio (RESP) of one child of the
// plan: the investments held for the child, the contributions the plan
// makes for the child, the withdrawals that pay the child's education and,
// at the end date, the transfer of what is left to the child.
//
// It uses planned entry 0 only: its planned-return operations act on entry 0
// and ignore every other index. Its parts (taxed money, contributions and
// their basis), end date and transferred amount are set at every
// recalculation (SumHoldings) and never stored.

#include <cstdint>
#include <memory>
#include <string>

#include "core/cell.h"
#include "core/not_copied.h"
#include "plan/plan_portfolio.h"
#include "portfolio/inv_port.h"

class CChildPort : public CInvPort, public CPlanChildPortfolio {
    DECLARE_SERIAL(CChildPort)
public:
    CPlanChildPortfolio* ChildPortfolioSide() override { return this; }
    static constexpr uint16_t kSchema = 304;

    // Loading: kinds {inflow, outflow, 15}, no planned entry, no child.
    CChildPort();
    // Entry 0 at the rate; named "%1's RESP" after the child; kinds
    // {inflow, outflow, 15}; ends at the start of the plan until summed.
    CChildPort(CCell rate, const std::string& childName);
    // The inputs and the summed figures, not the transfer effect (see CInvPort).
    CChildPort(const CChildPort& other) = default;
    CChildPort& operator=(const CChildPort& other) = default;
    ~CChildPort() override;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CChildPort>(*this); }
    // Event 8 with a renamed dependant whose previous name is the child
    // name: the portfolio follows the new name.
    void OnPlanEvent(int event, PlanEventData data) override;
    // A dependant being removed takes the portfolio of its name with it.
    bool BelongsToDependant(const std::string& name) const override { return name == m_childName; }
    // Block of schema 304, version 1: the CInvPort block, the child name.
    void Serialize(CArchive& ar) override;

    CCell GetPlannedReturnAt(CSDate date) const override;
    CCell GetPlannedReturn(int index) const override;
    bool SetPlannedReturnAtDate(CSDate date, CCell rate) override;
    bool SetPlannedReturn(int index, CCell rate) override;
    bool SetPlannedDate(int index, CSDate date) override;

    // Database text 388 with the child's name; the short caption text 390.
    std::string GetCaption(bool capitalised = true) const override;
    std::string GetShortCaption() const override;
    // The end date (December of the year after the child's last education
    // expense; without one, December after the child reaches the RESP
    // transfer age, but not before this December), and the parts and
    // holdings of the plan's investments in use that name this portfolio.
    void SumHoldings(CPlanContext& plan) override;
    // The CInvPort effects and the transfer effect over the same months.
    void CreateEffects(CSDate first, CSDate last) override;
    void ReleaseEffects(CPlanContext& plan) override;

    // Empties the taxed and contribution parts (the basis stays) and returns
    // the value net of the tax rate.
    CCell CashOut(CCell taxRate) override;
    // Takes up to amount from the contribution part; adds it to the running
    // tax-free total and returns it.
    static CCell TakeFromContributions(CCell amount, CCell& contributionPart, CCell& taxFreeTotal);
    // One projection year at month d, as CTaxDefPort::ProjectYear with the
    // contributions as the tax-free part; at the end date the whole value
    // leaves tax-free as the transfer to the child, and after it nothing
    // happens. Returns what it delivers net of tax.
    CCell ProjectYear(CSDate d, CCell taxRate, CCell taxedNewMoney, CCell contributionNewMoney, CCell withdrawal,
                      CCell secondWithdrawal, bool commit) override;

    const std::string& GetChildName() const override { return m_childName; }
    CSDate GetEndDate() const { return m_endDate; }
    // A step after the end date only writes the first year's value, until
    // a step has.
    bool IsPaidOutBefore(CSDate d) const override { return d > m_endDate && !IsFirstYear(); }
    CCell GetTransferredAmount() const { return m_transferred; }
    CCell GetTaxedPart() const { return m_taxedPart; }
    CCell GetContributionPart() const { return m_contributionPart; }
    CCell GetContributionBasis() const { return m_contributionBasis; }
    // What the holdings assigned to it cost, as summed; the projection
    // leaves it alone.
    CCell GetHoldingsCostBasis() const { return m_holdingsCostBasis; }
    const CEffect* GetTransferEffect() const { return m_transfer.value.get(); }

    void AssumptionAddItems(CAssumptionList& list) override;
    std::string AssumptionName(uint32_t id) override;

protected:
    void DropEffects() override;

private:
    void NameAfterChild();

    std::string m_childName;
    CCell m_taxedPart;
    CCell m_contributionPart;
    CCell m_contributionBasis;
    CCell m_holdingsCostBasis;
    // What the holdings assigned to it are worth, as summed.
    CCell m_holdingsValue;
    NotCopied<std::unique_ptr<CEffect>> m_transfer;
    CSDate m_endDate = CSDate::StartOfPlan();
    CCell m_transferred;
};

// Deletes from the plan's portfolio list every child portfolio that no RESP
// account pays into any more; the list makes the plan let go of each first.
void RemoveOrphanChildPorts();
