// The cash-flow lines: what each line id selects and how it turns into
// items. Forty lines are one item over one list and kind set; the others
// are built here or, for the schedules, in ef_report_schedules.cpp.

#include <algorithm>
#include <iterator>

#include "core/class_cast.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/ef_report_model.h"
#include "results/model/shown_scope.h"
#include "tax/cpp_benefits.h"

using namespace ef_item;

namespace ef_lines_file {

// Turns a line id into the items of the cash-flow tables. ExpandLine first tries ExpandSimpleLine,
// which serves most ids from kSimpleLines with one selector item, and otherwise calls the method
// for that line. The compound methods follow one pattern: select the effects, return if there is
// nothing to show, add a heading, add a detail item for each portfolio, account or person, and
// close with a total. Items are shown in the order they are added, so headings must wait until
// presence is known. Person choice, spouse and the portfolio filter m_filter narrow what each line
// selects.
struct SimpleLine {
    uint16_t line;
    uint32_t label;
    EffectList list;
    CFlagSet (*kinds)();
    // The person choice narrows the line.
    bool personKinds;
};

// Joins two kind sets in one function because a table row holds a single function pointer.
CFlagSet TaxOnSales() { return EffKindsTaxSaleOfAssets() | EffKindsTaxSaleOfHome(); }

// Lines 50 (a portfolio's balance) also takes the portfolio filter as its
// generator.
constexpr uint16_t kInvestmentsLine = 50;
// This line has a row in the table for its label, list and kinds, but ExpandSimpleLine turns it
// down so that RESP accounts can be split off.
constexpr uint16_t kEmployerContributionsLine = 15;

// Kinds are stored as functions and called when a line is expanded. The table also serves
// ExpandTaxes, which takes the labels and kinds of its tax rows from here, so a change to such a
// row shows in both places. Rows are found by line id, which must therefore be unique; their order
// has no effect.
const SimpleLine kSimpleLines[] = {
    {1, 6529, EffectList::Inflows, EffKindsEarnings, true},
    {3, 6554, EffectList::Inflows, EffKindsPensionBenefits, true},
    {5, 6542, EffectList::Inflows, EffKindsLoanIncome, true},
    {7, 6568, EffectList::Inflows, EffKindsSaleProceeds, true},
    {8, 6499, EffectList::Inflows, EffKindsAssetHomeIncome, true},
    {9, 6527, EffectList::Inflows, EffKindsInvestmentGains, true},
    {10, 50174, EffectList::Inflows, EffKindsEducationIncomes, true},
    {11, 6494, EffectList::Inflows, EffKindsInsAnalysisBenefit, true},
    {12, 4025, EffectList::Inflows, EffKindsInsuranceBenefit, true},
    {15, 6587, EffectList::Transfers, EffKindsEmployerContributions, true},
    {23, 6541, EffectList::Outflows, EffKindsLoanPayments, true},
    {24, 6578, EffectList::Outflows, EffKindsSpecialExpenses, true},
    {26, 6524, EffectList::Outflows, EffKindsInvestSaleProceeds, true},
    {27, 6543, EffectList::Outflows, EffKindsLossOnSale, true},
    {28, 6523, EffectList::Outflows, EffKindsInvestMinDistribution, true},
    {32, 6526, EffectList::Outflows, EffKindsInvestSpecialIncome, true},
    {33, 6580, EffectList::Outflows, EffKindsTaxSpecialIncome, true},
    {34, 50110, EffectList::Outflows, TaxOnSales, true},
    {36, 6560, EffectList::Outflows, EffKindsTaxWithdrawals, true},
    {37, 6498, EffectList::Outflows, EffKindsAssetHomeExpenses, true},
    {38, 6558, EffectList::Outflows, EffKindsTaxPortfolioGains, true},
    {39, 6586, EffectList::Outflows, EffKindsEarlyWithdrawalPenalty, true},
    {40, 6588, EffectList::Outflows, EffKindsExcessWithdrawalPenalty, true},
    {41, 6569, EffectList::Outflows, EffKindsReinvestedGains, true},
    {43, 50175, EffectList::Outflows, EffKindsEducationCosts, false},
    {44, 6559, EffectList::Outflows, EffKindsInsAnalysisExpenses, true},
    {45, 50111, EffectList::Outflows, EffKindsTaxAssetIncome, true},
    {46, 6874, EffectList::Outflows, EffKindsPropertyTax, true},
    {47, 4026, EffectList::Outflows, EffKindsInsurancePremium, true},
    {49, 50180, EffectList::Outflows, EffKindsTransferToChild, false},
    {80, 50299, EffectList::Outflows, EffKindsRrspLoanRepayments, false},
    {kInvestmentsLine, 6528, EffectList::Balances, EffKindsInvestments, true},
    {51, 6517, EffectList::Balances, EffKindsHomes, true},
    {52, 6552, EffectList::Balances, EffKindsAssets, true},
    {54, 6522, EffectList::Balances, EffKindsInsurancePolicies, true},
    {55, 50202, EffectList::Balances, EffKindsStockOptions, true},
    {60, 6555, EffectList::Debts, EffKindsPersonalLoans, true},
    {61, 6515, EffectList::Debts, EffKindsHomeMortgages, true},
    {62, 6551, EffectList::Debts, FlagSet_404, true},
    {81, 50298, EffectList::Debts, EffKindsRrspLoans, false},
};

// The CPP row of a person whose spouse died before them: the survivor's
// benefit starts with the one-time death benefit in its first year, which
// the row's name tells, with that year.
constexpr uint32_t kSurvivorBenefitText = 50166;  // "CPP survivor's benefits"
constexpr uint32_t kDeathBenefitRowText = 50169;  // "%1 (with the CPP death benefit in %2)"

// Looks for an inflow that the deceased's benefits object generates but that carries the
// survivor's kinds and the survivor benefit's name. With survivorIsSelf the deceased is the
// spouse, so the object and the kinds come from opposite people. The first match decides: a
// benefit that starts in 2041 puts 2041 into the row's name. Without a spouse or a match the name
// comes back unchanged.
std::string CppRowName(CMoxDoc& doc, const std::string& name, bool survivorIsSelf) {
    if (!doc.HasSpouse()) return name;
    const CEffGen* deceased = survivorIsSelf ? static_cast<const CEffGen*>(doc.GetCppBenefitsSpouse())
                                             : static_cast<const CEffGen*>(doc.GetCppBenefitsSelf());
    const CFlagSet kinds = survivorIsSelf ? EffKindsCppSelf() : EffKindsCppSpouse();
    // The effect is matched by its name, so the comparison holds only while effects are named from
    // this same text.
    const std::string survivor = ResText(kSurvivorBenefitText);
    const CEffectA& inflows = doc.GetEffectList(EffectList::Inflows);
    for (int i = 0; i < inflows.GetSize(); ++i) {
        const CEffect* effect = inflows.GetEffect(i);
        if (deceased == nullptr || effect->GetGenerator() != deceased || effect->GetName() != survivor ||
            !effect->GetKinds().IsSelectedBy(kinds))
            continue;
        return FormatTemplate(ResText(kDeathBenefitRowText), name, std::to_string(effect->GetStart().GetYear()));
    }
    return name;
}

// The line must be one that the table holds, as the ids passed in this file are, because the
// search result is dereferenced as it is. The reference points into the static table and stays
// valid.
const SimpleLine& SimpleLineOf(uint16_t line) {
    return *std::find_if(std::begin(kSimpleLines), std::end(kSimpleLines),
                         [line](const SimpleLine& simple) { return simple.line == line; });
}

// The lines the taxes line shows a row of: taxes on asset income, special
// income, property and sales; on portfolio gains; on withdrawals and their
// two penalties.
constexpr uint16_t kOwnersTaxLines[] = {45, 33, 46, 34};
// Kept apart from the other tax lines because its row appears only while investment gains are
// shown.
constexpr uint16_t kGainsTaxLine = 38;
constexpr uint16_t kWithdrawalTaxLines[] = {36, 39, 40};

// Labels of the compound lines.
constexpr uint32_t kWithdrawalsLabel = 6599;
constexpr uint32_t kSpecialIncomeLabel = 6579;
constexpr uint32_t kCppLabel = 50091;
constexpr uint32_t kOasLabel = 50105;
constexpr uint32_t kLivingExpensesLabel = 6539;
constexpr uint32_t kSavingsLabel = 6575;
constexpr uint32_t kDepositsLabel = 6508;
constexpr uint32_t kDownPaymentsLabel = 6509;
constexpr uint32_t kTaxesLabel = 6585;
constexpr uint32_t kRespGrantsLabel = 6589;

// A defined-benefit pension plan's account: its deposits are not savings
// the household makes.
bool IsDefinedBenefitAccount(CEffGen* generator) {
    // The cast gives null for a generator that is not an account, such as a portfolio, and the
    // answer is then false.
    const CAccount* account = CLASS_CAST(CAccount, generator);
    return account != nullptr && account->IsTaxDeferred() && account->GetPlanType() == 2;
}

}  // namespace ef_lines_file

