// Focus, capture and the routing of mouse and keyboard input from the frame.

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/controls.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "tests/platform/win/window_test_support.h"

namespace {

// Drives focus, activation, capture, cursor, keyboard and input settings through calls and
// simulated events, then compares the resulting state and messages with what is expected. A
// typical test builds a frame with children, calls ClearRecorded to drop the set-up messages,
// delivers an event and reads the log filtered by message. Tests that must look at state while a
// message is being handled subclass a window and pass the message on. Focus, capture, key state
// and settings live outside the tests, so windows are destroyed and changed settings put back
// before a test ends.
TEST(Input, FocusMovesWithKillAndSetFocusNamingEachOther) {
    HWND frame = MakeFrame();
    HWND a = MakeChild(frame, 1, 0, 0, 10, 10);
    HWND b = MakeChild(frame, 2, 20, 0, 10, 10);
    SetFocus(a);
    // A lambda used as a window procedure cannot capture, so what it touches is static. The values
    // are assigned in separate statements because a static initialiser would run only once.
    static HWND s_focusDuringKill;
    s_focusDuringKill = nullptr;
    static WNDPROC s_recorder;
    s_recorder = SubclassWindowProc(a, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_KILLFOCUS) s_focusDuringKill = GetFocus();
        // Passing the message on to the replaced procedure keeps the window in the log; without it
        // the WM_KILLFOCUS count below would be 0.
        return CallWindowProc(s_recorder, h, m, w, l);
    });
    ClearRecorded();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(s_focusDuringKill, b) << "the window losing the focus sees where it goes";
    auto kill = RecordedOf(WM_KILLFOCUS);
    auto set = RecordedOf(WM_SETFOCUS);
    ASSERT_EQ(kill.size(), 1u);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(kill[0].hwnd, a);
    EXPECT_EQ(reinterpret_cast<HWND>(kill[0].wParam), b);
    EXPECT_EQ(set[0].hwnd, b);
    EXPECT_EQ(reinterpret_cast<HWND>(set[0].wParam), a);
    EXPECT_EQ(GetFocus(), b);
    SetFocus(a);
    // The variable still holds b from the first change, so reading null afterwards shows that a
    // second WM_KILLFOCUS reached a, with the focus already cleared.
    SetFocus(nullptr);
    EXPECT_EQ(s_focusDuringKill, nullptr) << "no window gains it";
    SetFocus(b);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), frame) << "the focus does not outlive its window: the parent takes it";
    DestroyWindow(frame);
}

TEST(Input, MouseGoesToTheWindowUnderItUnlessAnotherHasCapture) {
    HWND frame = MakeFrame(200, 100);
    HWND a = MakeChild(frame, 1, 0, 0, 50, 50);
    HWND b = MakeChild(frame, 2, 100, 0, 50, 50);

    ClearRecorded();
    // The point is given in frame coordinates; b starts at x = 100, so it receives 110 - 100 = 10.
    DeliverMouseDown(frame, 110, 20);
    auto downs = RecordedOf(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, b);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 10) << "in the child's own coordinates";
    DeliverMouseUp(frame, 110, 20);

    SetCapture(a);
    ClearRecorded();
    // (120, 30) lies over b, so only the capture can bring these messages to a. The x stays 120,
    // far beyond a's width of 50: positions are relative to the capturing window but not clipped
    // to it.
    DeliverMouseMove(frame, 120, 30);
    DeliverMouseUp(frame, 120, 30);
    auto moves = RecordedOf(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 120);
    EXPECT_EQ(RecordedOf(WM_LBUTTONUP).at(0).hwnd, a);

    // Releasing the button did not end the capture, as a still gets WM_CAPTURECHANGED here.
    // Clearing first ties that one message to ReleaseCapture.
    ClearRecorded();
    ReleaseCapture();
    ASSERT_EQ(RecordedOf(WM_CAPTURECHANGED).size(), 1u);
    EXPECT_EQ(RecordedOf(WM_CAPTURECHANGED)[0].hwnd, a);
    DeliverMouseMove(frame, 120, 30);
    EXPECT_EQ(RecordedOf(WM_MOUSEMOVE).at(0).hwnd, b);
    DestroyWindow(frame);
}

