// Work that needs a plan and finds none is reported (plan_error.h) and left
// undone; the steps that run without a plan by design (an object read or
// edited before a plan's list takes it) report nothing and wait for the plan.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/plan_error.h"
#include "core/year_flags.h"
#include "plan/account.h"
#include "plan/info.h"
#include "plan/retire.h"
#include "plan_fixture.h"
#include "tests/core/archive_test_util.h"
#include "tests/core/fake_plan.h"

namespace {

class MissingPlan : public PlanTest {};

TEST_F(MissingPlan, WorkThatNeedsAPlanReportsItsAbsence) {
    struct Case {
        const char* what;
        // Runs the work and checks what it left undone.
        std::function<void()> run;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"a taxable account of no plan makes its savings with none current",
         [] {
             ScopedCurrentPlan none(nullptr);
             CAccount account("Savings");
             account.SetTypeInvestment();
             EXPECT_EQ(account.CreateContribution(true), nullptr);
             EXPECT_TRUE(account.GetSources().empty());
         },
         {"making an account's savings"}},
        {"an account of no plan makes its holding with none current",
         [] {
             ScopedCurrentPlan none(nullptr);
             CAccount account("Savings");
             EXPECT_EQ(account.CreateInvestment(), nullptr);
         },
         {"making an account's holding"}},
        {"the retirement goal steps a year of a plan without its document side",
         [] {
             FakePlan coreOnly;
             CRetire goal;
             CYearFlagsA flags;
             goal.ProcessYear(coreOnly, CSDate(2024, 1), flags);
         },
         {"finding the retirement goal's portfolios", "a year of the retirement goal"}},
        {"the retirement goal steps a year of its plan",
         [this] {
             const std::unique_ptr<CRetire> goal = CRetire::CreateDefault(doc, "Retirement");
             CYearFlagsA flags;
             goal->ProcessYear(doc, CSDate(2024, 1), flags);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> reports;
        ScopedPlanErrorListener listener([&](const char* work) { reports.emplace_back(work); });
        c.run();
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(MissingPlan, AnObjectReadOrEditedAloneWaitsForItsPlan) {
    std::vector<std::string> reports;
    ScopedPlanErrorListener listener([&](const char* work) { reports.emplace_back(work); });
    const int16_t youRetire = doc.eventDates.GetDateAt(0).GetRaw();

    // Read before a plan's list takes it: the event dates are the plan's to
    // set once it holds the people.
    CInfo read;
    LoadBytes(StoreBytes([&](CArchive& ar) { doc.info.Serialize(ar); }), [&](CArchive& ar) { read.Serialize(ar); });
    // Edited alone, as a page's copy is: the change waits for the plan.
    CInfo edited;
    EXPECT_TRUE(edited.SetYourRetireAge(55));

    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(doc.eventDates.GetDateAt(0).GetRaw(), youRetire) << "the plan's own dates are untouched";
}

}  // namespace
