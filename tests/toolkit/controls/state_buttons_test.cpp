// Check boxes and radio buttons of the toolkit: their states by button type,
// the check messages, the mouse and the space bar, the radio group, and the
// box images they draw.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/toolkit_globals.h"

namespace {

// BoxInside is compared with these two: white is the raised, enabled box, and kFace the box while
// it is pressed. The label test also expects kFace behind an opaque caption.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);

// Logs every OnStateChanged call. BM_GETCHECK gives just the resulting state, so the log is what
// tells a state that was set again from one that changed.
class WatchedCheckBox : public C3DCheckBox {
public:
    void OnStateChanged(BOOL on) override { changes.push_back(on); }
    std::vector<BOOL> changes;
};

// Gives each test a fresh dialog that records the commands its buttons send. The fixture owns the
// button objects through buttons_, and the tests work with the raw pointers that Add returns.
class StateButtons : public testing::Test {
protected:
    void SetUp() override {
        dialog_ = MakeRecordingDialog(300, 200);
        ASSERT_NE(dialog_, nullptr);
    }
    // The button objects go first, so none of them outlives the dialog that is their parent.
    void TearDown() override {
        buttons_.clear();
        DestroyWindow(dialog_);
    }
    // Creates a button 140 wide and 20 high at x 10. The height matters: the pixel tests derive
    // the box's top from it. The returned pointer belongs to buttons_ and stays valid until
    // TearDown, even after a test has destroyed the button's window.
    template <typename T>
    T* Add(int id, DWORD style, int y, const char* text = "Option") {
        auto button = std::make_unique<T>();
        T* raw = button.get();
        raw->Create(text, WS_CHILD | WS_VISIBLE | style, RECT{10, y, 150, y + 20}, CWnd::FromHandle(dialog_),
                    static_cast<UINT>(id));
        buttons_.push_back(std::move(button));
        return raw;
    }
    // Pumps first, so that commands still waiting in the queue are counted too. Code 0 is
    // BN_CLICKED. The list is not emptied here, so the count runs from the last time a test
    // cleared it.
    int Clicks(int id) {
        PumpMessages();
        int n = 0;
        for (const RecordedCommand& c : RecordedCommands()) n += c.id == id && c.code == 0 ? 1 : 0;
        return n;
    }
    // A pixel inside the box, away from the mark: white unless pressed or disabled.
    COLORREF BoxInside(HWND button) { return GetWindowPicturePixel(button, 3, (20 - 15) / 2 + 1 + 3); }

    HWND dialog_ = nullptr;
    std::vector<std::unique_ptr<CWnd>> buttons_;
};

TEST_F(StateButtons, ClicksMoveAutomaticBoxesThroughTheirStatesAndAlwaysNotify) {
    struct Case {
        DWORD type;
        std::vector<int> states;  // after each click
        const char* why;
    };
    // The automatic types step to the next state and wrap after their last one: two clicks bring
    // the two-state box back to 0, and the tri-state box needs three. The plain types stay at 0
    // and leave any change to their parent.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}, "automatic two-state box"},
        {BS_AUTO3STATE, {1, 2, 0}, "automatic tri-state box"},
        {BS_CHECKBOX, {0, 0}, "plain box: only the click"},
        {BS_3STATE, {0, 0}, "plain tri-state box: only the click"},
    };
    int id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        C3DCheckBox* box = Add<C3DCheckBox>(++id, c.type, 10);
        // Cleared once the box exists, so the count below covers this case's clicks alone.
        RecordedCommands().clear();
        for (int expected : c.states) {
            DeliverClick(box->GetSafeHwnd(), 30, 10);
            EXPECT_EQ(box->SendMessage(BM_GETCHECK), expected);
        }
        EXPECT_EQ(Clicks(id), static_cast<int>(c.states.size()));
        // back() on an empty vector is undefined, so the test has to stop here if no command
        // arrived.
        ASSERT_FALSE(RecordedCommands().empty());
        EXPECT_EQ(RecordedCommands().back().control, box->GetSafeHwnd());
        box->DestroyWindow();
    }
}

