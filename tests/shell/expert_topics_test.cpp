// The expert: the tutor started with an argument list (a fake player records
// what it is given), its failures told in boxes, the topics dialog, and the
// workbook pop-up with its links and Back.

#include "shell/expert_topics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/input.h"
#include "platform/win/styles.h"
#include "shell/expert_topics_dialog.h"
#include "shell/workbook_dialog.h"
#include "tests/shell/shell_ui_fixture.h"

namespace {

// A workbook document in the application's program folder (the test's
// scratch folder), where the partner's pages lie.
class ProgramPage {
public:
    // The temporary stream closes at the end of this statement, so the page is complete on disk
    // before a dialog can read it. `name` stays without a folder because the partner's workbook
    // table and the links name pages that way.
    ProgramPage(const std::string& stem, const std::string& html) : name(stem + ".HTM") {
        std::ofstream(AppProgramFolder() + name) << html;
    }
    ~ProgramPage() { std::filesystem::remove(AppProgramFolder() + name); }
    // A copy would remove the same file a second time, and the page would vanish while the other
    // object still stood for it.
    ProgramPage(const ProgramPage&) = delete;
    ProgramPage& operator=(const ProgramPage&) = delete;
    const std::string name;
};

// Each test starts with the multimedia option on, an existing media folder and a main window of
// known size. No player is installed until a test asks for one, so the missing player can be
// tested too.
class Tutor : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        // The blank in the name is deliberate: a command line split at blanks would hand the
        // player two arguments here instead of one.
        media = folder / "tutor media";
        std::filesystem::create_directories(media);
        app->GetProgramProfile().SetMultiMediaExperts(true);
        app->GetProgramProfile().SetMultiMediaPath(media.string());
        // The window is 1000 by 700 with its corner at (100, 50). The start position the first
        // test expects is worked out from these numbers, so the two must change together.
        ASSERT_TRUE(frame.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, RECT{100, 50, 1100, 750}));
        app->m_pMainWnd = &frame;
    }
    void TearDown() override {
        // The application holds a bare pointer to a member of this fixture, so it is cleared
        // before the window goes.
        app->m_pMainWnd = nullptr;
        frame.DestroyWindow();
        ShellUiTest::TearDown();
    }
    // A player that writes the arguments it was given, one a line.
    void InstallFakePlayer() {
        const std::filesystem::path player = folder / "TUTOR.EXE";
        // The script writes to a temporary name and renames it when done. RecordedArguments waits
        // for the final name to exist, so it cannot read a half-written list. `$0` comes first,
        // which is why the player's own path heads the expected arguments.
        std::ofstream(player) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                                 "mv \"$0.args.tmp\" \"$0.args\"\n";
        // Without the execute permission the script could not be started as a program.
        std::filesystem::permissions(player, std::filesystem::perms::owner_all);
    }
    // The player runs as a process of its own, so its record may come later than the call that
    // started it. The wait is at most 500 rounds of 10 ms, about five seconds; after that the
    // result is an empty list and the caller's comparison fails.
    std::vector<std::string> RecordedArguments() const {
        const std::filesystem::path args = folder / "TUTOR.EXE.args";
        for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(args);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        // A test may start the player twice. If the first record stayed, the second wait would end
        // at once with the old arguments.
        std::filesystem::remove(args);
        return lines;
    }

    std::filesystem::path media;
    CFrameWnd frame;
};

