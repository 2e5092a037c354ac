// The help viewer over a help folder of the test's own: titles, the notice
// for a topic without a page, the anchors a request lands on, links kept
// inside the help folder, and this run's values filled into a page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "document/file_header.h"
#include "platform/win/controls.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "shell/help_viewer.h"
#include "shell/password_dialogs.h"
#include "shell/preferences_dialog.h"
#include "tests/shell/shell_ui_fixture.h"

namespace help_viewer_test {

// A page long enough that an anchor near its end scrolls the view.
std::string LongPage(const std::string& title, const std::string& anchor) {
    // The 60 paragraphs ahead of the anchor push it below the first screenful, so landing on it
    // gives a scroll position above 0. With a short page the tests could not tell an anchor from
    // the top.
    std::string page = "<BODY><H1>" + title + "</H1>\n";
    for (int i = 0; i < 60; ++i) page += "<P>Line " + std::to_string(i) + " of the page.\n";
    return page + "<A NAME=\"" + anchor + "\"></A><H3>The field</H3>\n<P>What it means.\n</BODY>\n";
}

class HelpViewer : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        std::filesystem::create_directories(folder / "help");
        Write("contents.htm", LongPage("Help contents", "finder"));
        // The braces mark places where the viewer puts this run's values; the first test looks for
        // the filled text.
        Write("139900.htm", "<BODY><H1>Technical support</H1><P>Version {version} in {program-folder}.</BODY>");
        // The anchor is `f` followed by a control id. The F1 test creates an edit field with id
        // 2046 to match it, and the heading's entity tests the title's decoding.
        Write("134208.htm", LongPage("Your salary &amp; raise", "f2046"));
        // Here the anchor is `c` followed by the context number itself, the form used for a
        // panel's part of a page.
        Write("590529.htm", LongPage("Account details", "c590529"));
        // This file exists and holds a proper heading, so when a link to it is refused the reason
        // is its name, not a missing file.
        Write("secret.txt", "<BODY><H1>Not a page</H1></BODY>");
        // Routes the application's WinHelp calls into the viewer. The hook drops ShowHelpPage's
        // result, so a test that needs it calls ShowHelpPage directly.
        SetHelpHook([](const HelpRequest& r) { ShowHelpPage(r); });
    }
    void TearDown() override {
        // The viewer closes while the application and the help folder of the base fixture are
        // still there.
        CloseHelpViewer();
        ShellUiTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / "help" / name) << text; }
    // The caption belongs to the frame, which is the parent of the HTML view. With no viewer open
    // the result is an empty string.
    static std::string Caption() {
        char text[256] = {};
        C3DHtmlView* view = GetHelpPageView();
        if (view) ::GetWindowText(::GetParent(view->GetSafeHwnd()), text, sizeof(text));
        return text;
    }
    // Gives -1 when there is no view or no view state, so a missing viewer cannot pass for a page
    // standing at its top, which is 0.
    static int ScrollY() {
        C3DHtmlView* view = GetHelpPageView();
        return view && view->GetViewState() ? view->GetViewState()->scrollY : -1;
    }
};

TEST_F(HelpViewer, NamesThePageByItsHeadingAndFillsThisRunsValues) {
    app->WinHelp(139900, HELP_CONTEXT);
    EXPECT_EQ(GetHelpPageTitle(), "Technical support");
    EXPECT_EQ(Caption(), "Help - Technical support");
    const std::string shown = GetHelpPageView()->GetDocumentText();
    EXPECT_NE(shown.find(std::string("Version ") + kProgramVersion + " in " + app->MakeExePath("")), std::string::npos)
        << shown;
    // The viewer is still open from the first request, so this also checks that a new topic
    // replaces the title in place.
    app->WinHelp(134208, HELP_CONTEXT);
    EXPECT_EQ(GetHelpPageTitle(), "Your salary & raise") << "an entity in the heading reads as its character";
}

TEST_F(HelpViewer, ATopicWithoutAPageSaysSo) {
    // False means that no page was found, though a window still opens. The notice contains the
    // topic number, which is looked for in its text below.
    EXPECT_FALSE(ShowHelpPage(HelpRequest{nullptr, 184370, HELP_CONTEXT}));
    ASSERT_NE(GetHelpPageView(), nullptr) << "the viewer opens with the notice";
    EXPECT_EQ(GetHelpPageTitle(), "No help for this topic");
    EXPECT_NE(std::string(GetHelpPageView()->GetDocumentText()).find("184370"), std::string::npos);
    EXPECT_TRUE(FollowHelpLink("contents.htm")) << "the notice leads to the contents";
    EXPECT_EQ(GetHelpPageTitle(), "Help contents");
}