using namespace ef_lines_file;

// When m_singleLine is set, the model shows that line alone and requests for others add nothing.
// An id that neither the table nor the switch knows is ignored as well.
void CEFReportModel::ExpandLine(uint16_t line) {
    if (m_singleLine != 0 && m_singleLine != line) return;
    if (ExpandSimpleLine(line)) return;
    switch (line) {
    case 4: ExpandWithdrawals(); break;
    case 6: ExpandSpecialIncome(); break;
    case 13:
        // The CPP kinds already tell the two people apart, while the OAS kinds need the owner's
        // kinds joined to them. The last argument decides whether the spouse's row depends on a
        // spouse in the plan.
        ExpandBenefitByPerson(kCppLabel, 13, EffKindsCppBenefits(), EffKindsCppSelf(), EffKindsCppSpouse(), false);
        break;
    case 14:
        ExpandBenefitByPerson(kOasLabel, 14, EffKindsOasBenefits(), EffKindsOwnerSelf() | EffKindsOasBenefits(),
                              EffKindsOwnerSpouse() | EffKindsOasBenefits(), true);
        break;
    case 15: ExpandEmployerContributions(); break;
    case 16: ExpandRespGrants(); break;
    case kInvestmentsLine: ExpandInvestments(); break;
    case 18: ExpandRrspLimits(); break;
    case 20: ExpandLivingExpenses(); break;
    case 21: ExpandSavings(); break;
    case 22: ExpandDeposits(); break;
    case 25: ExpandDownPayments(); break;
    case 29: ExpandTaxes(); break;
    case 30: ExpandSavingsSchedule(); break;
    case 31: ExpandSuggestedSchedule(); break;
    case 53: ExpandPortfolioRollForward(); break;
    case 70: ExpandTaxableWithdrawals(); break;
    case 71: ExpandFilteredWithdrawals(); break;
    case 72: ExpandWithdrawalsLeft(); break;
    default: break;
    }
}

