// The printed plan's action steps: the rebalancing report embedded in them
// prints its heading, its graph's titles and every class row on the page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string_db.h"
#include "results/print_plan.h"
#include "results/result_classes.h"
#include "tests/results/printed_plan_ui_fixture.h"
#include "toolkit/engines/graph_engine.h"

namespace printed_action_steps_test {

class PrintedActionSteps : public PrintedPlanUiTest {
protected:
    void SetUp() override {
        PrintedPlanUiTest::SetUp();
        LinkResultClasses();
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
    }
    void TearDown() override {
        view.DeletePrintable();
        GraphEngineTerm();
        CloseStringDb();
        PrintedPlanUiTest::TearDown();
    }
};

TEST_F(PrintedActionSteps, TheRebalancingRowsPrintBelowTheirHeading) {
    IncludeOnly({106});
    Book().SetOption(33, 0);
    PrintPlan(doc, view);
    std::string body;
    const std::vector<std::string> pages = PrintedPages();
    for (std::size_t p = 1; p < pages.size(); ++p) body += pages[p];
    std::size_t at = body.find("How to Rebalance Your Portfolios");
    ASSERT_NE(at, std::string::npos) << body;
    // In the rows' order: the graph's titles, the column headings, the
    // classes and the total, then the step that follows the report.
    for (const char* text : {"Current Investment Mix", "Current Value", "Planned Value", "Change", "Canadian Bonds",
                             "International", "Total", "(100%)", "Rebalance again"}) {
        const std::size_t found = body.find(text, at);
        EXPECT_NE(found, std::string::npos) << text << " after position " << at << "\n" << body;
        if (found != std::string::npos) at = found + 1;
    }
}

}  // namespace printed_action_steps_test
