// The text-report control over a plan it is given: its columns, rows and
// cell looks from the row store, embedded controls made by name once and
// rebuilt, printer fonts while printing, the same rows from the audit
// control and a copy, one progress step per filling pass, the plan kept
// current while it builds, and a fixture report drawn for review.

#include "results/report_definition_ctl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/current_plan.h"
#include "core/report_def.h"
#include "document/moxdoc.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "results/model/report_ids.h"
#include "results/model/report_progress.h"
#include "tests/plan/report_lines.h"
#include "tests/results/results_ui_fixture.h"
#include "toolkit/controls/toolkit_fonts.h"

// A report embedded by name that counts how often it is made and built.
class CCountingReportCtl : public CReportDefinitionCtl {
    DECLARE_DYNCREATE(CCountingReportCtl)
public:
    CCountingReportCtl() { ++made; }
    void BuildReport(BOOL dataLoaded) override {
        ++built;
        CReportDefinitionCtl::BuildReport(dataLoaded);
    }
    static inline int made = 0;
    static inline int built = 0;
};
IMPLEMENT_DYNCREATE(CCountingReportCtl, CReportDefinitionCtl)

namespace report_definition_ctl_test {

using Composer = std::function<void(CReportDef&)>;

// The control with the test's rows in place of the plan's report; it notes
// the plan current while it composes.
class FixtureReport : public CReportDefinitionCtl {
public:
    FixtureReport(CMoxDoc* plan, Composer compose) : CReportDefinitionCtl(plan), m_compose(std::move(compose)) {}
    CPlanContext* composedUnder = nullptr;

protected:
    void Compose(CReportDef& report) override {
        composedUnder = CurrentPlan();
        m_compose(report);
    }

private:
    Composer m_compose;
};

class ProgressRecorder : public CReportProgress {
public:
    void SetProgressStep(uint32_t id, const std::vector<std::string>& texts) override { steps.emplace_back(id, texts); }
    std::vector<std::pair<uint32_t, std::vector<std::string>>> steps;
};

void DetailRow(CReportDef& report, const std::string& label, int values) {
    report.NewRow(kRowDetail);
    report.AddTextCell(label);
    for (int v = 0; v < values; ++v) report.AddMoneyCell(1000.0 * (v + 1), true, 0, false);
}

class ReportDefinitionCtl : public ResultsUiTest {
protected:
    void SetUp() override {
        ResultsUiTest::SetUp();
        RegisterReportClass();
        previousProgress = InstallReportProgress(&progress);
        CCountingReportCtl::made = CCountingReportCtl::built = 0;
    }
    void TearDown() override {
        InstallReportProgress(previousProgress);
        ResultsUiTest::TearDown();
    }
    // The control's window in the host, built.
    void Show(CReportDefinitionCtl& control, int width = 600, int height = 360) {
        ::SetWindowPos(host, nullptr, 0, 0, width + 20, height + 20, SWP_NOMOVE | SWP_NOZORDER);
        ASSERT_TRUE(control.Create("STATIC", "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10 + width, 10 + height},
                                   CWnd::FromHandle(host), 1775));
        control.CreateReport(FALSE, kFrameSunken, TRUE);
        PumpMessages();
    }
    std::unique_ptr<FixtureReport> Fixture(Composer compose, CMoxDoc* plan = nullptr) {
        return std::make_unique<FixtureReport>(plan ? plan : &doc, std::move(compose));
    }
    // The first band of pixel rows of the control's picture holding the
    // colour: its first and last row, -1 for none.
    static std::pair<int, int> FirstBandOf(HWND window, COLORREF colour) {
        RECT r{};
        ::GetClientRect(window, &r);
        int first = -1, last = -1;
        for (int y = r.top; y < r.bottom; ++y) {
            bool found = false;
            for (int x = r.left; x < r.right && !found; ++x)
                found = (GetWindowPicturePixel(window, x, y) & 0xFFFFFF) == colour;
            if (found) {
                if (first < 0) first = y;
                last = y;
            } else if (first >= 0) {
                break;
            }
        }
        return {first, last};
    }
    // Pixels of the colour in the rows from top up to bottom (excluded).
    static int CountBetween(HWND window, COLORREF colour, int top, int bottom) {
        RECT r{};
        ::GetClientRect(window, &r);
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = r.left + 4; x < r.right - 4; ++x)
                if ((GetWindowPicturePixel(window, x, y) & 0xFFFFFF) == colour) ++count;
        return count;
    }

    ProgressRecorder progress;
    CReportProgress* previousProgress = nullptr;
};