// Returns true once the line has its item, even if the selection is empty. False sends the caller
// to the compound methods.
bool CEFReportModel::ExpandSimpleLine(uint16_t line) {
    for (const SimpleLine& simple : kSimpleLines) {
        if (simple.line != line) continue;
        if (line == kEmployerContributionsLine) return false;
        // With a person chosen the balances are picked by portfolio in ExpandInvestments; a
        // selection by person kinds would miss the taxable one.
        if (line == kInvestmentsLine && PersonChoice() != 0) return false;
        const CFlagSet kinds = simple.personKinds ? PersonKinds() | simple.kinds() : simple.kinds();
        // The portfolio filter reaches a simple line only here; the other lines ignore it.
        CEffGen* generator = line == kInvestmentsLine ? m_filter : nullptr;
        AddItem(kSelectorLine, nullptr, Select(simple.list, kinds, generator), static_cast<int>(simple.label), Base(),
                line);
        return true;
    }
    return false;
}

bool CEFReportModel::IsSpousePortfolio(const CEffGen* portfolio) const { return IsOwnPortfolio(portfolio, 2); }

bool CEFReportModel::IsOwnPortfolio(const CEffGen* portfolio, int person) const {
    return IsPersonsPortfolio(m_doc, portfolio, person);
}

// Portfolios that are not shown are left out entirely, so positions in the result do not match
// those in the plan's list. With a filter set the result has one portfolio at most.
std::vector<CEffGen*> CEFReportModel::ShownPortfolios() const {
    std::vector<CEffGen*> shown;
    const CEffGenA& portfolios = m_doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        if (!HasSpouse() && IsSpousePortfolio(portfolio)) continue;
        if (m_filter != nullptr && portfolio != m_filter) continue;
        shown.push_back(portfolio);
    }
    return shown;
}

