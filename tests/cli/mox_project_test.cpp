// mox-project run as a process on plan files the tests write: the table of a
// plan and of a version-1 plan, and the exit status and messages of every
// failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/plan_archive.h"
#include "document/password_hash.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "shell/model/runtime_files.h"
#include "tests/cli/run_tool.h"
#include "tests/document/old_doc_blocks.h"
#include "tests/document/old_file_header.h"
#include "tests/document/source_plan.h"
#include "tests/support/csv_table.h"

namespace {

namespace fs = std::filesystem;

const std::string kRuntimeFolder = std::string(MOX_RUNTIME_DIR) + "/";

class MoxProject : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetPasswordHashCost(LowestPasswordHashCost()); }
    static void TearDownTestSuite() { SetPasswordHashCost(DefaultPasswordHashCost()); }

    void SetUp() override {
        folder = MakeTestFolder(std::string("mox_project_") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(files.Load(kRuntimeFolder)) << messages.str();
    }
    void TearDown() override { fs::remove_all(folder); }

    ToolRun Run(const std::vector<std::string>& args) { return RunTool(MOX_PROJECT_PATH, args, folder); }

    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (folder / name).string();
        CFile file;
        EXPECT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        file.Write(bytes.data(), bytes.size());
        file.Close();
        return path;
    }

    static std::vector<uint8_t> SaveBytes(CMoxDoc& plan) {
        // The constants file names its rates of growth by the plan's names.
        if (plan.GetNamedRates().GetCount() == 0) {
            ScopedCurrentPlan current(&plan);
            plan.GetNamedRates().CreateDefaults();
        }
        CMemFile file;
        plan.GetPlanFile().WritePlan(file);
        return file.Bytes();
    }

    ScopedFixedTime clock{LocalTime{2026, 1, 15}};
    std::ostringstream messages;
    CRuntimeFiles files{messages};
    fs::path folder;
};

// The header names the year, the 25 series and the reasons; then one row per
// year from the pinned month's year to the end of the plan, every amount with
// two decimals.
void ExpectTableOfYears(const std::string& out, int firstYear, int lastYear) {
    const CsvTable table = ParseCsv(out);
    ASSERT_FALSE(table.empty());
    const std::vector<std::string>& header = table.front();
    ASSERT_EQ(header.size(), 27u);
    EXPECT_EQ(header[0], "Year");
    EXPECT_EQ(header[1], "Total Income");
    EXPECT_EQ(header[7], "Overall Net Worth");
    EXPECT_EQ(header[26], "Reasons");
    ASSERT_EQ(table.size(), static_cast<size_t>(lastYear - firstYear + 2));
    for (size_t row = 1; row < table.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        ASSERT_EQ(table[row].size(), 27u);
        EXPECT_EQ(table[row][0], std::to_string(firstYear + static_cast<int>(row) - 1));
        for (size_t column = 1; column <= 25; ++column)
            EXPECT_TRUE(IsCsvAmount(table[row][column])) << table[row][column];
        EXPECT_TRUE(IsReasonList(table[row][26])) << table[row][26];
    }
}

TEST_F(MoxProject, PrintsTheYearlyTableOfAPlanFile) {
    SourcePlan source;
    const std::string path = WriteFile("plan.bvp", SaveBytes(source.plan));

    const ToolRun run = Run({"--today", "2027-03", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first person's death in 2060 ends the plan.
    ExpectTableOfYears(run.out, 2027, 2060);
    EXPECT_NE(run.err.find("Plan status: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Status date: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Status amount: "), std::string::npos) << run.err;

    const ToolRun again = Run({"--today", "2027-03", path});
    EXPECT_EQ(again.out, run.out) << "the pinned month makes the table reproducible";
}

// The oldest plans kept their pensions among the incomes and had no
// insurance-needs records; such a file opens, converts and recalculates.
TEST_F(MoxProject, AVersion1PlanFileOpensAndRecalculates) {
    SourcePlan older(false);
    CMemFile file;
    {
        const std::vector<uint8_t> header = OldFileHeader(1, 2, "");
        CPlanArchive ar(&file, CArchive::store);
        ar.Write(header.data(), header.size());
        WriteDocumentBlock(ar, 1, older.plan, older.Fields());
        ar.Close();
    }
    const std::string path = WriteFile("version1.bvp", file.Bytes());

    const ToolRun run = Run({"--today", "2026-01", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectTableOfYears(run.out, 2026, 2060);
}

// A plan made in December projected from the January before would set one
// month of what was entered "from today" against a whole year of the rest.
TEST_F(MoxProject, ATodayBeforeTheMonthThePlanWasMadeIsRefused) {
    std::vector<uint8_t> bytes;
    {
        ScopedFixedTime december(LocalTime{2026, 12, 16});
        CMoxDoc plan;
        ASSERT_TRUE(plan.OnNewDocument());
        bytes = SaveBytes(plan);
    }
    const std::string path = WriteFile("december.bvp", bytes);

    const ToolRun before = Run({"--today", "2026-01", path});
    EXPECT_EQ(before.exitCode, 2);
    EXPECT_NE(before.err.find("--today 2026-01 lies before 2026-12"), std::string::npos) << before.err;
    EXPECT_EQ(before.out, "") << "no table that starts before its plan";

    for (const char* month : {"2026-12", "2027-01"}) {
        SCOPED_TRACE(month);
        const ToolRun run = Run({"--today", month, path});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("lies before"), std::string::npos) << run.err;
    }
}

TEST_F(MoxProject, AFileThatCannotBeUsedFailsWithTheLoadersMessage) {
    SourcePlan source;
    const std::vector<uint8_t> good = SaveBytes(source.plan);
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> notAPlan(good);
    notAPlan[10] ^= 0xFF;  // the header's magic
    source.plan.GetPlanFile().GetFileHeader().SetPassword("Secret");
    const std::vector<uint8_t> locked = SaveBytes(source.plan);

    struct Case {
        std::string file;
        std::string message;
        const char* why;
    };
    const Case cases[] = {
        {(folder / "missing.bvp").string(), "Failed to open document.", "no such file"},
        {WriteFile("cut.bvp", cut), "Unexpected end of file.", "the document block cut short"},
        {WriteFile("other.bvp", notAPlan), "The file you tried to open is not a", "not a plan file"},
        {WriteFile("locked.bvp", locked), "password", "a password nobody can type here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun run = Run({c.file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << "no table for a plan that did not open";
    }
}

// The data files are looked for beside the program, not in the folder it
// is run from.
TEST_F(MoxProject, WithoutItsDataFilesTheProgramStops) {
    SourcePlan source;
    const std::string plan = WriteFile("plan.bvp", SaveBytes(source.plan));
    const fs::path alone = folder / "alone";
    fs::create_directories(alone);
    fs::copy_file(MOX_PROJECT_PATH, alone / "mox-project");

    const ToolRun run = RunTool((alone / "mox-project").string(), {plan}, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("moxres.rdb"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(MoxProject, AWrongCommandLineIsAUsageError) {
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    const Case cases[] = {
        {{}, "no file"},
        {{"a.bvp", "b.bvp"}, "two files"},
        {{"--today", "2026-13", "a.bvp"}, "no such month"},
        {{"--today", "26-01", "a.bvp"}, "not YYYY-MM"},
        {{"--today"}, "a switch without its month"},
        {{"--verbose", "a.bvp"}, "an unknown switch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage: mox-project"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
