// The single-line edit: typing, editing keys, selection messages, limits,
// notifications and the clipboard.

#include <gtest/gtest.h>

#include "platform/win/controls.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "tests/platform/win/window_test_support.h"

namespace {

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = MakeFrame(200, 40);
        edit_ = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 150, 20,
                               frame_, 9, nullptr, nullptr);
        ASSERT_NE(edit_, nullptr);
        SetFocus(edit_);
        ClearRecorded();
    }
    void TearDown() override { DestroyWindow(frame_); }
    std::string Text() const { return GetWindowTextString(edit_); }
    std::pair<DWORD, DWORD> Selection() const {
        DWORD a = 0, e = 0;
        SendMessage(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&e));
        return {a, e};
    }
    int Changes() const {
        int n = 0;
        for (const auto& m : RecordedOf(WM_COMMAND)) n += HIWORD(m.wParam) == EN_CHANGE && LOWORD(m.wParam) == 9;
        return n;
    }

    HWND frame_ = nullptr;
    HWND edit_ = nullptr;
};

TEST_F(EditTest, TypedKeysReachTheEditAndItsTextReadsBack) {
    DeliverText(frame_, "Québec 2024");
    EXPECT_EQ(Text(), "Québec 2024");
    EXPECT_EQ(Changes(), 11) << "one EN_CHANGE per character";
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{11, 11})) << "positions count characters, not bytes";
}

struct KeyStep {
    UINT vk;
    UINT modifiers;
};

struct EditingCase {
    const char* start;
    std::vector<KeyStep> keys;
    const char* typed;
    const char* result;
    const char* why;
};

TEST_F(EditTest, EditingKeysChangeTheTextAtTheCaret) {
    const EditingCase cases[] = {
        {"abc", {{VK_BACK, 0}}, "", "ab", "backspace at the end"},
        {"abc", {{VK_HOME, 0}, {VK_DELETE, 0}}, "", "bc", "delete at the start"},
        {"abc", {{VK_HOME, 0}, {VK_RIGHT, 0}}, "X", "aXbc", "typing inserts at the caret"},
        {"abc", {{VK_HOME, 0}, {VK_RIGHT, MK_SHIFT}, {VK_RIGHT, MK_SHIFT}}, "Z", "Zc", "typing replaces the selection"},
        {"abc", {{VK_END, MK_SHIFT}}, "", "abc", "shift+End from the end selects nothing"},
        {"abc", {{VK_HOME, 0}, {VK_END, MK_SHIFT}, {VK_BACK, 0}}, "", "", "backspace removes the selection"},
        {"", {{VK_BACK, 0}, {VK_DELETE, 0}}, "", "", "nothing to delete"},
    };
    for (const EditingCase& c : cases) {
        SCOPED_TRACE(c.why);
        SetWindowText(edit_, c.start);
        SendMessage(edit_, EM_SETSEL, 0xFFFF, 0xFFFF);
        for (const KeyStep& k : c.keys) DeliverKey(frame_, k.vk, k.vk == VK_BACK ? "\b" : "", k.modifiers);
        DeliverText(frame_, c.typed);
        EXPECT_EQ(Text(), c.result);
    }
}

TEST_F(EditTest, SelectionMessagesClampAndOrderTheirEnds) {
    SetWindowText(edit_, "amount");
    SendMessage(edit_, EM_SETSEL, 2, 4);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{2, 4}));
    SendMessage(edit_, EM_SETSEL, 5, 1);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{1, 5}));
    SendMessage(edit_, EM_SETSEL, 0, static_cast<LPARAM>(-1));
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 6})) << "-1 runs to the end";
    SendMessage(edit_, EM_SETSEL, 3, 100);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{3, 6}));
    SendMessage(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!"));
    EXPECT_EQ(Text(), "amo!");
}

TEST_F(EditTest, TheLimitStopsTypingAndSaysSo) {
    SendMessage(edit_, EM_LIMITTEXT, 3, 0);
    DeliverText(frame_, "12345");
    EXPECT_EQ(Text(), "123");
    int maxText = 0;
    for (const auto& m : RecordedOf(WM_COMMAND)) maxText += HIWORD(m.wParam) == EN_MAXTEXT;
    EXPECT_EQ(maxText, 2);
    EXPECT_EQ(SendMessage(edit_, EM_GETLIMITTEXT, 0, 0), 3);
}

TEST_F(EditTest, CutAndPasteGoThroughTheClipboard) {
    SetWindowText(edit_, "salary");
    SendMessage(edit_, EM_SETSEL, 0, 3);
    SendMessage(edit_, WM_CUT, 0, 0);
    EXPECT_EQ(Text(), "ary");
    EXPECT_EQ(GetClipboardText(), "sal");
    SendMessage(edit_, EM_SETSEL, 3, 3);
    DeliverKey(frame_, 'V', "\x16", MK_CONTROL);
    EXPECT_EQ(Text(), "arysal");
    EXPECT_TRUE(SendMessage(edit_, EM_CANUNDO, 0, 0));
    SendMessage(edit_, WM_UNDO, 0, 0);
    EXPECT_EQ(Text(), "ary");
}

TEST_F(EditTest, CtrlASelectsAll) {
    SetWindowText(edit_, "salary");
    SendMessage(edit_, EM_SETSEL, 2, 2);
    DeliverKey(frame_, 'A', "\x01", MK_CONTROL);
    DWORD start = 0, end = 0;
    SendMessage(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
    EXPECT_EQ(Text(), "salary");
}

TEST_F(EditTest, APasswordIsNeverCopied) {
    HWND secret = CreateWindowEx(0, WC_EDIT, "hunter2", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 5, 5, 100, 20, frame_, 10,
                                 nullptr, nullptr);
    SetClipboardText("before");
    SendMessage(secret, EM_SETSEL, 0, -1);
    SendMessage(secret, WM_COPY, 0, 0);
    EXPECT_EQ(GetClipboardText(), "before");
    EXPECT_EQ(SendMessage(secret, EM_GETPASSWORDCHAR, 0, 0), '*');
}

TEST_F(EditTest, ReadOnlyEditsIgnoreTyping) {
    SetWindowText(edit_, "fixed");
    SendMessage(edit_, EM_SETREADONLY, TRUE, 0);
    DeliverText(frame_, "x");
    DeliverKey(frame_, VK_BACK, "\b");
    EXPECT_EQ(Text(), "fixed");
}

// The register list's in-place editors: multi-line, scrolling and right
// aligned, they act as one right-aligned line.
TEST(InPlaceEdit, AMultiLineRightAlignedEditIsOneRightAlignedLine) {
    HWND frame = MakeFrame(200, 40);
    HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | ES_RIGHT, 5, 5,
                               150, 20, frame, 9, nullptr, nullptr);
    SetWindowText(edit, "12\r\n34");
    EXPECT_EQ(GetWindowTextString(edit), "1234");
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 4, 4);
    DeliverKey(edit, VK_RETURN, "\r");
    EXPECT_EQ(GetWindowTextString(edit), "1234") << "Enter starts no second line";
    UpdateWindow(frame);
    int leftHalf = 0, rightHalf = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 150; ++x) {
            if (GetWindowPicturePixel(edit, x, y) != RGB(0, 0, 0)) continue;
            (x < 75 ? leftHalf : rightHalf) += 1;
        }
    }
    EXPECT_EQ(leftHalf, 0);
    EXPECT_GT(rightHalf, 10) << "the digits stand at the right";
    DestroyWindow(frame);
}

}  // namespace
