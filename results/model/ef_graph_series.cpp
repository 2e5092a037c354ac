// The series of each cash-flow graph: fixed tables of labels, kind sets,
// lines and colours, the per-portfolio series, the RRSP series of the
// savings graph and the computed totals.

#include <span>

#include "core/current_plan.h"
#include "core/doc_series.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/desk_top_options.h"
#include "results/model/ef_graph_model.h"
#include "results/model/report_ids.h"
#include "results/model/report_progress.h"
#include "results/model/shown_scope.h"

namespace ef_graph_series_file {

// Builds the series that one cash-flow graph draws, chosen by the graph id. BuildSeries fixes the
// series date, empties m_series and lets AddGraphSeries fill it from the fixed tables, the
// portfolios or the plan's own series; Prune then drops what has nothing to draw, and MakeTitles
// runs on what is left. The series go in through Add, either as a selector over an effect list or
// as a ready effect. Person choice and display options are read while series are added, so a
// change of either shows only after another BuildSeries.
constexpr uint32_t kRrspLimitText = 50232;  // "%1 RRSP limit"

// One series of a fixed table; gainsOnly rows are left out while the
// investment gains are hidden.
struct SeriesRow {
    uint32_t label;
    CFlagSet kinds;
    // Stored with the item as its line id. AddGraphSeries also recognises the employers' row by
    // the value 15, so no other income row may use it.
    uint16_t line;
    ReportColour colour;
    bool gainsOnly = false;
};

// Graphs 31 and 40 add these in table order, so a row's place here is the place of its series.
// Labels and line ids agree with the lines of ef_report_lines.cpp, for example 6554 and 3 for
// pension benefits.
const SeriesRow kIncomeRows[] = {
    {6529, CFlagSet::Of({0, 6, 8, 9}), 1, ReportRgb(64, 0, 128)},
    {6587, EffKindsEmployerContributions(), 15, ReportRgb(128, 0, 128)},
    {50091, EffKindsCppBenefits(), 13, ReportRgb(255, 0, 0)},
    {50105, EffKindsOasBenefits(), 14, ReportRgb(128, 64, 0)},
    {6554, EffKindsPensionBenefits(), 3, ReportRgb(128, 0, 0)},
    {6599, EffKindsWithdrawals(), 4, ReportRgb(0, 0, 255)},
    {6527, EffKindsInvestmentGains(), 9, ReportRgb(0, 255, 255), true},
    {6542, EffKindsLoanIncome(), 5, ReportRgb(255, 255, 0)},
    {6579, EffKindsSpecialIncome(), 6, ReportRgb(255, 0, 255)},
    {6568, EffKindsSaleProceeds(), 7, ReportRgb(0, 255, 0)},
    {6499, EffKindsAssetHomeIncome(), 8, ReportRgb(0, 128, 128)},
    {50174, EffKindsEducationIncomes(), 10, ReportRgb(255, 0, 128)},
    {6494, EffKindsInsAnalysisBenefit(), 11, ReportRgb(128, 128, 0)},
    {4025, EffKindsInsuranceBenefit(), 12, ReportRgb(255, 255, 128)},
};

// The employers' contributions as their accounts file them, as the tables
// show them; the RESPs' government grants, which the plan files with them,
// follow as a series of their own.
constexpr uint16_t kEmployerContributionsLine = 15;
// Label and line id are those of the grants line in the tables. The grants have no row in
// kIncomeRows because their effects are gathered source by source.
constexpr uint32_t kRespGrantsLabel = 6589;
constexpr uint16_t kRespGrantsLine = 16;
constexpr ReportColour kRespGrantsColour = ReportRgb(255, 128, 0);

// "Taxes" (row 13) counts the tax on portfolio gains only while gains show.
constexpr size_t kTaxesRow = 12;
// kTaxesRow is a position in this table, counted from 0. A row put in or taken out above label
// 6585 shifts it, and a wrong row would then have its kinds replaced while the gains are hidden.
const SeriesRow kExpenseRows[] = {
    {6539, EffKindsLivingExpenses(), 20, ReportRgb(128, 64, 0)},
    {6575, EffKindsSavings(), 30, ReportRgb(0, 0, 255)},
    {6541, EffKindsLoanPayments(), 23, ReportRgb(255, 255, 0)},
    {6578, EffKindsSpecialExpenses(), 24, ReportRgb(255, 0, 255)},
    {50175, EffKindsEducationCosts(), 43, ReportRgb(255, 0, 128)},
    {6559, EffKindsInsAnalysisExpenses(), 44, ReportRgb(64, 0, 128)},
    {4026, EffKindsInsurancePremium(), 47, ReportRgb(128, 128, 128)},
    {6509, EffKindsDownPayments(), 25, ReportRgb(0, 128, 0)},
    {6543, EffKindsLossOnSale(), 27, ReportRgb(128, 128, 0)},
    {6523, EffKindsInvestMinDistribution(), 28, ReportRgb(0, 0, 128)},
    {6524, EffKindsInvestSaleProceeds(), 26, ReportRgb(0, 255, 0)},
    {6526, EffKindsInvestSpecialIncome(), 32, ReportRgb(128, 0, 128)},
    {6585, EffKindsAllTaxes(), 29, ReportRgb(255, 0, 0)},
    {6498, EffKindsAssetHomeExpenses(), 37, ReportRgb(0, 128, 128)},
    {6569, EffKindsReinvestedGains(), 41, ReportRgb(0, 255, 255), true},
    {50180, EffKindsTransferToChild(), 49, ReportRgb(128, 0, 0)},
};

const SeriesRow kLivingExpenseRows[] = {
    {6539, EffKindsLivingExpenses(), 20, ReportRgb(128, 64, 0)},
};

// Graph 36's balances; "Loans" (debts) comes fifth, between them.
const SeriesRow kNetWorthAssetRows[] = {
    {6528, EffKindsInvestments(), 1, ReportRgb(0, 0, 255)},
    {6517, EffKindsHomes(), 1, ReportRgb(0, 255, 0)},
    {6552, EffKindsAssets(), 1, ReportRgb(128, 128, 0)},
    {50202, EffKindsStockOptions(), 1, ReportRgb(0, 0, 128)},
};
// Kept out of the array because the debts are added before it, and the order of the calls is the
// order of the series.
const SeriesRow kNetWorthPolicyRow = {6522, EffKindsInsurancePolicies(), 1, ReportRgb(0, 128, 0)};

// Graph 45 takes graph 36's balances other than the investments, but gives each a line id of its
// own where graph 36 files them all under 1.
const SeriesRow kAssetRows[] = {
    {6517, EffKindsHomes(), 51, ReportRgb(255, 255, 0)},
    {6552, EffKindsAssets(), 52, ReportRgb(128, 128, 0)},
    {50202, EffKindsStockOptions(), 55, ReportRgb(128, 64, 0)},
    {6522, EffKindsInsurancePolicies(), 54, ReportRgb(0, 64, 128)},
};

// "RRSP Loans" shows every owner's.
constexpr size_t kRrspLoansRow = 1;
// kRrspLoansRow picks the RRSP loans by position, so that row has to stay second; the other rows
// are narrowed to the chosen person.
const SeriesRow kLoanRows[] = {
    {6555, EffKindsPersonalLoans(), 60, ReportRgb(255, 255, 0)},
    {50298, EffKindsRrspLoans(), 81, ReportRgb(0, 255, 0)},
    {6515, EffKindsHomeMortgages(), 61, ReportRgb(128, 128, 0)},
    {6551, FlagSet_404(), 62, ReportRgb(255, 255, 128)},
};

// Taken by the portfolio's position modulo seven, so the portfolio at position 8 gets the second
// colour again.
const ReportColour kPortfolioColours[] = {ReportRgb(0, 0, 255),   ReportRgb(0, 0, 128), ReportRgb(0, 255, 255),
                                          ReportRgb(0, 128, 128), ReportRgb(0, 255, 0), ReportRgb(0, 128, 0),
                                          ReportRgb(128, 0, 0)};

}  // namespace ef_graph_series_file

