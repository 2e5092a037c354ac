// Window tree: creation and destruction messages, refused creation, extra
// bytes, subclassing, z-order, text, minimised and maximised windows, and
// stale handles.

#include <gtest/gtest.h>

#include "platform/win/window.h"
#include "tests/platform/win/window_test_support.h"

namespace {

std::vector<UINT> MessagesOf(HWND hwnd, std::initializer_list<UINT> wanted) {
    std::vector<UINT> out;
    for (const auto& m : Recorded()) {
        if (m.hwnd != hwnd) continue;
        for (UINT w : wanted) {
            if (m.message == w) out.push_back(m.message);
        }
    }
    return out;
}

TEST(WindowTree, CreationAndDestructionSendTheirMessagesInOrder) {
    ClearRecorded();
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 7, 0, 0, 10, 10);
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(MessagesOf(child, {WM_NCCREATE, WM_CREATE}), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));

    ClearRecorded();
    DestroyWindow(frame);
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& m : Recorded()) {
        if (m.message == WM_DESTROY || m.message == WM_NCDESTROY) order.emplace_back(m.hwnd, m.message);
    }
    // WM_DESTROY parent first, WM_NCDESTROY child first.
    std::vector<std::pair<HWND, UINT>> expected = {
        {frame, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {frame, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(child));
}

LRESULT RefusingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return -1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(WindowTree, ACreationRefusedByTheProcedureLeavesNoWindow) {
    WNDCLASS wc;
    wc.lpfnWndProc = RefusingProc;
    wc.lpszClassName = "Refuser";
    RegisterClass(&wc);
    HWND frame = MakeFrame();
    EXPECT_EQ(CreateWindow("Refuser", "", WS_CHILD, 0, 0, 5, 5, frame, 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), nullptr);
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_CHILD, 0, 0, 5, 5, frame, 1, nullptr, nullptr), nullptr);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a class name is registered once";
    DestroyWindow(frame);
}

TEST(WindowTree, AClassIsUnregisteredOnceNoWindowUsesIt) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Passing";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND frame = MakeFrame();
    HWND child = CreateWindow("passing", "", WS_CHILD, 0, 0, 5, 5, frame, 1, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(UnregisterClass("Passing", nullptr)) << "a window still uses it";
    DestroyWindow(frame);
    EXPECT_TRUE(UnregisterClass("PASSING", nullptr));
    EXPECT_FALSE(UnregisterClass("Passing", nullptr)) << "gone";
    EXPECT_EQ(CreateWindow("Passing", "", WS_CHILD, 0, 0, 5, 5, nullptr, 1, nullptr, nullptr), nullptr);
    EXPECT_NE(RegisterClass(&wc), 0) << "and free to be registered again";
    EXPECT_TRUE(UnregisterClass("Passing", nullptr));
}

TEST(WindowTree, ExtraBytesHoldWordsAndRefuseIndexesOutsideThem) {
    HWND frame = MakeFrame();
    EXPECT_EQ(SetWindowLongPtr(frame, 0, 1234), 0);
    EXPECT_EQ(SetWindowLongPtr(frame, 8, -5), 0);
    EXPECT_EQ(GetWindowLongPtr(frame, 0), 1234);
    EXPECT_EQ(GetWindowLongPtr(frame, 8), -5);
    EXPECT_EQ(SetWindowLongPtr(frame, 16, 99), 0) << "the class has 16 bytes";
    EXPECT_EQ(GetWindowLongPtr(frame, 16), 0);
    EXPECT_EQ(GetWindowLongPtr(frame, 12), 0) << "a word must fit inside the bytes";
    DestroyWindow(frame);
}

// A class registered from another's settings keeps them and finds its own
// extra bytes after the original's; it cannot go while a window uses it.
TEST(WindowTree, AClassClonedFromAnotherAddsItsExtraBytesAfterTheOriginals) {
    WNDCLASS base;
    base.style = CS_DBLCLKS | CS_SAVEBITS;
    base.lpfnWndProc = DefWindowProc;
    base.cbWndExtra = 16;
    base.lpszClassName = "CloneBase";
    ASSERT_TRUE(RegisterClass(&base));
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(nullptr, "clonebase", &wc)) << "names are case-insensitive";
    EXPECT_EQ(wc.cbWndExtra, 16);
    EXPECT_EQ(wc.lpfnWndProc, DefWindowProc);
    const int offset = wc.cbWndExtra;
    wc.style &= ~CS_SAVEBITS;
    wc.cbWndExtra += static_cast<int>(sizeof(LONG_PTR));
    wc.lpszClassName = "Clone";
    ASSERT_TRUE(RegisterClass(&wc));

    HWND frame = MakeFrame();
    HWND clone = CreateWindowEx(0, "Clone", "", WS_CHILD, 0, 0, 10, 10, frame, 1, nullptr, nullptr);
    HWND inner = MakeChild(clone, 2, 0, 0, 4, 4);
    EXPECT_EQ(SetWindowLongPtr(clone, offset, 77), 0);
    EXPECT_EQ(GetWindowLongPtr(clone, offset), 77);
    EXPECT_EQ(GetClassLongPtr(clone, GCL_STYLE), static_cast<LONG_PTR>(CS_DBLCLKS));

    std::vector<HWND> visited;
    EnumChildWindows(
        frame,
        [](HWND h, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&visited));
    EXPECT_EQ(visited, (std::vector<HWND>{clone, inner})) << "descendants, parents first";

    EXPECT_FALSE(UnregisterClass("Clone", nullptr)) << "a window still uses it";
    DestroyWindow(frame);
    EXPECT_TRUE(UnregisterClass("Clone", nullptr));
    EXPECT_FALSE(GetClassInfo(nullptr, "Clone", &wc));
    EXPECT_TRUE(UnregisterClass("CloneBase", nullptr));
}

