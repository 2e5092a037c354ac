// The cash-flow graph model over the hand-filled plan: each graph's series
// in order, the person choice and the switches, the values handed to the
// engine, columns and titles, the retirement marks and what a click opens.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/current_plan.h"
#include "core/doc_series.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "core/sum_eff.h"
#include "core/text_string_table.h"
#include "document/desk_top_book.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/ef_graph_model.h"
#include "tests/results/model/results_plan_fixture.h"

namespace ef_graph_model_test {

// A series as "label|line|r,g,b|type".
std::string SeriesLine(const CGraphItem& item) {
    const ReportColour c = item.GetColour();
    return item.GetName() + "|" + std::to_string(item.GetLineId()) + "|" + std::to_string(c & 0xFF) + "," +
           std::to_string((c >> 8) & 0xFF) + "," + std::to_string((c >> 16) & 0xFF) + "|" +
           std::to_string(item.GetKind());
}

std::vector<std::string> Labels(const CEFGraphModel& model) {
    std::vector<std::string> labels;
    for (const auto& item : model.GetSeries()) labels.push_back(item->GetName());
    return labels;
}

class EFGraphTest : public ResultsPlanTest {
protected:
    EFGraphTest() {
        options.start = CSDate(2026, 1);
        options.end = CSDate(2028, 12);
        doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    void SetUp() override { ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb")); }
    void TearDown() override { ProgramStringTable().Clear(); }
    void SetOption(int option, int value) { doc.GetDeskTopBook()->SetOption(option, value); }
    // Changing the household moves the people's dates: the fixture's again.
    void SetSpouse(bool spouse) {
        doc.GetInfo().SetHasSpouse(spouse ? 1 : 0);
        doc.SetEventDate(event_date::kYouRetire, CSDate(2040, 1));
        doc.SetEventDate(event_date::kSpouseRetire, CSDate(2042, 1));
        doc.SetEventDate(event_date::kYourDeath, CSDate(2058, 1));
        doc.SetEventDate(event_date::kSpouseDeath, CSDate(2059, 1));
    }
    // A computed series of the plan holding the value every year, fresh; a
    // name given when the plan made it before the texts were loaded.
    void FillSeries(DocSeries which, double value, const std::string& name = "") {
        CSumEff& series = doc.GetSeries(which);
        const std::string shown = series.GetName().empty() ? name : series.GetName();
        series.Create(shown, series.GetKinds(), kPlanStart, kPlanEnd, nullptr, nullptr, nullptr);
        series.Fill(CCell(value));
        series.ClearDirty(CSumEff::kStale);
    }

    std::unique_ptr<CEFGraphModel> Build(int16_t graph) {
        auto model = std::make_unique<CEFGraphModel>(doc, options);
        model->SetGraphId(graph);
        model->BuildSeries();
        return model;
    }
    std::vector<std::string> Series(int16_t graph) {
        std::vector<std::string> lines;
        const auto model = Build(graph);
        for (const auto& item : model->GetSeries()) lines.push_back(SeriesLine(*item));
        return lines;
    }
    // One non-zero effect of every category in each list, of either person,
    // and the accounts' copies of the employers' contributions.
    void FileEveryCategory() {
        for (int category = 8; category <= 103; ++category) {
            File(EffectList::Inflows, CFlagSet::Of({0, 4, 6, 7, category}), kPlanStart, kPlanEnd, 100);
            if (category >= 27 && category <= 29)
                File(EffectList::Transfers, CFlagSet::Of({0, 4, 7, category}), kPlanStart, kPlanEnd, 100);
            File(EffectList::Outflows, CFlagSet::Of({1, 4, category}), kPlanStart, kPlanEnd, 50);
            File(EffectList::Balances, CFlagSet::Of({0, 1, 4, category}), kPlanStart, kPlanEnd, 100);
            File(EffectList::Debts, CFlagSet::Of({2, 4, category}), kPlanStart, kPlanEnd, 100);
        }
    }

    CDisplayOptions options;
};

TEST_F(EFGraphTest, EachGraphShowsItsSeriesInOrder) {
    FileEveryCategory();
    const std::vector<std::string> income = {
        "Salaries|1|64,0,128|2",
        "Employer Contributions|15|128,0,128|2",
        "CPP Benefits|13|255,0,0|2",
        "OAS Benefits|14|128,64,0|2",
        "Pension Benefits|3|128,0,0|2",
        "Withdrawals|4|0,0,255|2",
        "Investment Gains|9|0,255,255|2",
        "Loan Income|5|255,255,0|2",
        "Special Income|6|255,0,255|2",
        "Gross proceeds from asset/home sales|7|0,255,0|2",
        "Asset/Home Income|8|0,128,128|2",
        "Education Incomes|10|255,0,128|2",
        "Insurance Analysis Benefit|11|128,128,0|2",
        "Insurance benefit|12|255,255,128|2",
    };
    EXPECT_EQ(Series(31), income);
    const std::vector<std::string> expenses = {
        "Living Expenses|20|128,64,0|0",
        "Savings|30|0,0,255|0",
        "Loan Payments|23|255,255,0|0",
        "Special Expenses|24|255,0,255|0",
        "Education Expenses|43|255,0,128|0",
        "Insurance Analysis Expenses|44|64,0,128|0",
        "Insurance premium|47|128,128,128|0",
        "Down payment on assets/homes|25|0,128,0|0",
        "Loss on sale of assets/homes|27|128,128,0|0",
        "Invest excess minimum distribution|28|0,0,128|0",
        "Invest proceeds from asset/home sales|26|0,255,0|0",
        "Invest special income|32|128,0,128|0",
        "Taxes|29|255,0,0|0",
        "Asset/Home Expenses|37|0,128,128|0",
        "Reinvested Gains|41|0,255,255|0",
        "Transfer to Child|49|128,0,0|0",
    };
    EXPECT_EQ(Series(41), expenses);
    const std::vector<std::string> cashFlow = {"Inflows|1|0,255,0|2", "Outflows|2|255,0,0|2", "CASH FLOW|0|0,0,0|3"};
    EXPECT_EQ(Series(30), cashFlow);
    const std::vector<std::string> netWorth = {
        "Investments|1|0,0,255|2",   "Homes|1|0,255,0|2",   "Other Assets|1|128,128,0|2",
        "Stock Options|1|0,0,128|2", "Loans|2|255,255,0|2", "Insurance policies|1|0,128,0|2",
        " NET WORTH|0|0,0,0|3",
    };
    EXPECT_EQ(Series(36), netWorth);
    const std::vector<std::string> assets = {"Homes|51|255,255,0|0", "Other Assets|52|128,128,0|0",
                                             "Stock Options|55|128,64,0|0", "Insurance policies|54|0,64,128|0"};
    EXPECT_EQ(Series(45), assets);
    const std::vector<std::string> loans = {"Personal Loans|60|255,255,0|0", "RRSP Loans|81|0,255,0|0",
                                            "Home Mortgages|61|128,128,0|0", "Loans on Other Assets|62|255,255,128|0"};
    EXPECT_EQ(Series(46), loans);
    EXPECT_EQ(Series(37), std::vector<std::string>{"Living Expenses|20|128,64,0|2"});
    for (int16_t empty : {38, 39, 52}) {
        auto model = Build(empty);
        EXPECT_EQ(model->GetRowCount(), 0) << empty;
        EXPECT_EQ(model->GetSubtitle(), "No Items") << empty;
    }
}

TEST_F(EFGraphTest, PersonChoiceAddsTheSpouseBitExceptToEveryOwnersLoans) {
    // Every effect is the first person's: choosing the spouse leaves only
    // the series that show every owner.
    FileEveryCategory();
    SetOption(70, 2);
    for (int16_t graph : {30, 31, 32, 34, 35, 37, 40, 41, 42, 43, 45})
        EXPECT_EQ(Build(graph)->GetRowCount(), 0) << graph;
    EXPECT_EQ(Labels(*Build(36)), (std::vector<std::string>{"Loans", " NET WORTH"}));
    EXPECT_EQ(Labels(*Build(46)), std::vector<std::string>{"RRSP Loans"});
    SetOption(70, 1);
    EXPECT_EQ(Build(31)->GetRowCount(), 14);
}

TEST_F(EFGraphTest, TheTitleNamesThePersonWhoseFiguresTheGraphShows) {
    SetSpouse(true);
    doc.GetInfo().SetYourName("Avery Lee");
    doc.GetInfo().SetSpouseName("Jordan");
    options.start = CSDate(2026, 1);
    options.end = CSDate(2030, 12);
    SetOption(70, 1);
    auto model = Build(31);
    EXPECT_EQ(model->GetTitle(), "Avery's Income  2026 to 2030");
    EXPECT_EQ(model->GetName(), "Income");
    SetOption(70, 2);
    EXPECT_EQ(model->GetShownPerson(), 1) << "built for the first person";
    model->BuildSeries();
    EXPECT_EQ(model->GetTitle(), "Jordan's Income  2026 to 2030");
    // The household's figures whatever the plan has chosen: no name.
    options.bothPersons = true;
    model->BuildSeries();
    EXPECT_EQ(model->GetShownPerson(), 0);
    EXPECT_EQ(model->GetTitle(), "Income  2026 to 2030");
}

TEST_F(EFGraphTest, SpouseChoiceAndAPlanWithoutSpouseNarrowThePortfolioSeries) {
    CEffGenA& portfolios = doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        CEffGen* portfolio = portfolios.GetGenerator(i);
        File(EffectList::Balances, EffKindsInvestments() | portfolio->GetKinds().OwnerBits(), kPlanStart, kPlanEnd,
             1000.0 * (i + 1), portfolio);
        File(EffectList::Inflows, EffKindsWithdrawals() | CFlagSet::Of({4}), kPlanStart, kPlanEnd, 10, portfolio);
    }
    SetSpouse(true);
    const size_t all = Build(42)->GetSeries().size();
    ASSERT_EQ(all, static_cast<size_t>(portfolios.GetSize()));
    SetOption(70, 2);
    // The spouse's own portfolios, the taxable one too, whose kinds name no
    // owner.
    const auto spouses = Build(35);
    EXPECT_EQ(spouses->GetSeries().size(), 2u);
    for (const auto& item : spouses->GetSeries()) {
        const CEffGen* owner = item->GetSelector()->GetFilters().generator;
        EXPECT_TRUE(owner == doc.GetSpouseTaxDefPort() || owner == doc.GetSpouseTaxablePort()) << item->GetName();
    }
    SetOption(70, 0);
    SetSpouse(false);
    for (int16_t graph : {34, 35, 43, 42}) {
        const std::vector<std::string> labels = Labels(*Build(graph));
        EXPECT_EQ(labels.size(), all - 2) << graph;
        for (const std::string& label : labels) {
            EXPECT_NE(label, doc.GetSpouseTaxDefPort()->GetName()) << graph;
            EXPECT_NE(label, doc.GetSpouseTaxablePort()->GetName()) << graph;
        }
    }
}

TEST_F(EFGraphTest, HiddenGainsLeaveOutTheirSeriesAndCategories) {
    File(EffectList::Inflows, EffKindsInvestmentGains(), kPlanStart, kPlanEnd, 500);
    File(EffectList::Inflows, EffKindsSelfEmploymentIncome(), kPlanStart, kPlanEnd, 1000);
    File(EffectList::Outflows, EffKindsReinvestedGains(), kPlanStart, kPlanEnd, 300);
    File(EffectList::Outflows, EffKindsTaxPortfolioGains(), kPlanStart, kPlanEnd, 40);
    File(EffectList::Outflows, EffKindsTaxSalaries(), kPlanStart, kPlanEnd, 200);
    options.investmentGains = false;
    EXPECT_EQ(Labels(*Build(31)), std::vector<std::string>{"Salaries"});
    auto expenses = Build(32);
    EXPECT_EQ(Labels(*expenses), std::vector<std::string>{"Taxes"});
    EXPECT_DOUBLE_EQ(expenses->GetData().at(0), 200.0) << "without the tax on gains";
    auto cashFlow = Build(30);
    const std::vector<double> values = cashFlow->GetData();
    const int columns = cashFlow->GetColumnCount();
    EXPECT_DOUBLE_EQ(values.at(0), 1000.0);
    EXPECT_DOUBLE_EQ(values.at(columns), -200.0);
    EXPECT_DOUBLE_EQ(values.at(2 * columns), 800.0);
    options.investmentGains = true;
    EXPECT_EQ(Build(31)->GetRowCount(), 2);
    EXPECT_DOUBLE_EQ(Build(32)->GetData().at(0), 240.0) << "Taxes";
}

TEST_F(EFGraphTest, RrspOnlyShowsTheContributionsThenTheLimits) {
    SetSpouse(true);
    CEffGen* joint = doc.GetJointTaxablePort();
    File(EffectList::Outflows, EffKindsOutflow32(), kPlanStart, kPlanEnd, 50).SetCounterpart(joint);
    File(EffectList::Transfers, EffKindsRegisteredDeposits() | CFlagSet::Of({4}), kPlanStart, kPlanEnd, 70)
        .SetCounterpart(doc.GetSelfTaxDefPort());
    FillSeries(DocSeries::RrspContributionSelf, 1000, "Your RRSP Contribution");
    FillSeries(DocSeries::RrspContributionSpouse, 1000, "Spouse's RRSP Contribution");
    FillSeries(DocSeries::RrspLimitSelf, 1000);
    FillSeries(DocSeries::RrspLimitSpouse, 1000);
    const std::vector<std::string> normal = Labels(*Build(33));
    ASSERT_GE(normal.size(), 4u);
    EXPECT_EQ(normal[normal.size() - 3], "Sweep");
    SetOption(71, 1);
    auto rrsp = Build(33);
    const std::vector<std::string> labels = Labels(*rrsp);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], "Your RRSP Contribution");
    EXPECT_EQ(labels[1], "Spouse's RRSP Contribution");
    EXPECT_EQ(rrsp->GetSeries()[2]->GetKind(), ef_graph::kLineType);
    EXPECT_TRUE(rrsp->GetSeries()[3]->TestFlags(ef_graph::kRrspLimit));
    EXPECT_EQ(Labels(*Build(44)), std::vector<std::string>(normal.begin(), normal.end() - 2)) << "44 ignores it";
    SetOption(70, 1);
    EXPECT_EQ(Build(33)->GetRowCount(), 2) << "the first person's contribution and limit";
}