// Adds a row for each shown portfolio. With everyone shown, the total is the selection that was
// tested for presence. For one person the portfolios of the other are skipped, so the total has to
// be the sum of the rows: with 300 from one's own portfolio and 200 from the other's it is 300.
void CEFReportModel::ExpandWithdrawals() {
    auto presence = Select(EffectList::Inflows, EffKindsWithdrawals(), m_filter);
    if (!IsPresent(*presence)) return;
    AddPlain(kSubHeading, static_cast<int>(kWithdrawalsLabel), 4);
    const int choice = PersonChoice();
    auto sum = NewSeries(EffKindsWithdrawals());
    for (CEffGen* portfolio : ShownPortfolios()) {
        if (choice != 0 && !IsOwnPortfolio(portfolio, choice)) continue;
        auto rows = Select(EffectList::Inflows, EffKindsWithdrawals(), portfolio);
        // Must precede the next call, which moves the selector into the item.
        AddInto(*sum, *rows);
        AddItem(kDetail, nullptr, std::move(rows), "", Base(), 0);
    }
    if (choice == 0)
        AddItem(kLineTotal, nullptr, std::move(presence), static_cast<int>(kWithdrawalsLabel), Base(), 4);
    else
        AddItem(kLineTotal, std::move(sum), nullptr, static_cast<int>(kWithdrawalsLabel), Base(), 4);
}

// The heading, the rows and the total use the same kinds, each row limited to one income object as
// generator. The total reuses the presence selector, which is moved only after its last use.
void CEFReportModel::ExpandSpecialIncome() {
    const CFlagSet kinds = PersonKinds() | EffKindsSpecialIncome();
    auto presence = Select(EffectList::Inflows, kinds);
    if (!IsPresent(*presence)) return;
    AddPlain(kSubHeading, static_cast<int>(kSpecialIncomeLabel), 6);
    const CEffGenA& incomes = m_doc.GetIncomeList();
    for (int i = 0; i < incomes.GetSize(); ++i) {
        CEffGen* income = incomes.GetGenerator(i);
        // A taxed special income carries the taxable-income attribute: the
        // object is found by its category, as its effects are.
        if (income->GetKinds().IsSelectedBy(EffKindsSpecialIncome()))
            AddItem(kDetail, nullptr, Select(EffectList::Inflows, kinds, income), "", Base(), 0);
    }
    AddItem(kLineTotal, nullptr, std::move(presence), static_cast<int>(kSpecialIncomeLabel), Base(), 6);
}