// The code below tells three cases apart: 1 leaves out the spouse's series, 2 the first person's,
// and 0 neither.
int CEFGraphModel::PersonChoice() const { return ShownPerson(m_doc, *m_options); }

CFlagSet CEFGraphModel::PersonKinds() const { return ShownPersonKinds(PersonChoice()); }

bool CEFGraphModel::HasSpouse() const { return m_doc.GetInfo().HasSpouse(); }

uint32_t CEFGraphModel::ItemFlags() const {
    return (m_options->todaysDollars ? summary_item::kTodaysDollars : 0) |
           (m_options->monthly ? summary_item::kMonthly : 0);
}

uint16_t CEFGraphModel::SeriesType() const {
    return ef_graph::IsOneYearGraph(m_graphId) ? ef_graph::kOneYearType : ef_graph::kComponentType;
}

// The two pointers tie a selection to one object: withdrawals and balances name the portfolio as
// generator, deposits name it as counterpart.
std::unique_ptr<EffectSelector> CEFGraphModel::Select(EffectList list, const CFlagSet& kinds, CEffGen* generator,
                                                      CEffGen* counterpart) const {
    return SelectShown(m_doc, list, kinds, generator, counterpart);
}

// Callers give either an effect or a selector and nullptr for the other. Start and end are both
// m_seriesDate, which must be set before the first call. The item lives on the heap and m_series
// holds its pointer, so the returned reference survives later additions; AddCashFlow relies on
// this when it adds the outflows while still holding the inflows. The reference ends once Prune or
// the next clear removes the item.
CGraphItem& CEFGraphModel::Add(CShownEffect effect, std::unique_ptr<EffectSelector> selector, CItemLabel label,
                               uint16_t lineId, uint32_t colour, uint16_t type, uint32_t flags) {
    m_series.push_back(std::make_unique<CGraphItem>(type, std::move(effect), std::move(selector), std::move(label),
                                                    m_seriesDate, m_seriesDate, flags, lineId, colour));
    return *m_series.back();
}