// Over its left half the window shows the hand and captures the mouse, as a
// link does; elsewhere the arrow, and it lets the mouse go.
LRESULT LinkLikeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_MOUSEMOVE) return DefWindowProc(hwnd, msg, wParam, lParam);
    const int x = GET_X_LPARAM(lParam);
    // Captured moves can also come from left of the window, where the signed x is negative; hence
    // the lower bound.
    if (x >= 0 && x < 25) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        SetCapture(hwnd);
    } else {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        ReleaseCapture();
    }
    return 0;
}

TEST(Input, TheCursorAWindowSetsStaysWhileItHoldsTheCapture) {
    HWND frame = MakeFrame(200, 100);
    HWND link = MakeChild(frame, 1, 0, 0, 50, 50, WS_VISIBLE);
    SubclassWindowProc(link, LinkLikeProc);
    DeliverMouseMove(frame, 10, 10);
    ASSERT_EQ(GetCapture(), link);
    ClearRecorded();
    DeliverMouseMove(frame, 12, 10);
    DeliverMouseMove(frame, 15, 12);
    // The link's procedure hands WM_SETCURSOR to DefWindowProc, which asks the parent first, so a
    // request would show up in the log through the frame.
    EXPECT_TRUE(RecordedOf(WM_SETCURSOR).empty()) << "nobody is asked for a cursor while the mouse is captured";
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    // x = 120 is outside the link, yet the capture still brings it the move. Its procedure then
    // takes the other branch, setting the arrow and letting go, so the next move is the first one
    // without a capture.
    DeliverMouseMove(frame, 120, 10);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    DeliverMouseMove(frame, 130, 10);
    EXPECT_FALSE(RecordedOf(WM_SETCURSOR).empty()) << "without the capture the window under the mouse is asked";
    DestroyWindow(frame);
}

TEST(Input, DisablingTheWindowWithTheCaptureCancelsItsMode) {
    HWND frame = MakeFrame();
    HWND tracker = MakeChild(frame, 1, 0, 0, 50, 50);
    SetCapture(tracker);
    ClearRecorded();
    EnableWindow(tracker, FALSE);
    std::vector<UINT> seen;
    // Keeps only the two messages of interest to this window but in the order they came, since the
    // point is that the mode is cancelled before the window learns it is disabled.
    for (const auto& m : Recorded()) {
        if (m.hwnd == tracker && (m.message == WM_CANCELMODE || m.message == WM_ENABLE)) seen.push_back(m.message);
    }
    EXPECT_EQ(seen, (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE}));
    EXPECT_EQ(GetCapture(), nullptr);
    ClearRecorded();
    EnableWindow(frame, FALSE);
    ASSERT_EQ(RecordedOf(WM_CANCELMODE).size(), 1u) << "a window without the capture is told too";
    EXPECT_EQ(RecordedOf(WM_CANCELMODE)[0].hwnd, frame);
    DestroyWindow(frame);
}

// One row of the table below: what the child answers to WM_MOUSEACTIVATE, and the two independent
// results, whether its frame becomes active and whether the button message is delivered. The four
// rows cover the four combinations.
struct MouseActivateCase {
    LRESULT answer;  // 0: the default, which asks the parent
    bool activates;
    bool pressArrives;
    const char* why;
};

// Shared with the window procedure, which has no other way to receive a test's values. Each case
// sets both before the press, and the test resets the answer to 0 at its end.
LRESULT g_mouseActivateAnswer = 0;
WNDPROC g_recorderProc = nullptr;

LRESULT AnsweringMouseActivate(HWND h, UINT m, WPARAM w, LPARAM l) {
    // A fixed answer returns before the recorder sees the message, so the log of who was asked is
    // complete only for the default case.
    if (m == WM_MOUSEACTIVATE && g_mouseActivateAnswer) return g_mouseActivateAnswer;
    return CallWindowProc(g_recorderProc, h, m, w, l);
}

