// The solving dialog: its caption and panel by the search's end, its
// answers (Yes accepts with 0, No and OK keep with IDOK), and both panels'
// pictures.

#include <gtest/gtest.h>

#include <string>

#include "pages/solving_dlg.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "tests/pages/pages_ui_fixture.h"

namespace solving_dlg_test {

// Feeds the solving dialog finished searches and checks what it shows and returns. One flag runs
// through both tests: whether the found value equals the current one, which picks the
// single-button panel or the one with Yes and No. The first test answers from inside the modal
// loop and reads the result of DoModal. The second creates the dialog modeless, so that its
// picture, texts and positions can be read at leisure.
class SolvingDialog : public PagesUiTest {
protected:
    static SolvingFacts Facts(bool equal) {
        SolvingFacts facts;
        facts.state = SolveState::Solved;
        facts.wasWorking = true;
        facts.foundEqualsValue = equal;
        facts.name = "Inflation";
        facts.valueText = "3.0%";
        facts.foundText = equal ? "3.0%" : "2.4%";
        facts.investmentsAtRetirement = 812345.0;
        facts.estate = 1500000.0;
        return facts;
    }
    // Whether the control lies in the visible part of the dialog.
    static bool Shown(CSolvingDlg& dialog, int id) {
        // Both rectangles come from the same call on the same dialog, so they compare directly.
        // Just the vertical edges count: a control parked above or below the frame is not shown,
        // whatever its window style says.
        RECT visible{}, control{};
        dialog.GetControlRect(1805, &visible);
        dialog.GetControlRect(id, &control);
        return control.top >= visible.top && control.bottom <= visible.bottom;
    }
};

TEST_F(SolvingDialog, YesAcceptsAndNoAndOkKeep) {
    struct Case {
        bool equal;
        int button;
        INT_PTR result;
    };
    // No and OK both end with IDOK, so the result alone tells a caller just whether the found
    // value was accepted.
    for (const Case& c : {Case{false, 2018, kSolvingAccepted}, Case{false, 2020, IDOK}, Case{true, IDOK, IDOK}}) {
        SCOPED_TRACE(c.button);
        CSolvingDlg dialog(Facts(c.equal));
        // DoModal blocks until the dialog ends, so the checks are scheduled before it and run
        // inside its loop. The button's command is posted, not sent, so the callback returns
        // before the dialog handles it.
        ScheduleInput(10, [&] {
            EXPECT_EQ(TextOf(dialog), "Solving for Inflation");
            EXPECT_EQ(Shown(dialog, 2018), !c.equal) << "Yes only when there is a value to accept";
            EXPECT_EQ(Shown(dialog, IDOK), c.equal);
            dialog.PostMessage(WM_COMMAND, static_cast<WPARAM>(c.button));
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
    }
}

TEST_F(SolvingDialog, BothPanelsLaidOut) {
    for (bool equal : {true, false}) {
        CSolvingDlg dialog(Facts(equal));
        ASSERT_TRUE(dialog.Create(kSolvingTemplate, CWnd::FromHandle(host)));
        ::ShowWindow(dialog.m_hWnd, SW_SHOW);
        PaintNow(dialog.m_hWnd);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + std::to_string(kSolvingTemplate) +
                                 (equal ? "-ok" : "-yes-no") + ".png";
        EXPECT_TRUE(SaveWindowPng(dialog.m_hWnd, path)) << path;
        // The light in the colour of the plan the search left: working.
        RECT light{};
        ::GetClientRect(Item(dialog, 1415), &light);
        // The mask drops the top byte of the pixel. Red and blue are both 7F here, so the value
        // reads the same in either channel order.
        EXPECT_EQ(GetWindowPicturePixel(Item(dialog, 1415), 3, light.bottom / 2) & 0xFFFFFF, 0x7FFF7Fu);
        // Each panel has its own control for the same sentence, so the id follows the flag.
        const int line = equal ? 2024 : 2026;
        EXPECT_EQ(TextOf(Item(dialog, line)), "This will give you $812,345 in investments at retirement.");
        if (!equal) {
            EXPECT_EQ(TextOf(Item(dialog, 2028)),
                      "Click Yes to accept the value of 2.4%. Click No to keep the current value of 3.0%.");
        }
        RECT display{}, shown{};
        dialog.GetControlRect(2021, &display);
        dialog.GetControlRect(line, &shown);
        EXPECT_GE(shown.top, display.top) << "the panel moved into the display frame";
        EXPECT_LE(shown.bottom, display.bottom);
        dialog.DestroyWindow();
    }
}

}  // namespace solving_dlg_test
