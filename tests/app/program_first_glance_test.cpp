// First Glance's "Today's dollars" as the user sets it: a choice the plan
// keeps, so that File > Close offers to save it, and the plan opened again
// shows it, its box, its graph and its sentence agreeing each time.

#include <string>

#include "interview/book_dlg.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/res_first_glance_dlg.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "toolkit/engines/graph_instance.h"

namespace program_first_glance_test {

class ProgramFirstGlance : public ProgramTest {
protected:
    CRes1stGlanceDlg* Glance() {
        return Plans().empty() ? nullptr
                               : static_cast<CRes1stGlanceDlg*>(ShowPage(*Plans()[0], RUNTIME_CLASS(CRes1stGlanceDlg)));
    }
    static bool Checked(const CRes1stGlanceDlg& page) {
        return IsDlgButtonChecked(page.m_hWnd, result_page::kTodaysDollars) == BST_CHECKED;
    }
    static std::string Sentence(const CRes1stGlanceDlg& page) {
        return GetWindowTextString(::GetDlgItem(page.m_hWnd, CRes1stGlanceDlg::kStatusLight));
    }
    static bool SaysTodaysDollars(const CRes1stGlanceDlg& page) {
        return Sentence(page).find("today's dollars") != std::string::npos;
    }
};

TEST_F(ProgramFirstGlance, TodaysDollarsIsKeptWithThePlanAndTheSentenceFollowsIt) {
    // The single household, whose plan the program saved with its settings.
    const std::string plan = StartWithSample("sample_single.bvp", "Single");
    ASSERT_FALSE(plan.empty());
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "today's dollars" : "the years' own dollars");
        CRes1stGlanceDlg* page = Glance();
        ASSERT_NE(page, nullptr);
        if (Checked(*page) != chosen) DeliverClick(::GetDlgItem(page->m_hWnd, result_page::kTodaysDollars), 4, 4);
        PumpMessages();
        ASSERT_EQ(Checked(*page), chosen);
        EXPECT_EQ(page->GetPortfolioGraph().GetTodaysDollars(), chosen);
        EXPECT_EQ(SaysTodaysDollars(*page), chosen) << Sentence(*page);

        int asked = 0;
        answerBox = [&asked](const MessageBoxRequest& box) {
            asked += box.text.rfind("Save changes to ", 0) == 0 ? 1 : 0;
            return IDYES;
        };
        app->GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
        PumpMessages();
        EXPECT_EQ(asked, 1) << "closing offers to save the choice";
        ASSERT_TRUE(Plans().empty());
        ASSERT_NE(app->OpenDocumentFile(plan), nullptr);
        PumpMessages();
        page = Glance();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Checked(*page), chosen) << "kept with the plan";
        EXPECT_EQ(page->GetPortfolioGraph().GetTodaysDollars(), chosen);
        EXPECT_EQ(SaysTodaysDollars(*page), chosen) << Sentence(*page);
        SavePicture(app->GetMainFrame()->m_hWnd, chosen ? "first_glance_reopened_todays" : "first_glance_reopened");
    }
}

// The page's graph, for each sample household, leaves its bars more than a
// strip below its title, axis caption, years and legend (the family's has
// four rows).
TEST_F(ProgramFirstGlance, TheGraphHasRoomForItsBars) {
    for (const char* sample : {"sample_single.bvp", "sample_couple.bvp", "sample_family.bvp"}) {
        SCOPED_TRACE(sample);
        if (app) Stop();
        ASSERT_FALSE(StartWithSample(sample, "Glance").empty());
        CRes1stGlanceDlg* page = Glance();
        ASSERT_NE(page, nullptr);
        PumpMessages();
        const CEFGraphCtl& graph = page->GetPortfolioGraph();
        SavePicture(app->GetMainFrame()->m_hWnd, std::string("first_glance_") + sample);
        const int plot = GraphQuery(graph.m_graph, nullptr, 4, nullptr, FALSE) -
                         GraphQuery(graph.m_graph, nullptr, 3, nullptr, FALSE);
        // Room for at least three axis labels, not a strip of two.
        EXPECT_GE(plot, 50);
        std::filesystem::remove(documents / "Glance.bvp");
    }
}

}  // namespace program_first_glance_test
