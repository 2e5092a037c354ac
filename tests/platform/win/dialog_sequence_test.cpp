// Message sequences of the dialog manager as Windows sends them: where the
// focus goes on SetFocus, activation and creation, which control the keys act
// on, the default push button's look while the focus moves, the start-up of a
// modal dialog, and the edges of the tab and group walks.

#include <gtest/gtest.h>

#include <functional>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "tests/platform/win/window_test_support.h"

namespace dialog_sequence_test {

// Window indexes of the standard dialog's sequences.
enum : int { kDialog, kLabel, kEdit, kRadioA, kRadioB, kRadioC, kOk, kCancel, kOther };

// The controls stand in the order of the window indexes. Only the edit, radio button A, OK and
// Cancel are tab stops, and only A and OK start a group. The cases count on this: the label is
// skipped by Tab, A to C form one group, and OK is the default button.
const char* const kTemplate = R"(
DIALOG 300 0 0 160 80 "Sequence" STYLE WS_POPUP|WS_CAPTION
  CONTROL "Name" 100 "STATIC" SS_LEFT 5 5 40 10
  CONTROL "" 101 "EDIT" WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL 50 5 100 12
  CONTROL "A" 102 "BUTTON" BS_AUTORADIOBUTTON|WS_TABSTOP|WS_GROUP 5 20 40 10
  CONTROL "B" 103 "BUTTON" BS_AUTORADIOBUTTON 5 32 40 10
  CONTROL "C" 104 "BUTTON" BS_AUTORADIOBUTTON 5 44 40 10
  CONTROL "OK" 1 "BUTTON" BS_DEFPUSHBUTTON|WS_TABSTOP|WS_GROUP 60 60 40 14
  CONTROL "Cancel" 2 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 105 60 40 14
END
)";
// In the order of the template and of the indexes from kLabel to kCancel. A control added or moved
// in one of the three has to follow in the other two, or the steps would name the wrong windows.
constexpr int kIds[] = {100, 101, 102, 103, 104, IDOK, IDCANCEL};

// A parse error is reported as a test failure with the parser's text, but the template is still
// returned and the test goes on.
DialogTemplate Parse(const char* text) {
    DialogTemplate t;
    std::string error;
    EXPECT_TRUE(ParseDialogTemplate(text, &t, &error)) << error;
    return t;
}

// Records what the dialog's procedure sees (every message of the dialog).
INT_PTR RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorded().push_back({hwnd, msg, wParam, lParam});
    // TRUE for WM_INITDIALOG lets the dialog manager set the first focus itself. FALSE for the
    // rest leaves those messages to the default dialog handling, which is what the sequences
    // examine.
    return msg == WM_INITDIALOG;
}

// The standard dialog, shown and active, its controls watched, beside
// another frame to move the activation to.
struct StandardDialog {
    // Fills the window list by index: the dialog at 0, its seven controls at 1 to 7, and the other
    // frame at kOther, 8. The dialog is shown last, when its controls are already watched.
    StandardDialog() {
        other = MakeFrame();
        DialogTemplate t = Parse(kTemplate);
        dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingProc, 0);
        windows.push_back(dialog);
        for (int id : kIds) {
            windows.push_back(GetDlgItem(dialog, id));
            WatchWindow(windows.back());
        }
        windows.push_back(other);
        ShowWindow(dialog, SW_SHOW);
    }
    // The controls are children of the dialog and go with it, so only the two top-level windows
    // are destroyed.
    ~StandardDialog() {
        DestroyWindow(dialog);
        DestroyWindow(other);
    }
    // Takes a real index only. kNoWindow has to be turned into a null handle by the caller first,
    // as RunCases and the walk test do.
    HWND operator[](int index) const { return windows[static_cast<size_t>(index)]; }

    HWND dialog = nullptr;
    HWND other = nullptr;
    std::vector<HWND> windows;
};

