// The cash-flow table control over the sample couple, offscreen: its
// picture (heading lines, the bold retirement-year column, blue line
// totals), the first visible month stored when scrolling and not when a
// window starts where another stood, a double-click reaching the window
// opener or the drill-down (recorders here) through the engine's mouse
// handling, rebuilds on a new line or filter, recalculation of a marked
// plan, the plan kept current while painting, and the control made by name
// for an object row.

#include "results/ef_report_ctl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/current_plan.h"
#include "core/report_def.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "portfolio/tax_def_port.h"
#include "results/model/desk_top_options.h"
#include "results/model/report_ids.h"
#include "results/result_classes.h"
#include "tests/results/model/window_hook_recorder.h"
#include "tests/results/results_ui_fixture.h"

namespace ef_report_ctl_test {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int16_t kIncomeTable = report_id::kIncome;
constexpr int16_t kWithdrawalsTable = report_id::kWithdrawals;

// The control with the engine's geometry open to the test, and the plan
// current while each row's cell text was asked for (the heading lines are
// drawn by the engine's header strip, a window of its own).
class ProbedEFReport : public CEFReportCtl {
public:
    using C3DReport::ColumnLeft;
    using CEFReportCtl::CEFReportCtl;
    void GetCellText(int kind, void* object, int column, int line, ReportCell& cell) override {
        if ((kind & kReportKindMask) != ef_item::kHeadingLine) currentWhileAsked.push_back(CurrentPlan());
        CEFReportCtl::GetCellText(kind, object, column, line, cell);
    }
    void BuildReport(BOOL dataLoaded) override {
        ++builds;
        CEFReportCtl::BuildReport(dataLoaded);
    }
    std::vector<CPlanContext*> currentWhileAsked;
    int builds = 0;
};

// The text-report control with one object row naming the table control.
class EmbeddingReport : public CReportDefinitionCtl {
public:
    EmbeddingReport(CMoxDoc* plan, CEmbeddedControlSpec spec) : CReportDefinitionCtl(plan), m_spec(std::move(spec)) {}

protected:
    void Compose(CReportDef& report) override { report.AddObjectRow(m_spec); }

private:
    CEmbeddedControlSpec m_spec;
};

class EFReportCtl : public ResultsUiTest, protected WindowHookRecorder {
protected:
    void SetUp() override {
        ResultsUiTest::SetUp();
        RegisterReportClass();
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
        doc.Recalc(nullptr, false, false);
        options.totalsOnly = false;
    }
    // The table's window in the host, built.
    std::unique_ptr<ProbedEFReport> Show(int16_t table, int width = 700, int height = 420) {
        auto control = std::make_unique<ProbedEFReport>(&doc, options);
        control->SetSelection(table);
        ::SetWindowPos(host, nullptr, 0, 0, width + 20, height + 20, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_TRUE(control->Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10 + width, 10 + height},
                                    CWnd::FromHandle(host), 1776));
        control->CreateReport(FALSE, kFrameSunken, TRUE);
        PumpMessages();
        return control;
    }
    // The index of the first row of the kind with the label; -1 for none.
    static int RowIndex(const CEFReportCtl& control, uint16_t kind, const std::string& label) {
        for (int r = 0; r < control.m_rowCount; ++r) {
            const auto* row = static_cast<const CEFRow*>(control.m_rows[static_cast<size_t>(r)].object);
            if (row != nullptr && row->kind == kind && control.GetModel()->LabelText(*row, 0).text == label) return r;
        }
        return -1;
    }
    static const CEFRow& RowAt(const CEFReportCtl& control, int index) {
        return *static_cast<const CEFRow*>(control.m_rows[static_cast<size_t>(index)].object);
    }
    // Selects the row with a click on its label and double-clicks it, as the
    // user does; the row must be on the screen.
    static void DoubleClickRow(CEFReportCtl& control, int row) {
        const int y = control.m_headerHeight + (row - control.m_vPos) * control.m_lineHeight + control.m_lineHeight / 2;
        const LPARAM point = MAKELPARAM(4 * control.m_avgCharWidth, y);
        ::SendMessage(control.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessage(control.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    }
    // The pixels of the colour in a band of lines across the columns shown,
    // or in one column when given.
    static int InkOfLine(ProbedEFReport& control, int top, COLORREF colour, int column = -1) {
        int left = control.ColumnLeft(control.m_hPos);
        int right = control.m_rowsArea.right;
        if (column >= 0) {
            left = control.ColumnLeft(column);
            right = left + control.m_columns[static_cast<size_t>(column)].width;
        }
        int count = 0;
        for (int y = top; y < top + control.m_lineHeight; ++y)
            for (int x = left; x < right; ++x)
                if ((GetWindowPicturePixel(control.m_hWnd, x, y) & 0xFFFFFF) == colour) ++count;
        return count;
    }
    static int HeadingLineTop(const CEFReportCtl& control, int line) {
        return control.m_headerHeight - (control.m_headingRow.lines - line) * control.m_lineHeight;
    }
    int16_t StoredFirstVisible() const { return doc.GetDeskTopBook()->GetOptionShort(kFirstVisibleDateOption); }

    CDisplayOptions options;
};

TEST_F(EFReportCtl, TheCouplesIncomeTableShowsItsHeadingLinesTheBoldRetirementYearAndBlueTotals) {
    auto control = Show(kIncomeTable);
    SavePng(control->m_hWnd, "ef_report_ctl_income");
    ASSERT_EQ(control->m_columnCount, 60) << "2026 to 2085";
    ASSERT_EQ(control->m_headingRow.lines, 4) << "two ages, years from now, the year";
    std::string title;
    control->GetTitle(title, -1);
    EXPECT_EQ(title, "Income  2026 to 2085");

    // The couple retires in 2056: scrolled so that 2055, 2056 and 2057 show.
    control->ScrollToDate(CSDate(2055, 1));
    ASSERT_EQ(control->m_hPos, 29);
    SavePng(control->m_hWnd, "ef_report_ctl_income_2056");
    for (int line = 0; line < 4; ++line)
        EXPECT_GT(InkOfLine(*control, HeadingLineTop(*control, line), RGB(0, 0, 0)), 0) << "heading line " << line;
    // Total Salaries, a blue line total, reads 0 from 2056 on: the same text
    // takes more ink in the bold 2056 column than in the next two.
    const int total = RowIndex(*control, ef_item::kLineTotal, "Total Salaries");
    ASSERT_GE(total, 1);
    const CEFRow& totalRow = RowAt(*control, total);
    for (int column : {30, 31, 32}) ASSERT_EQ(control->GetModel()->CellText(totalRow, column).text, "0");
    const int totalTop = control->m_headerHeight + (total - control->m_vPos) * control->m_lineHeight;
    const int retirement = InkOfLine(*control, totalTop, kBlue, 30);
    EXPECT_GT(InkOfLine(*control, totalTop, kBlue, 31), 0);
    EXPECT_GT(retirement, InkOfLine(*control, totalTop, kBlue, 31));
    EXPECT_EQ(InkOfLine(*control, totalTop, kBlue, 31), InkOfLine(*control, totalTop, kBlue, 32));
    // The detail row above it is black.
    ASSERT_EQ(RowAt(*control, total - 1).kind, ef_item::kDetail);
    EXPECT_EQ(InkOfLine(*control, totalTop - control->m_lineHeight, kBlue), 0);
}

TEST_F(EFReportCtl, ScrollingByBarOrKeysStoresTheFirstVisibleMonthAndAWindowStartedThereStoresNothing) {
    auto control = Show(kIncomeTable);
    HWND bar = control->m_hBar ? control->m_hBar->GetSafeHwnd() : nullptr;
    struct Case {
        UINT message;
        WORD code;  // the bar's request or the key
        WORD position;
        CSDate stored;
    };
    const Case cases[] = {
        {WM_HSCROLL, SB_LINEDOWN, 0, CSDate(2027, 1)}, {WM_HSCROLL, SB_THUMBPOSITION, 10, CSDate(2036, 1)},
        {WM_HSCROLL, SB_LINEUP, 0, CSDate(2035, 1)},   {WM_KEYDOWN, VK_RIGHT, 0, CSDate(2036, 1)},
        {WM_KEYDOWN, VK_RIGHT, 0, CSDate(2037, 1)},    {WM_KEYDOWN, VK_LEFT, 0, CSDate(2036, 1)},
    };
    for (const Case& c : cases) {
        if (c.message == WM_HSCROLL)
            ::SendMessage(control->m_hWnd, WM_HSCROLL, MAKEWPARAM(c.code, c.position), reinterpret_cast<LPARAM>(bar));
        else
            ::SendMessage(control->m_hWnd, WM_KEYDOWN, c.code, 0);
        EXPECT_EQ(StoredFirstVisible(), c.stored.GetRaw()) << c.message << " " << c.code;
        EXPECT_EQ(control->FirstVisibleDate(), c.stored);
    }

    control->ScrollToDate(CSDate(2040, 6));
    EXPECT_EQ(control->m_hPos, 14);
    EXPECT_EQ(control->FirstVisibleDate(), CSDate(2040, 1));
    EXPECT_EQ(StoredFirstVisible(), CSDate(2036, 1).GetRaw());
}

TEST_F(EFReportCtl, ANarrowTablesHeadingLinesStandOverItsCentredColumns) {
    // Table 1 monthly over two years: four columns, far narrower than the
    // window, so the engine centres them.
    options.monthly = true;
    options.start = CSDate(2026, 1);
    options.end = CSDate(2027, 12);
    auto control = Show(report_id::kCashFlow);
    SavePng(control->m_hWnd, "ef_report_ctl_cash_flow_monthly");
    ASSERT_EQ(control->m_columnCount, 4);
    ASSERT_GT(control->m_centreOffset, 0);
    const COLORREF background = GetWindowPicturePixel(control->m_hWnd, 3, control->m_headerHeight + 2);
    // The right end of the ink in a band of one line, right of the labels.
    const auto rightInk = [&](int top) {
        int right = -1;
        for (int y = top + 1; y < top + control->m_lineHeight - 1; ++y)
            for (int x = control->ColumnLeft(0); x < control->m_rowsArea.right + 2 * control->m_centreOffset; ++x)
                if (GetWindowPicturePixel(control->m_hWnd, x, y) != background) right = std::max(right, x);
        return right;
    };
    const int lastColumnRight = control->ColumnLeft(3) + control->m_columns[3].width + control->m_centreOffset;
    // Amounts and headings are right-aligned in their columns: the year's
    // "Yearly '27" ends where the amounts below it end.
    const int heading = rightInk(HeadingLineTop(*control, control->m_headingRow.lines - 1));
    const int total = RowIndex(*control, ef_item::kLineTotal, "Total Salaries");
    ASSERT_GE(total, 0);
    const int amounts = rightInk(control->m_headerHeight + total * control->m_lineHeight);
    EXPECT_GT(amounts, lastColumnRight - control->m_columns[3].width);
    EXPECT_LE(amounts, lastColumnRight);
    EXPECT_NEAR(heading, amounts, 2) << "heading and body share the offset " << control->m_centreOffset;
}

TEST_F(EFReportCtl, ADoubleClickedLineTotalReachesTheOpenerWithItsLineIdFilterAndFirstVisibleMonth) {
    options.totalsOnly = true;
    auto control = Show(kWithdrawalsTable);
    control->ScrollToDate(CSDate(2060, 1));
    // Each tax-deferred portfolio's withdrawals total opens its line for
    // that portfolio; the first is the first person's.
    int total = -1;
    for (int r = 0; r < control->m_rowCount && total < 0; ++r) {
        const CEFRow& row = RowAt(*control, r);
        if (row.kind == ef_item::kLineTotal && row.item->GetExpandLine() == 71) total = r;
    }
    ASSERT_GE(total, 0);
    DoubleClickRow(*control, total);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(drilled.empty());
    const CLineWindowRequest& request = opened[0].request;
    EXPECT_EQ(opened[0].plan, &doc);
    EXPECT_EQ(request.reportId, kWithdrawalsTable);
    EXPECT_EQ(request.line, 71);
    EXPECT_EQ(request.portfolioFilter, static_cast<CEffGen*>(doc.GetSelfTaxDefPort()));
    EXPECT_EQ(request.firstVisibleDate, CSDate(2060, 1));
    EXPECT_FALSE(request.options.totalsOnly) << "a copy with totals only off";
    EXPECT_TRUE(options.totalsOnly) << "the control's own stay";
}

TEST_F(EFReportCtl, ADoubleClickedDetailWithoutALineDrillsDownWithItsPlanAndEffect) {
    auto control = Show(kIncomeTable);
    // The salaries are effect rows of the line's selector: each drills down
    // to its own effect.
    const int salary = RowIndex(*control, ef_item::kLineTotal, "Total Salaries") - 1;
    ASSERT_GE(salary, 0);
    const CEFRow& row = RowAt(*control, salary);
    ASSERT_EQ(row.kind, ef_item::kDetail);
    ASSERT_NE(row.effect, nullptr);
    DoubleClickRow(*control, salary);
    ASSERT_EQ(drilled.size(), 1u);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(drilled[0].plan, &doc);
    EXPECT_EQ(drilled[0].effect, row.effect);
}

TEST_F(EFReportCtl, ANewLineOrFilterRebuildsTheWindowTheSameOneDoesNot) {
    auto control = Show(kWithdrawalsTable);
    const int shownRows = control->m_rowCount;
    CEffGen* spouses = doc.GetSpouseTaxDefPort();
    struct Step {
        const char* name;
        uint16_t line;
        CEffGen* filter;
        int builds;
    };
    const Step steps[] = {
        {"line 71", 71, nullptr, 1},
        {"the same line", 71, nullptr, 0},
        {"the spouse's portfolio", 71, spouses, 1},
        {"the same portfolio", 71, spouses, 0},
    };
    for (const Step& step : steps) {
        const int before = control->builds;
        control->SetSingleLine(step.line);
        control->SetPortfolioFilter(step.filter);
        EXPECT_EQ(control->builds - before, step.builds) << step.name;
    }
    EXPECT_LT(control->m_rowCount, shownRows) << "one portfolio's withdrawals";
    std::string name;
    control->GetTitle(name, 0);
    EXPECT_EQ(name, control->GetModel()->GetItems().front()->GetName()) << "a line's window is named by the line";
}

TEST_F(EFReportCtl, ConstructionRecalculatesAPlanMarkedForIt) {
    doc.SetDirty(kDirtyRecalc);
    ProbedEFReport control(&doc);
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
    EXPECT_EQ(control.GetPlan(), &doc);
}

TEST_F(EFReportCtl, PaintingKeepsTheControlsPlanCurrentWhateverPlanIsActive) {
    auto control = Show(kIncomeTable);
    CMoxDoc other;
    other.InitPlanDefaults();
    const ScopedCurrentPlan otherCurrent(&other);
    control->currentWhileAsked.clear();
    ::InvalidateRect(control->m_hWnd, nullptr, TRUE);
    PaintNow(control->m_hWnd);
    ASSERT_FALSE(control->currentWhileAsked.empty());
    for (CPlanContext* plan : control->currentWhileAsked) EXPECT_EQ(plan, &doc);
    EXPECT_EQ(CurrentPlan(), &other);
}

TEST_F(EFReportCtl, AnObjectRowMakesTheTableByNameOverItsPlan) {
    LinkResultClasses();
    EmbeddingReport report(&doc, CEmbeddedControlSpec{"CEFReportCtl", report_id::kNetWorth, nullptr, true});
    ::SetWindowPos(host, nullptr, 0, 0, 720, 400, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(
        report.Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 710, 390}, CWnd::FromHandle(host), 1777));
    report.CreateReport(FALSE, kFrameSunken, TRUE);
    PumpMessages();
    ASSERT_GE(report.m_rowCount, 1);
    ASSERT_EQ(report.m_rows[0].kind, kRowEmbedded);
    auto* table = dynamic_cast<CEFReportCtl*>(static_cast<C3DPrintableObject*>(report.m_rows[0].object));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetPlan(), &doc);
    EXPECT_EQ(table->GetSelection(), report_id::kNetWorth);
    EXPECT_TRUE(table->GetOptions().totalsOnly);
    EXPECT_TRUE(table->m_embedded);
    EXPECT_GT(table->m_rowCount, 1) << "the net-worth table is built";
}

}  // namespace ef_report_ctl_test