// The rule under test: a value from 0 up to the state count less one is taken as it is, -1 steps
// to the next state, and anything else gives 0. For a two-state box at 1, -1 leads to 2, which
// equals the count and so wraps to 0.
TEST_F(StateButtons, SetCheckKeepsTheStateAmongTheButtonsStates) {
    struct Case {
        DWORD type;
        int from;
        WPARAM check;
        int expected;
        bool notified;
        const char* why;
    };
    // WPARAM is unsigned, so the negative values arrive as very large numbers. The box must still
    // tell -1, the step, from -5, which counts as out of range.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, 0, 1, 1, true, "a state of the box"},
        {BS_AUTOCHECKBOX, 1, 2, 0, true, "the state count is 0"},
        {BS_AUTOCHECKBOX, 1, 7, 0, true, "beyond the states: 0, never past the box images"},
        {BS_AUTOCHECKBOX, 0, static_cast<WPARAM>(-1), 1, true, "-1: the next state"},
        {BS_AUTOCHECKBOX, 1, static_cast<WPARAM>(-1), 0, true, "the next state after the last is 0"},
        {BS_AUTOCHECKBOX, 1, 1, 1, false, "the same state again changes nothing"},
        {BS_AUTO3STATE, 0, 2, 2, true, "a tri-state box has a third state"},
        {BS_AUTO3STATE, 2, 3, 0, true, "its state count is 3"},
        {BS_AUTO3STATE, 1, static_cast<WPARAM>(-5), 0, true, "below -1: 0"},
    };
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WatchedCheckBox* box = Add<WatchedCheckBox>(++id, c.type, 10);
        // Setting the starting state may itself be reported, so the log is emptied afterwards and
        // holds just what BM_SETCHECK causes.
        box->SetState(c.from);
        box->changes.clear();
        EXPECT_EQ(box->SendMessage(BM_SETCHECK, c.check), 0);
        EXPECT_EQ(box->SendMessage(BM_GETCHECK), c.expected);
        EXPECT_EQ(box->changes.size(), c.notified ? 1u : 0u);
        // The second condition keeps changes[0] from being read when the size check above has
        // already failed. The reported value is on or off, not the state: state 2 of a tri-state
        // box is reported as 1.
        if (c.notified && !box->changes.empty()) {
            EXPECT_EQ(box->changes[0], c.expected != 0);
        }
        box->DestroyWindow();
    }
}