CGraphItem& CEFGraphModel::AddSelected(EffectList list, const CFlagSet& kinds, CItemLabel label, uint16_t lineId,
                                       uint32_t colour, uint32_t extraFlags, CEffGen* generator, CEffGen* counterpart) {
    return Add(nullptr, Select(list, kinds, generator, counterpart), std::move(label), lineId, colour, SeriesType(),
               ItemFlags() | extraFlags);
}

// The order matters. The plan scope has to cover the whole build, m_seriesDate must be set before
// Add copies it into the items, and Prune has to wait for the complete list, since the totals are
// computed from series that it may then remove.
void CEFGraphModel::BuildSeries() {
    ScopedCurrentPlan current(&m_doc);
    if (CReportProgress* progress = GetReportProgress())
        progress->SetProgressStep(kCreatingReportText, {GetReportTitle(m_graphId, true, &m_doc)});
    // The start date matters to a one-year graph only; the others get a default date, for which
    // Prune works out no year.
    m_seriesDate = ef_graph::IsOneYearGraph(m_graphId) ? EffectiveStart() : CSDate();
    m_series.clear();
    m_shownPerson = PersonChoice();
    AddGraphSeries();
    Prune();
    MakeTitles();
}

// Graph ids that share a branch show the same set of series. An id without a branch adds nothing,
// which leaves the graph empty.
void CEFGraphModel::AddGraphSeries() {
    const CFlagSet person = PersonKinds();
    // Adds a whole table, each row narrowed to the chosen person. Tables with a row that needs
    // separate treatment are walked by loops of their own below.
    auto addRows = [&](std::span<const ef_graph_series_file::SeriesRow> rows, EffectList list) {
        for (const ef_graph_series_file::SeriesRow& row : rows)
            if (!row.gainsOnly || m_options->investmentGains)
                AddSelected(list, person | row.kinds, static_cast<int>(row.label), row.line, row.colour);
    };
    switch (m_graphId) {
    case 30: AddCashFlow(); break;
    case 31:
    case 40:
        for (const ef_graph_series_file::SeriesRow& row : ef_graph_series_file::kIncomeRows) {
            if (row.gainsOnly && !m_options->investmentGains) continue;
            if (row.line != ef_graph_series_file::kEmployerContributionsLine) {
                AddSelected(EffectList::Inflows, person | row.kinds, static_cast<int>(row.label), row.line, row.colour);
                continue;
            }
            // The RESP accounts' share is kept out of this row and the grants are added at once,
            // so they stand directly after the contributions and before the row with line id 13.
            AddEmployerContributions(person | row.kinds, static_cast<int>(row.label), row.line, row.colour);
            AddRespGrants();
        }
        break;
    case 32:
    case 41:
        for (size_t i = 0; i < std::size(ef_graph_series_file::kExpenseRows); ++i) {
            const ef_graph_series_file::SeriesRow& row = ef_graph_series_file::kExpenseRows[i];
            if (row.gainsOnly && !m_options->investmentGains) continue;
            // Hidden gains take their tax with them; otherwise the graph would show a tax on
            // income that it leaves out.
            const CFlagSet kinds = i == ef_graph_series_file::kTaxesRow && !m_options->investmentGains
                                       ? EffKindsTaxesWithoutGains()
                                       : row.kinds;
            AddSelected(EffectList::Outflows, person | kinds, static_cast<int>(row.label), row.line, row.colour);
        }
        break;
    case 33: AddSavings(true); break;
    case 44: AddSavings(false); break;
    case 34:
    case 43:
    case 35:
    case 42: AddPortfolioSeries(m_graphId); break;
    case 36: AddNetWorth(); break;
    case 37: addRows(ef_graph_series_file::kLivingExpenseRows, EffectList::Outflows); break;
    case 45: addRows(ef_graph_series_file::kAssetRows, EffectList::Balances); break;
    case 46:
        for (size_t i = 0; i < std::size(ef_graph_series_file::kLoanRows); ++i) {
            const ef_graph_series_file::SeriesRow& row = ef_graph_series_file::kLoanRows[i];
            AddSelected(EffectList::Debts, i == ef_graph_series_file::kRrspLoansRow ? row.kinds : person | row.kinds,
                        static_cast<int>(row.label), row.line, row.colour);
        }
        break;
    default: break;
    }
}

