#include "plan/registered_contribution.h"

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "fake_accounts.h"
#include "plan/fin_obj.h"

namespace {

// A class whose generator does not start the object: its registered side
// lies at another distance from the generator than a FakeContribution's.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
class ShiftedContribution : public Padding, public FakeContribution {
public:
    ShiftedContribution()
        : FakeContribution(kPlanRrsp, EffKindsOwnerSelf(), CSDate(2020, 1), CSDate(2030, 12), nullptr) {}
};

// The answer for a class is remembered: objects of several classes asked in
// turn each get their own side, and an object with none gets null.
TEST(AsRegisteredContributionTest, EachClassGetsItsOwnSide) {
    FakeContribution plain(kPlanRrsp, EffKindsOwnerSelf(), CSDate(2020, 1), CSDate(2030, 12), nullptr);
    FakeContribution other(kPlanResp, EffKindsOwnerSpouse(), CSDate(2021, 1), CSDate(2031, 12), nullptr);
    ShiftedContribution shifted;
    CFinObj none(EffKindsSavingsDeposits());
    CEffGen* const generators[] = {&plain, &shifted, &none, &other, &shifted, &none, &plain};
    const CRegisteredContribution* const sides[] = {&plain, &shifted, nullptr, &other, &shifted, nullptr, &plain};
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(generators); ++i) {
            EXPECT_EQ(AsRegisteredContribution(generators[i]), sides[i]) << i;
            EXPECT_EQ(AsRegisteredContribution(static_cast<const CEffGen*>(generators[i])), sides[i]) << i;
        }
    EXPECT_EQ(AsRegisteredContribution(static_cast<CEffGen*>(nullptr)), nullptr);
    EXPECT_NE(static_cast<const void*>(static_cast<CEffGen*>(&shifted)), static_cast<const void*>(&shifted));
}

}  // namespace
