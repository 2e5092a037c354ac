/*
 * Checks that the four cast helpers hand each generator to its own interface: taxable,
 * tax-deferred and child portfolios answer to the plan interface and to their own kind, while a
 * plain generator gets null. Objects of the three kinds are asked in alternation, so an answer
 * kept for one class and misapplied to the next would show. Every object holds a different value,
 * which ties a returned interface to one object and not merely to its class.
 */
#include "plan/plan_portfolio.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "fake_accounts.h"

namespace {

// Each portfolio reaches its own interfaces, and only those of its kind,
// whichever object of its class was asked first: two of each kind, asked in
// turn, each answer with their own figures.
TEST(PlanPortfolio, EveryObjectOfAClassReachesItsOwnInterfaces) {
    FakePortfolio taxable[] = {{"Taxable 1", 0.01, CSDate()}, {"Taxable 2", 0.02, CSDate()}};
    FakeTaxDefPortfolio deferred[] = {{"Deferred 1", 0.03, CSDate()}, {"Deferred 2", 0.04, CSDate()}};
    FakeChildPortfolio child[] = {FakeChildPortfolio("Sam"), FakeChildPortfolio("Alex")};
    CEffGen plain[] = {CEffGen("Plain 1", CFlagSet()), CEffGen("Plain 2", CFlagSet())};
    for (int i = 0; i < 2; ++i) {
        taxable[i].value = 100.0 + i;
        deferred[i].value = 200.0 + i;
        child[i].value = 300.0 + i;
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        for (FakePlanPortfolio* port :
             std::initializer_list<FakePlanPortfolio*>{&taxable[i], &deferred[i], &child[i]}) {
            SCOPED_TRACE(port->GetName());
            ASSERT_NE(AsPlanPortfolio(port), nullptr);
            EXPECT_EQ(AsPlanPortfolio(port)->GetValue(), port->value);
            EXPECT_EQ(AsTaxablePortfolio(port) != nullptr, port == &taxable[i]);
            EXPECT_EQ(AsTaxDefPortfolio(port) != nullptr, port == &deferred[i]);
            EXPECT_EQ(AsChildPortfolio(port) != nullptr, port == &child[i]);
        }
        EXPECT_EQ(AsPlanPortfolio(&plain[i]), nullptr);
        EXPECT_EQ(AsTaxablePortfolio(&plain[i]), nullptr);

        AsTaxablePortfolio(&taxable[i])->AddAmount(10.0, 10.0);
        EXPECT_EQ(taxable[i].value, 110.0 + i);
        // The fraction is the tax withheld, so 200 and 201 at 0.5 pay out 100 and 100.5.
        EXPECT_EQ(AsTaxDefPortfolio(&deferred[i])->CashOut(0.5), 100.0 + 0.5 * i);
        EXPECT_EQ(AsChildPortfolio(&child[i])->GetChildName(), i == 0 ? "Sam" : "Alex");
    }
    // A null generator is accepted and yields null.
    EXPECT_EQ(AsPlanPortfolio(nullptr), nullptr);
    EXPECT_EQ(AsChildPortfolio(nullptr), nullptr);
}

}  // namespace
