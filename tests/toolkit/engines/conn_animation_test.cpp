#include "toolkit/engines/conn_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/controls.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/conn_animation_pictures.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/conn_animation_control.h"

namespace {

class ConnAnimation : public testing::Test {
protected:
    void SetUp() override {
        frame_ = MakeHostFrame(200, 80);
        ASSERT_TRUE(
            anim_.Create(StaticWndClassName(), "", WS_VISIBLE, RECT{0, 0, 200, 80}, CWnd::FromHandle(frame_), 9));
        anim_.Start(nullptr, 0, RGB(192, 192, 192));
        ASSERT_NE(anim_.GetState(), nullptr);
    }
    void TearDown() override { DestroyWindow(frame_); }

    int Frame() const { return anim_.GetState()->frame; }
    void Tick() { SendMessage(anim_.GetSafeHwnd(), WM_TIMER, kConnTimerId, 0); }

    static const char* StaticWndClassName() { return WC_STATIC; }
    HWND frame_ = nullptr;
    C3DConnAnimation anim_;
};

TEST_F(ConnAnimation, StagesStepTheirFramesForwardsOrBackwards) {
    struct Case {
        int stage;
        std::vector<int> frames;
        const char* why;
    };
    const Case cases[] = {
        {2, {0, 4, 3, 2, 1, 0, 4}, "stage 2 runs backwards and wraps to the last frame"},
        {1, {0, 1, 2, 3, 4, 5, 6, 7, 0}, "stage 1 runs forwards and wraps to the first"},
        {5, {0, 0, 0}, "stage 5 is one still frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        anim_.SetStage(c.stage);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(Frame(), c.frames[i]) << "step " << i;
            Tick();
        }
    }
}

TEST_F(ConnAnimation, TimerRunsOnlyWhileTheStageHasFrames) {
    anim_.SetStage(2);
    EXPECT_TRUE(anim_.GetState()->timerRunning);
    std::vector<int> seen = {Frame()};
    for (int waited = 0; waited < 3000 && seen.size() < 4; waited += 20) {
        PumpMessagesFor(20);
        if (Frame() != seen.back()) seen.push_back(Frame());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 3, 2})) << "the timer steps stage 2 backwards";

    anim_.SetStage(5);
    EXPECT_FALSE(anim_.GetState()->timerRunning);
    EXPECT_EQ(anim_.GetState()->stages[5].frameHeight, 34);
    PumpMessagesFor(250);
    EXPECT_EQ(Frame(), 0);
    anim_.SetStage(9);
    EXPECT_EQ(anim_.GetState()->stage, 5) << "stages 6 and above are ignored";
}

TEST_F(ConnAnimation, ErasingDoesNotAdvance) {
    anim_.SetStage(1);
    Tick();
    InvalidateRect(anim_.GetSafeHwnd(), nullptr, TRUE);
    UpdateWindow(anim_.GetSafeHwnd());
    EXPECT_EQ(Frame(), 1);
}

TEST_F(ConnAnimation, PiecesStandCentredWithTheStripOverlapping) {
    anim_.SetStage(3);
    // The pixels below are those of frame 0: a tick of the running animation
    // while the window paints (a loaded machine) would move the strip's dot.
    KillTimer(anim_.GetSafeHwnd(), kConnTimerId);
    RECT left, strip, right;
    ConnAnimationLayout(*anim_.GetState(), 200, 80, &left, &strip, &right);
    const int total = 2 * kConnSideWidth + kConnStripWidth;
    EXPECT_EQ(left.left, (200 - total) / 2);
    EXPECT_EQ(strip.left, left.left + kConnSideWidth - 5);
    EXPECT_EQ(right.left, left.left + kConnSideWidth + kConnStripWidth - 5);
    EXPECT_EQ(strip.bottom - strip.top, 20);
    EXPECT_EQ(strip.top, (80 - 20) / 2);

    PaintNow(frame_);
    EXPECT_TRUE(SaveWindowPng(frame_, ToolkitTestOutput("conn_animation.png")));
    EXPECT_EQ(GetWindowPicturePixel(anim_.GetSafeHwnd(), 1, 1), RGB(192, 192, 192)) << "background";
    EXPECT_EQ(GetWindowPicturePixel(anim_.GetSafeHwnd(), left.left, left.top), RGB(192, 192, 192))
        << "the pictures' background key takes the background colour";
    const int dotX = strip.left + 4 + 1;
    EXPECT_EQ(GetWindowPicturePixel(anim_.GetSafeHwnd(), dotX, strip.top + 10), RGB(0, 0xC0, 0))
        << "frame 0's dot of the strip";
}

TEST_F(ConnAnimation, DestroyFreesTheState) {
    anim_.SetStage(2);
    DestroyWindow(anim_.GetSafeHwnd());
    EXPECT_EQ(ConnAnimationGetCurrent(), nullptr);
    EXPECT_EQ(anim_.GetSafeHwnd(), nullptr);
}

TEST(ConnAnimationEngine, MissingPicturesLeaveNoState) {
    HINSTANCE program = AfxGetInstanceHandle();
    std::string error;
    HINSTANCE empty = CreateResourceModule("empty-module", "STRING 30001 \"x\"\n", {}, &error);
    ASSERT_NE(empty, nullptr) << error;
    SetProgramModule(empty);
    HWND frame = MakeHostFrame(100, 50);
    ConnAnimationSetCurrent(nullptr);
    EXPECT_FALSE(ConnAnimationCreate(frame, nullptr, 0, 0));
    EXPECT_EQ(ConnAnimationGetCurrent(), nullptr);
    ConnAnimationSetStage(2);  // nothing current: nothing happens
    SetProgramModule(program);
    DestroyWindow(frame);
}

}  // namespace
