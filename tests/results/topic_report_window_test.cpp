// The couple's portfolio-value analysis in the report control, drawn for
// review: its title, the value table's headings and its total.

#include <gtest/gtest.h>

#include <string>

#include "core/report_def.h"
#include "core/string_db.h"
#include "document/moxdoc.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "results/report_definition_ctl.h"
#include "tests/results/results_ui_fixture.h"
#include "toolkit/engines/report_control.h"

namespace topic_report_window_test {

using TopicReportWindow = ShippedTextsUiTest;

TEST_F(TopicReportWindow, TheCouplesPortfolioValueAnalysis) {
    CAuditReportCtl control(&doc);
    control.SetSelection(86);
    ::SetWindowPos(host, nullptr, 0, 0, 760, 980, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(
        control.Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 750, 970}, CWnd::FromHandle(host), 1775));
    control.CreateReport(FALSE, kFrameSunken, TRUE);
    PumpMessages();
    SavePng(control.m_hWnd, "topic_report_86_couple");

    const CReportDef& report = control.GetReportDef();
    EXPECT_EQ(report.GetTitle(), DbString(44));
    bool atRetirement = false;
    bool total = false;
    for (int i = 0; i < report.GetRowCount(); ++i) {
        const CReportRow& row = report.GetRow(i);
        if (row.type == kRowColumnHeading && row.cells.size() == 4 && row.cells[1].text == DbString(37) &&
            row.cells[2].text == DbString(37) && row.cells[3].text == DbString(254))
            atRetirement = true;
        if (row.type == kRowTotal) total = true;
    }
    EXPECT_TRUE(atRetirement) << "both persons' columns and the plan end's";
    EXPECT_TRUE(total) << "the value table's total";
}

}  // namespace topic_report_window_test
