// The couple's plan summary and assumptions in the report control, drawn
// for review: each report's title, its sections and a table or value row
// standing in its rows.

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

namespace summary_report_window_test {

class SummaryReportWindow : public ShippedTextsUiTest {
protected:
    // The report of the id in a control over the couple, saved as a picture.
    void Show(CAuditReportCtl& control, int16_t id, const std::string& picture) {
        control.SetSelection(id);
        ::SetWindowPos(host, nullptr, 0, 0, 760, 980, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_TRUE(
            control.Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 750, 970}, CWnd::FromHandle(host), 1775));
        control.CreateReport(FALSE, kFrameSunken, TRUE);
        PumpMessages();
        SavePng(control.m_hWnd, picture);
    }
    static int FindRow(const CReportDef& report, int16_t type, const std::string& text) {
        for (int i = 0; i < report.GetRowCount(); ++i) {
            const CReportRow& row = report.GetRow(i);
            if (row.type == type && !row.cells.empty() && row.cells[0].text == text) return i;
        }
        return -1;
    }
};

TEST_F(SummaryReportWindow, TheCouplesPlanSummary) {
    CAuditReportCtl control(&doc);
    Show(control, 105, "summary_report_105_couple");
    const CReportDef& report = control.GetReportDef();
    EXPECT_EQ(report.GetTitle(), DbString(47));
    const int before = FindRow(report, kRowColumnHeading, DbString(255));
    const int after = FindRow(report, kRowColumnHeading, DbString(256));
    const int end = FindRow(report, kRowColumnHeading, DbString(259));
    EXPECT_TRUE(before > 0 && after > before && end > after) << before << " " << after << " " << end;
    bool total = false;
    for (int i = before; i < after && i >= 0; ++i) total = total || report.GetRow(i).type == kRowTotal;
    EXPECT_TRUE(total) << "the value table at their retirements";
}

TEST_F(SummaryReportWindow, TheCouplesAssumptions) {
    CAuditReportCtl control(&doc);
    Show(control, 101, "assumptions_report_101_couple");
    const CReportDef& report = control.GetReportDef();
    EXPECT_EQ(report.GetTitle(), DbString(48));
    const int economics = FindRow(report, kRowSectionHeading, DbString(52));
    ASSERT_GT(economics, 0);
    const CReportRow& inflation = report.GetRow(economics + 1);
    ASSERT_EQ(inflation.cells.size(), 2u);
    EXPECT_EQ(inflation.cells[0].text, DbString(97));
    EXPECT_GE(FindRow(report, kRowSectionHeading, DbString(59)), 0) << "the portfolios close the report";
}

}  // namespace summary_report_window_test
