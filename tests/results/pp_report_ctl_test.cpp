// The printed plan on paper: the cover page and the sections in the plan's
// order, each page after the cover under the engine's footer; a plan of its
// cover only; the closing note; the net-worth table's figures; the progress
// panel of a fresh build; a copy not built with defaults; a section without
// rows between two others; and the plan the control was given while another
// is current.

#include "results/pp_report_ctl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/current_plan.h"
#include "pages/ef_graph_ctl.h"
#include "results/app_report_progress.h"
#include "results/model/report_progress.h"
#include "results/print_plan.h"
#include "results/report_definition_ctl.h"
#include "shell/progress_dialog.h"
#include "tests/results/printed_plan_ui_fixture.h"

namespace pp_report_ctl_test {

// Where the printed plan's panel and steps go in a test.
class PanelRecorder : public CReportProgress {
public:
    void SetProgressStep(uint32_t, const std::vector<std::string>&) override { ++steps; }
    // Keeps one entry per call, so the size of opened tells how many panels were asked for and
    // each entry the step that came with it.
    bool OpenPanel(unsigned templateId, double defaultStep) override {
        opened.emplace_back(templateId, defaultStep);
        return true;
    }
    void SetPanelFull() override { ++full; }
    void ClosePanel() override { ++closed; }
    std::vector<std::pair<unsigned, double>> opened;
    int steps = 0;
    int full = 0;
    int closed = 0;
};

// Gives npos when nothing is found, also when from lies past the end of the text, so callers may
// pass a found position plus one unchecked.
std::size_t Find(const std::string& text, const std::string& what, std::size_t from = 0) {
    return text.find(what, from);
}

using PrintedPlanCtl = PrintedPlanUiTest;

TEST_F(PrintedPlanCtl, TheSampleCouplesPlanBeginsWithItsCoverAndFollowsTheSectionOrder) {
    IncludeOnly({86, 35, 87, 36});
    // With option 33 at 0 the closing note about today's dollars must be missing, which the check
    // near the end of this test relies on.
    Book().SetOption(33, 0);
    PrintPlan(doc, view);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_GE(pages.size(), 3u);
    const std::string& cover = pages[0];
    for (const char* text : {"Avery & Jordan's", "Personal Financial Plan", "Last Updated January 15, 2026",
                             kProductName, "File: Avery and Jordan"})
        EXPECT_NE(Find(cover, text), std::string::npos) << text;
    EXPECT_EQ(Find(cover, "Page 1"), std::string::npos) << "the cover has no footer";

    std::string body;
    // Starts at 1 to leave the cover out of the body. The cover still counts in the numbering, so
    // pages[1] must carry "Page 2".
    for (std::size_t p = 1; p < pages.size(); ++p) {
        EXPECT_NE(Find(pages[p], "Page " + std::to_string(p + 1)), std::string::npos) << "footer of page " << p + 1;
        body += pages[p];
    }
    // The sections' titles in the codes' order.
    std::size_t at = 0;
    // Each search starts one past the previous hit, so a title printed too early counts as not
    // found. A missing title leaves the position alone, and the later ones are still checked from
    // the last hit.
    for (const char* title :
         {"Portfolio Value Analysis", "Portfolio Value 2026 to 2085", "Net Worth Analysis", "Net Worth 2026 to 2085"}) {
        const std::size_t found = Find(body, title, at);
        EXPECT_NE(found, std::string::npos) << title << " after position " << at;
        if (found != std::string::npos) at = found + 1;
    }
    EXPECT_EQ(Find(body, "Cash Flow Analysis"), std::string::npos) << "left out";
    EXPECT_EQ(Find(body, "All amounts are reported in today's dollars."), std::string::npos);
    EXPECT_EQ(view.m_ownedPrintable, nullptr) << "printing lets the printed plan go";
}

// The text reports before and after the topics each take their pages, and
// none of them hides the sections that follow it.
TEST_F(PrintedPlanCtl, TheSummaryReportsAndTheTopicsPrintInTheirOrder) {
    // Codes for text reports stand on both sides of the topic pair 86 and 35, so a section that
    // swallowed its followers would lose titles from the list below.
    IncludeOnly({105, 100, 106, 86, 35, 101});
    Book().SetOption(33, 0);
    PrintPlan(doc, view);
    std::string body;
    const std::vector<std::string> pages = PrintedPages();
    // The cover is skipped, so its text cannot stand in for a section's title.
    for (std::size_t p = 1; p < pages.size(); ++p) body += pages[p];
    std::size_t at = 0;
    for (const char* title : {"Plan Summary", "Plan Alerts", "Action Steps", "Savings Schedule",
                              "Portfolio Value Analysis", "Portfolio Value 2026 to 2085", "Assumptions"}) {
        const std::size_t found = Find(body, title, at);
        EXPECT_NE(found, std::string::npos) << title << " after position " << at;
        if (found != std::string::npos) at = found + 1;
    }
}

TEST_F(PrintedPlanCtl, WithEverySectionLeftOutItIsTheCoverAloneOrTheCoverAndTheNote) {
    // With no section included, the page count depends on option 33 alone: one page at 0, two at
    // 1.
    IncludeOnly({});
    Book().SetOption(33, 0);
    PrintPlan(doc, view);
    EXPECT_EQ(PrintedPages().size(), 1u);

    Book().SetOption(33, 1);
    // The second print of this test gets a file name of its own, apart from the first one's.
    pdfName = "printed_plan_note.pdf";
    PrintPlan(doc, view);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    const std::string& last = pages.back();
    const std::size_t note = Find(last, "All amounts are reported in today's dollars.");
    ASSERT_NE(note, std::string::npos);
    // Searching on from one past the first hit proves that the note is printed once, not repeated
    // on the page.
    EXPECT_EQ(Find(last, "All amounts", note + 1), std::string::npos);
}

TEST_F(PrintedPlanCtl, TheNetWorthTableReadsTheCouplesProjection) {
    IncludeOnly({7});
    Book().SetOption(33, 0);
    pdfName = "printed_plan_net_worth.pdf";
    PrintPlan(doc, view);
    std::string all;
    // The pages are joined because the test does not fix which page a figure falls on. The 2085
    // figure is looked for without its last digit, so any total from 16,728,800 to 16,728,809
    // passes.
    for (const std::string& page : PrintedPages()) all += page;
    EXPECT_NE(Find(all, "287,618"), std::string::npos) << "Overall Net Worth, 2026";
    // 16,728,800.89 as recorded; the table rounds each row before adding.
    EXPECT_NE(Find(all, "16,728,80"), std::string::npos) << "Overall Net Worth, 2085";
}

TEST_F(PrintedPlanCtl, AFreshBuildOpensThePanelWithEachSectionsShare) {
    PanelRecorder recorder;
    // The recorder stands in for the installed progress until the previous one is put back below.
    // The inner block ends first, so the control is destroyed while the recorder is still
    // installed.
    CReportProgress* previous = InstallReportProgress(&recorder);
    {
        CPPReportCtl plan(&doc, true);
        ASSERT_TRUE(plan.Create("STATIC", "", WS_CHILD, RECT{0, 0, 600, 700}, CWnd::FromHandle(host), 0xFFFF));
        plan.CreateReport(FALSE, 1, FALSE);
        plan.PropagateValue(TRUE);
        plan.Rebuild(TRUE, FALSE);
        ASSERT_EQ(recorder.opened.size(), 1u);
        EXPECT_EQ(recorder.opened[0].first, 3128u);
        // The gauge runs from 0 to 1, so with 21 included sections each one's share is 1/21, about
        // 0.048.
        EXPECT_DOUBLE_EQ(recorder.opened[0].second, 1.0 / 21);
        EXPECT_EQ(recorder.full, 1);
        EXPECT_GT(recorder.steps, 0) << "the sections say what they create";
        // A later build not marked fresh opens none.
        plan.Rebuild(TRUE, FALSE);
        // The count stays at the one entry of the first build, though the same control was rebuilt
        // with the same arguments.
        EXPECT_EQ(recorder.opened.size(), 1u);
    }
    InstallReportProgress(previous);

    // The application's panel: each step message moves the gauge by the share.
    CAppReportProgress appProgress;
    previous = InstallReportProgress(&appProgress);
    {
        CPPReportCtl plan(&doc, true);
        ASSERT_TRUE(plan.Create("STATIC", "", WS_CHILD, RECT{0, 0, 600, 700}, CWnd::FromHandle(host), 0xFFFF));
        plan.CreateReport(FALSE, 1, FALSE);
        plan.PropagateValue(TRUE);
        plan.Rebuild(TRUE, FALSE);
        // The panel is still there after the build, filled but not closed, so its position can be
        // read and the test closes it itself.
        CInProgressDlg* panel = app->GetProgress();
        ASSERT_NE(panel, nullptr);
        EXPECT_DOUBLE_EQ(panel->GetProgressPos(), 1.0) << "full once the sections are built";
        // Back to zero, so that one step message shows the size of a single share: 0 + 1/21.
        panel->SetProgressPos(0.0);
        app->SetProgressStep(kCreatingReportText, {"x"});
        EXPECT_DOUBLE_EQ(panel->GetProgressPos(), 1.0 / 21);
        app->CloseProgress();
    }
    InstallReportProgress(previous);
}

TEST_F(PrintedPlanCtl, ACopyNotBuiltWithDefaultsKeepsItsOwnersSectionsAndOptionsAndHasNoCover) {
    // The plan's codes carry the minus sign on 86 and not on 35, while the copy below includes 86
    // and leaves out 35. Taking the plan's codes over the copy's own flags would show in the
    // checks.
    WriteCodes({-86, 35});
    Book().SetOption(33, 1);
    CDisplayOptions options;
    // Set against option 33, which is 1 in the plan, so GetTodaysDollars tells which of the two
    // the copy followed.
    options.todaysDollars = false;
    CPPReportCtl copy(&doc, options, false);
    copy.AddSection(std::make_unique<CAuditReportCtl>(&doc, options), 86);
    copy.AddSection(std::make_unique<CEFGraphCtl>(&doc, &options), 35);
    // Takes the position in the order of adding, not the section code: 1 is the graph added with
    // code 35.
    copy.SetSectionIncluded(1, false);
    copy.BuildReport(FALSE);
    EXPECT_EQ(copy.GetCoverPageCount(), 0);
    EXPECT_FALSE(copy.GetTodaysDollars());
    EXPECT_EQ(copy.GetSectionId(0), 86);
    EXPECT_TRUE(copy.IsSectionIncluded(0));
    EXPECT_FALSE(copy.IsSectionIncluded(1));
    // Filled beforehand, so the check proves that GetTitle clears the string for page -1 and does
    // not merely leave it alone.
    std::string title = "unchanged";
    copy.GetTitle(title, -1);
    EXPECT_EQ(title, "");
}

TEST_F(PrintedPlanCtl, ItBuildsOverItsOwnPlanWhileAnotherIsCurrent) {
    CMoxDoc other;
    other.InitPlanDefaults();
    other.GetChanges().SetRapidoPlanFlag(true);
    {
        // CDeskTopBook is given no plan when it is made, so other is current while its book is
        // created. The block ends before the test makes it current again for the build.
        const ScopedCurrentPlan making(&other);
        other.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    // The two plans differ in option 33, 0 here and 1 in doc, so a true GetTodaysDollars can only
    // come from the control's own plan.
    other.GetDeskTopBook()->SetOption(33, 0);
    Book().SetOption(33, 1);
    const ScopedCurrentPlan current(&other);
    CPPReportCtl plan(&doc, true);
    // The cover is counted as soon as the control is made with defaults, before BuildReport.
    EXPECT_EQ(plan.GetCoverPageCount(), 1);
    plan.BuildReport(FALSE);
    EXPECT_TRUE(plan.GetTodaysDollars());
    // This count is not the number of set flags: the loop below finds 18 of them. It is the 21
    // that the progress share is divided by.
    EXPECT_EQ(plan.CountIncludedSections(), 21);
    int included = 0;
    for (int i = 0; i < plan.GetSectionCount(); ++i) included += plan.IsSectionIncluded(i) ? 1 : 0;
    EXPECT_EQ(included, 18);
    std::string title;
    plan.GetTitle(title, 0);
    EXPECT_EQ(title, "Avery & Jordan's Plan");
    // Building over doc must leave the current plan as it was.
    EXPECT_EQ(CurrentPlan(), &other);
}

// A text report whose plan gives it no rows.
class EmptyReport : public CReportDefinitionCtl {
public:
    using CReportDefinitionCtl::CReportDefinitionCtl;

protected:
    // Sets the titles and adds no rows, which makes this the empty section of the test below.
    void Compose(CReportDef& report) override {
        report.SetTitle("Empty Section");
        report.SetPrintTitle("Empty Section");
    }
};

// A section whose report has no rows prints its title, and the sections
// after it follow in their order.
TEST_F(PrintedPlanCtl, ASectionWithoutRowsHidesNoneOfThoseAfterIt) {
    CDisplayOptions options;
    // Built without defaults, so it holds just the three sections added here, with the empty one
    // in the middle.
    auto copy = std::make_unique<CPPReportCtl>(&doc, options, false);
    ASSERT_TRUE(copy->Create("STATIC", "", WS_CHILD | WS_CLIPSIBLINGS, RECT{}, &view, 0xFFFF));
    copy->AddSection(std::make_unique<CReportDefinitionCtl>(&doc, options), 105);
    copy->AddSection(std::make_unique<EmptyReport>(&doc, options), 100);
    copy->AddSection(std::make_unique<CReportDefinitionCtl>(&doc, options), 101);
    copy->m_printable = 1;
    copy->PropagateValue(TRUE);
    // The view takes ownership and copy is null from here on. This has to come before the print
    // command, which is sent to the view and prints what it holds.
    view.m_ownedPrintable = std::move(copy);
    pdfName = "printed_plan_empty_section.pdf";
    ::SendMessage(view.m_hWnd, WM_COMMAND, ID_FILE_PRINT, 0);
    std::string all;
    for (const std::string& page : PrintedPages()) all += page;
    std::size_t at = 0;
    // The last text is searched for after the title "Assumptions", so the section behind the empty
    // one must print more than its title.
    for (const char* title : {"Plan Summary", "Empty Section", "Assumptions", "Shared taxable investments"}) {
        const std::size_t found = Find(all, title, at);
        EXPECT_NE(found, std::string::npos) << title << " after position " << at;
        if (found != std::string::npos) at = found + 1;
    }
}

}  // namespace pp_report_ctl_test