// Works in two passes. The first lists the accounts behind the transfers, each once, and notes
// whether an RESP account is among them. Without one the line stays a single item, like a simple
// line. Otherwise the second pass selects again for each account: effects of accounts A, A, B and
// an RESP give rows for A and B and a total without the RESP.
void CEFReportModel::ExpandEmployerContributions() {
    const SimpleLine& simple = SimpleLineOf(kEmployerContributionsLine);
    const CFlagSet kinds = PersonKinds() | simple.kinds();
    auto all = Select(simple.list, kinds);
    // The accounts that file a match, in the order of their effects; an RESP
    // account's is the grant, which has its own line.
    std::vector<CEffGen*> accounts;
    bool grant = false;
    for (all->Reset(); !all->AtEnd(); all->Next()) {
        const CEffect& effect = *all->Current();
        if (IsRespAccountEffect(effect)) {
            grant = true;
        } else if (std::find(accounts.begin(), accounts.end(), effect.GetGenerator()) == accounts.end()) {
            accounts.push_back(effect.GetGenerator());
        }
    }
    // The loop left the selector at its end; it is rewound before it is handed to the item.
    all->Reset();
    if (!grant) {
        AddItem(kSelectorLine, nullptr, std::move(all), static_cast<int>(simple.label), Base(),
                kEmployerContributionsLine);
        return;
    }
    auto sum = NewSeries(simple.kinds());
    // The rows wait here because the heading has to stand above them, and whether there is a
    // heading is known only after all accounts have been tested.
    std::vector<std::unique_ptr<EffectSelector>> rows;
    bool present = false;
    for (CEffGen* account : accounts) {
        auto row = Select(simple.list, kinds, account);
        present = present || IsPresent(*row);
        AddInto(*sum, *row);
        rows.push_back(std::move(row));
    }
    if (!present) return;
    AddPlain(kSubHeading, static_cast<int>(simple.label), kEmployerContributionsLine);
    for (auto& row : rows) AddItem(kDetail, nullptr, std::move(row), "", Base(), 0);
    AddItem(kLineTotal, std::move(sum), nullptr, static_cast<int>(simple.label), Base() | kOwnsSeries,
            kEmployerContributionsLine);
}

// Reached only with a person chosen, since ExpandSimpleLine serves the line for everyone.
// Ownership is tested on the portfolio, so the selection leaves out the person kinds. As with the
// employers' contributions, rows are collected first and the heading follows only if one of them
// has something to show.
void CEFReportModel::ExpandInvestments() {
    // A person's investments are that person's own portfolios, whole, as
    // the portfolio table shows them: the taxable one's balance carries no
    // owner's kinds.
    const SimpleLine& simple = SimpleLineOf(kInvestmentsLine);
    auto sum = NewSeries(simple.kinds());
    std::vector<std::unique_ptr<EffectSelector>> rows;
    bool present = false;
    for (CEffGen* portfolio : ShownPortfolios()) {
        if (!IsOwnPortfolio(portfolio, PersonChoice())) continue;
        auto row = Select(simple.list, simple.kinds(), portfolio);
        present = present || IsPresent(*row);
        AddInto(*sum, *row);
        rows.push_back(std::move(row));
    }
    if (!present) return;
    AddPlain(kSubHeading, static_cast<int>(simple.label), kInvestmentsLine);
    for (auto& row : rows) AddItem(kDetail, nullptr, std::move(row), "", Base(), 0);
    AddItem(kLineTotal, std::move(sum), nullptr, static_cast<int>(simple.label), Base() | kOwnsSeries,
            kInvestmentsLine);
}

