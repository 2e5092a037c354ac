// Send, post, the loop, timers, idle hooks, filters and the catch at dispatch.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "tests/platform/win/window_test_support.h"

namespace {

// Stands in for the recorder while a test needs a known answer or a throwing handler. Messages are
// not recorded while it is installed, so tests put the recorder back before they count any.
LRESULT AnsweringProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 5) return static_cast<LRESULT>(wParam * 2);
    if (msg == WM_USER + 6) throw std::runtime_error("broken handler");
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(MessageLoop, SendIsSynchronousAndPostIsQueuedInOrder) {
    HWND frame = MakeFrame();
    WNDPROC recorder = SubclassWindowProc(frame, AnsweringProc);
    // The doubled value can come back only if the procedure ran before SendMessage returned.
    EXPECT_EQ(SendMessage(frame, WM_USER + 5, 21, 0), 42);
    // The posted messages below are counted by the recorder, so it must be back in place before
    // the loop runs.
    SubclassWindowProc(frame, recorder);

    ClearRecorded();
    for (WPARAM i = 0; i < 5; ++i) EXPECT_TRUE(PostMessage(frame, WM_USER + 7, i, 0));
    EXPECT_TRUE(RecordedOf(WM_USER + 7).empty()) << "nothing arrives before the loop runs";
    PumpMessages();
    auto got = RecordedOf(WM_USER + 7);
    ASSERT_EQ(got.size(), 5u);
    for (WPARAM i = 0; i < 5; ++i) EXPECT_EQ(got[i].wParam, i);
    DestroyWindow(frame);
}

TEST(MessageLoop, MessagesForAWindowDestroyedBeforeDispatchAreDropped) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 0, 0, 5, 5);
    // The message is already in the queue when its window goes away, so it is the loop that has to
    // drop it.
    PostMessage(child, WM_USER + 8, 0, 0);
    DestroyWindow(child);
    ClearRecorded();
    PumpMessages();
    EXPECT_TRUE(RecordedOf(WM_USER + 8).empty());
    DestroyWindow(frame);
}

TEST(MessageLoop, AnExceptionInAProcedureIsCaughtAndReportedOnce) {
    int reports = 0;
    std::string what;
    // The reporter captures locals by reference, so it has to be removed before the test returns.
    SetDispatchErrorReporter([&](const char* w) {
        ++reports;
        what = w;
    });
    HWND frame = MakeFrame();
    WNDPROC recorder = SubclassWindowProc(frame, AnsweringProc);
    // The exception does not reach the sender; a failed send answers 0.
    EXPECT_EQ(SendMessage(frame, WM_USER + 6, 0, 0), 0);
    PostMessage(frame, WM_USER + 6, 0, 0);
    PumpMessages();
    // One report comes from the sent message and one from the posted message that the loop
    // dispatched.
    EXPECT_EQ(reports, 2) << "once per failed message";
    EXPECT_EQ(what, "broken handler");
    SubclassWindowProc(frame, recorder);
    DestroyWindow(frame);
    SetDispatchErrorReporter(nullptr);
}

TEST(MessageLoop, ATimerFiresThroughTheLoopUntilKilled) {
    // Id 0 is a window timer like any other: it ticks and is killed as 0.
    for (UINT_PTR id : {UINT_PTR{200}, UINT_PTR{0}}) {
        SCOPED_TRACE(id);
        HWND frame = MakeFrame();
        ClearRecorded();
        const UINT_PTR answer = SetTimer(frame, id, 10, nullptr);
        // For id 0 the answer is 1, which is not the timer's id. The calls to KillTimer below
        // therefore pass id and not the answer.
        EXPECT_EQ(answer, id ? id : 1u) << "non-zero for success";
        // Waits for two ticks, with room for a busy machine.
        for (int slice = 0; slice < 100 && RecordedOf(WM_TIMER).size() < 2; ++slice) PumpMessagesFor(20);
        auto ticks = RecordedOf(WM_TIMER);
        ASSERT_GE(ticks.size(), 2u);
        EXPECT_EQ(ticks.front().wParam, id);
        EXPECT_TRUE(KillTimer(frame, id));
        // Ticks recorded before the kill are thrown away. The 50 ms that follow would be room for
        // several ticks of a 10 ms timer still running.
        ClearRecorded();
        PumpMessagesFor(50);
        EXPECT_TRUE(RecordedOf(WM_TIMER).empty());
        EXPECT_FALSE(KillTimer(frame, id));
        DestroyWindow(frame);
    }
}

// A timer procedure is a plain function pointer and can capture nothing, so it counts in a global.
// Tests that use it set it to zero first.
int g_timerProcCalls = 0;
void CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++g_timerProcCalls; }

TEST(MessageLoop, ATimerProcedureIsCalledInsteadOfTheWindowProcedure) {
    HWND frame = MakeFrame();
    ClearRecorded();
    g_timerProcCalls = 0;
    SetTimer(frame, 1, 10, CountingTimerProc);
    for (int slice = 0; slice < 100 && g_timerProcCalls == 0; ++slice) PumpMessagesFor(20);
    KillTimer(frame, 1);
    EXPECT_GT(g_timerProcCalls, 0);
    // The recorder must see no WM_TIMER at all, since the procedure given to SetTimer takes the
    // place of the window's.
    EXPECT_TRUE(RecordedOf(WM_TIMER).empty());
    DestroyWindow(frame);
}

TEST(MessageLoop, AThreadTimerCallsItsProcedure) {
    g_timerProcCalls = 0;
    // Without a window the system picks the id, so the returned value is the one to use for
    // restarting and killing.
    UINT_PTR id = SetTimer(nullptr, 0, 10, CountingTimerProc);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(SetTimer(nullptr, id, 10, CountingTimerProc), id) << "naming a thread timer restarts it";
    for (int slice = 0; slice < 100 && g_timerProcCalls < 2; ++slice) PumpMessagesFor(20);
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_GE(g_timerProcCalls, 2);
}

