// Every year of every year table adds up, for the household and for each
// person: a section's total is the sum of its lines and a line's total the
// sum of its rows; a portfolio's ending balance is its beginning plus its
// movements and the total ending balance the sum of the endings; the cash
// flow is the inflows less the outflows; the net worth is the assets less
// the loans, its investments the portfolio table's total. Over the sample
// plans and the households that showed faults: a single parent with an RESP
// held as an account for her son, the family, a couple with a death.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/current_plan.h"
#include "core/doc_dirty.h"
#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/dependent.h"
#include "plan/info.h"
#include "plan/registered_contribution.h"
#include "platform/base/clock.h"
#include "results/model/ef_graph_model.h"
#include "results/model/ef_report_model.h"
#include "sample/sample_households.h"
#include "sample/sample_plan_parts.h"
#include "sample/shipped_data.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/sample/sample_couple_fixture.h"

namespace year_tables_add_up_test {

// A single mother in Winnipeg (the sample single's Camille) saving 2,500 a
// year for her son in an RESP account, which draws the grant; the account
// has no owner, as the account page leaves an RESP.
void BuildSingleParent(CMoxDoc& doc) {
    BuildSampleSingle(doc);
    doc.GetDependents().Add(std::make_unique<CDependent>("Noah", "6/2019"));
    CAccount& resp = sample::AddAccount(doc, "Noah's RESP", CAccount::kTaxDeferred, kPlanResp, CFlagSet());
    resp.SetBeneficiaryName("Noah");
    sample::FirstContribution(resp).SetAmount(2500.0);
    // Until the grant ends, in January of the year he turns 18.
    resp.GetFirstSource()->SetEndDate(CSDate(2037, 1));
    sample::AddHolding(resp, "Noah's education fund", 9000.0, 0.0, sample::AssetClass::kOther);
    sample::SetTaxRecords(doc, "Manitoba");
}

// The sample couple, Jordan dying at 78.
void BuildCoupleWithDeath(CMoxDoc& doc) {
    BuildSampleCouple(doc);
    doc.GetInfo().SetSpouseDeathAge(78);
}

struct Household {
    const char* name;
    LocalTime (*today)();
    void (*build)(CMoxDoc&);
};

const Household kHouseholds[] = {
    {"single", SampleSingleToday, BuildSampleSingle},
    {"couple", SampleCoupleToday, BuildSampleCouple},
    {"family", SampleFamilyToday, BuildSampleFamily},
    {"single parent", SampleSingleToday, BuildSingleParent},
    {"couple with a death", SampleCoupleToday, BuildCoupleWithDeath},
};

// One row's amounts, by column.
struct Figures {
    uint16_t kind = 0;
    std::string label;
    std::vector<double> amounts;
};

class YearTablesAddUp : public ::testing::TestWithParam<Household> {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        today.emplace(GetParam().today());
        current.emplace(&doc);
        doc.InitPlanDefaults();
        GetParam().build(doc);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    void TearDown() override {
        current.reset();
        ProgramStringTable().Clear();
    }

    std::vector<Figures> Table(int16_t id, bool totalsOnly, int person, bool todaysDollars = false) {
        doc.GetDeskTopBook()->SetOption(70, person);
        CDisplayOptions options;
        options.totalsOnly = totalsOnly;
        options.todaysDollars = todaysDollars;
        CEFReportModel model(doc, options);
        model.SetReportId(id);
        model.BuildReport();
        std::vector<Figures> rows;
        for (const CEFRow& row : model.Rows()) {
            Figures figures{row.kind, model.LabelText(row, 0).text, {}};
            for (int c = 0; c < model.GetColumnCount(); ++c) {
                // Amounts stand on the detail and total rows (a note's text
                // on its own).
                figures.amounts.push_back(row.kind >= ef_item::kDetail ? Amount(model.CellText(row, c).text) : 0.0);
                if (years.size() < static_cast<size_t>(model.GetColumnCount()))
                    years.push_back(model.ColumnDate(c).GetYear());
            }
            rows.push_back(std::move(figures));
        }
        return rows;
    }

    // Whether the sum of the parts is the whole in every year, within the
    // whole dollars each part was rounded to (a sum of several effects
    // rounds each before adding it); each fault is reported.
    void ExpectSum(const std::vector<const Figures*>& parts, const std::vector<double>& signs, const Figures& whole,
                   const std::string& where) {
        for (size_t c = 0; c < whole.amounts.size(); ++c) {
            double sum = 0;
            for (size_t p = 0; p < parts.size(); ++p) sum += signs[p] * parts[p]->amounts[c];
            const double tolerance = 2.0 + 0.5 * static_cast<double>(parts.size());
            if (std::fabs(sum - whole.amounts[c]) > tolerance) {
                std::string listed;
                for (size_t p = 0; p < parts.size(); ++p)
                    listed += "\n    " + parts[p]->label + " " + std::to_string(signs[p] * parts[p]->amounts[c]);
                ADD_FAILURE() << where << ", " << years[c] << ": " << whole.label << " " << whole.amounts[c]
                              << " but the parts sum to " << sum << listed;
                return;  // one year says it
            }
        }
    }

