// The mouse on a drawn graph: notifications for what the pointer is over,
// the held press that shows the value pop-up, Shift-clicks, and the end of
// the pop-up's wait however the press ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "tests/toolkit/engines/graph_test_support.h"
#include "toolkit/engines/graph_engine_state.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_popup.h"

namespace {

class GraphMouse : public GraphEngineTest {
protected:
    // Two rows of side-by-side bars in four columns, all tall.
    void MakeBars(int width = 400, int height = 260) {
        bars_ = std::make_unique<TestGraph>(2, 4, kGraphBar, width, height);
        bars_->SetValues({80, 90, 70, 60, 50, 75, 85, 95});
        GraphSetRowLabel(bars_->graph, 0, "Wages");
        GraphSetRowLabel(bars_->graph, 1, "Pension");
    }
    // The middle of the bar of a row in a column, found from the column's centre.
    POINT BarMiddle(int row, int column) const {
        const GraphGeometry g = bars_->Geometry();
        const int centre = GraphQuery(bars_->graph, nullptr, 0, &column, FALSE);
        const int x = centre + static_cast<int>((row - 1) * g.barWidth + g.barWidth / 2);
        return POINT{x, (GraphPointY(g, bars_->Value(row, column)) + g.zeroY) / 2};
    }
    HWND Window() const { return bars_->Window(); }
    std::unique_ptr<TestGraph> bars_;
};

HCURSOR Arrow() { return LoadCursor(nullptr, IDC_ARROW); }

TEST_F(GraphMouse, MovesReportTheItemUnderThePointer) {
    MakeBars();
    bars_->Show();
    const POINT bar = BarMiddle(1, 2);
    DeliverMouseMove(Window(), bar.x, bar.y);
    auto over = CallbackLog().Of(kGraphNotifyOverItem);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].row, 1);
    EXPECT_EQ(over[0].column, 2);
    EXPECT_EQ(GetCursor(), GraphEngine().hoverCursor);
    EXPECT_NE(GetCursor(), Arrow());

    const RECT& legend = bars_->Layout().legendRect;
    const int line = bars_->Layout().legendLineHeight;
    DeliverMouseMove(Window(), legend.left + 20, legend.top + 5 + line + line / 2);
    over = CallbackLog().Of(kGraphNotifyOverItem);
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[1].row, 1) << "the second legend entry";
    EXPECT_EQ(over[1].column, 3) << "a legend entry answers the last column";

    DeliverMouseMove(Window(), 2, 2);
    EXPECT_EQ(CallbackLog().Of(kGraphNotifyOverNothing).size(), 1u);
    EXPECT_EQ(GetCursor(), Arrow());

    InvalidateRect(Window(), nullptr, FALSE);
    CallbackLog().seen.clear();
    DeliverMouseMove(Window(), bar.x, bar.y);
    EXPECT_TRUE(CallbackLog().seen.empty()) << "moves during a pending update are ignored";
}

TEST_F(GraphMouse, AnInertGraphReportsNoItemAndKeepsTheArrow) {
    MakeBars();
    GraphSetStyle(bars_->graph, kGraphStyleInert);
    bars_->Show();
    const POINT bar = BarMiddle(0, 1);
    DeliverMouseMove(Window(), bar.x, bar.y);
    EXPECT_EQ(GetCursor(), Arrow());
    ScheduleInput(400, [w = Window(), bar] { DeliverMouseUp(w, bar.x, bar.y); });
    DeliverMouseDown(Window(), bar.x, bar.y);
    PumpMessagesFor(300);  // the release arrives
    SendMessage(Window(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(bar.x, bar.y));
    DeliverMouseDown(Window(), bar.x, bar.y, 1, MK_SHIFT);
    DeliverMouseUp(Window(), bar.x, bar.y, 1, MK_SHIFT);
    for (WPARAM code : CallbackLog().Codes()) {
        EXPECT_NE(code, kGraphNotifyPopup);
        EXPECT_NE(code, kGraphNotifyItemDoubleClick);
        EXPECT_NE(code, kGraphNotifyOverItem);
        EXPECT_NE(code, kGraphNotifyShiftClickItem);
    }
    EXPECT_EQ(CallbackLog().Of(kGraphNotifyPress).size(), 2u);
    EXPECT_EQ(CallbackLog().Of(kGraphNotifyDoubleClick).size(), 1u);
}

TEST_F(GraphMouse, AQuickClickShowsNoValue) {
    MakeBars();
    bars_->Show();
    const POINT bar = BarMiddle(0, 0);
    ScheduleInput(20, [w = Window(), bar] { DeliverMouseUp(w, bar.x, bar.y); });
    DeliverMouseDown(Window(), bar.x, bar.y);
    PumpMessages();
    EXPECT_EQ(CallbackLog().Of(kGraphNotifyPress).size(), 1u);
    EXPECT_TRUE(CallbackLog().Of(kGraphNotifyPopup).empty());
    EXPECT_FALSE(IsWindowVisible(GraphPopupWindow()));
}

// What the pop-up showed while the press was held.
struct PopupSeen {
    bool visible = false;
    std::string text;
    RECT rect{};
};

// Holds a press at a point of the graph, looks at the pop-up meanwhile, then
// lets go.
PopupSeen HoldPress(HWND window, POINT at) {
    auto seen = std::make_shared<PopupSeen>();
    ScheduleInput(500, [seen] {
        HWND popup = GraphPopupWindow();
        seen->visible = IsWindowVisible(popup);
        seen->text = GetWindowTextString(popup);
        GetWindowRect(popup, &seen->rect);
    });
    ScheduleInput(600, [window, at] { DeliverMouseUp(window, at.x, at.y); });
    DeliverMouseDown(window, at.x, at.y);
    PumpMessages();
    return *seen;
}

TEST_F(GraphMouse, AHeldPressShowsTheCallbacksTextBesideThePointer) {
    MakeBars();
    bars_->Show();
    CallbackLog().popupText = "$1,234.00";
    const POINT bar = BarMiddle(1, 0);
    const PopupSeen seen = HoldPress(Window(), bar);
    auto asked = CallbackLog().Of(kGraphNotifyPopup);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].row, 1);
    EXPECT_EQ(asked[0].column, 0);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.text, "$1,234.00");
    POINT screen = bar;
    ClientToScreen(Window(), &screen);
    EXPECT_EQ(seen.rect.left, screen.x) << "its bottom-left corner at the pointer";
    EXPECT_EQ(seen.rect.bottom, screen.y);
    EXPECT_FALSE(IsWindowVisible(GraphPopupWindow())) << "gone with the release";
    EXPECT_EQ(GetCapture(), nullptr);
    RECT pending;
    EXPECT_FALSE(GetUpdateRect(Window(), &pending, FALSE)) << "nothing to repaint after it";
}