TEST_F(EFGraphTest, ValuesAreMonthlyClampedInTodaysDollarsAndNegated) {
    File(EffectList::Inflows, EffKindsSelfEmploymentIncome(), kPlanStart, kPlanEnd, 1200);
    File(EffectList::Outflows, EffKindsLivingExpenses(), kPlanStart, kPlanEnd, 2.4e13);
    FillSeries(DocSeries::RrspLimitSelf, 1020);
    struct Case {
        bool monthly;
        bool todays;
        int column;
        double inflow, outflow, total;
    };
    const double deflator = 1.02 * 1.02;
    const Case cases[] = {
        {false, false, 0, 1200, -ef_graph::kLargestValue, -ef_graph::kLargestValue},
        {true, false, 0, 100, -2e12, 100 - 2e12},
        {false, true, 0, 1200, -ef_graph::kLargestValue, -ef_graph::kLargestValue},
        {false, true, 2, 1200 / deflator, -ef_graph::kLargestValue, -ef_graph::kLargestValue},
        {true, true, 2, 100 / deflator, -2e12 / deflator, (1200 - 2.4e13) / 12 / deflator},
    };
    for (const Case& c : cases) {
        options.monthly = c.monthly;
        options.todaysDollars = c.todays;
        auto model = Build(30);
        const std::vector<double> values = model->GetData();
        const int columns = model->GetColumnCount();
        // Whole dollars but by the month.
        EXPECT_NEAR(values.at(c.column), c.inflow, c.monthly ? 0.01 : 0.5) << c.monthly << c.todays << c.column;
        EXPECT_NEAR(values.at(columns + c.column), c.outflow, 1) << c.monthly << c.todays << c.column;
        EXPECT_NEAR(values.at(2 * columns + c.column), c.total, 1) << c.monthly << c.todays << c.column;
    }
    // A document series is converted by the graph, once.
    options.monthly = false;
    options.todaysDollars = true;
    auto savings = Build(33);
    ASSERT_EQ(savings->GetRowCount(), 1);
    EXPECT_NEAR(savings->GetData().at(2), 1020 / deflator, 0.01);
}

