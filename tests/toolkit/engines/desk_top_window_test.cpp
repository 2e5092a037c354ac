// A frame's desk top on the window side: capturing a placement, restoring
// it, and a placement from the profile kept on screens of two sizes.

#include "toolkit/engines/desk_top_window.h"

#include <gtest/gtest.h>

#include "platform/win/framework/frame_wnd.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

namespace {

constexpr int N = CDeskTopFrame::kNoValue;

RECT NormalOf(HWND window) {
    WINDOWPLACEMENT placement;
    GetWindowPlacement(window, &placement);
    return placement.rcNormalPosition;
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class DeskTopWindow : public testing::Test {
protected:
    void SetUp() override {
        SetScreenMetrics(SIZE{1024, 768}, SIZE{4, 4});
        ASSERT_TRUE(frame_.Create(nullptr, "Plan", WS_POPUP | WS_VISIBLE, RECT{40, 30, 440, 330}));
        ASSERT_TRUE(other_.Create(nullptr, "Other", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}));
    }
    void TearDown() override {
        frame_.DestroyWindow();
        other_.DestroyWindow();
        SetScreenMetrics(SIZE{1280, 1024}, SIZE{4, 4});
    }
    CFrameWnd frame_;
    CFrameWnd other_;
};

TEST_F(DeskTopWindow, ProfilePlacementIsKeptOnTheScreen) {
    struct Case {
        const char* why;
        SIZE screen;
        RECT given;
        int maximised;
        int command;
        RECT normal;
    };
    const Case cases[] = {
        {"a value 30000", {1024, 768}, {N, 10, 500, 400}, 0, SW_SHOWMAXIMIZED, {15, 15, 994, 738}},
        {"980 tall on 768", {1024, 768}, {10, 10, 500, 990}, 0, SW_SHOWMAXIMIZED, {15, 15, 994, 738}},
        {"860 tall on 768", {1024, 768}, {10, 10, 500, 870}, 0, SW_SHOWNORMAL, {10, 10, 500, 870}},
        {"small screen: all of it less the frame", {640, 480}, {N, 0, 0, 0}, 1, SW_SHOWNORMAL, {0, 0, 636, 477}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetScreenMetrics(c.screen, SIZE{4, 4});
        CDeskTopFrame desk;
        EXPECT_EQ(SetPlacement(desk, frame_.m_hWnd, c.given, 0, c.maximised), c.command);
        EXPECT_TRUE(desk.IsRecorded());
        EXPECT_FALSE(IsIconic(frame_.m_hWnd));
        EXPECT_EQ(IsZoomed(frame_.m_hWnd), c.command == SW_SHOWMAXIMIZED);
        EXPECT_TRUE(Same(NormalOf(frame_.m_hWnd), c.normal));
        RECT shown;
        GetWindowRect(frame_.m_hWnd, &shown);
        const RECT whole{0, 0, c.screen.cx, c.screen.cy};
        EXPECT_TRUE(Same(shown, c.command == SW_SHOWMAXIMIZED ? whole : c.normal));
    }
}

TEST_F(DeskTopWindow, UnrecordedPlacementChangesNothing) {
    const CDeskTopFrame desk;
    EXPECT_EQ(RestoreWindow(desk, frame_.m_hWnd), -1);
    RECT shown;
    GetWindowRect(frame_.m_hWnd, &shown);
    EXPECT_TRUE(Same(shown, RECT{40, 30, 440, 330}));
    EXPECT_FALSE(IsZoomed(frame_.m_hWnd));
}

TEST_F(DeskTopWindow, CaptureReadsTheShowState) {
    CDeskTopFrame desk;
    CaptureWindow(desk, frame_.m_hWnd);
    EXPECT_TRUE(desk.IsRecorded());
    EXPECT_FALSE(desk.IsMinimised());
    EXPECT_FALSE(desk.IsMaximised());
    EXPECT_EQ(desk.GetNormal(), (DeskTopRect{40, 30, 440, 330}));

    ShowWindow(frame_.m_hWnd, SW_MAXIMIZE);
    CaptureWindow(desk, frame_.m_hWnd);
    EXPECT_FALSE(desk.IsMinimised());
    EXPECT_TRUE(desk.IsMaximised());
    EXPECT_EQ(desk.GetNormal(), (DeskTopRect{40, 30, 440, 330})) << "the rectangle to restore";

    ShowWindow(frame_.m_hWnd, SW_RESTORE);
    ShowWindow(frame_.m_hWnd, SW_MINIMIZE);
    CaptureWindow(desk, frame_.m_hWnd);
    EXPECT_TRUE(desk.IsMinimised());
    EXPECT_FALSE(desk.IsMaximised()) << "comes back normal";
}

TEST_F(DeskTopWindow, MinimisedFromMaximisedRestoresMinimisedAndComesBackMaximised) {
    ShowWindow(frame_.m_hWnd, SW_MAXIMIZE);
    ShowWindow(frame_.m_hWnd, SW_MINIMIZE);
    CDeskTopFrame desk;
    CaptureWindow(desk, frame_.m_hWnd);
    EXPECT_TRUE(desk.IsMinimised());
    EXPECT_TRUE(desk.IsMaximised());

    CFrameWnd reopened;
    ASSERT_TRUE(reopened.Create(nullptr, "Plan", WS_POPUP, RECT{0, 0, 50, 50}));
    SetActiveWindow(other_.m_hWnd);
    EXPECT_EQ(RestoreWindow(desk, reopened.m_hWnd), SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsIconic(reopened.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(reopened.m_hWnd));
    EXPECT_EQ(GetActiveWindow(), other_.m_hWnd) << "not activated";

    ShowWindow(reopened.m_hWnd, SW_RESTORE);
    EXPECT_TRUE(IsZoomed(reopened.m_hWnd));
    ShowWindow(reopened.m_hWnd, SW_RESTORE);
    EXPECT_TRUE(Same(NormalOf(reopened.m_hWnd), RECT{40, 30, 440, 330}));
    RECT shown;
    GetWindowRect(reopened.m_hWnd, &shown);
    EXPECT_TRUE(Same(shown, RECT{40, 30, 440, 330}));
    reopened.DestroyWindow();
}

}  // namespace