TEST(Input, APressAsksTheWindowUnderItWhetherToActivateAndWhetherToEatIt) {
    const MouseActivateCase cases[] = {
        {0, true, true, "by default the frame activates and the press goes on"},
        {MA_ACTIVATEANDEAT, true, false, "activate and eat"},
        {MA_NOACTIVATE, false, true, "no activation, the press goes on"},
        {MA_NOACTIVATEANDEAT, false, false, "neither"},
    };
    for (const MouseActivateCase& c : cases) {
        SCOPED_TRACE(c.why);
        HWND frame = MakeFrame(200, 100);
        HWND child = MakeChild(frame, 1, 10, 10, 50, 50);
        g_recorderProc = SubclassWindowProc(child, AnsweringMouseActivate);
        g_mouseActivateAnswer = c.answer;
        // A second active frame makes the outcome visible: without it, frame might be active
        // already and the rows that expect no activation would prove nothing.
        HWND other = MakeFrame();
        SetActiveWindow(other);
        ClearRecorded();
        DeliverMouseDown(frame, 20, 20);
        EXPECT_EQ(GetActiveWindow() == frame, c.activates);
        EXPECT_EQ(RecordedOf(WM_LBUTTONDOWN).size(), c.pressArrives ? 1u : 0u);
        if (!c.answer) {
            auto asked = RecordedOf(WM_MOUSEACTIVATE);
            ASSERT_EQ(asked.size(), 2u) << "the child, then its parent";
            EXPECT_EQ(asked[0].hwnd, child);
            EXPECT_EQ(asked[1].hwnd, frame);
            EXPECT_EQ(reinterpret_cast<HWND>(asked[0].wParam), frame) << "the frame to activate";
            // The high word of lParam names the mouse message that caused the question.
            EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(asked[0].lParam)), WM_LBUTTONDOWN);
        }
        DeliverMouseUp(frame, 20, 20);
        DestroyWindow(other);
        DestroyWindow(frame);
    }
    g_mouseActivateAnswer = 0;
}

TEST(Input, AReactivatedFrameGivesTheFocusBackToTheChildThatHadIt) {
    HWND frame = MakeFrame();
    HWND a = MakeChild(frame, 1, 0, 0, 10, 10);
    HWND b = MakeChild(frame, 2, 20, 0, 10, 10);
    SetFocus(b);
    HWND other = MakeFrame();
    SetActiveWindow(other);
    EXPECT_EQ(GetFocus(), other) << "an activated frame with nothing to give back takes the focus itself";
    SetActiveWindow(frame);
    EXPECT_EQ(GetFocus(), b);

    // Focusing a control of an inactive frame activates it without passing
    // the focus through the control it would otherwise give back.
    SetActiveWindow(other);
    ClearRecorded();
    // Had b been given the focus on the way, there would be two WM_SETFOCUS messages, b and then
    // a. One message, naming other as the loser, shows the direct move.
    SetFocus(a);
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), a);
    auto sets = RecordedOf(WM_SETFOCUS);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].hwnd, a);
    EXPECT_EQ(reinterpret_cast<HWND>(sets[0].wParam), other);
    DestroyWindow(other);
    DestroyWindow(frame);
}

TEST(Input, HiddenAndDisabledChildrenDoNotTakeTheMouse) {
    HWND frame = MakeFrame(200, 100);
    HWND hidden = MakeChild(frame, 1, 0, 0, 50, 50, 0);
    HWND disabled = MakeChild(frame, 2, 100, 0, 50, 50, WS_VISIBLE | WS_DISABLED);
    ClearRecorded();
    DeliverClick(frame, 10, 10);
    DeliverClick(frame, 110, 10);
    for (const auto& m : RecordedOf(WM_LBUTTONDOWN)) {
        EXPECT_NE(m.hwnd, hidden);
        EXPECT_NE(m.hwnd, disabled);
    }
    // The count keeps the loop above from passing on an empty log: both presses did arrive, just
    // not at these children.
    EXPECT_EQ(RecordedOf(WM_LBUTTONDOWN).size(), 2u);
    DestroyWindow(frame);
}

