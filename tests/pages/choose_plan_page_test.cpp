// Choosing a plan: the page opens on the plan's mode, a click switches the
// plan at once (the notebook refreshes its tabs), the mode the plan has
// already does nothing, and after a Full Plan edit RapidoPlan is refused
// with its explanation (3146) and Full Plan checked again.

#include "pages/choose_plan_page.h"

#include <gtest/gtest.h>

#include "interview/model/plan_mode.h"
#include "plan/expense.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "tests/pages/pages_ui_fixture.h"

namespace {

// The notebook's hooks, counted.
class CCountedModeHooks : public CPlanModeHooks {
public:
    CCountedModeHooks() : m_previous(InstallPlanModeHooks(this)) {}
    ~CCountedModeHooks() override { InstallPlanModeHooks(m_previous); }
    CCountedModeHooks(const CCountedModeHooks&) = delete;
    CCountedModeHooks& operator=(const CCountedModeHooks&) = delete;

    void RefreshTabs() override { ++refreshes; }
    void ExplainRapidoPlanRefused() override { ++notebookRefusals; }
    void ExplainFullPlan() override { ++fullPlanNotices; }

    int refreshes = 0;
    int notebookRefusals = 0;
    int fullPlanNotices = 0;

private:
    CPlanModeHooks* m_previous;
};

class ChoosePlanPage : public PagesUiTest {
protected:
    void Click(int id) {
        const HWND button = Item(page, id);
        ASSERT_NE(button, nullptr);
        DeliverClick(button, 4, 4);
        PumpMessages();
    }
    bool Checked(int id) const { return ::IsDlgButtonChecked(page.GetSafeHwnd(), id) == BST_CHECKED; }

    CCountedModeHooks notebook;
    CIntroChoosePlanDlg page;
};

TEST_F(ChoosePlanPage, ClicksSwitchTheModeAtOnce) {
    // A new plan may switch back and forth until its first Full Plan edit.
    // A new plan, whose living expenses make the Full Plan switch explain
    // itself first.
    doc.CreateDefaultObjects();
    ASSERT_NE(doc.GetLivingExpenses(), nullptr);
    doc.GetLivingExpenses()->SetLinkedAmount(52000.0);
    doc.GetChanges().SetMaySwitchToRapidoPlan(true);
    Show(page, kChoosePlanTemplate);
    EXPECT_TRUE(Checked(kFullPlanRadioId));
    EXPECT_FALSE(Checked(kRapidoPlanRadioId));
    EXPECT_EQ(::GetFocus(), Item(page, kFullPlanRadioId)) << "the plan's mode has the focus";

    struct Step {
        int click;
        bool rapidoPlan;
        int refreshes;
        int fullPlanNotices;
        const char* why;
    };
    const Step steps[] = {
        {kRapidoPlanRadioId, true, 1, 0, "RapidoPlan: switched, tabs refreshed"},
        {kRapidoPlanRadioId, true, 1, 0, "the mode the plan has already: nothing"},
        {kFullPlanRadioId, false, 2, 1, "Full Plan, the living expenses explained first"},
        {kRapidoPlanRadioId, true, 3, 1, "back to RapidoPlan: still allowed"},
        {kFullPlanRadioId, false, 4, 2, "and Full Plan again"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.why);
        Click(s.click);
        EXPECT_EQ(doc.IsRapidoPlan(), s.rapidoPlan);
        EXPECT_EQ(Checked(kRapidoPlanRadioId), s.rapidoPlan);
        EXPECT_EQ(Checked(kFullPlanRadioId), !s.rapidoPlan);
        EXPECT_EQ(notebook.refreshes, s.refreshes);
        EXPECT_EQ(notebook.fullPlanNotices, s.fullPlanNotices);
    }
    EXPECT_EQ(boxes.size(), 0u);
}

TEST_F(ChoosePlanPage, RapidoPlanAfterAFullPlanEditIsExplainedAndUndone) {
    doc.GetChanges().SetMaySwitchToRapidoPlan(true);
    Show(page, kChoosePlanTemplate);
    ASSERT_TRUE(doc.GetInfo().SetYourName("Robin"));  // a Full Plan edit
    std::string caption;
    std::string text;
    // The explanation, once it is up: its picture saved, then OK.
    std::function<void()> answer = [&] {
        const HWND shown = ::GetActiveWindow();
        if (!shown || shown == host || !::GetDlgItem(shown, IDOK)) return ScheduleInput(10, answer);
        caption = TextOf(shown);
        text = TextOf(::GetDlgItem(shown, 11028));
        SavePicture(shown, kRapidoPlanChangeTemplate);
        DeliverClick(::GetDlgItem(shown, kShellHelpButtonId), 5, 5);
        PumpMessages();
        DeliverClick(::GetDlgItem(shown, IDOK), 5, 5);
    };
    ScheduleInput(10, answer);
    Click(kRapidoPlanRadioId);

    EXPECT_EQ(caption, "Changing to RapidoPlan");
    EXPECT_NE(text.find("you have already entered data in your full plan"), std::string::npos);
    EXPECT_FALSE(doc.IsRapidoPlan());
    EXPECT_TRUE(Checked(kFullPlanRadioId)) << "Full Plan is checked again";
    EXPECT_FALSE(Checked(kRapidoPlanRadioId));
    EXPECT_EQ(notebook.notebookRefusals, 0) << "the page explains the refusal itself";
    EXPECT_EQ(notebook.refreshes, 0);
    // Its Help asked for its own topic.
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].data, kRapidoPlanChangeTemplate + 0x20000u);
}

}  // namespace
