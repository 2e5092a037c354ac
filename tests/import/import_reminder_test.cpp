// The import reminder over a plan: its caption names the plan file, its
// sentence the last import; OK stores the choice in the plan it was given,
// Escape stores nothing.

#include <gtest/gtest.h>

#include <string>

#include "import/import_reminder_dlg.h"
#include "tests/import/import_dialog_fixture.h"
#include "tests/pages/people_pages_fixture.h"

namespace import_reminder_test {

using ImportReminderDialog = ImportDialogTest<PeoplePagesTest>;

TEST_F(ImportReminderDialog, OkStoresTheChoiceInThePlanAndEscapeNothing) {
    doc.GetSettings().SetImportReminderMonths(3);
    doc.GetSettings().SetLastImportDate(CSDate(2025, 9));
    WhenShown<CImportReminderDlg>([this](CImportReminderDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Tovanta Import Reminder - OUR PLAN.BVP");
        EXPECT_NE(TextIn(CImportReminderDlg::kSentence).find("last imported in 9/2025."), std::string::npos);
        EXPECT_EQ(::IsDlgButtonChecked(modal, CImportReminderDlg::kRemind), BST_CHECKED);
        EXPECT_EQ(TextIn(CImportReminderDlg::kMonths), "3");
        SaveModal("3067_reminder.png");
        ClickIn(CImportReminderDlg::kNoRemind);
        EXPECT_FALSE(EnabledIn(CImportReminderDlg::kMonths));
        Key(VK_ESCAPE);
    });
    ShowImportReminderDialog(doc, "/home/alex/Plans/Our plan.bvp");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.GetSettings().GetImportReminderMonths(), 3) << "Escape stores nothing";

    WhenShown<CImportReminderDlg>([this](CImportReminderDlg&) {
        ClickIn(CImportReminderDlg::kNoRemind);
        ClickIn(IDOK);
    });
    ShowImportReminderDialog(doc, "/home/alex/Plans/Our plan.bvp");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(doc.GetSettings().GetImportReminderMonths(), 0);

    // Typed 25 with the reminder chosen is refused on the field.
    doc.GetSettings().SetImportReminderMonths(3);
    WhenShown<CImportReminderDlg>([this](CImportReminderDlg&) {
        TypeIn(CImportReminderDlg::kMonths, "25");
        ClickIn(IDOK);
        EXPECT_TRUE(ModalOpen());
        EXPECT_NE(boxes.back().find("between 1 and 24"), std::string::npos) << boxes.back();
        TypeIn(CImportReminderDlg::kMonths, "18");
        Key(VK_RETURN);
    });
    ShowImportReminderDialog(doc, "/home/alex/Plans/Our plan.bvp");
    EXPECT_EQ(doc.GetSettings().GetImportReminderMonths(), 18);
}

}  // namespace import_reminder_test
