// The last page: its template follows the plan's mode when the page is
// made, Start Full Plan asks for the plan's notebook (the notebook tests
// see the page it opens), Backup runs the main frame's Backup command.

#include "pages/last_page.h"

#include <gtest/gtest.h>

#include "interview/go_to_book_page.h"
#include "pages/choose_plan_page.h"
#include "plan/info.h"
#include "tests/pages/pages_ui_fixture.h"

namespace {

class LastPage : public PagesUiTest {
protected:
    void Press(const CWnd& page, int id) {
        const HWND button = Item(page, id);
        ASSERT_NE(button, nullptr);
        DeliverClick(button, 5, 5);
        PumpMessages();
    }
};

TEST_F(LastPage, FollowsThePlansModeWhenMade) {
    struct Case {
        bool rapidoPlan;
        UINT shown;
        const char* congratulations;
        const char* why;
    };
    const Case cases[] = {
        {true, kLastPageRapidoPlanTemplate, "Congratulations!  You have completed a RapidoPlan. ", "a RapidoPlan"},
        {false, kLastPageFullPlanTemplate, "Congratulations!  You have completed your plan. ",
         "after switching to Full Plan, the page made anew"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        doc.GetChanges().SetRapidoPlanFlag(c.rapidoPlan);
        CLastPageDlg page;
        Show(page, c.shown);
        EXPECT_EQ(page.GetTemplateId(), c.shown);
        EXPECT_EQ(TextOf(Item(page, 11049)), "Looking ahead");
        EXPECT_EQ(TextOf(Item(page, 11027)), c.congratulations);
        EXPECT_EQ(Item(page, kStartFullPlanButtonId) != nullptr, c.rapidoPlan);
        // The buttons are the toolkit's, drawn on their grey face, and the
        // list of the template (life events, or what a Full Plan adds) shows.
        for (int button : {kBackupButtonId, kStartFullPlanButtonId}) {
            const HWND item = Item(page, button);
            if (!item) continue;
            EXPECT_STREQ(CWnd::FromHandle(item)->GetRuntimeClass()->m_lpszClassName, "C3DBtnNorm");
            EXPECT_GT(CountIn(item, [](COLORREF p) { return (p & 0xFFFFFF) == RGB(192, 192, 192); }), 200);
            EXPECT_GT(InkIn(item, RGB(192, 192, 192)), 50);
        }
        const int firstItem = c.rapidoPlan ? 11019 : 11020;
        for (int item = firstItem; item < firstItem + 6; ++item)
            EXPECT_GT(InkIn(Item(page, item), RGB(255, 255, 255)), 30);
        page.DestroyWindow();
    }
}

TEST_F(LastPage, StartFullPlanAsksForThePlansNotebookAndBackupRunsTheFramesCommand) {
    doc.GetChanges().SetRapidoPlanFlag(true);
    ASSERT_TRUE(doc.GetInfo().SetYourName("Robin"));
    std::vector<std::string> asked;  // the first person of each plan asked for
    const ShowNotebookHook previous = SetShowNotebookHook([&](CMoxDoc* plan) -> CBookWnd* {
        asked.push_back(plan ? plan->GetInfo().GetYourName() : "no plan");
        return nullptr;
    });
    const HWND frame = MakeRecordingDialog(100, 60);
    app->m_pMainWnd = CWnd::FromHandle(frame);
    RecordedCommands().clear();

    CLastPageDlg page;
    Show(page, kLastPageRapidoPlanTemplate);
    Press(page, kStartFullPlanButtonId);
    ASSERT_EQ(asked.size(), 1u) << "the notebook of the plan is shown first";
    EXPECT_EQ(asked[0], "Robin");
    EXPECT_TRUE(RecordedCommands().empty());

    Press(page, kBackupButtonId);
    ASSERT_EQ(RecordedCommands().size(), 1u);
    EXPECT_EQ(RecordedCommands()[0].id, static_cast<int>(kBackupCommandId));
    EXPECT_EQ(asked.size(), 1u);

    page.DestroyWindow();
    app->m_pMainWnd = nullptr;
    ::DestroyWindow(frame);
    SetShowNotebookHook(previous);
}

}  // namespace