TEST_F(EFGraphTest, ColumnsAndTitlesFollowTheYearsAndTheStep) {
    File(EffectList::Inflows, EffKindsSelfEmploymentIncome(), kPlanStart, kPlanEnd, 1200);
    struct Case {
        CSDate start, end;
        int step;
        int16_t graph;
        int columns;
        std::string title;
    };
    const Case cases[] = {
        {CSDate(2026, 1), CSDate(2037, 12), 5, 31, 3, "Income  2026 to 2037"},
        {CSDate(2026, 1), CSDate(2037, 12), 7, 31, 12, "Income  2026 to 2037"},
        {CSDate(2026, 1), CSDate(2037, 12), 5, 40, 1, "Income  2026 to 2037"},
        {CSDate(2030, 6), CSDate(2030, 6), 1, 31, 1, "Income  2030"},
        {CSDate(2020, 1), CSDate(2099, 1), 1, 36, 34, "Net Worth  2026 to 2059"},
    };
    for (const Case& c : cases) {
        options.start = c.start;
        options.end = c.end;
        options.step = static_cast<int16_t>(c.step);
        auto model = Build(c.graph);
        EXPECT_EQ(model->GetColumnCount(), c.columns) << c.title;
        EXPECT_EQ(model->GetTitle(), c.title);
    }
}