std::vector<std::string> g_calls;
WNDPROC g_firstPrevious = nullptr;
WNDPROC g_secondPrevious = nullptr;

LRESULT FirstHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 1) g_calls.push_back("first");
    return CallWindowProc(g_firstPrevious, hwnd, msg, wParam, lParam);
}

LRESULT SecondHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 1) {
        g_calls.push_back("second");
        return CallWindowProc(g_secondPrevious, hwnd, msg, wParam, lParam) + 10;
    }
    return CallWindowProc(g_secondPrevious, hwnd, msg, wParam, lParam);
}

TEST(WindowTree, SubclassingChainsCallThroughToTheOriginalProcedure) {
    HWND frame = MakeFrame();
    WNDPROC original = GetWindowProc(frame);
    g_firstPrevious = SubclassWindowProc(frame, FirstHook);
    g_secondPrevious = SubclassWindowProc(frame, SecondHook);
    EXPECT_EQ(g_firstPrevious, original);
    EXPECT_EQ(g_secondPrevious, FirstHook);

    g_calls.clear();
    ClearRecorded();
    EXPECT_EQ(SendMessage(frame, WM_USER + 1, 0, 0), 10);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(RecordedOf(WM_USER + 1).size(), 1u) << "the original procedure answered last";

    SubclassWindowProc(frame, original);
    g_calls.clear();
    SendMessage(frame, WM_USER + 1, 0, 0);
    EXPECT_TRUE(g_calls.empty());
    DestroyWindow(frame);
}

TEST(WindowTree, ChildrenKeepCreationOrderUntilMovedInZOrder) {
    HWND frame = MakeFrame();
    HWND a = MakeChild(frame, 1, 0, 0, 5, 5);
    HWND b = MakeChild(frame, 2, 0, 0, 5, 5);
    HWND c = MakeChild(frame, 3, 0, 0, 5, 5);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), c);
    EXPECT_EQ(GetDlgItem(frame, 2), b);
    EXPECT_EQ(GetDlgCtrlID(b), 2);
    EXPECT_TRUE(IsChild(frame, b));
    DestroyWindow(frame);
}

TEST(WindowTree, TextIsCutAtTheBufferWithoutSplittingACharacter) {
    HWND frame = MakeFrame();
    SetWindowText(frame, "Québec");
    EXPECT_EQ(GetWindowTextString(frame), "Québec");
    char buffer[4];
    EXPECT_EQ(GetWindowText(frame, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "Qu") << "the two bytes of \"é\" do not fit";
    DestroyWindow(frame);
}

TEST(WindowTree, GeometryIsKeptInTheParentsClientArea) {
    HWND frame = MakeFrame(200, 100);
    HWND child = MakeChild(frame, 1, 20, 30, 40, 10);
    RECT r;
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.bottom, 10);
    POINT p{0, 0};
    MapWindowPoints(child, frame, &p, 1);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 30);
    MoveWindow(child, 5, 6, 7, 8, TRUE);
    GetWindowRect(child, &r);
    RECT f;
    GetWindowRect(frame, &f);
    EXPECT_EQ(r.left - f.left, 5);
    EXPECT_EQ(r.bottom - r.top, 8);
    DestroyWindow(frame);
}

TEST(WindowTree, MaximisedChildFillsItsParentAndKeepsItsNormalRectangle) {
    HWND frame = MakeFrame(200, 100);
    HWND child = MakeChild(frame, 1, 20, 30, 40, 10);
    auto shown = [&] {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    ShowWindow(child, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(child));
    EXPECT_EQ(shown().right - shown().left, 200);
    EXPECT_EQ(shown().bottom - shown().top, 100);

    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(child, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_EQ(placement.rcNormalPosition.left, 20);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 40);

    // A new normal rectangle while maximised shows once the window is normal.
    placement.rcNormalPosition = RECT{5, 6, 55, 26};
    placement.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetWindowPlacement(child, &placement));
    EXPECT_FALSE(IsZoomed(child));
    EXPECT_EQ(shown().left, 5);
    EXPECT_EQ(shown().bottom, 26);
    DestroyWindow(frame);
}

TEST(WindowTree, StaleHandlesAreRefused) {
    HWND frame = MakeFrame();
    DestroyWindow(frame);
    EXPECT_EQ(SendMessage(frame, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(frame, WM_USER, 0, 0));
    EXPECT_FALSE(SetWindowText(frame, "x"));
    EXPECT_FALSE(DestroyWindow(frame));
    EXPECT_EQ(SendMessage(reinterpret_cast<HWND>(0x1234567), WM_USER, 0, 0), 0);
}

}  // namespace
