// File > Save As and File > Open as the user meets them: the dialog starts
// in the folder the plan in use came from (Save As offering its name); a
// plan never saved starts in the documents folder.

#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_save_as_test {

using ProgramSaveAs = ProgramTest;

TEST_F(ProgramSaveAs, TheDialogStartsInThePlansOwnFolder) {
    const fs::path plans = folder / "plans";
    const fs::path moved = folder / "moved";
    fs::create_directories(plans);
    fs::create_directories(moved);
    const fs::path smith = plans / "Smith.bvp";
    fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", smith);
    ASSERT_TRUE(Start(smith.string()));
    CMainFrame* frame = app->GetMainFrame();
    const auto saveAs = [&] {
        dialogs.clear();
        frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        EXPECT_EQ(dialogs.size(), 1u);
        return dialogs.empty() ? FileDialogRequest{} : dialogs[0];
    };

    FileDialogRequest asked = saveAs();
    EXPECT_EQ(asked.folder, plans.string()) << "the folder the plan was opened from";
    EXPECT_EQ(asked.fileName, "Smith.bvp");

    answerDialog = [&](const FileDialogRequest&) { return (moved / "Jones.bvp").string(); };
    asked = saveAs();
    ASSERT_TRUE(fs::exists(moved / "Jones.bvp"));
    answerDialog = nullptr;
    asked = saveAs();
    EXPECT_EQ(asked.folder, moved.string()) << "where it was saved last";
    EXPECT_EQ(asked.fileName, "Jones.bvp");

    app->NewPlanNoDisclaimer();
    asked = saveAs();
    EXPECT_EQ(asked.folder, documents.string()) << "a plan never saved";
    EXPECT_EQ(asked.fileName, "Untitled.bvp");
}

TEST_F(ProgramSaveAs, OpenStartsInTheFolderOfThePlanInUse) {
    const fs::path plans = folder / "plans";
    const fs::path others = folder / "others";
    fs::create_directories(plans);
    fs::create_directories(others);
    fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", plans / "Smith.bvp");
    fs::copy_file(fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", others / "Jones.bvp");
    ASSERT_TRUE(Start((plans / "Smith.bvp").string()));
    CMainFrame* frame = app->GetMainFrame();
    const auto open = [&] {
        dialogs.clear();
        frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
        EXPECT_EQ(dialogs.size(), 1u);
        return dialogs.empty() ? std::string() : dialogs[0].folder;
    };

    EXPECT_EQ(open(), plans.string()) << "the folder of the plan opened at start";
    answerDialog = [&](const FileDialogRequest&) { return (others / "Jones.bvp").string(); };
    EXPECT_EQ(open(), plans.string());
    answerDialog = nullptr;
    ASSERT_EQ(Plans().size(), 2u);
    EXPECT_EQ(open(), others.string()) << "the plan just opened is the one in use";

    app->NewPlanNoDisclaimer();
    EXPECT_EQ(open(), documents.string()) << "a plan never saved";
}

}  // namespace program_save_as_test
