// The panel dialog: initialisation over a template with a visible-area frame,
// a display frame and three panels in the source area; moving panels in and
// out; the guarded data exchange; the bar's requests; help; HTML views;
// replacement strings and mnemonics; the keys around Enter and combo boxes.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/toolkit/panels/panels_test_support.h"
#include "toolkit/controls/combo_3d.h"
#include "toolkit/engines/html_view_control.h"
#include "toolkit/panels/panel_dialog.h"

namespace {

// Visible area 100 (0, 0, 200, 150) with the display frame 101 inside; the
// panels' source frames 110, 120, 130 to the right of it.
const char kScript[] = R"(
DIALOG 700 0 0 400 200 "Plan Pages" STYLE WS_POPUP|WS_VISIBLE|DS_SETFONT
  CONTROL "" 100 "STATIC" 0 0 0 200 150
  CONTROL "" 101 "STATIC" 0 10 10 180 100
  CONTROL "" 110 "STATIC" 0 210 0 180 60
  CONTROL "" 111 "EDIT" WS_TABSTOP 220 10 60 12
  CONTROL "&Name" 112 "STATIC" 0 220 30 40 10
  CONTROL "" 120 "STATIC" 0 210 70 180 60
  CONTROL "&Go" 121 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 220 80 40 14
  CONTROL "" 122 "EDIT" WS_TABSTOP 220 100 60 12
  CONTROL "" 130 "STATIC" 0 210 140 180 50
  CONTROL "OK" 1 "BUTTON" BS_DEFPUSHBUTTON|WS_TABSTOP 140 120 40 14
END
DIALOG 701 0 0 200 100 "Keys" STYLE WS_POPUP|WS_VISIBLE|DS_SETFONT
  CONTROL "" 11 "EDIT" WS_TABSTOP 10 10 60 12
  CONTROL "" 12 "EDIT" WS_TABSTOP 10 30 60 12
  CONTROL "" 13 "COMBOBOX" 3|WS_TABSTOP 10 50 60 60
  CONTROL "OK" 1 "BUTTON" BS_DEFPUSHBUTTON|WS_TABSTOP 100 70 40 14
  CONTROL "Cancel" 2 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 150 70 40 14
END
)";

// The display frame comes first and the visible area second. Panels are moved into 101, and the
// window is fitted to 100.
constexpr PanelFrameRecord kFrames{101, 100};
// Each row names the source frame that holds a panel's controls and, in its last field, the
// panel's help id. The empty row ends the table, so the dialog counts three panels, numbered from
// 0.
const TabEntry kPanels[] = {
    {kTabRowIsTab, 0, 0, nullptr, 110, 0, 501},
    {kTabRowIsTab, 0, 0, nullptr, 120, 1, 502},
    {kTabRowIsTab, 0, 0, nullptr, 130, 3, 503},
    {},
};

// The overrides feed the base class with the tables above and let a test make each of them refuse.
// The public flags can be changed while the dialog is open.
class CPagesDlg : public CPanelDlg {
public:
    CPagesDlg() : CPanelDlg(700, nullptr) {}
    const PanelFrameRecord* GetFrameRecord() override { return &kFrames; }
    const TabEntry* GetPanelTable() override { return kPanels; }
    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    // The left and top values are added to the place the control would get, and the extents
    // replace its size. For control 122 that is a shift of 5 and 40 pixels and a width of 105 - 5
    // = 100. Other controls return FALSE and keep their own layout.
    BOOL GetControlPlacement(int id, RECT* out) override {
        if (id != 122) return FALSE;
        *out = RECT{5, 40, 105, 62};
        return TRUE;
    }
    // Only source frame 130 has a page, so an HTML view is expected for the third panel and for no
    // other.
    BOOL GetPanelHtml(WORD frame, std::string* name) override {
        if (frame != 130) return FALSE;
        *name = m_htmlPath;
        return TRUE;
    }
    BOOL CanLeavePanel(int) override { return m_canLeave; }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override {
        // Commands are noted before the base class sees them, whether it handles them or not.
        // Control notifications have a code other than 0 and are left out.
        if (!query && code == 0) m_commands.push_back(static_cast<int>(id));
        return CPanelDlg::OnCmdMsg(id, code, query);
    }
    std::vector<int> m_commands;
    // One exchange can be made to start another inside itself or to fail. Throwing a user
    // exception is the way an exchange refuses, and UpdateData turns that into FALSE.
    void DoDataExchange(CDataExchange*) override {
        ++m_exchanges;
        if (m_reenter) m_innerResult = UpdateData(TRUE);
        if (m_refuse) throw CUserException();
    }

    CAutoSubClass m_subclass;
    std::string m_htmlPath;
    BOOL m_canLeave = TRUE;
    int m_exchanges = 0;
    bool m_reenter = false;
    bool m_refuse = false;
    // The start value is neither TRUE nor FALSE, so a test can tell that the inner exchange ran at
    // all.
    BOOL m_innerResult = -1;
};

