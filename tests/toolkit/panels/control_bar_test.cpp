// Control bars and the dialog sieve: the buttons of each bar state, the
// requests the bars post, rebuilding on a new state, placing rows after a
// control that could not be made; placing, committing and the keys of a page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "tests/toolkit/panels/panels_test_support.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/panels/control_bar.h"
#include "toolkit/panels/dialog_sieve.h"
#include "toolkit/panels/dialog_view.h"
#include "toolkit/panels/tab_ctl.h"

// An edit that counts the Enter keys it gets.
class CEnterProbe : public CEdit {
    DECLARE_DYNCREATE(CEnterProbe)
public:
    int enters = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // The key is counted on arrival and then handed on, so the edit still reacts to it as
        // usual.
        if (msg == WM_KEYDOWN && wParam == VK_RETURN) ++enters;
        return CEdit::WindowProc(msg, wParam, lParam);
    }
};
IMPLEMENT_DYNCREATE(CEnterProbe, CEdit)

namespace control_bar_test {

// Dialog 710 is a window of its own that carries a bar, while 711 has WS_CHILD because it is
// placed inside a host. The OK button of 711 is its default button, the one that a plain Enter has
// to reach.
const char kScript[] = R"(
DIALOG 710 0 0 240 120 "Bar" STYLE WS_POPUP|WS_VISIBLE|DS_SETFONT
  CONTROL "" 31 "EDIT" WS_TABSTOP 10 10 60 12
END
DIALOG 711 0 0 160 80 "" STYLE WS_CHILD|WS_VISIBLE|DS_SETFONT
  CONTROL "" 41 "EDIT" WS_TABSTOP 10 10 60 12
  CONTROL "OK" 1 "BUTTON" BS_DEFPUSHBUTTON|WS_TABSTOP 100 50 40 14
END
)";

class BarTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(module_.module(), nullptr) << module_.error();
        // The texts are shared by the whole process, so they are set before each test and cleared
        // after it.
        SetTestTexts();
    }
    void TearDown() override { ClearTestTexts(); }
    static RECT ParentRect(CWnd* control) { return RectInWindow(control->GetParent()->m_hWnd, control->m_hWnd); }

    ScopedTestModule module_{"bar-tests", kScript};
};

// A dialog with one panel whose value picks the bar's buttons.
class CBarDlg : public CPanelDlg {
public:
    // The value in the panel's row becomes the state of the bar: 3 gives Done with a disabled
    // Back, 0 gives Next with an enabled one. The bar is asked for in the constructor, so the wish
    // is known before Create builds the dialog.
    explicit CBarDlg(DWORD value) : CPanelDlg(710, nullptr) {
        m_table[0] = TabEntry{kTabRowIsTab, 0, 0, nullptr, 0, value, 0};
        SetHasBar(TRUE);
    }
    const TabEntry* GetPanelTable() override { return m_table; }
    TabEntry m_table[2];
};

TEST_F(BarTest, AnOnlyPanelShowsDoneAndADisabledBack) {
    CBarDlg d(3);
    ASSERT_TRUE(d.Create(710, nullptr));
    CDlgCtrlBar* bar = d.GetBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), 30000);
    EXPECT_EQ(d.GetCurrentPanel(), 0);
    CWnd* done = bar->FindControl(RUNTIME_CLASS(C3DOk));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetWindowText(), "&Done");
    // DM_GETDEFID answers with the id in the low word and a flag in the high word, so only the low
    // word is compared.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(d.SendMessage(DM_GETDEFID))), kBarDoneId) << "the default button";
    EXPECT_EQ(bar->FindControl(RUNTIME_CLASS(C3DNext)), nullptr);
    CWnd* back = bar->FindControl(RUNTIME_CLASS(C3DBack));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsWindowEnabled());

    // The address of the first control serves as the sign of a rebuild: asking for the state the
    // bar already has must leave the same object in place.
    CWnd* before = bar->GetControl(0);
    bar->SetState(3);
    EXPECT_EQ(bar->GetControl(0), before) << "the same state rebuilds nothing";
    // State 0 does rebuild the bar. The buttons are looked up again instead of using the pointers
    // from above, since those may belong to controls that are gone.
    bar->SetState(0);
    EXPECT_NE(bar->FindControl(RUNTIME_CLASS(C3DNext)), nullptr);
    EXPECT_TRUE(bar->FindControl(RUNTIME_CLASS(C3DBack))->IsWindowEnabled());
    d.DestroyWindow();
}