    // Tables 1-3 and 7: sections of lines. Returns the section totals.
    std::vector<const Figures*> CheckSections(const std::vector<Figures>& rows, bool totalsOnly,
                                              const std::string& where) {
        std::vector<const Figures*> totals, sectionParts, lineParts;
        const Figures* line = nullptr;
        for (const Figures& row : rows) {
            switch (row.kind) {
            case ef_item::kHeading:
                sectionParts.clear();
                line = nullptr;
                break;
            case ef_item::kSubHeading:
                line = &row;
                lineParts.clear();
                break;
            case ef_item::kDetail:
                if (line != nullptr)
                    lineParts.push_back(&row);
                else
                    sectionParts.push_back(&row);
                break;
            case ef_item::kLineTotal:
                if (line != nullptr && !totalsOnly)
                    ExpectSum(lineParts, std::vector<double>(lineParts.size(), 1.0), row,
                              where + " line " + line->label);
                line = nullptr;
                sectionParts.push_back(&row);
                break;
            case ef_item::kSectionTotal:
                ExpectSum(sectionParts, std::vector<double>(sectionParts.size(), 1.0), row, where);
                totals.push_back(&row);
                break;
            default: break;
            }
        }
        return totals;
    }

    // Table 6: each portfolio's roll-forward; returns the total ending
    // balance row.
    const Figures* CheckPortfolios(const std::vector<Figures>& rows, bool totalsOnly, const std::string& where) {
        std::vector<const Figures*> endings, movements;
        std::vector<double> signs;
        const Figures* heading = nullptr;
        for (const Figures& row : rows) {
            if (row.kind == ef_item::kHeading) {
                heading = &row;
                movements.clear();
                signs.clear();
            } else if (row.kind == ef_item::kDetail || row.kind == ef_item::kLineTotal) {
                if (row.kind == ef_item::kLineTotal && !movements.empty() &&
                    row.label.find("Ending") != std::string::npos) {
                    if (!totalsOnly)
                        ExpectSum(movements, signs, row, where + " " + (heading ? heading->label : std::string()));
                    endings.push_back(&row);
                } else {
                    movements.push_back(&row);
                    signs.push_back(1.0);
                }
            } else if (row.kind == ef_item::kGrandTotal) {
                ExpectSum(endings, std::vector<double>(endings.size(), 1.0), row, where);
                return &row;
            }
        }
        ADD_FAILURE() << where << ": no total ending balance";
        return nullptr;
    }