class PanelDialog : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(module_.module(), nullptr) << module_.error();
        // The hook is shared by the process. It collects help requests in place of the usual
        // handling, and the previous one is kept so that TearDown can put it back.
        previousHelp_ = SetHelpHook([this](const HelpRequest& r) { help_.push_back(r); });
        // A folder of its own: the fixture's tests run side by side in separate processes.
        htmlPath_ = folder_ / "panel3.htm";
        std::ofstream(htmlPath_) << "<p>Third panel</p>";
    }
    void TearDown() override {
        // The dialog goes first, while the hook still points at this fixture. The replacement
        // pairs are shared too and would otherwise change the texts of the next test.
        dialog_.reset();
        SetHelpHook(std::move(previousHelp_));
        ClearPanelReplacementPairs();
    }
    // Tests that use replacement pairs add them before calling this, because the texts are
    // replaced while the dialog is created. The page's path is set before Create for the same
    // reason. Creation is checked with EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    CPagesDlg& Open() {
        dialog_ = std::make_unique<CPagesDlg>();
        dialog_->m_htmlPath = htmlPath_;
        EXPECT_TRUE(dialog_->Create(700, nullptr));
        return *dialog_;
    }
    RECT ClientRect(int id) const {
        RECT r{};
        dialog_->GetControlRect(id, &r);
        return r;
    }
    std::string Text(int id) const { return GetDlgItemString(dialog_->m_hWnd, id); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_->m_hWnd, id)); }

    ScopedTestModule module_{"panel-tests", kScript};
    HelpHook previousHelp_;
    std::vector<HelpRequest> help_;
    TempFolder folder_;
    std::string htmlPath_;
    std::unique_ptr<CPagesDlg> dialog_;
};

TEST_F(PanelDialog, PanelsMoveIntoTheDisplayFrameAndBack) {
    CPagesDlg& d = Open();
    RECT window, visible = ClientRect(100);
    GetClientRect(d.m_hWnd, &window);
    EXPECT_EQ(window.right, visible.right - visible.left) << "fitted to the visible area";
    EXPECT_EQ(window.bottom, visible.bottom - visible.top);
    EXPECT_EQ(d.GetPanelCount(), 3);
    EXPECT_FALSE(Enabled(111)) << "source controls wait disabled";
    // The ampersand is exchanged for the character 1 and not removed, so its position survives and
    // the mnemonic can be brought back when the panel is shown.
    EXPECT_EQ(Text(112), "\1Name") << "with their mnemonics hidden";
    EXPECT_EQ(Text(121), "\1Go");
    EXPECT_TRUE(Enabled(1)) << "controls of the visible area stay";

    // These places are noted before any panel moves. In template units button 121 lies at (220,
    // 80) and its frame at (210, 70), an offset of (10, 10); with the display frame at (10, 10)
    // the button has to appear at (20, 20).
    const RECT display = ClientRect(101), source2 = ClientRect(120), go = ClientRect(121), edit = ClientRect(122);
    ASSERT_TRUE(d.ShowPanel(1, TRUE));
    EXPECT_EQ(d.GetCurrentPanel(), 1);
    const RECT goIn = ClientRect(121), editIn = ClientRect(122);
    EXPECT_EQ(goIn.left - display.left, go.left - source2.left) << "the offset in the frame is kept";
    EXPECT_EQ(goIn.top - display.top, go.top - source2.top);
    EXPECT_EQ(editIn.left, edit.left - source2.left + display.left + 5) << "shifted by the placement";
    EXPECT_EQ(editIn.top, edit.top - source2.top + display.top + 40);
    EXPECT_EQ(editIn.right - editIn.left, 100) << "sized by it";
    EXPECT_TRUE(Enabled(121));
    EXPECT_EQ(Text(121), "&Go");
    EXPECT_FALSE(Enabled(111)) << "another panel stays parked";

    // Going on first puts the controls of panel 1 back to where they were parked, disabled and
    // with the mnemonic hidden again, and then brings in panel 2, the last one.
    ASSERT_TRUE(d.NextPanel());
    EXPECT_EQ(d.GetCurrentPanel(), 2);
    EXPECT_EQ(ClientRect(121).left, go.left) << "leaving moves the controls back";
    EXPECT_EQ(ClientRect(121).top, go.top);
    EXPECT_FALSE(Enabled(121));
    EXPECT_EQ(Text(121), "\1Go");
    EXPECT_FALSE(d.NextPanel()) << "no panel after the last";
    ASSERT_TRUE(d.PreviousPanel());
    EXPECT_EQ(d.GetCurrentPanel(), 1);

    // The third panel's HTML view: id 200 + 2, over its source frame, with its page.
    auto* view = dynamic_cast<C3DHtmlView*>(CWnd::FromHandlePermanent(GetDlgItem(d.m_hWnd, 202)));
    // The cast gives null both when nothing is attached to the window and when the object is of
    // another class, so one assertion covers the two.
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetDocumentText(), nullptr);
    EXPECT_EQ(d.GetPanelHtmlView(130), view);
}