TEST_F(Tutor, StartsThePlayerWithAnArgumentListCentredOnTheMainWindow) {
    InstallFakePlayer();
    ASSERT_EQ(RunMultimediaTutor(5), kTutorStarted);
    // The position centres a tutor of 600 by 416 on the main window: 100 + (1000 - 600) / 2 = 300
    // across and 50 + (700 - 416) / 2 = 192 down.
    const std::vector<std::string> expected = {(folder / "TUTOR.EXE").string(), media.string(), "SEG05", "300", "192",
                                               media.string() + "/SCRIPT.MTT"};
    EXPECT_EQ(RecordedArguments(), expected) << "the folder with a blank stays one argument";

    // A main window partly off the desktop: the tutor is centred on the desktop.
    frame.MoveWindow(RECT{-200, 50, 800, 750});
    // Centring on the moved window would give -200 + (1000 - 600) / 2 = 0 across and 192 down. The
    // checks below ask for the desktop's centre instead, using the same 600 by 416 size.
    ASSERT_EQ(RunMultimediaTutor(kAllSegments), kTutorStarted);
    const std::vector<std::string> args = RecordedArguments();
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[2], "ALLSEGS");
    EXPECT_EQ(args[3], std::to_string((GetSystemMetrics(SM_CXSCREEN) - 600) / 2));
    EXPECT_EQ(args[4], std::to_string((GetSystemMetrics(SM_CYSCREEN) - 416) / 2));
}

TEST_F(Tutor, FailuresAreToldInBoxes) {
    struct Case {
        std::string folder;
        bool player;
        const char* text;
        const char* why;
    };
    const std::string missing = (folder / "no such folder").string();
    const Case cases[] = {
        {"", true, "You have to enter the multimedia directory first.", "no folder set"},
        {missing, true, "You have to enter the multimedia directory first.", "a folder that does not exist"},
        {media.string(), false, "Cannot find the multimedia player.  Please reinstall Maple Planner.", "no player"},
    };
    // The cases share one fixture, so the boxes and the player of the case before are cleared
    // first. Otherwise the last case would find the player installed for the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        boxes.clear();
        std::filesystem::remove(folder / "TUTOR.EXE");
        if (c.player) InstallFakePlayer();
        app->GetProgramProfile().SetMultiMediaPath(c.folder);
        ShowMultimediaExpert(3, 0);
        ASSERT_EQ(boxes.size(), 1u);
        // `rfind` with start position 0 can match only at the beginning, so this tests a prefix
        // and leaves room for further text in the box.
        EXPECT_EQ(boxes[0].text.rfind(c.text, 0), 0u) << boxes[0].text;
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
    }
}

TEST_F(Tutor, SegmentsOfPagesAndTopicsOfSegments) {
    // A template that belongs to no segment gives 0, as 3002 does below. The numbers follow no
    // order: 3125 gives 33 while the higher 8396 gives 2.
    EXPECT_EQ(SegmentOfTemplate(3071), 1);
    EXPECT_EQ(SegmentOfTemplate(8396), 2);
    EXPECT_EQ(SegmentOfTemplate(3125), 33);
    EXPECT_EQ(SegmentOfTemplate(3002), 0);
    EXPECT_EQ(ExpertSegmentForPage(3071), 0) << "without the partner's switch";
    partner.multimediaExpert = 1;
    EXPECT_EQ(ExpertSegmentForPage(3071), 1);
    // The topic is not the segment plus one fixed number. The difference is 459294 for segment 5,
    // 459293 for 16, and 459296 for 17 and 33, so both sides of the step between 16 and 17 are
    // checked.
    EXPECT_EQ(SegmentWorkbookTopic(5), 459299u);
    EXPECT_EQ(SegmentWorkbookTopic(16), 459309u);
    EXPECT_EQ(SegmentWorkbookTopic(17), 459313u);
    EXPECT_EQ(SegmentWorkbookTopic(33), 459329u);
}

// Runs `act` on the workbook pop-up once it is up.
void WhenWorkbookUp(std::function<void(CWorkbookInfoDlg&)> act) {
    // Call this before the command that opens the pop-up, since the test gets control back only
    // when the pop-up has closed. `act` is captured by value because the scheduled call runs after
    // this function has returned; what `act` itself refers to must still be alive then.
    ScheduleInput(10, [act] {
        CWnd* active = CWnd::FromHandlePermanent(GetActiveWindow());
        // The active window may still be the dialog below, or one without a window object, which
        // gives null. The class check is what makes the cast valid.
        if (active && active->IsKindOf(RUNTIME_CLASS(CWorkbookInfoDlg))) {
            act(*static_cast<CWorkbookInfoDlg*>(active));
        } else {
            // Not up yet, so the same action is scheduled again. Nothing here limits the retries.
            WhenWorkbookUp(act);
        }
    });
}

