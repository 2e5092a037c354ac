// The investment import dialog opened from the investments page (no
// receiving account) and from an account's holdings (the account's working
// copy): the holdings it takes, its settings, Cancel, the keyboard's way
// through it, its second panel saved for review.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/invest_import_dlg.h"
#include "pages/account_holding_dialogs.h"
#include "plan/account.h"
#include "platform/win/file_dialog.h"
#include "tests/import/import_dialog_fixture.h"
#include "tests/pages/investments_page_fixture.h"

namespace investments_import_test {

// The finance data's seven holdings, none in the couple's plan yet.
constexpr int kFetched = 7;

using InvestmentsImport = ImportDialogTest<InvestmentsPage>;

// Covers the page's two ways into the dialog: the button of the regular panel, then that of the
// rough one.
TEST_F(InvestmentsImport, ImportAddsHoldingsRebuildsTheRowsAndSelectsTheFirst) {
    OpenPage();
    const int rows = Rows();
    const int holdings = Holdings();
    // Selecting the last row first gives the later check for row 0 its meaning: the selection has
    // to move there through the import.
    ClickRow(rows - 1);
    // The callback is set up before the button is clicked, because the click runs the modal dialog
    // and does not come back until BarIn has closed it.
    WhenShown<CInvestImportDlg>([this](CInvestImportDlg& dialog) {
        BarIn(kDetailNextMessage);
        EXPECT_EQ(dialog.GetCurrentPanel(), 1);
        EXPECT_EQ(dialog.GetModel().GetAccount(), nullptr) << "no receiving account";
        ClickIn(CInvestImportDlg::kGetData);
        EXPECT_EQ(static_cast<int>(dialog.GetModel().GetRows().size()), kFetched);
        ClickIn(CInvestImportDlg::kMarkAll);
        BarIn(kDetailDoneMessage);
    });
    PageClick(kRegImportButtonId);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ModalOpen());
    EXPECT_EQ(Holdings(), holdings + kFetched);
    EXPECT_EQ(Rows(), rows + kFetched);
    EXPECT_GE(FindRow("Maple Bank"), 0);
    EXPECT_EQ(page->GetCurSel(), 0);
    // The holding has a portfolio but no account: the import was opened without a receiving
    // account, so none is set on what it adds.
    EXPECT_NE(Holding("Maple Bank")->GetPortfolio(), nullptr) << "in the portfolio the fetch gave it";
    EXPECT_EQ(Holding("Maple Bank")->GetAccount(), nullptr);

    // The page is closed and opened again once the estimates exist, and IsRough is asserted
    // because the button clicked next belongs to the rough panel.
    AddEstimates(1, 2, 3, 4);
    page->DestroyWindow();
    OpenPage();
    ASSERT_TRUE(page->IsRough());
    WhenShown<CInvestImportDlg>([this](CInvestImportDlg&) { BarIn(kDetailCancelMessage); });
    PageClick(kRoughImportButtonId);
    // The count runs over the whole test, so 2 means one showing for each button.
    EXPECT_EQ(shown, 2) << "the rough panel's Import opens the same dialog";
}

// Two rows are taken but only one holding is new: the row whose key matches the account's own
// holding updates that holding in place.
TEST_F(InvestmentsImport, TheAccountsImportRefreshesItsOwnHoldingAndAddsTheRest) {
    CAccount* joint = Account("Joint investments");
    ASSERT_NE(joint, nullptr);
    CInvestment* own = joint->FindInvestment();
    ASSERT_NE(own, nullptr);
    // The import key ties a fetched row to this holding. Through it the row arrives already
    // selected, and Done refreshes the holding instead of adding a second one.
    own->SetImportKey("Joint Brokerage:Canada Bond 2030");
    // Kept for comparison after the import, which is to change the value and leave the name alone.
    const std::string name = own->GetName();
    const int holdings = Holdings();
    WhenShown<CInvestImportDlg>([this, joint](CInvestImportDlg& dialog) {
        BarIn(kDetailNextMessage);
        EXPECT_EQ(TextIn(CInvestImportDlg::kAccountName), joint->GetName());
        ClickIn(CInvestImportDlg::kGetData);
        ASSERT_EQ(static_cast<int>(dialog.GetModel().GetRows().size()), kFetched);
        EXPECT_EQ(TextIn(CInvestImportDlg::kTotal), "$10,250") << "the account's own holding, selected";
        // A click marks the first row, the spousal RRSP's cash; Space on it
        // takes the mark away and gives it back.
        ClickListRow(CInvestImportDlg::kList, 0);
        // The cash row adds $1,500 to the $10,250 already selected. Space works on the row the
        // click left current, so two presses end where they began, with both rows selected for
        // Done.
        EXPECT_EQ(TextIn(CInvestImportDlg::kTotal), "$11,750");
        Key(VK_SPACE);
        EXPECT_EQ(TextIn(CInvestImportDlg::kTotal), "$10,250");
        Key(VK_SPACE);
        EXPECT_EQ(TextIn(CInvestImportDlg::kTotal), "$11,750");
        BarIn(kDetailDoneMessage);
    });
    // The account dialog's Import, over the page that opened it.
    OpenPage();
    RunHoldingImport(*joint, page.get(), RECT{});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(own->GetValue(), 10250.0);
    EXPECT_EQ(own->GetName(), name);
    // Of the two selected rows, the bond went into the existing holding, so the plan grows by the
    // cash alone.
    EXPECT_EQ(Holdings(), holdings + 1) << "one holding added";
    int held = 0;
    // Counts the account's holdings by its own first and next calls, which end in null; the
    // plan-wide count above would not show which account the cash went to.
    for (CInvestment* h = joint->FindInvestment(); h != nullptr; h = joint->FindNextInvestment(h)) ++held;
    EXPECT_EQ(held, 2) << "the cash joined the account";
    EXPECT_EQ(doc.GetSettings().GetLastImportDate(), TodaySDate());
}