// Walks the matching transfers once, summing the effects of accounts other than RESPs and noting
// whether an RESP account turned up. If none did, the sum is thrown away and the row becomes an
// ordinary selected series. If one did, the sum itself is the series, because a selector over
// these kinds would bring the RESP effects back: with 100 from a pension account and 40 from an
// RESP account it shows 100.
void CEFGraphModel::AddEmployerContributions(const CFlagSet& kinds, CItemLabel label, uint16_t lineId,
                                             uint32_t colour) {
    auto all = Select(EffectList::Transfers, kinds, nullptr, nullptr);
    bool grant = false;
    auto others = std::make_unique<CEffect>();
    for (all->Reset(); !all->AtEnd(); all->Next()) {
        const CEffect& effect = *all->Current();
        if (IsRespAccountEffect(effect))
            grant = true;
        else
            others->AddSeries(effect, CCellA::kExtendRange);
    }
    if (!grant) {
        AddSelected(EffectList::Transfers, kinds, std::move(label), lineId, colour);
        return;
    }
    // An RESP account's match is the grant, drawn as a series of its own.
    Add(std::move(others), nullptr, std::move(label), lineId, colour, SeriesType(),
        ItemFlags() | summary_item::kOwnsEffect);
}

// Joins the grants of all sources in one series. They are read from the inflows with the source as
// generator, not from the transfers, where the accounts' matches are filed. Without any grant the
// series is added empty and left to Prune.
void CEFGraphModel::AddRespGrants() {
    // A grant is the child's: a person's figures hold none.
    if (PersonChoice() != 0) return;
    auto grants = std::make_unique<CEffect>();
    for (CEffGen* source : RespGrantSources(m_doc)) {
        auto selector = Select(EffectList::Inflows, EffKindsEmployerContributions(), source, nullptr);
        for (selector->Reset(); !selector->AtEnd(); selector->Next())
            grants->AddSeries(*selector->Current(), CCellA::kExtendRange);
    }
    Add(std::move(grants), nullptr, static_cast<int>(ef_graph_series_file::kRespGrantsLabel),
        ef_graph_series_file::kRespGrantsLine, ef_graph_series_file::kRespGrantsColour, SeriesType(),
        ItemFlags() | summary_item::kOwnsEffect);
}

