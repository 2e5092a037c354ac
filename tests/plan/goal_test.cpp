/*
 * Follows a goal through its work in a plan: it adds three taxable portfolios, sums the plan's
 * outflows into payments and deposits, and is stored and read back. The portfolios are added
 * before a build, because deposits are told apart by the portfolio an outflow names. The plan
 * makes fakes that record the calls made on them, so the tests read the goal's dealings with a
 * portfolio from the fake's own fields.
 */
#include "plan/goal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/effect.h"
#include "core/kind_sets.h"
#include "fake_accounts.h"
#include "old_account_blocks.h"
#include "plan_fixture.h"
#include "tests/core/archive_test_util.h"

namespace {

// Today 1/2024, End of Plan 8/2050; the plan makes taxable portfolios as
// fakes.
class Goal : public PlanTest {
protected:
    // The factory has to be in place before AddTaxablePortfolios runs, since Port casts what the
    // plan made to a fake without a check.
    Goal() {
        doc.eventDates.At(4).SetDate(CSDate(2050, 8));
        doc.taxablePortFactory = [](const std::string& name, CCell rate, CSDate from) -> std::unique_ptr<CEffGen> {
            return std::make_unique<FakePortfolio>(name, rate, from);
        };
    }

    static FakePortfolio* Port(CEffGen* portfolio) { return static_cast<FakePortfolio*>(portfolio); }

