// The accounts pages' rules without windows: the entries' order walked both
// ways for every kind of account, the plan-type list, the register's
// filter, whom a new account is offered to, the default names, and the
// messages of a refused period or limit.

#include "pages/model/account_entry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "plan/info.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace account_entry_test {

using AccountOwnersOffered = SampleCouplePlan;

// One kind of account and the panels its entry must pass through, in forward order from panel 0.
struct Walk {
    const char* what;
    // In the table the second number matters only when the first is 0: it then tells the plan
    // types apart, such as 1 and 2 for the two RPP kinds.
    AccountShape shape;
    std::vector<int> panels;
};

TEST(AccountEntry, EachKindOfAccountWalksItsEntriesForwardAndBack) {
    // Panel numbers are names, not positions: an RRSP goes from 5 to 4, so the order cannot be
    // found by counting up.
    const Walk walks[] = {
        {"investment account", {1, 0}, {0, 7, 8}},
        {"bank savings", {2, 0}, {0, 7, 9}},
        {"savings bonds", {3, 0}, {0, 7, 9}},
        {"RRSP", {0, 0}, {0, 1, 5, 4, 8}},
        {"RPP defined contribution", {0, 1}, {0, 1, 10, 2, 4, 8}},
        {"RPP defined benefit", {0, 2}, {0, 1, 10, 3}},
        {"DPSP", {0, 3}, {0, 1, 6, 8}},
        {"RESP", {0, 4}, {0, 1, 11, 12, 8}},
    };
    for (const Walk& walk : walks) {
        // Follows the steps from panel 0 until a negative number says there is no next one,
        // collecting each panel on the way.
        std::vector<int> forward{0};
        while (NextAccountPanel(forward.back(), walk.shape) >= 0)
            forward.push_back(NextAccountPanel(forward.back(), walk.shape));
        EXPECT_EQ(forward, walk.panels) << walk.what;
        // Starts from the expected last panel, so a fault in the forward walk does not upset this
        // one. For an RESP it gathers 8, 12, 11, 1, 0, which is reversed before comparing.
        std::vector<int> back{walk.panels.back()};
        while (PreviousAccountPanel(back.back(), walk.shape) >= 0)
            back.push_back(PreviousAccountPanel(back.back(), walk.shape));
        EXPECT_EQ(std::vector<int>(back.rbegin(), back.rend()), walk.panels) << walk.what;
    }
}

TEST(AccountEntry, ThePlanTypeListJoinsBothRppKindsInOneEntry) {
    for (int16_t type = 0; type <= 4; ++type)
        EXPECT_EQ(PlanTypeOfListIndex(PlanTypeListIndex(type), type == 2), type) << type;
    // Types 1 and 2 share one list entry, so the index alone cannot be turned back into a type.
    // That is why the round trip above passes a second argument, true only for type 2.
    EXPECT_EQ(PlanTypeListIndex(1), PlanTypeListIndex(2));
    EXPECT_EQ(PlanDescriptionId(2), PlanDescriptionId(1));
    // The same panel has different help depending on the account's shape, so both the panel and
    // the shape must be passed.
    EXPECT_EQ(AccountPanelHelp(kAcctEmployer, {0, 1}), 0xFA94u);
    EXPECT_EQ(AccountPanelHelp(kAcctEmployer, {0, 0}), 0xFA4Eu);
    EXPECT_EQ(AccountPanelHelp(kAcctBalance, {2, 0}), 0x702D1u);
    EXPECT_EQ(AccountPanelHelp(kAcctBalance, {3, 0}), 0x702D2u);
}

TEST(AccountEntry, TheRegisterHidesAnAccountOutOfUseOrWithoutABalance) {
    // Both conditions must hold; failing either one is enough to hide the account.
    EXPECT_TRUE(IsListedAccount(true, true));
    EXPECT_FALSE(IsListedAccount(false, true));
    EXPECT_FALSE(IsListedAccount(true, false));
}

