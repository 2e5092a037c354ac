// The spin button and the spin edit: values rounded, clamped, stepped and
// wrapped; the text read and rewritten; keys; and the auto-repeat of a held
// button, driven tick by tick.

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/controls.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "toolkit/controls/up_down_edit.h"

namespace {

// Exercises the number behind the spin button and the text in its edit, which follow each other
// but not at all times. Typing updates the value at once, while the text is rewritten later, when
// the focus leaves, or at once when a step or clamp changes it. Tests send keys to the edit and
// mouse and timer messages straight to the button, so the auto-repeat runs without real time
// passing. The parent records the notifications, and a second edit gives the focus somewhere to
// go.
class Spin : public EntryFieldTest {
protected:
    void SetUp() override {
        EntryFieldTest::SetUp();
        ASSERT_TRUE(
            edit_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{20, 20, 140, 42}, &parent_, 7));
        other_ = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 200, 20, 80, 22, parent_.m_hWnd, 8,
                                nullptr, nullptr);
    }
    C3DUpDown& spin() { return *edit_.GetSpinButton(); }
    // A press on the spin's upper or lower half.
    void Press(bool up) {
        RECT r;
        spin().GetClientRect(&r);
        // Clearing the capture first lets a test tell from GetCapture whether this press was
        // accepted.
        SetCapture(nullptr);
        spin().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, up ? 2 : r.bottom - 3));
    }

    RecordingParent parent_{400, 200};
    RecordedAlerts alerts_;
    C3DUpDownEdit edit_;
    HWND other_ = nullptr;
};

TEST_F(Spin, TextIsReadRoundedAndWrittenBackInTheSpinsForm) {
    edit_.SetRange(0, 1);
    edit_.SetStep(0.001);
    // In percent mode the value is a fraction and the text is 100 times it, so the range 0 to 1
    // reads as 0 to 100.
    edit_.SetPercent(1);
    edit_.SetDecimals(1);
    edit_.SetRoundingMode(kSpinRoundValue);
    edit_.SetFocus();
    edit_.SetSel(0, -1);
    DeliverText(edit_.m_hWnd, "12.34");
    // 12.34 percent is 0.1234, and the nearest multiple of 0.001 is 0.123.
    EXPECT_DOUBLE_EQ(spin().m_value, 0.123) << "typing moves the value, rounded to the step";
    EXPECT_EQ(edit_.GetWindowText(), "12.34") << "without rewriting the text under the caret";
    ::SetFocus(other_);
    EXPECT_EQ(edit_.GetWindowText(), "12.3") << "rewritten when the focus leaves";

    edit_.SetFocus();
    edit_.SetWindowText("12..3");
    EXPECT_DOUBLE_EQ(spin().m_value, 0.123) << "a text that is no number leaves the value";
    EXPECT_EQ(edit_.GetWindowText(), "12..3");
    ::SetFocus(other_);
    EXPECT_EQ(edit_.GetWindowText(), "12.3");
    edit_.SetWindowText("250,000,000");
    // As a percentage this is 2,500,000, far above the upper bound of 1. The clamp rewrites the
    // text at once, even though the edit does not have the focus.
    EXPECT_DOUBLE_EQ(spin().m_value, 1) << "no largest amount: clamped to the range";
    EXPECT_EQ(edit_.GetWindowText(), "100.0");
}

