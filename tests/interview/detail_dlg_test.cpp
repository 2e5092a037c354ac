// The detail dialog base on a three-entry dialog over a working copy of the
// first person's salary in the sample couple: moving between entries, the
// commit road of its fields, OK and Cancel with the plan's change flags,
// placement in the notebook, and the pictures of its bar and frame.

#include "interview/detail_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "interview/date_rate_exchange.h"
#include "interview/detail_bar.h"
#include "interview/entry_popdowns.h"
#include "interview/sdate_ctl.h"
#include "plan/salary.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "shell/display_palette.h"
#include "shell/mox_auto_subclass.h"
#include "tests/interview/notebook_fixture.h"
#include "toolkit/controls/dialog_units.h"

namespace detail_dlg_test {

// The ids must match the controls of kTestDetailTemplate. 1001 and 1002 belong to entry 0, 1011
// and 1012 to entry 1, 1021 and 1022 to entry 2.
constexpr int kName = 1001;
constexpr int kAmount = 1002;
constexpr int kStart = 1011;
constexpr int kEnd = 1012;
constexpr int kCheck = 1021;
constexpr int kWeeks = 1022;

// Bar states by entry: creating (low word) and editing (high word).
constexpr DWORD kEntryStates[3] = {MAKELONG(1, 9), MAKELONG(0, 8), MAKELONG(2, 6)};

// The working copy of a salary in three entries; each entry exchanges its
// own fields (all of them load at the start).
class CSalaryDetailDlg : public CDetailDlg {
public:
    CSalaryDetailDlg(const CSalary& salary, WORD mode)
        : CDetailDlg(kTestDetailTemplate, nullptr), m_copy(salary), m_name(salary.GetName()),
          m_start(salary.GetStartDate()), m_end(salary.GetEndDate()) {
        // The mode is set before the window exists, because the first entry shown already picks
        // its bar state by it.
        SetMode(mode);
    }

    const PanelFrameRecord* GetFrameRecord() override {
        // Static because the caller gets a pointer that must outlive this call. 901 is the frame
        // that the placement and picture tests measure.
        static const PanelFrameRecord frames{901, 900};
        return &frames;
    }
    const TabEntry* GetPanelTable() override {
        // A row's position is its entry index, and the empty row ends the table. The sixth value
        // packs both bar states: entry 0 has 1 for creating in the low word and 9 for editing in
        // the high word.
        static const TabEntry table[] = {{kTabRowIsTab, 0, 0, nullptr, 911, kEntryStates[0], 0},
                                         {kTabRowIsTab, 0, 0, nullptr, 912, kEntryStates[1], 0},
                                         {kTabRowIsTab, 0, 0, nullptr, 913, kEntryStates[2], 0},
                                         {}};
        return table;
    }
    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    const ControlClassEntry* GetControlClassMap() override {
        // Makes the two date fields CSDateCtl objects, which PrepareDateFields and the calendar
        // test find again by a cast. The kControlMapEnd row ends the map.
        static const ControlClassEntry map[] = {
            {kStart, RUNTIME_CLASS(CSDateCtl)}, {kEnd, RUNTIME_CLASS(CSDateCtl)}, {kControlMapEnd, nullptr}};
        return map;
    }
    void DoDataExchange(CDataExchange* dx) override {
        // Loading fills the fields of the three entries at once. Saving reads just the current
        // entry, so a bad text can hold the user only on the entry where it stands.
        const bool all = !dx->m_bSaveAndValidate;
        const int entry = GetCurrentPanel();
        // Counted before any field is read, so a refused save counts too. A count of 0 therefore
        // means that no save was even tried.
        if (dx->m_bSaveAndValidate) ++saves;
        if (all || entry == 0) {
            DDX_Text(dx, kName, m_name);
            DDX_Text(dx, kAmount, m_amount);
        }
        if (all || entry == 1) {
            // The calendars get their dates first, then the exchange writes the field texts.
            if (all) PrepareDateFields();
            DDX_SDate(dx, kStart, m_start);
            DDX_SDate(dx, kEnd, m_end);
        }
        if (all || entry == 2) DDX_Text(dx, kWeeks, m_weeks);
        // The working copy's setter may mark the plan; the plan itself is
        // not changed before OK.
        if (dx->m_bSaveAndValidate) m_copy.SetName(m_name);
    }
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override {
        // With a query object the framework asks for the command's state and nothing was clicked,
        // so such calls are not counted. In both cases the base still gets the message.
        if (id == kCheck && code == CN_COMMAND && !query) ++checks;
        return CDetailDlg::OnCmdMsg(id, code, query);
    }
    void OnEntryShown() override { shown.push_back(GetCurrentPanel()); }
    // As a page does before loading its date fields: the calendar.
    void PrepareDateFields() {
        // FromHandlePermanent finds just windows that have a lasting C++ object. A control that
        // was not made a CSDateCtl gives null and is skipped.
        for (auto [id, date] : {std::pair{kStart, m_start}, std::pair{kEnd, m_end}})
            if (auto* field = dynamic_cast<CSDateCtl*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id))))
                field->SetDate(date, FALSE);
    }

    CSalary m_copy;
    std::string m_name;
    // Not taken from the salary: the field starts at 0, and as an int it refuses a text such as
    // "lots".
    int m_amount = 0;
    CSDate m_start;
    CSDate m_end;
    int m_weeks = 3;
    int saves = 0;
    int checks = 0;
    // Entry indexes in the order they were shown, the first one on opening included.
    std::vector<int> shown;

