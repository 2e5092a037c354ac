#include "toolkit/controls/subclass_chain.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/message_loop.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

namespace {

constexpr UINT kProbe = WM_USER + 77;

// Each hook adds its mark to the answer of what it replaced, so the answer
// spells the chain a message passed through.
LRESULT HookA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT below = SubclassChainCallPrev(HookA, hwnd, msg, wParam, lParam);
    return msg == kProbe ? below * 10 + 1 : below;
}

LRESULT HookB(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT below = SubclassChainCallPrev(HookB, hwnd, msg, wParam, lParam);
    return msg == kProbe ? below * 10 + 2 : below;
}

class SubclassChain : public testing::Test {
protected:
    void SetUp() override {
        frame_ = MakeHostFrame(200, 100);
        window_ = MakeStaticChild(frame_, 1, RECT{0, 0, 50, 20});
        own_ = GetWindowProc(window_);
        usedBefore_ = SubclassChainUsedRows();
    }
    void TearDown() override { DestroyWindow(frame_); }

    HWND frame_ = nullptr;
    HWND window_ = nullptr;
    WNDPROC own_ = nullptr;
    int usedBefore_ = 0;
};

TEST_F(SubclassChain, InstalledProceduresStackInOrder) {
    ASSERT_TRUE(SubclassChainAdd(window_, HookA));
    ASSERT_TRUE(SubclassChainAdd(window_, HookB));
    EXPECT_EQ(GetWindowProc(window_), HookB);
    EXPECT_EQ(SendMessage(window_, kProbe, 0, 0), 12) << "own answers 0, then A, then B";
    EXPECT_TRUE(SubclassChainAdd(window_, HookA)) << "an active procedure is left as it is";
    EXPECT_EQ(SendMessage(window_, kProbe, 0, 0), 12);
    EXPECT_EQ(SubclassChainUsedRows(), usedBefore_ + 1);
}

struct RemovalCase {
    const char* why;
    WNDPROC first;
    WNDPROC second;
    WNDPROC afterFirst;  // the window's procedure after the first removal
    LRESULT probeAfter;  // the answer after the first removal
};

TEST_F(SubclassChain, RemovalInEitherOrderRestoresTheOwnProcedureAndFreesTheRow) {
    const RemovalCase cases[] = {
        {"first-installed first: B stays on the window and calls own", HookA, HookB, HookB, 2},
        {"later one first: A comes back as the window's procedure", HookB, HookA, HookA, 1},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(SubclassChainAdd(window_, HookA));
        ASSERT_TRUE(SubclassChainAdd(window_, HookB));
        SubclassChainRemove(window_, c.first);
        EXPECT_EQ(GetWindowProc(window_), c.afterFirst);
        EXPECT_EQ(SendMessage(window_, kProbe, 0, 0), c.probeAfter);
        EXPECT_TRUE(SubclassChainHasRow(window_));
        SubclassChainRemove(window_, c.second);
        EXPECT_EQ(GetWindowProc(window_), own_);
        EXPECT_FALSE(SubclassChainHasRow(window_));
        EXPECT_EQ(SubclassChainUsedRows(), usedBefore_);
    }
}

TEST_F(SubclassChain, TakenOutProcedureCanBeInstalledAgain) {
    ASSERT_TRUE(SubclassChainAdd(window_, HookA));
    ASSERT_TRUE(SubclassChainAdd(window_, HookB));
    SubclassChainRemove(window_, HookA);
    EXPECT_EQ(SubclassChainCallPrev(HookA, window_, kProbe, 0, 0), 0) << "inactive node answers 0";
    ASSERT_TRUE(SubclassChainAdd(window_, HookA));
    EXPECT_EQ(GetWindowProc(window_), HookA);
    EXPECT_EQ(SendMessage(window_, kProbe, 0, 0), 21);
}

TEST_F(SubclassChain, DestroyReachingTheOwnProcedureFreesTheRow) {
    ASSERT_TRUE(SubclassChainAdd(window_, HookA));
    ASSERT_TRUE(SubclassChainAdd(window_, HookB));
    DestroyWindow(window_);
    EXPECT_FALSE(SubclassChainHasRow(window_));
    EXPECT_EQ(SubclassChainUsedRows(), usedBefore_);
}

TEST_F(SubclassChain, UnknownWindowOrProcedureIsRefusedQuietly) {
    EXPECT_EQ(SubclassChainCallPrev(HookA, window_, kProbe, 0, 0), 0);
    SubclassChainRemove(window_, HookA);
    EXPECT_EQ(GetWindowProc(window_), own_);
    EXPECT_FALSE(SubclassChainAdd(nullptr, HookA));
}

TEST_F(SubclassChain, FullTableRefusesWithZeroAndChangesNothing) {
    std::vector<HWND> windows;
    for (int i = SubclassChainUsedRows(); i < kSubclassChainRows; ++i) {
        HWND w = MakeStaticChild(frame_, 100 + i, RECT{0, 0, 4, 4});
        ASSERT_TRUE(SubclassChainAdd(w, HookA)) << "row " << i;
        windows.push_back(w);
    }
    EXPECT_EQ(SubclassChainUsedRows(), kSubclassChainRows);
    EXPECT_EQ(SubclassChainAdd(window_, HookA), 0);
    EXPECT_EQ(GetWindowProc(window_), own_);
    EXPECT_TRUE(SubclassChainAdd(windows.front(), HookB)) << "a window with a row still takes more";
    for (HWND w : windows) DestroyWindow(w);
    EXPECT_EQ(SubclassChainUsedRows(), usedBefore_);
}

}  // namespace
