// Navigation keys of an in-place editor, delivered as real key presses to an
// editor inside a list inside a frame: what reaches the list (its owner) and
// what reaches the frame (the owner's owner).

#include "toolkit/controls/navigation_key.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/control_messages.h"

namespace {

// One recorded delivery. The frame and the list share a window procedure, so the receiving window
// is kept to tell the owner from the owner's owner.
struct Seen {
    HWND to;
    UINT msg;
    WPARAM wParam;
};

// Window procedures are plain functions, so they exchange data with the test through these
// globals, which the test resets before each key.
std::vector<Seen> g_seen;
bool g_invalid = false;
LRESULT g_taken = -1;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == C3DM_EDITORKEY || msg == C3DM_INVALIDKEY) g_seen.push_back({hwnd, msg, wParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Stands in for an in-place editor: it answers the validity query from g_invalid and hands each
// key press to ForwardNavigationKey. g_taken keeps the result, so a value still at -1 means that
// the key press never got here.
LRESULT EditorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == C3DM_ISINVALID) return g_invalid ? 1 : 0;
    if (msg == WM_KEYDOWN) {
        g_taken = ForwardNavigationKey(hwnd, static_cast<UINT>(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct KeyCase {
    const char* why;
    UINT key;
    UINT modifiers;
    bool invalid;
    LRESULT taken;
    UINT message;  // 0: nothing arrives
    bool toFrame;  // the owner's owner, else the owner
    WORD code;     // high word of wParam
};

TEST(ForwardNavigationKey, RoutesToTheOwnerOrOneLevelUp) {
    WNDCLASS recording{};
    recording.lpfnWndProc = RecordingProc;
    recording.lpszClassName = "NavRecording";
    RegisterClass(&recording);
    WNDCLASS editor{};
    editor.lpfnWndProc = EditorProc;
    editor.lpszClassName = "NavEditor";
    RegisterClass(&editor);

    // The three windows nest as frame, list, editor. The editor's child id 77 is what the low word
    // of wParam must carry later.
    HWND frame = CreateWindowEx(0, "NavRecording", "frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0,
                                nullptr, nullptr);
    HWND list =
        CreateWindowEx(0, "NavRecording", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, frame, 1, nullptr, nullptr);
    HWND edit = CreateWindowEx(0, "NavEditor", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 20, list, 77,
                               nullptr, nullptr);
    ASSERT_NE(edit, nullptr);

    const KeyCase cases[] = {
        {"Down in a valid editor is posted to the list", VK_DOWN, 0, false, 1, C3DM_EDITORKEY, false, VK_DOWN},
        {"Down in an invalid editor is sent to the list's owner", VK_DOWN, 0, true, 1, C3DM_INVALIDKEY, true, VK_DOWN},
        {"F1 is a navigation key", VK_F1, 0, false, 1, C3DM_EDITORKEY, false, VK_F1},
        {"Ctrl+Enter behaves as Enter", VK_RETURN, MK_CONTROL, false, 1, C3DM_EDITORKEY, false, VK_RETURN},
        {"Ctrl+D is posted even when invalid", 'D', MK_CONTROL, true, 1, C3DM_EDITORKEY, false, 'D'},
        {"Ctrl+Tab is not taken", VK_TAB, MK_CONTROL, false, 0, 0, false, 0},
        {"other keys are not taken", VK_LEFT, 0, false, 0, 0, false, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.why);
        SetFocus(edit);
        // Whatever the focus change left in the queue is handled before the record is cleared, so
        // that it cannot count as a result of the key.
        PumpMessages();
        g_seen.clear();
        g_invalid = c.invalid;
        g_taken = -1;
        DeliverKey(edit, c.key, "", c.modifiers);
        // A posted message reaches the list only when the queue is pumped; one that is sent has
        // already arrived by now. Pumping covers both kinds before the record is read.
        PumpMessages();
        EXPECT_EQ(g_taken, c.taken);
        if (c.message == 0) {
            EXPECT_TRUE(g_seen.empty());
            continue;
        }
        // Exactly one message may arrive, so a key that reached both the list and the frame would
        // fail here.
        ASSERT_EQ(g_seen.size(), 1u);
        EXPECT_EQ(g_seen[0].msg, c.message);
        EXPECT_EQ(g_seen[0].to, c.toFrame ? frame : list);
        EXPECT_EQ(LOWORD(g_seen[0].wParam), 77);
        EXPECT_EQ(HIWORD(g_seen[0].wParam), c.code);
    }
    // Destroying the frame also destroys the list and the editor, its descendants.
    DestroyWindow(frame);
}

}  // namespace
