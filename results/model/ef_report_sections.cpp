// The tables' sections (inflows, outflows, assets, loans, portfolio values,
// withdrawals) and which sections make each table.

#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "portfolio/tax_def_port.h"
#include "results/model/desk_top_options.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"

using namespace ef_item;

namespace ef_sections_file {

constexpr uint32_t kInflowsLabel = 6518;
constexpr uint32_t kOutflowsLabel = 6514;
constexpr uint32_t kAssetsLabel = 6501;
constexpr uint32_t kLoansLabel = 6538;
constexpr uint32_t kCashFlowLabel = 6592;
constexpr uint32_t kEndingBalanceLabel = 6593;
constexpr uint32_t kNetWorthLabel = 6594;

constexpr uint16_t kInflowLines[] = {1, 15, 16, 13, 14, 3, 4, 9, 5, 6, 10, 8, 7, 12};
constexpr uint16_t kOutflowLines[] = {20, 21, 23, 43, 24, 37, 32, 27, 25, 26, 28, 29, 47, 41, 49};
constexpr uint16_t kAssetLines[] = {50, 51, 52, 55, 54};
constexpr uint16_t kLoanLines[] = {60, 61, 62, 81};
// The lines of the portfolios' gains and the tax on them, shown only with
// the investment gains.
constexpr uint16_t kGainsLine = 9;
constexpr uint16_t kReinvestedGainsLine = 41;

}  // namespace ef_sections_file

using namespace ef_sections_file;

void CEFReportModel::ComposeTable() {
    switch (m_reportId) {
    case report_id::kCashFlow: {
        CEffect* inflows = AddInflowRows();
        CEffect* outflows = AddOutflowRows();
        AddGrandTotal(kCashFlowLabel, inflows, outflows, Base() | kOwnsSeries);
        break;
    }
    case report_id::kIncome: AddInflowRows(); break;
    case report_id::kExpenses: AddOutflowRows(); break;
    case report_id::kSavings:
        // Savings always show both persons, and so does every later table
        // of this plan.
        if (CDeskTopBook* book = m_doc.GetDeskTopBook()) book->SetOption(kPersonChoiceOption, 0);
        ExpandLine(30);
        ExpandLine(18);
        break;
    case report_id::kWithdrawals: AddWithdrawalRows(); break;
    case report_id::kPortfolioValue: AddPortfolioValueRows(); break;
    case report_id::kNetWorth: {
        CEffect* assets = AddAssetRows();
        CEffect* loans = m_doc.IsRapidoPlan() ? nullptr : AddLoanRows();
        AddGrandTotal(kNetWorthLabel, assets, loans, Base() | kOwnsSeries | kInTodaysDollars);
        break;
    }
    case report_id::kSavingsSchedule: ExpandLine(30); break;
    case report_id::kSuggestedInvestments: ExpandLine(31); break;
    default: break;
    }
}

void CEFReportModel::AddGrandTotal(uint32_t label, const CEffect* plus, const CEffect* minus, uint32_t flags) {
    auto total = NewSeries();
    if (plus != nullptr) total->AddSeries(*plus, CCellA::kExtendRange);
    if (minus != nullptr) total->SubtractSeries(*minus, CCellA::kExtendRange);
    AddItem(kGrandTotal, std::move(total), nullptr, static_cast<int>(label), flags, 0);
}

CEffect* CEFReportModel::AddInflowRows() {
    AddPlain(kHeading, static_cast<int>(kInflowsLabel));
    for (uint16_t line : kInflowLines)
        if (line != kGainsLine || m_options->investmentGains) ExpandLine(line);
    auto total = NewSeries(EffKindsAllInflows());
    const int choice = PersonChoice();
    if (choice != 0) {
        // The chosen person's withdrawals carry no owner: they are found by
        // the person's own portfolios.
        for (CEffGen* portfolio : ShownPortfolios())
            if (IsOwnPortfolio(portfolio, choice))
                AddInto(*total, *Select(EffectList::Inflows, EffKindsWithdrawals(), portfolio));
    }
    const CFlagSet kinds = m_options->investmentGains ? EffKindsAllInflows() : EffKindsInflowsWithoutGains();
    auto inflows = Select(EffectList::Inflows, PersonKinds() | kinds);
    for (inflows->Reset(); !inflows->AtEnd(); inflows->Next()) {
        const CEffect& inflow = *inflows->Current();
        // A person's withdrawals were counted above, by the person's own
        // portfolios, as the withdrawals line lists them; those of a
        // tax-deferred portfolio carry its owner's kinds besides.
        if (choice != 0 && inflow.GetKinds().IsSelectedBy(EffKindsWithdrawals())) continue;
        total->AddSeries(inflow, CCellA::kExtendRange);
    }
    return AddItem(kSectionTotal, std::move(total), nullptr, static_cast<int>(kInflowsLabel), Base(), 0).GetEffect();
}

