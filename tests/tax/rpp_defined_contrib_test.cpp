#include "tax/rpp_defined_contrib.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/cap.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/plan_archive.h"
#include "plan/account.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "platform/base/archive.h"
#include "tests/core/archive_test_util.h"
#include "tests/tax/contribution_fixture.h"

namespace rpp_defined_contrib_test {

const CFlagSet kYours = EffKindsOwnerSelf();
const CFlagSet kSpouses = EffKindsOwnerSpouse();
const CFlagSet kEmployment = CFlagSet::Of({0, 6, 8});

class RppDefinedContrib : public ContributionTest {
protected:
    RppDefinedContrib() { constants.rppDcCaps.SetCap(LegalLimit(35390.0)); }
};

TEST_F(RppDefinedContrib, ANewPlanHoldsACopyOfTheDefinedContributionLimit) {
    const size_t before = doc.BroadcastsOf(kRegisteredPlanLinkChanged).size();
    {
        CRppDefinedContrib plan(kSpouses, CSDate(2024, 1), CSDate(2040, 12), nullptr);
        plan.SetPlan(&doc);  // as the plan's list does when it takes it
        EXPECT_EQ(plan.GetName(), "Spouse's RPP Defined Contribution");
        EXPECT_EQ(plan.GetSalaryKinds(), kEmployment);
        EXPECT_DOUBLE_EQ(plan.GetPercent().Get(), 0.0);
        EXPECT_EQ(plan.AsRppDefinedContrib(), &plan);
        EXPECT_EQ(plan.AsDpsp(), nullptr);
        EXPECT_EQ(plan.GetPlanKind(), kPlanRppDefinedContribution);
        EXPECT_DOUBLE_EQ(plan.GetDollarLimit().Get(), 35390.0) << "the combined cap's";
        EXPECT_DOUBLE_EQ(plan.GetPercentLimit().Get(), 0.18);
        EXPECT_EQ(plan.GetCombinedCap()->GetPercentCap()->GetPersons(), kSpouses | kEmployment);

        constants.rppDcCaps.SetCap(LegalLimit(36000.0));
        plan.ApplyPlanLimits();
        EXPECT_DOUBLE_EQ(plan.GetDollarLimit().Get(), 36000.0);
    }
    EXPECT_EQ(doc.BroadcastsOf(kRegisteredPlanLinkChanged).size(), before + 1) << "going away tells the plan";
}

TEST_F(RppDefinedContrib, PlanFilesBefore12HoldNoBlockOfItsOwn) {
    CRppDefinedContrib written(kYours, CSDate(2024, 1), CSDate(2040, 12), nullptr);
    written.SetName("Pension");
    written.SetPercent(0.04);
    CAccount account("Pension");
    written.SetAccount(&account);
    const Bytes matchingAlone = StoreBytes([&](CArchive& ar) { written.CMatchingContrib::Serialize(ar); });
    const Bytes current = StoreBytes([&](CArchive& ar) { written.Serialize(ar); });
    struct Case {
        const char* what;
        uint16_t major, minor;
        const Bytes* bytes;
        bool reads;
    };
    const Case cases[] = {
        {"1.0", 1, 0, &matchingAlone, true},
        {"1.1", 1, 1, &matchingAlone, true},
        {"1.2 has the block", 1, 2, &current, true},
        {"1.2 without it", 1, 2, &matchingAlone, false},
        {"the current format", CPlanArchive::kCurrentMajorVersion, CPlanArchive::kCurrentMinorVersion, &current, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRppDefinedContrib loaded;
        const auto read = [&] {
            LoadBytes(*c.bytes, [&](CArchive& ar) {
                static_cast<CPlanArchive&>(ar).SetFileVersion(c.major, c.minor);
                try {
                    loaded.Serialize(ar);
                } catch (const CArchiveException&) {
                    for (CObject* object : ar.TakeUnownedObjects()) others.emplace_back(object);
                    throw;
                }
                for (CObject* object : ar.TakeUnownedObjects()) others.emplace_back(object);
            });
        };
        if (!c.reads) {
            EXPECT_THROW(read(), CArchiveException);
            continue;
        }
        read();
        EXPECT_DOUBLE_EQ(loaded.GetPercent().Get(), 0.04);
        EXPECT_DOUBLE_EQ(loaded.GetDollarLimit().Get(), 35390.0);
        EXPECT_TRUE(SameBytes(current, StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); })))
            << "saved in the current format";
    }
}

}  // namespace rpp_defined_contrib_test