TEST_F(EFGraphTest, RetirementsAreMarkedAtTheirColumnOrBetweenTwoAndEveryYearKeepsItsLabel) {
    // Retirements: the first person's 2040, the spouse's 2042.
    SetSpouse(true);
    options.start = CSDate(2026, 1);
    options.end = CSDate(2059, 12);
    options.step = 2;
    auto model = Build(31);
    // 2040 is column 7, 2042 column 8: their years read as any other.
    EXPECT_EQ(model->GetColumnLabel(6), "'38");
    EXPECT_EQ(model->GetColumnLabel(7), "'40");
    EXPECT_EQ(model->GetColumnLabel(8), "'42");
    auto columnX = [](int column) { return 100 + 40 * column; };
    options.step = 5;
    model = Build(31);
    // 2040 is 14 years in: between columns 2 (2036) and 3 (2041), 4/5 of the way.
    EXPECT_DOUBLE_EQ(*model->MarkPosition(2040, columnX), 180 + 40.0 * 4 / 5);
    EXPECT_DOUBLE_EQ(*model->MarkPosition(2041, columnX), 220);
    EXPECT_FALSE(model->MarkPosition(2025, columnX));
    ASSERT_EQ(model->RetirementMarks().size(), 2u);
    EXPECT_TRUE(model->RetirementMarks()[0].spouse);
    // Retired already, or dying first: no mark.
    doc.SetEventDate(event_date::kYouRetire, CSDate(2026, 1));
    doc.SetEventDate(event_date::kSpouseDeath, CSDate(2041, 1));
    EXPECT_TRUE(model->RetirementMarks().empty());
    EXPECT_TRUE(Build(40)->RetirementMarks().empty()) << "one-year graphs have no marks";
}

