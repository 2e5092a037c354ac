// Dialogs from templates: tab and group navigation in template order, the
// default push button, Enter and Esc, WM_INITDIALOG, modal loops.

#include <gtest/gtest.h>

#include <functional>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "tests/platform/win/window_test_support.h"

namespace {

// Checks the dialog manager through real windows: a text template is parsed, a dialog is created
// from it, and keys, clicks or messages are delivered before focus, button state, recorded
// commands or pixels are compared. DialogTest shares one modeless dialog per test, whose procedure
// logs clicks in g_commands. The free-standing tests build their own dialogs, mostly modal ones
// that block until their procedure ends them. Procedures are plain functions or captureless
// lambdas, so results travel through globals and static locals, which have to be reset where an
// earlier value could pass for a new one.
constexpr int kName = 101;
constexpr int kLabel = 100;
constexpr int kSmoker = 102;
constexpr int kSingle = 103;
constexpr int kCouple = 104;

// The order and flags here are what the navigation tests count on. WS_GROUP starts a group that
// runs up to the next control with that flag, so 103 and 104 form one group and OK and Cancel
// another. 104 has no WS_TABSTOP and the label has none either. Adding, moving or restyling a
// control changes the expected orders below.
const char* const kTemplate = R"(
DIALOG 200 0 0 180 100 "Personal data" STYLE WS_POPUP|WS_CAPTION|DS_SETFONT FONT 8 "MS Sans Serif"
  CONTROL "&Name:" 100 "STATIC" SS_LEFT 5 5 40 10
  CONTROL "" 101 "EDIT" WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL 50 5 100 12
  CONTROL "Smoker" 102 "BUTTON" BS_AUTOCHECKBOX|WS_TABSTOP|WS_GROUP 5 22 60 10
  CONTROL "Single" 103 "BUTTON" BS_AUTORADIOBUTTON|WS_TABSTOP|WS_GROUP 5 36 60 10
  CONTROL "Couple" 104 "BUTTON" BS_AUTORADIOBUTTON 5 48 60 10
  CONTROL "OK" 1 "BUTTON" BS_DEFPUSHBUTTON|WS_TABSTOP|WS_GROUP 70 80 50 14
  CONTROL "Cancel" 2 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 125 80 50 14
END
)";

// Ids from clicks in order of arrival. It outlives a single test, so SetUp empties it, and tests
// empty it again before the step they want to measure.
std::vector<int> g_commands;
LPARAM g_initParam = 0;

// Answers TRUE to WM_INITDIALOG, which leaves the first focus to the dialog manager. A click is
// logged before EndDialog runs, so the log can still be read after the window is gone.
INT_PTR TestDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        g_initParam = lParam;
        return TRUE;
    }
    // BN_CLICKED is 0, so a WM_COMMAND whose high word is zero passes too, whether or not a button
    // sent it. That lets commands made from Enter and Esc be logged like clicks.
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        g_commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Uses EXPECT_TRUE because the fatal ASSERT macros need a function returning void. After a parse
// failure the caller still receives the template, with the failure already recorded.
DialogTemplate Parsed() {
    DialogTemplate t;
    std::string error;
    EXPECT_TRUE(ParseDialogTemplate(kTemplate, &t, &error)) << error;
    return t;
}

// Gives each test a fresh, shown, ownerless dialog whose focus starts on the name edit. The parsed
// template is kept as a member so that a test can create a second dialog from it.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_commands.clear();
        tmpl_ = Parsed();
        dialog_ = CreateDialogIndirectParam(nullptr, &tmpl_, nullptr, TestDialogProc, 77);
        // A fatal failure in SetUp keeps the test body from running, so tests may use dialog_
        // without checking it. TearDown still runs then, and its IsWindow test covers the null
        // handle.
        ASSERT_NE(dialog_, nullptr);
        ShowWindow(dialog_, SW_SHOW);
    }
    void TearDown() override {
        // Tests that press OK or Cancel have already destroyed the dialog through EndDialog, so
        // the handle is checked before it is destroyed here.
        if (IsWindow(dialog_)) DestroyWindow(dialog_);
    }
    int FocusId() const { return GetDlgCtrlID(GetFocus()); }

    DialogTemplate tmpl_;
    HWND dialog_ = nullptr;
};