TEST_F(BarTest, TheBarsOutlineAndItsButtonsAtTheirGaps) {
    CBarDlg d(0);
    ASSERT_TRUE(d.Create(710, nullptr));
    CDlgCtrlBar* bar = d.GetBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(SaveWindowPng(d.m_hWnd, ToolkitTestOutput("panel_dialog_bar.png")));
    RECT client, barRect = ParentRect(bar);
    d.GetClientRect(&client);
    // The bar reaches one pixel past the client area at the bottom and at the right, so its
    // outermost row and column there are clipped away by the dialog.
    EXPECT_EQ(barRect.bottom, client.bottom + 1) << "one pixel below the client area";
    EXPECT_EQ(barRect.right, client.right + 1);
    EXPECT_EQ(barRect.bottom - barRect.top, DlgUnitsToPixelsY(19, 3));

    const RECT next = ParentRect(bar->FindControl(RUNTIME_CLASS(C3DNext)));
    const RECT back = ParentRect(bar->FindControl(RUNTIME_CLASS(C3DBack)));
    const RECT cancel = ParentRect(bar->FindControl(RUNTIME_CLASS(C3DCancel)));
    const RECT help = ParentRect(bar->FindControl(RUNTIME_CLASS(C3DHelp)));
    EXPECT_EQ(next.right, barRect.right) << "Next rightmost";
    // The right edge of a rectangle is exclusive. If Next starts at x = 200, Back ends at 201 and
    // the two share column 200, and Cancel ends four pixels before Back starts.
    EXPECT_EQ(back.right - next.left, 1) << "Back overlapping by its gap of -2";
    EXPECT_EQ(back.left - cancel.right, 4) << "Cancel 3 pixels further";
    EXPECT_EQ(help.left, barRect.left) << "Help at the left";
    EXPECT_LT(help.right, cancel.left);
    const COLORREF black = RGB(0, 0, 0), face = RGB(192, 192, 192);
    // The sample lies midway between Help and Cancel, where no button covers the bar; the check
    // above makes sure that there is such a stretch. The top row has to be the outline and the row
    // below it already the face colour.
    EXPECT_EQ(GetWindowPicturePixel(d.m_hWnd, (help.right + cancel.left) / 2, barRect.top), black) << "outline";
    EXPECT_EQ(GetWindowPicturePixel(d.m_hWnd, (help.right + cancel.left) / 2, barRect.top + 1), face);
    d.DestroyWindow();
}

// The same button class has to post a different request depending on the bar it sits in, which is
// why most buttons appear once for each bar class. The rows that look for C3DOk use state 2,
// because state 0 shows Next in its place.
TEST_F(BarTest, ButtonsPostTheirDialogsRequests) {
    struct Case {
        const CRuntimeClass* barClass;
        const CRuntimeClass* button;
        WORD state;
        UINT request;
    };
    const Case cases[] = {
        {RUNTIME_CLASS(CPanelBar), RUNTIME_CLASS(C3DNext), 0, kPanelNextMessage},
        {RUNTIME_CLASS(CTabBar), RUNTIME_CLASS(C3DNext), 0, kTabNextMessage},
        {RUNTIME_CLASS(CPanelBar), RUNTIME_CLASS(C3DBack), 0, kPanelPreviousMessage},
        {RUNTIME_CLASS(CTabBar), RUNTIME_CLASS(C3DBack), 0, kTabPreviousMessage},
        {RUNTIME_CLASS(CPanelBar), RUNTIME_CLASS(C3DOk), 2, kPanelOkMessage},
        {RUNTIME_CLASS(CTabBar), RUNTIME_CLASS(C3DOk), 2, kTabDialogOkMessage},
        {RUNTIME_CLASS(CPanelBar), RUNTIME_CLASS(C3DCancel), 0, kPanelCancelMessage},
        {RUNTIME_CLASS(CTabBar), RUNTIME_CLASS(C3DHelp), 0, kTabDialogHelpMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barClass->m_lpszClassName);
        // Each case has a host of its own, so the requests taken below come from this click alone.
        // The host is declared before the bar and therefore outlives it: the bar is destroyed
        // while its parent still exists.
        CRequestHost host(400, 100);
        // CreateObject returns a plain object that the caller owns. The cast holds because both
        // bar classes in the table derive from CDlgCtrlBar.
        std::unique_ptr<CDlgCtrlBar> bar(static_cast<CDlgCtrlBar*>(c.barClass->CreateObject()));
        // The state is written before Create, which builds the buttons from it, so the bar is
        // right from the start and needs no rebuild.
        bar->m_state = c.state;
        ASSERT_TRUE(bar->Create(RECT{0, 60, 400, 60 + bar->GetHeight()}, &host, 30000));
        CWnd* button = bar->FindControl(c.button);
        ASSERT_NE(button, nullptr);
        RECT r;
        button->GetClientRect(&r);
        DeliverClick(button->m_hWnd, r.right / 2, r.bottom / 2);
        const auto requests = host.TakeRequests();
        // Exactly one request is asserted, which also catches a button that posts twice and guards
        // the index below.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].msg, c.request);
    }
}

