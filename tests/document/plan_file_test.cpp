/*
 * Checks reading and writing of plan files, mostly on bytes in memory: a saved plan must come back
 * and save again unchanged, and a damaged one must be refused with a single message and an emptied
 * document. SetUp saves a small plan into good. The failure cases patch or cut copies of it at
 * known offsets, and ExpectLoadFails loads it first so that there is something to empty. The last
 * test goes through a real folder instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/plan_archive.h"
#include "plan/health_info.h"
#include "plan/investment.h"
#include "platform/base/clock.h"
#include "tests/document/plan_file_fixtures.h"
#include "tests/platform/base/temp_folder.h"

namespace {

class PlanFile : public PlanFileTest {
protected:
    void SetUp() override {
        PlanFileTest::SetUp();
        // The disk test looks for this name after loading, so it must differ from a default.
        doc.GetInfo().SetYourName("Ana");
        // Life expectancies past today's ages, as a load would make them.
        doc.GetInfo().SetYourDeathAge(90);
        doc.GetInfo().SetSpouseDeathAge(92);
        doc.GetInvestmentList().Add(std::make_unique<CInvestment>("Bonds", nullptr));
        // Taken last, so that the bytes hold the name, the ages and the one holding that
        // ExpectLoadFails counts.
        good = SaveBytes(doc);
    }

    // Where the document block starts: after the header block, whose
    // length is the 32-bit word after its start marker.
    static size_t DocumentBlockStart(const std::vector<uint8_t>& bytes) {
        // The length is little-endian in bytes 2 to 5 and serves directly as an offset from the
        // start of the file: 2A 01 00 00 would give 0x12A, or 298. The cast on the top byte keeps
        // a value of 0x80 or more from being shifted into the sign bit of an int.
        return bytes[2] | bytes[3] << 8 | bytes[4] << 16 | static_cast<size_t>(bytes[5]) << 24;
    }

    // The saved plan with its document block written field by field, which
    // lets the file carry what the program only keeps from a loaded file (the
    // plan-file information record).
    static std::vector<uint8_t> SavedWithOwnBlock(SourcePlan& source) {
        const std::vector<uint8_t> saved = SaveBytes(source.plan);
        CMemFile file;
        {
            CPlanArchive ar(&file, CArchive::store);
            // The header goes over as saved; what follows it is written anew by
            // WriteDocumentBlock.
            ar.Write(saved.data(), DocumentBlockStart(saved));
            WriteDocumentBlock(ar, CMoxDoc::kContentsVersion, source.plan, source.Fields());
            // The archive is closed, and its scope left, before the file's bytes are read, so that
            // nothing written is still waiting in it.
            ar.Close();
        }
        return file.Bytes();
    }

    // Loads into a document that held a plan: every failure must leave it
    // emptied, and report exactly the expected text.
    void ExpectLoadFails(const std::vector<uint8_t>& bytes, const std::string& message) {
        CMoxDoc plan;
        RecordingUi recorder;
        plan.GetPlanFile().SetUserInterface(&recorder);
        // A new document has no holdings anyway, so the emptiness checked below proves something
        // only after a load that succeeded.
        ASSERT_TRUE(LoadBytes(plan, good));
        ASSERT_EQ(plan.GetInvestmentList().GetSize(), 1);
        EXPECT_FALSE(LoadBytes(plan, bytes));
        // Comparing the whole list catches a missing, a wrong and a second message alike, and also
        // a message from the good load before it.
        EXPECT_EQ(recorder.shown, std::vector<std::string>{message});
        EXPECT_EQ(plan.GetInvestmentList().GetSize(), 0) << "the document is emptied";
        EXPECT_EQ(plan.GetObjectLists().goals.GetSize(), 0);
    }

    std::vector<uint8_t> good;
};

TEST_F(PlanFile, SavesLoadsAndSavesAgainByteForByte) {
    // Loading may look at today's date, so both saves and the load run under the same one.
    ScopedFixedTime clock(LocalTime{2026, 1, 15});
    SourcePlan source;
    std::vector<uint8_t> saved = SavedWithOwnBlock(source);
    // An older minor and major version are rewritten as the current ones.
    PutWord(saved, kHeaderMajorOffset, 8);
    // The minor version is the 16-bit word right after the major one, at byte 16.
    PutWord(saved, kHeaderMajorOffset + 2, 3);
    CMoxDoc copy;
    copy.GetPlanFile().SetUserInterface(&ui);
    ASSERT_TRUE(LoadBytes(copy, saved));
    EXPECT_TRUE(ui.shown.empty());
    // The header shows the versions read from the file until a save sets the current 9.0, so these
    // checks must come before SaveBytes.
    EXPECT_EQ(copy.GetPlanFile().GetFileHeader().GetMajorVersion(), 8);
    EXPECT_EQ(copy.GetPlanFile().GetFileHeader().GetMinorVersion(), 3);
    EXPECT_EQ(copy.GetInfo().GetYourName(), "Robin");
    ASSERT_NE(copy.GetFpiInfo(), nullptr);
    EXPECT_EQ(copy.GetFpiInfo()->GetFirstText(), "adviser");
    const std::vector<uint8_t> again = SaveBytes(copy);
    EXPECT_EQ(copy.GetPlanFile().GetFileHeader().GetMajorVersion(), 9);
    EXPECT_EQ(copy.GetPlanFile().GetFileHeader().GetMinorVersion(), 0);
    // Bringing the original to 9.0 as well removes the one expected difference, and the comparison
    // can then cover every byte.
    PutWord(saved, kHeaderMajorOffset, 9);
    PutWord(saved, kHeaderMajorOffset + 2, 0);
    EXPECT_TRUE(SamePlanFileBytes(saved, again));
}

TEST_F(PlanFile, EveryFailedLoadReportsOnceAndEmptiesThePlan) {
    const size_t block = DocumentBlockStart(good);
    // Works on a fresh copy, so each case differs from the good plan in one byte.
    auto patched = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(size)); };
    std::vector<uint8_t> major0 = good, major10 = good;
    // 0 and 10 lie outside the accepted versions on either side; the test above loads an 8.
    PutWord(major0, kHeaderMajorOffset, 0);
    PutWord(major10, kHeaderMajorOffset, 10);

    CMoxDoc wrongClass;
    wrongClass.GetInvestmentList().Add(std::make_unique<CHealthInfo>());
    // Saving writes the misplaced object without complaint. Its block is well formed, so it is the
    // load that has to notice the class.
    const std::vector<uint8_t> wrongClassBytes = SaveBytes(wrongClass);
    CMoxDoc nullElement;
    nullElement.GetObjectLists().assets.Add(nullptr);
    const std::vector<uint8_t> nullElementBytes = SaveBytes(nullElement);
    // The recalculation needs the retirement goal's own yearly step.
    CMoxDoc plainGoal;
    plainGoal.InitPlanDefaults();
    plainGoal.GetObjectLists().goals.Add(
        std::make_unique<CGoal>("Retirement", CFlagSet(), CSDate(2024, 1), CSDate::EndOfPlan()));
    const std::vector<uint8_t> plainGoalBytes = SaveBytes(plainGoal);

    struct Case {
        const char* why;
        std::vector<uint8_t> bytes;
        uint32_t message;
    };
    // Offsets 0 to 9 are the header's frame and 10 begins its magic; the same distances from block
    // reach into the document block. Where a short file ends decides the message: 12 bytes stop
    // inside the magic and give 61760, while a cut at or after block gives 6142.
    const Case cases[] = {
        {"wrong magic", patched(10, 0x58), 6140},
        {"wrong start marker of the header", patched(0, 0x29), 6140},
        {"wrong format byte of the header", patched(6, 2), 6140},
        {"pre-release major version 0", major0, 6145},
        {"newer major version 10", major10, 6143},
        {"document block version 0", patched(block + 9, 0), 6141},
        {"document block version 7", patched(block + 9, 7), 6141},
        {"damaged block inside the document", patched(block + 10, 0x11), 6141},
        {"document block of another schema", patched(block + 7, 2), 6141},
        {"file ends inside the document block", cut(good.size() - 3), 6142},
        {"file ends right after the header", cut(block), 6142},
        {"a list element of the wrong class", wrongClassBytes, 61760},
        {"a null list element", nullElementBytes, 6141},
        {"a plain goal as the retirement goal", plainGoalBytes, 61760},
        {"file ends inside the header", cut(12), 61760},
        {"empty file", {}, 61760},
    };
    for (const Case& c : cases) {
        // The checks sit in a shared helper, so without this trace a failure would not tell which
        // case it belongs to.
        SCOPED_TRACE(c.why);
        ExpectLoadFails(c.bytes, Text(c.message));
    }
}

TEST_F(PlanFile, LoadsFromDiskAndReportsAMissingFile) {
    TempFolder folder;
    ASSERT_TRUE(doc.GetPlanFile().SafeSave(folder / "plan.bvp"));
    CMoxDoc copy;
    RecordingUi recorder;
    copy.GetPlanFile().SetUserInterface(&recorder);
    ASSERT_TRUE(copy.GetPlanFile().LoadFromFile(folder / "plan.bvp"));
    EXPECT_EQ(copy.GetInfo().GetYourName(), "Ana");
    // Uses the document that has just loaded a plan, so the last check shows that a missing file
    // empties it too.
    EXPECT_FALSE(copy.GetPlanFile().LoadFromFile(folder / "missing.bvp"));
    EXPECT_EQ(recorder.shown, std::vector<std::string>{Text(61697)});
    EXPECT_EQ(copy.GetInvestmentList().GetSize(), 0);
}

}  // namespace