TEST_F(DialogTest, ControlsAreMadeInTemplateOrderInDialogUnits) {
    EXPECT_EQ(g_initParam, 77);
    EXPECT_EQ(GetWindow(dialog_, GW_CHILD), GetDlgItem(dialog_, kLabel));
    // Template sizes are in quarters of the font's base width and eighths of its base height. With
    // base units of 6 by 13, for example, the 100 by 12 edit would be 150 by 20 pixels, as MulDiv
    // rounds 19.5 up. The edit has WS_BORDER, yet its client area is expected to keep the full
    // size.
    SIZE units = GetDialogFontBaseUnits("MS Sans Serif", 8);
    RECT r;
    GetClientRect(GetDlgItem(dialog_, kName), &r);
    EXPECT_EQ(r.right, MulDiv(100, units.cx, 4));
    EXPECT_EQ(r.bottom, MulDiv(12, units.cy, 8));
    // Four by eight dialog units are exactly one base unit each way, so the mapping is compared
    // without any rounding.
    RECT mapped{0, 0, 4, 8};
    MapDialogRect(dialog_, &mapped);
    EXPECT_EQ(mapped.right, units.cx);
    EXPECT_EQ(mapped.bottom, units.cy);
    EXPECT_EQ(FocusId(), kName) << "WM_INITDIALOG returning TRUE focuses the first tab stop";
}

// The desktop titles a dialog by its caption from the start, and follows
// the text however it changes.
TEST_F(DialogTest, TheDesktopTitlesTheDialogByItsCaption) {
    EXPECT_EQ(GetFrameTitle(dialog_), "Personal data");
    // The text is changed once by message and once by SetWindowText, so both routes have to reach
    // the title.
    SendMessage(dialog_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Preferences"));
    EXPECT_EQ(GetFrameTitle(dialog_), "Preferences");
    SetWindowText(dialog_, "Legal Disclaimer");
    EXPECT_EQ(GetFrameTitle(dialog_), "Legal Disclaimer");
}

TEST_F(DialogTest, TabAndShiftTabFollowTemplateOrderOverTabStops) {
    // Starts from the name edit, where creation left the focus. Couple is passed over as it is no
    // tab stop, and the last step wraps from Cancel past the label to the name edit.
    const int forward[] = {kSmoker, kSingle, IDOK, IDCANCEL, kName};
    for (int id : forward) {
        DeliverKey(dialog_, VK_TAB, "");
        EXPECT_EQ(FocusId(), id);
    }
    // Going back from the name edit wraps to Cancel first. The walk stops on Single, which is
    // where the next step begins.
    const int backward[] = {IDCANCEL, IDOK, kSingle};
    for (int id : backward) {
        DeliverKey(dialog_, VK_TAB, "", MK_SHIFT);
        EXPECT_EQ(FocusId(), id);
    }
    // From Single the next tab stop would be OK. With OK disabled, Tab has to go on to Cancel.
    EnableWindow(GetDlgItem(dialog_, IDOK), FALSE);
    DeliverKey(dialog_, VK_TAB, "");
    EXPECT_EQ(FocusId(), IDCANCEL) << "disabled controls are skipped";
}

TEST_F(DialogTest, ArrowsMoveWithinTheGroupAndCheckAutoRadioButtons) {
    SetFocus(GetDlgItem(dialog_, kSingle));
    // Cleared after SetFocus, so that a command caused by focusing the button is not counted with
    // the one from the arrow key.
    g_commands.clear();
    DeliverKey(dialog_, VK_DOWN, "");
    EXPECT_EQ(FocusId(), kCouple);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kCouple), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kSingle), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(g_commands, (std::vector<int>{kCouple})) << "the dialog hears the click";
    // Couple was checked by the arrow key, so Tab from the check box has to land there and not on
    // Single, although the template gives WS_TABSTOP to Single alone.
    SetFocus(GetDlgItem(dialog_, kSmoker));
    DeliverKey(dialog_, VK_TAB, "");
    EXPECT_EQ(FocusId(), kCouple) << "Tab enters a radio group at its checked button";
    DeliverKey(dialog_, VK_TAB, "");
    EXPECT_EQ(FocusId(), IDOK);
    // Down from the last button of the group goes back to its first, Single, and checks it on the
    // way. The steps after this rely on that state.
    SetFocus(GetDlgItem(dialog_, kCouple));
    DeliverKey(dialog_, VK_DOWN, "");
    EXPECT_EQ(FocusId(), kSingle) << "the group wraps; OK starts the next group";

    // Onto a button that is checked already, beside another the program
    // checked: the dialog hears of the change all the same.
    CheckDlgButton(dialog_, kCouple, BST_CHECKED);
    // The focus is on Single and both buttons are checked at this point. Up from the first button
    // wraps to Couple, which must uncheck Single and send one command, even though Couple's own
    // state does not change.
    g_commands.clear();
    DeliverKey(dialog_, VK_UP, "");
    EXPECT_EQ(FocusId(), kCouple);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kSingle), static_cast<UINT>(BST_UNCHECKED))
        << "the button moved onto is its group's only checked one";
    EXPECT_EQ(g_commands, (std::vector<int>{kCouple}));
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscCancels) {
    // The focus is on the edit, not on a push button, so Enter goes to the default button, OK.
    DeliverKey(dialog_, VK_RETURN, "\r");
    ASSERT_EQ(g_commands, (std::vector<int>{IDOK}));
    EXPECT_FALSE(IsWindow(dialog_)) << "a modeless dialog ends by being destroyed";

    g_commands.clear();
    // The new handle replaces the dead one in dialog_, so TearDown looks at the right window. The
    // dialog is never shown, and Esc must work all the same.
    dialog_ = CreateDialogIndirectParam(nullptr, &tmpl_, nullptr, TestDialogProc, 0);
    DeliverKey(dialog_, VK_ESCAPE, "");
    EXPECT_EQ(g_commands, (std::vector<int>{IDCANCEL}));
}