// BM_GETSTATE adds the check state, 4 while pressed and 8 while focused. A checked box under the
// mouse gives 1 + 4 + 8 = 13; the release unchecks it and ends the press, which leaves 8. The
// mouse capture lasts from press to release.
TEST_F(StateButtons, TheStateWordCountsPressAndFocus) {
    C3DCheckBox* box = Add<C3DCheckBox>(400, BS_AUTOCHECKBOX, 10);
    box->SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(box->SendMessage(BM_GETSTATE), 1);
    DeliverMouseDown(box->GetSafeHwnd(), 30, 10);
    EXPECT_EQ(box->SendMessage(BM_GETSTATE), 1 + 4 + 8) << "pressed and focused";
    EXPECT_EQ(GetCapture(), box->GetSafeHwnd());
    box->SendMessage(BM_SETSTATE, 0);
    EXPECT_EQ(box->SendMessage(BM_GETSTATE), 13) << "BM_SETSTATE is ignored";
    DeliverMouseUp(box->GetSafeHwnd(), 30, 10);
    EXPECT_EQ(box->SendMessage(BM_GETSTATE), 0 + 8) << "clicked to 0, still focused";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(StateButtons, APressReleasedOutsideIsNoClickAndComingBackShowsThePress) {
    C3DCheckBox* box = Add<C3DCheckBox>(401, BS_AUTOCHECKBOX, 10);
    HWND hwnd = box->GetSafeHwnd();
    PaintNow(dialog_);
    // The sampled pixel is at (3, 6): a box 15 high centred in 20 starts at y 2, and 1 + 3 more
    // steps inside it.
    EXPECT_EQ(BoxInside(hwnd), kWhite);
    RecordedCommands().clear();
    DeliverMouseDown(hwnd, 30, 10);
    EXPECT_EQ(BoxInside(hwnd), kFace) << "pressed";
    // y 60 is below the button, which is 20 high, while x stays within it.
    DeliverMouseMove(hwnd, 30, 60);
    EXPECT_EQ(BoxInside(hwnd), kWhite) << "off the button the box is raised";
    DeliverMouseMove(hwnd, 30, 10);
    EXPECT_EQ(BoxInside(hwnd), kFace) << "back on it, pressed again";
    // The pointer leaves again before the release. What decides is where the button is let go, not
    // that the pointer had come back in between.
    DeliverMouseMove(hwnd, 30, 60);
    DeliverMouseUp(hwnd, 30, 60);
    EXPECT_EQ(Clicks(401), 0);
    EXPECT_EQ(box->SendMessage(BM_GETCHECK), 0);
    EXPECT_EQ(BoxInside(hwnd), kWhite);
}

// The held button is a physical one, left or right, and the swap setting decides which of them is
// primary. A space pressed while the primary one is down must neither click nor change the state.
TEST_F(StateButtons, SpaceClicksUnlessThePrimaryMouseButtonIsDown) {
    struct Case {
        BOOL swapped;
        int held;  // mouse button held elsewhere: 0 none, 1 left, 2 right
        bool clicks;
        const char* why;
    };
    const Case cases[] = {
        {FALSE, 0, true, "no mouse button down"},
        {FALSE, 1, false, "the left button is the primary one"},
        {FALSE, 2, true, "the right button is not"},
        {TRUE, 2, false, "swapped: the right button is the primary one"},
        {TRUE, 1, true, "swapped: the left one is not"},
    };
    C3DCheckBox* box = Add<C3DCheckBox>(402, BS_AUTOCHECKBOX, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetMouseButtonsSwapped(c.swapped);
        // Undoes the check left by the case before, so that a click always shows as 1.
        box->SendMessage(BM_SETCHECK, 0);
        SetFocus(box->GetSafeHwnd());
        RecordedCommands().clear();
        // The point (250, 150) is on the bare dialog, outside the check box, so the box itself is
        // not pressed.
        if (c.held) DeliverMouseDown(dialog_, 250, 150, c.held);
        // The press on the dialog may have moved the focus, and the key has to find it on the box.
        SetFocus(box->GetSafeHwnd());
        DeliverKey(box->GetSafeHwnd(), VK_SPACE, " ");
        if (c.held) DeliverMouseUp(dialog_, 250, 150, c.held);
        EXPECT_EQ(Clicks(402), c.clicks ? 1 : 0);
        EXPECT_EQ(box->SendMessage(BM_GETCHECK), c.clicks ? 1 : 0);
    }
    // The swap setting is not part of the fixture, so the tests that follow would inherit it if it
    // were left on.
    SetMouseButtonsSwapped(FALSE);
}

// WS_GROUP opens a group that runs up to the next button with that style, so 501 to 504 form one
// group and 505 begins another.
TEST_F(StateButtons, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroup) {
    C3DRadioBtn* first = Add<C3DRadioBtn>(501, BS_AUTORADIOBUTTON | WS_GROUP, 10);
    C3DRadioBtn* second = Add<C3DRadioBtn>(502, BS_AUTORADIOBUTTON, 32);
    C3DRadioBtn* disabled = Add<C3DRadioBtn>(503, BS_AUTORADIOBUTTON | WS_DISABLED, 54);
    C3DRadioBtn* plain = Add<C3DRadioBtn>(504, BS_RADIOBUTTON, 76);
    C3DRadioBtn* nextGroup = Add<C3DRadioBtn>(505, BS_AUTORADIOBUTTON | WS_GROUP, 98);
    // All but the first start checked. A 0 seen later therefore comes from the click, and a 1
    // shows that the click spared that button.
    for (C3DRadioBtn* b : {first, second, disabled, plain, nextGroup}) b->SetState(1);
    first->SetState(0);
    DeliverClick(first->GetSafeHwnd(), 30, 10);
    EXPECT_EQ(first->SendMessage(BM_GETCHECK), 1) << "the clicked one";
    EXPECT_EQ(second->SendMessage(BM_GETCHECK), 0) << "another automatic one";
    EXPECT_EQ(disabled->SendMessage(BM_GETCHECK), 1) << "a disabled one keeps its state";
    EXPECT_EQ(plain->SendMessage(BM_GETCHECK), 1) << "a plain radio button keeps its state";
    EXPECT_EQ(nextGroup->SendMessage(BM_GETCHECK), 1) << "another group is left alone";
    EXPECT_EQ(Clicks(501), 1);

    // Starts from 0, so a plain button that checked itself would show up as 1.
    plain->SetState(0);
    DeliverClick(plain->GetSafeHwnd(), 30, 10);
    EXPECT_EQ(plain->SendMessage(BM_GETCHECK), 0) << "a plain radio button only notifies";
    EXPECT_EQ(first->SendMessage(BM_GETCHECK), 1);
    EXPECT_EQ(Clicks(504), 1);
}

// The tab stop follows the check: BM_SETCHECK gives WS_TABSTOP to the button it checks and takes
// it from the one it unchecks. The style starts on the first button and has to end on the second.
TEST_F(StateButtons, TheCheckedRadioButtonIsItsGroupsTabStop) {
    C3DRadioBtn* first = Add<C3DRadioBtn>(701, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10);
    C3DRadioBtn* second = Add<C3DRadioBtn>(702, BS_AUTORADIOBUTTON, 32);
    second->SendMessage(BM_SETCHECK, BST_CHECKED);
    first->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_EQ(second->GetStyle() & WS_TABSTOP, static_cast<DWORD>(WS_TABSTOP));
    EXPECT_EQ(first->GetStyle() & WS_TABSTOP, 0u);
    EXPECT_EQ(GetNextDlgTabItem(dialog_, nullptr, FALSE), second->GetSafeHwnd()) << "the dialog enters the group there";
}

TEST_F(StateButtons, AHiddenRadioButtonOutsideTheGroupWalkStillEndsItsClick) {
    C3DRadioBtn* first = Add<C3DRadioBtn>(601, BS_AUTORADIOBUTTON | WS_GROUP, 10);
    C3DRadioBtn* second = Add<C3DRadioBtn>(602, BS_AUTORADIOBUTTON, 32);
    C3DRadioBtn* hidden = Add<C3DRadioBtn>(603, BS_AUTORADIOBUTTON, 54);
    hidden->ShowWindow(SW_HIDE);
    first->SetState(1);
    second->SetState(1);

    // The walk never comes back to a hidden button; without a bound it would
    // run for ever.
    std::atomic<bool> done{false};
    // A walk without end would keep SendMessage from returning, and no assertion could then fail.
    // The watchdog polls 100 times at 100 ms, 10 seconds in all, and then ends the whole process,
    // since it cannot stop the main thread's loop.
    std::thread watchdog([&done] {
        for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            std::fprintf(stderr, "the radio group walk did not end within 10 seconds\n");
            std::_Exit(1);
        }
    });
    // The messages go straight to the window, because a hidden window gets no mouse input from the
    // system. An LPARAM of 0 is the point (0, 0), inside the button, so the release counts as a
    // click.
    hidden->SendMessage(WM_LBUTTONDOWN, 0, 0);
    hidden->SendMessage(WM_LBUTTONUP, 0, 0);
    // Must be set before the join, or the join would wait until the watchdog gave up and ended the
    // process.
    done = true;
    watchdog.join();

    EXPECT_EQ(hidden->SendMessage(BM_GETCHECK), 1) << "the clicked button is checked";
    EXPECT_EQ(first->SendMessage(BM_GETCHECK), 0);
    EXPECT_EQ(second->SendMessage(BM_GETCHECK), 0);
}