TEST_F(HelpViewer, TheFinderAndAPanelsContextLandOnTheirAnchors) {
    // Both requests open the same contents page; they differ in the anchor alone. The plain one
    // comes first, so the scroll position of 0 is not left over from the other.
    app->WinHelp(0, HELP_CONTENTS);
    EXPECT_EQ(GetHelpPageAnchor(), "");
    EXPECT_EQ(ScrollY(), 0);
    app->WinHelp(0, HELP_FINDER);
    EXPECT_EQ(GetHelpPageTitle(), "Help contents");
    EXPECT_EQ(GetHelpPageAnchor(), "finder");
    EXPECT_GT(ScrollY(), 0);
    // The context number finds the page 590529.htm and, as `c590529`, the anchor within it. No
    // field has the focus in this test.
    app->WinHelp(590529, HELP_CONTEXT);
    EXPECT_EQ(GetHelpPageAnchor(), "c590529") << "a panel's part of its dialog's page";
    EXPECT_GT(ScrollY(), 0);
}

TEST_F(HelpViewer, F1OnAFieldLandsOnThatFieldsHeading) {
    CFrameWnd host;
    ASSERT_TRUE(host.Create(nullptr, "Plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
    // The fields sit in a panel inside the host, not directly in it, as on a real plan page. The
    // panel has an id of its own, 2061, for which the page has no anchor.
    HWND panel = ::CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, host.GetSafeHwnd(), 2061,
                                  nullptr, nullptr);
    HWND amount = ::CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 20, panel, 2046,
                                   nullptr, nullptr);
    HWND rate = ::CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 80, 20, panel, 2049,
                                 nullptr, nullptr);
    ::SetFocus(amount);
    app->WinHelp(134208, HELP_CONTEXT);
    EXPECT_EQ(GetHelpPageAnchor(), "f2046");
    EXPECT_GT(ScrollY(), 0);
    ::SetFocus(rate);
    // The same page is asked for again while the view is scrolled down to the first field. Id 2049
    // has no anchor there, so the view has to go back to 0 and the old anchor be forgotten.
    app->WinHelp(134208, HELP_CONTEXT);
    EXPECT_EQ(GetHelpPageAnchor(), "") << "a field without a heading of its own: the page's top";
    EXPECT_EQ(ScrollY(), 0);
    host.DestroyWindow();
}

