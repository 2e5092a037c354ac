// The import dialogs by the keyboard alone: Tab walks each panel's fields
// in their reading order, then the bar's buttons (the default first, Help
// last) and comes back round; Return on Mark All and the bar's Done and
// Cancel does what their clicks do.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "import/import_liv_exp_dlg.h"
#include "import/import_loans_dlg.h"
#include "import/import_reminder_dlg.h"
#include "import/invest_import_dlg.h"
#include "tests/import/import_pages_fixture.h"
#include "toolkit/panels/control_bar.h"

namespace import_keyboard_test {

constexpr int kBack = kBarBackId;
constexpr int kDone = kBarDoneId;
constexpr int kCancel = kBarCancelId;
constexpr int kHelp = kBarHelpId;
constexpr int kNext = kBarNextId;

// Walks are recorded inside the WhenShown callbacks, while DoModal is still running, and compared
// only after the dialog has closed; the walks member carries them from one to the other.
class ImportKeyboard : public ImportPagesTest {
protected:
    // The ids of the controls Tab reaches from the focus until it comes
    // back to it.
    std::vector<int> TabWalk() {
        // Each id is noted before its Tab, so the starting control comes first in the walk and the
        // return to it is not noted again. Coming round is judged by window handle. If the focus
        // never returns, the loop stops at 30 entries; the longest walk expected below has 11, so
        // the comparison fails instead of the test hanging.
        std::vector<int> walk;
        const HWND first = ::GetFocus();
        for (int step = 0; step < 30; ++step) {
            walk.push_back(::GetDlgCtrlID(::GetFocus()));
            Key(VK_TAB);
            if (::GetFocus() == first) break;
        }
        return walk;
    }
    // Pumps after moving the focus, so that messages posted by the change are handled before the
    // next key arrives.
    void FocusOn(int id) {
        ::SetFocus(In(id));
        PumpMessages();
    }
    // The list panel filled and every row marked, then the walk from the
    // panel's first field.
    void NextAndWalk(int getData, int markAll, int first, const std::function<void()>& range = {}) {
        // The order matters: the list's controls are on the panel Next opens, a range has to be
        // typed before the fetch reads it, and Mark All needs fetched rows to mark. The clicks may
        // move the focus, so it is set again just before the walk. Escape then ends the modal
        // loop, without which DoModal would not return.
        BarIn(kDetailNextMessage);
        // An empty std::function throws when called, so panels without a range of months skip this
        // step.
        if (range) range();
        ClickIn(getData);
        ClickIn(markAll);
        FocusOn(first);
        walks.push_back(TabWalk());
        Key(VK_ESCAPE);
    }