// The middle row's class makes no window: the rows after it keep their places.
class CGapBar : public CDlgCtrlBar {
public:
    const BarLayoutRow* GetLayout() override {
        // Rows aligned right are placed from the right edge inwards in table order. CObject is no
        // window class, so row 1 yields no control and the control numbers part from the row
        // numbers: controls 0, 1 and 2 belong to rows 0, 2 and 3. A row of zeros ends the table.
        static const BarLayoutRow rows[] = {
            {1, 0, 0, WS_VISIBLE, kBarAlignRight, RUNTIME_CLASS(C3DOk), 101, "BUTTON", 40, 14, 0},
            {1, 0, 0, WS_VISIBLE, kBarAlignRight, RUNTIME_CLASS(CObject), 102, "BUTTON", 40, 14, 5},
            {1, 0, 0, WS_VISIBLE, kBarAlignRight, RUNTIME_CLASS(C3DCancel), 103, "BUTTON", 40, 14, 5},
            {1, 0, 0, WS_VISIBLE, kBarAlignLeft, RUNTIME_CLASS(C3DHelp), 104, "BUTTON", 30, 14, 2},
            {0, 0, 0, 0, 0, nullptr, 0, nullptr, 0, 0, 0},
        };
        return rows;
    }
};

TEST_F(BarTest, MovingTheBarKeepsEachControlOnItsRow) {
    CRequestHost host(500, 100);
    CGapBar bar;
    ASSERT_TRUE(bar.Create(RECT{0, 50, 300, 80}, &host, 30000));
    ASSERT_EQ(bar.GetControlCount(), 3);
    const int w = DlgUnitsToPixelsX(40, 3);
    // With the bar's right edge at 300, OK ends at 300 and Cancel at 300 - w - 5. Had the missing
    // row kept its place, Cancel would end another w + 5 further left.
    const auto check = [&](int right) {
        const RECT ok = ParentRect(bar.GetControl(0)), cancel = ParentRect(bar.GetControl(1));
        EXPECT_EQ(ok.right, right);
        EXPECT_EQ(cancel.right, right - w - 5) << "the row that was left out takes no place";
        EXPECT_EQ(ParentRect(bar.GetControl(2)).left, 2) << "the left row stays a left row";
        // The last control has index 2 but comes from row 3. If the bar took the control's index
        // for its row, moving it would use row 2, which is aligned right, and Help would leave the
        // left edge.
        EXPECT_EQ(bar.GetControlRow(2), 3);
    };
    check(300);
    // The arguments are a position and a size, so the right edge goes from 300 to 450. The
    // right-hand controls have to follow it while the left one stays at 2.
    bar.MoveBar(0, 50, 450, 30, TRUE);
    check(450);
}

// A page inside a host: created from its template as a child.
class CPage : public CDialogSieve {
public:
    // The page is made without a template id, so the number 711 comes in here, when PlaceAt needs
    // the window.
    BOOL CreateSieve(CWnd* parent) override { return Create(711, parent); }
    BOOL Validate() override { return m_valid; }
    const ControlClassEntry* GetControlClassMap() override {
        // The map turns the edit into the probe, but it takes effect only together with the
        // subclassing object returned below; the test needs both to count keys.
        static const ControlClassEntry map[] = {{41, RUNTIME_CLASS(CEnterProbe)}, {kControlMapEnd, nullptr}};
        return map;
    }
    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override {
        // The exception leaves before the command is recorded, so the list is still empty when the
        // key checks begin. Queries about a command's state are let through.
        if (id == 555 && !query) throw CUserException();
        // Only real commands with code 0 are kept. Notifications such as those of the edit carry
        // another code and would otherwise spoil the exact comparisons.
        if (!query && code == 0) m_commands.push_back(static_cast<int>(id));
        // OK is reported as handled and does not reach the base class, so the test can press Enter
        // and still go on using the page.
        return !query && id == IDOK ? TRUE : CDialogSieve::OnCmdMsg(id, code, query);
    }
    CAutoSubClass m_subclass;
    BOOL m_valid = TRUE;
    std::vector<int> m_commands;
};