private:
    CMoxAutoSubClass m_subclass;
};

class DetailDialog : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
        OpenNotebook();
        // The loop ends at the first salary found. The pointer refers to the plan's own object,
        // while the dialog edits a copy.
        for (int i = 0; !salary && i < doc.GetIncomeList().GetSize(); ++i)
            salary = dynamic_cast<CSalary*>(doc.GetIncomeList().GetFinObj(i));
        ASSERT_NE(salary, nullptr);
        // Reset after the notebook is open, so that flags seen later come from the test itself.
        doc.GetChanges().SetModified(false);
        doc.GetChanges().SetDirtyFlags(0);
    }
    void TearDown() override {
        // The window is destroyed while its C++ object is still there, and the popdowns go after
        // the dialog that uses them. The desktop override is lifted even if a test stopped early.
        if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
        dialog.reset();
        DestroyEntryPopdowns();
        SetDesktopWorkArea(std::nullopt);
        NotebookTest::TearDown();
    }
    // The dialog over the working copy, made (modeless) with the main
    // frame as its parent.
    CSalaryDetailDlg& Open(WORD mode = kDetailModeEdit) {
        // This replaces the dialog of an earlier Open, so a test that opens twice must have closed
        // the first window by then.
        dialog = std::make_unique<CSalaryDetailDlg>(*salary, mode);
        EXPECT_TRUE(dialog->Create(kTestDetailTemplate, &frame));
        PumpMessages();
        return *dialog;
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog->m_hWnd, id); }
    int Entry() const { return dialog->GetCurrentPanel(); }
    // Checks the handle with the system as well, since a stored handle alone does not prove that
    // the window still exists.
    bool IsOpen() const { return dialog->m_hWnd && ::IsWindow(dialog->m_hWnd); }
    WORD BarState() const { return dialog->GetBar()->m_state; }
    int FocusId() const { return ::GetDlgCtrlID(::GetFocus()); }

    void Type(int id, const std::string& text) {
        ::SetFocus(Item(id));
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        // The old text has been selected, so Delete empties the field and the new text replaces it
        // instead of being added to it.
        DeliverKey(Item(id), VK_DELETE, "");
        DeliverText(Item(id), text);
        PumpMessages();
    }
    void Press(UINT key) {
        // The key goes to the window with the focus, so the result depends on where the last step
        // left it.
        DeliverKey(::GetFocus(), key, "");
        PumpMessages();
    }
    void ClickBar(UINT id) { ClickHeld(Item(static_cast<int>(id))); }
    RECT ClientRectOf(int id) const {
        RECT r{};
        EXPECT_NE(dialog->GetControlRect(id, &r), nullptr) << id;
        return r;
    }

    CSalary* salary = nullptr;
    std::unique_ptr<CSalaryDetailDlg> dialog;
};

