// Picture buttons of the toolkit: clicks by mouse and keys, latched buttons,
// the default-button role, buttons that never keep the focus, keys that go to
// the parent or the owner, the control messages; the mini button's owner and
// the four-bitmap button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/bitmap_button.h"
#include "toolkit/controls/control_messages.h"
#include "toolkit/controls/mini_picture_button.h"
#include "toolkit/controls/picture_button_presets.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// A window that records the keys and commands it receives.
class Recorder : public CWnd {
public:
    struct Message {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> seen;
    // Counts since the recorder was made; nothing here empties the list, so tests compare running
    // totals.
    int Count(UINT msg) const {
        int n = 0;
        for (const Message& m : seen) n += m.msg == msg ? 1 : 0;
        return n;
    }

protected:
    // Notes the message before passing it on, so the order in seen is the order of arrival, even
    // when handling one message causes another. The window still behaves as usual.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_COMMAND) seen.push_back({msg, wParam, lParam});
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// Each test gets a fresh recording dialog with an edit control, and adds its own buttons. The edit
// gives the focus a place to go that is not a picture button. Commands that reach the dialog are
// read through Commands.
class PictureButtons : public testing::Test {
protected:
    void SetUp() override {
        dialog_ = MakeRecordingDialog(400, 200);
        ASSERT_NE(dialog_, nullptr);
        edit_ = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 150, 100, 20,
                               dialog_, 50, nullptr, nullptr);
    }
    // The button objects are deleted before the dialog, so none of them outlives its parent
    // window.
    void TearDown() override {
        buttons_.clear();
        DestroyWindow(dialog_);
    }
    // Creates a button of 90 x 40 at (x, y) as a child of the dialog. The fixture owns it, and the
    // pointer returned is valid until TearDown. The visible and tab stop styles are added to the
    // given style.
    template <typename T>
    T* Add(int id, const char* text, DWORD style, int x, int y = 10) {
        auto button = std::make_unique<T>();
        T* raw = button.get();
        raw->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, RECT{x, y, x + 90, y + 40},
                    CWnd::FromHandle(dialog_), static_cast<UINT>(id));
        buttons_.push_back(std::move(button));
        return raw;
    }
    // Empties the queue first, so that posted commands count too. The total runs on through a test
    // unless RecordedCommands is cleared, and the notification code is not looked at.
    int Commands(int id) {
        PumpMessages();
        int n = 0;
        for (const RecordedCommand& c : RecordedCommands()) n += c.id == id ? 1 : 0;
        return n;
    }
    // The dialog answers with the id in the low word and DC_HASDEFID in the high word; without
    // that mark the low word would mean nothing.
    WORD DefaultId() const {
        const LRESULT answer = ::SendMessage(dialog_, DM_GETDEFID, 0, 0);
        EXPECT_EQ(HIWORD(static_cast<DWORD>(answer)), DC_HASDEFID);
        return LOWORD(static_cast<DWORD>(answer));
    }

    HWND dialog_ = nullptr;
    HWND edit_ = nullptr;
    std::vector<std::unique_ptr<CWnd>> buttons_;
};