// A value the spin would move by more than the field's own rounding stays as
// typed when the focus leaves, for the field's exchange to refuse with a
// message; what the field holds is rewritten in its form as before.
TEST_F(Spin, AValueOffACoarseStepOrAWholeFieldsFractionIsLeftAsTyped) {
    // For 5.25 the value is 0.0525, and steps of 0.005 would move it a quarter of a percent, more
    // than one decimal of rounding explains, so the text stays. For 12.34 the move is 0.04
    // percent, within the rounding to one decimal, so the text becomes 12.3.
    const struct {
        const char* why;
        double step;
        int decimals;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"a return field's half-percent steps", 0.005, 1, "5.25", "5.25"},
        {"a multiple of the step", 0.005, 1, "5.5", "5.5"},
        {"a multiple typed with more decimals", 0.005, 1, "5.50", "5.5"},
        {"a whole-percent field's fraction", 0.01, 0, "7.5", "7.5"},
        {"a whole percent", 0.01, 0, "8", "8"},
        {"one decimal on a step of the last decimal: the field's rounding", 0.001, 1, "12.34", "12.3"},
    };
    edit_.SetRange(0, 1);
    edit_.SetPercent(1);
    edit_.SetRoundingMode(kSpinRoundValue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        edit_.SetStep(c.step);
        edit_.SetDecimals(c.decimals);
        edit_.SetFocus();
        edit_.SetSel(0, -1);
        DeliverText(edit_.m_hWnd, c.typed);
        ::SetFocus(other_);
        EXPECT_EQ(edit_.GetWindowText(), c.shown);
    }
}

// Ctrl+A selects the whole text, so the next key replaces it.
TEST_F(Spin, CtrlASelectsAll) {
    edit_.SetRange(0, 100);
    edit_.SetWindowText("45");
    edit_.SetFocus();
    // The caret goes to the end with nothing selected, so without Ctrl+A the 7 would be added
    // after 45.
    edit_.SetSel(2, 2);
    DeliverKey(edit_.m_hWnd, 'A', "\x01", MK_CONTROL);
    DeliverText(edit_.m_hWnd, "7");
    EXPECT_EQ(edit_.GetWindowText(), "7");
}

TEST_F(Spin, SteppingSnapsRoundsClampsAndWraps) {
    // Without a buddy: nothing reads the value back from a text.
    C3DUpDown s;
    ASSERT_TRUE(s.Create(WS_CHILD | WS_VISIBLE, RECT{300, 100, 316, 130}, &parent_, 20, nullptr));
    // Snapping goes to the next multiple of the step and does not add a whole step: from 0.12, up
    // gives 0.15 and not 0.17, and down gives 0.10.
    s.m_rounding = kSpinSnapSteps;
    s.SetRange(0, 10);
    s.SetStep(0.05);
    s.m_value = 0.12;
    EXPECT_TRUE(s.StepUp());
    EXPECT_NEAR(s.m_value, 0.15, 1e-12);
    s.m_value = 0.12;
    EXPECT_TRUE(s.StepDown());
    EXPECT_NEAR(s.m_value, 0.1, 1e-12);
    s.m_rounding = kSpinRoundValue;
    // 0.12 / 0.05 is 2.4 steps, which rounds to 2 and so to 0.1.
    s.SetValue(0.12, FALSE);
    EXPECT_NEAR(s.m_value, 0.1, 1e-12) << "mode 1 rounds to the nearest step";

    s.SetRange(100, 0);
    EXPECT_LT(s.m_step, 0) << "bounds given high first make the step negative";
    s.SetValue(50, FALSE);
    s.StepUp();
    // The step is now -0.05, so stepping up gives 50 - 0.05 = 49.95.
    EXPECT_NEAR(s.m_value, 49.95, 1e-9) << "up moves toward the second bound";
    // 0 is the second bound here and therefore the end of the way up, although it is the smaller
    // number.
    s.SetValue(0, FALSE);
    EXPECT_FALSE(s.CanStepUp());
    EXPECT_FALSE(s.StepUp()) << "no step past a bound";
    EXPECT_DOUBLE_EQ(s.m_value, 0);
    s.m_wrap = 1;
    EXPECT_TRUE(s.CanStepUp());
    EXPECT_TRUE(s.StepUp());
    EXPECT_DOUBLE_EQ(s.m_value, 100) << "wrapping continues at the other bound";
}

