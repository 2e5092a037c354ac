/*
 * Projects a non-registered portfolio from year to year, keeping its value and its cost basis in
 * step, because the share of the value above the basis is what a withdrawal is taxed on.
 * SumHoldings comes first and sets both from the plan's investments; ProjectYear, AddAmount and
 * PassOn then change only these two totals, not the lists by asset class. The owner is never
 * stored: it is found by comparing this object with the goal's portfolios, and the name, the
 * caption and the what-if items follow from it.
 */
#include "portfolio/taxable_port.h"

#include <algorithm>

#include "core/archive_block.h"
#include "core/assumption_list.h"
#include "core/plan_error.h"
#include "core/plan_event.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/base/archive.h"
#include "portfolio/portfolio_plan.h"

IMPLEMENT_SERIAL(CTaxablePort, CInvPort, CTaxablePort::kSchema)

namespace {

constexpr uint32_t kTaxableCaptionText = 386;
constexpr uint32_t kTaxedShareText = 145;
// "%1 taxable", the shared portfolio's name.
constexpr uint32_t kSharedNameText = 50090;

// The share of the value that is unrealised gain, within [0, 1].
CCell GainShare(CCell value, CCell basis) { return std::clamp(((value - basis) / value).Get(), 0.0, 1.0); }

}  // namespace

std::string SharedWord(bool hasSpouse, bool capitalised) {
    if (hasSpouse) return capitalised ? "Shared" : "shared";
    return capitalised ? "Additional" : "additional";
}

CTaxablePort::CTaxablePort() : CInvPort(kTaxablePortKinds) {}

CTaxablePort::CTaxablePort(const std::string& name, CCell rate, CSDate entry1Date)
    : CInvPort(name, rate, kTaxablePortKinds) {
    AddPlannedEntry(entry1Date, rate);
}

void CTaxablePort::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CTaxablePort));
    // The order of these two calls is the stored format. The total basis is not written, so after
    // loading SumHoldings has to run before a step can rely on it.
    CInvPort::Serialize(ar);
    m_costBases.Serialize(ar);
}

CTaxablePort::Owner CTaxablePort::GetOwner() const {
    // Only the plan's own portfolios are its goal's: a copy or a portfolio
    // no plan holds is another.
    const CPortfolioPlanContext* plan = OwnPortfolioPlan(*this);
    // Tested before the goal's portfolios are compared, so a copy ends here as Other even though
    // its contents are the same.
    if (!HeldByPlan(plan)) return Owner::Other;
    if (plan->GetGoalPortfolio(GoalPortfolio::SelfTaxable) == this) return Owner::Self;
    if (plan->GetGoalPortfolio(GoalPortfolio::SpouseTaxable) == this) return Owner::Spouse;
    if (plan->GetGoalPortfolio(GoalPortfolio::JointTaxable) == this) return Owner::Joint;
    return Owner::Other;
}

void CTaxablePort::OnPlanEvent(int event, PlanEventData data) {
    CInvPort::OnPlanEvent(event, data);
    if (event != kSpouseIncludedChanged || GetOwner() != Owner::Joint) return;
    std::string name;
    LoadResString(name, kSharedNameText);
    // Data of another kind gives a null pointer here, which counts as no spouse, so the name
    // becomes the "Additional" one.
    const auto* spouse = std::get_if<SpouseSetting>(&data);
    SetName(FormatTemplate(name, SharedWord(spouse != nullptr && spouse->included, true)));
    MarkDirty(kFlagRebuild);
}

std::string CTaxablePort::GetCaption(bool capitalised) const {
    const CPortfolioPlanContext* plan = CurrentPortfolioPlan();
    std::string owner;
    switch (GetOwner()) {
    case Owner::Self: owner = plan->GetYourPossessive(); break;
    case Owner::Spouse: owner = plan->GetSpousePossessive(); break;
    case Owner::Joint: owner = SharedWord(plan->HasSpouse(), capitalised); break;
    case Owner::Other: break;
    }
    std::string caption;
    LoadDbFormat(caption, kTaxableCaptionText, owner);
    return caption;
}