// OK holds the default style in the template, so a result of Cancel shows that the focused push
// button takes precedence over it.
TEST_F(DialogTest, EnterOnAFocusedPushButtonPressesThatButton) {
    SetFocus(GetDlgItem(dialog_, IDCANCEL));
    DeliverKey(dialog_, VK_RETURN, "\r");
    EXPECT_EQ(g_commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogTest, TypingReachesAnEditWhenAFilterPassesKeysThroughTheDialogManager) {
    // The framework's pre-translation hands every input message to
    // IsDialogMessage and takes what it returns.
    HWND dialog = dialog_;
    // Captures a copy of the handle. Returning true for a message that IsDialogMessage handled
    // claims it, so the typed letters have to come through the dialog manager and still reach the
    // edit exactly once.
    int filter = AddMessageFilter([dialog](MSG& m) { return IsDialogMessage(dialog, &m) != FALSE; });
    SetFocus(GetDlgItem(dialog_, kName));
    DeliverText(dialog_, "Ann 2");
    EXPECT_EQ(GetDlgItemString(dialog_, kName), "Ann 2");
    DeliverKey(dialog_, VK_TAB, "\t");
    EXPECT_EQ(FocusId(), kSmoker) << "Tab still moves the focus";
    EXPECT_EQ(GetDlgItemString(dialog_, kName), "Ann 2") << "and types nothing";
    // The filter would otherwise stay installed after the dialog is destroyed and see the input of
    // later tests. The checks above are non-fatal, so this line is reached even when one of them
    // fails.
    RemoveMessageFilter(filter);
}

TEST_F(DialogTest, ALetterAloneIsAMnemonicUnlessTheFocusTakesCharacters) {
    // A check box does not ask for characters, so a plain letter is free to act as a mnemonic. The
    // static label cannot take the focus itself and passes it to the control after it.
    SetFocus(GetDlgItem(dialog_, kSmoker));
    DeliverText(dialog_, "n");
    EXPECT_EQ(FocusId(), kName) << "N marks the label: the focus goes to its edit";
    EXPECT_EQ(GetDlgItemString(dialog_, kName), "") << "the letter typed nothing";
    DeliverText(dialog_, "n");
    EXPECT_EQ(GetDlgItemString(dialog_, kName), "n") << "in the edit the letter is typed";
    EXPECT_EQ(FocusId(), kName);
}

TEST_F(DialogTest, SettingTheDefaultIdMovesTheDefaultStyleBetweenPushButtons) {
    // The button type sits in the low bits of the style, so the mask leaves out flags such as
    // WS_TABSTOP and lets types be compared for equality.
    auto type = [&](int id) { return GetWindowLongPtr(GetDlgItem(dialog_, id), GWL_STYLE) & BS_TYPEMASK; };
    ASSERT_EQ(type(IDOK), static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    SendMessage(dialog_, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(type(IDOK), static_cast<LONG_PTR>(BS_PUSHBUTTON));
    EXPECT_EQ(type(IDCANCEL), static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(GetWindowLongPtr(GetDlgItem(dialog_, IDOK), GWL_STYLE) & WS_TABSTOP) << "other style bits stay";
    // The reply carries DC_HASDEFID in its high word when there is a default button, so just the
    // low word is compared with the id.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessage(dialog_, DM_GETDEFID, 0, 0))), IDCANCEL);
    // Naming a control that is not a push button still takes the default style away from Cancel,
    // but must not overwrite the type bits of the check box, which would turn it into another kind
    // of button.
    SendMessage(dialog_, DM_SETDEFID, kSmoker, 0);
    EXPECT_EQ(type(IDCANCEL), static_cast<LONG_PTR>(BS_PUSHBUTTON));
    EXPECT_EQ(type(kSmoker), static_cast<LONG_PTR>(BS_AUTOCHECKBOX)) << "a check box is no push button";
}

TEST_F(DialogTest, ReactivatedItGivesTheFocusBackToTheControlThatHadIt) {
    SetFocus(GetDlgItem(dialog_, IDCANCEL));
    HWND other = MakeFrame();
    // Activating the other frame moves the focus out of the dialog, so the dialog has to remember
    // the control itself in order to restore it.
    SetActiveWindow(other);
    EXPECT_EQ(GetFocus(), other);
    SetActiveWindow(dialog_);
    EXPECT_EQ(FocusId(), IDCANCEL);
    DestroyWindow(other);
}

TEST_F(DialogTest, SpaceAndClicksToggleACheckBox) {
    SetFocus(GetDlgItem(dialog_, kSmoker));
    DeliverKey(dialog_, VK_SPACE, " ");
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kSmoker), static_cast<UINT>(BST_CHECKED));
    DeliverClick(GetDlgItem(dialog_, kSmoker), 3, 3);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kSmoker), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(g_commands, (std::vector<int>{kSmoker, kSmoker}));
    // Setting the state from the program with BST_INDETERMINATE has to end up as checked, since
    // BS_AUTOCHECKBOX has two states where BS_AUTO3STATE has three.
    CheckDlgButton(dialog_, kSmoker, BST_INDETERMINATE);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kSmoker), static_cast<UINT>(BST_CHECKED))
        << "a two-state box has no third state";
}

