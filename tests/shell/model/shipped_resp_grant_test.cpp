// The education-savings grant the constants file the build puts beside the
// program gives in 2026: 20 % of the first 2,500 contributed a year, until
// January of the year the child turns 18.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/kind_sets.h"
#include "plan/account.h"
#include "plan/dependent.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "platform/base/clock.h"
#include "shell/model/moxapp_constants.h"
#include "tax/resp_contrib.h"
#include "tests/plan/fake_accounts.h"
#include "tests/plan/plan_fixture.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

// Sets up a plan with a RESP account and one dependent who turns 18 in June 2028, and runs it on
// the constants read from moxrodat.ini instead of made-up ones.
class ShippedRespGrant : public PlanTest {
protected:
    ShippedRespGrant() {
        EXPECT_TRUE(shipped.LoadConstants());
        doc.SetEventDate(6, CSDate(2026, 1));
        doc.SetEventDate(event_date::kEndOfPlan, CSDate(2060, 12));
        doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
        doc.childPortFactory = [](CCell, const std::string& child) -> std::unique_ptr<CEffGen> {
            return std::make_unique<FakeChildPortfolio>(child);
        };
        doc.dependents.Add(std::make_unique<CDependent>("Sam", "6/2010"));
        account.SetAccountType(CAccount::kTaxDeferred);
        account.SetPlanType(kPlanResp);
    }
    ~ShippedRespGrant() override {
        // doc comes from PlanTest and outlives this class's members, so its lists are emptied
        // before account and the constants go.
        for (EffectList list : kEffectLists) doc.GetEffectList(list).RemoveAll();
    }
    // The family's yearly contribution from 2026 to 2030, built.
    std::unique_ptr<CRespContrib> Built(double amount) {
        auto contribution =
            std::make_unique<CRespContrib>(EffKindsOwnerSelf(), CSDate(2026, 1), CSDate(2030, 12), nullptr);
        contribution->SetAmount(amount);
        contribution->SetAccount(&account);
        // The amount and the account are set first because the effects are built from them. The
        // caller owns the result and takes its effects out with RemoveEffects before dropping it.
        contribution->BuildEffects(doc);
        return contribution;
    }
    // The January cell of the part's deposit; 0 past its end.
    double Deposit(const CEffGen* part, int year) {
        // The index is checked at both ends: a negative one or one past the list reads as a
        // deposit of 0.
        const int i = doc.GetOutflowList().FindByGenerator(part, 1, -1);
        return i >= 0 && i < doc.GetOutflowList().GetSize()
                   ? doc.GetOutflowList().GetEffect(i)->GetAtDate(CSDate(year, 1)).Get()
                   : 0.0;
    }

    // Members are built in this order and destroyed in reverse: the clock stands at January 2026
    // before the constants are made, and installed goes before the shipped constants it points to.
    ScopedFixedTime today{LocalTime{2026, 1, 15}};
    CMoxAppConstants shipped{kRuntimeFolder + "/moxrodat.ini", ""};
    ScopedAppConstants installed{&shipped};
    CAccount account{"RESP"};
};

TEST_F(ShippedRespGrant, TheGrantIsAFifthOfTheFirst2500) {
    struct Case {
        double contribution;
        double grant;
    };
    // 2,500 x 0.20 = 500. Of 3,000 only the first 2,500 count, so the grant is again 500 while the
    // family's own deposit stays at 3,000.
    for (const Case& c : {Case{2500.0, 500.0}, Case{3000.0, 500.0}}) {
        SCOPED_TRACE(c.contribution);
        const auto contribution = Built(c.contribution);
        EXPECT_NEAR(Deposit(contribution->GetPreTaxExpense(), 2026), c.contribution, 0.005);
        EXPECT_NEAR(Deposit(contribution->GetEmployerMatch(), 2026), c.grant, 0.005);
        contribution->RemoveEffects();
    }
}

TEST_F(ShippedRespGrant, AChildBornIn2010GetsGrantsThrough2027) {
    const auto contribution = Built(2500.0);
    // Born in June 2010, Sam turns 18 in 2028, so the end date is January 2028. That month is
    // already outside: 2027 still pays 500 and 2028 nothing.
    EXPECT_EQ(contribution->GrantEndDate(), CSDate(2028, 1));
    EXPECT_NEAR(Deposit(contribution->GetEmployerMatch(), 2027), 500.0, 0.005);
    EXPECT_NEAR(Deposit(contribution->GetEmployerMatch(), 2028), 0.0, 0.005);
    // The family keeps contributing after the grants end.
    EXPECT_NEAR(Deposit(contribution->GetPreTaxExpense(), 2028), 2500.0, 0.005);
    contribution->RemoveEffects();
}

}  // namespace
