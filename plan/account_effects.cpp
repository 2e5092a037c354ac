// CAccount in the projection: the transfers of its sources' deposits to
// its target portfolio, the plan events it follows, and its report rows.

#include <memory>
#include <string>

#include "core/current_plan.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/recalc_context.h"
#include "core/report_def.h"
#include "core/string_db.h"
#include "plan/account.h"
#include "plan/account_links.h"
#include "plan/dependent.h"
#include "plan/info.h"
#include "plan/investment.h"
#include "plan/plan_document.h"
#include "plan/registered_contribution.h"

namespace {

// Database texts of the report rows. Over a holding's row (its value in the
// amount's column, "-" in the growth's, then its cost, value date and asset
// class) the account's heading row names the last three.
constexpr uint32_t kValueDateHeadingId = 10;
constexpr uint32_t kItemHeadingId = 12;
constexpr uint32_t kCostHeadingId = 13;
constexpr uint32_t kAmountHeadingId = 14;
constexpr uint32_t kPlanTypeTextIds[] = {84, 85, 86, 87, 88};
constexpr uint32_t kValueLabelId = 126;
constexpr uint32_t kSelfTaxDeferredFormatId = 128;
constexpr uint32_t kSpouseTaxDeferredFormatId = 129;
constexpr uint32_t kTaxableFormatId = 130;
constexpr uint32_t kRespFormatId = 131;  // the beneficiary, the type
constexpr uint32_t kInvestmentAccountTextId = 132;
constexpr uint32_t kBankSavingsTextId = 133;
constexpr uint32_t kSavingsBondsTextId = 134;
constexpr uint32_t kOtherTaxableTextId = 135;
constexpr uint32_t kHoldingsLabelId = 140;
constexpr uint32_t kClassHeadingId = 142;

}  // namespace

CAccount* CAccount::FindFedAccount(CPlanDocument* doc, const CEffGen* generator) {
    if (doc == nullptr || generator == nullptr) return nullptr;
    CEffGenA& expenses = doc->GetExpenseArray();
    for (int i = 0; i < expenses.GetSize(); ++i) {
        const CEffGen* object = expenses.GetGenerator(i);
        if (object != nullptr && object->IsSame(generator)) return account_links::AccountLinkOf(object);
    }
    return nullptr;
}

bool CAccount::IsFedBy(const CEffGen* generator) const {
    if (m_index != nullptr) return m_index->FedAccountOf(generator) == this;
    return FindFedAccount(ObjectDocument(*this), generator) == this;
}

void CAccount::AddTransfer(CPlanContext& plan, EffectList list, const CFlagSet& kinds, CEffGen* portfolio) {
    // Most of an account's kinds of transfer find no flow at all: the
    // transfer is made at the first flow it takes.
    std::unique_ptr<CEffect> transfer;
    const auto add = [&](const CEffect& effect) {
        if (transfer == nullptr)
            transfer = NewEffect(std::string(), kinds, CSDate(), CSDate(), this, portfolio, nullptr);
        *transfer += effect;
        transfer->SetName(effect.GetName());
    };
    if (m_flowsSorted && (list == EffectList::Outflows || list == EffectList::Inflows)) {
        for (const CEffect* effect : list == EffectList::Outflows ? m_fedOutflows : m_fedInflows)
            if (effect->GetKinds().IsSelectedBy(kinds)) add(*effect);
    } else {
        EffectSelector selector;
        selector.AttachKinds(&plan.GetEffectList(list), kinds);
        for (selector.Reset(); !selector.AtEnd(); selector.Next()) {
            const CEffect* effect = selector.Current();
            if (effect != nullptr && IsFedBy(effect->GetGenerator())) add(*effect);
        }
    }
    if (transfer == nullptr) return;
    // Flows without a year of their own make an empty transfer: a kept spare
    // effect served, and goes back.
    if (transfer->IsEmpty()) {
        KeepSpareEffect(&plan.GetRecalcContext(), std::move(transfer));
        return;
    }
    plan.GetEffectList(EffectList::Transfers).Add(std::move(transfer));
}

