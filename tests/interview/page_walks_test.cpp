// The walks over the page tables: finding a page by class and parameter,
// rows and positions, the edge tables, and the notebook's Next and Back
// steps on the sample couple in both modes.

#include "interview/page_walks.h"

#include <gtest/gtest.h>

#include <vector>

#include "interview/page_tables.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace {

const CRuntimeClass kCppBen{"CCppBenDlg", 0xFFFF, nullptr, nullptr};
const CRuntimeClass kRtnPlanned{"CRtnPlannedDlg", 0xFFFF, nullptr, nullptr};
const CRuntimeClass kSDReg{"CSDRegDlg", 0xFFFF, nullptr, nullptr};
const CRuntimeClass kBitmapPage{"CBitmapPageDlg", 0xFFFF, nullptr, nullptr};
const CRuntimeClass kUnknown{"CNoSuchPageDlg", 0xFFFF, nullptr, nullptr};

constexpr int kRetirementBenefits = static_cast<int>(NotebookSection::RetirementBenefits);
constexpr int kReturn = static_cast<int>(NotebookSection::Return);
constexpr int kResults = static_cast<int>(NotebookSection::Results);

TEST(PageWalks, SearchByClassAndParameter) {
    const TabEntry* notebook = GetNotebookTable();
    struct Case {
        const CRuntimeClass* pageClass;
        DWORD parameter;
        std::optional<PageLocation> found;
        const char* why;
    };
    const Case cases[] = {
        {&kCppBen, 0, PageLocation{kRetirementBenefits, 8}, "your CPP benefits"},
        {&kCppBen, 1, PageLocation{kRetirementBenefits, 9}, "the spouse's variant"},
        {&kRtnPlanned, 1, PageLocation{kReturn, 11}, "after retirement"},
        {&kSDReg, 0, PageLocation{kResults, 9}, "What If"},
        {&kBitmapPage, AboutTemplate(3017), PageLocation{kResults, 1}, "an About page by its template"},
        {&kCppBen, 2, std::nullopt, "no such variant"},
        {&kUnknown, 0, std::nullopt, "no such class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FindPageInNotebook(notebook, c.pageClass, c.parameter), c.found);
    }
    const TabEntry* benefits = GetSectionTable(NotebookSection::RetirementBenefits);
    EXPECT_EQ(PositionOfRow(benefits, 9), (TabPage{3, 3}));
    EXPECT_EQ(PageRow(benefits, 3, 3), 9);
    EXPECT_EQ(PositionOfRow(benefits, 6), (TabPage{3, 0})) << "a tab row";
    EXPECT_EQ(PageCount(benefits, 3), 5);
    EXPECT_EQ(PageRow(benefits, 3, 6), -1);
}

TEST(PageWalks, EdgeTables) {
    const TabEntry empty[] = {{}};
    EXPECT_EQ(CountTabRows(empty), 0);
    EXPECT_EQ(TabRow(empty, 0), -1);
    EXPECT_EQ(PageCount(empty, 0), 0);
    EXPECT_EQ(PageRow(empty, 0, 1), -1);
    EXPECT_EQ(PositionOfRow(empty, 0), std::nullopt);
    EXPECT_EQ(FindAvailableTab(empty, 0, true, [](const TabEntry&) { return true; }), -1);
    EXPECT_EQ(FindTabEntry(empty, &kCppBen, 0), kNoTabEntry);
    EXPECT_EQ(SectionCount(empty), 0);
    EXPECT_EQ(FindPageInNotebook(empty, &kCppBen, 0), std::nullopt);

    const TabEntry tabs[] = {
        {kTabRowIsTab, 1, 1, nullptr, 0, 0, 0},
        {kTabRowIsTab, 2, 2, nullptr, 0, 0, 0},
        {kTabRowIsPage, 0, 3, &kUnknown, 0, 0, 0},
        {},
    };
    const auto all = [](const TabEntry&) { return true; };
    EXPECT_EQ(PageCount(tabs, 0), 0) << "a tab followed by a tab has no pages";
    EXPECT_EQ(EntryPage(tabs, 0, 1, all), 0);
    EXPECT_EQ(PageCount(tabs, 1), 1);
    EXPECT_EQ(EntryPage(tabs, 1, 4, all), 1) << "a page beyond the tab is page 1";
    EXPECT_EQ(PositionOfRow(tabs, 2), (TabPage{1, 1}));
}

// Where the notebook stands, as the page id of its row; 0 on a cover.
WORD PageIdAt(const NotebookPosition& at) {
    if (at.section < 0 || at.section >= kNotebookSectionCount) return 0;
    const TabEntry* table = GetSectionTable(static_cast<NotebookSection>(at.section));
    const int row = PageRow(table, at.tab, at.page);
    return row < 0 ? 0 : table[row].pageId;
}

// Next from the front cover until the back cover: every position passed.
std::vector<NotebookPosition> WalkForward(const CMoxDoc& doc) {
    std::vector<NotebookPosition> visited;
    NotebookPosition at{-1, -1, 0};
    for (int step = 0; step < 200; ++step) {
        at = StepNotebook(GetNotebookTable(), at, true, OfferedInPlan(&doc));
        visited.push_back(at);
        if (at.section == kNotebookSectionCount) break;
    }
    return visited;
}

std::vector<WORD> PageIdsIn(const std::vector<NotebookPosition>& visited, int section) {
    std::vector<WORD> ids;
    for (const NotebookPosition& at : visited)
        if (section < 0 || at.section == section) ids.push_back(PageIdAt(at));
    return ids;
}

using NotebookWalk = SampleCouplePlan;

TEST_F(NotebookWalk, RapidoPlanPages) {
    // Building the couple was a change in Full Plan mode: only setting the
    // flag makes it a RapidoPlan now.
    EXPECT_FALSE(doc.GetChanges().GetMaySwitchToRapidoPlan());
    doc.GetChanges().SetRapidoPlanFlag(true);
    const std::vector<NotebookPosition> visited = WalkForward(doc);
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.back(), (NotebookPosition{kNotebookSectionCount, -1, 0})) << "ends on the back cover";
    std::vector<WORD> ids = PageIdsIn(visited, -1);
    ids.pop_back();
    EXPECT_EQ(ids, (std::vector<WORD>{65, 67,  66,  125, 126, 127, 128, 131, 129, 134, 133, 135,
                                      64, 109, 110, 112, 113, 64,  64,  114, 115, 122, 123}));
    for (const NotebookPosition& at : visited) {
        EXPECT_NE(at.section, static_cast<int>(NotebookSection::Assets));
        EXPECT_NE(at.section, static_cast<int>(NotebookSection::Loans));
    }
    // The back cover stays on Next.
    EXPECT_EQ(StepNotebook(GetNotebookTable(), visited.back(), true, OfferedInPlan(&doc)), visited.back());
}