CEffect* CEFReportModel::AddOutflowRows() {
    AddPlain(kHeading, static_cast<int>(kOutflowsLabel));
    for (uint16_t line : kOutflowLines)
        if (line != kReinvestedGainsLine || m_options->investmentGains) ExpandLine(line);
    const CFlagSet kinds = m_options->investmentGains ? EffKindsAllOutflows() : EffKindsOutflowsWithoutGains();
    auto total = NewSeries(EffKindsAllOutflows());
    AddInto(*total, *Select(EffectList::Outflows, PersonKinds() | kinds));
    if (PersonChoice() != 0) {
        // The children's education and what passes to them name no person:
        // a person's view lists them whole, and counts them so.
        auto shared = Select(EffectList::Outflows, kinds);
        const CKindFilter person(PersonKinds() | kinds);
        for (shared->Reset(); !shared->AtEnd(); shared->Next()) {
            const CEffect& outflow = *shared->Current();
            const CFlagSet& outflowKinds = outflow.GetKinds();
            if (!person.Selects(outflowKinds) && (outflowKinds.IsSelectedBy(EffKindsEducationCosts()) ||
                                                  outflowKinds.IsSelectedBy(EffKindsTransferToChild())))
                total->AddSeries(outflow, CCellA::kExtendRange);
        }
    }
    return AddItem(kSectionTotal, std::move(total), nullptr, static_cast<int>(kOutflowsLabel), Base(), 0).GetEffect();
}

CEffect* CEFReportModel::AddAssetRows() {
    AddPlain(kHeading, static_cast<int>(kAssetsLabel));
    for (uint16_t line : kAssetLines) ExpandLine(line);
    const int choice = PersonChoice();
    if (choice == 0)
        return AddItem(kSectionTotal, nullptr, Select(EffectList::Balances, CFlagSet()), static_cast<int>(kAssetsLabel),
                       Base(), 0)
            .GetEffect();
    // A person's assets as the lines list them: the person's own portfolios
    // whole, and every other balance that carries the person's kinds.
    auto total = NewSeries();
    for (CEffGen* portfolio : ShownPortfolios())
        if (IsOwnPortfolio(portfolio, choice))
            AddInto(*total, *Select(EffectList::Balances, EffKindsInvestments(), portfolio));
    auto balances = Select(EffectList::Balances, PersonKinds() | CFlagSet::Of({0, 1}));
    for (balances->Reset(); !balances->AtEnd(); balances->Next()) {
        const CEffect& balance = *balances->Current();
        if (!balance.GetKinds().IsSelectedBy(EffKindsInvestments())) total->AddSeries(balance, CCellA::kExtendRange);
    }
    // The net worth takes the total as the household's is, already in
    // today's dollars when they are asked for.
    uint32_t flags = Base();
    if (flags & kTodaysDollars) {
        for (int i = 0; i < total->GetCount(); ++i) total->SetAt(i, total->TodaysValueAt(i).Get());
        flags |= kInTodaysDollars;
    }
    return AddItem(kSectionTotal, std::move(total), nullptr, static_cast<int>(kAssetsLabel), flags, 0).GetEffect();
}

CEffect* CEFReportModel::AddLoanRows() {
    AddPlain(kHeading, static_cast<int>(kLoansLabel));
    for (uint16_t line : kLoanLines) ExpandLine(line);
    if (PersonChoice() != 0) return nullptr;
    return AddItem(kSectionTotal, nullptr, Select(EffectList::Debts, CFlagSet()), static_cast<int>(kLoansLabel), Base(),
                   0)
        .GetEffect();
}

void CEFReportModel::AddPortfolioValueRows() {
    ExpandLine(53);
    AddPlain(kBlank, "");
    if (!HasSpouse() || PersonChoice() == 0) {
        AddItem(kGrandTotal, nullptr, Select(EffectList::Balances, EffKindsInvestments()),
                static_cast<int>(kEndingBalanceLabel), Base(), 0);
        return;
    }
    // A person's total is the ending balances of the portfolios listed, the
    // person's own.
    auto total = NewSeries(EffKindsInvestments());
    for (CEffGen* portfolio : RolledForwardPortfolios())
        AddInto(*total, *Select(EffectList::Balances, EffKindsInvestments(), portfolio));
    AddItem(kGrandTotal, std::move(total), nullptr, static_cast<int>(kEndingBalanceLabel), Base() | kOwnsSeries, 0);
}

void CEFReportModel::AddWithdrawalRows() {
    ExpandLine(70);
    m_filter = m_doc.GetSelfTaxDefPort();
    ExpandLine(71);
    if (HasSpouse()) {
        m_filter = m_doc.GetSpouseTaxDefPort();
        ExpandLine(71);
    }
    const CEffGenA& portfolios = m_doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        if (!portfolio->MatchesKinds(FlagSet_8003())) continue;
        m_filter = portfolio;
        ExpandLine(71);
    }
    m_filter = nullptr;
    ExpandLine(72);
}