TEST_F(DialogTest, ItsPictureShowsTheControlsOfTheTemplate) {
    SetDlgItemText(dialog_, kName, "Jean Tremblay");
    CheckDlgButton(dialog_, kSmoker, BST_CHECKED);
    CheckRadioButton(dialog_, kSingle, kCouple, kCouple);
    // The focus goes to Cancel, yet the probes below still expect the black default frame around
    // OK.
    SetFocus(GetDlgItem(dialog_, IDCANCEL));
    ASSERT_TRUE(SaveWindowPng(dialog_, TestOutputPath("dialog_from_template.png")));

    // GetWindowRect answers in screen coordinates, while the pixels are read relative to the
    // dialog, so both corners are converted first.
    RECT ok;
    GetWindowRect(GetDlgItem(dialog_, IDOK), &ok);
    POINT okTopLeft{ok.left, ok.top};
    ScreenToClient(dialog_, &okTopLeft);
    RECT name;
    GetWindowRect(GetDlgItem(dialog_, kName), &name);
    POINT nameTopLeft{name.left, name.top};
    ScreenToClient(dialog_, &nameTopLeft);
    struct Probe {
        int x, y;
        COLORREF color;
        const char* why;
    };
    const Probe probes[] = {
        {1, 1, RGB(192, 192, 192), "dialog face"},
        {okTopLeft.x, okTopLeft.y, RGB(0, 0, 0), "the default button's black frame"},
        {okTopLeft.x + 1, okTopLeft.y + 1, RGB(255, 255, 255), "then its raised highlight"},
        {nameTopLeft.x, nameTopLeft.y, RGB(0, 0, 0), "the edit's border"},
        {nameTopLeft.x + 1, nameTopLeft.y + 1, RGB(255, 255, 255), "the edit's white inside"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(GetWindowPicturePixel(dialog_, p.x, p.y), p.color);
    }

    // The radio circles: a sunken two-tone ring (grey and black on the upper
    // left, white and light grey on the lower right) and a round dot.
    struct CirclePixel {
        int id, x, y;
        COLORREF color;
        const char* why;
    };
    constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(128, 128, 128),
                       kLight = RGB(192, 192, 192);
    const CirclePixel circle[] = {
        {kCouple, 0, 0, kLight, "the corner outside the circle is the face"},
        {kCouple, 5, 0, kGrey, "outer ring at the top: shadow"},
        {kCouple, 0, 5, kGrey, "outer ring at the left: shadow"},
        {kCouple, 11, 6, kWhite, "outer ring at the right: highlight"},
        {kCouple, 6, 11, kWhite, "outer ring at the bottom: highlight"},
        {kCouple, 5, 1, kBlack, "inner ring at the top: dark shadow"},
        {kCouple, 1, 5, kBlack, "inner ring at the left: dark shadow"},
        {kCouple, 10, 6, kLight, "inner ring at the right: light"},
        {kCouple, 6, 10, kLight, "inner ring at the bottom: light"},
        {kCouple, 5, 5, kBlack, "the dot"},
        {kCouple, 7, 6, kBlack, "the dot is four pixels wide"},
        {kCouple, 4, 4, kWhite, "the dot's corners are cut: it is round"},
        {kSingle, 5, 5, kWhite, "an unchecked circle has no dot"},
    };
    for (const CirclePixel& p : circle) {
        SCOPED_TRACE(p.why);
        HWND radio = GetDlgItem(dialog_, p.id);
        RECT rc;
        GetClientRect(radio, &rc);
        // The circle sits in a box 13 pixels high, centred in the control. In a control 20 pixels
        // high the offset is (20 - 13) / 2 = 3, so row 5 of the table is read at row 8.
        const int top = (rc.bottom - 13) / 2;
        EXPECT_EQ(GetWindowPicturePixel(radio, p.x, top + p.y), p.color) << "at " << p.x << "," << top + p.y;
    }
}

// Answers only the static controls' colour query, with white, as a white
// page does.
INT_PTR WhitePageProc(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    // For the colour messages a dialog procedure returns the brush itself as its result, not TRUE
    // with a separate message result. A stock brush needs no deletion.
    if (msg == WM_CTLCOLORSTATIC) return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    return FALSE;
}

TEST(Dialog, CheckBoxesAndRadioButtonsTakeTheStaticColourOfTheirParent) {
    DialogTemplate t = Parsed();
    HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, WhitePageProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    // Paints at once, so the pixels exist before they are read without any message loop running.
    UpdateWindow(dialog);
    struct Probe {
        int id;
        COLORREF color;
        const char* why;
    };
    const Probe probes[] = {
        {kSmoker, RGB(255, 255, 255), "a check box's label"},
        {kCouple, RGB(255, 255, 255), "a radio button's label"},
        {IDCANCEL, RGB(192, 192, 192), "a push button keeps its face"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.why);
        HWND control = GetDlgItem(dialog, p.id);
        RECT rc;
        GetClientRect(control, &rc);
        // Reads near the right edge at half height, which lies beyond the short labels of the
        // check box and radio button and inside the edge of the push button. What is compared is
        // therefore background, not text.
        EXPECT_EQ(GetWindowPicturePixel(control, rc.right - 3, rc.bottom / 2), p.color);
    }
    DestroyWindow(dialog);
}

TEST(Dialog, AModalDialogReturnsWhatEndDialogGives) {
    DialogTemplate t = Parsed();
    // Static because a lambda must capture nothing to turn into a procedure pointer, yet can still
    // use static locals. The handle is needed after the call to show that the window is gone.
    static HWND s_seen = nullptr;
    INT_PTR result = DialogBoxIndirectParam(
        nullptr, &t, nullptr,
        [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg == WM_INITDIALOG) {
                s_seen = hwnd;
                // Posting delays EndDialog until messages are being dispatched, so the result 42
                // comes from a dialog that was ended from its running loop and not during
                // creation.
                PostMessage(hwnd, WM_USER + 50, 0, 0);
                return TRUE;
            }
            if (msg == WM_USER + 50) {
                EndDialog(hwnd, 42);
                return TRUE;
            }
            return FALSE;
        },
        0);
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(IsWindow(s_seen)) << "the dialog is gone once the loop ends";
}