TEST_F(DetailDialog, TheEntryRowsWordByModeNamesTheBarState) {
    Open(kDetailModeEdit);
    // The first row is MAKELONG(1, 9), so editing gives 9. Reopened for creating, the same entry
    // gives 1.
    EXPECT_EQ(BarState(), 9) << "editing: the high word";
    EXPECT_EQ(dialog->GetEntryIndex(), 9);
    dialog->DestroyWindow();
    Open(kDetailModeNew);
    EXPECT_EQ(BarState(), 1) << "creating: the low word";
    ClickBar(kBarNextId);
    EXPECT_EQ(Entry(), 1);
    // The low word of the second row, MAKELONG(0, 8).
    EXPECT_EQ(BarState(), 0);
    EXPECT_EQ(FocusId(), kStart) << "the first field of the entry takes the focus";
    EXPECT_EQ(dialog->shown, (std::vector<int>{0, 1}));
}

TEST_F(DetailDialog, NextOnTheLastEntryAndBackOnTheFirstDoNothing) {
    Open(kDetailModeNew);
    // Sent straight to the dialog, so the limit is tested in the handler itself. The click below
    // tests the disabled button.
    dialog->SendMessage(kDetailPrevMessage);
    EXPECT_EQ(Entry(), 0);
    ClickBar(kBarBackId);
    EXPECT_EQ(Entry(), 0) << "Back is disabled on the first entry";
    ASSERT_TRUE(dialog->GoToEntry(2));
    EXPECT_EQ(BarState(), 2) << "Done in place of Next";
    dialog->SendMessage(kDetailNextMessage);
    EXPECT_EQ(Entry(), 2);
    // An index outside 0 to 2 is answered with FALSE and leaves the current entry as it is.
    EXPECT_FALSE(dialog->GoToEntry(3));
    EXPECT_FALSE(dialog->GoToEntry(-1));
    EXPECT_EQ(Entry(), 2);
    EXPECT_TRUE(IsOpen());
}

TEST_F(DetailDialog, AFieldFailingItsCheckKeepsTheEntryOnNextBackAndDone) {
    Open(kDetailModeNew);
    // The amount is an int, so this text cannot be converted and the saving exchange refuses it.
    Type(kAmount, "lots");
    ClickBar(kBarNextId);
    EXPECT_EQ(Entry(), 0) << "Next";
    EXPECT_FALSE(boxes.empty()) << "the field's message";
    EXPECT_EQ(FocusId(), kAmount);
    Type(kAmount, "52000");
    ClickBar(kBarNextId);
    // The second click leaves the date entry, so the two dates loaded from the salary must pass
    // their check as well.
    ClickBar(kBarNextId);
    ASSERT_EQ(Entry(), 2);
    EXPECT_EQ(dialog->m_amount, 52000);

    // Emptied so that the message expected at the end can only come from the weeks field.
    boxes.clear();
    Type(kWeeks, "four");
    ClickBar(kBarBackId);
    EXPECT_EQ(Entry(), 2) << "Back";
    ClickBar(kBarDoneId);
    EXPECT_TRUE(IsOpen()) << "Done";
    EXPECT_EQ(Entry(), 2);
    EXPECT_FALSE(boxes.empty());
    EXPECT_EQ(FocusId(), kWeeks);
}

