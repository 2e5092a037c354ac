// The family's RESPs draw the government grant. The plan files it with the
// employers' contributions; the income table and graph show it apart, by
// its name, and the table's lines add up to its total.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "results/model/ef_graph_model.h"
#include "results/model/ef_report_model.h"
#include "tests/results/model/ef_report_fixture.h"
#include "tests/sample/sample_household_fixture.h"

namespace resp_grants_test {

class RespGrants : public SampleFamilyTest {
protected:
    void SetUp() override {
        SampleFamilyTest::SetUp();
        ASSERT_TRUE(ProgramStringTable().Load(std::string(MOX_RUNTIME_DIR) + "/moxres.rdb"));
        options.start = CSDate(2026, 1);
        options.end = CSDate(2028, 12);
    }
    void TearDown() override { ProgramStringTable().Clear(); }
    std::unique_ptr<CEFReportModel> Table(uint16_t line = 0) {
        auto model = std::make_unique<CEFReportModel>(doc, options);
        model->SetReportId(2);
        model->SetSingleLine(line);
        model->BuildReport();
        return model;
    }
    // The graph's series of the label, by column; empty when it has none.
    std::vector<double> Series(int16_t graph, const std::string& label) {
        CEFGraphModel model(doc, options);
        model.SetGraphId(graph);
        model.BuildSeries();
        const std::vector<double> data = model.GetData();
        std::vector<double> values;
        for (int r = 0; r < model.GetRowCount(); ++r) {
            if (model.GetSeries()[static_cast<size_t>(r)]->GetName() != label) continue;
            for (int c = 0; c < model.GetColumnCount(); ++c)
                values.push_back(data[static_cast<size_t>(r * model.GetColumnCount() + c)]);
        }
        return values;
    }

    CDisplayOptions options;
};

TEST_F(RespGrants, TheIncomeTableShowsTheGrantsApartAndItsLinesAddUpToItsTotal) {
    options.totalsOnly = false;
    const Lines lines = RowLines(*Table());
    const std::vector<std::string> grants = {"6d:Maya's RESP: Government match/500/0/0/",
                                             "6d:Leo's RESP: Government match/500/500/500/"};
    for (const std::string& grant : grants)
        EXPECT_NE(std::find(lines.begin(), lines.end(), grant), lines.end()) << grant;
    const auto heading = std::find(lines.begin(), lines.end(), "2:RESP Grants////");
    ASSERT_NE(heading, lines.end());
    const auto employers = std::find(lines.begin(), lines.end(), "2:Employer Contributions////");
    ASSERT_NE(employers, lines.end());
    EXPECT_LT(employers, heading) << "right after the employers' contributions";
    for (auto line = employers; line != heading; ++line) EXPECT_EQ(line->find("RESP"), std::string::npos) << *line;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "7:Total RESP Grants/1,000/500/500/"), lines.end());

    options.totalsOnly = true;
    auto table = Table();
    std::vector<double> lineTotals(3, 0.0), sectionTotal;
    for (const CEFRow& row : table->Rows()) {
        for (int c = 0; c < 3; ++c) {
            const double amount = Amount(table->CellText(row, c).text);
            if (row.kind == ef_item::kLineTotal) lineTotals[static_cast<size_t>(c)] += amount;
            if (row.kind == ef_item::kSectionTotal) sectionTotal.push_back(amount);
        }
    }
    ASSERT_EQ(sectionTotal.size(), 3u);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(lineTotals[static_cast<size_t>(c)], sectionTotal[static_cast<size_t>(c)], 8.0) << c;
}

TEST_F(RespGrants, TheIncomeGraphsShowTheGrantsApartAndTheirYearOpensTheirLine) {
    options.totalsOnly = false;
    EXPECT_EQ(Series(31, "RESP Grants"), (std::vector<double>{1000, 500, 500}));
    // The employers' contributions as the table's line shows them: the same
    // figures, each rounded once where it is shown.
    const std::vector<std::vector<double>> employers = RowsNamed(*Table(15), "Total Employer Contributions");
    ASSERT_EQ(employers.size(), 1u);
    std::vector<double> graphed = Series(31, "Employer Contributions");
    for (double& value : graphed) value = std::round(value);
    EXPECT_EQ(graphed, employers[0]);
    // The year's graph, and what a click on its grants opens.
    options.start = options.end = CSDate(2026, 1);
    CEFGraphModel year(doc, options);
    year.SetGraphId(40);
    year.BuildSeries();
    int row = -1;
    for (int r = 0; r < year.GetRowCount(); ++r)
        if (year.GetSeries()[static_cast<size_t>(r)]->GetName() == "RESP Grants") row = r;
    ASSERT_GE(row, 0);
    const CEFGraphClick click = year.ClickTarget(row, 0);
    EXPECT_EQ(click.kind, CEFGraphClick::Kind::Table);
    EXPECT_EQ(click.id, 2);
    EXPECT_EQ(click.line, 16);
    // A person's figures hold no grant: it is the child's.
    doc.GetDeskTopBook()->SetOption(70, 1);
    EXPECT_TRUE(Series(31, "RESP Grants").empty());
    doc.GetDeskTopBook()->SetOption(70, 0);
}

}  // namespace resp_grants_test