TEST(Dialog, TheCheckedRadioButtonHasTheFocusBeforeTheDialogShows) {
    // How WM_INITDIALOG checks the second button of the group, which the
    // name field and the check box (no tab stops here) leave the first.
    static void (*s_check)(HWND) = nullptr;
    const struct {
        void (*check)(HWND);
        const char* why;
    } cases[] = {
        {[](HWND hwnd) { CheckRadioButton(hwnd, kSingle, kCouple, kCouple); }, "the whole group set"},
        {[](HWND hwnd) {
             // Both buttons are tab stops; only the second is told its check.
             HWND single = GetDlgItem(hwnd, kSingle);
             SetWindowLongPtr(single, GWL_STYLE, GetWindowLongPtr(single, GWL_STYLE) | WS_TABSTOP);
             CheckDlgButton(hwnd, kCouple, BST_CHECKED);
         },
         "the checked button alone set"},
    };
    for (const auto& c : cases) {
        // Set before creation, because WM_INITDIALOG arrives while CreateDialogIndirectParam is
        // still running and the captureless procedure can reach the case only through this static.
        s_check = c.check;
        DialogTemplate t = Parsed();
        // Keeps the dialog hidden after creation, so the focus is proved to be set by creation
        // itself and not by showing the window.
        t.style &= ~WS_VISIBLE;
        HWND dialog = CreateDialogIndirectParam(
            nullptr, &t, nullptr,
            [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
                if (msg != WM_INITDIALOG) return FALSE;
                for (int id : {kName, kSmoker}) {
                    HWND ctl = GetDlgItem(hwnd, id);
                    // With these two tab stops gone, the radio group is the first place the focus
                    // can go. The focus is expected to follow the styles and checks as the
                    // procedure leaves them when it returns TRUE.
                    SetWindowLongPtr(ctl, GWL_STYLE, GetWindowLongPtr(ctl, GWL_STYLE) & ~WS_TABSTOP);
                }
                s_check(hwnd);
                return TRUE;
            },
            0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(IsWindowVisible(dialog));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kCouple) << c.why;
        DestroyWindow(dialog);
    }
}