struct DialogCase {
    const char* why;
    // Brings the dialog into the starting state; its messages are not compared. It may be empty,
    // in which case the dialog is used as it was shown.
    std::function<void(const StandardDialog&)> prepare;
    std::function<void(const StandardDialog&)> act;
    std::vector<Step> expected;
    std::vector<UINT> watched;
    int focusAfter;  // kNoWindow: none
};

// Each case gets a dialog of its own, so a disabled or hidden control or a moved focus does not
// reach the next case. The record is cleared between prepare and act, and the focus is checked
// while the dialog still exists.
void RunCases(const std::vector<DialogCase>& cases) {
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.why);
        StandardDialog d;
        if (c.prepare) c.prepare(d);
        ClearRecorded();
        c.act(d);
        EXPECT_TRUE(SequenceIs(d.windows, c.expected, c.watched));
        EXPECT_EQ(GetFocus(), c.focusAfter == kNoWindow ? nullptr : d[c.focusAfter]);
    }
}

const std::vector<UINT> kFocus = {WM_KILLFOCUS, WM_SETFOCUS};
// Leaves WM_KILLFOCUS out, so the activation cases state only who is activated and who ends up
// with the focus.
const std::vector<UINT> kActivation = {WM_ACTIVATE, WM_SETFOCUS};

// In the first case the dialog really receives the focus and then passes it on, which gives two
// pairs of messages: Cancel to the dialog, then the dialog to the edit. The edit is chosen because
// the label before it is no tab stop.
TEST(DialogSequence, FocusOnSetFocusAndReactivation) {
    RunCases({
        {"SetFocus on the dialog passes the focus to its first tab stop",
         [](const StandardDialog& d) { SetFocus(d[kCancel]); },
         [](const StandardDialog& d) { SetFocus(d.dialog); },
         {{kCancel, WM_KILLFOCUS, Win(kDialog)},
          {kDialog, WM_SETFOCUS, Win(kCancel)},
          {kDialog, WM_KILLFOCUS, Win(kEdit)},
          {kEdit, WM_SETFOCUS, Win(kDialog)}},
         kFocus,
         kEdit},
        {"reactivated, the dialog gives the focus back to the control that had it",
         [](const StandardDialog& d) {
             SetFocus(d[kCancel]);
             // Losing the activation is the moment at which the dialog remembers its focused
             // control, so this must come after SetFocus.
             SetActiveWindow(d.other);
         },
         [](const StandardDialog& d) { SetActiveWindow(d.dialog); },
         {{kOther, WM_ACTIVATE, Val(WA_INACTIVE), Win(kDialog)},
          {kDialog, WM_ACTIVATE, Val(WA_ACTIVE), Win(kOther)},
          {kCancel, WM_SETFOCUS, Win(kOther)}},
         kActivation,
         kCancel},
        {"a control disabled meanwhile gets no keys: the focus goes to the first tab stop",
         [](const StandardDialog& d) {
             SetFocus(d[kCancel]);
             SetActiveWindow(d.other);
             // Disabled only after the dialog has remembered it. On return the remembered control
             // cannot take the focus, so the dialog gets it and passes it to the edit, which shows
             // as two WM_SETFOCUS in place of one.
             EnableWindow(d[kCancel], FALSE);
         },
         [](const StandardDialog& d) { SetActiveWindow(d.dialog); },
         {{kOther, WM_ACTIVATE, Val(WA_INACTIVE), Win(kDialog)},
          {kDialog, WM_ACTIVATE, Val(WA_ACTIVE), Win(kOther)},
          {kDialog, WM_SETFOCUS, Win(kOther)},
          {kEdit, WM_SETFOCUS, Win(kDialog)}},
         kActivation,
         kEdit},
        {"so does a control hidden meanwhile",
         [](const StandardDialog& d) {
             SetFocus(d[kCancel]);
             SetActiveWindow(d.other);
             ShowWindow(d[kCancel], SW_HIDE);
         },
         [](const StandardDialog& d) { SetActiveWindow(d.dialog); },
         {{kOther, WM_ACTIVATE, Val(WA_INACTIVE), Win(kDialog)},
          {kDialog, WM_ACTIVATE, Val(WA_ACTIVE), Win(kOther)},
          {kDialog, WM_SETFOCUS, Win(kOther)},
          {kEdit, WM_SETFOCUS, Win(kDialog)}},
         kActivation,
         kEdit},
        {"WM_ACTIVATE itself, with nothing saved, leaves the focus where it is",
         [](const StandardDialog& d) {
             SetFocus(d[kCancel]);
             // Disabling the focused control leaves no window with the focus, so the WA_INACTIVE
             // sent next finds nothing to save.
             EnableWindow(d[kCancel], FALSE);
         },
         [](const StandardDialog& d) {
             // Sent directly, these run only the dialog's own handling, without the focus changes
             // that a real activation makes around it.
             SendMessage(d.dialog, WM_ACTIVATE, WA_INACTIVE, 0);
             SendMessage(d.dialog, WM_ACTIVATE, WA_ACTIVE, 0);
         },
         {},
         kFocus,
         kNoWindow},
        {"WM_ACTIVATE itself gives back what WA_INACTIVE saved",
         [](const StandardDialog& d) {
             SetFocus(d[kCancel]);
             SendMessage(d.dialog, WM_ACTIVATE, WA_INACTIVE, 0);
             // Moves the focus away after Cancel was saved, so that giving it back is visible as a
             // step from the edit to Cancel.
             SetFocus(d[kEdit]);
         },
         [](const StandardDialog& d) { SendMessage(d.dialog, WM_ACTIVATE, WA_ACTIVE, 0); },
         {{kEdit, WM_KILLFOCUS, Win(kCancel)}, {kCancel, WM_SETFOCUS, Win(kEdit)}},
         kFocus,
         kCancel},
    });
}