TEST_F(DetailDialog, AButtonClickedWhileAFieldFailsIsSwallowed) {
    Open(kDetailModeNew);
    ASSERT_TRUE(dialog->GoToEntry(2));
    Type(kWeeks, "four");
    // This first refusal shows its own message. The boxes are cleared after it, so the count below
    // belongs to the check button alone.
    ClickBar(kBarBackId);
    boxes.clear();
    ::SendMessage(Item(kCheck), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(dialog->checks, 0);
    // Exactly one: the click must not bring the same message a second time, and its command must
    // not reach OnCmdMsg.
    EXPECT_EQ(boxes.size(), 1u) << "the exchange before the click told the user";
    Type(kWeeks, "4");
    ::SendMessage(Item(kCheck), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(dialog->checks, 1) << "committed first, then the click goes on";
    EXPECT_EQ(dialog->m_weeks, 4);
}

TEST_F(DetailDialog, OpeningTheCalendarCommitsNothingLeavingTheFieldDoes) {
    Open(kDetailModeNew);
    ASSERT_TRUE(dialog->GoToEntry(1));
    auto* start = dynamic_cast<CSDateCtl*>(CWnd::FromHandlePermanent(Item(kStart)));
    ASSERT_NE(start, nullptr) << "the field is the program's date field";
    // Moving to entry 1 may itself have saved, so the count starts again here.
    dialog->saves = 0;
    Type(kStart, "3/2027");
    ClickHeld(start->Button().m_hWnd);
    ASSERT_TRUE(start->GetPopdown() && start->GetPopdown()->IsWindowVisible()) << "the calendar is open";
    EXPECT_EQ(dialog->saves, 0) << "the focus went to the field's own calendar";
    // The calendar is closed and the focus returned to the field, so that Tab leaves the field
    // itself. That is the step which must save once.
    start->HidePopdown();
    ::SetFocus(Item(kStart));
    PumpMessages();
    Press(VK_TAB);
    EXPECT_EQ(FocusId(), kEnd);
    EXPECT_EQ(dialog->saves, 1);
    EXPECT_EQ(dialog->m_start, CSDate(2027, 3));
}

TEST_F(DetailDialog, CancelWithAnInvalidFieldClosesWithoutAMessage) {
    Open(kDetailModeNew);
    Type(kAmount, "lots");
    ClickBar(kBarCancelId);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(boxes.empty());
    // Moving to Cancel takes the focus off the bad field, which would normally save. Here no save
    // may even be tried.
    EXPECT_EQ(dialog->saves, 0);
}

TEST_F(DetailDialog, EscapeCancelsToo) {
    Open(kDetailModeNew);
    Type(kAmount, "lots");
    // Sent to the field that holds the bad text, so the key must close the dialog without that
    // text being checked.
    Press(VK_ESCAPE);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(boxes.empty());
}

// Document state: what Cancel leaves of the plan's change flags.
TEST_F(DetailDialog, CancelOfADialogThatChangedNothingLeavesThePlanAsBefore) {
    // A mark set before the dialog opens shows whether Cancel restores the old flags or merely
    // clears them. Afterwards kDirtyInsurance must be there and kDirtyViews gone.
    doc.GetChanges().SetDirtyFlags(kDirtyInsurance);
    Open(kDetailModeEdit);
    Type(kName, "Sam");
    // Leaving the field commits the name to the working copy, so Cancel has a real edit to drop.
    Press(VK_TAB);
    ASSERT_EQ(dialog->m_copy.GetName(), "Sam") << "the working copy took the name";
    doc.SetDirty(kDirtyViews);  // as a setter that marks the plan would
    ClickBar(kBarCancelId);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), kDirtyInsurance);
}

TEST_F(DetailDialog, CancelAfterThePlanChangedLeavesItModifiedAndMarked) {
    Open(kDetailModeEdit);
    salary->SetName("Changed while the dialog was open");
    // The real salary has changed, but the flags now say that nothing happened. Cancel must still
    // mark the plan, so it cannot rely on the flags alone.
    doc.GetChanges().SetModified(false);
    doc.GetChanges().SetDirtyFlags(0);
    ClickBar(kBarCancelId);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(doc.GetChanges().GetModified()) << "a changed plan never looks saved";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc));
}

