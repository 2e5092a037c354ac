// Who owns an asset's loans and an account's contributions and holdings when
// the objects are copied, added, replaced from an edited copy and destroyed,
// whichever plan is current meanwhile. The plans' lists are compared by the
// names they hold.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "plan/account.h"
#include "plan/asset.h"
#include "plan/expense.h"
#include "plan/investment.h"
#include "plan/loan.h"
#include "plan_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Every name a plan's lists of assets, loans, accounts, expenses and holdings
// hold, each after the list's name, in list order.
Names NamesIn(FakePlanDocument& plan) {
    Names names;
    // Assets, loans, accounts and expenses can all be read as a CEffGenA, so one lambda serves
    // them; the holdings are read through GetInvestment in a loop of their own.
    const auto add = [&](const char* list, const CEffGenA& objects) {
        for (int i = 0; i < objects.GetSize(); ++i)
            names.push_back(std::string(list) + objects.GetGenerator(i)->GetName());
    };
    add("asset: ", plan.assets);
    add("loan: ", plan.loans);
    add("account: ", plan.accounts);
    add("expense: ", plan.expenses);
    for (int i = 0; i < plan.investments.GetSize(); ++i)
        names.push_back("holding: " + plan.investments.GetInvestment(i)->GetName());
    return names;
}

// What the first plan holds: a cottage with two loans, a savings account fed
// by two savings expenses and holding one fund.
const Names kFirstPlan = {"asset: Cottage",    "loan: First loan",  "loan: Second loan", "account: Savings",
                          "expense: Saving A", "expense: Saving B", "holding: Fund"};

// A loan from 1/2020 to 1/2040 with an opening balance of 50,000. The caller owns it until it is
// attached to an asset.
std::unique_ptr<CLoan> Loan(const std::string& name) {
    auto loan =
        std::make_unique<CLoan>(name, CSDate(2020, 1), CSDate(2040, 1), nullptr, nullptr, CFlagSet::Of({2, 10}));
    loan->SetOpeningBalance(50000.0);
    return loan;
}

// Plain pointers to the two objects the test copies. The plan's lists own them, so they are good
// only until the objects are removed from those lists.
struct Parts {
    CAsset* asset;
    CAccount* account;
};

// Fills the plan so that NamesIn gives kFirstPlan. Each plain pointer is taken before its
// unique_ptr is moved into a list, since the unique_ptr is null afterwards.
Parts Populate(FakePlanDocument& plan) {
    auto asset = std::make_unique<CAsset>("Cottage", CFlagSet(), CSDate(2020, 1), CSDate::EndOfPlan(), 300000.0,
                                          CSDate(2024, 1), 250000.0);
    CAsset* cottage = asset.get();
    plan.assets.Add(std::move(asset));
    // Attached once the asset is in the plan's list. The fixture's doc is the current plan at this
    // point, yet the loans have to land in this plan's loan list, which nothing else here fills;
    // they get there through the asset.
    cottage->AttachFirstLoan(Loan("First loan"));
    cottage->AttachSecondLoan(Loan("Second loan"));

    auto account = std::make_unique<CAccount>("Savings");
    CAccount* savings = account.get();
    plan.accounts.Add(std::move(account));
    for (const char* name : {"Saving A", "Saving B"}) {
        auto saving = std::make_unique<CExpense>(name, EffKindsSavingsDeposits(), CSDate(2024, 1), CSDate(2030, 12),
                                                 nullptr, nullptr, CCell(1000.0));
        // Unlike the loans, the expenses are put in their list by hand. The link is what ties them
        // to the account, and the test expects GetSources to give them in this order.
        saving->SetLinkedAccount(savings);
        plan.expenses.Add(std::move(saving));
    }
    auto fund = std::make_unique<CInvestment>("Fund", &plan.ownTaxablePorts[0]);
    fund->SetAccountLink(savings);
    plan.investments.Add(std::move(fund));
    return {cottage, savings};
}

// Reads the contributions from the account itself, not from a plan's list, so it also works for a
// copy that is in no plan.
Names SourceNames(const CAccount& account) {
    Names names;
    for (const CFinObj* source : account.GetSources()) names.push_back(source->GetName());
    return names;
}

// Which plan is current while the copies are made, edited, given back, added and removed.
enum class Current { None, OtherPlan, FirstPlan };

struct OwnershipCase {
    Current current;
    const char* why;
};

// The cases differ only in the current plan; the expected names are the same for all three, so a
// result that depends on the current plan fails in at least one of them.
constexpr OwnershipCase kOwnershipCases[] = {
    {Current::None, "no plan current: the copy keeps its loans and parts"},
    {Current::OtherPlan, "another plan current: nothing lands in it"},
    {Current::FirstPlan, "inside the first plan's scope: nothing doubles there"},
};

using ObjectListOwnership = PlanTest;