const std::vector<UINT> kCommands = {WM_COMMAND};

// Builds a key message to hand straight to IsDialogMessage, without the queue. The lParam of 1 is
// a repeat count of one.
MSG KeyTo(HWND hwnd, UINT vk) {
    MSG m;
    m.hwnd = hwnd;
    m.message = WM_KEYDOWN;
    m.wParam = vk;
    m.lParam = 1;
    return m;
}

TEST(DialogSequence, KeysActOnTheFocusedControlWhicheverWindowTheyWereAddressedTo) {
    RunCases({
        {"Enter clicks the focused push button",
         [](const StandardDialog& d) { SetFocus(d[kCancel]); },
         [](const StandardDialog& d) {
             // The key is addressed to the edit while Cancel has the focus. Going by the address
             // would click OK, the default button, so the IDCANCEL command shows that the focus
             // decides.
             MSG m = KeyTo(d[kEdit], VK_RETURN);
             EXPECT_TRUE(IsDialogMessage(d.dialog, &m));
         },
         {{kDialog, WM_COMMAND, Val(MAKEWPARAM(IDCANCEL, BN_CLICKED)), Win(kCancel)}},
         kCommands,
         kCancel},
        {"Enter away from the push buttons clicks the default one",
         [](const StandardDialog& d) { SetFocus(d[kEdit]); },
         [](const StandardDialog& d) {
             // The reverse: addressed to Cancel with the focus in the edit, so going by the
             // address would give IDCANCEL where IDOK is expected.
             MSG m = KeyTo(d[kCancel], VK_RETURN);
             EXPECT_TRUE(IsDialogMessage(d.dialog, &m));
         },
         {{kDialog, WM_COMMAND, Val(MAKEWPARAM(IDOK, BN_CLICKED)), Win(kOk)}},
         kCommands,
         kEdit},
        {"Down moves on from the focused radio button and checks the next",
         [](const StandardDialog& d) { SetFocus(d[kRadioB]); },
         [](const StandardDialog& d) {
             // B has the focus and the key names A. One step down from A would be B, so reaching C
             // proves that the walk began at the focus.
             MSG m = KeyTo(d[kRadioA], VK_DOWN);
             EXPECT_TRUE(IsDialogMessage(d.dialog, &m));
             EXPECT_EQ(SendMessage(d[kRadioC], BM_GETCHECK, 0, 0), BST_CHECKED);
         },
         {{kRadioC, WM_SETFOCUS, Win(kRadioB)}, {kDialog, WM_COMMAND, Val(MAKEWPARAM(104, BN_CLICKED)), Win(kRadioC)}},
         {WM_SETFOCUS, WM_COMMAND},
         kRadioC},
        {"Up from the first of a group wraps to its last",
         [](const StandardDialog& d) { SetFocus(d[kRadioA]); },
         [](const StandardDialog& d) {
             // From A the walk goes back past the start of the group to its end, C. Had it begun
             // at C, the window addressed, it would have stopped at B.
             MSG m = KeyTo(d[kRadioC], VK_UP);
             EXPECT_TRUE(IsDialogMessage(d.dialog, &m));
         },
         {{kRadioC, WM_SETFOCUS, Win(kRadioA)}},
         {WM_SETFOCUS},
         kRadioC},
    });
}