    // An outflow of the plan from 2024 to 2026 with the counterpart and link.
    void AddOutflow(double perYear, CEffGen* counterpart, CEffGen* link) {
        auto effect = std::make_unique<CEffect>();
        // The generator is the plan's retirement goal, not the goal under test, so a build that
        // clears the tested goal's own effects leaves these outflows alone.
        effect->Create("Outflow", EffKindsSavingsDeposits(), CSDate(2024, 1), CSDate(2026, 12), &doc.retirementGoal,
                       counterpart, link);
        effect->Fill(perYear);
        doc.GetOutflowList().Add(std::move(effect));
    }
};

TEST_F(Goal, AGoalMadeForAPlanAddsThreeTaxablePortfolios) {
    CGoal goal("Retirement", CFlagSet(), CSDate(2024, 1), CSDate::EndOfPlan());
    EXPECT_EQ(doc.portfolios.GetSize(), 0) << "the goal alone makes none";
    goal.AddTaxablePortfolios(doc);
    ASSERT_EQ(doc.portfolios.GetSize(), 3);
    const CEffGen* expected[] = {goal.GetSelfTaxablePort(), goal.GetSpouseTaxablePort(), goal.GetJointTaxablePort()};
    const char* names[] = {"Your taxable", "Spouse's taxable", "%1 taxable"};
    for (int i = 0; i < 3; ++i) {
        FakePortfolio* portfolio = Port(doc.portfolios.GetGenerator(i));
        EXPECT_EQ(portfolio, expected[i]);
        EXPECT_EQ(portfolio->GetName(), names[i]);
        EXPECT_DOUBLE_EQ(portfolio->rate.Get(), 0.08);
        EXPECT_EQ(portfolio->from.GetRaw(), CSDate::EventDate14().GetRaw());
    }

    const CGoal copy(goal);
    EXPECT_EQ(copy.GetJointTaxablePort(), goal.GetJointTaxablePort()) << "a copy shares the portfolios";
    EXPECT_EQ(doc.portfolios.GetSize(), 3);
}

TEST_F(Goal, BuildingSumsPaymentsAndDepositsOverItsMonths) {
    CGoal goal("Retirement", CFlagSet(), CSDate(2024, 1), CSDate::EndOfPlan());
    goal.AddTaxablePortfolios(doc);
    // Payments take the outflows linked to the goal, 100 + 5 = 105. Deposits take those whose
    // counterpart is the portfolio, 30 + 5 = 35 for self and 20 for joint. The last outflow names
    // both and counts in both sums; the one of 1 names neither and counts in none.
    AddOutflow(100.0, nullptr, &goal);
    AddOutflow(1.0, nullptr, nullptr);
    AddOutflow(20.0, goal.GetJointTaxablePort(), nullptr);
    AddOutflow(30.0, goal.GetSelfTaxablePort(), nullptr);
    AddOutflow(5.0, goal.GetSelfTaxablePort(), &goal);
    goal.BuildEffects(doc);
    for (CEffGen* portfolio : {goal.GetSelfTaxablePort(), goal.GetSpouseTaxablePort(), goal.GetJointTaxablePort()}) {
        ASSERT_EQ(Port(portfolio)->created.size(), 1u);
        EXPECT_EQ(Port(portfolio)->created[0].first.GetRaw(), CSDate(2024, 1).GetRaw());
    }
    EXPECT_DOUBLE_EQ(goal.GetPayments().GetAtDate(CSDate(2025, 1)).Get(), 105.0);
    EXPECT_DOUBLE_EQ(goal.GetSelfDeposits().GetAtDate(CSDate(2025, 1)).Get(), 35.0);
    EXPECT_DOUBLE_EQ(goal.GetJointDeposits().GetAtDate(CSDate(2025, 1)).Get(), 20.0);
    // No outflow names the spouse's portfolio, and its series is then left empty, not filled with
    // zeros.
    EXPECT_TRUE(goal.GetSpouseDeposits().IsEmpty());

    goal.FinishProjection(doc);
    EXPECT_EQ(Port(goal.GetJointTaxablePort())->released, 1);
}

TEST_F(Goal, NoMonthsNoPortfolioEffectsAndTheSeriesStay) {
    CGoal goal("Retirement", CFlagSet(), CSDate(2024, 1), CSDate::EndOfPlan());
    goal.AddTaxablePortfolios(doc);
    goal.SetPlan(&doc);
    AddOutflow(100.0, nullptr, &goal);
    goal.BuildEffects(doc);
    // This effect has the goal as its generator and is added after the first build, so only the
    // second build can remove it.
    auto own = std::make_unique<CEffect>();
    own->Create("Old", EffKindsSavingsDeposits(), CSDate(2024, 1), CSDate(2024, 12), &goal, nullptr, nullptr);
    doc.GetOutflowList().Add(std::move(own));

    // The end now lies before the start of 1/2024, which leaves the goal no months.
    goal.SetEndDate(CSDate(2020, 1));
    goal.BuildEffects(doc);
    EXPECT_EQ(doc.GetOutflowList().GetSize(), 1) << "its old effects are gone";
    EXPECT_EQ(Port(goal.GetSelfTaxablePort())->created.size(), 1u) << "only from the first build";
    EXPECT_DOUBLE_EQ(goal.GetPayments().GetAtDate(CSDate(2025, 1)).Get(), 100.0);
}

TEST_F(Goal, StorageSharesThePortfoliosAndKeepsTheStartNoLaterThanToday) {
    CGoal goal("Retirement", CFlagSet(), CSDate(2030, 1), CSDate::EndOfPlan());
    goal.AddTaxablePortfolios(doc);
    // The plan writes its portfolio list before the goal, which refers to it.
    const auto store = [&](const std::function<void(CArchive&)>& writeGoal) {
        return StoreBytes([&](CArchive& ar) {
            doc.portfolios.Serialize(ar);
            writeGoal(ar);
        });
    };
    const auto load = [](const Bytes& bytes, CEffGenA& portfolios, CGoal& read) {
        LoadBytes(bytes, [&](CArchive& ar) {
            portfolios.Serialize(ar);
            read.Serialize(ar);
        });
    };
    const Bytes bytes = store([&](CArchive& ar) { goal.Serialize(ar); });
    // Declared before the goal that refers to its portfolios, so it is destroyed after that goal.
    CEffGenA portfolios;
    CGoal loaded;
    load(bytes, portfolios, loaded);
    EXPECT_EQ(loaded.GetSpouseTaxablePort(), portfolios.GetGenerator(1)) << "read back as a reference";
    EXPECT_EQ(loaded.GetStartDate().GetRaw(), TodaySDate().GetRaw()) << "a future start reads as today";
    // Storing the same goal twice gives the same bytes, so writing has no side effect that shows
    // in the archive.
    EXPECT_TRUE(SameBytes(store([&](CArchive& ar) { goal.Serialize(ar); }), bytes));

    goal.SetStartDate(CSDate(2020, 1));
    CEffGenA pastPortfolios;
    CGoal past;
    const Bytes pastBytes = store([&](CArchive& ar) { goal.Serialize(ar); });
    load(pastBytes, pastPortfolios, past);
    EXPECT_EQ(past.GetStartDate().GetRaw(), CSDate(2020, 1).GetRaw()) << "a past start stays";
    // A past start is not adjusted on reading, so what was read can be stored again byte for byte.
    EXPECT_TRUE(SameBytes(pastBytes, StoreBytes([&](CArchive& ar) {
                              pastPortfolios.Serialize(ar);
                              past.Serialize(ar);
                          })));

    CEffGenA oldPortfolios;
    CGoal old;
    load(store([&](CArchive& ar) { WriteGoalVersion1(ar, goal); }), oldPortfolios, old);
    EXPECT_EQ(old.GetSelfTaxablePort()->GetOwnerKinds(), EffKindsOwnerSelf());
    EXPECT_EQ(old.GetSpouseTaxablePort()->GetOwnerKinds(), EffKindsOwnerSpouse());
    EXPECT_TRUE(old.GetJointTaxablePort()->GetOwnerKinds().IsEmpty());
}

TEST(GoalList, RefusesOtherObjects) {
    CGoalA goals;
    // Adding a plain CFinObj is accepted; the wrong type is refused on reading, and the list is
    // then left empty.
    goals.Add(std::make_unique<CFinObj>("Not a goal", CFlagSet(), CSDate(2024, 1), CSDate(2030, 1)));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { goals.Serialize(ar); });
    CGoalA loaded;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetSize(), 0);
}

}  // namespace
