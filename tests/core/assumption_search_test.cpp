// The Solve It search over a plan that works from a known threshold: the
// surplus and the shortfall are linear in the assumption's value.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/assumption_item.h"
#include "core/assumption_steps.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/str_date.h"
#include "core/text_string_table.h"
#include "fake_what_if_plan.h"
#include "platform/base/clock.h"

namespace {

constexpr uint32_t kAgeId = 1;

// One assumption whose value the model holds as a whole number (an age) or
// a fraction; trials step as the document's ages and the portfolios'
// returns do.
class ThresholdSource : public CAssumptionSource {
public:
    // In whole mode the cast drops any fraction, so ages reach the model as whole years; Read is
    // the way back to a double.
    AssumptionValuePtr Make(double v) const {
        return whole ? MakeWholeValue(static_cast<int16_t>(v)) : MakeCellValue(v);
    }
    double Read(const AssumptionValue& value) const { return whole ? value.GetWhole() : value.GetCell().Get(); }

    AssumptionValuePtr AssumptionCurrentValue(uint32_t) override { return Make(model); }
    // The throw comes before the model is written, so a failing trial leaves both model and
    // applied as they were. Each successful set is logged in applied, including the one that
    // restores the starting value.
    void AssumptionSetValue(uint32_t, const AssumptionValue* value, AssumptionValue* record) override {
        if (value == nullptr) return;
        if (throwAt && Read(*value) == *throwAt) throw std::runtime_error("damaged value");
        model = Read(*value);
        applied.push_back(model);
        if (record != nullptr) *record = *value;
    }
    // The two flags decide separately whether the search may leave the range beyond the favourable
    // or the unfavourable limit.
    bool AssumptionCanSolve(uint32_t, SolveDirection direction) override {
        return direction == SolveDirection::PastFavourable ? pastFavourable : pastUnfavourable;
    }
    AssumptionValuePtr AssumptionNewValue(uint32_t) override { return Make(0); }
    AssumptionValuePtr AssumptionFavourableLimit(uint32_t) override { return Make(favourable); }
    AssumptionValuePtr AssumptionUnfavourableLimit(uint32_t) override { return Make(unfavourable); }
    // Fractions are scaled by 1000 for the step function and back again, so a step of 5 means
    // 0.005: a return of 0.02 enters as 20. Ages use the integer step with its midpoint mode off.
    void AssumptionNextTrial(uint32_t, const AssumptionValue* a, const AssumptionValue* b, CCell ra, CCell rb,
                             AssumptionValue* trial) override {
        if (whole)
            trial->SetWhole(IntegerSecantStep(a->GetWhole(), b->GetWhole(), ra, rb, false));
        else
            trial->SetCell(SecantStep(a->GetCell() * 1000.0, b->GetCell() * 1000.0, ra, rb, 5) / 1000.0);
    }
    void AssumptionCopy(uint32_t, const AssumptionValue* from, AssumptionValue* to) override { *to = *from; }
    // With neverEqual set, even a repeated trial looks new, which takes away the search's sign
    // that it has converged.
    bool AssumptionEqual(uint32_t, const AssumptionValue* a, const AssumptionValue* b) override {
        return !neverEqual && *a == *b;
    }
    // std::to_string on a double writes six decimals, so age 63 reads "63.000000".
    std::string AssumptionFormat(uint32_t, const AssumptionValue* value) override {
        return std::to_string(Read(*value));
    }

    bool whole = true;
    // With the plan's default threshold of 63 and slope of 1000, the starting 60 fails by 3000 and
    // the favourable limit 70 works with 7000 to spare, so the two bracket the answer.
    double model = 60;
    double favourable = 70;
    double unfavourable = 55;
    bool pastFavourable = false;
    bool pastUnfavourable = false;
    bool neverEqual = false;
    // When set, applying exactly this value throws; other values, such as the one being restored,
    // still go through.
    std::optional<double> throwAt;
    std::vector<double> applied;
};

// Works when the source's value is at or above the threshold (a higher
// value helps): the result is slope x (value - threshold).
class ThresholdPlan : public FakeWhatIfPlan {
public:
    explicit ThresholdPlan(ThresholdSource& source, const CStrDateA* events = nullptr)
        : FakeWhatIfPlan(events), source(source) {
        // This date is there whether or not the plan works; it shows up as the run-out date of a
        // failing outcome.
        statusDate = CSDate(2050, 3);
    }