TEST(EFGraphMarks, MarksThatWouldTouchMoveApartEvenlyAndOthersStay) {
    using Span = CEFGraphModel::MarkSpan;
    struct Case {
        const char* why;
        std::vector<Span> marks;
        std::vector<double> at;
    };
    const Case cases[] = {
        {"far apart", {{100, 16, 6}, {200, 6, 6}}, {100, 200}},
        {"just clear", {{100, 16, 6}, {114, 6, 6}}, {100, 114}},
        // 6 + 2 + 6 = 14 to make up: 7 each way, the first listed left.
        {"one year", {{100, 16, 6}, {100, 6, 6}}, {93, 107}},
        {"the right one listed first", {{110, 6, 6}, {100, 16, 6}}, {112, 98}},
        {"one alone", {{100, 16, 6}}, {100}},
    };
    for (const Case& c : cases) {
        std::vector<Span> marks = c.marks;
        CEFGraphModel::SpreadMarks(marks, 2);
        ASSERT_EQ(marks.size(), c.at.size()) << c.why;
        for (size_t i = 0; i < marks.size(); ++i) EXPECT_DOUBLE_EQ(marks[i].at, c.at[i]) << c.why << " " << i;
    }
}

TEST_F(EFGraphTest, AGraphOverAPlanNotCurrentMarksThatPlansRetirements) {
    SetSpouse(false);
    auto model = Build(31);
    CMoxDoc other;
    ScopedCurrentPlan otherCurrent(&other);
    options.step = 1;
    const std::vector<CEFGraphModel::RetirementMark> marks = model->RetirementMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].month, CSDate(2040, 1));
    EXPECT_EQ(model->GetColumnLabel(14), "'40");
    EXPECT_EQ(CurrentPlan(), static_cast<CPlanContext*>(&other));
}

