// Message sequences and answers of the standard controls as Windows gives
// them: a button's press through its own procedure, which check states each
// button type keeps, the single-line edit that holds only what fits its
// width, the edit's answers to keys, and which statics take an icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "tests/platform/win/window_test_support.h"

namespace {

// The frame receives this id in the low word of WM_COMMAND, beside the notification code in the
// high word, which is how kClicked is built.
constexpr int kButtonId = 5;

// Windows of a button case: 0 the frame, 1 the button (watched).
struct ButtonCase {
    const char* why;
    // Performs the press. The steps it causes are compared afterwards, so it must leave both
    // windows alive.
    std::function<void(HWND frame, HWND button)> act;
    std::vector<Step> expected;
};

// The messages the comparison looks at. Others that a press may cause, such as focus changes, are
// not in this list, so the expected steps need not mention them.
const std::vector<UINT> kPress = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE,      WM_KEYDOWN, WM_KEYUP,
                                  BM_CLICK,       BM_SETSTATE,  WM_CAPTURECHANGED, WM_COMMAND};
const Step kClicked{0, WM_COMMAND, Val(MAKEWPARAM(kButtonId, BN_CLICKED)), Win(1)};
// Comes before kClicked where a case expects both: the button lets go of the capture first and
// only then tells its parent, so a handler of the click finds the mouse free.
const Step kCaptureGone{1, WM_CAPTURECHANGED, Val(0), Win(kNoWindow)};

TEST(ControlSequence, AButtonPressRunsThroughItsOwnProcedure) {
    const ButtonCase cases[] = {
        {"a mouse click",
         [](HWND, HWND b) { DeliverClick(b, 3, 3); },
         {{1, WM_LBUTTONDOWN},
          {1, BM_SETSTATE, Val(TRUE)},
          {1, WM_LBUTTONUP},
          {1, BM_SETSTATE, Val(FALSE)},
          kCaptureGone,
          kClicked}},
        {"released away from the button: no click",
         [](HWND, HWND b) {
             // The button is 60 wide, so x = 3 is inside it and x = 100 outside. The move out
             // already clears the pushed state, which is why BM_SETSTATE with FALSE comes before
             // WM_LBUTTONUP here and is not sent again on release.
             DeliverMouseDown(b, 3, 3);
             DeliverMouseMove(b, 100, 3);
             DeliverMouseUp(b, 100, 3);
         },
         {{1, WM_LBUTTONDOWN},
          {1, BM_SETSTATE, Val(TRUE)},
          {1, WM_MOUSEMOVE},
          {1, BM_SETSTATE, Val(FALSE)},
          {1, WM_LBUTTONUP},
          kCaptureGone}},
        {"BM_CLICK takes the mouse's steps",
         [](HWND, HWND b) { SendMessage(b, BM_CLICK, 0, 0); },
         {{1, BM_CLICK},
          {1, WM_LBUTTONDOWN, Val(0), Val(0)},
          {1, BM_SETSTATE, Val(TRUE)},
          {1, WM_LBUTTONUP, Val(0), Val(0)},
          {1, BM_SETSTATE, Val(FALSE)},
          kCaptureGone,
          kClicked}},
        {"the space bar",
         [](HWND, HWND b) {
             SendMessage(b, WM_KEYDOWN, VK_SPACE, 0);
             // This has to be asked between the two keys, because the key's release gives the
             // capture up again.
             EXPECT_EQ(GetCapture(), b) << "the space bar takes the capture";
             SendMessage(b, WM_KEYUP, VK_SPACE, 0);
         },
         {{1, WM_KEYDOWN, Val(VK_SPACE)},
          {1, BM_SETSTATE, Val(TRUE)},
          {1, WM_KEYUP, Val(VK_SPACE)},
          {1, BM_SETSTATE, Val(FALSE)},
          kCaptureGone,
          kClicked}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.why);
        HWND frame = MakeFrame();
        HWND button = CreateWindowEx(0, WC_BUTTON, "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 20, frame,
                                     kButtonId, nullptr, nullptr);
        // The button is watched from here on, and clearing the record afterwards drops what
        // creation left in it, so the sequence starts with the act itself.
        WatchWindow(button);
        ClearRecorded();
        c.act(frame, button);
        EXPECT_TRUE(SequenceIs({frame, button}, c.expected, kPress));
        // Whichever way the press ended, the button must be up and the capture free. BM_GETSTATE
        // also carries check and focus bits, so the pushed bit is masked out.
        EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(frame);
    }
}

// One button type and what it reads back after two settings made one after the other on the same
// button.
struct CheckCase {
    DWORD type;
    LRESULT afterChecked;        // BM_GETCHECK after BM_SETCHECK(BST_CHECKED)
    LRESULT afterIndeterminate;  // after BM_SETCHECK(BST_INDETERMINATE)
    const char* why;
};

