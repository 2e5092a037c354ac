// The program's dialogs as the desktop shows them, opened from their menus:
// a dialog's frame offers neither minimise nor maximise nor sizing; every
// tab of Advanced Planning Options shows its outline; a dialog has the
// focus on its first tab stop from the moment it is made, before it shows.

#include <string>
#include <vector>

#include "pages/adv_plan_options_dlg.h"
#include "pages/model/advanced_options.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/preferences_dialog.h"
#include "shell/shell_ids.h"
#include "tests/app/program_fixture.h"
#include "tests/support/when_shown.h"
#include "toolkit/panels/tab_ctl.h"
#include "toolkit/panels/tab_strip.h"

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

// Each tab chosen in turn: the sides and top of every tab shown are black
// whichever is chosen, also where a caption is about as wide as its tab;
// the chosen tab's caption, in bold, fits whole inside its outline, the tabs
// shown sharing the whole strip (a hidden tab takes none of it).
TEST_F(ProgramDialogs, EveryTabOfTheAdvancedPlanningOptionsShowsItsOutline) {
    ASSERT_TRUE(Start());
    std::vector<std::string> missing;
    int tabs = 0;
    RECT lastShown{};
    LONG stripRight = -1;
    WhenShown<CAdvPlanOptionsDlg>([&](CAdvPlanOptionsDlg& dialog) {
        const CTabStrip& strip = *dialog.GetStrip();
        tabs = strip.GetTabCount();
        stripRight = strip.GetStripRect().right;
        for (int i = 0; i < tabs; ++i)
            if (!strip.GetTab(i)->m_hidden) lastShown = strip.GetTab(i)->m_rect;
        for (int chosen = 0; chosen < tabs; ++chosen) {
            if (strip.GetTab(chosen)->m_hidden) continue;
            dialog.SendMessage(kTabSelectMessage, static_cast<WPARAM>(chosen));
            PumpMessages();
            SavePicture(dialog.m_hWnd, "advanced_options_tab" + std::to_string(chosen));
            const CTab& tab = *strip.GetTab(chosen);
            const int inside = tab.m_rect.right - tab.m_rect.left - 2 * 3;  // the outline's three lines each side
            EXPECT_LE(tab.CaptionExtent().cx, inside) << tab.m_caption;
            for (int i = 0; i < tabs; ++i) {
                if (strip.GetTab(i)->m_hidden) continue;
                const RECT r = strip.GetTab(i)->m_rect;
                const int middleY = (r.top + r.bottom) / 2;
                const struct {
                    POINT at;
                    const char* part;
                } parts[] = {{{r.left, middleY}, "left side"},
                             {{r.right, middleY}, "right side"},
                             {{(r.left + r.right) / 2, r.top}, "top"}};
                for (const auto& p : parts) {
                    if (GetWindowPicturePixel(dialog.m_hWnd, p.at.x, p.at.y) != RGB(0, 0, 0))
                        missing.push_back("tab " + std::to_string(i) + "'s " + p.part + " with tab " +
                                          std::to_string(chosen) + " chosen");
                }
            }
        }
        dialog.EndDialog(IDCANCEL);
    });
    app->GetMainFrame()->SendMessage(WM_COMMAND, kAdvancedPlanningCommand, 0);
    EXPECT_GE(tabs, kAdvancedOptionsTabs - 1);
    EXPECT_EQ(lastShown.right, stripRight) << "the tabs shown take the whole strip";
    EXPECT_TRUE(missing.empty()) << (missing.empty() ? "" : missing.front()) << " and " << missing.size() << " in all";
}

// What a message posted as the dialog is made finds: it comes after
// WM_INITDIALOG and before the dialog shows.
struct SeenBeforeShown {
    HWND dialog = nullptr;
    bool shown = true;
    int focused = 0;
};
SeenBeforeShown g_seen;
HWND g_witness = nullptr;
WindowCreationHook g_frameworkHook = nullptr;
constexpr UINT kLook = WM_USER + 300;

LRESULT WitnessProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != kLook) return DefWindowProc(hwnd, msg, wParam, lParam);
    g_seen.dialog = reinterpret_cast<HWND>(wParam);
    g_seen.shown = ::IsWindowVisible(g_seen.dialog) != FALSE;
    const HWND focus = ::GetFocus();
    g_seen.focused = ::IsChild(g_seen.dialog, focus) ? ::GetDlgCtrlID(focus) : 0;
    return 0;
}

void PostLookAtDialogs(HWND made) {
    if (g_frameworkHook) g_frameworkHook(made);
    const auto style = static_cast<DWORD>(::GetWindowLongPtr(made, GWL_STYLE));
    if ((style & WS_CAPTION) == WS_CAPTION && (style & WS_POPUP) && !g_seen.dialog)
        ::PostMessage(g_witness, kLook, reinterpret_cast<WPARAM>(made), 0);
}

TEST_F(ProgramDialogs, ADialogHasTheFocusOnItsFirstTabStopBeforeItShows) {
    ASSERT_TRUE(Start());
    WNDCLASS witnessClass{};
    witnessClass.lpfnWndProc = WitnessProc;
    witnessClass.lpszClassName = "DialogFocusWitness";
    RegisterClass(&witnessClass);
    g_witness = CreateWindowEx(0, "DialogFocusWitness", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr);
    g_seen = SeenBeforeShown{};
    int focusedShown = 0;
    WhenShown<CPreferencesDlg>([&](CPreferencesDlg& dialog) {
        focusedShown = ::GetDlgCtrlID(::GetFocus());
        dialog.EndDialog(IDCANCEL);
    });
    g_frameworkHook = SetWindowCreationHook(&PostLookAtDialogs);
    app->GetMainFrame()->SendMessage(WM_COMMAND, kPreferencesCommand, 0);
    SetWindowCreationHook(g_frameworkHook);
    ::DestroyWindow(g_witness);
    ASSERT_NE(g_seen.dialog, nullptr);
    EXPECT_FALSE(g_seen.shown);
    EXPECT_EQ(g_seen.focused, kEnterAsTabCheckId) << "the first tab stop";
    EXPECT_EQ(focusedShown, kEnterAsTabCheckId);
}

}  // namespace program_dialogs_test
