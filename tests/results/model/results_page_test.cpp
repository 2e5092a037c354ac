/*
 * Checks how the results page turns stored choices into what it shows: the option values read from
 * the plan's desk-top book, the graph, table and analysis of each topic, the person selector, and
 * the heights of the two panes. The pane tests cover a round trip, since the percent stored on
 * leaving the page is the one the upper pane's height is computed from on return. The last tests
 * cover the summary pages' text and report numbers and the accepted living-expense shares. The
 * option test alone needs a plan document, so it has a fixture, and the rest call plain functions
 * on values.
 */
#include "results/model/results_page.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "results/model/result_page_rules.h"
#include "results/model/summary_pages.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace results_page_test {

// Adds a desk-top book to the sample couple's plan, because ReadPageChoice takes its options from
// there. The base SetUp runs first so that the plan is in place when the book is added.
class PageChoices : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    // Dereferences the document's book, so it may be called only once SetUp has added one.
    CDeskTopBook& Book() { return *doc.GetDeskTopBook(); }
};

// A plan file may hold anything: each ranged option reads its bounds as
// stored and whatever lies beyond them as 0.
TEST_F(PageChoices, OptionsOutsideTheirRangeReadAsZero) {
    namespace rp = results_page;
    struct Case {
        int option;
        int32_t stored;
        int read;
    };
    // Option 8 has no range of its own here and comes back as stored. For the split, 0 is what a
    // bad value turns into, and UpperPaneHeight takes it as no split stored.
    const Case cases[] = {
        {rp::kTopicOption, 6, 6},         {rp::kTopicOption, 7, 0},         {rp::kTopicOption, -1, 0},
        {rp::kViewOption, 1, 1},          {rp::kViewOption, 2, 0},          {rp::kSplitOption, 1, 1},
        {rp::kSplitOption, 100, 100},     {rp::kSplitOption, 101, 0},       {rp::kSplitOption, -40, 0},
        {rp::kSummaryChoiceOption, 1, 1}, {rp::kSummaryChoiceOption, 5, 0}, {rp::kPersonOption, 2, 2},
        {rp::kPersonOption, 3, 0},        {rp::kPersonOption, 0x10000, 0},  {8, 7, 7},
    };
    for (const Case& c : cases) {
        Book().SetOption(c.option, c.stored);
        EXPECT_EQ(ReadPageChoice(doc, c.option), c.read) << "option " << c.option << " holding " << c.stored;
    }
    // A document that was given no desk-top book has nothing to read, and the choice falls back to
    // 0 as a bad value does.
    CMoxDoc bookless;
    EXPECT_EQ(ReadPageChoice(bookless, rp::kTopicOption), 0);
}

TEST(ResultsPage, EachTopicShowsItsGraphTableAndAnalysis) {
    // Topics in the page's order: portfolio value, net worth, cash flow,
    // income, expenses, savings, withdrawals.
    const TopicPresentations expected[] = {{35, 6, 86}, {36, 7, 87}, {30, 1, 81}, {31, 2, 82},
                                           {32, 3, 83}, {33, 4, 84}, {34, 5, 85}};
    for (int topic = 0; topic < 7; ++topic) {
        const TopicPresentations ids = PresentationsOfTopic(topic);
        const TopicPresentations& want = expected[topic];
        EXPECT_EQ(ids.graph, want.graph) << topic;
        EXPECT_EQ(ids.table, want.table) << topic;
        EXPECT_EQ(ids.report, want.report) << topic;
        EXPECT_EQ(UpperPresentation(ids, true), want.graph);
        EXPECT_EQ(UpperPresentation(ids, false), want.table);
        // Every topic's graph and table offer today's dollars, also where
        // its analysis offers no option.
        EXPECT_TRUE(OffersTodaysDollars(want.graph, want.report)) << topic;
        EXPECT_TRUE(OffersTodaysDollars(want.table, want.report)) << topic;
    }
    // Topic 9 lies past the seven topics and gets the portfolio value's graph, the same as topic
    // 0.
    EXPECT_EQ(PresentationsOfTopic(9).graph, 35) << "a topic out of range shows the first";
    EXPECT_FALSE(OffersTodaysDollars(106, 101));
}