    // The plan refers to the source and does not own it, so the source must outlive the plan.
    ThresholdSource& source;
    double threshold = 63;
    double slope = 1000;

protected:
    // A result of exactly zero counts as working, so the threshold itself is the lowest working
    // value. At most one of surplus and shortfall is nonzero, and the shortfall is kept as a
    // negative number.
    void Recalculate() override {
        const double result = slope * (source.model - threshold);
        status = result >= 0.0 ? 0 : 4;
        surplus = std::max(result, 0.0);
        shortfall = std::min(result, 0.0);
    }
};

class SearchTest : public ::testing::Test {
protected:
    // The text shown for a search that ends without a solution is looked up in the string table,
    // so it has to be there before the item is asked for it.
    void SetUp() override { ProgramStringTable().Set(6632, "No solution"); }
    // Builds a fresh item from whatever the model holds now, so a test must set up source and plan
    // before calling this. The item stays in the fixture for the assertions that follow.
    SolveState Solve() {
        item = std::make_unique<CAssumptionItem>(kAgeId, 1, &source, source.AssumptionCurrentValue(kAgeId), true);
        return item->SolveForAssumption(true);
    }
    double Reported(const AssumptionValue* value) const { return source.Read(*value); }

    // Every outcome leaves the plan at the value from before the search,
    // recalculated with the views updated, within the budget of trials.
    void ExpectRestored(double before) {
        EXPECT_EQ(source.model, before);
        EXPECT_TRUE(plan.lastWasFull);
        EXPECT_LE(plan.recalcs, 24);
    }