TEST_F(StateButtons, ATransparentLabelShowsWhatLiesBeneathAndClearsItsFocusMark) {
    // A white frame under the buttons, as the pages' panels lie under theirs.
    auto frame = std::make_unique<C3DFrmAbout>();
    // The frame is a child of the dialog like the buttons, not their parent, so a transparent
    // label has to show the picture of a sibling.
    frame->Create("", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, RECT{0, 0, 200, 90}, CWnd::FromHandle(dialog_), 800);
    buttons_.push_back(std::move(frame));
    C3DRadioBtn* radio = Add<C3DRadioBtn>(801, BS_AUTORADIOBUTTON, 20, "Yes");
    C3DCheckBox* box = Add<C3DCheckBox>(802, BS_AUTOCHECKBOX, 50, "Smoker");
    // The list type is spelled out because a radio button pointer and a check box pointer give a
    // braced list no common type to deduce.
    for (C3DStateBtn* b : std::initializer_list<C3DStateBtn*>{radio, box}) {
        SCOPED_TRACE(b->GetWindowText());
        HWND hwnd = b->GetSafeHwnd();
        // The area right of the box, 122 by 20, or 2440 pixels. Each one that is not white belongs
        // to the caption or the focus mark.
        const RECT text{18, 0, 140, 20};
        const int all = (text.right - text.left) * (text.bottom - text.top);
        // Assigning the field repaints nothing by itself, so the dialog is invalidated by hand
        // after each change.
        b->m_transparent = 0;
        ::InvalidateRect(dialog_, nullptr, TRUE);
        PaintNow(dialog_);
        EXPECT_EQ(GetWindowPicturePixel(hwnd, 120, 10), kFace) << "an opaque label fills its face colour";
        b->m_transparent = 1;
        ::InvalidateRect(dialog_, nullptr, TRUE);
        PaintNow(dialog_);
        EXPECT_EQ(GetWindowPicturePixel(hwnd, 120, 10), kWhite) << "the frame beside the text";
        const int marked = all - CountPixels(hwnd, text, kWhite);
        EXPECT_GT(marked, 0) << "the caption";
        b->SetFocus();
        PaintNow(dialog_);
        EXPECT_GT(all - CountPixels(hwnd, text, kWhite), marked) << "the focus mark";
        ::SetFocus(dialog_);
        PaintNow(dialog_);
        // The count must return to exactly its earlier value. A label that drew its caption again
        // without restoring what lies beneath would keep traces of the focus mark.
        EXPECT_EQ(all - CountPixels(hwnd, text, kWhite), marked) << "the focus mark gone";
        b->EnableWindow(FALSE);
        PaintNow(dialog_);
        EXPECT_EQ(GetWindowPicturePixel(hwnd, 120, 10), kWhite) << "disabled, still the frame";
    }
}

