// The caption and sizing border of an MDI child frame: where each part lies,
// where a drag takes the frame, and, through the window system's mouse
// input, sizing by a corner, moving by the caption, the caption buttons and
// the caption's look as the frame is activated.

#include <gtest/gtest.h>

#include <string>

#include "platform/win/framework/dc.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/mdi_frame_parts.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "tests/platform/win/framework/framework_test_support.h"

namespace mdi_child_frame_test {

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

constexpr MdiFrameMetrics kMetrics{4, 18};
constexpr SIZE kFrame{300, 200};

TEST(MdiFrameParts, EachPointOfTheFrameBelongsToOnePart) {
    EXPECT_EQ(Text(MdiFrameInside(kFrame, kMetrics)), "4,22-296,196");
    EXPECT_EQ(Text(MdiFrameCaption(kFrame, kMetrics)), "4,4-296,22");
    EXPECT_EQ(Text(MdiFrameButton(kFrame, kMetrics, MdiFramePart::CloseButton)), "280,6-294,20");
    EXPECT_EQ(Text(MdiFrameButton(kFrame, kMetrics, MdiFramePart::MaximiseButton)), "264,6-278,20");
    EXPECT_EQ(Text(MdiFrameButton(kFrame, kMetrics, MdiFramePart::MinimiseButton)), "250,6-264,20");
    const struct {
        POINT at;
        MdiFramePart part;
        const char* why;
    } cases[] = {
        {{150, 100}, MdiFramePart::Inside, "the view's place"},
        {{100, 10}, MdiFramePart::Caption, "the caption bar"},
        {{287, 13}, MdiFramePart::CloseButton, "the close button"},
        {{270, 13}, MdiFramePart::MaximiseButton, "the maximise button"},
        {{279, 13}, MdiFramePart::Caption, "between the buttons"},
        {{1, 100}, MdiFramePart::Left, "the left border"},
        {{298, 100}, MdiFramePart::Right, "the right border"},
        {{150, 1}, MdiFramePart::Top, "the top border"},
        {{150, 198}, MdiFramePart::Bottom, "the bottom border"},
        {{1, 1}, MdiFramePart::TopLeft, "the corner itself"},
        {{1, 15}, MdiFramePart::TopLeft, "the left border near the top"},
        {{290, 1}, MdiFramePart::TopRight, "the top border near the right"},
        {{10, 198}, MdiFramePart::BottomLeft, "the bottom border near the left"},
        {{298, 190}, MdiFramePart::BottomRight, "the right border near the bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(MdiFramePartAt(kFrame, kMetrics, c.at), c.part);
    }
    // A maximised frame has no border to take: the edge is its caption.
    EXPECT_EQ(MdiFramePartAt(kFrame, MdiFrameMetrics{0, 18}, POINT{1, 5}), MdiFramePart::Caption);
    // A frame without a caption is all inside.
    EXPECT_EQ(MdiFramePartAt(kFrame, MdiFrameMetrics{}, POINT{1, 1}), MdiFramePart::Inside);
}

TEST(MdiFrameParts, TheFrameAroundAnInsideGivesThatInsideBack) {
    const struct {
        SIZE inside;
        MdiFrameMetrics metrics;
        SIZE outer;
        const char* why;
    } cases[] = {
        {{292, 174}, kMetrics, {300, 200}, "a border each side, the caption above"},
        {{400, 300}, MdiFrameMetrics{3, 18}, {406, 324}, "a narrower border"},
        {{400, 300}, MdiFrameMetrics{0, 18}, {400, 318}, "maximised: the caption alone"},
        {{400, 300}, MdiFrameMetrics{}, {400, 300}, "no caption: all inside"},
        {{72, 0}, kMetrics, {80, 26}, "an empty inside under the caption"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const SIZE outer = MdiFrameOuter(c.inside, c.metrics);
        EXPECT_EQ(outer.cx, c.outer.cx);
        EXPECT_EQ(outer.cy, c.outer.cy);
        const RECT inside = MdiFrameInside(outer, c.metrics);
        EXPECT_EQ(Text(inside),
                  Text(RECT{c.metrics.border, c.metrics.border + c.metrics.caption, c.metrics.border + c.inside.cx,
                            c.metrics.border + c.metrics.caption + c.inside.cy}));
    }
}

TEST(MdiFrameParts, ADragMovesTheCaughtEdgesAndStopsAtTheSmallestSize) {
    const RECT start{100, 50, 400, 250};
    const SIZE smallest{200, 100};
    const struct {
        MdiFramePart part;
        POINT delta;
        const char* result;
        const char* why;
    } cases[] = {
        {MdiFramePart::Caption, {-30, 20}, "70,70-370,270", "the caption moves it whole"},
        {MdiFramePart::Right, {50, 40}, "100,50-450,250", "an edge moves across only"},
        {MdiFramePart::BottomRight, {-250, -30}, "100,50-300,220", "the width stops at the smallest"},
        {MdiFramePart::TopLeft, {-20, 150}, "80,150-400,250", "the top stops; the bottom stays"},
        {MdiFramePart::Left, {150, 0}, "200,50-400,250", "the left stops; the right stays"},
        {MdiFramePart::Top, {0, -40}, "100,10-400,250", "the top edge pulled up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Text(MdiDraggedRect(start, c.part, c.delta, smallest)), c.result);
    }
}

// A child frame with a caption and border, its view a green pane; it cannot
// be made smaller than 200 x 120.
class FramedChild : public CMDIChildWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_GETMINMAXINFO) {
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{200, 120};
            return 0;
        }
        return CMDIChildWnd::WindowProc(msg, wParam, lParam);
    }
};

class GreenPane : public CWnd {
public:
    BOOL OnEraseBkgnd(CDC* dc) override {
        RECT r;
        GetClientRect(&r);
        dc->FillSolidRect(r, RGB(0, 160, 0));
        return TRUE;
    }
};

RECT RectIn(HWND parent, HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void Drag(HWND client, POINT from, POINT to) {
    DeliverMouseMove(client, from.x, from.y);
    DeliverMouseDown(client, from.x, from.y);
    DeliverMouseMove(client, to.x, to.y);
    DeliverMouseUp(client, to.x, to.y);
    PumpMessages();
}

TEST(MdiChildFrame, TheMouseSizesMovesMaximisesAndRestoresAFramedChild) {
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Planner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480}));
    HWND client = main.m_hWndMDIClient;
    FramedChild back, framed;
    ASSERT_TRUE(back.Create(nullptr, "Back", WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{300, 250, 600, 420}, &main));
    ASSERT_TRUE(framed.Create(nullptr, "Framed", WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{20, 20, 320, 220}, &main));
    GreenPane pane;
    ASSERT_TRUE(pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, framed.GetInsideRect(), &framed, AFX_IDW_PANE_FIRST));
    const int border = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(Text(RectIn(framed.m_hWnd, pane.m_hWnd)),
              Text(RECT{border, border + caption, 300 - border, 200 - border}));
    EXPECT_EQ(GetWindowPicturePixel(client, 100, 20 + border + 2), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(GetWindowPicturePixel(client, 400, 250 + border + 2), GetSysColor(COLOR_INACTIVECAPTION));

    // The bottom-right corner pulled out; then far in, where the smallest
    // size stops it.
    Drag(client, POINT{318, 218}, POINT{368, 258});
    EXPECT_EQ(Text(RectIn(client, framed.m_hWnd)), "20,20-370,260");
    EXPECT_EQ(Text(RectIn(framed.m_hWnd, pane.m_hWnd)),
              Text(RECT{border, border + caption, 350 - border, 240 - border}))
        << "the view fills the inside";
    Drag(client, POINT{368, 258}, POINT{100, 100});
    EXPECT_EQ(Text(RectIn(client, framed.m_hWnd)), "20,20-220,140");

    // The caption moves it; what moved is drawn at its new place, the view
    // too, and what lay under it shows again.
    Drag(client, POINT{60, 30}, POINT{160, 80});
    EXPECT_EQ(Text(RectIn(client, framed.m_hWnd)), "120,70-320,190");
    EXPECT_EQ(GetWindowPicturePixel(client, 200, 150), RGB(0, 160, 0)) << "the view at its new place";
    EXPECT_NE(GetWindowPicturePixel(client, 60, 100), RGB(0, 160, 0)) << "nothing left where it was";
    SaveWindowPng(main.m_hWnd, std::string(MOX_TEST_OUTPUT_DIR) + "/mdi_child_frame.png");

    // The caption's maximise button, then the same button to restore; a
    // double click on the caption maximises too.
    const auto button = [&](MdiFramePart part) {
        RECT inner;
        framed.GetClientRect(&inner);
        const RECT r = MdiFrameButton(SIZE{inner.right, inner.bottom}, framed.GetFrameMetrics(), part);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    POINT at = button(MdiFramePart::MaximiseButton);
    DeliverClick(framed.m_hWnd, at.x, at.y);
    PumpMessages();
    ASSERT_TRUE(IsZoomed(framed.m_hWnd));
    RECT area;
    GetClientRect(client, &area);
    EXPECT_EQ(Text(RectIn(client, framed.m_hWnd)), Text(area));
    EXPECT_EQ(framed.GetFrameMetrics().border, 0) << "no border to size while maximised";
    at = button(MdiFramePart::MaximiseButton);
    DeliverClick(framed.m_hWnd, at.x, at.y);
    PumpMessages();
    EXPECT_EQ(Text(RectIn(client, framed.m_hWnd)), "120,70-320,190");
    DeliverDesktopClick(framed.m_hWnd, 60, border + 4, 2);
    PumpMessages();
    EXPECT_TRUE(IsZoomed(framed.m_hWnd));
    framed.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);

    // Minimised it is its caption alone; its view waits hidden.
    at = button(MdiFramePart::MinimiseButton);
    DeliverClick(framed.m_hWnd, at.x, at.y);
    PumpMessages();
    ASSERT_TRUE(IsIconic(framed.m_hWnd));
    EXPECT_FALSE(pane.IsWindowVisible());
    framed.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(pane.IsWindowVisible());
    EXPECT_EQ(Text(RectIn(client, framed.m_hWnd)), "120,70-320,190");

    // The close button closes it.
    at = button(MdiFramePart::CloseButton);
    DeliverClick(framed.m_hWnd, at.x, at.y);
    PumpMessages();
    EXPECT_EQ(framed.m_hWnd, nullptr);
    main.DestroyWindow();
}

// A frame a template made goes with its window: its close button ends the
// object inside the button's own message, and nothing of it is read after.
TEST(MdiChildFrame, TheCloseButtonEndsAFrameThatDeletesItself) {
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Planner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480}));
    auto* framed = new FramedChild;
    framed->SetAutoDelete();
    ASSERT_TRUE(framed->Create(nullptr, "Framed", WS_VISIBLE | WS_OVERLAPPEDWINDOW, RECT{20, 20, 320, 220}, &main));
    const HWND window = framed->m_hWnd;
    RECT inner;
    framed->GetClientRect(&inner);
    const RECT r =
        MdiFrameButton(SIZE{inner.right, inner.bottom}, framed->GetFrameMetrics(), MdiFramePart::CloseButton);
    DeliverClick(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(::GetWindow(main.m_hWndMDIClient, GW_CHILD), nullptr);
    main.DestroyWindow();
}

}  // namespace mdi_child_frame_test