// The frame was not made from a template, yet IsDialogMessage still walks its children, which need
// WS_TABSTOP to be reached.
TEST(DialogSequence, TabMovesTheFocusInAWindowThatIsNoDialog) {
    HWND frame = MakeFrame();
    HWND first = MakeChild(frame, 1, 0, 0, 10, 10, WS_VISIBLE | WS_TABSTOP);
    HWND second = MakeChild(frame, 2, 20, 0, 10, 10, WS_VISIBLE | WS_TABSTOP);
    SetFocus(first);
    MSG m = KeyTo(first, VK_TAB);
    EXPECT_TRUE(IsDialogMessage(frame, &m));
    EXPECT_EQ(GetFocus(), second);
    DestroyWindow(frame);
}

const std::vector<UINT> kStyles = {BM_SETSTYLE};

// DM_GETDEFID answers with the id in the low word and DC_HASDEFID in the high one. The look may
// move to another button, but the id that Enter falls back on must stay IDOK.
void ExpectDefaultIdOk(const StandardDialog& d) {
    EXPECT_EQ(SendMessage(d.dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID)) << "the default id stays";
}

TEST(DialogSequence, TheFocusedPushButtonWearsTheDefaultLook) {
    RunCases({
        {"WM_NEXTDLGCTL to a push button: the default one gives the look up",
         [](const StandardDialog& d) { SetFocus(d[kEdit]); },
         [](const StandardDialog& d) {
             // With TRUE as lParam, wParam is the handle of the control to focus. Unlike a plain
             // SetFocus, this way of moving also restyles the buttons: OK loses the default look
             // before Cancel gains it.
             SendMessage(d.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(d[kCancel]), TRUE);
             ExpectDefaultIdOk(d);
         },
         {{kOk, BM_SETSTYLE, Val(BS_PUSHBUTTON)}, {kCancel, BM_SETSTYLE, Val(BS_DEFPUSHBUTTON)}},
         kStyles,
         kCancel},
        {"leaving the push buttons gives the look back to the default one",
         [](const StandardDialog& d) {
             // Gives Cancel the default look first, through the same message, so that there is
             // something to hand back when the edit takes the focus.
             SendMessage(d.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(d[kCancel]), TRUE);
         },
         [](const StandardDialog& d) {
             SendMessage(d.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(d[kEdit]), TRUE);
             ExpectDefaultIdOk(d);
         },
         {{kCancel, BM_SETSTYLE, Val(BS_PUSHBUTTON)}, {kOk, BM_SETSTYLE, Val(BS_DEFPUSHBUTTON)}},
         kStyles,
         kEdit},
        {"Tab from the default button to the next push button",
         [](const StandardDialog& d) { SendMessage(d.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(d[kOk]), TRUE); },
         [](const StandardDialog& d) {
             // Tab is turned into WM_NEXTDLGCTL with 0 and FALSE, which asks for the next tab stop
             // and names no control. From OK that is Cancel, and the restyling follows as if
             // Cancel had been named.
             MSG m = KeyTo(d[kOk], VK_TAB);
             EXPECT_TRUE(IsDialogMessage(d.dialog, &m));
             ExpectDefaultIdOk(d);
         },
         {{kDialog, WM_NEXTDLGCTL, Val(0), Val(FALSE)},
          {kOk, BM_SETSTYLE, Val(BS_PUSHBUTTON)},
          {kCancel, BM_SETSTYLE, Val(BS_DEFPUSHBUTTON)}},
         {WM_NEXTDLGCTL, BM_SETSTYLE},
         kCancel},
        {"a plain SetFocus restyles nothing",
         nullptr,
         [](const StandardDialog& d) { SetFocus(d[kCancel]); },
         {},
         kStyles,
         kCancel},
    });
}