TEST_F(NotebookWalk, FullPlanPersonalPages) {
    const int personal = static_cast<int>(NotebookSection::Personal);
    EXPECT_EQ(PageIdsIn(WalkForward(doc), personal), (std::vector<WORD>{64, 68, 69, 70, 71, 72}));
    doc.GetInfo().SetHasSpouse(0);
    EXPECT_EQ(PageIdsIn(WalkForward(doc), personal), (std::vector<WORD>{64, 68, 69, 70, 72}));
}

TEST_F(NotebookWalk, CountsAndAvailableTabs) {
    const TabEntry* personal = GetSectionTable(NotebookSection::Personal);
    const int you = 2;
    EXPECT_EQ(PageCount(personal, you), 3);
    EXPECT_EQ(AvailablePageCount(personal, you, OfferedInPlan(&doc)), 2);
    EXPECT_EQ(FirstAvailableTab(personal, OfferedInPlan(&doc)), 1) << "About";
    EXPECT_EQ(LastAvailableTab(personal, OfferedInPlan(&doc)), 4) << "Children";
    EXPECT_EQ(NextAvailableSection(GetNotebookTable(), 4, true, OfferedInPlan(&doc)), 5);

    doc.GetChanges().SetRapidoPlanFlag(true);
    EXPECT_EQ(AvailablePageCount(personal, you, OfferedInPlan(&doc)), 1);
    EXPECT_EQ(EntryPage(personal, you, 1, OfferedInPlan(&doc)), 3) << "page 125";
    EXPECT_EQ(FirstAvailableTab(personal, OfferedInPlan(&doc)), you);
    EXPECT_EQ(LastAvailableTab(personal, OfferedInPlan(&doc)), 3) << "Spouse";
    EXPECT_EQ(NextAvailableSection(GetNotebookTable(), 4, true, OfferedInPlan(&doc)), 7) << "past Assets, Loans";
    EXPECT_EQ(NextAvailableSection(GetNotebookTable(), 7, false, OfferedInPlan(&doc)), 4);
    EXPECT_EQ(NextAvailableSection(GetNotebookTable(), 11, true, OfferedInPlan(&doc)), kNotebookSectionCount)
        << "no Web Links without partner links";
    settings.SetWebLinksFlag(true);
    EXPECT_EQ(NextAvailableSection(GetNotebookTable(), 11, true, OfferedInPlan(&doc)), 12);
}

TEST_F(NotebookWalk, BackLeavesTheSectionAtTheFirstPageOfItsLastTab) {
    doc.GetChanges().SetRapidoPlanFlag(true);
    const RowOffered offered = OfferedInPlan(&doc);
    // From the RapidoPlan You page, About is excluded too: Back leaves
    // Personal for the Introduction's Choosing a Plan page.
    const NotebookPosition you{static_cast<int>(NotebookSection::Personal), 2, 3};
    EXPECT_EQ(StepNotebook(GetNotebookTable(), you, false, offered),
              (NotebookPosition{static_cast<int>(NotebookSection::Introduction), 4, 1}));
    // From Results' first page back into Return: its last offered tab (56,
    // the RapidoPlan Risk & Return) at its first page.
    const NotebookPosition results{kResults, 0, 1};
    EXPECT_EQ(StepNotebook(GetNotebookTable(), results, false, offered), (NotebookPosition{kReturn, 0, 1}));
    const NotebookPosition front{-1, -1, 0};
    EXPECT_EQ(StepNotebook(GetNotebookTable(), front, false, offered), front) << "Back on the front cover stays";
    const NotebookPosition welcome{static_cast<int>(NotebookSection::Introduction), 2, 1};
    EXPECT_EQ(StepNotebook(GetNotebookTable(), welcome, false, offered), front);
}

}  // namespace