class ExpertTopics : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        std::filesystem::copy_file(std::string(MOX_RUNTIME_DIR) + "/moxrodat.ini", folder / "moxrodat.ini");
    }
    // Creates the dialog modeless, so the test can go on sending it messages. The check is an
    // EXPECT because an ASSERT can be used only in a function returning void. Opening again
    // replaces the object held in `dialog`, so a test destroys the old window first.
    HWND Open() {
        dialog = std::make_unique<CExpertTopicsDlg>();
        EXPECT_TRUE(dialog->Create(kExpertTopicsTemplate, nullptr));
        SavePicture(dialog->GetSafeHwnd(), kExpertTopicsTemplate);
        return dialog->GetSafeHwnd();
    }
    void TearDown() override {
        // A test may have destroyed the window already, or not opened one. The window goes before
        // the object that handles its messages.
        if (dialog && dialog->GetSafeHwnd()) dialog->DestroyWindow();
        dialog.reset();
        ShellUiTest::TearDown();
    }
    std::unique_ptr<CExpertTopicsDlg> dialog;
};

TEST_F(ExpertTopics, ListsThirtyOneTitlesInNumberOrder) {
    const HWND d = Open();
    HWND list = GetDlgItem(d, kExpertTopicListId);
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 31);
    std::vector<int> segments;
    // The row number does not tell the segment; the item data does. With 5 and 14 left out, the
    // numbers 1 to 33 fill 31 rows, so row 4 holds 6 and row 12 holds 15.
    for (int i = 0; i < 31; ++i) segments.push_back(static_cast<int>(SendMessage(list, LB_GETITEMDATA, i, 0)));
    EXPECT_EQ(segments[3], 4);
    EXPECT_EQ(segments[4], 6) << "segment 5 has no topic";
    EXPECT_EQ(segments[12], 15) << "nor has 14";
    EXPECT_EQ(segments.back(), 33);
    char title[128] = {};
    SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, "Welcome to Your Plan");
    SendMessage(list, LB_GETTEXT, 13, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, "Using Maple Planner") << "the partner's words";
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kExpertPlayAllId))) << "Play All only with the multimedia option";
    EXPECT_EQ(dialog->GetWindowText(), std::string(kExpertName) + " Topics");

    // The option is changed between two openings, so the second dialog starts with it on.
    dialog->DestroyWindow();
    app->GetProgramProfile().SetMultiMediaExperts(true);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Open(), kExpertPlayAllId)));
}

TEST_F(ExpertTopics, PlayShowsTheWorkbookTextWhenTheOptionIsOff) {
    const ProgramPage people("people", "<P>Start with the people in your plan.</P>");
    partner.workbooks = {{459297, people.name}};
    const HWND d = Open();
    std::string shown;
    std::string caption;
    // Queued before Play is sent, because the command returns after the pop-up has closed. The two
    // strings can therefore be captured by reference and checked straight after it.
    WhenWorkbookUp([&](CWorkbookInfoDlg& workbook) {
        shown = workbook.GetCurrentText();
        caption = workbook.GetWindowText();
        DeliverClick(GetDlgItem(workbook.GetSafeHwnd(), IDOK), 5, 5);
    });
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kExpertPlayId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(d, kExpertPlayId)));
    EXPECT_EQ(shown, people.name);
    EXPECT_EQ(caption, kExpertName);

    // A topic the partner has no text for shows nothing, nor one naming a
    // file outside the program's folder; Play All neither.
    partner.workbooks = {{459297, "../" + people.name}};
    // No WhenWorkbookUp is queued for this command or the two after it, so a pop-up shown by
    // mistake would have nothing to press its OK.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kExpertPlayId, BN_CLICKED), 0);
    // LB_SETCURSEL sends the dialog no selection notice, so the new row has to be found in the
    // list itself when Play arrives.
    SendMessage(GetDlgItem(d, kExpertTopicListId), LB_SETCURSEL, 1, 0);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kExpertPlayId, BN_CLICKED), 0);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kExpertPlayAllId, BN_CLICKED), 0);
    EXPECT_TRUE(boxes.empty());
}

