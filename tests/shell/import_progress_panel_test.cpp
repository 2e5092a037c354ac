/*
 * Drives the import's progress panel through one whole run, from Show through Begin and the steps
 * to Close. The test holds the CImportProgressPanel, while the dialog it puts up is reached
 * through the application's GetProgress, which gives null again after Close.
 */
#include <gtest/gtest.h>

#include "shell/import_progress_panel.h"
#include "shell/mox_app.h"
#include "shell/progress_dialog.h"
#include "tests/shell/shell_ui_fixture.h"

namespace import_progress_panel_test {

using ImportProgressPanel = ShellUiTest;

// The panel as the refresh of a plan's investments at open shows it: no
// input taken, the import's status, a step per account.
TEST_F(ImportProgressPanel, ShowsTheImportsStatusAndSteps) {
    CImportProgressPanel progress(*app);
    ASSERT_TRUE(progress.Show());
    CInProgressDlg* panel = app->GetProgress();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(panel->GetSafeHwnd())) << "the panel takes no input";
    progress.Begin(6312);
    EXPECT_EQ(TextOf(GetDlgItem(panel->GetSafeHwnd(), kProgressStatusId)), "Importing Investments...");
    EXPECT_EQ(panel->GetProgressPos(), 0.0);
    progress.SetStep(0.25);
    // Step takes no amount; it adds what SetStep gave, so two steps of 0.25 make 0.5.
    progress.Step();
    progress.Step();
    EXPECT_DOUBLE_EQ(panel->GetProgressPos(), 0.5);
    SavePicture(panel->GetSafeHwnd(), 6312);
    HWND gauge = GetDlgItem(panel->GetSafeHwnd(), kProgressGaugeId);
    RECT r{};
    GetClientRect(gauge, &r);
    const int y = r.top + 6;
    // At half filled, a point a quarter of the way across must be green and one 6 pixels from the
    // right edge must not.
    EXPECT_EQ(GetWindowPicturePixel(gauge, r.left + (r.right - r.left) / 4, y), RGB(0, 255, 0)) << "half filled";
    EXPECT_NE(GetWindowPicturePixel(gauge, r.right - 6, y), RGB(0, 255, 0));
    progress.Close();
    EXPECT_EQ(app->GetProgress(), nullptr);
    progress.Close();
    EXPECT_EQ(app->GetProgress(), nullptr) << "closing twice is harmless";
}

}  // namespace import_progress_panel_test