void CAccount::BuildEffects(CPlanContext& plan) {
    RemoveEffects();
    if (!IsInUse() || IsSpouseOutOfPlan(plan, *this)) return;
    // Fitting a source to the room changes no list: the walk goes on over it.
    if (IsRrsp()) {
        bool rebuilt = false;
        ForEachSource([&](const Link& source) {
            CRrspContribution* rrsp = source.registered != nullptr ? source.registered->AsRrsp() : nullptr;
            if (rrsp != nullptr && rrsp->ApplyRrspRoom(plan)) rebuilt = true;
        });
        // The effects it sorted out are gone: one walk of the lists finds
        // the new ones.
        if (rebuilt && m_flowsSorted) m_index->SortFlowsOf(plan, *this);
    }
    CPlanDocument* doc = plan.GetFacets().document;
    CEffGen* target = doc != nullptr ? TargetPortfolioIn(*doc) : nullptr;
    // With its flows sorted out, an account none of whose sources made a
    // flow of a list has nothing to sum from it (most accounts' inflows).
    const bool outflows = !m_flowsSorted || !m_fedOutflows.empty();
    const bool inflows = !m_flowsSorted || !m_fedInflows.empty();
    if (IsTaxable()) {
        if (outflows) AddTransfer(plan, EffectList::Outflows, EffKindsSavingsDeposits(), target);
        return;
    }
    const CFlagSet owner = GetOwnerKinds();
    if (outflows) {
        AddTransfer(plan, EffectList::Outflows, owner | EffKindsPreTaxDeposits(), target);
        AddTransfer(plan, EffectList::Outflows, owner | EffKindsAfterTaxDeposits(), target);
    }
    if (m_planType < kPlanRrsp || m_planType > kPlanResp) return;
    if (outflows) {
        AddTransfer(plan, EffectList::Outflows, owner | EffKindsEmployerMatchDeposits(), target);
        AddTransfer(plan, EffectList::Outflows, owner | EffKindsAfterTaxMatchDeposits(), target);
    }
    if (inflows) {
        AddTransfer(plan, EffectList::Inflows, owner | EffKindsEmployerMatch(), target);
        AddTransfer(plan, EffectList::Inflows, owner | EffKindsAfterTaxMatch(), target);
        AddTransfer(plan, EffectList::Inflows, owner | EffKindsProfitSharing(), target);
    }
    if (outflows) AddTransfer(plan, EffectList::Outflows, owner | EffKindsProfitSharingDeposits(), target);
}

void CAccount::OnPlanEvent(int event, PlanEventData data) {
    CEffGen::OnPlanEvent(event, data);
    if (event == kEventDateMoved && IsRrsp()) {
        const CRegisteredContribution* first = FirstRegistered();
        const CEffGen* portfolio = first != nullptr ? first->GetDestinationPortfolio() : nullptr;
        if (portfolio == nullptr) return;
        const int k = EventDateNumber(data);
        if ((portfolio->IsFirstPersonOwner() && k == event_date::kYourBirth) ||
            (portfolio->IsSpouseOwner() && k == event_date::kSpouseBirth)) {
            ClampWithoutRefresh();
            MarkDirty(kFlagRebuild);
        }
    } else if (const CDependent* child = ChangedDependant(data); event == kDependantChanged && IsResp() && child) {
        if (child->GetName() == child->GetPreviousName() && GetBeneficiaryName() == child->GetName()) {
            ClampWithoutRefresh();
            MarkDirty(kFlagRebuild);
        }
    }
}

void CAccount::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) {
        CEffGen::AddReportRows(report);
        return;
    }
    CPlanDocument* doc = ObjectDocument(*this);
    if (IsSpouseOwner() && (doc == nullptr || !doc->GetInfo().HasSpouse())) return;
    const bool full = doc == nullptr || !doc->IsRapidoPlan();
    const bool listsHoldings = full && !IsSingleBalance() && FindInvestment() != nullptr;
    report.NewRow(kRowDetail);
    report.AddTextCell(GetName());
    report.AddDbTextCell(kItemHeadingId);
    report.AddDbTextCell(kAmountHeadingId);
    if (listsHoldings) {
        report.AddDbTextCell(kCostHeadingId);
        report.AddDbTextCell(kValueDateHeadingId);
        report.AddDbTextCell(kClassHeadingId);
    }
    for (CFinObj* source : GetSources()) source->AddReportRows(report);
    if (listsHoldings) {
        report.NewRow(kRowDetail);
        report.AddDbTextCell(kHoldingsLabelId);
        CInvestmentA& holdings = Parts().holdings;
        for (int i = holdings.GetUpperBound(); i >= 0; --i)
            if (CInvestment* holding = holdings.GetInvestment(i); holding != nullptr && holding->GetAccount() == this)
                holding->AddReportRows(report);
    } else {
        report.NewRow(kRowDetail);
        report.AddDbTextCell(kValueLabelId);
        report.AddMoneyCell(TotalInvestmentValue().Get(), true, 0, false);
    }
    if (full) {
        std::string type;
        if (IsTaxable()) {
            const uint32_t id = IsInvestmentAccount() ? kInvestmentAccountTextId
                                : IsBankSavings()     ? kBankSavingsTextId
                                : IsSavingsBonds()    ? kSavingsBondsTextId
                                                      : kOtherTaxableTextId;
            LoadDbString(type, id);
        } else if (m_planType >= kPlanRrsp && m_planType <= kPlanResp) {
            LoadDbString(type, kPlanTypeTextIds[m_planType]);
        }
        std::string text;
        if (IsResp() && FirstRegistered() != nullptr)
            LoadDbFormat(text, kRespFormatId, GetBeneficiaryName(), type);
        else if (IsTaxDeferred() && !IsResp())
            LoadDbFormat(text, IsSpouseOwner() ? kSpouseTaxDeferredFormatId : kSelfTaxDeferredFormatId, type);
        else
            LoadDbFormat(text, kTaxableFormatId, type);
        // A line of the account's own block, under its value: a text row
        // across the page would read as the heading of the next account.
        report.NewRow(kRowDetail);
        report.AddTextCell(text);
    }
    report.NewRow(kRowPlain);
}