// The total is the inflows less the outflows, taken from the two items just added so that it
// follows the same person and gains choice: 100 in and 70 out give 30.
void CEFGraphModel::AddCashFlow() {
    const CFlagSet person = PersonKinds();
    const bool gains = m_options->investmentGains;
    CGraphItem& in =
        AddSelected(EffectList::Inflows, person | (gains ? EffKindsAllInflows() : EffKindsInflowsWithoutGains()), 6518,
                    1, ReportRgb(0, 255, 0));
    CGraphItem& out =
        AddSelected(EffectList::Outflows, person | (gains ? EffKindsAllOutflows() : EffKindsOutflowsWithoutGains()),
                    6514, 2, ReportRgb(255, 0, 0), ef_graph::kNegated);
    auto total = std::make_unique<CEffect>();
    // An item may have no effect, in which case it counts as zero in the total.
    if (in.GetEffect() != nullptr) total->AddSeries(*in.GetEffect(), CCellA::kExtendRange);
    if (out.GetEffect() != nullptr) total->SubtractSeries(*out.GetEffect(), CCellA::kExtendRange);
    Add(std::move(total), nullptr, 6592, 0, ReportRgb(0, 0, 0), ef_graph::kLineType,
        ItemFlags() | summary_item::kOwnsEffect | summary_item::kInTodaysDollars);
}

// Every series added here also goes into the total at once, so the two cannot drift apart. Debts
// are subtracted, the rest is added: 500 in assets, 200 in debts and 50 in policies give 350.
void CEFGraphModel::AddNetWorth() {
    const CFlagSet person = PersonKinds();
    auto total = std::make_unique<CEffect>();
    auto addTo = [&total](const CGraphItem& item, bool minus) {
        if (item.GetEffect() == nullptr) return;
        if (minus)
            total->SubtractSeries(*item.GetEffect(), CCellA::kExtendRange);
        else
            total->AddSeries(*item.GetEffect(), CCellA::kExtendRange);
    };
    for (const ef_graph_series_file::SeriesRow& row : ef_graph_series_file::kNetWorthAssetRows)
        addTo(AddSelected(EffectList::Balances, person | row.kinds, static_cast<int>(row.label), row.line, row.colour),
              false);
    // Every debt balance, whoever owes it.
    addTo(AddSelected(EffectList::Debts, CFlagSet(), 6538, 2, ReportRgb(255, 255, 0), ef_graph::kNegated), true);
    addTo(AddSelected(EffectList::Balances, person | ef_graph_series_file::kNetWorthPolicyRow.kinds,
                      static_cast<int>(ef_graph_series_file::kNetWorthPolicyRow.label),
                      ef_graph_series_file::kNetWorthPolicyRow.line, ef_graph_series_file::kNetWorthPolicyRow.colour),
          false);
    Add(std::move(total), nullptr, 6594, 0, ReportRgb(0, 0, 0), ef_graph::kLineType,
        ItemFlags() | summary_item::kOwnsEffect | summary_item::kInTodaysDollars);
}

// In a plan without a spouse the spouse's portfolios become nullptr instead of being left out, so
// the later portfolios keep their positions and with them their colours. Callers must skip the
// empty places.
std::vector<CEffGen*> CEFGraphModel::ShownPortfolios() const {
    std::vector<CEffGen*> shown;
    const CEffGenA& portfolios = m_doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        const bool spouses = portfolio == static_cast<CEffGen*>(m_doc.GetSpouseTaxDefPort()) ||
                             portfolio == static_cast<CEffGen*>(m_doc.GetSpouseTaxablePort());
        shown.push_back(!HasSpouse() && spouses ? nullptr : portfolio);
    }
    return shown;
}

// The graph number picks the measure: 34 and 43 mean withdrawals, 35 and 42 balances, and any
// other value deposits. AddSavings asks for the deposits with 44, even when it draws graph 33.
void CEFGraphModel::AddPortfolioSeries(int16_t graph) {
    const CFlagSet person = PersonKinds();
    const std::vector<CEffGen*> portfolios = ShownPortfolios();
    for (size_t i = 0; i < portfolios.size(); ++i) {
        CEffGen* portfolio = portfolios[i];
        if (portfolio == nullptr) continue;
        // The index counts skipped portfolios too, so a portfolio keeps its colour when the person
        // choice changes.
        const ReportColour colour =
            ef_graph_series_file::kPortfolioColours[i % std::size(ef_graph_series_file::kPortfolioColours)];
        const std::string name = portfolio->GetName();
        if (graph == 34 || graph == 43) {
            AddSelected(EffectList::Inflows, person | EffKindsWithdrawals(), name, 4, colour, 0, portfolio);
        } else if (graph == 35 || graph == 42) {
            // A chosen person sees the person's own portfolios, the taxable
            // one too, whose kinds name no owner.
            if (PersonChoice() != 0 && !IsPersonsPortfolio(m_doc, portfolio, PersonChoice())) continue;
            // No person kinds are joined here: the test above has settled the ownership, and they
            // would lose the taxable portfolio.
            AddSelected(EffectList::Balances, EffKindsInvestments(), name, 53, colour, 0, portfolio);
        } else {
            AddSelected(EffectList::Transfers, person | EffKindsDeposits(), name, 30, colour, 0, nullptr, portfolio);
        }
    }
}