    std::vector<std::vector<int>> walks;
};

TEST_F(ImportKeyboard, TabWalksEachPanelInReadingOrderThenTheBar) {
    // A stored number of months opens the dialogs with the reminder chosen. With no reminder the
    // months field is disabled, and Tab passes over disabled controls, so kMonths would be lacking
    // from the first and last walks.
    doc.GetSettings().SetImportReminderMonths(6);
    // Running open must show one dialog, leave one walk in walks and close the dialog again; walk
    // holds the ids expected, beginning with the control that has the focus when the walk starts.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<int> walk;
    };
    const std::vector<Case> cases{
        {"investments, the file and the reminder",
         [this] {
             // No focus is set here, so the expected list also fixes where the dialog puts the
             // focus on opening: the path field.
             WhenShown<CInvestImportDlg>([this](CInvestImportDlg&) { walks.push_back(TabWalk()), Key(VK_ESCAPE); });
             CInvestImportDlg(doc, &frame).DoModal();
         },
         {kImportPathEdit, kImportBrowse, CInvestImportDlg::kRemind, CInvestImportDlg::kMonths,
          CInvestImportDlg::kAutoUpdate, kNext, kCancel, kHelp}},
        {"investments, the list",
         [this] {
             WhenShown<CInvestImportDlg>([this](CInvestImportDlg&) {
                 NextAndWalk(CInvestImportDlg::kGetData, CInvestImportDlg::kMarkAll, CInvestImportDlg::kGetData);
             });
             CInvestImportDlg(doc, &frame).DoModal();
         },
         {CInvestImportDlg::kGetData, CInvestImportDlg::kList, CInvestImportDlg::kMarkAll, CInvestImportDlg::kClearAll,
          kDone, kBack, kCancel, kHelp}},
        {"loans",
         [this] {
             WhenShown<CImportLoansDlg>([this](CImportLoansDlg&) {
                 NextAndWalk(CImportLoansDlg::kGetLoans, CImportLoansDlg::kMarkAll, CImportLoansDlg::kGetLoans);
             });
             CImportLoansDlg(doc, CImportLoansDlg::kLoansMode, &frame).DoModal();
         },
         {CImportLoansDlg::kGetLoans, CImportLoansDlg::kLoanList, CImportLoansDlg::kMarkAll, CImportLoansDlg::kClearAll,
          kDone, kBack, kCancel, kHelp}},
        {"living expenses",
         [this] {
             WhenShown<CImportLivExpDlg>([this](CImportLivExpDlg&) {
                 // This walk starts at the first month, not at the fetch button as the other lists
                 // do, because the range fields come before that button.
                 NextAndWalk(CImportLivExpDlg::kGetData, CImportLivExpDlg::kMarkAll, CImportLivExpDlg::kFrom, [this] {
                     // Months the finance data spends in.
                     TypeIn(CImportLivExpDlg::kFrom, "3/2024");
                     TypeIn(CImportLivExpDlg::kThrough, "6/2024");
                 });
             });
             CImportLivExpDlg(doc, &frame).DoModal();
         },
         {CImportLivExpDlg::kFrom, CImportLivExpDlg::kThrough, CImportLivExpDlg::kMinimum, CImportLivExpDlg::kGetData,
          CImportLivExpDlg::kList, CImportLivExpDlg::kMarkAll, CImportLivExpDlg::kClearAll, kDone, kBack, kCancel,
          kHelp}},
        {"the reminder",
         [this] {
             // Remind and its No counterpart count as one stop, so only kRemind is expected. This
             // dialog's walk ends at its OK button, with no bar buttons after it.
             WhenShown<CImportReminderDlg>([this](CImportReminderDlg&) { walks.push_back(TabWalk()), Key(VK_ESCAPE); });
             ShowImportReminderDialog(doc, "/home/alex/Plans/Our plan.bvp");
         },
         {CImportReminderDlg::kRemind, CImportReminderDlg::kMonths, IDOK}},
    };
    for (const Case& c : cases) {
        // The cases share walks, so each starts with it empty. The size is asserted before
        // walks[0] is read: a dialog that was never shown would leave nothing to index.
        walks.clear();
        c.open();
        ASSERT_EQ(walks.size(), 1u) << c.name;
        EXPECT_EQ(walks[0], c.walk) << c.name;
    }
}

TEST_F(ImportKeyboard, ReturnOnMarkAllDoneAndCancelDoesWhatTheirClicksDo) {
    const int holdings = doc.GetInvestmentList().GetSize();
    // Both are reset so that a change found after Cancel can only have come from the dialog.
    doc.GetChanges().SetModified(false);
    doc.GetChanges().SetDirtyFlags(0);
    // Cancel by Return: nothing fetched is kept, the flags as they were.
    WhenShown<CInvestImportDlg>([this](CInvestImportDlg&) {
        BarIn(kDetailNextMessage);
        ClickIn(CInvestImportDlg::kGetData);
        // Data has been fetched by now, so Cancel has something to drop. The focus must be on
        // Cancel itself, since Return presses the focused button and goes to the default one
        // otherwise.
        FocusOn(kCancel);
        Key(VK_RETURN);
    });
    EXPECT_EQ(CInvestImportDlg(doc, &frame).DoModal(), IDCANCEL);
    EXPECT_EQ(doc.GetInvestmentList().GetSize(), holdings);
    EXPECT_FALSE(doc.GetChanges().GetModified());

    // Mark All, then Done, by Return.
    WhenShown<CInvestImportDlg>([this](CInvestImportDlg& dialog) {
        BarIn(kDetailNextMessage);
        ClickIn(CInvestImportDlg::kGetData);
        FocusOn(CInvestImportDlg::kMarkAll);
        // Were this Return taken by the default button instead of Mark All, the rows would stay
        // unmarked and the total below would not be reached.
        Key(VK_RETURN);
        EXPECT_EQ(TextIn(CInvestImportDlg::kTotal), "$23,001");
        for (const ImportRow& row : dialog.GetModel().GetRows()) EXPECT_TRUE(row.selected) << row.cells[1];
        FocusOn(kDone);
        Key(VK_RETURN);
    });
    EXPECT_EQ(CInvestImportDlg(doc, &frame).DoModal(), IDOK);
    // The cancelled run added nothing, so the first count still serves as the base: all seven
    // marked rows become new holdings.
    EXPECT_EQ(doc.GetInvestmentList().GetSize(), holdings + 7);
}

}  // namespace import_keyboard_test