    std::vector<int> years;
    CShippedData data{kRuntimeFolder};
    std::optional<ScopedFixedTime> today;
    CMoxDoc doc;
    std::optional<ScopedCurrentPlan> current;
};

TEST_P(YearTablesAddUp, ForTheHouseholdAndEachPerson) {
    // A plan without a spouse offers no person box.
    const int people = doc.GetInfo().HasSpouse() ? 2 : 0;
    for (int person = 0; person <= people; ++person) {
        for (bool totalsOnly : {false, true}) {
            const std::string who = std::string(GetParam().name) + ", person " + std::to_string(person) +
                                    (totalsOnly ? ", totals only" : ", details");
            // Income and expenses alone, then together in the cash flow.
            CheckSections(Table(2, totalsOnly, person), totalsOnly, who + ", Income");
            CheckSections(Table(3, totalsOnly, person), totalsOnly, who + ", Expenses");
            const std::vector<Figures> cashFlow = Table(1, totalsOnly, person);
            const std::vector<const Figures*> flows = CheckSections(cashFlow, totalsOnly, who + ", Cash Flow");
            ASSERT_EQ(flows.size(), 2u) << who;
            const auto cash = std::find_if(cashFlow.begin(), cashFlow.end(),
                                           [](const Figures& row) { return row.kind == ef_item::kGrandTotal; });
            ASSERT_NE(cash, cashFlow.end()) << who;
            ExpectSum(flows, {1.0, -1.0}, *cash, who + ", Cash Flow");

            const std::vector<Figures> portfolios = Table(6, totalsOnly, person);
            const Figures* ending = CheckPortfolios(portfolios, totalsOnly, who + ", Portfolio Value");

            const std::vector<Figures> netWorth = Table(7, totalsOnly, person);
            const std::vector<const Figures*> sections = CheckSections(netWorth, totalsOnly, who + ", Net Worth");
            const Figures* worth = nullptr;
            const Figures* investments = nullptr;
            for (const Figures& row : netWorth) {
                if (row.kind == ef_item::kGrandTotal) worth = &row;
                if (row.kind == ef_item::kLineTotal && row.label.find("Investments") != std::string::npos)
                    investments = &row;
            }
            ASSERT_NE(worth, nullptr) << who;
            ASSERT_FALSE(sections.empty()) << who;
            std::vector<double> signs = {1.0};
            if (sections.size() > 1) signs.push_back(-1.0);
            ExpectSum(sections, signs, *worth, who + ", Net Worth");
            if (ending != nullptr && investments != nullptr)
                ExpectSum({investments}, {1.0}, *ending, who + ", the investments of the Net Worth");

            // In today's dollars the totals are converted as their rows are,
            // the net worth once.
            for (int16_t id : {int16_t{1}, int16_t{2}, int16_t{3}})
                CheckSections(Table(id, totalsOnly, person, true), totalsOnly,
                              who + ", today's dollars, table " + std::to_string(id));
            const std::vector<Figures> todays = Table(7, totalsOnly, person, true);
            const std::vector<const Figures*> todaysSections =
                CheckSections(todays, totalsOnly, who + ", today's dollars, Net Worth");
            const auto todaysWorth = std::find_if(todays.begin(), todays.end(),
                                                  [](const Figures& row) { return row.kind == ef_item::kGrandTotal; });
            ASSERT_NE(todaysWorth, todays.end()) << who;
            ExpectSum(todaysSections, signs, *todaysWorth, who + ", today's dollars, Net Worth");
        }
    }
}

// The graphs draw what the tables count: the portfolios' values add up to
// the portfolio table's total ending balance, and the employers'
// contributions are the table's line, without the grant an RESP account
// takes (drawn apart).
TEST_P(YearTablesAddUp, TheGraphsDrawWhatTheTablesCount) {
    const int people = doc.GetInfo().HasSpouse() ? 2 : 0;
    for (int person = 0; person <= people; ++person) {
        const std::string who = std::string(GetParam().name) + ", person " + std::to_string(person);
        const std::vector<Figures> table = Table(6, true, person);
        const auto total = std::find_if(table.begin(), table.end(),
                                        [](const Figures& row) { return row.kind == ef_item::kGrandTotal; });
        ASSERT_NE(total, table.end()) << who;
        for (const auto& [graphId, line, label] :
             {std::tuple{int16_t{35}, uint16_t{0}, std::string()},
              std::tuple{int16_t{31}, uint16_t{15}, std::string("Employer Contributions")}}) {
            CDisplayOptions options;
            CEFGraphModel graph(doc, options);
            graph.SetGraphId(graphId);
            graph.BuildSeries();
            ASSERT_EQ(static_cast<size_t>(graph.GetColumnCount()), years.size()) << who;
            const std::vector<double> data = graph.GetData();
            Figures drawn{ef_item::kGrandTotal, "drawn", std::vector<double>(years.size(), 0.0)};
            int series = 0;
            for (int r = 0; r < graph.GetRowCount(); ++r) {
                if (!label.empty() && graph.GetSeries()[static_cast<size_t>(r)]->GetName() != label) continue;
                ++series;
                for (size_t c = 0; c < years.size(); ++c)
                    drawn.amounts[c] += data[static_cast<size_t>(r) * years.size() + c];
            }
            if (line == 0) {
                ExpectSum({&drawn}, {1.0}, *total, who + ", the portfolio value graph");
                continue;
            }
            CDisplayOptions lineOptions;
            CEFReportModel model(doc, lineOptions);
            model.SetReportId(2);
            model.SetSingleLine(line);
            model.BuildReport();
            std::vector<double> lineTotal(years.size(), 0.0);
            for (const CEFRow& row : model.Rows())
                if (row.kind == ef_item::kLineTotal)
                    for (size_t c = 0; c < years.size(); ++c)
                        lineTotal[c] = Amount(model.CellText(row, static_cast<int>(c)).text);
            for (size_t c = 0; c < years.size(); ++c)
                EXPECT_NEAR(drawn.amounts[c], lineTotal[c], 2.0) << who << ", " << label << ", " << years[c];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Households, YearTablesAddUp, ::testing::ValuesIn(kHouseholds),
                         [](const ::testing::TestParamInfo<Household>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace year_tables_add_up_test
