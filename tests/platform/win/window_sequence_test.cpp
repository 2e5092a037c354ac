// Message sequences of the window tree as Windows sends them: focus and
// capture when windows are destroyed, hidden or disabled, and the placement
// messages of creation, SetWindowPos and MoveWindow.

#include <gtest/gtest.h>

#include <functional>

#include "platform/win/input.h"
#include "tests/platform/win/window_test_support.h"

namespace {

// Windows of a case, by index: 0 the frame, 1 and 2 its children.
struct Tree {
    HWND frame = nullptr;
    HWND a = nullptr;
    HWND b = nullptr;
    // The position in this list is the window number used by the steps and by focusAfter. An entry
    // is null as long as its window has not been made.
    std::vector<HWND> List() const { return {frame, a, b}; }
};

// One run of RunCases: prepare sets the scene unrecorded, act causes the messages, and these are
// compared with expected.
struct SequenceCase {
    const char* why;
    std::function<void(Tree&)> prepare;  // after the frame and child a (visible, focused) are made
    std::function<void(Tree&)> act;
    std::vector<Step> expected;
    // Naming more messages than expected contains makes the case also prove that the others were
    // not sent.
    std::vector<UINT> watched;  // empty: the expected steps' messages
    int focusAfter;             // the window that has the focus in the end (kNoWindow: none)
};

// Every case gets a fresh frame with child a focused, at (10, 10) and 40 by 20 in size; the
// placement cases count on these numbers.
void RunCases(const std::vector<SequenceCase>& cases) {
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.why);
        Tree t;
        t.frame = MakeFrame(200, 120);
        SetActiveWindow(t.frame);
        t.a = MakeChild(t.frame, 1, 10, 10, 40, 20);
        SetFocus(t.a);
        if (c.prepare) c.prepare(t);
        // Must stand between prepare and act, or the messages of the preparation would count as
        // part of the sequence.
        ClearRecorded();
        c.act(t);
        // The list is taken after act, so a child that act itself creates is already in it as
        // window 2.
        EXPECT_TRUE(SequenceIs(t.List(), c.expected, c.watched));
        HWND focus = c.focusAfter == kNoWindow ? nullptr : t.List()[static_cast<size_t>(c.focusAfter)];
        EXPECT_EQ(GetFocus(), focus);
        DestroyWindow(t.frame);
    }
}

// Used as the watched list, so a focus or destroy message that a case does not expect makes it
// fail.
const std::vector<UINT> kFocusAndLife = {WM_SHOWWINDOW, WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY, WM_NCDESTROY};