TEST_F(PanelDialog, TheGuardedExchangeAndARefusedLeave) {
    CPagesDlg& d = Open();
    ASSERT_TRUE(d.ShowPanel(0, TRUE));
    // Showing the panel may already have run exchanges, so the count is compared with its value at
    // this point and not with zero.
    const int before = d.m_exchanges;
    EXPECT_TRUE(d.UpdateData(TRUE)) << "nothing modified: saved at once";
    EXPECT_EQ(d.m_exchanges, before) << "without calling any setter";

    // The flag has to be set, since an unmodified dialog returns before it reaches the exchange.
    // The inner call fails, yet the outer one still succeeds and clears the flag.
    d.m_modified = TRUE;
    d.m_reenter = true;
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(d.m_innerResult, FALSE) << "an exchange inside an exchange fails";
    EXPECT_FALSE(d.m_modified) << "a successful save clears the flag";
    d.m_reenter = false;

    // The save above cleared the flag, so it is set again. Without it the exchange would be
    // skipped and its refusal could not hold the panel.
    d.m_modified = TRUE;
    d.m_refuse = true;
    EXPECT_FALSE(d.GoToPanel(1)) << "a strict leave refused by the exchange";
    EXPECT_EQ(d.GetCurrentPanel(), 0);
    EXPECT_TRUE(Enabled(111)) << "the panel stays in";
    // From here the exchange passes, so the refusal that follows comes from CanLeavePanel alone.
    d.m_refuse = false;
    d.m_canLeave = FALSE;
    EXPECT_FALSE(d.GoToPanel(1));
    EXPECT_EQ(d.GetCurrentPanel(), 0);
    // CanLeavePanel still refuses at this point; the second argument makes the dialog move on
    // regardless.
    EXPECT_TRUE(d.ShowPanel(1, FALSE)) << "without strictness refusals are ignored";
    d.m_canLeave = TRUE;

    d.NoteControlChange(0x300, CWnd::FromHandle(GetDlgItem(d.m_hWnd, 122)));
    EXPECT_TRUE(d.IsModified()) << "EN_CHANGE of an edit";
}

TEST_F(PanelDialog, BarRequestsAndHelp) {
    CPagesDlg& d = Open();
    // The panel number is in the high word and counts from 1, so 1 means index 0. With three
    // panels, 4 is the first number too high. Numbers out of range are ignored and the current
    // panel stays -1, meaning none.
    d.SendMessage(kPanelGoToMessage, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(d.GetCurrentPanel(), -1) << "panel 0 of the bar is no panel";
    d.SendMessage(kPanelGoToMessage, 0, MAKELPARAM(0, 4));
    EXPECT_EQ(d.GetCurrentPanel(), -1) << "beyond the count";
    d.SendMessage(kPanelGoToMessage, 0, MAKELPARAM(0, 1));
    EXPECT_EQ(d.GetCurrentPanel(), 0);
    d.SendMessage(kPanelNextMessage);
    EXPECT_EQ(d.GetCurrentPanel(), 1);

    // Only controls inside the display frame count for the hit test.
    const RECT go = ClientRect(121), ok = ClientRect(1);
    // Panel 1 has been shown, so button 121 now lies in the display frame. The OK button starts at
    // 120 in template units while the display frame ends at 10 + 100 = 110, so it lies in the
    // visible area but outside the frame and the answer is 0.
    EXPECT_EQ(d.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(go.left + 2, go.top + 2)), 121);
    EXPECT_EQ(d.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(ok.left + 2, ok.top + 2)), 0);

    EXPECT_EQ(d.SendMessage(WM_COMMANDHELP), 1);
    ASSERT_EQ(help_.size(), 1u);
    // Without a context in the message, the id comes from the row of panel 1: 502 plus 0x20000.
    EXPECT_EQ(help_[0].data, 502u + 0x20000u) << "the current panel's help id";
    d.SendMessage(kPanelHelpMessage);
    // The help message sent directly above was answered at once, but this request only posts one,
    // so the count is right only after the messages are pumped.
    PumpMessages();
    EXPECT_EQ(help_.size(), 2u) << "the bar's help request posts the help message";
    d.SendMessage(WM_COMMANDHELP, 0, 77);
    EXPECT_EQ(help_.back().data, 77u) << "a context given is used unchanged";
    EXPECT_EQ(d.SendMessage(WM_CHANGEUISTATE, 0x30002), 0);
}

