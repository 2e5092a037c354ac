// What a report or graph page shows for its id (option controls, person
// selector, RRSP only and drill-down), the page each result window opens,
// and the desk-top settings read from a plan file.

#include "results/model/result_page_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace result_page_rules_test {

// Graph and report ids go through separate functions, so each case names the one to ask. An id
// without an entry, such as 999, and a report without options, such as 81, both give a value with
// every control off.
TEST(ResultPageRules, OptionControlsFollowTheIdsMask) {
    struct Case {
        int16_t id;
        bool graph;
        PageOptionControls expected;  // customize, totals only, today's dollars, navigation, RRSP only
    };
    const Case cases[] = {
        {106, false, {false, true, false, false, false}},
        {105, false, {false, false, true, false, false}},
        {81, false, {}},
        {85, false, {}},
        {100, false, {}},
        {101, false, {}},
        {1, false, {true, true, true, false, false}},
        {37, true, {true, false, true, true, false}},
        {40, true, {true, false, true, false, false}},
        {33, true, {true, false, true, true, true}},
        {999, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.graph ? GraphPageControls(c.id) : ReportPageControls(c.id), c.expected) << c.id;
}

// With a spouse, the selector of a splitting id keeps a choice of 2 and turns 7 into 0. Without a
// spouse the result equals the default PersonSelector, so the choice passed in is dropped along
// with the selector.
TEST(ResultPageRules, PersonSelectorOnlyWhereFiguresSplitByPerson) {
    for (int16_t id : {2, 6, 31, 35}) {
        EXPECT_EQ(DecidePersonSelector(id, true, 2), (PersonSelector{true, 2})) << id;
        EXPECT_EQ(DecidePersonSelector(id, false, 2), PersonSelector{}) << id << " without a spouse";
        EXPECT_EQ(DecidePersonSelector(id, true, 7), (PersonSelector{true, 0})) << id << " a choice out of range";
    }
    // A valid choice of 1 is passed on purpose: the result must equal the default, so a choice
    // made on another page does not carry over to figures that are not split.
    for (int16_t id : {1, 3, 4, 5, 7, 30, 32, 33, 34, 36})
        EXPECT_EQ(DecidePersonSelector(id, true, 1), PersonSelector{}) << id << " resets the choice";
}

TEST(ResultPageRules, RrspOnlyOnTheSavingsGraphTurnsDrillDownOff) {
    struct Case {
        const char* what;
        int16_t id;
        bool hasSpouse;
        bool rrspOnly;
        // Holds the person selector first, then whether drill-down is offered.
        GraphPersonRule expected;
    };
    // RRSP only matters to graph 33 alone: there it brings up the selector when there is a spouse
    // and turns drill-down off either way. Graph 31 is given the same flag and keeps both its
    // selector and its drill-down.
    const Case cases[] = {
        {"savings, RRSP only, a spouse", 33, true, true, {{true, 1}, false}},
        {"savings, RRSP only, alone", 33, false, true, {{}, false}},
        {"savings, all plans", 33, true, false, {{}, true}},
        {"income, a spouse", 31, true, true, {{true, 1}, true}},
        {"portfolio value, alone", 35, false, false, {{}, true}},
        {"cash flow", 30, true, true, {{}, true}},
        {"a one-year graph", 40, true, false, {{}, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideGraphPersonRule(c.id, c.hasSpouse, c.rrspOnly, 1), c.expected) << c.what;
}

TEST(ResultPageRules, TheFramesCommandsOpenTheirPages) {
    using C = ResultControl;
    struct Case {
        bool graphWindow;
        int id;
        std::optional<ResultPage> expected;
    };
    // The same id can be valid in one window and not in the other: 31 opens a graph but no report.
    // An unknown id of -1 falls back to graph 35 in the graph window, while the report window
    // opens nothing. The id 65536 + 2 must not be cut to 16 bits, where it would read as 2 and
    // open the cash-flow table.
    const Case cases[] = {
        {true, 31, ResultPage{8166, C::CashFlowGraph, 31}},
        {true, 37, ResultPage{8166, C::CashFlowGraph, 37}},
        {true, 40, ResultPage{3058, C::CashFlowGraph, 40}},
        {true, -1, ResultPage{8166, C::CashFlowGraph, 35}},  // a topic the plan file garbled
        {false, 2, ResultPage{8164, C::CashFlowTable, 2}},
        {false, 83, ResultPage{3044, C::TopicAnalysis, 83}},
        {false, 100, ResultPage{3059, C::TextReport, 100}},
        {false, 101, ResultPage{3059, C::TextReport, 101}},
        {false, 105, ResultPage{3059, C::TextReport, 105}},
        {false, 106, ResultPage{3059, C::TextReport, 106}},
        {false, 11, ResultPage{3059, C::CashFlowTable, 11}},
        {false, 52, ResultPage{3059, C::AllocationReport, 52}},
        {false, 1000, ResultPage{0, C::PrintedPlan, 1000}},
        {false, 31, std::nullopt},
        {false, -1, std::nullopt},
        {false, 65536 + 2, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultPageFor(c.graphWindow, c.id), c.expected) << c.id;
}

TEST(ResultPageRules, SettingsOutsideTheirRangeReadAsZero) {
    struct Case {
        int (*read)(int32_t);
        int32_t last;
    };
    // Every range starts at 0, so the upper bound is all a case needs. The reads at last, last + 1
    // and -1 pin both edges, and INT32_MIN shows that the most negative stored value is handled
    // like any other one below the range.
    for (const Case& c : {Case{ValidTopic, 6}, Case{ValidView, 1}, Case{ValidSplitPercent, 100},
                          Case{ValidSummaryChoice, 1}, Case{ValidPersonChoice, 2}}) {
        EXPECT_EQ(c.read(c.last), c.last);
        EXPECT_EQ(c.read(c.last + 1), 0);
        EXPECT_EQ(c.read(-1), 0);
        EXPECT_EQ(c.read(INT32_MIN), 0);
    }
}

}  // namespace result_page_rules_test