// Graph 33 comes with limits, graph 44 without. The RRSP-only option, taken as 0 when there is no
// desk-top book, swaps the deposits by portfolio for the contribution series, but only when limits
// are shown. The limits come last in either mode.
void CEFGraphModel::AddSavings(bool withLimits) {
    const auto rrspOnly = static_cast<int16_t>(
        m_doc.GetDeskTopBook() != nullptr ? m_doc.GetDeskTopBook()->GetOption(kRrspOnlyOption) : 0);
    if (withLimits && rrspOnly != 0) {
        AddRrspContributions();
    } else {
        AddPortfolioSeries(44);
        AddSelected(EffectList::Outflows, PersonKinds() | EffKindsOutflow32(), "Sweep", 30, ReportRgb(0, 255, 255), 0,
                    nullptr, static_cast<CEffGen*>(m_doc.GetJointTaxablePort()));
    }
    if (withLimits) AddRrspLimits();
}

// The series belong to the plan and are passed by address without kOwnsEffect, so they must
// outlive the items. The spouse's needs a spouse in the plan as well as a fitting choice.
void CEFGraphModel::AddRrspContributions() {
    const int choice = PersonChoice();
    if (choice != 2)
        Add(&m_doc.GetSeries(DocSeries::RrspContributionSelf), nullptr, "", 0, ReportRgb(0, 0, 255), SeriesType(),
            ItemFlags());
    if (HasSpouse() && choice != 1)
        Add(&m_doc.GetSeries(DocSeries::RrspContributionSpouse), nullptr, "", 0, ReportRgb(0, 255, 0), SeriesType(),
            ItemFlags());
}

// Picks the people by the same tests as AddRrspContributions, but draws lines, marks them with
// kRrspLimit and puts the person's possessive form into the label.
void CEFGraphModel::AddRrspLimits() {
    const int choice = PersonChoice();
    const CInfo& people = m_doc.GetInfo();
    if (choice != 2)
        Add(&m_doc.GetSeries(DocSeries::RrspLimitSelf), nullptr,
            FormatTemplate(ResText(ef_graph_series_file::kRrspLimitText), people.GetYourPossessive()), 0,
            ReportRgb(64, 0, 128), ef_graph::kLineType, ItemFlags() | ef_graph::kRrspLimit);
    if (HasSpouse() && choice != 1)
        Add(&m_doc.GetSeries(DocSeries::RrspLimitSpouse), nullptr,
            FormatTemplate(ResText(ef_graph_series_file::kRrspLimitText), people.GetSpousePossessive()), 0,
            ReportRgb(255, 0, 128), ef_graph::kLineType, ItemFlags() | ef_graph::kRrspLimit);
}

// The tests run in order of strength: kKeep saves an item whatever it holds, a selector without
// matches removes it, and an item without an effect stays. What remains must have a non-zero value
// in the range.
void CEFGraphModel::Prune() {
    std::erase_if(m_series, [this](const std::unique_ptr<CGraphItem>& item) {
        if (item->TestFlags(ef_graph::kKeep)) return false;
        if (item->GetSelector() != nullptr && item->GetMatchCount() == 0) return true;
        if (item->GetEffect() == nullptr) return false;
        // A one-year graph is judged by its whole calendar year: a series date in June 2031 gives
        // January to December 2031, and a series that starts in 2032 is dropped.
        const CSDate from = m_seriesDate.IsUnsetOrInvalid() ? CSDate() : CSDate(m_seriesDate.GetYear(), 1);
        const CSDate to = m_seriesDate.IsUnsetOrInvalid() ? CSDate() : CSDate(m_seriesDate.GetYear(), 12);
        return !item->GetEffect()->HasNonZeroBetween(from, to);
    });
}
