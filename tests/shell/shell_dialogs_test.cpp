// The splash picture, the legal disclaimer and the preferences, opened
// offscreen and saved as pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/base/profile.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "shell/legal_disclaimer_dialog.h"
#include "shell/preferences_dialog.h"
#include "shell/splash_dialog.h"
#include "tests/shell/shell_ui_fixture.h"

namespace {

using Splash = ShellUiTest;

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

TEST_F(Splash, IsSizedToItsPictureAndCentredOnTheDesktop) {
    // The scratch program folder starts without a picture, so the copy has to come before
    // ShowSplash. The test further down that leaves the copy out gets an empty window.
    std::filesystem::copy_file(std::string(MOX_RUNTIME_DIR) + "/splash.bmp", folder / "splash.bmp");
    app->ShowSplash();
    CSplashDlg* splash = app->GetSplash();
    ASSERT_NE(splash, nullptr);
    SavePicture(splash->GetSafeHwnd(), kSplashTemplate);
    const RECT r = WindowRect(splash->GetSafeHwnd());
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 250);
    // Half the sum of two opposite edges is the window's middle. On a screen 1024 wide, a 400 wide
    // window runs from 312 to 712, and 1024 / 2 gives 512.
    EXPECT_EQ((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_EQ((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    // The picture's gold sun and its black frame.
    EXPECT_EQ(GetWindowPicturePixel(splash->GetSafeHwnd(), 277, 150), RGB(255, 210, 80));
    EXPECT_EQ(GetWindowPicturePixel(splash->GetSafeHwnd(), 0, 0), RGB(0, 0, 0));
}

// In front of the main window that opens after it, and gone once its time
// is over although nothing (no mouse, no key) wakes the program.
TEST_F(Splash, StaysInFrontAndGoesOnTimeWithoutInput) {
    app->ShowSplash();
    ASSERT_NE(app->GetSplash(), nullptr);
    EXPECT_TRUE(GetWindowLongPtr(app->GetSplash()->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Messages are pumped but no input is sent, so only the splash's own timing can end it. The
    // null pointer afterwards shows that the application has let go of the dialog too, not merely
    // hidden it.
    PumpMessagesFor(3500);
    EXPECT_EQ(app->GetSplash(), nullptr);
}

TEST_F(Splash, IsEmptyWithoutItsPictureAndStartUpGoesOn) {
    // No splash.bmp was copied into the folder. The dialog must still exist, with no width or
    // height, instead of failing the start.
    app->ShowSplash();
    CSplashDlg* splash = app->GetSplash();
    ASSERT_NE(splash, nullptr);
    const RECT r = WindowRect(splash->GetSafeHwnd());
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
}

using LegalDisclaimer = ShellUiTest;

// Gives null in two cases: the control has no C3DHtmlView attached, or the view holds no document.
// FromHandlePermanent finds only objects already attached and makes no temporary wrapper, so the
// class check sees the real view.
const char* PageOf(const CLegalDisclaimerDlg& dialog) {
    CWnd* view = CWnd::FromHandlePermanent(GetDlgItem(dialog.GetSafeHwnd(), kLegalDisclaimerViewId));
    return view && view->IsKindOf(RUNTIME_CLASS(C3DHtmlView)) ? static_cast<C3DHtmlView*>(view)->GetDocumentText()
                                                              : nullptr;
}

TEST_F(LegalDisclaimer, ShowsTheProgramsPageUnlessThePartnerNamesItsOwn) {
    {
        // The partner's legalDisclaimer is still empty here, so the fake partner reports no
        // resource and the program's own page is expected.
        CLegalDisclaimerDlg dialog;
        ASSERT_TRUE(dialog.Create(kLegalDisclaimerTemplate, nullptr));
        SavePicture(dialog.GetSafeHwnd(), kLegalDisclaimerTemplate);
        ASSERT_NE(PageOf(dialog), nullptr);
        EXPECT_NE(std::string(PageOf(dialog)).find("Before you start a plan"), std::string::npos);
        EXPECT_EQ(GetWindowPicturePixel(GetDlgItem(dialog.GetSafeHwnd(), IDOK), 3, 3), RGB(192, 192, 192));
        HWND view = GetDlgItem(dialog.GetSafeHwnd(), kLegalDisclaimerViewId);
        // Finding the words in the document proves only that it was loaded; counting black pixels
        // proves that it was painted as well.
        EXPECT_GT(CountIn(view, [](COLORREF c) { return c == RGB(0, 0, 0); }), 200) << "the page's text";
        dialog.DestroyWindow();
    }
    // The embedded file is given a bare pointer to these bytes. Being static, they outlive the
    // module built from them.
    static const std::string page = "<P>The partner's own words.</P>";
    std::string error;
    // The name in the script carries quotation marks of its own, while legalDisclaimer holds it
    // bare. The fake partner passes it through QuoteResourceName before the dialog gets it.
    styles.partnerModule = CreateResourceModule(
        "partner", "DATA \"HTML_RESOURCE\" \"\\\"PartnerLegal\\\"\" \"legal.htm\"\n",
        {EmbeddedFile{"legal.htm", reinterpret_cast<const unsigned char*>(page.data()), page.size()}}, &error);
    ASSERT_NE(styles.partnerModule, nullptr) << error;
    partner.legalDisclaimer = "PartnerLegal";
    {
        CLegalDisclaimerDlg dialog;
        ASSERT_TRUE(dialog.Create(kLegalDisclaimerTemplate, nullptr));
        ASSERT_NE(PageOf(dialog), nullptr);
        EXPECT_EQ(std::string(PageOf(dialog)), page);
        dialog.DestroyWindow();
    }
    // The partner still names a page, only one its module lacks. The null expected below means
    // that the program's page is not used as a fallback.
    partner.legalDisclaimer = "NoSuchPage";
    {
        CLegalDisclaimerDlg dialog;
        ASSERT_TRUE(dialog.Create(kLegalDisclaimerTemplate, nullptr));
        EXPECT_EQ(PageOf(dialog), nullptr) << "a page the library lacks leaves the view empty";
        dialog.DestroyWindow();
    }
}

// Clicks OK of the modal dialog once it is up.
void ClickOkWhenUp() {
    // DoModal does not return until the dialog closes, so the click has to be scheduled before it.
    // If no window is active yet, or the active one has no OK button, the function schedules
    // itself again.
    ScheduleInput(10, [] {
        HWND ok = GetActiveWindow() ? GetDlgItem(GetActiveWindow(), IDOK) : nullptr;
        if (ok) {
            DeliverClick(ok, 5, 5);
        } else {
            ClickOkWhenUp();
        }
    });
}

TEST_F(LegalDisclaimer, OkCloses) {
    partner.legalDisclaimer = "NoSuchPage";
    ClickOkWhenUp();
    CLegalDisclaimerDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

class Preferences : public ShellUiTest {
protected:
    void TearDown() override {
        // The dialog was built on the application's profile, so it has to go before the base class
        // releases the application. The handle is tested because a dialog whose creation failed
        // has no window to destroy.
        if (dialog && dialog->GetSafeHwnd()) dialog->DestroyWindow();
        dialog.reset();
        ShellUiTest::TearDown();
    }
    HWND Open() {
        dialog = std::make_unique<CPreferencesDlg>(app->GetProgramProfile());
        // The template follows the partner's switch, so a test must set multimediaExpert before it
        // calls Open.
        const UINT id = partner.multimediaExpert ? kPreferencesTemplate : kShortPreferencesTemplate;
        EXPECT_TRUE(dialog->Create(id, nullptr));
        SavePicture(dialog->GetSafeHwnd(), id);
        return dialog->GetSafeHwnd();
    }
    std::string ProfileText() const {
        std::ifstream file(app->GetProgramProfile().GetPath());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Held by the fixture, so that a test stopped by a failed ASSERT still has its window
    // destroyed in TearDown.
    std::unique_ptr<CPreferencesDlg> dialog;
};

TEST_F(Preferences, WithoutThePartnerSwitchTheShortTemplateLeavesTheMultimediaKeys) {
    // The short template has no control for this key. The value is planted first to show that
    // saving leaves it as it was.
    WritePrivateProfileString("Options", "MultiMediaPath", "/media/tutor", app->GetProgramProfile().GetPath());
    const HWND d = Open();
    EXPECT_EQ(GetDlgItem(d, kMultiMediaCheckId), nullptr);
    EXPECT_EQ(IsDlgButtonChecked(d, kWarnBeforeDeletingCheckId), BST_CHECKED) << "a missing key shows its default";
    EXPECT_EQ(IsDlgButtonChecked(d, kPrintByPrinterRadioId), BST_CHECKED);
    EXPECT_EQ(GetWindowPicturePixel(GetDlgItem(d, IDOK), 3, 3), RGB(192, 192, 192));

    // UpdateData(TRUE) carries the controls' state into the dialog and its profile without closing
    // the window.
    EXPECT_TRUE(dialog->UpdateData(TRUE)) << "OK's saving exchange, nothing changed";
    const CProgramProfile& profile = app->GetProgramProfile();
    const std::string path = profile.GetPath();
    // The file held only MultiMediaPath, so these values are defaults written out by the save.
    // EnterAsTab is stored as 2 when untouched, apart from the 1 and 0 that clicking its box gives
    // in the last test.
    EXPECT_EQ(GetPrivateProfileString("Options", "EnterAsTab", "", path), "2");
    EXPECT_EQ(GetPrivateProfileString("Options", "BeepOnRecord", "", path), "0");
    EXPECT_EQ(GetPrivateProfileString("Options", "WarnBeforeDeleting", "", path), "1");
    EXPECT_EQ(GetPrivateProfileString("Options", "PrintColorGraphs", "", path), "0");
    // The fallback text comes back only if the key is absent, so this also rules out a key stored
    // as empty or 0.
    EXPECT_EQ(GetPrivateProfileString("Options", "MultiMediaExperts", "missing", path), "missing");
    EXPECT_EQ(GetPrivateProfileString("Options", "MultiMediaPath", "", path), "/media/tutor");
}

TEST_F(Preferences, ThePartnerSwitchBringsTheMultimediaControls) {
    partner.multimediaExpert = 1;
    WritePrivateProfileString("Options", "MultiMediaPath", "/media/tutor", app->GetProgramProfile().GetPath());
    const HWND d = Open();
    ASSERT_NE(GetDlgItem(d, kMultiMediaCheckId), nullptr);
    EXPECT_EQ(GetDlgItemString(d, kMultiMediaPathEditId), "/media/tutor");
    // The expert's name comes from the substitutions set up by the fixture, so the placeholder
    // must have been replaced by the time the control is read.
    EXPECT_EQ(GetDlgItemString(d, kMultiMediaCheckId), std::string("Use &Multimedia ") + kExpertName);
    CheckDlgButton(d, kMultiMediaCheckId, BST_CHECKED);
    // Checks the last button and clears the others in the id range. The first button matches the
    // default 0; this one is expected to be saved as 2.
    CheckRadioButton(d, kPrintByPrinterRadioId, kPrintInPatternsRadioId, kPrintInPatternsRadioId);
    // CheckDlgButton and CheckRadioButton change the state without sending BN_CLICKED, so no click
    // handler has run. The flag is set by hand in its place.
    dialog->m_modified = TRUE;
    EXPECT_TRUE(dialog->UpdateData(TRUE));
    EXPECT_TRUE(app->GetProgramProfile().GetMultiMediaExperts());
    EXPECT_EQ(app->GetProgramProfile().GetPrintColorGraphs(), 2);
}

TEST_F(Preferences, TheEnterKeyChoiceAppliesToTheDialogAtOnce) {
    const HWND d = Open();
    CheckDlgButton(d, kEnterAsTabCheckId, BST_CHECKED);
    // CheckDlgButton sends no notification, so the click is sent explicitly, with the control id
    // in the low word and BN_CLICKED in the high word. UpdateData is not called here: the handler
    // itself has to bring m_enterAsTab up to date.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kEnterAsTabCheckId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(d, kEnterAsTabCheckId)));
    EXPECT_EQ(dialog->m_enterAsTab, 1);
    CheckDlgButton(d, kEnterAsTabCheckId, BST_UNCHECKED);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kEnterAsTabCheckId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(d, kEnterAsTabCheckId)));
    EXPECT_EQ(dialog->m_enterAsTab, 0);
}

}  // namespace