// A modal dialog whose WM_INITDIALOG answers TRUE has the focus on the
// checked button of the radio group that comes first from then on: a
// message posted during WM_INITDIALOG, handled before the dialog shows,
// finds it there, and the dialog shows with it.
TEST(Dialog, AModalDialogHasTheFocusOnItsCheckedRadioButtonBeforeItShows) {
    constexpr UINT kLook = WM_USER + 100;
    DialogTemplate t = Parsed();
    static HWND s_dialog = nullptr;
    static int s_focusedHidden = 0;
    static bool s_hidden = false;
    static int s_focusedShown = 0;
    // Static locals are initialised once per process, so they are set again here in case the test
    // is repeated in the same run.
    s_dialog = nullptr;
    s_focusedHidden = s_focusedShown = 0;
    s_hidden = false;
    // A std::function, so that the lambda can schedule itself again by name. Capturing it by
    // reference works because the modal call below blocks until look has ended the dialog, which
    // keeps the local alive for as long as it is scheduled.
    std::function<void()> look = [&look] {
        // Until the dialog exists and is visible, look just queues itself again. Once the dialog
        // shows, it notes the focus and then ends the modal loop, which nothing else here does.
        if (!s_dialog || !IsWindowVisible(s_dialog)) {
            ScheduleInput(5, look);
            return;
        }
        s_focusedShown = GetDlgCtrlID(GetFocus());
        EndDialog(s_dialog, IDOK);
    };
    ScheduleInput(5, look);
    DialogBoxIndirectParam(
        nullptr, &t, nullptr,
        [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg == kLook) {
                s_hidden = !IsWindowVisible(hwnd);
                s_focusedHidden = GetDlgCtrlID(GetFocus());
                return TRUE;
            }
            if (msg != WM_INITDIALOG) return FALSE;
            s_dialog = hwnd;
            for (int id : {kName, kSmoker}) {
                HWND ctl = GetDlgItem(hwnd, id);
                SetWindowLongPtr(ctl, GWL_STYLE, GetWindowLongPtr(ctl, GWL_STYLE) & ~WS_TABSTOP);
            }
            CheckRadioButton(hwnd, kSingle, kCouple, kCouple);
            // Posted and not sent, so it is handled after WM_INITDIALOG has returned and the
            // initial focus has been set.
            PostMessage(hwnd, kLook, 0, 0);
            return TRUE;
        },
        0);
    EXPECT_TRUE(s_hidden) << "the posted message came before the dialog showed";
    EXPECT_EQ(s_focusedHidden, kCouple);
    EXPECT_EQ(s_focusedShown, kCouple);
}