// For BS_AUTOCHECKBOX, setting BST_CHECKED (1) reads back 1, and setting BST_INDETERMINATE (2)
// after it still reads 1. BS_AUTO3STATE reads 1 and then 2, while a push button stays at 0
// throughout.
TEST(ControlSequence, ButtonsKeepOnlyTheCheckStatesTheirTypeShows) {
    const CheckCase cases[] = {
        {BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED, "push button"},
        {BS_DEFPUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED, "default push button"},
        {BS_GROUPBOX, BST_UNCHECKED, BST_UNCHECKED, "group box"},
        {BS_OWNERDRAW, BST_UNCHECKED, BST_UNCHECKED, "owner-drawn button"},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED, "a two-state box takes the third state as checked"},
        {BS_AUTO3STATE, BST_CHECKED, BST_INDETERMINATE, "three-state box"},
        {BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED, "radio button"},
    };
    HWND frame = MakeFrame();
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.why);
        HWND button = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | c.type, 0, 0, 50, 14, frame, 1, nullptr, nullptr);
        EXPECT_EQ(SendMessage(button, BM_SETCHECK, BST_CHECKED, 0), 0);
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.afterChecked);
        SendMessage(button, BM_SETCHECK, BST_INDETERMINATE, 0);
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.afterIndeterminate);
        // The low two bits of BM_GETSTATE hold the check state, so both messages must agree on it.
        EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 3, c.afterIndeterminate);
        DestroyWindow(button);
    }
    DestroyWindow(frame);
}

// A single-line edit in a frame, with a font of its own so that the test
// can measure text the way the edit does.
class NarrowEdit : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = MakeFrame(200, 40);
        font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    }
    // The window goes first, and its edits with it, because they still use the font. WM_SETFONT
    // does not pass ownership, so the font is deleted here.
    void TearDown() override {
        DestroyWindow(frame_);
        DeleteObject(font_);
    }
    // Makes an edit 60 wide with the fixture's font. The record is cleared last, so Notifications
    // then reports only what happened after the latest call of Make, and a second edit made in one
    // test wipes what the first one reported.
    HWND Make(DWORD style) {
        HWND edit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 5, 5, 60, 20, frame_, 9,
                                   nullptr, nullptr);
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        ClearRecorded();
        return edit;
    }
    // A device context from GetDC does not start with the edit's font, so the font is selected
    // before measuring, and the old one is put back before the context is released.
    int Width(HWND edit, const std::string& text) const {
        HDC hdc = GetDC(edit);
        HGDIOBJ old = SelectObject(hdc, font_);
        SIZE size;
        GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(hdc, old);
        ReleaseDC(edit, hdc);
        return size.cx;
    }
    // Text has to fit the formatting rectangle, which can be narrower than the window because of
    // the border and margins, so the edit is asked for it.
    static int FormatWidth(HWND edit) {
        RECT r;
        SendMessage(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r.right - r.left;
    }
    // Lists the notification codes in the order they arrived, taken from the high word of wParam.
    // It does not tell one edit from another.
    static std::vector<WORD> Notifications() {
        std::vector<WORD> codes;
        for (const auto& m : RecordedOf(WM_COMMAND)) codes.push_back(HIWORD(m.wParam));
        return codes;
    }

    HWND frame_ = nullptr;
    HFONT font_ = nullptr;
};

// Wide letters overflow the narrow edit, and since they are all alike, adding one more "W" to the
// kept text measures exactly what the next character would have needed.
const std::string kLong = "WWWWWWWWWWWWWWWWWWWW";

TEST_F(NarrowEdit, WithoutAutoScrollTypingStopsAtTheWidthAndSaysSo) {
    HWND edit = Make(0);
    for (char c : kLong) SendMessage(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    const std::string text = GetWindowTextString(edit);
    // Without this check an edit that refused everything would pass the comparisons below.
    ASSERT_FALSE(text.empty());
    ASSERT_LT(text.size(), kLong.size());
    EXPECT_EQ(text, kLong.substr(0, text.size()));
    EXPECT_LE(Width(edit, text), FormatWidth(edit)) << "what is kept fits";
    EXPECT_GT(Width(edit, text + "W"), FormatWidth(edit)) << "and no more would";
    const auto codes = Notifications();
    const auto maxText = std::count(codes.begin(), codes.end(), EN_MAXTEXT);
    // Each typed character is either kept or refused: if 5 fit, there are 5 EN_CHANGE, and the
    // remaining characters give one EN_MAXTEXT apiece.
    EXPECT_EQ(static_cast<size_t>(maxText), kLong.size() - text.size()) << "once for every character refused";
    EXPECT_EQ(static_cast<size_t>(std::count(codes.begin(), codes.end(), EN_CHANGE)), text.size())
        << "a refused character changes nothing";
}

TEST_F(NarrowEdit, ReplacedTextIsCutToTheWidthBeforeTheChangeIsReported) {
    HWND edit = Make(0);
    // The whole text arrives in one message, so the cut is reported by a single EN_MAXTEXT however
    // many characters are lost, and it comes before the EN_UPDATE and EN_CHANGE for the part that
    // stays.
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kLong.c_str()));
    const std::string text = GetWindowTextString(edit);
    EXPECT_LT(text.size(), kLong.size());
    EXPECT_LE(Width(edit, text), FormatWidth(edit));
    EXPECT_EQ(Notifications(), (std::vector<WORD>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
}

TEST_F(NarrowEdit, AutoScrollEditsAndSetTextKeepEverything) {
    HWND scrolling = Make(ES_AUTOHSCROLL);
    for (char c : kLong) SendMessage(scrolling, WM_CHAR, static_cast<WPARAM>(c), 1);
    EXPECT_EQ(GetWindowTextString(scrolling), kLong);
    // Making this edit clears the record, so the notifications read below come from SetWindowText
    // alone.
    HWND fixed = Make(0);
    SetWindowText(fixed, kLong.c_str());
    EXPECT_EQ(GetWindowTextString(fixed), kLong) << "WM_SETTEXT is not typing: nothing is cut";
    const auto codes = Notifications();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 0);
}

