// The program's dialogs as the desktop shows them, opened from their menus:
// a dialog's frame offers neither minimise nor maximise nor sizing.

#include "platform/win/host_window.h"
#include "shell/main_frame.h"
#include "shell/preferences_dialog.h"
#include "tests/app/program_fixture.h"
#include "tests/support/when_shown.h"

namespace program_dialogs_test {

using ProgramDialogs = ProgramTest;

TEST_F(ProgramDialogs, ADialogOffersNeitherMinimiseNorMaximiseNorSizing) {
    ASSERT_TRUE(Start());
    CMainFrame* frame = app->GetMainFrame();
    const FrameControls main = GetFrameControls(frame->m_hWnd);
    EXPECT_TRUE(main.minimise && main.maximise && main.sizable) << "the main window has them all";
    FrameControls preferences{true, true, true};
    WhenShown<CPreferencesDlg>([&](CPreferencesDlg& dialog) {
        preferences = GetFrameControls(dialog.m_hWnd);
        SavePicture(dialog.m_hWnd, "preferences");
        dialog.EndDialog(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, kPreferencesCommand, 0);
    EXPECT_FALSE(preferences.minimise);
    EXPECT_FALSE(preferences.maximise);
    EXPECT_FALSE(preferences.sizable);
}

}  // namespace program_dialogs_test
