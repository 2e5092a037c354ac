// The advanced planning options on the sample couple: the tab it opens on
// and the one it remembers, the allocation tab only with the partner's own
// frontier set, the shares refused outside 0-100 %, the settings stored by
// OK, and each tab's picture.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/desk_top_book.h"
#include "pages/adv_plan_options_dlg.h"
#include "platform/base/file.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "portfolio/taxable_port.h"
#include "tests/pages/pages_ui_fixture.h"
#include "tests/shell/model/fake_outside_settings.h"
#include "toolkit/panels/tab_ctl.h"

namespace adv_plan_options_test {

// A partner that lets the plan choose its frontier set, or not.
class CAllocationPartner : public CFakeOutsideSettings {
public:
    std::string GetPartnerName() const override { return "Northwind"; }
    // Any other key answers 0, so the tests turn on just this one switch. The frontier count comes
    // separately from ports, which lets a test set one without the other.
    int GetPartnerSwitch(const std::string& key) const override { return key == "AllowEFAllocToggle" ? toggle : 0; }
    int GetPartnerFrontierPortCount() const override { return ports; }
    int toggle = 0;
    int ports = 0;
};

// Each test sets allocationPartner and the plan first, then builds a dialog and hands Run the
// steps to play inside it. The results are read back from doc once the dialog has closed.
class AdvancedOptionsDialog : public PagesUiTest {
protected:
    void SetUp() override {
        PagesUiTest::SetUp();
        // The title becomes the end of the dialog's caption, which the OK test compares in full.
        doc.GetPlanFile().SetTitle("Avery and Jordan");
        // The notebook's book of a plan opened in a window: where the tab is kept.
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    // Runs the dialog modally; the steps run inside it and end it.
    INT_PTR Run(CAdvPlanOptionsDlg& dialog, std::function<void()> steps) {
        // The steps run once the dialog is shown and active.
        ScheduleInput(10, [steps = std::move(steps)] {
            // Messages still queued from showing the dialog are handled first, so that the steps
            // meet a settled window and focus.
            PumpMessages();
            steps();
        });
        // DoModal blocks until the steps end the dialog, so they may capture the test's locals by
        // reference. Steps that never press OK or Cancel would leave the test waiting here.
        return dialog.DoModal();
    }
    // The index counts from 0, like the tab number passed to the dialog's constructor.
    static int CurrentTab(const CAdvPlanOptionsDlg& dialog) { return dialog.GetStrip()->GetCurrentTab(); }
    // Sent, not posted: the button has handled the click by the time this returns, so the next
    // step can rely on it.
    static void Click(const CWnd& dialog, int id) { ::SendMessage(Item(dialog, id), BM_CLICK, 0, 0); }
    // Posted, so the dialog handles the command after the steps have returned instead of closing
    // underneath them.
    static void Press(CWnd& dialog, int id) { dialog.PostMessage(WM_COMMAND, static_cast<WPARAM>(id)); }

    CAllocationPartner allocationPartner;
};

TEST_F(AdvancedOptionsDialog, TabMinusOneReopensTheTabLastClosedOnByOkOrCancel) {
    for (int button : {IDOK, IDCANCEL}) {
        // Neither tab is the 0 the dialog opens on, and each pass expects another tab than the
        // pass before (3, 1, 3, 1). A button that failed to store its tab would therefore show the
        // previous one.
        for (int tab : {3, 1}) {
            CAdvPlanOptionsDlg dialog(doc, 0);
            Run(dialog, [&] {
                dialog.SendMessage(kTabSelectMessage, static_cast<WPARAM>(tab));
                Press(dialog, button);
            });
            CAdvPlanOptionsDlg again(doc, -1);
            Run(again, [&] {
                EXPECT_EQ(CurrentTab(again), tab) << (button == IDOK ? "OK" : "Cancel");
                Press(again, IDCANCEL);
            });
        }
    }
}

TEST_F(AdvancedOptionsDialog, TheAllocationTabOnlyWithThePartnersOwnFrontierSet) {
    struct Case {
        int toggle, ports;
        bool shown;
    };
    // The switch alone or the portfolios alone leave the tab hidden; both are needed.
    for (const Case& c : {Case{0, 5, false}, Case{1, 0, false}, Case{1, 5, true}}) {
        SCOPED_TRACE(std::to_string(c.toggle) + " " + std::to_string(c.ports));
        allocationPartner.toggle = c.toggle;
        allocationPartner.ports = c.ports;
        CAdvPlanOptionsDlg dialog(doc, kAllocationSourceTab);
        Run(dialog, [&] {
            EXPECT_EQ(dialog.GetStrip()->GetTab(kAllocationSourceTab)->m_hidden, c.shown ? 0 : 1);
            // Asking for a hidden tab opens the first one instead: with toggle 1 and ports 0 the
            // strip stands on 0.
            EXPECT_EQ(CurrentTab(dialog), c.shown ? kAllocationSourceTab : 0) << "asked for tab 4";
            if (c.shown) {
                EXPECT_EQ(TextOf(Item(dialog, 2406)), "Northwind &suggested asset allocations");
            }
            // Entering a tab puts the focus on its chosen answer.
            dialog.SendMessage(kTabSelectMessage, 1);
            // The detour over tab 1 makes this a real change of tab even when the dialog opened on
            // 0.
            dialog.SendMessage(kTabSelectMessage, 0);
            // Which of the two answers is chosen depends on the plan, so it is read from the
            // dialog rather than assumed.
            const int sell = ::IsDlgButtonChecked(dialog.m_hWnd, 1473) ? 1473 : 1472;
            EXPECT_EQ(::GetFocus(), Item(dialog, sell));
            if (c.shown) {
                dialog.SendMessage(kTabSelectMessage, kAllocationSourceTab);
                EXPECT_EQ(::GetFocus(), Item(dialog, 2407)) << "the chosen source";
            }
            Press(dialog, IDCANCEL);
        });
    }
}

TEST_F(AdvancedOptionsDialog, OkStoresTheChoicesAndPassesTheForeignOptionUnchanged) {
    allocationPartner.toggle = 1;
    allocationPartner.ports = 5;
    // Set to true so that a dialog writing back a plain false on OK would be noticed.
    doc.GetSettings().SetForeignContentOption(true);
    doc.GetSettings().SetOneInvestmentMix(false);
    CAdvPlanOptionsDlg dialog(doc, 0);
    const INT_PTR result = Run(dialog, [&] {
        EXPECT_EQ(TextOf(dialog), "Advanced Planning Options - Avery and Jordan");
        Click(dialog, 1473);
        dialog.SendMessage(kTabSelectMessage, 1);
        Click(dialog, 1687);
        dialog.SendMessage(kTabSelectMessage, 2);
        // Entering this tab puts the focus in the share's field.
        EXPECT_EQ(::GetFocus(), Item(dialog, 1703));
        ::SetDlgItemText(dialog.m_hWnd, 1703, "40");
        dialog.SendMessage(kTabSelectMessage, 3);
        ::SetDlgItemText(dialog.m_hWnd, 1917, "12.5");
        dialog.SendMessage(kTabSelectMessage, 4);
        Click(dialog, 2406);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(doc.GetSettings().GetSellInvestmentsForShortfalls());
    EXPECT_TRUE(doc.GetSettings().GetOneOverallMix());
    EXPECT_FALSE(doc.GetSettings().GetSuggestedAllocationSource()) << "the partner's allocations";
    EXPECT_TRUE(doc.GetSettings().GetForeignContentOption()) << "no tab shows the foreign option";
    // Percent typed, fraction stored: 12.5 becomes 0.125, and the 40 below becomes 0.40.
    EXPECT_DOUBLE_EQ(doc.GetSettings().GetSweepFraction().Value(), 0.125);
    ASSERT_NE(doc.GetJointTaxablePort(), nullptr);
    EXPECT_DOUBLE_EQ(doc.GetJointTaxablePort()->GetPlannedTaxedShare(0).Value(), 0.40);
    // Tab 4 was the current one when OK was pressed.
    EXPECT_EQ(doc.GetDeskTopBook()->GetOption(kAdvancedOptionsTabOption), 4);

    // Saved, reloaded and reopened on the last tab: every choice as left.
    CMemFile saved;
    doc.GetPlanFile().WritePlan(saved);
    // A second file built from the bytes, so that loading starts at their beginning and not where
    // writing stopped.
    CMemFile reloaded(saved.Bytes());
    ASSERT_TRUE(doc.GetPlanFile().LoadFrom(reloaded));
    CAdvPlanOptionsDlg reopened(doc, -1);
    Run(reopened, [&] {
        EXPECT_EQ(CurrentTab(reopened), 4);
        // The steps above clicked the first three; 1601 was not clicked and must be checked all
        // the same.
        for (int id : {1473, 1687, 2406, 1601})
            EXPECT_EQ(::IsDlgButtonChecked(reopened.m_hWnd, id), static_cast<UINT>(BST_CHECKED)) << id;
        // Typed as "40", shown again with one decimal.
        EXPECT_EQ(TextOf(Item(reopened, 1703)), "40.0");
        EXPECT_EQ(TextOf(Item(reopened, 1917)), "12.5");
        Press(reopened, IDCANCEL);
    });
}

TEST_F(AdvancedOptionsDialog, SharesOutsideZeroToAHundredPercentAreRefused) {
    for (const char* typed : {"150", "-5"}) {
        SCOPED_TRACE(typed);
        // Emptied on each pass, so that the count below covers this value's message alone.
        boxes.clear();
        const double before = doc.GetJointTaxablePort()->GetPlannedTaxedShare(0).Value();
        CAdvPlanOptionsDlg dialog(doc, 2);
        Run(dialog, [&] {
            ::SetDlgItemText(dialog.m_hWnd, 1703, typed);
            // Sent rather than pressed: the refusal must be complete before the next lines look at
            // the message and the focus. The dialog stays open after it, hence the Cancel at the
            // end.
            dialog.SendMessage(WM_COMMAND, IDOK);
            ASSERT_EQ(boxes.size(), 1U);
            EXPECT_EQ(boxes[0].helpId, AFX_IDP_PARSE_INT_RANGE) << "the range message, bounds 0 and 100";
            EXPECT_EQ(::GetFocus(), Item(dialog, 1703)) << "back to the share";
            Press(dialog, IDCANCEL);
        });
        EXPECT_DOUBLE_EQ(doc.GetJointTaxablePort()->GetPlannedTaxedShare(0).Value(), before);
    }
}

TEST_F(AdvancedOptionsDialog, EveryTabLaidOut) {
    // Both are needed for the allocation tab to be among those pictured.
    allocationPartner.toggle = 1;
    allocationPartner.ports = 5;
    CAdvPlanOptionsDlg dialog(doc, 0);
    // Created modeless, so the test drives it directly without Run and has to destroy it itself at
    // the end.
    ASSERT_TRUE(dialog.Create(kAdvancedOptionsTemplate, CWnd::FromHandle(host)));
    for (int tab = 0; tab < kAdvancedOptionsTabs; ++tab) {
        dialog.SendMessage(kTabSelectMessage, static_cast<WPARAM>(tab));
        ::ShowWindow(dialog.m_hWnd, SW_SHOW);
        PaintNow(dialog.m_hWnd);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + std::to_string(kAdvancedOptionsTemplate) +
                                 "-tab" + std::to_string(tab) + ".png";
        EXPECT_TRUE(SaveWindowPng(dialog.m_hWnd, path)) << path;
    }
    RECT display{};
    // The loop leaves its last tab selected, and the positions are measured in that state.
    dialog.GetControlRect(1529, &display);
    RECT edit{};
    dialog.GetControlRect(2407, &edit);
    EXPECT_GT(edit.top, display.top) << "the shown panel lies in the display frame";
    EXPECT_LT(edit.bottom, display.bottom);
    dialog.DestroyWindow();
}

}  // namespace adv_plan_options_test
