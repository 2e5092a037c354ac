// The person whose figures the family's tables and graphs show, chosen in a
// window's person box by the family's names: every window of the plan
// follows at once, the notebook's Forecasts page too, and a window without
// a box says in its title whose figures it shows.

#include <numeric>
#include <string>
#include <vector>

#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "results/model/desk_top_options.h"
#include "results/model/ef_graph_model.h"
#include "results/result_page_dlg.h"
#include "results/results_dlg.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tests/app/graph_mouse.h"
#include "tests/app/program_fixture.h"

namespace program_person_choice_test {

constexpr int kCashFlowButton = 1537;
constexpr int kIncomeButton = 1538;

class ProgramPersonChoice : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(StartWithSample("sample_family.bvp", "Family").empty());
    }
    CDeskTopBook& Book() { return *Plans()[0]->GetPlan().GetDeskTopBook(); }
    // Forecasts > Graphs, its topic chosen with its button.
    CResultPageDlg* OpenGraphs(int topicButton) {
        app->GetMainFrame()->SendMessage(WM_COMMAND, kForecastGraphsCommand, 0);
        PumpMessages();
        CResultPageDlg* page = ActiveResultPage();
        if (page) DeliverClick(::GetDlgItem(page->m_hWnd, topicButton), 4, 4);
        PumpMessages();
        return page;
    }
    static HWND Box(const CResultPageDlg& page) { return ::GetDlgItem(page.m_hWnd, result_page::kPerson); }
    // The entry of the box chosen with the arrow keys, as the user does.
    static void Choose(HWND box, int index) {
        ::SetFocus(box);
        const auto current = static_cast<int>(::SendMessage(box, CB_GETCURSEL, 0, 0));
        for (int i = current; i < index; ++i) DeliverKey(box, VK_DOWN, "");
        for (int i = current; i > index; --i) DeliverKey(box, VK_UP, "");
        PumpMessages();
    }
    static std::vector<std::string> Entries(HWND box) {
        std::vector<std::string> entries;
        const auto count = static_cast<int>(::SendMessage(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            ::SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            entries.emplace_back(text);
        }
        return entries;
    }
    static std::string Caption(const CResultPageDlg& page) { return page.GetParentFrame()->GetWindowText(); }
    static CEFGraphCtl& Graph(const CResultPageDlg& page) { return *static_cast<CEFGraphCtl*>(page.GetControl()); }
    // Everything the graph draws, added up.
    static double Drawn(const CResultPageDlg& page) {
        const std::vector<double> values = Graph(page).GetModel()->GetData();
        return std::accumulate(values.begin(), values.end(), 0.0);
    }
    static bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(ProgramPersonChoice, EveryWindowFollowsThePersonChosenInOneAndSaysWhoseFiguresItShows) {
    Book().SetOption(kPersonChoiceOption, 0);
    Book().SetOption(CDeskTopBook::kTopicOption, 3);  // income
    CBookDlg* forecasts = ShowPage(*Plans()[0], RUNTIME_CLASS(CResultsDlg));
    ASSERT_NE(forecasts, nullptr);
    CResultPageDlg* cashFlow = OpenGraphs(kCashFlowButton);
    ASSERT_NE(cashFlow, nullptr);
    ASSERT_EQ(cashFlow->GetShownId(), 30);
    EXPECT_FALSE(::IsWindowVisible(Box(*cashFlow))) << "the cash flow does not split by person";
    const double household = Drawn(*cashFlow);
    CResultPageDlg* income = OpenGraphs(kIncomeButton);
    ASSERT_NE(income, nullptr);
    ASSERT_EQ(income->GetShownId(), 31);
    ASSERT_TRUE(::IsWindowVisible(Box(*income)));
    EXPECT_EQ(Entries(Box(*income)), (std::vector<std::string>{"All", "Daniel", "Priya"}));
    EXPECT_FALSE(Contains(Caption(*income), "Priya"));

    Choose(Box(*income), 2);
    SavePicture(income->m_hWnd, "person_choice_income_window");
    EXPECT_EQ(Book().GetOption(kPersonChoiceOption), 2);
    EXPECT_TRUE(Contains(Caption(*income), "Priya's Income")) << Caption(*income);
    // The cash flow, without a box, shows Priya's at once and says so.
    EXPECT_TRUE(Contains(Caption(*cashFlow), "Priya's Cash Flow")) << Caption(*cashFlow);
    EXPECT_NE(Drawn(*cashFlow), household);
    // The notebook's Forecasts page shows her in its box.
    EXPECT_EQ(::SendMessage(::GetDlgItem(forecasts->m_hWnd, CResultsDlg::kPersonCombo), CB_GETCURSEL, 0, 0), 2);

    // This year of her income, opened from the graph: no box, her figures,
    // named.
    const std::optional<graph_mouse::Item> item = graph_mouse::FindItem(Graph(*income), true, 0);
    ASSERT_TRUE(item);
    graph_mouse::DoubleClick(graph_mouse::WindowOf(Graph(*income)), item->at);
    CResultPageDlg* year = ActiveResultPage();
    ASSERT_TRUE(year != nullptr && year != income);
    EXPECT_EQ(year->GetShownId(), 40);
    EXPECT_TRUE(Contains(Caption(*year), "Priya's Income")) << Caption(*year);
    const double hers = Drawn(*year);
    SavePicture(app->GetMainFrame()->m_hWnd, "person_choice_priya");

    // Back to both: every window at once, none waiting for its next build.
    Choose(Box(*income), 0);
    EXPECT_EQ(Book().GetOption(kPersonChoiceOption), 0);
    for (CResultPageDlg* page : {income, cashFlow, year})
        EXPECT_FALSE(Contains(Caption(*page), "Priya")) << Caption(*page);
    EXPECT_EQ(Drawn(*cashFlow), household);
    EXPECT_GT(Drawn(*year), hers) << "both persons' income of the year";
    EXPECT_EQ(::SendMessage(::GetDlgItem(forecasts->m_hWnd, CResultsDlg::kPersonCombo), CB_GETCURSEL, 0, 0), 0);
    SavePicture(app->GetMainFrame()->m_hWnd, "person_choice_all");
}

}  // namespace program_person_choice_test