// The choice passed is a valid 1 throughout, so the outcome depends on the id and the spouse
// alone.
TEST(ResultsPage, ThePersonSelectorShowsWithASpouseForIncomeAndPortfolioValue) {
    for (int16_t id : {1, 2, 3, 4, 5, 6, 7, 30, 31, 32, 33, 34, 35, 36}) {
        const bool splits = id == 2 || id == 6 || id == 31 || id == 35;
        EXPECT_EQ(DecidePersonSelector(id, true, 1).shown, splits) << id;
        EXPECT_FALSE(DecidePersonSelector(id, false, 1).shown) << id;
    }
}

TEST(ResultsPage, TheUpperPaneTakesTheStoredShareOrTheTemplatesProportion) {
    struct Case {
        int splitter;
        int stored;
        int placeholder;
        int upper;
    };
    // A stored percent wins over the placeholder: 300 * 40 / 100 is 120. With 0 stored the
    // placeholder's 90 is used, and 400 is cut to the splitter's 300.
    const Case cases[] = {
        {300, 40, 90, 120},                     // 40 % of 300
        {300, 1, 90, 3},                        // a pane dragged shut stays thin
        {300, 100, 90, 300}, {300, 0, 90, 90},  // none stored: the graph placeholder's height
        {300, 0, 400, 300},                     // never more than the splitter
        {0, 40, 90, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperPaneHeight(c.splitter, c.stored, c.placeholder), c.upper)
            << c.splitter << " " << c.stored << " " << c.placeholder;
}

TEST(ResultsPage, LeavingThePageStoresTheSplitInWholePercent) {
    struct Case {
        int upper;
        int splitter;
        int stored;
        int store;
    };
    // The percent is cut, not rounded: 299 of 300 is 99.67 and stores 99, and 5 of 300 is 1.67 and
    // stores 1. The lowest value stored from a real height is 1, because 0 would read back as no
    // split. A splitter of zero or negative height allows no division, so the stored value is
    // returned, even when it is 0.
    const Case cases[] = {
        {150, 300, 40, 50}, {299, 300, 40, 99}, {300, 300, 40, 100},
        {0, 300, 40, 1},                                         // dragged to the very top: 1, not the template's split
        {5, 300, 40, 1},    {6, 300, 40, 2},    {0, 0, 40, 40},  // a splitter without height keeps the stored split
        {120, 0, 0, 0},     {10, -3, 25, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitToStore(c.upper, c.splitter, c.stored), c.store)
            << c.upper << "/" << c.splitter << " stored " << c.stored;
}

TEST(SummaryPages, TheFirstGlanceEncouragesByPlanStatus) {
    // The index is the plan status. Statuses 1 and 2 share a text, as do 3 and 4, and 5 is already
    // outside the range and has none.
    const std::optional<uint32_t> expected[] = {61300, 61301, 61301, 61302, 61302, std::nullopt};
    for (int status = 0; status < 6; ++status) EXPECT_EQ(FirstGlanceTextId(status), expected[status]) << status;
    EXPECT_EQ(FirstGlanceTextId(-1), std::nullopt);
}

// The numbering runs against the choice: 0 opens report 101 and 1 opens report 100.
TEST(SummaryPages, TheAssumptionsPageShowsItsChoiceAndItsPlansNote) {
    EXPECT_EQ(AssumptionsPageReportId(0), 101);
    EXPECT_EQ(AssumptionsPageReportId(1), 100);
    EXPECT_EQ(AssumptionsNoteTextId(true), 6347u);
    EXPECT_EQ(AssumptionsNoteTextId(false), 6346u);
}

TEST(SummaryPages, LivingExpenseSharesRunFromNoneToTwice) {
    for (double share : {0.0, 0.05, 0.8, 1.0, 2.0}) EXPECT_TRUE(IsLivingExpenseShare(share)) << share;
    for (double share : {-0.05, 2.05, 2.5}) EXPECT_FALSE(IsLivingExpenseShare(share)) << share;
}

}  // namespace results_page_test