TEST(Dialog, EndDialogDuringInitDialogEndsAModalDialogWithItsResult) {
    DialogTemplate t = Parsed();
    static bool s_shown = false;
    s_shown = false;
    INT_PTR result = DialogBoxIndirectParam(
        nullptr, &t, nullptr,
        [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> INT_PTR {
            if (msg == WM_INITDIALOG) {
                // No loop is running yet, so the result has to be kept until
                // DialogBoxIndirectParam can return it, and the dialog must not be shown in
                // between.
                EndDialog(hwnd, 7);
                return TRUE;
            }
            // WM_SHOWWINDOW has a nonzero wParam when a window is being shown and zero when it is
            // being hidden, so hiding does not count.
            if (msg == WM_SHOWWINDOW && wParam) s_shown = true;
            return FALSE;
        },
        0);
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(s_shown) << "a dialog ended before it showed is never shown";
}

// The frame owns the dialog and is disabled while the loop runs. It has to be enabled again
// afterwards, and the focus has to return to the child that had it, not to the frame.
TEST(Dialog, TheOwnersFocusedControlGetsTheFocusBackAfterAModalDialog) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 0, 0, 50, 20);
    SetFocus(child);
    DialogTemplate t = Parsed();
    INT_PTR result = DialogBoxIndirectParam(
        nullptr, &t, frame,
        [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg == WM_INITDIALOG) PostMessage(hwnd, WM_USER + 50, 0, 0);
            if (msg == WM_USER + 50) EndDialog(hwnd, IDOK);
            return msg == WM_INITDIALOG || msg == WM_USER + 50;
        },
        0);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetFocus(), child);
    DestroyWindow(frame);
}

TEST(Dialog, AModalDialogCancelsWhatTheMouseCaptureWasTracking) {
    HWND frame = MakeFrame();
    HWND tracker = MakeChild(frame, 1, 0, 0, 50, 20);
    SetCapture(tracker);
    // Cleared after the capture is set, so the records hold just what opening and closing the
    // dialog causes.
    ClearRecorded();
    DialogTemplate t = Parsed();
    DialogBoxIndirectParam(
        nullptr, &t, frame,
        [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg == WM_INITDIALOG) EndDialog(hwnd, IDOK);
            return msg == WM_INITDIALOG;
        },
        0);
    auto cancels = RecordedOf(WM_CANCELMODE);
    // Fatal on a wrong count, as the next lines index both entries. The order matters too: the
    // window with the capture hears first, then the frame that owns the dialog.
    ASSERT_EQ(cancels.size(), 2u);
    EXPECT_EQ(cancels[0].hwnd, tracker);
    EXPECT_EQ(cancels[1].hwnd, frame) << "then the owner, as it is disabled";
    EXPECT_EQ(GetCapture(), nullptr) << "the default answer lets the capture go";
    DestroyWindow(frame);
}

TEST(Dialog, AModalLoopEndsWhenItsDialogIsDestroyedWhateverTheProcedureAnswers) {
    DialogTemplate t = Parsed();
    INT_PTR result = DialogBoxIndirectParam(
        nullptr, &t, nullptr,
        [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> INT_PTR {
            if (msg == WM_INITDIALOG) PostMessage(hwnd, WM_USER + 51, 0, 0);
            // The window is destroyed without EndDialog, so no result was ever given and the call
            // is expected to report -1. As the procedure claims every message, the loop cannot
            // depend on default handling to learn that the window is gone.
            if (msg == WM_USER + 51) DestroyWindow(hwnd);
            return TRUE;  // claims every message, WM_NCDESTROY too
        },
        0);
    EXPECT_EQ(result, -1);
}

// Accepts the default focus and leaves every other message to the dialog manager.
INT_PTR QuietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST(Dialog, TabCrossesIntoNestedControlDialogs) {
    DialogTemplate outer;
    std::string error;
    ASSERT_TRUE(ParseDialogTemplate(R"(DIALOG 1 0 0 200 100 "Outer"
  CONTROL "" 10 "EDIT" WS_TABSTOP|WS_BORDER 5 5 60 12
  CONTROL "After" 11 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 5 80 50 14
END)",
                                    &outer, &error))
        << error;
    DialogTemplate panel;
    ASSERT_TRUE(ParseDialogTemplate(R"(DIALOG 2 0 20 150 50 "" STYLE WS_CHILD|WS_VISIBLE|DS_CONTROL
  CONTROL "One" 20 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 5 5 40 14
  CONTROL "Two" 21 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 50 5 40 14
END)",
                                    &panel, &error))
        << error;
    HWND dialog = CreateDialogIndirectParam(nullptr, &outer, nullptr, QuietProc, 0);
    // The panel is a child of the outer dialog, with DS_CONTROL marking it as part of its parent's
    // tab order. Tab has to enter it after button 11, walk 20 and 21, then leave it and wrap to
    // 10.
    HWND inner = CreateDialogIndirectParam(nullptr, &panel, dialog, QuietProc, 0);
    ASSERT_NE(inner, nullptr);
    SetFocus(GetDlgItem(dialog, 10));
    const int order[] = {11, 20, 21, 10};  // the panel was made after the outer controls
    for (int id : order) {
        DeliverKey(dialog, VK_TAB, "");
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    }
    DestroyWindow(dialog);
}