TEST_F(Spin, KeysPassNumbersAndStepWithTheArrows) {
    edit_.SetRange(0, 10);
    edit_.SetFocus();
    edit_.SetSel(0, -1);
    DeliverText(edit_.m_hWnd, "-3");
    // -3 lies below the range of 0 to 10, but the field still shows what was typed while it has
    // the focus.
    EXPECT_EQ(edit_.GetWindowText(), "-3") << "the minus sign passes";
    DeliverText(edit_.m_hWnd, "$");
    EXPECT_EQ(alerts_.beeps.size(), 1u);
    EXPECT_EQ(parent_.Commands(kCalcCharRejected), 1);
    parent_.rejectAnswer = -1;
    DeliverText(edit_.m_hWnd, "$");
    // The count is cumulative, so staying at 1 means that the second rejected character was
    // silent.
    EXPECT_EQ(alerts_.beeps.size(), 1u) << "no beep when the parent answers -1";

    edit_.SetWindowText("4");
    parent_.Clear();
    DeliverKey(edit_.m_hWnd, VK_UP, "");
    EXPECT_EQ(edit_.GetWindowText(), "5");
    DeliverKey(edit_.m_hWnd, VK_DOWN, "");
    DeliverKey(edit_.m_hWnd, VK_DOWN, "");
    EXPECT_EQ(edit_.GetWindowText(), "3");
    PumpMessages();
    // The text goes 4, 5, 4, 3. The notifications are counted only after pumping, since they may
    // be posted.
    EXPECT_EQ(parent_.Commands(kSpinValueChanged), 3) << "each arrow tells the parent";
}

TEST_F(Spin, AHeldButtonRepeatsFasterAndFasterButNeverUnder50Ms) {
    edit_.SetRange(0, 1000);
    edit_.SetStep(1);
    C3DUpDown& s = spin();
    Press(true);
    ASSERT_EQ(GetCapture(), s.m_hWnd);
    // The 0 stands for the press itself; the loop adds the simulated time of each later change.
    std::vector<int> changes = {0};
    int now = 0;
    double last = s.m_value;
    for (int tick = 0; tick < 40; ++tick) {
        // The interval is read before the tick, because handling the tick may shorten it for the
        // next one.
        now += static_cast<int>(s.m_repeatInterval);
        s.SendMessage(WM_TIMER, kSpinRepeatTimer);
        if (s.m_value != last) changes.push_back(now);
        last = s.m_value;
        EXPECT_GE(s.m_repeatInterval, kSpinFastestDelay);
    }
    // The gaps are 500 for the first wait, then 150 twice, then 112 three times. Only ticks that
    // changed the value are listed.
    const std::vector<int> expected = {0, 500, 650, 800, 912, 1024, 1136};
    ASSERT_GE(changes.size(), expected.size());
    EXPECT_EQ(std::vector<int>(changes.begin(), changes.begin() + 7), expected);
    EXPECT_EQ(s.m_repeatInterval, kSpinFastestDelay);

    RECT r;
    s.GetClientRect(&r);
    // The button is still held and captured, but the pointer is now over the lower half while the
    // press began on the upper one.
    s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, r.bottom - 2));
    const double paused = s.m_value;
    s.SendMessage(WM_TIMER, kSpinRepeatTimer);
    EXPECT_EQ(s.m_value, paused) << "off the pressed half the repeat pauses";
    s.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(4, 2));
    s.SendMessage(WM_TIMER, kSpinRepeatTimer);
    EXPECT_GT(s.m_value, paused) << "and goes on when the pointer comes back";

    parent_.Clear();
    s.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 2));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(s.m_repeatTimer, 0u);
    EXPECT_EQ(parent_.Commands(kSpinValueChanged), 1) << "the end of the press reaches the parent through the edit";
}

TEST_F(Spin, APressAtABoundDoesNothing) {
    edit_.SetRange(0, 10);
    edit_.SetWindowText("10");
    Press(true);
    // No capture means that the press was refused outright, so there is no held button to repeat.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_DOUBLE_EQ(spin().m_value, 10);
    Press(false);
    EXPECT_DOUBLE_EQ(spin().m_value, 9);
    // Ends the accepted second press, so the button is not left captured when the fixture is torn
    // down.
    spin().SendMessage(WM_LBUTTONUP, 0, 0);
}

}  // namespace