TEST_F(PictureButtons, AClickIsAReleaseOverTheButtonAfterAPressOnIt) {
    C3DOk* ok = Add<C3DOk>(101, "OK", BS_PUSHBUTTON, 10);
    HWND hwnd = ok->GetSafeHwnd();
    DeliverMouseDown(hwnd, 20, 20);
    EXPECT_EQ(Commands(101), 0) << "nothing on the press";
    EXPECT_TRUE(ok->m_pushed);
    EXPECT_EQ(GetCapture(), hwnd);
    // The button is 40 high, so y = 80 lies outside it. The move still arrives because the press
    // captured the mouse.
    DeliverMouseMove(hwnd, 20, 80);
    EXPECT_FALSE(ok->m_pushed) << "raised while the pointer is off the button";
    DeliverMouseMove(hwnd, 20, 20);
    EXPECT_TRUE(ok->m_pushed);
    DeliverMouseUp(hwnd, 20, 20);
    EXPECT_EQ(Commands(101), 1);
    EXPECT_FALSE(ok->m_pushed);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_FALSE(RecordedCommands().empty());
    EXPECT_EQ(RecordedCommands().back().control, hwnd);

    DeliverMouseDown(hwnd, 20, 20);
    DeliverMouseMove(hwnd, 20, 80);
    DeliverMouseUp(hwnd, 20, 80);
    EXPECT_EQ(Commands(101), 1) << "released off the button: no click";

    DeliverMouseDown(hwnd, 20, 20);
    // Cancel mode ends the press without a click, and the release that follows finds no press to
    // complete, so the count stays at 1.
    ok->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(ok->m_pushed) << "cancel mode ends the press";
    DeliverMouseUp(hwnd, 20, 20);
    EXPECT_EQ(Commands(101), 1);

    SetFocus(hwnd);
    DeliverKey(hwnd, VK_SPACE, " ");
    DeliverKey(hwnd, VK_RETURN, "\r");
    // One click by mouse and two by key make 3. A key acting both on its press and on its release
    // or character would give more.
    EXPECT_EQ(Commands(101), 3) << "Space and Enter each click once";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PictureButtons, ALatchedButtonSendsItsCommandOnThePressAndStaysPressed) {
    C3DPicBtn* view = Add<C3DPicBtn>(102, "View", BS_PUSHBUTTON, 10);
    view->SetLatched(1);
    HWND hwnd = view->GetSafeHwnd();
    DeliverMouseDown(hwnd, 20, 20);
    EXPECT_EQ(Commands(102), 1) << "sent on the press";
    DeliverMouseUp(hwnd, 20, 20);
    EXPECT_EQ(Commands(102), 1);
    EXPECT_TRUE(view->m_pushed) << "it stays pressed";
    // Raising the button from code sends nothing: the count was 1 before and is 2 only after the
    // Space below.
    view->SetPushed(0);
    SetFocus(hwnd);
    DeliverKey(hwnd, VK_SPACE, " ");
    EXPECT_EQ(Commands(102), 2) << "Space sends the press only";
    EXPECT_TRUE(view->m_pushed);
    // The button is already pressed here, yet Enter sends its command again: a latched button is
    // not a toggle.
    DeliverKey(hwnd, VK_RETURN, "\r");
    EXPECT_EQ(Commands(102), 3) << "Enter likewise";
    EXPECT_EQ(GetCapture(), nullptr) << "no press left holding the mouse";
}

TEST_F(PictureButtons, TheFocusedButtonIsTheDefaultAndTheDefaultStyleTakesTheRoleBack) {
    C3DOk* ok = Add<C3DOk>(110, "OK", BS_DEFPUSHBUTTON, 10);
    C3DCancel* cancel = Add<C3DCancel>(111, "Cancel", BS_PUSHBUTTON, 110);
    C3DPicBtn* quiet = Add<C3DPicBtn>(112, "Quiet", BS_PUSHBUTTON, 210);
    // Set before the button is ever clicked or focused, so it has no chance to take the default
    // role.
    quiet->m_noFocus = 1;
    PaintNow(dialog_);
    EXPECT_EQ(ok->m_defaultButton, 1) << "made with the default push-button style";
    EXPECT_EQ(cancel->m_defaultButton, 0);

    const RECT caption{36, 4, 86, 36};
    // The black pixels of the caption are counted while the button is not yet the default. This
    // number is the baseline both for the bold caption and for its return to normal.
    const int regular = CountPixels(cancel->GetSafeHwnd(), caption, kBlack);
    cancel->SetFocus();
    EXPECT_EQ(DefaultId(), 111);
    PaintNow(dialog_);
    EXPECT_GT(CountPixels(cancel->GetSafeHwnd(), caption, kBlack), regular) << "the default's caption is bold";

    // The click gives quiet the focus only in passing. Cancel must have both the focus and the
    // default role afterwards, while the command is still sent.
    DeliverClick(quiet->GetSafeHwnd(), 20, 20);
    EXPECT_EQ(GetFocus(), cancel->GetSafeHwnd()) << "a no-focus button hands the focus back";
    EXPECT_EQ(DefaultId(), 111) << "and never becomes the default";
    EXPECT_EQ(Commands(112), 1) << "its click still counts";

    // The edit is no button, so the role falls back to OK, which was created with BS_DEFPUSHBUTTON
    // and has not had the focus in this test.
    SetFocus(edit_);
    EXPECT_EQ(DefaultId(), 110) << "the button made as the default is the default again";
    PaintNow(dialog_);
    EXPECT_EQ(CountPixels(cancel->GetSafeHwnd(), caption, kBlack), regular);

    // Here one button loses the focus as another gains it. Giving the role back to OK must not
    // undo Cancel's taking it.
    ok->SetFocus();
    cancel->SetFocus();
    EXPECT_EQ(DefaultId(), 111) << "from one picture button to another";
}

