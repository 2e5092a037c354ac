// The salaries' and pensions' model side on the sample couple (January
// 2026; Avery retiring in 2056, Jordan too): a new salary's end for a
// person still working or already retired, the status a salary's kinds
// give, and the pension names that follow a change of person.

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "pages/model/pension_entry.h"
#include "pages/model/salary_entry.h"
#include "plan/info.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace incomes_entry_test {

using IncomesEntry = SampleCouplePlan;

TEST_F(IncomesEntry, ANewSalaryEndsAtRetirementOrAtDeathOnceRetired) {
    EXPECT_EQ(DefaultSalaryEnd(doc.GetInfo(), PagePerson::kYou).GetRaw(), CSDate::YouRetire().GetRaw());
    EXPECT_EQ(DefaultSalaryEnd(doc.GetInfo(), PagePerson::kSpouse).GetRaw(), CSDate::SpouseRetire().GetRaw());
    doc.GetInfo().SetYourBirthDate("1/1950");
    EXPECT_EQ(DefaultSalaryEnd(doc.GetInfo(), PagePerson::kYou).GetRaw(), OwnerDeath(PagePerson::kYou).GetRaw())
        << "retired since 2015";
}

TEST_F(IncomesEntry, SelfEmploymentNeedsAllItsKinds) {
    EXPECT_TRUE(IsSelfEmploymentKinds(CFlagSet::Of({0, 5, 6, 9})));
    EXPECT_FALSE(IsSelfEmploymentKinds(CFlagSet::Of({0, 4, 9})));
    EXPECT_FALSE(IsSelfEmploymentKinds(CFlagSet::Of({0, 4, 6, 8})));
    EXPECT_EQ(SalaryKinds(true, PagePerson::kSpouse), CFlagSet::Of({0, 5, 6, 9}));
}

TEST_F(IncomesEntry, PensionNamesFollowTheirPerson) {
    const CInfo& info = doc.GetInfo();
    struct Case {
        PagePerson to;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {PagePerson::kSpouse, "Avery's Pension", "Jordan's Pension"},
        {PagePerson::kYou, "Jordan's Pension", "Avery's Pension"},
        {PagePerson::kSpouse, "Self Pension Benefits", "Spouse Pension Benefits"},
        {PagePerson::kYou, "Spouse Pension Benefits", "Self Pension Benefits"},
        {PagePerson::kYou, "Avery's Pension", "Avery's Pension"},
        {PagePerson::kSpouse, "Teachers' plan", "Teachers' plan"},
    };
    for (const Case& c : cases) EXPECT_EQ(PensionNameFor(info, c.to, c.name), c.expected) << c.name;
    EXPECT_EQ(PensionPeopleText(info), "you and your spouse");
    doc.GetInfo().SetHasSpouse(0);
    EXPECT_EQ(PensionPeopleText(info), "you");
    EXPECT_EQ(PensionRegisterKinds(info), PensionKindsSelf());
}

}  // namespace incomes_entry_test