TEST_F(BarTest, ASievePageIsPlacedCommittedAndKeepsItsKeys) {
    CRequestHost host(300, 200);
    CPage page;
    // Both corners belong to the rectangle: columns 0 to 99 make a width of 100 and rows 0 to 49 a
    // height of 50.
    ASSERT_TRUE(page.PlaceAt(RECT{0, 0, 99, 49}, &host));
    RECT r;
    page.GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 100) << "the rectangle is inclusive";
    EXPECT_EQ(r.bottom - r.top, 50);

    // The result 1 says that the command counts as handled although its handler threw, and that
    // the exception did not travel out through the message call.
    EXPECT_EQ(page.SendMessage(WM_COMMAND, 555), 1) << "a user exception in a handler is absorbed";

    // Shift+Enter reaches the focused control; Enter alone the default button.
    HWND edit = GetDlgItem(page.m_hWnd, 41);
    // The cast is valid because the page's map attaches control 41 as this class. Should the
    // subclassing fail, the pointer is null and the assertion stops the test.
    auto* probe = static_cast<CEnterProbe*>(CWnd::FromHandlePermanent(edit));
    ASSERT_NE(probe, nullptr);
    SetFocus(edit);
    // With Shift held the probe must see the key and no command may arise. The messages are pumped
    // before either is checked, so that the key has been dispatched.
    DeliverKey(edit, VK_RETURN, "\r", MK_SHIFT);
    PumpMessages();
    EXPECT_EQ(probe->enters, 1);
    EXPECT_TRUE(page.m_commands.empty());
    DeliverKey(edit, VK_RETURN, "\r");
    PumpMessages();
    EXPECT_EQ(page.m_commands, std::vector<int>{IDOK});

    // CommitAndDestroy asks Validate first. A refusal returns FALSE and leaves the window alone,
    // so the same page can be committed again once it is valid.
    page.m_valid = FALSE;
    EXPECT_FALSE(page.CommitAndDestroy());
    EXPECT_TRUE(IsWindow(page.m_hWnd)) << "a refused commit keeps the window";
    page.m_valid = TRUE;
    EXPECT_TRUE(page.CommitAndDestroy());
    // The window is gone, but the page is a local object and can still be read.
    EXPECT_EQ(page.m_hWnd, nullptr);
}

TEST_F(BarTest, ADialogViewKeepsItsPageWhileThePageRefusesToCommit) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Graphs", WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 240}));
    CDialogView dialogView;
    CDialogView* view = &dialogView;
    ASSERT_TRUE(view->Create(&frame, nullptr, RECT{0, 0, 300, 200}, 1));
    auto owned = std::make_unique<CPage>();
    // The reference is taken before the pointer is moved into the view. Ownership changes there,
    // the object's address does not, so the test can go on steering the page.
    CPage& page = *owned;
    view->SetDialog(std::move(owned));
    EXPECT_EQ(page.m_hWnd, nullptr) << "placed at the initial update";
    // SetDialog only hands over the page. The initial update creates its window and stretches it
    // over the view's client area, here 300 by 200.
    view->OnInitialUpdate();
    ASSERT_NE(page.m_hWnd, nullptr);
    RECT r;
    page.GetClientRect(&r);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);

    page.m_valid = FALSE;
    // The handle is copied because the view's own member can no longer be relied on once its
    // window is destroyed, and the last check needs the old window.
    const HWND window = view->m_hWnd;
    view->SendMessage(WM_CLOSE);
    EXPECT_TRUE(IsWindow(window)) << "a page that refuses keeps the window open";
    page.m_valid = TRUE;
    // The page now agrees, so the same message that had no effect above closes the view. This
    // shows that the refusal left nothing behind that blocks a later close.
    view->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(window));
    frame.DestroyWindow();
}

}  // namespace control_bar_test