// One step of a walk. Both from and expected are window indexes, with kNoWindow standing for a
// null handle.
struct TabEdge {
    const char* why;
    bool group;  // GetNextDlgGroupItem, else GetNextDlgTabItem
    int from;    // a window index, kNoWindow for none
    BOOL previous;
    int expected;
};

// RadioC forward shows the simple wrap: the next control, OK, starts a new group, so the walk
// returns to A. From Cancel the end of the dialog is reached instead, and the walk goes on at the
// label.
TEST(DialogSequence, TabAndGroupWalksAtTheirEdges) {
    // The first control (the label) has no WS_GROUP, so the last group (OK,
    // Cancel) wraps into the label and the edit.
    const TabEdge cases[] = {
        {"the previous tab item of no control is none", false, kNoWindow, TRUE, kNoWindow},
        {"nor of the dialog itself", false, kDialog, TRUE, kNoWindow},
        {"the next tab item of no control is the first tab stop", false, kNoWindow, FALSE, kEdit},
        {"the next group item of no control is the first usable child", true, kNoWindow, FALSE, kLabel},
        {"the previous group item of no control is none", true, kNoWindow, TRUE, kNoWindow},
        {"the last group wraps into the first controls", true, kCancel, FALSE, kLabel},
        {"and back", true, kLabel, TRUE, kCancel},
        {"the wrapped group ends before the next WS_GROUP control", true, kEdit, FALSE, kOk},
        {"a group that starts with WS_GROUP wraps within itself", true, kRadioC, FALSE, kRadioA},
    };
    // One dialog serves all the cases, since these functions only look for a control and do not
    // move the focus.
    StandardDialog d;
    for (const TabEdge& c : cases) {
        SCOPED_TRACE(c.why);
        HWND from = c.from == kNoWindow ? nullptr : d[c.from];
        HWND found =
            c.group ? GetNextDlgGroupItem(d.dialog, from, c.previous) : GetNextDlgTabItem(d.dialog, from, c.previous);
        EXPECT_EQ(found, c.expected == kNoWindow ? nullptr : d[c.expected]);
    }
    // Done after the loop, because several cases above count on the label being enabled.
    EnableWindow(d[kLabel], FALSE);
    EXPECT_EQ(GetNextDlgGroupItem(d.dialog, nullptr, FALSE), d[kEdit]) << "a disabled first child is passed over";
}

struct CreationCase {
    const char* why;
    const char* tmpl;
    bool inFrame;     // made inside a frame whose child has the focus
    int focusedId;    // the control focused once made; 0: the frame's child keeps the focus
    int initFocusId;  // the control WM_INITDIALOG names
};

// Visibility decides the first two cases: both pages name control 11 in WM_INITDIALOG, but only
// the visible one really moves the focus there. The third falls back to its first control, 21, for
// want of a tab stop.
TEST(DialogSequence, WhatADialogFocusesWhenItIsMade) {
    const char* const page = R"(DIALOG 1 0 0 100 40 "" STYLE WS_CHILD|DS_CONTROL
  CONTROL "" 11 "EDIT" WS_TABSTOP|WS_BORDER 5 5 60 12
END)";
    const char* const visiblePage = R"(DIALOG 1 0 0 100 40 "" STYLE WS_CHILD|WS_VISIBLE|DS_CONTROL
  CONTROL "" 11 "EDIT" WS_TABSTOP|WS_BORDER 5 5 60 12
