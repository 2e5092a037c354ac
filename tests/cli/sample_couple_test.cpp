// The sample couple's yearly table: the same whether the plan is recalculated
// where it was built or saved, opened by mox-project and recalculated there,
// and the same as the reviewed record kept beside this test.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/headless_document.h"
#include "cli/projection_csv.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tests/cli/run_tool.h"

namespace {

namespace fs = std::filesystem;

// The first line where two tables differ, for a failure message.
::testing::AssertionResult SameTable(const std::string& expected, const std::string& found) {
    if (expected == found) return ::testing::AssertionSuccess();
    std::istringstream a(expected);
    std::istringstream b(found);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return ::testing::AssertionFailure() << "the tables differ only in their line ends";
        if (lineA != lineB || moreA != moreB)
            return ::testing::AssertionFailure()
                   << "line " << line << ":\n  expected " << lineA << "\n  found    " << lineB;
    }
}

class SampleCoupleTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        folder = MakeTestFolder(std::string("sample_couple_") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(folder); }

    ToolRun Project(const std::string& path) { return RunTool(MOX_PROJECT_PATH, {"--today", "2026-01", path}, folder); }

    CShippedData data{MOX_RUNTIME_DIR};
    ScopedFixedTime today{SampleCoupleToday()};
    fs::path folder;
};

TEST_F(SampleCoupleTable, SavingLoadingAndRecalculatingChangesNoFigure) {
    std::ostringstream messages;
    CHeadlessDocument plan(messages);
    CMoxDoc& doc = plan.Doc();
    doc.InitPlanDefaults();
    BuildSampleCouple(doc);
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
    std::ostringstream built;
    WriteProjectionCsv(doc, built);
    const std::string path = (folder / "couple.bvp").string();
    ASSERT_TRUE(doc.SaveToFile(path)) << messages.str();

    const ToolRun run = Project(path);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(SameTable(built.str(), run.out));
}

// The record was read figure by figure when it was made: salaries of 165,000
// in 2026 and 169,125 in 2027; taxes, CPP and EI on them; RRSP contributions
// from 2027, each the room the year before earned (no room is carried into
// 2026); the holdings' 225,000 grown and every year's surplus saved; both
// retiring in 2056 and drawing on their savings until their pensions and
// withdrawals cover the spending; net worth the portfolios' value; a plan
// that works to its last month.
TEST_F(SampleCoupleTable, ThePlanFileTheBuildWritesGivesTheReviewedTable) {
    const ToolRun run = Project(std::string(MOX_RUNTIME_DIR) + "/sample_couple.bvp");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(SameTable(ReadWholeFile(MOX_SAMPLE_COUPLE_RECORD), run.out));
    EXPECT_NE(run.err.find("Plan status: 0 (Your Plan is Working!)\nStatus date: 2085-12\nStatus amount: 0.00\n"),
              std::string::npos)
        << run.err;
}

}  // namespace
