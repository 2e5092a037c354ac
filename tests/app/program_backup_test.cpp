// Backup and restore through the main window, with the couple's plan saved
// as "Smith" in the documents folder.

#include <fstream>
#include <iterator>

#include "core/text_string_table.h"
#include "platform/win/framework/view.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_backup_test {

// Runs the main frame's backup and restore commands against real files and judges them by whole
// file contents, where a file that can't be opened reads as an empty string. The fixture puts a
// sample plan on disk and opens it before each test, so plan 0 starts as that file. Each test sets
// answerBox and answerDialog before the command that will ask, then checks the boxes and dialogs
// recorded along with the bytes on disk.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProgramBackup : public ProgramTest {
public:
    // The copy must be on disk before Start, which opens it by path, and the frame is fetched only
    // once the program runs.
    void SetUp() override {
        ProgramTest::SetUp();
        smith = documents / "Smith.bvp";
        fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", smith);
        fs::create_directories(folder / "backups");
        ASSERT_TRUE(Start(smith.string()));
        ASSERT_EQ(Plans().size(), 1u);
        frame = app->GetMainFrame();
    }
    fs::path smith;
    CMainFrame* frame = nullptr;
};

TEST_F(ProgramBackup, APlanNeverSavedOrModifiedIsOfferedASaveFirst) {
    // A new plan must be saved first; No stops the backup.
    app->NewPlanNoDisclaimer();
    // This answer stays in force for the whole test: No ends the backup of the untitled plan, but
    // lets that of the modified Smith go on.
    answerBox = [](const MessageBoxRequest&) { return IDNO; };
    frame->BackupPlan();
    EXPECT_EQ(Shown(4027, "Untitled"), 1);
    EXPECT_TRUE(dialogs.empty());

    // The modified Smith: No backs up the file as it is on disk.
    frame->MDIActivate(Plans()[0]->GetViews()[0]->GetParentFrame());
    // Only the flag changes; nothing is written, so the file still holds the bytes the backup is
    // compared with.
    Plans()[0]->GetPlan().GetChanges().SetModified(true);
    answerDialog = [&](const FileDialogRequest&) { return (folder / "backups" / "Smith").string(); };
    frame->BackupPlan();
    EXPECT_EQ(Shown(4028, "Smith.bvp"), 1);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].fileName, "Smith.bvp") << "the title with the plan extension";
    EXPECT_EQ(dialogs[0].title, "Backup Smith.bvp");
    EXPECT_EQ(dialogs[0].folder, documents.string()) << "no backup yet: the plan folder";
    EXPECT_EQ(Bytes(folder / "backups" / "Smith.bvp"), Bytes(smith)) << "the chosen name gets the extension";

    // The next backup starts where the last one went.
    frame->BackupPlan();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].folder, (folder / "backups").string());
}

TEST_F(ProgramBackup, TheSameFileUnderAnotherSpellingIsRefused) {
    fs::create_symlink(smith, documents / "link.bvp");
    const std::string before = Bytes(smith);
    // Both spellings lead to smith, one through the link and one up and back down through "..", so
    // comparing path texts would miss them. Two refusals and then the empty answer, a Cancel, make
    // three dialogs.
    std::vector<std::string> answers = {(documents / "link.bvp").string(),
                                        (documents / ".." / "Documents" / "Smith.bvp").string()};
    answerDialog = [&](const FileDialogRequest&) -> std::optional<std::string> {
        if (answers.empty()) return std::nullopt;
        std::string next = answers.front();
        answers.erase(answers.begin());
        return next;
    };
    frame->BackupPlan();
    EXPECT_EQ(dialogs.size(), 3u) << "asked again after each refusal, until Cancel";
    EXPECT_EQ(Shown(4014), 2);
    EXPECT_EQ(Bytes(smith), before);
}

TEST_F(ProgramBackup, RestoringOverTheOpenModifiedPlanAsksFirstAndOpensTheRestoredBytes) {
    fs::create_directories(folder / "floppy");
    const fs::path copy = folder / "floppy" / "Smith.bvp";
    // The copy holds the family sample while the open Smith holds the couple's, so equal bytes
    // afterwards show the file was replaced.
    fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_family.bvp", copy);
    std::ofstream(folder / "floppy" / "Smith.dat") << "companion";
    std::ofstream(folder / "floppy" / "Smith.x") << "not asked for";
    // The dat entry brings Smith.dat along; the entry with a path in it must bring nothing,
    // neither beside the plan nor outside its folder.
    std::ofstream(folder / "config" / "mox.ini", std::ios::app) << "[Spendora]\nFileExt=dat;../x\n";
    Plans()[0]->GetPlan().GetChanges().SetModified(true);
    const std::string onDisk = Bytes(smith);
    std::string bytesWhenAsked;
    // The bytes are read while the question is up, since after OnRestore the old ones are gone. No
    // goes only to the open plan's question; the overwrite question gets Yes.
    answerBox = [&](const MessageBoxRequest& box) {
        if (box.text == Text(61699, smith.string())) bytesWhenAsked = Bytes(smith);
        return box.text == Text(61699, smith.string()) ? IDNO : IDYES;
    };
    answerDialog = [&](const FileDialogRequest&) { return copy.string(); };
    frame->OnRestore();
    EXPECT_EQ(Shown(4017, smith.string()), 1) << "the overwrite question";
    EXPECT_EQ(Shown(61699, smith.string()), 1) << "the open plan's own question";
    EXPECT_EQ(bytesWhenAsked, onDisk) << "asked before the copy";
    EXPECT_EQ(Bytes(smith), Bytes(copy));
    ASSERT_EQ(Plans().size(), 1u);
    EXPECT_EQ(Plans()[0]->GetPlan().GetPlanFile().GetPathName(), smith.string());
    EXPECT_FALSE(Plans()[0]->GetPlan().GetChanges().GetModified()) << "the restored plan, freshly opened";
    EXPECT_EQ(Bytes(documents / "Smith.dat"), "companion");
    EXPECT_FALSE(fs::exists(documents / "Smith.x"));
    EXPECT_FALSE(fs::exists(folder / "home" / "x"));
}

TEST_F(ProgramBackup, OnlyPlanFilesAreRestored) {
    const fs::path other = folder / "notes.txt";
    std::ofstream(other) << "not a plan";
    EXPECT_FALSE(frame->RestorePlanFile(other.string()));
    EXPECT_EQ(Shown(4002), 1);
    EXPECT_FALSE(fs::exists(documents / "notes.txt"));
}

}  // namespace program_backup_test