// Sources without a grant get no row, and if none is left the heading and the total are dropped
// too. The total is the sum of the rows shown.
void CEFReportModel::ExpandRespGrants() {
    // A grant is the child's: a person's figures hold none.
    if (PersonChoice() != 0) return;
    auto sum = NewSeries(EffKindsEmployerContributions());
    std::vector<std::unique_ptr<EffectSelector>> grants;
    for (CEffGen* source : RespGrantSources(m_doc)) {
        auto grant = Select(EffectList::Inflows, EffKindsEmployerContributions(), source);
        if (!IsPresent(*grant)) continue;
        AddInto(*sum, *grant);
        grants.push_back(std::move(grant));
    }
    if (grants.empty()) return;
    AddPlain(kSubHeading, static_cast<int>(kRespGrantsLabel), 16);
    for (auto& grant : grants) AddItem(kDetail, nullptr, std::move(grant), "", Base(), 0);
    AddItem(kLineTotal, std::move(sum), nullptr, static_cast<int>(kRespGrantsLabel), Base(), 16);
}

// Shows one row for each person and a total. Choice 1 gives the first person's row, choice 2 the
// spouse's and 0 both, except that with spouseNeedsPlan, as for OAS, the spouse's row then also
// needs a spouse in the plan. CPP passes false and keeps the row.
void CEFReportModel::ExpandBenefitByPerson(uint32_t label, uint16_t line, const CFlagSet& benefit,
                                           const CFlagSet& selfKinds, const CFlagSet& spouseKinds,
                                           bool spouseNeedsPlan) {
    const CFlagSet kinds = PersonKinds() | benefit;
    auto presence = Select(EffectList::Inflows, kinds);
    if (!IsPresent(*presence)) return;
    AddPlain(kSubHeading, static_cast<int>(label));
    const int choice = PersonChoice();
    const CInfo& people = m_doc.GetInfo();
    const bool cpp = label == kCppLabel;
    // Only CPP rows can carry the note on the death benefit; the flag says whose row it is, the
    // survivor's.
    const std::string yours = cpp ? CppRowName(m_doc, people.GetYourName(), true) : people.GetYourName();
    const std::string spouses = cpp ? CppRowName(m_doc, people.GetSpouseName(), false) : people.GetSpouseName();
    if (choice != 2) AddItem(kDetail, nullptr, Select(EffectList::Inflows, selfKinds), yours, Base(), 0);
    if (choice == 2 || (choice == 0 && (HasSpouse() || !spouseNeedsPlan)))
        AddItem(kDetail, nullptr, Select(EffectList::Inflows, spouseKinds), spouses, Base(), 0);
    // Without a spouse the total is the first person's alone.
    if (spouseNeedsPlan && !HasSpouse()) presence = Select(EffectList::Inflows, kinds | EffKindsOwnerSelf());
    AddItem(kLineTotal, nullptr, std::move(presence), static_cast<int>(label), Base(), line);
}

void CEFReportModel::ExpandLivingExpenses() {
    auto living = Select(EffectList::Outflows, PersonKinds() | EffKindsLivingExpenses());
    if (m_doc.RoughEstimatesInUse())
        AddItem(kLineTotal, nullptr, std::move(living), static_cast<int>(kLivingExpensesLabel), Base(), 0);
    else
        AddItem(kSelectorLine, nullptr, std::move(living), static_cast<int>(kLivingExpensesLabel), Base(), 20);
}

