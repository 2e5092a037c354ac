// The family's RESP grants from the income graph to their table, as the
// mouse opens them: a series of their own, its year's slice, and the line
// that names each grant.

#include <optional>
#include <string>

#include "pages/ef_graph_ctl.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "results/ef_report_ctl.h"
#include "results/model/ef_graph_model.h"
#include "results/model/ef_report_model.h"
#include "results/result_page_dlg.h"
#include "shell/main_frame.h"
#include "tests/app/graph_mouse.h"
#include "tests/app/program_fixture.h"
#include "toolkit/engines/graph_hit_store.h"

namespace program_resp_grants_test {

constexpr int kIncomeButton = 1538;

class ProgramRespGrants : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_FALSE(StartWithSample("sample_family.bvp", "Family").empty());
    }
    static int RowNamed(const CEFGraphCtl& graph, const std::string& name) {
        const auto& series = graph.GetModel()->GetSeries();
        for (size_t r = 0; r < series.size(); ++r)
            if (series[r]->GetName() == name) return static_cast<int>(r);
        return -1;
    }
    // A point of the graph's window over the series' item in the column.
    static std::optional<POINT> ItemAt(const CEFGraphCtl& graph, int row, int column) {
        const HWND window = graph_mouse::WindowOf(graph);
        GetWindowPicturePixel(window, 0, 0);  // paints what is pending
        RECT client{};
        GetClientRect(window, &client);
        for (int y = client.top; y < client.bottom; y += 2) {
            for (int x = client.left; x < client.right; x += 2) {
                int hitRow = -1, hitColumn = -1;
                if (GraphHitCell(*graph.m_graph, POINT{x, y}, &hitRow, &hitColumn) && hitRow == row &&
                    hitColumn == column)
                    return POINT{x, y};
            }
        }
        return std::nullopt;
    }
    // Double-clicks the series' item in the column; the window it opened.
    CResultPageDlg* Open(const CEFGraphCtl& graph, const std::string& series, int column) {
        const int row = RowNamed(graph, series);
        EXPECT_GE(row, 0) << series;
        const std::optional<POINT> at = row >= 0 ? ItemAt(graph, row, column) : std::nullopt;
        EXPECT_TRUE(at) << series << " drawn in column " << column;
        if (!at) return nullptr;
        CResultPageDlg* before = ActiveResultPage();
        graph_mouse::DoubleClick(graph_mouse::WindowOf(graph), *at);
        CResultPageDlg* opened = ActiveResultPage();
        return opened != before ? opened : nullptr;
    }
};

TEST_F(ProgramRespGrants, TheGrantsAreASeriesOfTheirOwnThatOpensTheirLine) {
    app->GetMainFrame()->SendMessage(WM_COMMAND, kForecastGraphsCommand, 0);
    PumpMessages();
    CResultPageDlg* graphs = ActiveResultPage();
    ASSERT_NE(graphs, nullptr);
    DeliverClick(::GetDlgItem(graphs->m_hWnd, kIncomeButton), 4, 4);
    PumpMessages();
    auto* income = dynamic_cast<CEFGraphCtl*>(graphs->GetControl());
    ASSERT_TRUE(income != nullptr && income->GetGraphId() == 31);

    CResultPageDlg* year = Open(*income, "RESP Grants", 0);
    ASSERT_NE(year, nullptr);
    auto* slices = dynamic_cast<CEFGraphCtl*>(year->GetControl());
    ASSERT_TRUE(slices != nullptr && slices->GetGraphId() == 40);
    SavePicture(app->GetMainFrame()->m_hWnd, "resp_grants_2026");
    CResultPageDlg* line = Open(*slices, "RESP Grants", 0);
    ASSERT_NE(line, nullptr);
    auto* table = dynamic_cast<CEFReportCtl*>(line->GetControl());
    ASSERT_NE(table, nullptr);
    std::vector<std::string> labels;
    for (const CEFRow& row : table->GetModel()->Rows()) labels.push_back(table->GetModel()->LabelText(row, 0).text);
    labels.resize(4);
    EXPECT_EQ(labels, (std::vector<std::string>{"RESP Grants", "Leo's RESP: Government match",
                                                "Maya's RESP: Government match", "Total RESP Grants"}));
    SavePicture(app->GetMainFrame()->m_hWnd, "resp_grants_line");
}

}  // namespace program_resp_grants_test
