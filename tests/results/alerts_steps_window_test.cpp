// The couple's plan alerts and action steps in the report control, drawn
// for review: the alerts' blue lead row, and the savings schedule embedded
// in the action steps, drawn where its row stands.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/report_def.h"
#include "core/string_db.h"
#include "document/moxdoc.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "results/ef_report_ctl.h"
#include "results/report_definition_ctl.h"
#include "results/result_classes.h"
#include "tests/results/results_ui_fixture.h"
#include "toolkit/engines/report_control.h"

namespace alerts_steps_window_test {

constexpr COLORREF kBlue = RGB(0, 0, 255);

class AlertsStepsWindow : public ShippedTextsUiTest {
protected:
    void SetUp() override {
        ShippedTextsUiTest::SetUp();
        LinkResultClasses();
    }
    void Show(CReportDefinitionCtl& control, int16_t id, int width, int height) {
        control.SetSelection(id);
        ::SetWindowPos(host, nullptr, 0, 0, width + 20, height + 20, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_TRUE(control.Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10 + width, 10 + height},
                                   CWnd::FromHandle(host), 1775));
        control.CreateReport(FALSE, kFrameSunken, TRUE);
        PumpMessages();
    }
    // The bands of pixel rows of the window's picture holding the colour
    // (inside the frame), first and last row of each, top down.
    static std::vector<std::pair<int, int>> Bands(HWND window, COLORREF colour) {
        RECT r{};
        ::GetClientRect(window, &r);
        std::vector<std::pair<int, int>> bands;
        for (int y = r.top + 2; y < r.bottom - 2; ++y) {
            bool found = false;
            for (int x = r.left + 2; x < r.right - 20 && !found; ++x)
                found = (GetWindowPicturePixel(window, x, y) & 0xFFFFFF) == colour;
            if (!found) continue;
            if (!bands.empty() && bands.back().second == y - 1)
                bands.back().second = y;
            else
                bands.emplace_back(y, y);
        }
        return bands;
    }
    // Pixels of the colour within the rectangle of the window's picture.
    static int Count(HWND window, COLORREF colour, const RECT& r) {
        int count = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if ((GetWindowPicturePixel(window, x, y) & 0xFFFFFF) == colour) ++count;
        return count;
    }
};

TEST_F(AlertsStepsWindow, TheCouplesAlertsLeadWithTheBlueSweepCaution) {
    CReportDefinitionCtl control(&doc);
    Show(control, 100, 740, 300);
    SavePng(control.m_hWnd, "alerts_report_100_couple");

    const CReportDef& report = control.GetReportDef();
    ASSERT_GE(report.GetRowCount(), 1);
    EXPECT_EQ(report.GetRow(0).cells.at(0).colour, kBlue);
    EXPECT_NE(report.GetRow(0).cells.at(0).text.find(DbString(614)), std::string::npos);
    // Two bands of blue: the title and, below it, the lead row; the
    // sentence after the lead is drawn in black.
    const std::vector<std::pair<int, int>> blue = Bands(control.m_hWnd, kBlue);
    ASSERT_EQ(blue.size(), 2u);
    const std::vector<std::pair<int, int>> black = Bands(control.m_hWnd, RGB(0, 0, 0));
    ASSERT_FALSE(black.empty());
    EXPECT_GT(black.front().first, blue[1].second);
}

TEST_F(AlertsStepsWindow, TheCouplesActionStepsEmbedTheSavingsSchedule) {
    CReportDefinitionCtl control(&doc);
    Show(control, 106, 740, 1300);
    SavePng(control.m_hWnd, "action_steps_report_106_couple");

    CEFReportCtl* schedule = nullptr;
    for (int i = 0; i < control.m_rowCount && schedule == nullptr; ++i)
        if (control.m_rows[i].kind == kRowEmbedded)
            schedule = dynamic_cast<CEFReportCtl*>(static_cast<C3DPrintableObject*>(control.m_rows[i].object));
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->GetSelection(), 10);
    EXPECT_EQ(&schedule->GetOptions(), &control.GetReportDef().GetOptions()) << "over the report's options";
    EXPECT_GT(schedule->m_rowCount, 1) << "the schedule is built";
    // Its window stands inside the report, in its row, and draws its figures.
    ASSERT_NE(schedule->m_hWnd, nullptr);
    RECT inner{};
    ::GetWindowRect(schedule->m_hWnd, &inner);
    ::MapWindowPoints(nullptr, control.m_hWnd, reinterpret_cast<POINT*>(&inner), 2);
    EXPECT_GE(inner.top, control.m_rowsArea.top);
    EXPECT_LE(inner.bottom, control.m_rowsArea.bottom);
    EXPECT_GT(Count(control.m_hWnd, RGB(0, 0, 0), inner), 50) << "text drawn in the schedule's rectangle";
}

}  // namespace alerts_steps_window_test