TEST_F(DetailDialog, OkCommitsWithTheRecordBeep) {
    std::vector<DWORD> tones;
    // The hook collects the frequencies in the order they sound. The previous hook is kept and put
    // back at the end, because it outlives this test.
    ToneHook previous = SetToneHook([&](DWORD frequency, DWORD) { tones.push_back(frequency); });
    for (bool beep : {true, false}) {
        SCOPED_TRACE(beep ? "BeepOnRecord 1" : "BeepOnRecord 0");
        app->GetProgramProfile().SetBeepOnRecord(beep);
        tones.clear();
        Open(kDetailModeNew);
        Type(kName, "Sam");
        // Moving on saves entry 0, which brings the typed name into m_name. Entry 2 is also where
        // the bar offers Done.
        ASSERT_TRUE(dialog->GoToEntry(2));
        ClickBar(kBarDoneId);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(dialog->m_name, "Sam");
        EXPECT_EQ(tones, beep ? (std::vector<DWORD>{2400, 1800}) : std::vector<DWORD>{});
    }
    SetToneHook(std::move(previous));
}

TEST_F(DetailDialog, ModalOkAndCancelAnswerTheirResult) {
    for (UINT button : {kBarDoneId, kBarCancelId}) {
        CSalaryDetailDlg modal(*salary, kDetailModeEdit);
        // DoModal does not return until the dialog closes, so the input has to be scheduled before
        // the call.
        ScheduleInput(10, [&] {
            modal.GoToEntry(2);
            // When editing, entry 2 has bar state 6, whose Done button is disabled. The message
            // therefore goes to the dialog directly and not through a click.
            modal.PostMessage(button == kBarDoneId ? kDetailDoneMessage : kDetailCancelMessage);
        });
        EXPECT_EQ(modal.DoModal(), button == kBarDoneId ? IDOK : IDCANCEL);
    }
}

TEST_F(DetailDialog, TitleFromAString) {
    Open();
    dialog->SetTitleFromString(6080);
    EXPECT_EQ(dialog->GetWindowText(), Message(6080) + " Salary");
}

// With the main frame as its parent the dialog stands 15 % into the
// notebook; near the desktop's edge it is pulled back inside.
TEST_F(DetailDialog, PlacedIntoTheNotebookAndKeptOnTheDesktop) {
    RECT notebook;
    ::GetWindowRect(book->m_hWnd, &notebook);
    const int width = notebook.right - notebook.left, height = notebook.bottom - notebook.top;
    Open();
    RECT placed;
    dialog->GetWindowRect(&placed);
    // Multiplying comes first because 15 / 100 is 0 in integers. A notebook 810 pixels wide gives
    // 12150 / 100, so 121 pixels.
    EXPECT_EQ(placed.left, notebook.left + width * 15 / 100);
    EXPECT_EQ(placed.top, notebook.top + height * 15 / 100);
    const int dialogWidth = placed.right - placed.left, dialogHeight = placed.bottom - placed.top;
    // The window is closed so that the next Open places a new one against the smaller desktop.
    dialog->DestroyWindow();

    // A desktop whose edges cut through where the dialog would stand.
    const RECT desktop{0, 0, placed.right - 40, placed.bottom - 25};
    SetDesktopWorkArea(desktop);
    Open();
    dialog->GetWindowRect(&placed);
    // The new edges lie 40 pixels left of and 25 above the dialog's former right and bottom. It
    // must move by just that much and end flush with both.
    EXPECT_EQ(placed.right, desktop.right);
    EXPECT_EQ(placed.bottom, desktop.bottom);
    EXPECT_EQ(placed.right - placed.left, dialogWidth) << "the size never changes";
    EXPECT_EQ(placed.bottom - placed.top, dialogHeight);
}