void CTaxablePort::SumHoldings(CPlanContext& plan) {
    const CPortfolioPlanContext& portfolios = PortfolioPlanOf(plan);
    if (SummedInThisHold(portfolios)) {
        // The holdings and bases as the hold's first sum left them: the
        // steps change only the value and the total basis.
        m_costBasis = m_summedCostBasis;
        CInvPort::SumHoldings(plan);
        return;
    }
    CClassValueA& holdings = GetHoldings();
    holdings.RemoveAll();
    m_costBases.RemoveAll();
    for (const PortfolioHolding& holding : portfolios.GetHoldings()) {
        if (!holding.inUse || holding.portfolio != this) continue;
        CClassValue* held = holdings.FindClass(holding.assetClass);
        CClassValue* basis = m_costBases.FindClass(holding.assetClass);
        // Both lists get their entry for a class together, so they hold the same classes; later
        // holdings of the class are added to both.
        if (held == nullptr || basis == nullptr) {
            holdings.InsertValue({holding.value, holding.assetClass});
            m_costBases.InsertValue({holding.costBasis, holding.assetClass});
        } else {
            held->value += holding.value;
            basis->value += holding.costBasis;
        }
    }
    m_costBasis = 0.0;
    for (int i = 0; i < m_costBases.GetCount(); ++i) {
        CClassValue& basis = m_costBases.At(i);
        const CClassValue* held = holdings.FindClass(basis.assetClass);
        // The cap comes after the merge, so losses and gains offset each other within a class: 600
        // with basis 700 and 400 with basis 200 make 1000 with basis 900, and nothing is cut. A
        // class worth 500 with basis 800 counts 500, so its loss does not reduce the gain of
        // another class.
        if (held != nullptr && basis.value > held->value) basis.value = held->value;
        m_costBasis += basis.value;
    }
    m_summedCostBasis = m_costBasis;
    CInvPort::SumHoldings(plan);
}

// Works in a fixed order: new money meets the withdrawal, sales cover the rest, and only what
// remains grows. A year without a planned entry has rate 0 and taxed share 0.
CCell CTaxablePort::ProjectYear(CSDate d, CCell taxRate, CCell newMoney, CCell wanted, bool commit) {
    const CPlannedAlloc* entry = StepEntry(d);
    const CCell rate = entry != nullptr ? entry->GetRate() : CCell(0.0);
    const CCell taxedShare = entry != nullptr ? entry->GetTaxedShare() : CCell(0.0);
    const CCell t = StepTaxRate(taxRate);
    // The step works on copies of the value and the basis, so a trial run can go through the same
    // arithmetic and leave the portfolio as it was.
    CCell v = GetValue();
    CCell basis = m_costBasis;
    CCell n = newMoney;
    CCell w = wanted;
    if (commit && IsFirstYear()) SetFirstValueCell(v);

    CCell net = 0.0;
    CCell covered = 0.0;
    CCell gainShare = 0.0;
    CCell gross = 0.0;
    CCell gainsTax = 0.0;
    if (v > 0.0 || n > 0.0) {
        if (w > 0.0 && n < w) {
            // The new money covers part of the withdrawal; the rest is sold.
            covered = n;
            w -= n;
            n = 0.0;
            if (v > 0.0) {
                // GainShare divides by the value, hence the test above. With value 1000, basis
                // 600, 100 still wanted and tax rate 0.25, the gain share is 0.4 and the gross
                // sale 100 / (1 - 0.25 x 0.4) = 111.11.
                gainShare = GainShare(v, basis);
                gross = GrossUpForTax(w, t, gainShare);
                if (gross > v) {
                    // The portfolio cannot deliver the full amount, so all of it is sold. A value
                    // of 100 at the same rates delivers 90 net.
                    gross = v;
                    net = NetOfTax(v, t, gainShare);
                } else {
                    net = w;
                }
                if (gross > 0.0) {
                    // The basis shrinks in proportion to the sale and needs the value from before
                    // it, so it comes first. In the example 600 becomes 533.33 and 1000 becomes
                    // 888.89, which leaves the gain share at 0.4.
                    basis = basis * (1.0 - gross / v);
                    v -= gross;
                }
            }
        } else if (w > 0.0) {
            // New money covers the whole withdrawal: nothing is sold, so no tax arises on it.
            covered = w;
            n -= w;
        }
        if (v > 0.0 || n > 0.0) {
            CCell growth = YearGrowth(rate, v, n);
            CCell taxed = taxedShare * growth;
            if (commit) SetFlowCell(kGains, growth);
            // The tax is paid out of the growth. Growth of 100 with taxed share 0.6 and rate 0.25
            // costs 15: the value rises by 85 and the basis by 45, so the untaxed 40 stays an
            // unrealised gain. New money joins both in full.
            gainsTax = t * taxed;
            growth -= gainsTax;
            taxed -= gainsTax;
            if (commit) SetFlowCell(kReinvestedGains, growth);
            basis += taxed + n;
            v += growth + n;
        }
        // A trial run ends here; what follows writes flow cells and the portfolio's own state.
        if (!commit) return net + covered;
        if (gross > 0.0) {
            // Only the gain share of the sale is taxable: 44.44 of the 111.11 above. The returned
            // basis and the new money passed through count as tax-free.
            const CCell taxablePart = gainShare > 0.0 ? gross * gainShare : CCell(0.0);
            if (gainShare > 0.0) SetFlowCell(kTaxableWithdrawals, taxablePart);
            SetFlowCell(kTaxFreeWithdrawals, gross - taxablePart + covered);
        } else if (covered > 0.0) {
            SetFlowCell(kTaxFreeWithdrawals, covered);
        }
        SetFlowCellUnlessZero(kTaxOnWithdrawals, gross - net);
        SetFlowCell(kTaxOnGains, gainsTax);
        // A remainder below 1 is dropped, so a portfolio that is all but used up ends at exactly
        // 0.
        SetValue(v >= 1.0 ? v : CCell(0.0));
        m_costBasis = basis >= 1.0 ? basis : CCell(0.0);
    }
    // Runs for an empty portfolio too, so that its years keep pace with the projection.
    if (commit) {
        SetValueCell(d, GetValue());
        AdvanceYear();
    }
    return net + covered;
}