    // The declaration order matters: plan is constructed with source and current with plan, and
    // destruction runs the other way round, item first.
    ThresholdSource source;
    ThresholdPlan plan{source};
    ScopedCurrentPlan current{&plan};
    std::unique_ptr<CAssumptionItem> item;
};

// The first secant estimate is 60 + 10 x 3000 / 10000 = 63, where the result is exactly zero and
// so works; 62 would fail by 1000.
TEST_F(SearchTest, FindsTheLowestWorkingAge) {
    EXPECT_EQ(Solve(), SolveState::Solved);
    EXPECT_EQ(Reported(item->GetSolution()), 63);
    EXPECT_EQ(item->GetAlternative(), nullptr);
    EXPECT_EQ(plan.fullRecalcs, 2) << "only the first and the restoring recalculation update the views";
    ExpectRestored(60);
}

// In thousandths the bracket is 20 to 120 with results of -43700 and 56300. The secant crosses at
// 63.7, and the nearest step, 65, is also the lowest multiple of 5 that works.
TEST_F(SearchTest, FindsAWorkingReturnOnItsSteps) {
    source.whole = false;
    source.model = 0.02;
    source.favourable = 0.12;
    source.unfavourable = 0.0;
    plan.threshold = 0.0637;
    plan.slope = 1e6;
    EXPECT_EQ(Solve(), SolveState::Solved);
    EXPECT_NEAR(Reported(item->GetSolution()), 0.065, 1e-12);
    for (double trial : source.applied) {
        SCOPED_TRACE(trial);
        // std::remainder measures the signed distance to the nearest multiple, so a trial that
        // rounding leaves slightly below a multiple also passes.
        EXPECT_NEAR(std::remainder(trial * 1000.0, 5.0), 0.0, 1e-9) << "every trial a multiple of 0.005";
    }
    EXPECT_EQ(plan.fullRecalcs, 2);
    ExpectRestored(0.02);
}

struct LimitCase {
    double model;
    double threshold;
    SolveState state;
    // The value expected in the report: the item's alternative, or its solution where state is
    // Solved.
    double alternative;
    const char* why;
};

TEST_F(SearchTest, PlansThatDoNotTurnAtTheLimitReportTheLimit) {
    const LimitCase cases[] = {
        {60, 50, SolveState::WorksAtLimit, 55, "works now and at the unfavourable limit"},
        {60, 80, SolveState::FailsAtLimit, 70, "fails now and at the favourable limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        source.model = c.model;
        plan.threshold = c.threshold;
        // The fixture's plan serves both cases, so the counters start again before each search.
        plan.recalcs = plan.fullRecalcs = 0;
        EXPECT_EQ(Solve(), c.state);
        // At either limit the value goes into the alternative and the solution stays null, and the
        // text is the same whether the plan works or fails there.
        EXPECT_EQ(item->GetSolution(), nullptr);
        EXPECT_EQ(Reported(item->GetAlternative()), c.alternative);
        EXPECT_EQ(item->GetSolutionText(), "No solution");
        EXPECT_EQ(plan.recalcs, 3) << "current value, limit, restore";
        ExpectRestored(c.model);
    }
}

// A failing plan searches upward past 70 and a working one downward past 55. With the threshold at
// 40.5, age 41 works by 500 and 40 fails by 500, so 41 is the answer. When the search past the
// limit finds nothing, the limit itself is reported and not the last trial.
TEST_F(SearchTest, ASourceThatMaySearchPastItsLimitGoesPastIt) {
    const LimitCase cases[] = {
        {60, 80, SolveState::Solved, 80, "past the favourable limit 70"},
        {60, 40.5, SolveState::Solved, 41, "past the unfavourable limit 55"},
        {60, 1e9, SolveState::FailsAtLimit, 70, "ten rounds past the limit and still failing"},
    };
    source.pastFavourable = true;
    source.pastUnfavourable = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        source.model = c.model;
        plan.threshold = c.threshold;
        plan.recalcs = 0;
        const SolveState state = Solve();
        EXPECT_EQ(state, c.state);
        const AssumptionValue* reported = state == SolveState::Solved ? item->GetSolution() : item->GetAlternative();
        EXPECT_EQ(Reported(reported), c.alternative);
        ExpectRestored(c.model);
    }
}

TEST_F(SearchTest, ResultsWithinATinyMarginNeedNoRefinement) {
    plan.slope = 1e-9;  // results of -3e-9 at 60 and 7e-9 at 70
    EXPECT_EQ(Solve(), SolveState::Solved);
    EXPECT_EQ(Reported(item->GetSolution()), 70) << "the bracket's working end";
    // No secant trial appears between the two entries, and the starting 60 is evaluated without
    // being set, because the model already holds it.
    EXPECT_EQ(source.applied, (std::vector<double>{70, 60})) << "the limit, then the restore";
    EXPECT_EQ(plan.recalcs, 3);
}

TEST_F(SearchTest, TenRoundsWithoutARepeatGiveUpAndRestore) {
    source.neverEqual = true;
    EXPECT_EQ(Solve(), SolveState::NoConvergence);
    EXPECT_EQ(item->GetSolution(), nullptr);
    EXPECT_EQ(Reported(item->GetAlternative()), 63) << "the last working trial";
    // The sum is 14, which stays within the 24 recalculations that ExpectRestored allows.
    EXPECT_EQ(plan.recalcs, 1 + 1 + 10 + 1 + 1);
    ExpectRestored(60);
}

TEST_F(SearchTest, ATrialThatThrowsLeavesThePlanAsItWas) {
    // 63 is the first secant trial, so the exception strikes when the model already holds the
    // limit 70. It must reach the caller, but only after 60 is back and the plan has been fully
    // recalculated.
    source.throwAt = 63;
    EXPECT_THROW(Solve(), std::runtime_error);
    EXPECT_FALSE(item->IsSolved());
    EXPECT_EQ(source.model, 60);
    EXPECT_TRUE(plan.lastWasFull);
}

TEST_F(SearchTest, WithoutAPlanNothingIsSearched) {
    // Covers the fixture's current plan with none; the search must then return before it sets a
    // value or recalculates.
    ScopedCurrentPlan none(nullptr);
    EXPECT_EQ(Solve(), SolveState::Unsolved);
    EXPECT_TRUE(source.applied.empty());
    EXPECT_EQ(plan.recalcs, 0);
}

TEST_F(SearchTest, ApplyAndClearTheSolution) {
    Solve();
    // The search itself put the model back to 60, so this call is what moves both the model and
    // the item's value to 63.
    item->ApplySolution();
    EXPECT_EQ(source.model, 63);
    EXPECT_EQ(item->GetValue()->GetWhole(), 63);
    EXPECT_EQ(item->GetSolutionText(), "63.000000");
    item->ClearSolution();
    EXPECT_FALSE(item->IsSolved());
    EXPECT_EQ(item->GetSolution(), nullptr);
    EXPECT_EQ(item->GetSolutionText(), " ");
}

TEST(SearchOutcome, FiguresAtTheReportedValue) {
    // Pins the clock to January 2026, the month in which both series start.
    ScopedFixedTime today({2026, 1, 15});
    CStrDateA events;
    events.At(12).SetDate(CSDate(2060, 11));  // the last month of the projection
    events.At(13).SetDate(CSDate(2031, 6));   // the first retirement
    ThresholdSource source;
    ThresholdPlan plan(source, &events);
    ScopedCurrentPlan current(&plan);
    auto balance = std::make_unique<CEffect>();
    balance->Create("savings", EffKindsInvestments(), CSDate(2026, 1), CSDate(2060, 12), nullptr, nullptr, nullptr);
    balance->SetAtDate(CSDate(2030, 1), 238000.0);
    balance->SetAtDate(CSDate(2031, 1), 250000.0);
    plan.GetBalanceList().Add(std::move(balance));
    // The estate is the net worth in the year of the projection's last month: November 2060 falls
    // in the yearly cell set through January 2060.
    CSumEff& netWorth = plan.GetSeries(DocSeries::NetWorth);
    netWorth.SetStart(CSDate(2026, 1));
    netWorth.SetEnd(CSDate(2060, 12));
    netWorth.SetAtDate(CSDate(2060, 1), 900000.0);

    CAssumptionItem works(kAgeId, 1, &source, source.AssumptionCurrentValue(kAgeId), true);
    EXPECT_EQ(works.SolveForAssumption(true), SolveState::Solved);
    EXPECT_EQ(works.GetPlanStatus(), 0);
    // June 2031: five twelfths of the end of 2031, seven of the end of 2030.
    ASSERT_TRUE(works.GetInvestmentsAtRetirement().has_value());
    EXPECT_NEAR(works.GetInvestmentsAtRetirement()->Get(), 243000.0, 1e-6);
    EXPECT_EQ(works.GetEstate(), 900000.0);
    // The plan's statusDate is set here too, but it is not reported for a plan that works.
    EXPECT_TRUE(works.GetRunOutDate().IsUnset());

    // 80 lies above the favourable limit of 70, so the second search ends at the limit with status
    // 4. Its estate is zero although the net worth series still holds 900000.
    plan.threshold = 80;
    CAssumptionItem fails(kAgeId, 1, &source, source.AssumptionCurrentValue(kAgeId), true);
    EXPECT_EQ(fails.SolveForAssumption(true), SolveState::FailsAtLimit);
    EXPECT_EQ(fails.GetPlanStatus(), 4);
    EXPECT_EQ(fails.GetEstate(), 0.0);
    EXPECT_EQ(fails.GetRunOutDate(), CSDate(2050, 3));
}

TEST(SharedReturns, Ids101And102ReachEveryPortfolio) {
    ThresholdSource joint, self, spouse;
    ThresholdPlan plan(joint);
    // The item below is bound to self alone, so a change in joint or spouse can only have come
    // through this list.
    plan.portfolios = {&joint, &self, &spouse};
    ScopedCurrentPlan current(&plan);
    const AssumptionValue trial(int16_t{7});
    for (uint32_t id : {101u, 102u, 103u, 104u}) {
        SCOPED_TRACE(id);
        joint.model = self.model = spouse.model = 0;
        CAssumptionItem item(id, 10, &self, self.AssumptionCurrentValue(id), true);
        item.TrySetValue(&trial);
        // 101 and 102 write the trial into all three portfolios; 103 and 104 change only the
        // item's own source.
        const bool shared = id <= 102;
        EXPECT_EQ(joint.model, shared ? 7 : 0);
        EXPECT_EQ(self.model, 7);
        EXPECT_EQ(spouse.model, shared ? 7 : 0);
    }
}

}  // namespace
