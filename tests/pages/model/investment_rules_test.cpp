// The amount paid's question by the kinds of the portfolio holding it.

#include "pages/model/investment_rules.h"

#include <gtest/gtest.h>

namespace investment_rules_test {

TEST(InvestmentPaidQuestion, FollowsThePortfolioKinds) {
    const struct {
        CFlagSet kinds;
        PaidQuestion question;
    } cases[] = {
        {CFlagSet::Of({0, 1, 8}), PaidQuestion::kPricePaid},        // taxable
        {CFlagSet::Of({0, 1, 8, 4}), PaidQuestion::kPricePaid},     // with an owner
        {CFlagSet::Of({0, 1, 15}), PaidQuestion::kAmountInvested},  // a child's
        {CFlagSet::Of({0, 1, 9}), PaidQuestion::kNone},             // tax-deferred
    };
    for (const auto& c : cases) EXPECT_EQ(PaidQuestionFor(c.kinds), c.question);
}

}  // namespace investment_rules_test