TEST_F(HelpViewer, LinksStayInsideTheHelpFolder) {
    app->WinHelp(0, HELP_CONTENTS);
    // `title` is the page shown after the attempt, whether or not the link was followed.
    struct Case {
        const char* target;
        bool followed;
        const char* title;
        const char* why;
    };
    // The order matters, since each case starts from the page the one before left. The bare
    // `#f2046` works because the first case opened 134208.htm, and the refusals at the end must
    // leave "Account details" standing. The path through `../help` leads to a page that exists, so
    // it is refused for its form.
    const Case cases[] = {
        {"134208.htm#f2046", true, "Your salary & raise", "a page with an anchor"},
        {"#f2046", true, "Your salary & raise", "an anchor of the page shown"},
        {"#nowhere", false, "Your salary & raise", "an anchor the page lacks"},
        {"590529.htm", true, "Account details", "a page"},
        {"404.htm", false, "Account details", "a page that is not there"},
        {"../help/contents.htm", false, "Account details", "a path"},
        {"/etc/hostname", false, "Account details", "an absolute path"},
        {"secret.txt", false, "Account details", "not a page"},
        {"https://example.com/a.htm", false, "Account details", "an outside address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FollowHelpLink(c.target), c.followed);
        EXPECT_EQ(GetHelpPageTitle(), c.title);
    }
    // A click on a link reaches the viewer's frame as the view's message.
    ::SendMessage(::GetParent(GetHelpPageView()->GetSafeHwnd()), kHtmlLinkClickedMessage, 0,
                  reinterpret_cast<LPARAM>("contents.htm#finder"));
    // The message's text is split at `#`: the part before it names the page and the part after it
    // the anchor.
    EXPECT_EQ(GetHelpPageTitle(), "Help contents");
    EXPECT_EQ(GetHelpPageAnchor(), "finder");
}

// Runs the same viewer over the help pages that go with the program, in place of the small ones,
// so a page that is missing or has another heading shows up here.
class ShippedHelp : public HelpViewer {
protected:
    void SetUp() override {
        HelpViewer::SetUp();
        // The base has just written its own pages here. A copy without the overwrite option fails
        // on a file that already exists, and leftovers could hide a page missing from the real
        // set.
        std::filesystem::remove_all(folder / "help");
        std::filesystem::copy(std::filesystem::path(MOX_RUNTIME_DIR) / "help", folder / "help",
                              std::filesystem::copy_options::recursive);
    }
};

// Each shell dialog's Help button opens the dialog's own page.
TEST_F(ShippedHelp, TheShellDialogsHelpButtonsOpenTheirPages) {
    // Two of the dialogs are made from this header, so it is declared ahead of the loop that
    // builds them.
    CMoxFileHeader header;
    struct Case {
        // A function instead of a finished dialog: each is built when its turn comes, after the
        // previous one's window is gone.
        std::function<std::unique_ptr<CDialog>()> make;
        UINT templateId;
        // The id belongs to the case because the password request uses 32842 for its Help button
        // and the others 57670.
        int helpButton;
        const char* title;
    };
    const Case cases[] = {
        {[&] { return std::make_unique<CPreferencesDlg>(app->GetProgramProfile()); }, kPreferencesTemplate, 57670,
         "Preferences"},
        {[&] { return std::make_unique<CPreferencesDlg>(app->GetProgramProfile()); }, kShortPreferencesTemplate, 57670,
         "Preferences"},
        {[] { return std::make_unique<CPasswordRequiredDlg>(); }, kPasswordRequiredTemplate, 32842,
         "Password required"},
        {[&] { return std::make_unique<CSetPasswordDlg>(header); }, kSetPasswordTemplate, 57670,
         "Setting up a password"},
        {[&] { return std::make_unique<CChangePasswordDlg>(header); }, kChangePasswordTemplate, 57670,
         "Changing or removing a password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        // The first two cases expect the same title. With the viewer left open, the second would
        // pass on the first one's page even if its button did nothing.
        CloseHelpViewer();
        std::unique_ptr<CDialog> dialog = c.make();
        ASSERT_TRUE(dialog->Create(c.templateId, nullptr));
        HWND button = ::GetDlgItem(dialog->GetSafeHwnd(), c.helpButton);
        ASSERT_NE(button, nullptr);
        DeliverClick(button, 4, 4);
        // Lets messages still waiting after the click be handled before the title is read.
        PumpMessages();
        EXPECT_EQ(GetHelpPageTitle(), c.title);
        dialog->DestroyWindow();
    }
}

// The shipped pages as a user sees them: a RapidoPlan page, the salary
// dialog's page at a field, the accounts page, the What If page and the
// contents at the finder.
TEST_F(ShippedHelp, PagesAsTheViewerShowsThem) {
    struct Shot {
        HelpRequest request;
        const char* title;
        const char* file;
    };
    // A page's help context is its template number plus kPageHelpBase. The last request has no
    // number and goes by its command.
    const Shot shots[] = {
        {{nullptr, 3136 + kPageHelpBase, HELP_CONTEXT}, "Your salary (RapidoPlan)", "help_rapido_salary"},
        {{nullptr, 8003 + kPageHelpBase, HELP_CONTEXT}, "Salary details", "help_salary_detail"},
        {{nullptr, 3162 + kPageHelpBase, HELP_CONTEXT}, "Accounts", "help_accounts"},
        {{nullptr, 3121 + kPageHelpBase, HELP_CONTEXT}, "What if", "help_what_if"},
        {{nullptr, 0, HELP_FINDER}, "Help contents", "help_contents_finder"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        ASSERT_TRUE(ShowHelpPage(shot.request));
        EXPECT_EQ(GetHelpPageTitle(), shot.title);
        // The picture is for looking at: the test checks that it could be saved and compares it
        // with nothing.
        EXPECT_TRUE(SaveWindowPng(GetHelpPageView()->GetSafeHwnd(),
                                  std::string(MOX_TEST_OUTPUT_DIR) + "/" + shot.file + ".png"));
    }
}

}  // namespace help_viewer_test