END)";
    const char* const noTabStops = R"(DIALOG 1 0 0 100 40 "No tab stops" STYLE WS_POPUP|WS_CAPTION
  CONTROL "" 21 "EDIT" WS_BORDER 5 5 60 12
  CONTROL "" 22 "EDIT" WS_BORDER 5 20 60 12
END)";
    const CreationCase cases[] = {
        {"an invisible page held by another window takes no focus", page, true, 0, 11},
        {"a visible page focuses its first tab stop", visiblePage, true, 11, 11},
        {"without tab stops the first control takes the focus", noTabStops, false, 21, 21},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.why);
        HWND frame = MakeFrame();
        HWND child = MakeChild(frame, 1, 0, 0, 10, 10);
        // The focus must lie outside the dialog beforehand, so that it can be seen either to move
        // or to stay.
        SetFocus(child);
        ClearRecorded();
        DialogTemplate t = Parse(c.tmpl);
        HWND dialog = CreateDialogIndirectParam(nullptr, &t, c.inFrame ? frame : nullptr, RecordingProc, 0);
        ASSERT_NE(dialog, nullptr);
        auto init = RecordedOf(WM_INITDIALOG);
        // Checked with an assertion because the next line reads the first entry.
        ASSERT_EQ(init.size(), 1u);
        // The wParam of WM_INITDIALOG is the control proposed for the focus, and it is named even
        // if the dialog then does not take the focus.
        EXPECT_EQ(reinterpret_cast<HWND>(init[0].wParam), GetDlgItem(dialog, c.initFocusId));
        EXPECT_EQ(GetFocus(), c.focusedId ? GetDlgItem(dialog, c.focusedId) : child);
        if (!c.focusedId) {
            // The focus at the end could also have left and come back. That no WM_KILLFOCUS was
            // recorded shows it never moved.
            EXPECT_TRUE(RecordedOf(WM_KILLFOCUS).empty());
        }
        // A page inside the frame goes with the frame, whereas the popup was made without a parent
        // and has to be destroyed on its own.
        if (!c.inFrame) DestroyWindow(dialog);
        DestroyWindow(frame);
    }
}

TEST(DialogSequence, WmSetFocusWithoutTabStopsFocusesTheFirstControl) {
    DialogTemplate t = Parse(R"(DIALOG 1 0 0 100 40 "No tab stops" STYLE WS_POPUP|WS_CAPTION
  CONTROL "" 21 "EDIT" WS_BORDER 5 5 60 12
  CONTROL "" 22 "EDIT" WS_BORDER 5 20 60 12
END)");
    HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingProc, 0);
    // Creation already focuses control 21, so the focus is moved to 22 first. Otherwise the final
    // check would pass without the dialog doing anything.
    SetFocus(GetDlgItem(dialog, 22));
    SetFocus(dialog);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 21));
    DestroyWindow(dialog);
}

// The modal dialog's start-up, seen from its procedure.
struct ModalSeen {
    HWND dialog = nullptr;
    HWND firstTabStop = nullptr;
    HWND captureAtInit = nullptr;
    bool visibleAtFirstPosted = true;
    HWND focusAtFirstPosted = nullptr;
    LRESULT defIdBeforeEnd = 0;
    LRESULT defIdAfterEnd = -1;
    std::vector<RecordedMessage> sequence;  // up to the end of the dialog
};
ModalSeen g_modal;
// Posted during WM_INITDIALOG, so its arrival marks what is done before the dialog shows.
// kAfterShown is posted on showing and marks the point after it.
constexpr UINT kFirstPosted = WM_USER + 7;
constexpr UINT kAfterShown = WM_USER + 8;