TEST_F(ReportDefinitionCtl, ColumnsAreTheWidestRowsBodyCells) {
    struct Case {
        const char* name;
        Composer compose;
        int columns;
    };
    const Case cases[] = {
        {"no rows", [](CReportDef&) {}, 1},
        {"one-cell text rows",
         [](CReportDef& r) {
             r.AddTextRow("First paragraph.");
             r.AddTextRow("Second paragraph.");
         },
         1},
        {"a heading and four values", [](CReportDef& r) { DetailRow(r, "Salary", 4); }, 4},
        {"a total row wider than the details",
         [](CReportDef& r) {
             DetailRow(r, "Salary", 2);
             r.NewRow(kRowTotal);
             r.AddTextCell("Total");
             for (int v = 0; v < 5; ++v) r.AddNumberCell(v);
         },
         5},
    };
    for (const Case& c : cases) {
        auto control = Fixture(c.compose);
        Show(*control);
        EXPECT_EQ(control->GetColumnCount(), c.columns) << c.name;
        EXPECT_EQ(control->m_columnCount, c.columns) << c.name;
    }
}

TEST_F(ReportDefinitionCtl, AnObjectRowCountsOnceAndItsControlIsMadeOnceThenRebuilt) {
    auto control = Fixture([](CReportDef& r) {
        r.AddTextRow("Before the table.");
        r.AddObjectRow(CEmbeddedControlSpec{"CCountingReportCtl", 105, nullptr, false});
        r.AddObjectRow(CEmbeddedControlSpec{"CNoSuchControl", 1, nullptr, true});
        DetailRow(r, "After", 2);
    });
    Show(*control);
    // Text row, its blank line, two object rows, the detail row.
    ASSERT_EQ(control->GetReportDef().GetRowCount(), 5);
    EXPECT_EQ(control->m_rowCount, 5);
    EXPECT_EQ(control->m_rows[2].kind, kRowEmbedded);
    EXPECT_EQ(control->m_rows[3].kind, kRowBlank) << "a class the program does not know makes nothing";
    auto* embedded = dynamic_cast<CCountingReportCtl*>(static_cast<C3DPrintableObject*>(control->m_rows[2].object));
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->GetPlan(), &doc);
    EXPECT_EQ(embedded->GetSelection(), 105);
    EXPECT_FALSE(embedded->GetReportDef().GetOptions().totalsOnly) << "its own options, as described";
    EXPECT_TRUE(embedded->m_embedded);
    EXPECT_EQ(::GetParent(embedded->m_hWnd), control->m_hWnd);
    EXPECT_EQ(CCountingReportCtl::made, 1);
    EXPECT_EQ(CCountingReportCtl::built, 1);

    // Counted again without a new build: the same control, rebuilt.
    EXPECT_EQ(control->GetRowCount(), 5);
    EXPECT_EQ(CCountingReportCtl::made, 1);
    EXPECT_EQ(CCountingReportCtl::built, 2);
    // A new build makes the rows and their controls afresh.
    control->Rebuild(TRUE, TRUE);
    EXPECT_EQ(CCountingReportCtl::made, 2);
}

TEST_F(ReportDefinitionCtl, PrintingTakesThePrinterFontsOfTheCells) {
    auto control = Fixture([](CReportDef& r) {
        DetailRow(r, "Plain heading", 1);
        DetailRow(r, "Bold heading", 1);
        r.SetCellFont(3, 0);
        r.SetCellColour(kReportRed, 1);
    });
    Show(*control);
    const auto header = [&](int row) {
        ReportCell cell;
        control->GetHeaderText(kRowDetail, control->m_rows[static_cast<size_t>(row)].object, 0, 0, cell);
        return cell;
    };
    const auto body = [&](int row) {
        ReportCell cell;
        control->GetCellText(kRowDetail, control->m_rows[static_cast<size_t>(row)].object, 0, 0, cell);
        return cell;
    };
    EXPECT_EQ(header(0).font, control->m_fontRegular) << "a detail heading without a font takes the body font";
    EXPECT_EQ(header(1).font, GetToolkitFont(3));
    EXPECT_EQ(body(1).color, RGB(255, 0, 0));
    EXPECT_EQ(body(0).font, nullptr) << "no font: the engine's for the row";

    control->m_printing = TRUE;
    const HFONT printedBold = header(1).font;
    const HFONT printedBody = header(0).font;
    control->m_printing = FALSE;
    EXPECT_NE(printedBold, GetToolkitFont(3));
    EXPECT_EQ(printedBold, control->GetPrinterFont(GetToolkitFont(3)));
    EXPECT_EQ(printedBody, control->GetPrinterFont(control->m_fontRegular));
    for (HFONT made : control->m_printerFonts) ::DeleteObject(made);
    control->m_printerFonts.clear();
}