TEST_F(EFGraphTest, AClickOpensTheOneYearGraphOrTheLinesTable) {
    FileEveryCategory();
    CEffGen* joint = doc.GetJointTaxablePort();
    CEffGen* first = doc.GetPortfolioList().GetGenerator(0);
    first->SetName("First portfolio");
    File(EffectList::Balances, EffKindsInvestments(), kPlanStart, kPlanEnd, 100, first);
    File(EffectList::Outflows, EffKindsOutflow32(), kPlanStart, kPlanEnd, 50).SetCounterpart(joint);
    File(EffectList::Transfers, EffKindsDeposits(), kPlanStart, kPlanEnd, 70).SetCounterpart(first);
    options.start = CSDate(2026, 1);
    options.end = CSDate(2040, 12);
    options.step = 2;
    using K = CEFGraphClick::Kind;
    struct Case {
        int16_t graph;
        std::string label;
        int column;
        K kind;
        int16_t id;
        int year;
        CEffGen* filter;
    };
    const Case cases[] = {
        {31, "Salaries", 3, K::Graph, 40, 2032, nullptr},        {30, "Inflows", 0, K::Graph, 40, 2026, nullptr},
        {30, "Outflows", 1, K::Graph, 41, 2028, nullptr},        {30, "CASH FLOW", 0, K::Nothing, 0, 0, nullptr},
        {36, " NET WORTH", 0, K::Nothing, 0, 0, nullptr},        {36, "Loans", 0, K::Graph, 46, 2026, nullptr},
        {36, "Homes", 0, K::Graph, 45, 2026, nullptr},           {33, "Sweep", 0, K::Graph, 44, 2026, nullptr},
        {37, "Living Expenses", 0, K::Graph, 41, 2026, nullptr}, {40, "Salaries", 0, K::Table, 2, 2026, nullptr},
        {42, first->GetName(), 0, K::Table, 6, 2026, first},     {44, "Sweep", 0, K::Table, 10, 2026, joint},
        {44, first->GetName(), 0, K::Table, 10, 2026, first},    {46, "RRSP Loans", 0, K::Table, 7, 2026, nullptr},
    };
    for (const Case& c : cases) {
        auto model = Build(c.graph);
        int row = 0;
        while (row < model->GetRowCount() && model->GetSeries()[row]->GetName() != c.label) ++row;
        ASSERT_LT(row, model->GetRowCount()) << c.graph << " " << c.label;
        const CEFGraphClick click = model->ClickTarget(row, c.column);
        EXPECT_EQ(click.kind, c.kind) << c.graph << " " << c.label;
        if (c.kind == K::Nothing) continue;
        EXPECT_EQ(click.id, c.id) << c.graph << " " << c.label;
        EXPECT_EQ(click.options.start, click.options.end);
        EXPECT_EQ(click.options.start.GetYear(), c.year) << c.graph << " " << c.label;
        EXPECT_EQ(click.portfolioFilter, c.filter) << c.graph << " " << c.label;
        if (c.kind == K::Table) {
            EXPECT_EQ(click.line, model->GetSeries()[row]->GetLineId());
            EXPECT_FALSE(click.options.totalsOnly);
        }
    }
    options.drillDown = false;
    EXPECT_EQ(Build(31)->ClickTarget(0, 0).kind, K::Nothing);
    EXPECT_FALSE(Build(31)->ShowsZoomCursor(0, 2));
    options.drillDown = true;
    EXPECT_TRUE(Build(31)->ShowsZoomCursor(0, 2));
    EXPECT_FALSE(Build(31)->ShowsZoomCursor(0, 3)) << "lines open nothing";
}

TEST_F(EFGraphTest, AChoiceOutsideTheThreeFiltersByNobody) {
    File(EffectList::Inflows, EffKindsSelfEmploymentIncome() | CFlagSet::Of({4}), kPlanStart, kPlanEnd, 100);
    File(EffectList::Inflows, EffKindsSelfEmploymentIncome() | CFlagSet::Of({5}), kPlanStart, kPlanEnd, 10);
    CEffGenA& portfolios = doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i)
        File(EffectList::Balances, EffKindsInvestments(), kPlanStart, kPlanEnd, 10, portfolios.GetGenerator(i));
    const int everyPortfolio = Build(35)->GetRowCount();
    SetOption(70, 7);
    EXPECT_DOUBLE_EQ(Build(31)->GetData().at(0), 110.0);
    EXPECT_EQ(Build(35)->GetRowCount(), everyPortfolio);
}

}  // namespace ef_graph_model_test