TEST(MessageLoop, ATimerKeepsTickingWhenAFilterTakesItsMessage) {
    HWND frame = MakeFrame();
    int taken = 0;
    // Returning true swallows the message before dispatch. The filter refers to the local counter,
    // so it must be removed before the test ends.
    int id = AddMessageFilter([&](MSG& m) {
        if (m.message != WM_TIMER) return false;
        ++taken;
        return true;
    });
    SetTimer(frame, 4, 10, nullptr);
    for (int slice = 0; slice < 100 && taken < 2; ++slice) PumpMessagesFor(20);
    KillTimer(frame, 4);
    RemoveMessageFilter(id);
    EXPECT_GE(taken, 2) << "the next tick is queued once the last one left the queue";
    DestroyWindow(frame);
}

TEST(MessageLoop, TimersDieWithTheirWindow) {
    HWND frame = MakeFrame();
    SetTimer(frame, 3, 5, nullptr);
    DestroyWindow(frame);
    PumpMessagesFor(30);  // must not deliver to the dead window
    // The timer was removed together with its window, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(frame, 3));
}

TEST(MessageLoop, IdleHooksRunWithAGrowingCountWhileTheyAskForMore) {
    std::vector<long> counts;
    // The hook asks for more at counts 0 and 1 and stops at 2, which gives the run 0, 1, 2. Later
    // idle periods may add further counts, so the checks look at the first three.
    int id = AddIdleHook([&](long count) {
        counts.push_back(count);
        return count < 2;
    });
    for (int slice = 0; slice < 100 && counts.size() < 3; ++slice) PumpMessagesFor(10);
    RemoveIdleHook(id);
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 2);
}

TEST(MessageLoop, AFilterCanTakeAQueuedMessage) {
    HWND frame = MakeFrame();
    // The second message, which the filter lets through, shows that taking one does not stop the
    // loop from delivering the next.
    int id = AddMessageFilter([](MSG& m) { return m.message == WM_USER + 9; });
    ClearRecorded();
    PostMessage(frame, WM_USER + 9, 0, 0);
    PostMessage(frame, WM_USER + 10, 0, 0);
    PumpMessages();
    RemoveMessageFilter(id);
    EXPECT_TRUE(RecordedOf(WM_USER + 9).empty());
    EXPECT_EQ(RecordedOf(WM_USER + 10).size(), 1u);
    DestroyWindow(frame);
}

TEST(MessageLoop, PeekMessageTakesMessagesByRange) {
    HWND frame = MakeFrame();
    PostMessage(frame, WM_USER + 20, 1, 0);
    PostMessage(frame, WM_USER + 21, 2, 0);
    MSG m;
    // The range picks out the message posted second and leaves the first in the queue. Asking
    // again finds nothing, and the last call, with 0 for both bounds, accepts any message and gets
    // the first.
    ASSERT_TRUE(PeekMessage(&m, frame, WM_USER + 21, WM_USER + 21, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(PeekMessage(&m, frame, WM_USER + 21, WM_USER + 21, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&m, frame, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 20);
    DestroyWindow(frame);
}

// A procedure that polls the queue sees mouse input arrive in it; nothing is
// dispatched meanwhile, and keys typed during the poll reach their window
// after it.
TEST(MessageLoop, APollOfTheQueueSeesMouseInputArriveAndDispatchesNothing) {
    HWND frame = MakeFrame(200, 120);
    HWND child = MakeChild(frame, 1, 0, 0, 100, 100);
    SetActiveWindow(frame);
    SetFocus(child);
    // Activation and focus messages are cleared out here, because the poll below must find that
    // nothing was dispatched.
    PumpMessages();
    ClearRecorded();
    // This message waits in the queue during the whole poll, so a poll that dispatches would give
    // itself away by recording it.
    PostMessage(child, WM_USER + 30, 0, 0);
    // The input arrives while the loop below is polling. The key comes before the mouse release,
    // so the poll must find the release without handing the key to the window.
    ScheduleInput(30, [child] {
        DeliverKey(child, 'A', "a");
        DeliverMouseUp(child, 5, 7);
    });
    MSG up{};
    bool seen = false;
    // Gives up after five seconds. Subtracting unsigned tick counts stays correct when the counter
    // wraps.
    for (const DWORD start = GetTickCount(); !seen && GetTickCount() - start < 5000;) {
        seen = PeekMessage(&up, child, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
    }
    // Finding the window under the mouse asks WM_NCHITTEST, as taking in
    // input does; nothing else may run.
    const size_t dispatchedDuringPoll = Recorded().size() - RecordedOf(WM_NCHITTEST).size();
    ASSERT_TRUE(seen);
    EXPECT_EQ(up.hwnd, child);
    EXPECT_EQ(GET_X_LPARAM(up.lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(up.lParam), 7);
    EXPECT_EQ(dispatchedDuringPoll, 0u);
    // Only now does the loop run, and the posted message and the key with its character are
    // delivered once each.
    PumpMessages();
    EXPECT_EQ(RecordedOf(WM_USER + 30).size(), 1u) << "the posted message after the poll";
    EXPECT_EQ(RecordedOf(WM_KEYDOWN).size(), 1u) << "the key after the poll";
    EXPECT_EQ(RecordedOf(WM_CHAR).size(), 1u);
    EXPECT_TRUE(RecordedOf(WM_LBUTTONUP).empty()) << "the poll took the release";
    DestroyWindow(frame);
}

}  // namespace