TEST_F(ReportDefinitionCtl, TheAuditControlTheReportControlAndACopyGiveTheSameRows) {
    CDisplayOptions options;
    options.todaysDollars = true;
    CReportDefinitionCtl report(&doc, options);
    CAuditReportCtl audit(&doc, options);
    EXPECT_EQ(audit.GetSelection(), 81);
    EXPECT_EQ(report.GetSelection(), 105);
    audit.SetSelection(105);
    Show(report);
    Show(audit);
    const Lines reportRows = ReportLines(report.GetReportDef());
    ASSERT_FALSE(reportRows.empty()) << "the closing note of today's dollars";
    EXPECT_TRUE(SameLines(reportRows, ReportLines(audit.GetReportDef())));

    report.SetCompactTitle(true);
    CReportDefinitionCtl copy(report);
    EXPECT_EQ(copy.GetSelection(), 105);
    EXPECT_EQ(copy.GetPlan(), &doc);
    EXPECT_TRUE(copy.HasCompactTitle());
    EXPECT_EQ(copy.GetReportDef().GetRowCount(), 0) << "a copy composes its rows itself";
    EXPECT_NE(&copy.GetReportDef().GetOptions(), &options) << "over options of its own";
    EXPECT_EQ(copy.GetReportDef().GetOptions(), options);
    Show(copy);
    EXPECT_TRUE(SameLines(reportRows, ReportLines(copy.GetReportDef())));
}

TEST_F(ReportDefinitionCtl, EachFillingPassSaysWhatItCreates) {
    auto control = Fixture([](CReportDef& r) { DetailRow(r, "Salary", 2); });
    Show(*control);
    control->Rebuild(TRUE, TRUE);
    const std::vector<std::string> title{GetReportTitle(105, true, &doc)};
    ASSERT_EQ(progress.steps.size(), 2u) << "one step per build";
    for (const auto& [id, texts] : progress.steps) {
        EXPECT_EQ(id, kCreatingReportText);
        EXPECT_EQ(texts, title);
    }
}

TEST_F(ReportDefinitionCtl, ItBuildsOverItsOwnPlanWhileAnotherIsCurrent) {
    CMoxDoc other;
    other.InitPlanDefaults();
    ASSERT_EQ(CurrentPlan(), &doc);
    auto control = Fixture([](CReportDef& r) { DetailRow(r, "Salary", 1); }, &other);
    Show(*control);
    EXPECT_EQ(control->composedUnder, &other);
    EXPECT_EQ(CurrentPlan(), &doc) << "the current plan is back after the build";
    control.reset();
}

// A report as its composer leaves it: the blue title, the red lead row of an
// alert, a section with column headings, details and a total.
TEST_F(ReportDefinitionCtl, AFixtureReportDrawsItsTitleBlueAndItsLeadRowRed) {
    const Composer compose = [](CReportDef& r) {
        r.SetTitle("Plan Alerts Report");
        r.AddRedTextRow(46);
        r.NewRow(kRowSectionHeading);
        r.AddTextCell("Savings");
        r.NewRow(kRowColumnHeading);
        r.AddTextCell("");
        for (const char* year : {"2026", "2027", "2028", "2029"}) r.AddTextCell(year);
        DetailRow(r, "RRSP", 4);
        r.SetCellIndent(2, 0);
        DetailRow(r, "TFSA", 4);
        r.SetCellIndent(2, 0);
        r.NewRow(kRowTotal);
        r.AddTextCell("Total");
        for (int v = 0; v < 4; ++v) r.AddMoneyCell(2000.0 * (v + 1), true, 0, false);
    };
    auto control = Fixture(compose);
    Show(*control);
    SavePng(control->m_hWnd, "report_definition_fixture");
    const auto [titleTop, titleBottom] = FirstBandOf(control->m_hWnd, RGB(0, 0, 255));
    const auto [leadTop, leadBottom] = FirstBandOf(control->m_hWnd, RGB(255, 0, 0));
    ASSERT_GE(titleTop, 0) << "a blue title";
    ASSERT_GE(leadTop, 0) << "a red lead row";
    EXPECT_LT(titleBottom, leadTop) << "the title above the lead row";
    EXPECT_EQ(CountBetween(control->m_hWnd, RGB(0, 0, 0), titleBottom + 1, leadTop), 0)
        << "the first row under the title is the red lead row";

    auto compact = Fixture(compose);
    compact->SetCompactTitle(true);
    Show(*compact);
    SavePng(compact->m_hWnd, "report_definition_fixture_compact");
    const auto [compactTop, compactBottom] = FirstBandOf(compact->m_hWnd, RGB(0, 0, 255));
    ASSERT_GE(compactTop, 0);
    EXPECT_LT(compactBottom - compactTop, titleBottom - titleTop) << "the compact title is smaller";
}

}  // namespace report_definition_ctl_test
