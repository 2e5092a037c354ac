// The graph page's earlier, zoom and later buttons: the years they move to,
// clamped to the plan, and when each button is enabled.

#include "results/model/result_navigation.h"

#include <gtest/gtest.h>

#include <string>

namespace result_navigation_test {

// The plan for the cases that should stay clear of its bounds. It ends in December while Years
// gives January ends, but Text prints the years alone, so months play no part in the comparisons.
constexpr GraphYears kPlan = {CSDate(1995, 1), CSDate(2060, 12)};

// Both ends fall in January, so Years(2010, 2019) touches ten calendar years although its ends lie
// nine years apart.
GraphYears Years(int first, int last) { return {CSDate(first, 1), CSDate(last, 1)}; }

// The text is "whole plan" only when both ends equal the two CSDate marks; a range with one of
// them is printed as years and fails a case that expects the words.
std::string Text(const GraphYears& range) {
    if (range.start == CSDate::StartOfPlan() && range.end == CSDate::EndOfPlan()) return "whole plan";
    return std::to_string(range.start.GetYear()) + "-" + std::to_string(range.end.GetYear());
}

TEST(ResultNavigation, MovesTheYearsAndClampsThemToThePlan) {
    struct Case {
        const char* what;
        GraphYears shown;
        GraphYears plan;
        char button;  // z zoom, e earlier, l later
        // Read by zoom alone; the earlier and later moves work from the shown range and the plan.
        int columns;
        const char* expected;
    };
    // Zoom keeps the first year and adds half the columns: 2010 + 20 / 2 gives 2020, and 11 or 14
    // columns go back to the whole plan. Earlier ends at the old first year and starts ten years
    // before it for 2010-2019; later starts at the old last year and runs nine years on, to 2028.
    // Clamping comes last: 1905 less 11 would be 1894 and becomes 1901.
    const Case cases[] = {
        {"zoom on 20 years", Years(2010, 2029), kPlan, 'z', 20, "2010-2020"},
        {"zoom on 16 years, half rounded up", Years(2010, 2025), kPlan, 'z', 16, "2010-2018"},
        {"zoom stops at the plan's end", Years(2040, 2060), Years(1995, 2045), 'z', 21, "2040-2045"},
        {"zoom on 11 columns", Years(2010, 2020), kPlan, 'z', 11, "whole plan"},
        {"zoom on 14 columns", Years(2010, 2023), kPlan, 'z', 14, "whole plan"},
        {"earlier", Years(2010, 2019), kPlan, 'e', 10, "2000-2010"},
        {"earlier past the plan's start", Years(2010, 2019), Years(2005, 2060), 'e', 10, "2005-2010"},
        {"earlier before the first month there is", Years(1905, 1915), Years(1901, 2060), 'e', 11, "1901-1905"},
        {"later", Years(2010, 2019), kPlan, 'l', 10, "2019-2028"},
        {"later past the plan's end", Years(2010, 2019), Years(1995, 2025), 'l', 10, "2019-2025"},
    };
    for (const Case& c : cases) {
        GraphYears moved;
        if (c.button == 'z') moved = ZoomGraphYears(c.shown, c.columns, c.plan);
        if (c.button == 'e') moved = EarlierGraphYears(c.shown, c.plan);
        if (c.button == 'l') moved = LaterGraphYears(c.shown, c.plan);
        EXPECT_EQ(Text(moved), c.expected) << c.what;
    }
}

TEST(ResultNavigation, EnablesEachButtonWhileYearsLieBeyondTheShownOnes) {
    struct Case {
        const char* what;
        GraphYears shown;
        GraphYears plan;
        // The first flag is for earlier, the second for later, as the case that starts with the
        // plan shows with {false, true}.
        GraphNavigationEnabling expected;
    };
    const GraphYears plan = {CSDate(2026, 1), CSDate(2086, 1)};  // the last month shown is December 2085
    // Later is judged by years, not months: an end in June 2085 leaves six months of the plan
    // unshown, yet the button is off because no later year remains.
    const Case cases[] = {
        {"the whole plan", {CSDate(2026, 1), CSDate(2085, 12)}, plan, {false, false}},
        {"in the middle", Years(2040, 2049), plan, {true, true}},
        {"from the plan's start", Years(2026, 2049), plan, {false, true}},
        {"a start before the plan's counts as its start", Years(2020, 2049), plan, {false, true}},
        {"to the plan's last year", {CSDate(2040, 1), CSDate(2085, 6)}, plan, {true, false}},
        {"an end past the plan's counts as its last month", Years(2040, 2090), plan, {true, false}},
        {"an end before the start counts as the start", Years(2050, 2030), plan, {true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(EnableGraphNavigation(c.shown, c.plan), c.expected) << c.what;
}

}  // namespace result_navigation_test