// Lists the savings by the portfolio they are paid into. A first pass gathers the effects without
// a counterpart into a sum for each person; the loop over the portfolios then adds what was paid
// into that person's tax-deferred portfolio. With 2000 paid into no portfolio and 3000 paid into
// it, the row shows 5000.
void CEFReportModel::ExpandSavings() {
    const int choice = PersonChoice();
    // A person's view lists the person's own savings, as its total counts
    // them: what both save together is neither's.
    const CFlagSet kinds = PersonKinds() | EffKindsSavings();
    auto presence = Select(EffectList::Outflows, kinds);
    auto filtered = Select(EffectList::Outflows, kinds, nullptr, m_filter);
    // Savings paid into no portfolio count with each person's tax-deferred
    // portfolio.
    auto selfSum = NewSeries(EffKindsSavings());
    auto spouseSum = NewSeries(EffKindsSavings());
    bool unlinked = false;
    for (filtered->Reset(); !filtered->AtEnd(); filtered->Next()) {
        const CEffect& effect = *filtered->Current();
        if (effect.GetCounterpart() != nullptr) continue;
        // Bit 4 assigns the effect to the first person and bit 5 to the spouse. An effect with
        // both bits goes to the first person unless choice is 2, so it is never counted twice.
        if (effect.GetKinds().Test(4) && choice != 2) {
            selfSum->AddSeries(effect, CCellA::kExtendRange);
            unlinked = true;
        } else if (effect.GetKinds().Test(5) && choice != 1 && HasSpouse()) {
            spouseSum->AddSeries(effect, CCellA::kExtendRange);
            unlinked = true;
        }
    }
    if (!IsPresent(*presence) && !unlinked) return;
    AddPlain(kSubHeading, static_cast<int>(kSavingsLabel), 21);
    const CEffGenA& portfolios = m_doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        auto paid = Select(EffectList::Outflows, kinds, nullptr, portfolio);
        // A pointer to the owning pointer, so that the sum can be moved out into its item.
        // Portfolios other than the two tax-deferred ones get null and show their selection
        // directly.
        std::unique_ptr<CEffect>* own = portfolio == m_doc.GetSelfTaxDefPort()     ? &selfSum
                                        : portfolio == m_doc.GetSpouseTaxDefPort() ? &spouseSum
                                                                                   : nullptr;
        // The inner test covers a sum that has already been moved away.
        if (own != nullptr && *own != nullptr) {
            AddInto(**own, *paid);
            // The sum stands for the portfolio: a double-click opens its
            // schedule.
            (*own)->SetCounterpart(portfolio);
            AddItem(kDetail, std::move(*own), nullptr, portfolio->GetName(), Base(), 30);
        } else {
            AddItem(kDetail, nullptr, std::move(paid), portfolio->GetName(), Base(), 30);
        }
    }
    // Selected again because the loop above has run through the earlier selector.
    AddItem(kLineTotal, nullptr, Select(EffectList::Outflows, kinds, nullptr, m_filter),
            static_cast<int>(kSavingsLabel), Base(), 21);
}

// With totals only, one item stands for the whole line. Otherwise the rows come from two lists:
// deposits into accounts from the transfers, reinvestments from the outflows. The total is
// selected from the outflows alone and is not a sum of the rows.
void CEFReportModel::ExpandDeposits() {
    const CFlagSet person = PersonKinds();
    auto all = Select(EffectList::Outflows, person | EffKindsReinvestments() | EffKindsSavings(), nullptr, m_filter);
    if (TotalsOnly()) {
        AddItem(kSelectorLine, nullptr, std::move(all), static_cast<int>(kDepositsLabel), Base(), 22);
        return;
    }
    AddPlain(kHeading, static_cast<int>(kDepositsLabel));
    auto accounts = Select(EffectList::Transfers, person | EffKindsSavings(), nullptr, m_filter);
    for (accounts->Reset(); !accounts->AtEnd(); accounts->Next()) {
        CEffect* deposit = accounts->Current();
        // Each deposit is an item of its own with line id 0, so a double-click leads to its entry
        // page. Deposits to defined-benefit plans get no row.
        if (!IsDefinedBenefitAccount(deposit->GetGenerator())) AddItem(kDetail, deposit, nullptr, "", Base(), 0);
    }
    AddItem(kSelectorRows, nullptr, Select(EffectList::Outflows, person | EffKindsReinvestments(), nullptr, m_filter),
            "", Base(), 22);
    AddItem(kSectionTotal, nullptr, std::move(all), static_cast<int>(kDepositsLabel), Base(), 22);
}