// Drives the dialog without any user input: initialization posts the first message, showing posts
// the second, and the second ends the dialog. If WM_SHOWWINDOW never came, the modal loop would
// have nothing to end it.
INT_PTR ModalProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorded().push_back({hwnd, msg, wParam, lParam});
    switch (msg) {
    case WM_INITDIALOG:
        g_modal.dialog = hwnd;
        g_modal.firstTabStop = GetDlgItem(hwnd, 101);
        g_modal.captureAtInit = GetCapture();
        // The control exists only from here on, and it has to be watched before this call returns,
        // because the focus moves to it right afterwards.
        WatchWindow(g_modal.firstTabStop);
        PostMessage(hwnd, kFirstPosted, 0, 0);
        return TRUE;
    case kFirstPosted:
        g_modal.visibleAtFirstPosted = IsWindowVisible(hwnd);
        g_modal.focusAtFirstPosted = GetFocus();
        return TRUE;
    case WM_SHOWWINDOW:
        // Only showing counts, not the hiding at the end. The message is posted so that the show
        // is complete when the dialog is ended.
        if (wParam) PostMessage(hwnd, kAfterShown, 0, 0);
        return FALSE;
    case kAfterShown:
        // Copied before the calls below, which send further messages to this dialog and add them
        // to the record.
        g_modal.sequence = Recorded();
        g_modal.defIdBeforeEnd = SendMessage(hwnd, DM_GETDEFID, 0, 0);
        EndDialog(hwnd, IDOK);
        // EndDialog only marks the dialog as finished. The window lives until this procedure has
        // returned, so it can still be asked.
        g_modal.defIdAfterEnd = SendMessage(hwnd, DM_GETDEFID, 0, 0);
        return TRUE;
    default: return FALSE;
    }
}

TEST(DialogSequence, AModalDialogStartsAsWindowsStartsIt) {
    // The results live in a global, so a repeated run must not start with those of the last one.
    g_modal = ModalSeen();
    HWND frame = MakeFrame();
    HWND tracker = MakeChild(frame, 1, 0, 0, 50, 20);
    SetFocus(tracker);
    // Gives the owner's child both the focus and the capture, so that the start-up has something
    // to take away from it.
    SetCapture(tracker);
    ClearRecorded();
    DialogTemplate t = Parse(kTemplate);
    // The frame is passed as owner, so it is disabled while the dialog runs. The call returns only
    // after EndDialog, with the value given there.
    ASSERT_EQ(DialogBoxIndirectParam(nullptr, &t, frame, ModalProc, 0), IDOK);

    EXPECT_EQ(g_modal.captureAtInit, tracker) << "the capture is still held during WM_INITDIALOG";
    EXPECT_FALSE(g_modal.visibleAtFirstPosted)
        << "a message posted during WM_INITDIALOG is handled before the dialog shows";
    EXPECT_EQ(g_modal.focusAtFirstPosted, g_modal.firstTabStop) << "with the focus in the dialog already";
    EXPECT_EQ(g_modal.defIdBeforeEnd, MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_EQ(g_modal.defIdAfterEnd, 0) << "after EndDialog there is no default id";

    // Windows: 0 the frame, 1 its child, 2 the dialog, 3 the dialog's first tab stop.
    Recorded() = g_modal.sequence;
    // The copy is put back because closing the dialog recorded more messages. In order: the edit
    // gets the focus from the owner's child, the child and then the frame are told to cancel their
    // modes, the frame is disabled, the posted message is handled, and only then does the dialog
    // show.
    EXPECT_TRUE(SequenceIs(
        {frame, tracker, g_modal.dialog, g_modal.firstTabStop},
        {{2, WM_INITDIALOG, Win(3)},
         {3, WM_SETFOCUS, Win(1)},
         {1, WM_CANCELMODE},
         {1, WM_CAPTURECHANGED, Val(0), Win(kNoWindow)},
         {0, WM_CANCELMODE},
         {0, WM_ENABLE, Val(FALSE)},
         {2, kFirstPosted},
         {2, WM_SHOWWINDOW, Val(TRUE)}},
        {WM_INITDIALOG, WM_CANCELMODE, WM_CAPTURECHANGED, WM_ENABLE, kFirstPosted, WM_SHOWWINDOW, WM_SETFOCUS}));
    // Closing has to undo what the start-up did to the owner: the frame is enabled again, so that
    // its child can take the focus back.
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetFocus(), tracker) << "the owner's control has the focus again";
    DestroyWindow(frame);
}

}  // namespace dialog_sequence_test
