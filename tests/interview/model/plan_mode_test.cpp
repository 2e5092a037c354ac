// Switching the current plan between RapidoPlan and Full Plan: when the
// switch is allowed, what it resets and which hooks it calls.

#include "interview/model/plan_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/indexed_amount.h"
#include "document/desk_top_book.h"
#include "plan/expense.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace {

// Records the hooks' calls, with the plan's mode at each call.
class CRecordedHooks : public CPlanModeHooks {
public:
    explicit CRecordedHooks(const CMoxDoc& plan) : m_plan(plan), m_previous(InstallPlanModeHooks(this)) {}
    ~CRecordedHooks() override { InstallPlanModeHooks(m_previous); }
    void RefreshTabs() override { calls.push_back("refresh"); }
    void ExplainRapidoPlanRefused() override { calls.push_back("refused"); }
    void ExplainFullPlan() override { calls.push_back(m_plan.IsRapidoPlan() ? "explain" : "explain too late"); }
    std::vector<std::string> calls;

private:
    const CMoxDoc& m_plan;
    CPlanModeHooks* m_previous;
};

std::vector<int16_t> Sections(const CMoxDoc& doc) {
    std::vector<int16_t> ids;
    const CDeskTopBook* book = doc.GetDeskTopBook();
    for (int i = 0; book != nullptr && i < CDeskTopBook::kSections && book->GetSection(i) != 0; ++i)
        ids.push_back(book->GetSection(i));
    return ids;
}

std::vector<int16_t> PrintedSections(const CMoxDoc& doc) {
    std::vector<int16_t> ids;
    for (int16_t id : Sections(doc))
        if (id > 0) ids.push_back(id);
    return ids;
}

// The sections a book made now would have: the current mode's defaults.
std::vector<int16_t> DefaultSections() {
    CDeskTopBook book;
    std::vector<int16_t> ids;
    for (int i = 0; i < CDeskTopBook::kSections && book.GetSection(i) != 0; ++i) ids.push_back(book.GetSection(i));
    return ids;
}

class PlanMode : public SampleCouplePlan {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_NE(doc.GetDeskTopBook(), nullptr);
    }
    CRecordedHooks hooks{doc};
};

TEST_F(PlanMode, NewPlanSwitchesFreely) {
    ASSERT_FALSE(doc.IsRapidoPlan());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(SwitchToRapidoPlan(doc));
        EXPECT_TRUE(doc.IsRapidoPlan());
        EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyViews));
        EXPECT_EQ(Sections(doc), DefaultSections());
        EXPECT_EQ(PrintedSections(doc), (std::vector<int16_t>{105, 100, 106, 86, 35}));
        EXPECT_FALSE(SwitchToRapidoPlan(doc)) << "already a RapidoPlan";

        EXPECT_TRUE(SwitchToFullPlan(doc));
        EXPECT_FALSE(doc.IsRapidoPlan());
        EXPECT_TRUE(doc.GetChanges().GetMaySwitchToRapidoPlan());
        EXPECT_EQ(Sections(doc), DefaultSections());
        EXPECT_FALSE(SwitchToFullPlan(doc)) << "already a Full Plan";
    }
    EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), "refresh"), 4) << "one refresh a switch";
    EXPECT_EQ(std::count(hooks.calls.begin(), hooks.calls.end(), "refused"), 0);
}

TEST_F(PlanMode, FullPlanChangeRefusesRapidoPlan) {
    ASSERT_TRUE(doc.GetInfo().SetYourName("Robin"));
    ASSERT_FALSE(doc.GetChanges().GetMaySwitchToRapidoPlan());
    const std::vector<int16_t> before = Sections(doc);
    EXPECT_FALSE(SwitchToRapidoPlan(doc));
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"refused"});
    EXPECT_FALSE(doc.IsRapidoPlan());
    EXPECT_FALSE(doc.GetChanges().GetMaySwitchToRapidoPlan());
    EXPECT_EQ(Sections(doc), before);
}

TEST_F(PlanMode, SwitchingBackRightAfterFullPlanIsAllowed) {
    ASSERT_TRUE(SwitchToRapidoPlan(doc));
    ASSERT_TRUE(doc.GetInfo().SetYourName("Robin")) << "a RapidoPlan change keeps the way back open";
    ASSERT_TRUE(SwitchToFullPlan(doc));
    EXPECT_TRUE(SwitchToRapidoPlan(doc));
}

TEST_F(PlanMode, LivingExpensesAreExplainedBeforeTheFullPlan) {
    ASSERT_TRUE(SwitchToRapidoPlan(doc));
    CExpense* living = doc.GetLivingExpenses();
    ASSERT_NE(living, nullptr);
    ASSERT_NE(living->GetIndexedAmt(), nullptr);
    living->SetLinkedAmount(0.0);
    hooks.calls.clear();
    ASSERT_TRUE(SwitchToFullPlan(doc));
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"refresh"}) << "nothing to explain without living expenses";

    ASSERT_TRUE(SwitchToRapidoPlan(doc));
    living->SetLinkedAmount(48000.0);
    hooks.calls.clear();
    ASSERT_TRUE(SwitchToFullPlan(doc));
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"explain", "refresh"}));
}

TEST_F(PlanMode, SwitchesThePlanGivenWhicheverIsCurrent) {
    CMoxDoc other;
    ScopedCurrentPlan current(&other);
    EXPECT_TRUE(SwitchToRapidoPlan(doc));
    EXPECT_TRUE(doc.IsRapidoPlan());
    EXPECT_FALSE(other.IsRapidoPlan());
    EXPECT_TRUE(SwitchToFullPlan(doc));
    EXPECT_FALSE(doc.IsRapidoPlan());
}

}  // namespace