TEST(Dialog, AFrameUnderAModalDialogTakesNoInput) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 0, 0, 50, 50);
    SetFocus(child);
    // Disables the frame directly, as a modal dialog does to its owner, so no loop is needed. The
    // child keeps its own enabled state, and the click at 10, 10 falls within its 50 by 50 area,
    // yet neither key nor click may arrive.
    EnableWindow(frame, FALSE);
    ClearRecorded();
    DeliverKey(frame, 'A', "a");
    DeliverClick(frame, 10, 10);
    EXPECT_TRUE(RecordedOf(WM_CHAR).empty());
    EXPECT_TRUE(RecordedOf(WM_LBUTTONDOWN).empty());
    DestroyWindow(frame);
}

TEST(Dialog, OwnerDrawnButtonsAskTheirParentToDraw) {
    static DRAWITEMSTRUCT s_seen;
    static int s_calls = 0;
    DialogTemplate t;
    std::string error;
    ASSERT_TRUE(ParseDialogTemplate(R"(DIALOG 1 0 0 100 40 "Owner"
  CONTROL "" 30 "BUTTON" BS_OWNERDRAW|WS_TABSTOP 5 5 40 14
END)",
                                    &t, &error))
        << error;
    HWND dialog = CreateDialogIndirectParam(
        nullptr, &t, nullptr,
        [](HWND, UINT msg, WPARAM, LPARAM lParam) -> INT_PTR {
            if (msg != WM_DRAWITEM) return msg == WM_INITDIALOG;
            // Copies the structure, since the pointer in lParam is good only while the message is
            // being handled. The fields are compared after painting has finished.
            s_seen = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            ++s_calls;
            return TRUE;
        },
        0);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    // Fatal, because without a single call the copied structure holds nothing to compare. The
    // number of calls is left open, as a button may be drawn more than once.
    ASSERT_GT(s_calls, 0);
    EXPECT_EQ(s_seen.CtlType, ODT_BUTTON);
    EXPECT_EQ(s_seen.CtlID, 30u);
    EXPECT_EQ(s_seen.hwndItem, GetDlgItem(dialog, 30));
    EXPECT_NE(s_seen.itemState & ODS_FOCUS, 0u) << "the first tab stop has the focus";
    DestroyWindow(dialog);
}

struct BadTemplate {
    const char* text;
    const char* why;
};

TEST(Dialog, MalformedTemplatesAreRefusedWithAReason) {
    // The header takes an id and four coordinates, so "1 0 0 10" is one short. In the last case
    // the quote after the letter a is missing, which leaves three quotes on the line: paired from
    // the left, the third opens a text that never closes.
    const BadTemplate cases[] = {
        {"DIALOG 1 0 0 10\nEND", "too few coordinates"},
        {"DIALOG 1 0 0 10 10\n  CONTROL \"a\" 1 \"BUTTON\" BS_NOSUCH 0 0 1 1\nEND", "unknown style"},
        {"DIALOG 1 0 0 10 10\n  CONTROL \"a\" 1 \"BUTTON\" 0 0 0 1 1", "END missing"},
        {"DIALOG 1 0 0 10 10\n  CONTROL \"a 1 \"BUTTON\" 0 0 0 1 1\nEND", "unterminated text"},
    };
    for (const BadTemplate& c : cases) {
        SCOPED_TRACE(c.why);
        DialogTemplate t;
        std::string error;
        EXPECT_FALSE(ParseDialogTemplate(c.text, &t, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Dialog, TheSystemBaseUnitsAreTheClassicOnesUnlessADesktopSetsOthers) {
    // The low word is the width and the high word the height, so 8 by 16 packs to 16 * 65536 + 8 =
    // 1048584.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    SetDialogBaseUnits(SIZE{10, 20});
    EXPECT_EQ(LOWORD(GetDialogBaseUnits()), 10);
    EXPECT_EQ(HIWORD(GetDialogBaseUnits()), 20);
    // Passing no value brings the classic units back. The setting belongs to no window, so it
    // would otherwise carry over into later tests.
    SetDialogBaseUnits(std::nullopt);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
}

}  // namespace