// Months from 1 to 24 are accepted. The test begins at the upper bound, tries the nearest values
// outside on either side, then goes on with a valid one.
TEST_F(InvestmentsImport, TheKeyboardsWayAndAReminderOutsideOneToTwentyFourMonths) {
    doc.GetSettings().SetImportReminderMonths(24);
    // Reset after the reminder is set up, so that the flags checked at the end speak for the
    // dialog alone.
    doc.GetChanges().SetModified(false);
    doc.GetChanges().SetDirtyFlags(0);
    WhenShown<CInvestImportDlg>([this](CInvestImportDlg& dialog) {
        EXPECT_EQ(::IsDlgButtonChecked(modal, CInvestImportDlg::kRemind), BST_CHECKED);
        EXPECT_EQ(TextIn(CInvestImportDlg::kMonths), "24") << "kept although the spin offers 1 to 12";
        EXPECT_EQ(TextIn(kImportPathEdit), dataFile);
        // Each refusal has to keep the first panel open and put the focus back on the months
        // field, ready for the next value to be typed.
        for (const char* typed : {"25", "0"}) {
            TypeIn(CInvestImportDlg::kMonths, typed);
            BarIn(kDetailNextMessage);
            EXPECT_EQ(dialog.GetCurrentPanel(), 0) << typed;
            ASSERT_FALSE(boxes.empty());
            EXPECT_NE(boxes.back().find("between 1 and 24"), std::string::npos) << boxes.back();
            EXPECT_EQ(::GetFocus(), In(CInvestImportDlg::kMonths)) << typed;
        }
        TypeIn(CInvestImportDlg::kMonths, "6");
        BarIn(kDetailNextMessage);
        ASSERT_EQ(dialog.GetCurrentPanel(), 1);
        // Changing 24 to 6 is enough to bring the bar to its Done state, before any data is
        // fetched.
        EXPECT_EQ(dialog.GetEntryIndex(), kImportBarDone) << "a setting changed";
        ClickIn(CInvestImportDlg::kGetData);
        EXPECT_EQ(::GetFocus(), In(CInvestImportDlg::kGetData));
        ClickIn(CInvestImportDlg::kMarkAll);
        SaveModal("8367_data.png");
        ExpectListShown(CInvestImportDlg::kList,
                        {"Tovanta Acct Name", "Investment Name", "Asset Class", "Current Value"});
        ClickIn(CInvestImportDlg::kClearAll);
        EXPECT_EQ(TextIn(CInvestImportDlg::kTotal), "$0");
        // Escape cancels: nothing stored, the flags as they were.
        Key(VK_ESCAPE);
    });
    CInvestImportDlg dialog(doc, &frame);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, 1);
    // Next had accepted the 6, yet the plan still says 24: the dialog holds changed settings back
    // until Done.
    EXPECT_EQ(doc.GetSettings().GetImportReminderMonths(), 24);
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), 0);
}

TEST_F(InvestmentsImport, BrowseKeepsTheChosenFileAsNamed) {
    // The capital extension is deliberate input: the path must come through unchanged and still
    // count as a data file.
    const std::string chosen = (folder / "Budget.TDB").string();
    std::vector<FileDialogRequest> requests;
    // The answer captures requests and chosen by reference, so the previous one must be put back
    // before these locals go out of scope.
    const FileDialogAnswer previous = SetFileDialogAnswer([&](const FileDialogRequest& request) {
        requests.push_back(request);
        return std::optional<std::string>(chosen);
    });
    WhenShown<CInvestImportDlg>([this, &chosen](CInvestImportDlg& dialog) {
        ClickIn(kImportBrowse);
        EXPECT_EQ(TextIn(kImportPathEdit), chosen) << "its case kept";
        EXPECT_EQ(dialog.GetModel().DataFileToOpen(), chosen) << "its extension taken in any case";
        Key(VK_ESCAPE);
    });
    CInvestImportDlg dialog(doc, &frame);
    dialog.DoModal();
    SetFileDialogAnswer(previous);
    ASSERT_EQ(requests.size(), 1u);
    // The path shown at first is Household.tdb in the test's folder, so browsing has to start in
    // that folder.
    EXPECT_EQ(requests[0].folder, folder.string()) << "the folder of the path shown";
    EXPECT_NE(requests[0].filter.find("*.TDB"), std::string::npos);
}

}  // namespace investments_import_test