TEST_F(PictureButtons, KeysMoveTheFocusOrGoToTheParentOrTheOwner) {
    // WS_GROUP starts a group at this button; the second one lacks the style and so belongs to the
    // same group, which lets the arrow keys move between them.
    C3DPicBtn* first = Add<C3DPicBtn>(120, "First", BS_PUSHBUTTON | WS_GROUP, 10);
    C3DPicBtn* second = Add<C3DPicBtn>(121, "Second", BS_PUSHBUTTON, 110);
    Recorder owner;
    // The owner is a separate child of the dialog, not the buttons' parent, so a message sent to
    // the wrong one of the two can be told apart.
    owner.SubclassWindow(MakeStaticChild(dialog_, 60, RECT{300, 100, 310, 110}));
    second->SetOwner(&owner);

    first->SetFocus();
    DeliverKey(first->GetSafeHwnd(), VK_RIGHT, "");
    EXPECT_EQ(GetFocus(), second->GetSafeHwnd()) << "Right: the next control of the group";
    DeliverKey(second->GetSafeHwnd(), VK_LEFT, "");
    EXPECT_EQ(GetFocus(), first->GetSafeHwnd()) << "Left: the previous one";
    DeliverKey(first->GetSafeHwnd(), VK_TAB, "");
    EXPECT_EQ(GetFocus(), second->GetSafeHwnd()) << "Tab: the next tab stop";

    // Clears earlier commands, so that the cancel counted next can only come from Esc.
    RecordedCommands().clear();
    DeliverKey(second->GetSafeHwnd(), VK_ESCAPE, "");
    EXPECT_EQ(Commands(IDCANCEL), 1) << "Esc reaches the dialog, which cancels";

    DeliverKey(second->GetSafeHwnd(), 'A', "a");
    ASSERT_EQ(owner.Count(WM_KEYDOWN), 1) << "an ordinary key goes to the owner";
    // The first entry being 'A' also shows that the Esc pressed before it left no trace at the
    // owner.
    EXPECT_EQ(owner.seen[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(owner.Count(WM_KEYUP), 1);

    DeliverClick(second->GetSafeHwnd(), 20, 20);
    EXPECT_GE(owner.Count(WM_COMMAND), 1) << "the click goes to the owner";
    EXPECT_EQ(Commands(121), 0) << "not to the parent";
    // The recorder is a local object but its window lives until TearDown, so it must let go of the
    // window before it goes out of scope.
    owner.UnsubclassWindow();
}

TEST_F(PictureButtons, ItAnswersTheToolkitControlMessages) {
    C3DCancel* cancel = Add<C3DCancel>(130, "Cancel", BS_PUSHBUTTON, 10);
    // Room for three characters and the terminating null, so "Cancel" comes back as "Can". The
    // filling shows whether the buffer was written at all.
    char buffer[4] = "xxx";
    EXPECT_EQ(cancel->SendMessage(C3DM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(std::string(buffer), "Can") << "cut to the buffer";
    EXPECT_EQ(cancel->SendMessage(C3DM_GETTEXT, 10, 0), 0) << "no buffer: nothing";
    EXPECT_EQ(cancel->SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>("Other")), 0);
    EXPECT_EQ(cancel->GetWindowText(), "Cancel") << "setting the text that way is ignored";
    EXPECT_EQ(cancel->SendMessage(C3DM_VALIDATE), 1);
    EXPECT_EQ(cancel->SendMessage(C3DM_ISREADONLY), 0);
    // DLGC_WANTALLKEYS makes the dialog manager leave Tab, the arrows, Enter and Esc to the
    // button, which then has to pass them on itself. The button is not the default, hence
    // DLGC_UNDEFPUSHBUTTON.
    EXPECT_EQ(cancel->SendMessage(WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_WANTALLKEYS);
}

TEST_F(PictureButtons, AButtonThatDeletesItselfGoesWithItsWindow) {
    // Left alive, the leak check at the end of the run would report it.
    auto* button = new C3DQHelp;
    // The object deletes itself with its window, so it is made with plain new and not with Add,
    // whose unique_ptr would delete it a second time.
    button->m_autoDelete = 1;
    button->Create("Help", WS_CHILD | WS_VISIBLE, RECT{10, 60, 100, 100}, CWnd::FromHandle(dialog_), 140);
    // The handle is copied now because the object can no longer be asked for it once the window is
    // gone.
    const HWND hwnd = button->GetSafeHwnd();
    ::DestroyWindow(hwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

// An owner that notes the state of the mini button at the moment it is told. OnButton reads
// through the pointer, so button must be set before the first press.
class ButtonEditStandIn : public CMiniPicBtnOwner {
public:
    void OnButton() override { pushedWhenTold.push_back(button->m_pushed); }
    C3DMiniPicBtn* button = nullptr;
    std::vector<BOOL> pushedWhenTold;
};

TEST_F(PictureButtons, TheMiniButtonTellsItsOwnerFirstAndNeverKeepsTheFocus) {
    C3DMiniPicBtn* mini = Add<C3DMiniPicBtn>(150, "", BS_PUSHBUTTON, 10);
    ButtonEditStandIn edit;
    edit.button = mini;
    mini->m_owner = &edit;
    SetFocus(edit_);
    DeliverClick(mini->GetSafeHwnd(), 10, 10);
    // A quick second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN. It must count
    // as a press too, or every other fast click would be lost.
    mini->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    mini->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // Both entries are 0 because the owner is told before the button goes down; telling it
    // afterwards would record 1.
    EXPECT_EQ(edit.pushedWhenTold, (std::vector<BOOL>{0, 0})) << "told on the press and the double click, first";
    EXPECT_EQ(GetFocus(), edit_);
    EXPECT_EQ(Commands(150), 2);
}

TEST_F(PictureButtons, ABitmapButtonShowsTheBitmapOfItsStateAndTellsItsOwner) {
    Recorder parent;
    // Subclassing the dialog puts this recorder in front of the dialog's own procedure, so it sees
    // WM_COMMAND even when the command is then handed back to the button.
    parent.SubclassWindow(dialog_);
    Recorder owner;
    owner.SubclassWindow(MakeStaticChild(dialog_, 60, RECT{300, 100, 310, 110}));
    // Made at 90 x 40, larger than the normal bitmap, so that the change of size on attaching can
    // be seen. BS_OWNERDRAW leaves the drawing to whoever handles the draw request.
    HWND item = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 90, 40, dialog_, 160,
                               nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    MemoryCanvas normal(40, 20, RGB(0, 0, 255));
    // Smaller than the button on purpose: pixel (35, 15) is outside 10 x 10, so red there proves
    // that the bitmap was stretched to 40 x 20.
    MemoryCanvas selected(10, 10, RGB(255, 0, 0));
    MemoryCanvas disabled(40, 20, RGB(128, 128, 128));
    HBITMAP bitmaps[] = {normal.CopyBitmap(), selected.CopyBitmap(), disabled.CopyBitmap()};
    {
        C3DBmpBtn missing;
        // The dialog has no control with id 999, so attaching fails with 0 and must not keep the
        // bitmap it was given.
        EXPECT_EQ(missing.AttachButton(999, &parent, bitmaps[0], nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(missing.m_normal.GetSafeHandle(), nullptr) << "nothing attached";
    }
    {
        C3DBmpBtn button;
        // The order is normal, selected, one left out here as null, and disabled. Only the normal
        // bitmap sets the size.
        ASSERT_EQ(button.AttachButton(160, &parent, bitmaps[0], bitmaps[1], nullptr, bitmaps[2]), 1);
        button.SetOwner(&owner);
        RECT r;
        GetClientRect(item, &r);
        EXPECT_EQ(r.right, 40) << "sized to the normal bitmap";
        EXPECT_EQ(r.bottom, 20);
        PaintNow(dialog_);
        EXPECT_EQ(GetWindowPicturePixel(item, 5, 5), RGB(0, 0, 255));
        DeliverMouseDown(item, 5, 5);
        PaintNow(dialog_);
        EXPECT_EQ(GetWindowPicturePixel(item, 35, 15), RGB(255, 0, 0)) << "pressed: the selected one, stretched";
        DeliverMouseUp(item, 5, 5);
        EXPECT_EQ(owner.Count(WM_COMMAND), 1) << "the click goes on to the owner";
        EXPECT_EQ(parent.Count(WM_COMMAND), 1) << "the parent handed it back";
        // The dialog's own record stays empty although the parent's recorder saw the command: it
        // was turned back before the dialog could handle it.
        EXPECT_EQ(Commands(160), 0) << "and did not act on it";
        EnableWindow(item, FALSE);
        PaintNow(dialog_);
        EXPECT_EQ(GetWindowPicturePixel(item, 5, 5), RGB(128, 128, 128)) << "disabled";
        // The item window outlives this block, so the button object has to detach from it before
        // it is destroyed.
        button.UnsubclassWindow();
    }
    for (HBITMAP b : bitmaps) {
        BITMAP info;
        // GetObject returns the size of the structure only for a handle that still exists, so this
        // shows that the button object did not delete the bitmaps. The test made them and deletes
        // them itself.
        EXPECT_EQ(GetObject(b, sizeof(info), &info), static_cast<int>(sizeof(info))) << "borrowed: still there";
        DeleteObject(b);
    }
    // Both recorders are local objects, while their windows last until TearDown destroys the
    // dialog, so both are detached here.
    owner.UnsubclassWindow();
    parent.UnsubclassWindow();
}

}  // namespace