// Homes come first, then assets, with an item for each object whose effects are picked by
// generator. The total is the selection tested for presence, moved last.
void CEFReportModel::ExpandDownPayments() {
    const CFlagSet kinds = PersonKinds() | EffKindsDownPayments();
    auto presence = Select(EffectList::Outflows, kinds);
    if (!IsPresent(*presence)) return;
    AddPlain(kSubHeading, static_cast<int>(kDownPaymentsLabel), 25);
    for (const CEffGenA* objects :
         {static_cast<const CEffGenA*>(&m_doc.GetHomeList()), static_cast<const CEffGenA*>(&m_doc.GetAssetList())})
        for (int i = 0; i < objects->GetSize(); ++i)
            AddItem(kDetail, nullptr, Select(EffectList::Outflows, kinds, objects->GetGenerator(i)), "", Base(), 0);
    AddItem(kLineTotal, nullptr, std::move(presence), static_cast<int>(kDownPaymentsLabel), Base(), 25);
}

// The rows come from three sources: the plan's income tax series, direct selections for CPP
// contributions and EI premiums, and the lines of kSimpleLines. The total is selected separately
// from the tax kinds, not added up from the rows.
void CEFReportModel::ExpandTaxes() {
    const CFlagSet person = PersonKinds();
    auto presence = Select(EffectList::Outflows, person | EffKindsAllTaxes());
    if (!IsPresent(*presence)) return;
    AddPlain(kSubHeading, static_cast<int>(kTaxesLabel));
    const int choice = PersonChoice();
    const bool spouse = HasSpouse();
    // The persons' income tax, from the plan's own series.
    auto incomeTax = NewSeries(EffKindsTaxSalaries());
    // Each series is paired with the condition under which it counts: the first person's unless
    // choice is 2, the spouse's unless choice is 1 or the plan has no spouse.
    for (const auto& [series, wanted] : {std::pair{DocSeries::IncomeTaxSelf, choice != 2},
                                         std::pair{DocSeries::IncomeTaxSpouse, choice != 1 && spouse}}) {
        if (!wanted) continue;
        CSumEff& tax = m_doc.GetSeries(series);
        // The series is computed on demand; adding it before this call could copy outdated
        // figures.
        tax.RecalcIfDirty();
        incomeTax->AddSeries(tax, CCellA::kExtendRange);
    }
    AddItem(kDetail, std::move(incomeTax), nullptr, 6520, Base() | kOwnsSeries, 0);
    AddItem(kDetail, nullptr, Select(EffectList::Outflows, person | EffKindsCppContributions()), 50074, Base(), 0);
    AddItem(kDetail, nullptr,
            Select(EffectList::Outflows, (spouse ? person : EffKindsOwnerSelf()) | EffKindsEiPremiums()), 50081, Base(),
            0);
    // A row of each tax line, labelled and selected as the line is; without
    // a spouse the first four take every owner.
    const CFlagSet owner = spouse ? person : CFlagSet();
    // The item keeps the tax line's own id, so a double-click on the row opens that line in a
    // window.
    auto addLine = [&](uint16_t line, const CFlagSet& owners) {
        const SimpleLine& simple = SimpleLineOf(line);
        AddItem(kDetail, nullptr, Select(EffectList::Outflows, owners | simple.kinds()), static_cast<int>(simple.label),
                Base(), line);
    };
    for (uint16_t line : kOwnersTaxLines) addLine(line, owner);
    if (m_options->investmentGains) addLine(kGainsTaxLine, person);
    for (uint16_t line : kWithdrawalTaxLines) addLine(line, person);
    // Hiding the gains removes their tax from the total just as it removes the row above.
    const CFlagSet taxes = m_options->investmentGains ? EffKindsAllTaxes() : EffKindsTaxesWithoutGains();
    auto total = NewSeries(taxes);
    // The selector is a temporary that lives until the end of this statement, long enough for
    // AddInto to read it.
    AddInto(*total, *Select(EffectList::Outflows, owner | taxes));
    AddItem(kLineTotal, std::move(total), nullptr, static_cast<int>(kTaxesLabel), Base() | kOwnsSeries, 29);
}