TEST(Input, KeysGoToTheFocusedChildAsKeyDownThenChar) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 0, 0, 10, 10);
    SetFocus(child);
    ClearRecorded();
    // The key code and the text travel separately: 'A' goes into the key messages, while "a"
    // becomes the WM_CHAR.
    DeliverKey(frame, 'A', "a");
    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const auto& m : Recorded()) {
        if (m.hwnd == child && (m.message == WM_KEYDOWN || m.message == WM_CHAR || m.message == WM_KEYUP)) {
            seen.emplace_back(m.message, m.wParam);
        }
    }
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(RecordedOf(WM_KEYDOWN).at(0).lParam, 1) << "repeat count 1, key up before";
    // Bit 0 is the repeat count of 1, bit 30 says the key was down before and bit 31 that it is
    // being released. With a 64-bit LPARAM, sign extension would fill the upper half with ones.
    EXPECT_EQ(RecordedOf(WM_KEYUP).at(0).lParam, static_cast<LPARAM>(0xC0000001u))
        << "bits 30 and 31, not sign-extended";
    DestroyWindow(frame);
}

TEST(Input, ModifierKeysAreSeenWhileTheirKeyIsHandled) {
    HWND frame = MakeFrame();
    short shiftDuring = 0;
    static short* s_out;
    s_out = &shiftDuring;
    WNDPROC previous = SubclassWindowProc(frame, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_KEYDOWN) *s_out = GetKeyState(VK_SHIFT);
        return DefWindowProc(h, m, w, l);
    });
    SetFocus(frame);
    DeliverKey(frame, VK_TAB, "", MK_SHIFT);
    // GetKeyState reports a held key in the top bit, which makes the short negative. Testing the
    // sign ignores the toggle bit in the low end.
    EXPECT_LT(shiftDuring, 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "released after the key";
    // s_out points at a local of this test, so the old procedure goes back while that local is
    // still alive.
    SubclassWindowProc(frame, previous);
    DestroyWindow(frame);
}

TEST(Input, AMouseButtonHeldStaysDownWhileKeysArePressed) {
    HWND frame = MakeFrame();
    static short s_leftDuringKey;
    s_leftDuringKey = 0;
    WNDPROC previous = SubclassWindowProc(frame, [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_KEYDOWN) s_leftDuringKey = GetKeyState(VK_LBUTTON);
        return DefWindowProc(h, m, w, l);
    });
    DeliverMouseDown(frame, 5, 5);
    // Set after the press, so the key reaches the frame whatever the press did to the focus.
    SetFocus(frame);
    DeliverKey(frame, VK_SPACE, " ");
    // The key is delivered without naming any held button, so the button state must survive from
    // the earlier press and not be rebuilt from this call.
    EXPECT_LT(s_leftDuringKey, 0);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0) << "still held after the key";
    DeliverMouseUp(frame, 5, 5);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
    SubclassWindowProc(frame, previous);
    DestroyWindow(frame);
}

TEST(Input, SwappedMouseButtonsShowInTheMetricWhileInputStaysPhysical) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 0, 0, 50, 50);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0) << "right-handed unless set";
    SetMouseButtonsSwapped(TRUE);
    EXPECT_NE(GetSystemMetrics(SM_SWAPBUTTON), 0);
    ClearRecorded();
    DeliverMouseDown(child, 5, 5, 2);
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(RecordedOf(WM_RBUTTONDOWN).size(), 1u) << "the right button still sends its own messages";
    DeliverMouseUp(child, 5, 5, 2);
    // The setting is global and would otherwise carry over into later tests.
    SetMouseButtonsSwapped(FALSE);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
    DestroyWindow(frame);
}

