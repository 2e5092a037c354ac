// The sample households' yearly tables: the same whether a plan is
// recalculated where it was built or saved, opened by mox-project and
// recalculated there, and the same as the reviewed records kept beside this
// test.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/headless_document.h"
#include "cli/projection_csv.h"
#include "sample/sample_households.h"
#include "sample/shipped_data.h"
#include "tests/cli/run_tool.h"
#include "tests/support/csv_table.h"

namespace {

namespace fs = std::filesystem;

std::string RecordOf(const std::string& household) {
    return ReadWholeFile(std::string(MOX_SAMPLE_RECORDS) + "/sample_" + household + ".csv");
}

class SampleTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        folder = MakeTestFolder(std::string("sample_table_") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(folder); }

    ToolRun Project(const std::string& path) { return RunTool(MOX_PROJECT_PATH, {"--today", "2026-01", path}, folder); }
    ToolRun ProjectBuiltPlan(const std::string& household) {
        return Project(std::string(MOX_RUNTIME_DIR) + "/sample_" + household + ".bvp");
    }

    CShippedData data{MOX_RUNTIME_DIR};
    fs::path folder;
};

TEST_F(SampleTable, SavingLoadingAndRecalculatingChangesNoFigure) {
    for (const SampleHousehold* household : kSampleHouseholds) {
        SCOPED_TRACE(household->name);
        ScopedFixedTime today(household->today());
        std::ostringstream messages;
        CHeadlessDocument plan(messages);
        CMoxDoc& doc = plan.Doc();
        doc.InitPlanDefaults();
        household->build(doc);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
        std::ostringstream built;
        WriteProjectionCsv(doc, built);
        const std::string path = (folder / SamplePlanFileName(*household)).string();
        ASSERT_TRUE(doc.GetPlanFile().SaveToFile(path)) << messages.str();

        const ToolRun run = Project(path);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(SameTable(built.str(), run.out));
    }
}

// The record was read figure by figure when it was made: salaries of 165,000
// in 2026 and 169,125 in 2027; taxes, CPP and EI on them; RRSP contributions
// from 2027, each the room the year before earned (no room is carried into
// 2026), until the salaries stop at the end of 2055; the holdings' 225,000
// grown and every year's surplus saved; both retiring in January 2056 and
// drawing on their savings until their pensions and withdrawals cover the
// spending; net worth the portfolios' value; a plan that works to its last
// month.
TEST_F(SampleTable, TheCouplesPlanFileGivesTheReviewedTable) {
    const ToolRun run = ProjectBuiltPlan("couple");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(SameTable(RecordOf("couple"), run.out));
    EXPECT_NE(run.err.find("Plan status: 0 (Your Plan is Working!)\nStatus date: 2085-12\nStatus amount: 0.00\n"),
              std::string::npos)
        << run.err;
}

// Cells of a record worked out by hand from the builders' stated figures and
// the 2026 public figures, independently of the code.
struct CheckedCell {
    const char* household;
    int year;
    const char* column;
    const char* expected;
    const char* how;
};

constexpr CheckedCell kCheckedCells[] = {
    {"family", 2026, "Your Taxable Income", "128000.00", "Daniel's salary, nothing else taxable yet"},
    {"family", 2027, "Your RRSP Limit", "6360.00",
     "18 % of his 2026 salary of 128,000 (below the 2027 limit 35,390) less the pension adjustment of 16,680"},
    {"family", 2041, "Your Spouse's Taxable Income", "18108.53",
     "Priya's only income in 2041 is her CPP, started at 60 in 2040 and grown with the plan's 2 % inflation: "
     "74,600 x 1.031^14 x 0.2425174 x (1 - 60 x 0.006) x 1.02"},
    {"family", 2045, "Your Spouse's OAS Benefits", "3244.22",
     "October to December 2045, after her 65th birthday: a quarter of 8,907.72 x 1.02^19"},
    {"family", 2050, "Your OAS Benefits", "13180.07",
     "14,327.51 (8,907.72 x 1.02^24) less 15 % of his pension, CPP, RRIF minimum and full OAS above 95,323 x "
     "1.02^24 (worked out in tests/sample/sample_family_test.cpp)"},
    {"family", 2044, "Total Loans", "0.00", "the mortgage ends in 2037, the cottage loan in 2038, the car in 2030"},
    {"family", 2040, "Your spouse's pension adjustment", "12660.25",
     "Priya's group pension (5 % and its match's 5 %) and DPSP (4 %) on her salary of January to August 2040, "
     "before she retires in September: 14 % of 96,000 x 1.025^14 x 8/12"},
    {"couple", 2056, "Your RRSP Contribution", "0.00",
     "Avery's RRSP runs until Avery retires in January 2056: it stops with the salary in December 2055"},
    {"single", 2026, "Your Income Taxes", "23000.00", "25 % of 92,000: Quebec's 12 % and 13 % at 90,000-100,000"},
    {"single", 2026, "Camille Canada Pension Plan Contributions", "4230.45", "the 2026 maximum: 92,000 > 74,600"},
    {"single", 2026, "Your additional RRSP room", "16560.00", "18 % of 92,000"},
    {"single", 2026, "Your Spouse's Taxable Income", "0.00", "no spouse"},
};

std::string Cell(const CsvTable& table, int year, const std::string& column) {
    const std::vector<std::string>& header = table.front();
    for (size_t c = 0; c < header.size(); ++c) {
        if (header[c] != column) continue;
        for (const std::vector<std::string>& row : table)
            if (row.front() == std::to_string(year)) return row[c];
    }
    return "(none)";
}

// The family's record was read when it was made: salaries of 128,000 and
// 96,000 growing 3 % and 2.5 %; Priya's defined-contribution plan matched in
// full and her DPSP; Daniel's pension adjustment taking his RRSP room down to
// what the spousal RRSP receives; the RESP withdrawals paying Maya's
// university 2027-2030 (what they leave over in 2027 and 2028 stays in the
// cash flow: the surplus is swept before the year's step pays education);
// the stock options exercised in 2029; the inheritance in
// 2032; the wedding in 2035; the loans repaid by 2038; both retiring in 2040,
// their plans paying in for the months they still work (Daniel to March,
// Priya to August), Daniel's pension from 62, Priya's CPP from 60; the home sold in June 2045
// for 1,050,000 x 1.03^19 less 5 % (1,749,122.29 in the total income); the
// minimum withdrawals from 2050 and the OAS recovered; Daniel's death in
// 2062 (at 84: his pension paid and his own spending to April, hers from May) and Priya's
// survivor benefits; his registered plans and his investments hers from
// 2063, her minimum withdrawals on both taking most of her OAS back; the
// plan ending with her in September 2068 (at 88).
// The single person's record: a salary of 92,000 taxed at the table's
// Quebec rates, the RRSP taking her room from 2027, the condominium's
// mortgage repaid in 2046, retirement at 64 in 2054, CPP and OAS from 2055,
// the plan ending in April 2077.
TEST_F(SampleTable, TheFamilysAndTheSinglePersonsPlanFilesGiveTheReviewedTables) {
    for (const char* household : {"family", "single"}) {
        SCOPED_TRACE(household);
        const ToolRun run = ProjectBuiltPlan(household);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(SameTable(RecordOf(household), run.out));
        EXPECT_NE(run.err.find("Plan status: 0 (Your Plan is Working!)\n"), std::string::npos) << run.err;
    }
    for (const CheckedCell& c : kCheckedCells) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(Cell(ParseCsv(RecordOf(c.household)), c.year, c.column), c.expected)
            << c.household << " " << c.year << " " << c.column;
    }
}

}  // namespace