// Takes one copy of the asset and one of the account through their whole life: made, edited, given
// back twice, added, and left behind when the originals go. Each case starts from two new plans,
// and the other plan must stay empty throughout.
TEST_F(ObjectListOwnership, CopiesTouchNoListUntilAddedAndPartsAreNeverDoubled) {
    for (const OwnershipCase& c : kOwnershipCases) {
        SCOPED_TRACE(c.why);
        FakePlanDocument first;
        FakePlanDocument other;
        const Parts original = Populate(first);
        ASSERT_EQ(NamesIn(first), kFirstPlan);
        // Set after Populate, so the case governs only what happens to the copies. Declared after
        // both plans, it ends before they are destroyed, and no destroyed plan is left current.
        ScopedCurrentPlan scope(c.current == Current::None        ? nullptr
                                : c.current == Current::OtherPlan ? static_cast<CPlanContext*>(&other)
                                                                  : static_cast<CPlanContext*>(&first));

        // A copy made and dropped changes neither plan.
        {
            const CAsset dropped(*original.asset);
            const CAccount droppedAccount(*original.account);
        }
        EXPECT_EQ(NamesIn(first), kFirstPlan);
        EXPECT_TRUE(NamesIn(other).empty());

        // These copies belong to the test, not to a list, until Add takes them further down.
        auto asset = std::make_unique<CAsset>(*original.asset);
        auto account = std::make_unique<CAccount>(*original.account);
        EXPECT_EQ(NamesIn(first), kFirstPlan) << "copying added nothing";
        EXPECT_TRUE(NamesIn(other).empty());
        ASSERT_TRUE(asset->GetFirstLoan() != nullptr && asset->GetSecondLoan() != nullptr);
        EXPECT_EQ(asset->GetSecondLoan()->GetName(), "Second loan") << "the copy holds its loans";
        EXPECT_EQ(SourceNames(*account), (Names{"Saving A", "Saving B"})) << "the copy holds its contributions";
        ASSERT_NE(account->FindInvestment(), nullptr);
        EXPECT_EQ(account->FindInvestment()->GetName(), "Fund");

        // Edited and given back: the original's parts are replaced in place.
        asset->GetSecondLoan()->SetName("Second loan, edited");
        account->GetSources()[0]->SetName("Saving A, edited");
        account->FindInvestment()->SetName("Fund, edited");
        EXPECT_EQ(NamesIn(first), kFirstPlan) << "editing the copy changes no list";
        // Replace takes the copy by reference: the copy stays with the test for the later steps,
        // and the original stays where it was, so original.asset and original.account can be used
        // for a second Replace.
        first.assets.Replace(*original.asset, *asset);
        first.accounts.Replace(*original.account, *account);
        // Differs from kFirstPlan in the three edited names only; the count of seven and the order
        // stay the same.
        const Names replaced = {"asset: Cottage",       "loan: First loan",          "loan: Second loan, edited",
                                "account: Savings",     "expense: Saving A, edited", "expense: Saving B",
                                "holding: Fund, edited"};
        EXPECT_EQ(NamesIn(first), replaced);
        first.assets.Replace(*original.asset, *asset);
        first.accounts.Replace(*original.account, *account);
        EXPECT_EQ(NamesIn(first), replaced) << "replacing again doubles nothing";
        EXPECT_TRUE(NamesIn(other).empty());

        // Added to the first plan, the copy brings its parts once.
        asset->SetName("Cottage copy");
        // New names tell the copy's parts from the original's in the list below. Some names are
        // left alone, so "Savings", "Second loan, edited" and "Saving A, edited" are each expected
        // twice.
        asset->GetFirstLoan()->SetName("First loan (copy)");
        account->GetSources()[1]->SetName("Saving B (copy)");
        account->FindInvestment()->SetName("Fund (copy)");
        first.assets.Add(std::move(asset));
        first.accounts.Add(std::move(account));
        // Seven names become fourteen. Within each list the copy's entries follow the original's,
        // so the loans go from two to four with the copy's pair last.
        EXPECT_EQ(NamesIn(first),
                  (Names{"asset: Cottage", "asset: Cottage copy", "loan: First loan", "loan: Second loan, edited",
                         "loan: First loan (copy)", "loan: Second loan, edited", "account: Savings", "account: Savings",
                         "expense: Saving A, edited", "expense: Saving B", "expense: Saving A, edited",
                         "expense: Saving B (copy)", "holding: Fund, edited", "holding: Fund (copy)"}));
        EXPECT_TRUE(NamesIn(other).empty());

        // The original goes with its own parts; the copy's stay.
        first.assets.RemoveAt(0);
        first.accounts.RemoveAt(0);
        // Seven of the fourteen names are left, among them every one marked "(copy)". Of the two
        // loans named "Second loan, edited" one stays, so parts go with their owner and not by
        // name.
        EXPECT_EQ(NamesIn(first), (Names{"asset: Cottage copy", "loan: First loan (copy)", "loan: Second loan, edited",
                                         "account: Savings", "expense: Saving A, edited", "expense: Saving B (copy)",
                                         "holding: Fund (copy)"}));
        EXPECT_TRUE(NamesIn(other).empty());
    }
}

}  // namespace