TEST_F(DetailDialog, TheDisplayFrameIsCentredAndTheBarCentredBelowIt) {
    Open();
    RECT client, frame, bar;
    dialog->GetClientRect(&client);
    frame = ClientRectOf(901);
    bar = ClientRectOf(static_cast<int>(kDialogBarId));
    // One pixel of difference is allowed for an odd remainder: 101 spare pixels split into 50 and
    // 51.
    EXPECT_LE(std::abs(frame.left - (client.right - frame.right)), 1) << "as much room left as right";
    EXPECT_EQ(bar.left, frame.left);
    EXPECT_EQ(bar.right, frame.right);
    EXPECT_EQ(bar.bottom - bar.top, DlgUnitsToPixelsY(17, 3));
    // The space under the frame is shared evenly above and below the bar, again to within one
    // pixel.
    EXPECT_LE(std::abs((bar.top - frame.bottom) - (client.bottom - bar.bottom)), 1);
}

// The bar's fourteen layouts: which buttons, right to left from the bar's
// right edge with the gaps of their layout, Help at the left edge.
struct BarCase {
    WORD state;
    std::vector<UINT> rightToLeft;
    std::vector<UINT> disabled;
    UINT defaultButton;  // 0 none
    // Quiet layouts take the Next and Done captions from other strings and give Help a text, which
    // is empty in the other layouts.
    bool quiet;
};

TEST_F(DetailDialog, BarLayoutsInPictures) {
    const UINT N = kBarNextId, B = kBarBackId, D = kBarDoneId, C = kBarCancelId;
    const std::vector<BarCase> cases = {
        {0, {N, B, C}, {}, N, false},     {1, {N, B, C}, {B}, N, false},    {2, {D, B, C}, {}, D, false},
        {3, {D, B, C}, {B}, D, false},    {4, {D, C}, {}, D, false},        {5, {D}, {}, D, false},
        {6, {D, B, C}, {D}, D, false},    {7, {C}, {}, 0, false},           {8, {N, B, C, D}, {}, N, false},
        {9, {N, B, C, D}, {B}, N, false}, {10, {N, B, C}, {}, N, true},     {11, {N, B, C}, {B}, N, true},
        {12, {D, B, C}, {}, D, true},     {13, {N, B, C}, {N, B}, N, true},
    };
    // The gap before each button after the first, in dialog units.
    const auto gapUnits = [](const BarCase& c, size_t i) {
        // State 4 is the exception, with Cancel close to Done. Elsewhere Cancel stands 5 units
        // off, and in states 8 and 9 the Done after it is back to 1.
        if (c.state == 4) return 1;
        if (c.rightToLeft[i] == kBarCancelId) return 5;
        return 1;
    };
    Open();
    // The mask drops the high byte, so that the value compares equal to a plain pixel colour.
    const COLORREF background = GetStyleColor(4) & 0xFFFFFF;
    const RECT bar = ClientRectOf(static_cast<int>(kDialogBarId));
    for (const BarCase& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        dialog->SetBarState(c.state);
        PaintNow(dialog->m_hWnd);
        ASSERT_TRUE(SaveWindowPng(dialog->m_hWnd, Picture("detail_bar_state_" + std::to_string(c.state) + ".png")));
        // The expected edge walks from right to left. If the bar ended at 400 and 50 units were
        // 100 pixels, the first button would span 301 to 400. The next would then end at 300 less
        // its gap.
        int right = bar.right;
        for (size_t i = 0; i < c.rightToLeft.size(); ++i) {
            const int id = static_cast<int>(c.rightToLeft[i]);
            ASSERT_NE(Item(id), nullptr) << id;
            const RECT r = ClientRectOf(id);
            const int gap = i == 0 ? 0 : DlgUnitsToPixelsX(gapUnits(c, i), 3);
            EXPECT_EQ(r.right, right - gap) << id;
            EXPECT_EQ(r.right - r.left + 1, DlgUnitsToPixelsX(50, 3)) << id;
            const bool disabled = std::find(c.disabled.begin(), c.disabled.end(), c.rightToLeft[i]) != c.disabled.end();
            EXPECT_EQ(::IsWindowEnabled(Item(id)) == FALSE, disabled) << id;
            if (gap > 0) {
                // A point inside the gap, at half the button's height. With a gap of 1 it is
                // r.right + 1, the single pixel between the two buttons.
                EXPECT_EQ(GetWindowPicturePixel(dialog->m_hWnd, r.right + gap / 2 + 1, (r.top + r.bottom) / 2),
                          background)
                    << "the bar paints nothing between its buttons";
            }
            right = r.left - 1;
        }
        const RECT help = ClientRectOf(static_cast<int>(kBarHelpId));
        EXPECT_EQ(help.left, bar.left) << "Help at the left edge";
        const std::string helpText = GetWindowTextString(Item(static_cast<int>(kBarHelpId)));
        EXPECT_EQ(helpText, c.quiet ? Message(30416) : "");
        // DM_GETDEFID returns the id in the low word and a flag in the high word, so the high word
        // is cut off.
        const UINT defaultId = LOWORD(static_cast<DWORD>(dialog->SendMessage(DM_GETDEFID)));
        // State 7 has just Cancel and names no default button, so nothing is compared there.
        if (c.defaultButton != 0) {
            EXPECT_EQ(defaultId, c.defaultButton);
        }
        // The rightmost button leads the layout. In state 7 that is Cancel, so neither caption
        // check below applies.
        const UINT first = c.rightToLeft.front();
        const std::string caption = GetWindowTextString(Item(static_cast<int>(first)));
        if (first == kBarNextId) {
            EXPECT_EQ(caption, Message(c.quiet ? 30413 : 6083));
        }
        if (first == kBarDoneId) {
            EXPECT_EQ(caption, Message(c.quiet ? 30412 : 6081));
        }
        // Here Done stands beside Next instead of replacing it, and carries a caption of its own.
        if (c.state == 8) {
            EXPECT_EQ(GetWindowTextString(Item(static_cast<int>(kBarDoneId))), Message(6084)) << "OK";
        }
    }
}