struct AnswerCase {
    UINT message;
    WPARAM wParam;
    DWORD style;
    const char* why;
};

TEST_F(NarrowEdit, KeysAndCharactersAnswerOne) {
    const AnswerCase cases[] = {
        {WM_CHAR, 'a', ES_AUTOHSCROLL, "a typed character"},
        {WM_CHAR, VK_RETURN, ES_AUTOHSCROLL, "Enter, which a single line ignores"},
        {WM_CHAR, VK_BACK, ES_AUTOHSCROLL, "backspace"},
        {WM_CHAR, 'b', ES_READONLY, "a character a read-only edit ignores"},
        {WM_KEYDOWN, VK_LEFT, ES_AUTOHSCROLL, "a caret key"},
        {WM_KEYDOWN, VK_DELETE, ES_AUTOHSCROLL, "delete"},
        {WM_KEYDOWN, 'A', ES_AUTOHSCROLL, "a key that makes a character"},
        {WM_KEYDOWN, VK_RETURN, ES_AUTOHSCROLL, "Enter"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.why);
        HWND edit = Make(c.style);
        // The answer is 1 even where the edit does nothing with the key, so a sender cannot tell
        // from it whether the text changed. The lParam of 1 is a repeat count of one.
        EXPECT_EQ(SendMessage(edit, c.message, c.wParam, 1), 1);
        DestroyWindow(edit);
    }
}

// A one-pixel icon from a picture file's bytes (a 24-bit BMP).
HICON TinyIcon() {
    const unsigned char bmp[58] = {'B', 'M', 58,  0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                   40,  0,   0,   0, 1, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
                                   4,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,  // info header
                                   0,   0,   255, 0};  // one red pixel, padded
    // The caller owns the icon and must destroy it. Two calls serve to make two icons that the
    // test can tell apart by their handles.
    return CreateIconFromFileData(bmp, sizeof bmp);
}

struct IconCase {
    DWORD style;
    bool takesIcon;
    const char* why;
};

TEST(ControlSequence, OnlyAnIconStaticTakesAnIcon) {
    const IconCase cases[] = {
        {SS_ICON, true, "icon"},
        {SS_LEFT, false, "text"},
        {SS_SIMPLE, false, "simple text"},
        {SS_BLACKRECT, false, "rectangle"},
        {SS_OWNERDRAW, false, "owner drawn"},
    };
    HWND frame = MakeFrame();
    HICON first = TinyIcon();
    HICON second = TinyIcon();
    ASSERT_NE(first, nullptr);
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.why);
        HWND label =
            CreateWindowEx(0, WC_STATIC, "", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 32, 32, frame, 1, nullptr, nullptr);
        // A new static holds no icon, so the first answer is 0 for every style. Only the second
        // STM_SETICON can show a difference: an icon static answers with the first icon, the
        // others with 0 again.
        EXPECT_EQ(SendMessage(label, STM_SETICON, reinterpret_cast<WPARAM>(first), 0), 0);
        EXPECT_EQ(SendMessage(label, STM_GETICON, 0, 0), c.takesIcon ? reinterpret_cast<LRESULT>(first) : 0);
        EXPECT_EQ(SendMessage(label, STM_SETICON, reinterpret_cast<WPARAM>(second), 0),
                  c.takesIcon ? reinterpret_cast<LRESULT>(first) : 0)
            << "the answer is the icon replaced";
        // Lets the label paint with whatever it holds now, while both icons still exist.
        UpdateWindow(label);
        DestroyWindow(label);
    }
    // The statics did not take ownership: the same two icons went through every case although each
    // label was destroyed, so they are released once, here.
    DestroyIcon(first);
    DestroyIcon(second);
    DestroyWindow(frame);
}

}  // namespace