TEST_F(GraphMouse, ThePopupFlipsLeftAtTheScreensRightEdgeAndGoesBelowNearTheTop) {
    MakeBars(400, 260);
    // The frame hangs over the screen's right edge: only the screen's edge is near.
    MoveWindow(bars_->frame, GetSystemMetrics(SM_CXSCREEN) - 120, 300, 400, 260, TRUE);
    bars_->Show();
    CallbackLog().popupText = "$99,999.00";
    const POINT bar = BarMiddle(0, 0);
    PopupSeen seen = HoldPress(Window(), bar);
    POINT screen = bar;
    ClientToScreen(Window(), &screen);
    ASSERT_LT(screen.x, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(seen.rect.right, screen.x) << "flipped to the left of the pointer";

    MoveWindow(bars_->frame, 100, 300, 400, 260, TRUE);
    PaintNow(bars_->frame);
    const RECT& legend = bars_->Layout().legendRect;
    const POINT entry{legend.left + 20, legend.top + 8};
    seen = HoldPress(Window(), entry);
    screen = entry;
    ClientToScreen(Window(), &screen);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.rect.top, screen.y) << "below the pointer near the graph's top";
}

TEST_F(GraphMouse, AShiftClickThatTheCallbackLeavesMarksTheValueMissing) {
    MakeBars();
    bars_->Show();
    const POINT bar = BarMiddle(0, 1);
    EXPECT_EQ(bars_->Pixel(bar.x, bar.y), kSeriesRed);
    DeliverMouseDown(Window(), bar.x, bar.y, 1, MK_SHIFT);
    DeliverMouseUp(Window(), bar.x, bar.y, 1, MK_SHIFT);
    bars_->Paint();
    auto shift = CallbackLog().Of(kGraphNotifyShiftClickItem);
    ASSERT_EQ(shift.size(), 1u);
    EXPECT_EQ(shift[0].row, 0);
    EXPECT_EQ(shift[0].column, 1);
    EXPECT_EQ(bars_->Value(0, 1), kGraphMissing);
    // The column's other bar moves into the free slot; no red is left.
    const int column = 1;
    const int centre = GraphQuery(bars_->graph, nullptr, 0, &column, FALSE);
    int red = 0;
    for (int x = centre - 40; x < centre + 40; ++x) red += bars_->Pixel(x, bar.y) == kSeriesRed;
    EXPECT_EQ(red, 0) << "the bar is gone";
    EXPECT_TRUE(CallbackLog().Of(kGraphNotifyPopup).empty());
}

// However the press ends, the pop-up's wait ends with it; a release posted
// to the graph later would end a wait that missed its end.
TEST_F(GraphMouse, LosingTheCaptureOrCancellingTheModeEndsThePopupsWait) {
    MakeBars();
    bars_->Show();
    HWND other = MakeStaticChild(bars_->frame, 9, RECT{0, 0, 4, 4});
    struct Case {
        void (*end)(HWND graph, HWND other);
        const char* why;
    };
    const Case cases[] = {
        {[](HWND, HWND other) { SetCapture(other); }, "another window takes the capture"},
        {[](HWND graph, HWND) { SendMessage(graph, WM_CANCELMODE, 0, 0); }, "the mode is cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const POINT bar = BarMiddle(1, 3);
        auto lateRelease = std::make_shared<bool>(false);
        auto over = std::make_shared<bool>(false);
        auto visible = std::make_shared<bool>(false);
        ScheduleInput(400, [c, graph = Window(), other, visible] {
            *visible = IsWindowVisible(GraphPopupWindow());
            c.end(graph, other);
        });
        ScheduleInput(5000, [lateRelease, over, graph = Window()] {
            if (*over) return;
            *lateRelease = true;
            PostMessage(graph, WM_LBUTTONUP, 0, 0);
        });
        DeliverMouseDown(Window(), bar.x, bar.y);
        *over = true;
        EXPECT_TRUE(*visible);
        EXPECT_FALSE(*lateRelease);
        EXPECT_FALSE(IsWindowVisible(GraphPopupWindow()));
        ReleaseCapture();
        DeliverMouseUp(Window(), bar.x, bar.y);
        PumpMessages();
    }
}

}  // namespace