void CTaxablePort::AddAmount(CCell amount, CCell basis) {
    SetValue(GetValue() + amount);
    m_costBasis += std::min(amount, basis);
}

TaxableBalances CTaxablePort::PassOn(CEffGen* survivor) {
    // Both totals are read before the lines below clear them.
    const TaxableBalances held{GetValue(), m_costBasis};
    NotePassedOn(held.value, survivor);
    SetValue(0.0);
    m_costBasis = 0.0;
    return held;
}

CCell CTaxablePort::GrossUpForTax(CCell amount, CCell taxRate, CCell gainShare) {
    // The inverse of NetOfTax: grossing up an amount and taxing the result gives the amount back.
    // With the rate at most 0.99 and the share at most 1, the divisor stays at 0.01 or more.
    return amount / (1.0 - StepTaxRate(taxRate) * std::clamp(gainShare.Get(), 0.0, 1.0));
}

CCell CTaxablePort::NetOfTax(CCell amount, CCell taxRate, CCell gainShare) {
    return amount * (1.0 - StepTaxRate(taxRate) * std::clamp(gainShare.Get(), 0.0, 1.0));
}

void CTaxablePort::AddReportRows(CReportDef& report) {
    CInvPort::AddReportRows(report);
    if (report.TestBuildFlags(kReportDetailRows)) AddRateRow(report, kTaxedShareText, GetPlannedTaxedShare(0));
}

CCell CTaxablePort::GetPlannedTaxedShare(int index) const {
    const CPlannedAlloc* entry = Entry(index);
    return entry != nullptr ? entry->GetTaxedShare() : CCell(0.0);
}

bool CTaxablePort::SetPlannedSecondValue(int index, CCell taxedShare) {
    CPlannedAlloc* entry = Entry(index);
    // A missing entry or an unchanged share returns false and asks for no rebuild.
    if (entry == nullptr || entry->GetTaxedShare() == taxedShare) return false;
    entry->SetTaxedShare(taxedShare);
    MarkDirty(kFlagRebuild);
    return true;
}

void CTaxablePort::AssumptionAddItems(CAssumptionList& list) {
    // The what-if items are the plan's: a portfolio no plan holds offers none.
    const CPortfolioPlanContext* plan = OwnPortfolioPlan(*this);
    if (!HeldByPlan(plan)) return;
    const Owner owner = GetOwner();
    if (plan->GetOneOverallMix()) {
        // With one overall mix only the shared portfolio offers the returns, so the list gets them
        // once and not once for each portfolio.
        if (owner != Owner::Joint) return;
        AddReturnItem(list, 101, 10);
        AddReturnItem(list, 102, 11);
        return;
    }
    if (owner == Owner::Spouse && !plan->HasSpouse()) return;
    AddReturnItem(list, 103, 20);
    AddReturnItem(list, 104, 30);
}

std::string CTaxablePort::AssumptionName(uint32_t id) {
    switch (id) {
    case 101: return "Pre-retirement return";
    case 102: return "Post-retirement return";
    // Only these two names carry the owner, so they go on below; an unknown id gives a single
    // blank.
    case 103:
    case 104: break;
    default: return " ";
    }
    std::string owner;
    switch (GetOwner()) {
    case Owner::Self: owner = "Your Taxable"; break;
    case Owner::Spouse: owner = "Spouse's Taxable"; break;
    case Owner::Joint: owner = FormatTemplate("%1 Taxable", SharedWord(PortfolioPlanHasSpouse(*this), true)); break;
    case Owner::Other: owner = GetName(); break;
    }
    return FormatTemplate(id == 103 ? "%1 pre-retirement return" : "%1 post-retirement return", owner);
}