TEST_F(DetailDialog, FrameStylesInPictures) {
    Open();
    const RECT frame = ClientRectOf(901);
    const COLORREF background = GetStyleColor(4) & 0xFFFFFF;
    const COLORREF grey = RGB(128, 128, 128), white = RGB(255, 255, 255);
    const HWND hwnd = dialog->m_hWnd;

    // Style 0: a sunken border one pixel outside the frame, the picture
    // (or white) inside.
    dialog->Invalidate(TRUE);
    PaintNow(hwnd);
    ASSERT_TRUE(SaveWindowPng(hwnd, Picture("detail_frame_style_0.png")));
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left - 1, frame.top + 10), grey) << "left";
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left + 10, frame.top - 1), grey) << "top";
    // A RECT's right and bottom lie just past its area, so frame.right is already the first pixel
    // outside, the counterpart of frame.left - 1.
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.right, frame.top + 10), white) << "right";
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left + 10, frame.bottom), white) << "bottom";
    // Two pixels out is background again, which proves that the border is one pixel wide.
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left - 2, frame.top + 10), background) << "outside";
    EXPECT_NE(GetWindowPicturePixel(hwnd, frame.left + 3, frame.top + 3), background) << "inside: picture or white";

    // Style 1: a grey line along the frame's bottom and a white one under it.
    dialog->SetFrameStyle(kDetailFrameSeparator);
    // The whole window is erased and redrawn, so the border and picture of style 0 cannot linger
    // in the checks below.
    dialog->Invalidate(TRUE);
    PaintNow(hwnd);
    ASSERT_TRUE(SaveWindowPng(hwnd, Picture("detail_frame_style_1.png")));
    // This row was white in style 0. Now it is the grey line, and the white one lies a pixel
    // lower.
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left + 10, frame.bottom), grey);
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left + 10, frame.bottom + 1), white);
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left - 1, frame.top + 10), background) << "no border";
    EXPECT_EQ(GetWindowPicturePixel(hwnd, frame.left + 3, frame.top + 3), background) << "no picture";
}

}  // namespace detail_dlg_test
