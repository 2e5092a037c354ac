/*
 * Checks that a save either replaces the plan file completely or leaves the old one as it was.
 * SetUp saves a first plan, keeps its text and then changes the document, so the file's content
 * tells which plan is there. Strays finds anything a save left beside it. Failures are brought
 * about with a FailingFile handed in through SetSaveFileMaker, with file permissions or with a
 * missing folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "plan/investment.h"
#include "tests/document/plan_file_fixtures.h"
#include "tests/platform/base/temp_folder.h"

namespace {

class SafeSave : public PlanFileTest {
protected:
    void SetUp() override {
        PlanFileTest::SetUp();
        doc.GetInfo().SetYourName("Old");
        ASSERT_TRUE(doc.GetPlanFile().SafeSave(target));
        oldPlan = ReadText(target);
        doc.GetInfo().SetYourName("New");
        doc.GetInvestmentList().Add(std::make_unique<CInvestment>("Bonds", nullptr));
    }

    // Everything in the folder but the target.
    std::vector<std::string> Strays() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / ""))
            if (entry.path().filename() != "plan.bvp") names.push_back(entry.path().filename().string());
        return names;
    }

    // Must stay above target, whose initializer uses it.
    TempFolder folder;
    std::string target = folder / "plan.bvp";
    std::string oldPlan;
};

TEST_F(SafeSave, ReplacesThePlanAndLeavesNothingElse) {
    doc.GetChanges().SetModified(true);
    ASSERT_TRUE(doc.GetPlanFile().SafeSave(target));
    // Success clears the flag; a failed save must keep it, so that the changes still count as
    // unsaved.
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_NE(ReadText(target), oldPlan);
    EXPECT_TRUE(Strays().empty());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SafeSave, AFailedWriteKeepsTheOldPlanWhole) {
    const size_t newSize = SaveBytes(doc).size();
    // Byte 0, every block's start marker, the last byte, and a failure at
    // the flush after every byte was written.
    const std::vector<uint8_t> bytes = SaveBytes(doc);
    std::vector<size_t> cuts{0};
    // The byte pair may also turn up inside data, which merely adds another place to fail.
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0x28 && bytes[i + 1] == 0x24) cuts.push_back(i);
    cuts.push_back(newSize - 1);
    // Without this, a search that found no markers would leave the loop with almost nothing to
    // test.
    ASSERT_GT(cuts.size(), 10u);
    for (const size_t cut : cuts) {
        SCOPED_TRACE("write fails at byte " + std::to_string(cut));
        // All passes share one recorder, so earlier messages would otherwise add up.
        ui.shown.clear();
        doc.GetChanges().SetModified(true);
        doc.GetPlanFile().SetSaveFileMaker([cut] { return std::make_unique<FailingFile>(cut, false); });
        EXPECT_FALSE(doc.GetPlanFile().SafeSave(target));
        EXPECT_EQ(ui.shown, std::vector<std::string>{Text(61698)});
        EXPECT_EQ(ReadText(target), oldPlan);
        EXPECT_TRUE(Strays().empty());
        EXPECT_TRUE(doc.GetChanges().GetModified());
    }
    SCOPED_TRACE("stopped just before the rename");
    ui.shown.clear();
    // A write fails when it would go past the limit, so with the full size as limit every byte
    // gets through and the flush is what fails.
    doc.GetPlanFile().SetSaveFileMaker([newSize] { return std::make_unique<FailingFile>(newSize, true); });
    EXPECT_FALSE(doc.GetPlanFile().SafeSave(target));
    EXPECT_EQ(ui.shown, std::vector<std::string>{Text(61698)});
    EXPECT_EQ(ReadText(target), oldPlan);
    EXPECT_TRUE(Strays().empty());
}

TEST_F(SafeSave, AReadOnlyPlanIsNotReplaced) {
    // On POSIX a rename needs write permission for the folder, not for the file it replaces, so
    // the plan's own mode has to be looked at.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    EXPECT_FALSE(doc.GetPlanFile().SafeSave(target));
    EXPECT_EQ(ui.shown, std::vector<std::string>{Text(6144)});
    EXPECT_EQ(ReadText(target), oldPlan);
    EXPECT_TRUE(Strays().empty());
    ::chmod(target.c_str(), 0644);
}

TEST_F(SafeSave, APlainFileNameSavesInTheCurrentFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder / "");
    const bool saved = doc.GetPlanFile().SafeSave("plan.bvp");
    // The current folder belongs to the whole process. It is restored before the assertion, which
    // would leave the test early on failure.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(saved);
    EXPECT_NE(ReadText(target), oldPlan);
    EXPECT_TRUE(Strays().empty());
}

TEST_F(SafeSave, AFolderThatCannotTakeTheFileIsReported) {
    EXPECT_FALSE(doc.GetPlanFile().SafeSave(folder / "missing-folder/plan.bvp"));
    // A different text from the 61698 of a write that fails midway.
    EXPECT_EQ(ui.shown, std::vector<std::string>{Text(61696)});
}

}  // namespace