TEST(Input, TheWorkAreaIsTheScreenUnlessATestSetsAnother) {
    RECT area{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(area.bottom, GetSystemMetrics(SM_CYSCREEN));
    SetDesktopWorkArea(RECT{0, 30, 800, 570});
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(area.top, 30);
    EXPECT_EQ(area.bottom, 570) << "a task bar above and below";
    // An empty optional drops the override, and the work area follows the screen again.
    SetDesktopWorkArea(std::nullopt);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(area.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_FALSE(SystemParametersInfo(0, 0, &area, 0)) << "no other setting is answered";
}

}  // namespace

namespace {

// A pop-up shown without activation (SW_SHOWNA) leaves the active frame, its
// focus and the activation messages alone, also once the desktop has shown it.
TEST(Input, APopupShownWithoutActivationLeavesTheActiveFrameAlone) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 0, 0, 10, 10);
    SetActiveWindow(frame);
    SetFocus(child);
    // Created without WS_VISIBLE, so that ShowWindow alone makes it appear, and the log is cleared
    // in between.
    HWND popup =
        CreateWindowEx(0, RecorderClass(), "", WS_POPUP | WS_BORDER, 40, 40, 60, 20, nullptr, 0, nullptr, nullptr);
    ClearRecorded();
    ShowWindow(popup, SW_SHOWNA);
    // Gives messages that arrive late, after ShowWindow has returned, time to be handled; an
    // activation among them would otherwise escape the checks.
    PumpMessagesFor(50);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(GetFocus(), child);
    EXPECT_TRUE(RecordedOf(WM_ACTIVATE).empty());
    EXPECT_TRUE(RecordedOf(WM_KILLFOCUS).empty());
    DestroyWindow(popup);
    DestroyWindow(frame);
}

}  // namespace

TEST(Input, TheCursorIsTheClassCursorOfTheChildUnderTheMouse) {
    HWND frame = MakeFrame(200, 100);
    HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, frame, 1, nullptr, nullptr);
    // The edit covers x 10 to 90 and y 10 to 30, so (20, 15) hits it, while (150, 60) falls on the
    // bare frame.
    DeliverMouseMove(frame, 20, 15);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM)) << "the edit's own cursor, not the frame's";
    DeliverMouseMove(frame, 150, 60);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
    DestroyWindow(edit);
    DestroyWindow(frame);
}

TEST(Input, ActivationTellsBothFramesTheirTitleLookBeforeWmActivate) {
    HWND first = MakeFrame();
    HWND second = MakeFrame();
    SetActiveWindow(first);
    ClearRecorded();
    SetActiveWindow(second);
    // The numbers 0 and 1 index the window list, and the last list limits the comparison to these
    // two messages. Both title messages come before either WM_ACTIVATE, and within each pair the
    // frame losing activation is told first.
    EXPECT_TRUE(SequenceIs({first, second},
                           {{0, WM_NCACTIVATE, Val(FALSE)},
                            {1, WM_NCACTIVATE, Val(TRUE)},
                            {0, WM_ACTIVATE, Val(WA_INACTIVE)},
                            {1, WM_ACTIVATE, Val(WA_ACTIVE)}},
                           {WM_NCACTIVATE, WM_ACTIVATE}));
    DestroyWindow(second);
    DestroyWindow(first);
}

TEST(Input, KeyScanOfTheFixedLayoutSaysWhichCharactersNeedShift) {
    struct Case {
        char c;
        short expected;
    };
    // The low byte is the virtual key and 0x100 means Shift is needed. Both 'a' and 'A' come from
    // key 0x41, giving 0x41 and 0x141, and '$' is Shift with 4, giving 0x134.
    const Case cases[] = {{'7', '7'},  {'a', 'A'},         {'A', 0x100 | 'A'}, {',', 0xBC},         {'.', 0xBE},
                          {'-', 0xBD}, {'$', 0x100 | '4'}, {'(', 0x100 | '9'}, {'+', 0x100 | 0xBB}, {' ', VK_SPACE}};
    for (const Case& c : cases) EXPECT_EQ(VkKeyScan(c.c), c.expected) << c.c;
    // A character the layout cannot type gives -1 in place of a key.
    EXPECT_EQ(VkKeyScan('\x01'), -1);
}

TEST(Tones, TestsHearThemThroughTheHook) {
    std::vector<std::pair<DWORD, DWORD>> heard;
    ToneHook previous = SetToneHook([&](DWORD frequency, DWORD ms) { heard.emplace_back(frequency, ms); });
    EXPECT_TRUE(Beep(2400, 10));
    EXPECT_TRUE(Beep(1800, 20));
    // The hook refers to the local vector, so the previous one must be back before the test
    // returns.
    SetToneHook(previous);
    EXPECT_EQ(heard, (std::vector<std::pair<DWORD, DWORD>>{{2400, 10}, {1800, 20}}));
}