TEST_F(PanelDialog, ReplacementStringsAndMnemonics) {
    // The pairs are set before the dialog is opened, since they act on its texts during creation.
    // They match parts of words: "Na" becomes "Ti" inside "&Name", and hiding the mnemonic then
    // gives "\1Time".
    AddPanelReplacementPair("Plan", "Budget");
    AddPanelReplacementPair("Na", "Ti");
    CPagesDlg& d = Open();
    EXPECT_EQ(d.GetWindowText(), "Budget Pages") << "the caption too";
    EXPECT_EQ(Text(112), "\1Time");

    CWnd* label = CWnd::FromHandle(GetDlgItem(d.m_hWnd, 112));
    // Of the three ampersands only the first takes part. Hiding turns it into the character 1, and
    // showing turns that character back, so the text comes through unchanged.
    label->SetWindowText("A&B & C&D");
    CPanelDlg::ShowMnemonic(label, FALSE);
    EXPECT_EQ(label->GetWindowText(), "A\1B & C&D") << "only the first is swapped";
    CPanelDlg::ShowMnemonic(label, TRUE);
    EXPECT_EQ(label->GetWindowText(), "A&B & C&D");

    // Alt+G: the parked button does nothing; shown, it is pressed.
    ASSERT_TRUE(d.ShowPanel(0, TRUE));
    SetFocus(GetDlgItem(d.m_hWnd, 111));
    DeliverKey(d.m_hWnd, 'G', "", MK_ALT);
    PumpMessages();
    EXPECT_TRUE(d.m_commands.empty()) << "a parked button has no mnemonic";
    ASSERT_TRUE(d.ShowPanel(1, TRUE));
    SetFocus(GetDlgItem(d.m_hWnd, 122));
    DeliverKey(d.m_hWnd, 'G', "", MK_ALT);
    PumpMessages();
    // The list was empty before, so a single entry means that the key pressed the button exactly
    // once.
    EXPECT_EQ(d.m_commands, std::vector<int>{121}) << "a shown one is pressed";
}

// OK and Cancel are noted and reported as handled, which keeps them from the base class. The
// dialog thus stays open while the test sends one key after another.
class CKeysDlg : public CPanelDlg {
public:
    CKeysDlg() : CPanelDlg(701, nullptr) {}
    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override {
        if (!query && code == 0) commands.push_back(static_cast<int>(id));
        return !query && (id == IDOK || id == IDCANCEL) ? TRUE : CPanelDlg::OnCmdMsg(id, code, query);
    }
    CAutoSubClass m_subclass;
    std::vector<int> commands;
};

TEST_F(PanelDialog, EnterAsTabAndTheKeysOfComboBoxes) {
    // The test makes its own dialog because Open builds the one with panels. This one has no panel
    // table, so its controls stay where the template puts them and remain enabled.
    CKeysDlg d;
    ASSERT_TRUE(d.Create(701, nullptr));
    d.SetEnterAsTab(1);
    HWND first = GetDlgItem(d.m_hWnd, 11), second = GetDlgItem(d.m_hWnd, 12), combo = GetDlgItem(d.m_hWnd, 13);
    SetFocus(first);
    DeliverKey(first, VK_RETURN, "\r");
    PumpMessages();
    EXPECT_EQ(GetFocus(), second) << "Enter moves to the next tab stop";
    EXPECT_TRUE(d.commands.empty());

    // From the combo box the default button is next: Enter reaches it.
    d.SendMessage(DM_SETDEFID, IDOK);
    SetFocus(combo);
    DeliverKey(combo, VK_RETURN, "\r");
    PumpMessages();
    // The key moves on from the combo box to the OK button, the next tab stop, and presses it
    // there, so one key gives one command.
    EXPECT_EQ(d.commands, std::vector<int>{IDOK});

    // With the option off, Enter has to reach the default button by the dialog's normal handling.
    // The list is cleared so that the OK noted above cannot pass for this one.
    d.SetEnterAsTab(0);
    d.commands.clear();
    SetFocus(combo);
    DeliverKey(combo, VK_RETURN, "\r");
    PumpMessages();
    EXPECT_EQ(d.commands, std::vector<int>{IDOK}) << "Enter in a closed combo box: the default button";

    ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // If the list were not open, Esc would be an ordinary Esc for the dialog and the checks below
    // would prove nothing, so the test stops here in that case.
    ASSERT_TRUE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    d.commands.clear();
    DeliverKey(combo, VK_ESCAPE, "");
    PumpMessages();
    EXPECT_FALSE(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) << "Esc closes the open list";
    // A Cancel command would have been noted by OnCmdMsg, so an empty list shows that the key was
    // used up by the combo box.
    EXPECT_TRUE(d.commands.empty()) << "and nothing else";
    d.DestroyWindow();
}

}  // namespace
