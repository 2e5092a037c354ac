// The insurance planner's rules: the status line and the result's label by
// the difference, the graph and texts by choice and person, the loans in
// force today and the survivor date's bounds.

#include "pages/model/insurance_plan_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/loan.h"
#include "platform/base/clock.h"
#include "sample/sample_couple.h"

namespace insurance_plan_rules_test {

// Exercises the planner's rules in two ways. The status, result and graph rules are plain
// functions, so tables of literal inputs and expected ids drive them. The loan sum and the
// survivor date depend on a plan and on today, so they run on a fixture that fixes the clock,
// builds the sample couple and makes that document the current plan. Refusals come back as message
// numbers, with 0 for an accepted date.
TEST(InsurancePlanRules, StatusAndResultByTheDifference) {
    struct Case {
        bool stale;
        double difference;
        bool firstPerson;
        uint32_t text, colour, label;
        double shown;
    };
    const Case cases[] = {
        {true, 0.0, true, 571, 0xFFFF00, 4024, 0.0},              // stale comes first
        {true, -5.0, false, 571, 0xFFFF00, 4023, 5.0},            // the spouse's too
        {false, 0.0, true, 565, 0x7FFF7F, 4024, 0.0},             // met exactly
        {false, 0.0, false, 568, 0x7FFF7F, 4024, 0.0},            //
        {false, -250000.0, true, 566, 0x80FFFF, 4023, 250000.0},  // a surplus, shown as its size
        {false, -0.5, false, 569, 0x80FFFF, 4023, 0.5},           //
        {false, 100000.0, true, 567, 0x8080FF, 4024, 100000.0},   // a deficit
        {false, 1.0, false, 570, 0x8080FF, 4024, 1.0},            //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difference) + (c.stale ? " stale" : "") + (c.firstPerson ? "" : " spouse"));
        const NeedsStatus status = ChooseNeedsStatus(c.stale, c.difference, c.firstPerson);
        EXPECT_EQ(status.text, c.text);
        EXPECT_EQ(status.colour, c.colour);
        // The label follows the sign alone: -5.0 gives 4023 and is shown as 5.0, while zero shares
        // 4024 with the deficits. Staleness is not an input, so a stale row still gets its amount
        // and label.
        const auto [shown, label] = NeedsResultShown(c.difference);
        EXPECT_EQ(shown.Get(), c.shown);
        EXPECT_EQ(label, c.label);
    }
}

TEST(InsurancePlanRules, GraphsAndTheirTextsByChoiceAndPerson) {
    const short ids[kNeedsGraphChoices] = {35, 36, 30, 31, 32, 33, 34};
    const uint32_t firstTexts[kNeedsGraphChoices] = {547, 549, 537, 539, 541, 543, 545};
    for (int i = 0; i < kNeedsGraphChoices; ++i) {
        const NeedsGraphChoice you = NeedsGraphFor(i, true);
        const NeedsGraphChoice spouse = NeedsGraphFor(i, false);
        EXPECT_EQ(you.graphId, ids[i]);
        EXPECT_EQ(spouse.graphId, ids[i]);
        EXPECT_EQ(you.firstText, firstTexts[i]);
        EXPECT_EQ(you.secondText, firstTexts[i] + 1);
        // Each choice owns two consecutive texts, and the spouse's block starts after your seven
        // pairs: choice 2 has 537 and 538 for you and starts at 551 for the spouse.
        EXPECT_EQ(spouse.firstText, firstTexts[i] + 14);
    }
    EXPECT_EQ(NeedsGraphFor(9, true).graphId, 35) << "an index out of range shows the first graph";
}

class InsurancePlanOnTheCouple : public ::testing::Test {
protected:
    InsurancePlanOnTheCouple() { BuildSampleCouple(doc); }
    CLoan& AddLoan(CSDate start, int years, double balance) {
        // The end date is left unset and the term set instead, so the tests below depend on start
        // plus years.
        auto loan = std::make_unique<CLoan>("Loan", start, CSDate(), nullptr, nullptr, EffKindsPersonalLoans());
        loan->SetOpeningBalance(balance * 2);
        loan->SetInitialRate(0.05);
        loan->SetTermYears(static_cast<uint16_t>(years));
        loan->SetCurrentBalance(balance);
        // Taken before the move, which leaves the local pointer empty.
        CLoan& added = *loan;
        doc.GetLoanList().Add(std::move(loan));
        return added;
    }

    // Members are built in this order and destroyed in reverse: the clock is fixed before the
    // document exists, and the current plan lets go of the document before it is destroyed.
    ScopedFixedTime today{SampleCoupleToday()};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(InsurancePlanOnTheCouple, OnlyTheLoansInForceTodayCount) {
    EXPECT_EQ(SumCurrentLoans(doc).Get(), 0.0);
    AddLoan(CSDate(2016, 1), 10, 1000.0);  // ends this month: still in force
    AddLoan(CSDate(2026, 1), 5, 200.0);    // starts this month
    AddLoan(CSDate(2015, 1), 10, 30.0);    // ended last year
    AddLoan(CSDate(2026, 2), 5, 4.0);      // starts next month
    // Each balance uses its own decimal place, so a wrong sum names the culprit: counting all four
    // would give 1234.
    EXPECT_EQ(SumCurrentLoans(doc).Get(), 1200.0);
}

TEST_F(InsurancePlanOnTheCouple, TheSurvivorDateLiesBetweenTodayAndTheEndOfPlan) {
    const CStrDateA* events = &doc.GetEventDates();
    // The event has to become a calendar month before a month can be added to it.
    const CSDate end = CSDate::EndOfPlan().Resolve(events);
    EXPECT_EQ(CheckSurvivorDate(end, events), 0u);
    EXPECT_EQ(CheckSurvivorDate(end.PlusMonths(1), events), 6917u);
    EXPECT_EQ(CheckSurvivorDate(TodaySDate(), events), 0u);
    EXPECT_EQ(CheckSurvivorDate(TodaySDate().MinusMonths(1), events), 6433u);
    EXPECT_EQ(CheckSurvivorDate(CSDate::EndOfPlan(), events), 0u) << "the event itself";
}

}  // namespace insurance_plan_rules_test