using Workbook = ShellUiTest;

TEST_F(Workbook, FollowsLinksAndGoesBackToTheFirstDocument) {
    const ProgramPage salaries(
        "salaries", "<HTML><BODY><H3>Your salaries</H3><P>Enter each salary as it is today.</P></BODY></HTML>");
    const ProgramPage bonuses("bonuses", "<H3>Bonuses count too</H3>");
    // The table knows just the first page. The second is reached by its file name through a link
    // and needs no topic.
    partner.workbooks = {{0x80000 + 3071, salaries.name}};
    CWorkbookInfoDlg workbook(0x80000 + 3071);
    workbook.SetCaption(kExpertName);
    ASSERT_TRUE(workbook.Create(kWorkbookTemplate, nullptr));
    const HWND d = workbook.GetSafeHwnd();
    SavePicture(d, kWorkbookTemplate);
    const HWND view = GetDlgItem(d, kWorkbookViewId);
    // Counts the purely black pixels of the view, a measure of how much text is drawn without
    // knowing the font's exact shapes.
    const auto inked = [&] { return CountIn(view, [](COLORREF c) { return c == RGB(0, 0, 0); }); };
    EXPECT_EQ(workbook.GetCurrentText(), salaries.name);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kWorkbookBackId)));
    const int first = inked();
    EXPECT_GT(first, 100) << "the file of the program's folder is shown";

    const std::string links[] = {bonuses.name, "/etc/" + bonuses.name};
    // The message carries a bare pointer to the text. SendMessage returns after the message is
    // handled, so the string outlives its use.
    for (const std::string& link : links) SendMessage(d, 0x572, 0, reinterpret_cast<LPARAM>(link.c_str()));
    // The refused link still becomes the current document, so Back has two steps to undo: to the
    // bonuses page, then to the salaries page, where the button goes grey.
    EXPECT_EQ(workbook.GetCurrentText(), links[1]);
    EXPECT_LT(inked(), first) << "a link out of the program's folder shows no text";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kWorkbookBackId)));
    const auto back = [&] { SendMessage(d, WM_COMMAND, MAKEWPARAM(kWorkbookBackId, BN_CLICKED), 0); };
    back();
    EXPECT_EQ(workbook.GetCurrentText(), links[0]);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, kWorkbookBackId)));
    back();
    EXPECT_EQ(workbook.GetCurrentText(), salaries.name);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kWorkbookBackId)));
    workbook.DestroyWindow();
}

}  // namespace

namespace {

using ExpertCommand = ExpertTopics;

TEST_F(ExpertCommand, ShowsThePagesWorkbookTextOrPlaysItsSegment) {
    const ProgramPage salaries("first", "<P>Salaries first.</P>");
    partner.workbooks = {{0x80000 + 3071, salaries.name}};
    // Stands in for an open plan window: page 3071 is reported as shown, the same number that the
    // workbook table above is keyed by, with 0x80000 added.
    app->SetShownPageQuery([] { return std::optional<ShownPage>(ShownPage{3071, 3071}); });
    std::string shown;
    WhenWorkbookUp([&](CWorkbookInfoDlg& workbook) {
        shown = workbook.GetCurrentText();
        DeliverClick(GetDlgItem(workbook.GetSafeHwnd(), IDOK), 5, 5);
    });
    app->OnCmdMsg(kExpertTopicsCommand, CN_COMMAND, nullptr);
    EXPECT_EQ(shown, salaries.name);

    // With the partner's switch and the option on, the page's segment plays:
    // here the player is missing.
    partner.multimediaExpert = 1;
    app->GetProgramProfile().SetMultiMediaExperts(true);
    // The path must be an existing folder, or the box about entering the multimedia directory
    // would come before the one about the player.
    app->GetProgramProfile().SetMultiMediaPath(folder.string());
    app->OnCmdMsg(kExpertTopicsCommand, CN_COMMAND, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Cannot find the multimedia player.", 0), 0u);
}

}  // namespace