// The second argument of a focus step is the other window involved: the one gaining the focus for
// WM_KILLFOCUS, the one losing it for WM_SETFOCUS. When the frame itself is destroyed, there is no
// window left to gain it.
TEST(WindowSequence, DestroyingAndHidingMoveTheFocusAsWindowsDoes) {
    RunCases({
        {"destroying the focused child hides it, and its parent takes the focus before it goes",
         nullptr,
         [](Tree& t) { DestroyWindow(t.a); },
         {{1, WM_SHOWWINDOW, Val(FALSE)},
          {1, WM_KILLFOCUS, Win(0)},
          {0, WM_SETFOCUS, Win(1)},
          {1, WM_DESTROY},
          {1, WM_NCDESTROY}},
         kFocusAndLife,
         0},
        {"destroying the parent of the focused child: the focus goes to the frame",
         [](Tree& t) {
             // The new window is a child of a, not of the frame. The expected steps show the two
             // directions: WM_DESTROY goes from parent to child, WM_NCDESTROY from child to
             // parent.
             t.b = MakeChild(t.a, 2, 0, 0, 10, 10);
             SetFocus(t.b);
         },
         [](Tree& t) { DestroyWindow(t.a); },
         {{1, WM_SHOWWINDOW, Val(FALSE)},
          {2, WM_KILLFOCUS, Win(0)},
          {0, WM_SETFOCUS, Win(2)},
          {1, WM_DESTROY},
          {2, WM_DESTROY},
          {2, WM_NCDESTROY},
          {1, WM_NCDESTROY}},
         kFocusAndLife,
         0},
        {"ShowWindow(SW_HIDE) gives the focus to the parent",
         nullptr,
         [](Tree& t) { ShowWindow(t.a, SW_HIDE); },
         {{1, WM_SHOWWINDOW, Val(FALSE)}, {1, WM_KILLFOCUS, Win(0)}, {0, WM_SETFOCUS, Win(1)}},
         kFocusAndLife,
         0},
        {"SetWindowPos(SWP_HIDEWINDOW) hides without WM_SHOWWINDOW and leaves the focus",
         nullptr,
         [](Tree& t) {
             // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
             // Unlike ShowWindow, this leaves the focus with the hidden window, hence focusAfter
             // 1.
             SetWindowPos(t.a, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
         },
         {{1, WM_WINDOWPOSCHANGED}},
         {WM_SHOWWINDOW, WM_KILLFOCUS, WM_SETFOCUS, WM_WINDOWPOSCHANGED},
         1},
        {"the focus of a destroyed frame is nobody's",
         nullptr,
         [](Tree& t) { DestroyWindow(t.frame); },
         {{1, WM_KILLFOCUS, Win(kNoWindow)}, {0, WM_DESTROY}, {1, WM_DESTROY}, {1, WM_NCDESTROY}, {0, WM_NCDESTROY}},
         kFocusAndLife,
         kNoWindow},
    });
}

TEST(WindowSequence, TheCaptureEndsBetweenWmDestroyAndWmNcDestroy) {
    // The focus messages are left out on purpose: a has the focus in these cases and loses it too,
    // which the final focus on the frame covers.
    const std::vector<UINT> watched = {WM_DESTROY, WM_CAPTURECHANGED, WM_NCDESTROY};
    RunCases({
        {"the window holding the capture",
         [](Tree& t) { SetCapture(t.a); },
         [](Tree& t) { DestroyWindow(t.a); },
         {{1, WM_DESTROY}, {1, WM_CAPTURECHANGED, Val(0), Win(kNoWindow)}, {1, WM_NCDESTROY}},
         watched,
         0},
        {"a child of the destroyed window holding it",
         [](Tree& t) {
             t.b = MakeChild(t.a, 2, 0, 0, 10, 10);
             // The capture is held one level below the window being destroyed, so its loss must
             // come between the child's own WM_DESTROY and WM_NCDESTROY, not the parent's.
             SetCapture(t.b);
         },
         [](Tree& t) { DestroyWindow(t.a); },
         {{1, WM_DESTROY},
          {2, WM_DESTROY},
          {2, WM_CAPTURECHANGED, Val(0), Win(kNoWindow)},
          {2, WM_NCDESTROY},
          {1, WM_NCDESTROY}},
         watched,
         0},
    });
}

// In every disabling case WM_CANCELMODE comes first and WM_ENABLE last, with the loss of capture
// or focus between them. Unlike hiding, disabling hands the focus to nobody, so the third case
// ends with no focus at all.
TEST(WindowSequence, DisablingCancelsTheModeThenSaysSo) {
    const std::vector<UINT> watched = {WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_ENABLE};
    RunCases({
        {"without the capture WM_CANCELMODE still comes first",
         [](Tree& t) { SetFocus(t.frame); },
         [](Tree& t) { EnableWindow(t.a, FALSE); },
         {{1, WM_CANCELMODE}, {1, WM_ENABLE, Val(FALSE)}},
         watched,
         0},
        {"the capture goes with the default answer to WM_CANCELMODE",
         [](Tree& t) {
             // Moves the focus away from a, so that no WM_KILLFOCUS mixes with the capture
             // messages.
             SetFocus(t.frame);
             SetCapture(t.a);
         },
         [](Tree& t) { EnableWindow(t.a, FALSE); },
         {{1, WM_CANCELMODE}, {1, WM_CAPTURECHANGED, Val(0), Win(kNoWindow)}, {1, WM_ENABLE, Val(FALSE)}},
         watched,
         0},
        {"a disabled window keeps no focus",
         nullptr,
         [](Tree& t) { EnableWindow(t.a, FALSE); },
         {{1, WM_CANCELMODE}, {1, WM_KILLFOCUS, Win(kNoWindow)}, {1, WM_ENABLE, Val(FALSE)}},
         watched,
         kNoWindow},
        {"a child holding the capture loses it when its parent is disabled",
         [](Tree& t) {
             // WM_CANCELMODE goes to the disabled parent alone, yet the capture of this child ends
             // as well.
             t.b = MakeChild(t.a, 2, 0, 0, 10, 10);
             SetFocus(t.frame);
             SetCapture(t.b);
         },
         [](Tree& t) { EnableWindow(t.a, FALSE); },
         {{1, WM_CANCELMODE}, {2, WM_CAPTURECHANGED, Val(0), Win(kNoWindow)}, {1, WM_ENABLE, Val(FALSE)}},
         watched,
         0},
        {"enabling again sends WM_ENABLE alone",
         [](Tree& t) { EnableWindow(t.a, FALSE); },
         [](Tree& t) { EnableWindow(t.a, TRUE); },
         {{1, WM_ENABLE, Val(TRUE)}},
         watched,
         kNoWindow},
    });
}

// Leaves out the creation and show messages; the creation case passes an empty list instead and is
// judged by its own expected messages.
const std::vector<UINT> kPlacement = {WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};

// Each case changes one thing against the starting place and size of a: (1, 2) with 40 by 20 is a
// move, (10, 10) with 41 by 20 a resize, and the same four numbers are no change and send nothing.
// The packed values are x and y for WM_MOVE and width and height for WM_SIZE.
TEST(WindowSequence, PlacementMessagesComeAsWindowsSendsThem) {
    RunCases({
        {"creation: WM_SIZE, then WM_MOVE, then the window is shown",
         nullptr,
         [](Tree& t) { t.b = MakeChild(t.frame, 2, 3, 4, 20, 10); },
         {{2, WM_NCCREATE},
          {2, WM_CREATE},
          {2, WM_SIZE, Val(SIZE_RESTORED), Val(MAKELPARAM(20, 10))},
          {2, WM_MOVE, Val(0), Val(MAKELPARAM(3, 4))},
          {2, WM_SHOWWINDOW, Val(TRUE)}},
         {},
         1},
        {"SetWindowPos: WM_WINDOWPOSCHANGED, then WM_MOVE and WM_SIZE",
         nullptr,
         [](Tree& t) { SetWindowPos(t.a, nullptr, 5, 6, 30, 15, SWP_NOZORDER); },
         {{1, WM_WINDOWPOSCHANGED},
          {1, WM_MOVE, Val(0), Val(MAKELPARAM(5, 6))},
          {1, WM_SIZE, Val(SIZE_RESTORED), Val(MAKELPARAM(30, 15))}},
         kPlacement,
         1},
        {"MoveWindow to a new place only: no WM_SIZE",
         nullptr,
         [](Tree& t) { MoveWindow(t.a, 1, 2, 40, 20, TRUE); },
         {{1, WM_WINDOWPOSCHANGED}, {1, WM_MOVE, Val(0), Val(MAKELPARAM(1, 2))}},
         kPlacement,
         1},
        {"MoveWindow to a new size only: no WM_MOVE",
         nullptr,
         [](Tree& t) { MoveWindow(t.a, 10, 10, 41, 20, TRUE); },
         {{1, WM_WINDOWPOSCHANGED}, {1, WM_SIZE, Val(SIZE_RESTORED), Val(MAKELPARAM(41, 20))}},
         kPlacement,
         1},
        {"nothing changed: nothing sent",
         nullptr,
         [](Tree& t) { MoveWindow(t.a, 10, 10, 40, 20, TRUE); },
         {},
         kPlacement,
         1},
        {"a new place in the z-order only: WM_WINDOWPOSCHANGED alone",
         [](Tree& t) { t.b = MakeChild(t.frame, 2, 60, 10, 10, 10); },
         [](Tree& t) { SetWindowPos(t.b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         {{2, WM_WINDOWPOSCHANGED}},
         kPlacement,
         1},
    });
}

}  // namespace