TEST_F(StateButtons, BoxesWithoutIconsComeFromTheFaceStrip) {
    // A strip of 9 cells of 14 x 15 in two rows: the top row for colour
    // displays, each cell of its own colour.
    MemoryCanvas strip(9 * 14, 30, RGB(0, 0, 0));
    // The colour encodes the cell number, so a wrong pixel tells which cell was drawn: top(4) is
    // RGB(90, 0, 0) and bottom(1) is RGB(0, 30, 0). The highest cell, 8, gives 170, which still
    // fits a colour byte.
    auto top = [](int cell) { return RGB(20 * cell + 10, 0, 0); };
    auto bottom = [](int cell) { return RGB(0, 20 * cell + 10, 0); };
    for (int cell = 0; cell < 9; ++cell) {
        for (int row = 0; row < 2; ++row) {
            HBRUSH b = CreateSolidBrush(row == 0 ? top(cell) : bottom(cell));
            RECT r{cell * 14, row * 15, cell * 14 + 14, row * 15 + 15};
            FillRect(strip.dc(), &r, b);
            DeleteObject(b);
        }
    }
    HBITMAP faces = strip.CopyBitmap();
    CToolkitGlobals& globals = ToolkitGlobals();
    // The toolkit globals are shared with the other tests, so both values are put back at the end.
    const HBITMAP savedFaces = globals.m_checkFaces;
    const BOOL savedColour = globals.m_colorDisplay;
    globals.m_checkFaces = faces;

    C3DCheckBox* box = Add<C3DCheckBox>(700, BS_AUTO3STATE, 10);
    box->m_useIcons = 0;
    struct Case {
        int state;
        BOOL pushed;
        BOOL enabled;
        BOOL colour;
        COLORREF expected;
        const char* why;
    };
    // The cell number is three times the row plus the state, with row 0 normal, 1 pressed and 2
    // disabled. A pressed box in state 1 takes cell 3 + 1 = 4, a disabled one in state 2 takes 6 +
    // 2 = 8.
    const Case cases[] = {
        {0, 0, 1, 1, top(0), "normal row"},
        {2, 0, 1, 1, top(2), "the third state"},
        {1, 1, 1, 1, top(3 + 1), "pressed row: three cells per row"},
        {2, 0, 0, 1, top(6 + 2), "disabled row"},
        {1, 0, 1, 0, bottom(1), "a display without pure colours: the lower row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        globals.m_colorDisplay = c.colour;
        box->SetState(c.state);
        box->EnableWindow(c.enabled);
        box->SetPushed(c.pushed);
        box->Invalidate();
        PaintNow(dialog_);
        // The pixel (7, 9) is the middle of the 14 by 15 cell, which starts at y 2 in a button 20
        // high.
        EXPECT_EQ(GetWindowPicturePixel(box->GetSafeHwnd(), 7, (20 - 15) / 2 + 7), c.expected);
        box->SetPushed(0);
    }
    // The globals let go of the test's strip before it is deleted, so they do not point at a dead
    // bitmap.
    globals.m_checkFaces = savedFaces;
    globals.m_colorDisplay = savedColour;
    DeleteObject(faces);
}

}  // namespace