// The sample couple (January 2026): a new account is offered to the
// people the plan has, each while alive.
TEST_F(AccountOwnersOffered, OnlyThePeopleThePlanHasWhileTheyLive) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(CInfo&);
        bool you;
        bool spouse;
    };
    const Case cases[] = {
        {"the couple", [](CInfo&) {}, true, true},
        {"a single plan", [](CInfo& i) { i.SetHasSpouse(0); }, true, false},
        {"the spouse died in 2025", [](CInfo& i) { i.SetSpouseDeathAge(32); }, true, false},
        {"the first person died in 2025", [](CInfo& i) { i.SetYourDeathAge(34); }, false, true},
        {"the spouse retired", [](CInfo& i) { i.SetSpouseBirthDate("1/1950"); }, true, true},
    };
    for (const Case& c : cases) {
        // Each case changes its own copy, so a death or a missing spouse does not carry over into
        // the next one.
        CInfo people = doc.GetInfo();
        c.change(people);
        const AccountOwners owners = NewAccountOwners(people, TodaySDate());
        EXPECT_EQ(owners.you, c.you) << c.what;
        EXPECT_EQ(owners.spouse, c.spouse) << c.what;
    }
}

TEST(AccountEntry, ANewAccountTakesTheFirstFreeNumberAndNamesAreTrimmed) {
    // The gap at 2 must be filled, rather than numbering on from the highest to 4.
    std::set<std::string> names{"Account 1", "Account 3"};
    const auto taken = [&](const std::string& name) { return names.count(name) > 0; };
    EXPECT_EQ(DefaultAccountName("Account %1", taken), "Account 2");
    names.clear();
    EXPECT_EQ(DefaultAccountName("Account %1", taken), "Account 1");
    // Trimming also cuts at the first line break, so pasted text of several lines keeps only its
    // first. A name of nothing but blanks becomes empty.
    EXPECT_EQ(TrimAccountName(" \tSavings \r\nsecond line"), "Savings");
    EXPECT_EQ(TrimAccountName(" \t "), "");
}

TEST(AccountEntry, APeriodsCodeNamesItsMessageAndColumn) {
    struct Case {
        int16_t code;
        bool resp;
        uint32_t message;
        int column;
    };
    // Code 5 appears twice because its message depends on the RESP flag, 50179 with it and 50213
    // without, while its column stays 2.
    const Case cases[] = {{1, false, 6945, 1}, {2, false, 6946, 2}, {3, false, 6958, 1},
                          {4, true, 50178, 1}, {5, true, 50179, 2}, {5, false, 50213, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(PeriodCheckMessage(c.code, c.resp), c.message) << c.code;
        EXPECT_EQ(PeriodCheckColumn(c.code), c.column) << c.code;
    }
    // Code 0 stands for an accepted period and has no message.
    EXPECT_EQ(PeriodCheckMessage(0, false), 0u);
}

TEST(AccountEntry, ALimitBelowThePlannedOrTheEmployersShareIsRefused) {
    struct Case {
        const char* what;
        LimitChange change;
        // The message of the refusal, or 0 when the limit is accepted.
        uint32_t message;
    };
    // The planned amount is in the unit of the form: 0.05 for percent, 6000 for dollars. A limit
    // equal to it passes, and only a lower one is refused, as 5000 against 6000. In dollar form a
    // percentage of 0.02 is still refused against the employer's 0.03.
    const Case cases[] = {
        {"percent form, below planned", {true, false, 0.04, 0, 0.05, 0.03}, 6134},
        {"percent form, at planned", {true, false, 0.05, 0, 0.05, 0.03}, 0},
        {"dollar form, below the gift", {true, true, 0.02, 6000, 6000, 0.03}, 6135},
        {"dollar form, above the gift", {true, true, 0.04, 6000, 6000, 0.03}, 0},
        {"dollars below planned", {false, true, 0.18, 5000, 6000, 0}, 6132},
        {"dollars at planned", {false, true, 0.18, 6000, 6000, 0}, 0},
        {"dollars in percent form", {false, false, 0.18, 10, 0.05, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckLimitChange(c.change), c.message) << c.what;
}

}  // namespace account_entry_test
