/*
 * Checks a contribution made of five child parts: the employee's pre-tax and after-tax shares, two
 * employer matches and an employer gift. Most tests set the shares on a salary of 50,000, call
 * BuildEffects to file yearly flows in a plan, and read those flows back by the part that
 * generated them. Employer money shows up twice, as an inflow and as a deposit among the outflows,
 * so both lists are checked. The remaining tests cover report rows, copying, and loading of
 * current and older stored blocks, including damaged ones.
 */
#include "tax/matching_contrib.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/audit_effect.h"
#include "core/cap.h"
#include "core/capped_amount.h"
#include "core/current_plan.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "plan/account.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "tax/benefit_plan.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/contribution_fixture.h"
#include "tests/tax/old_contribution_blocks.h"

namespace matching_contrib_test {

const CFlagSet kYours = EffKindsOwnerSelf();
// Employment salaries, as the old blocks write them.
const CFlagSet kSalary = CFlagSet::Of({0, 6, 8});
// Without growth a dollar cap stays at the amount set, so the expected flows can be worked out by
// hand.
const RateSpec kNoGrowth = RateSpec::FixedThousandths(0);

// The plan pays the first person a salary of 50,000 in 2024; contributions
// run through 2024 into the first person's tax-deferred portfolio.
class MatchingContrib : public ContributionTest {
protected:
    // The death date lies decades beyond the contribution's period. The salary carries the owner's
    // kinds as well as the employment kinds, matching the sets that the caps and the gift are
    // measured on.
    void SetUp() override {
        doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
        doc.GetInflowList().Add(MakeEffect(kSalary | kYours, CSDate(2024, 1), CSDate(2024, 12), 50000.0));
    }
    // The employee's share of salary, the match rate (its own limit the whole
    // salary) and the gift's share of salary.
    CMatchingContrib NewContribution(double share, double matchRate = 0.0, double gift = 0.0) {
        // The end date of January 2025 still gives 2024 as the one contribution year, because the
        // contribution runs in whole calendar years.
        CMatchingContrib contribution(kYours, CSDate(2024, 1), CSDate(2025, 1), &doc.yourTaxDeferred, share, kSalary);
        contribution.SetName("Plan");
        contribution.GetEmployerMatch()->SetMatchPercent(matchRate);
        // A limit of 100 % of salary keeps the match's own limit out of the way: a 10 % share with
        // a 0.5 rate gives 5,000 and 2,500 untouched. Tests about that limit replace it with a
        // lower one.
        contribution.GetEmployerMatch()->GetMatchCap().SetPctOfSalary(1.0, kYours | kSalary);
        contribution.GetEmployerGift()->SetPercent(gift);
        return contribution;
    }
    // The 2024 value of the part's first effect in the list; none without one.
    std::optional<double> Flow(EffectList list, const CEffGen* part) {
        // A part without an amount files no effect at all, so a missing flow is reported as
        // nullopt and not as 0.0. The index is checked at both ends before use, and the tests rely
        // on this difference between no flow and a flow of zero.
        CEffectA& effects = doc.GetEffectList(list);
        const int index = effects.FindByGenerator(part, 1, -1);
        if (index < 0 || index >= effects.GetSize()) return std::nullopt;
        return effects.GetEffect(index)->GetAtDate(CSDate(2024, 1)).Get();
    }
    std::optional<double> Deposit(const CEffGen* part) { return Flow(EffectList::Outflows, part); }
    std::optional<double> Income(const CEffGen* part) { return Flow(EffectList::Inflows, part); }
    // Needs a part whose outflow has been filed, since the index found is used directly. The year
    // counts as limited when the effect is a CAuditEffect whose reasons carry kReasonCapped for
    // 2024; an effect of another class gives false.
    bool LimitedIn2024(const CEffGen* part) {
        CEffectA& effects = doc.GetOutflowList();
        const auto* audit = dynamic_cast<const CAuditEffect*>(effects.GetEffect(effects.FindByGenerator(part, 1, -1)));
        return audit != nullptr && audit->GetReasons().TestBitAt(CSDate(2024, 1), kReasonCapped);
    }
    // Flattens the report into one list of cell texts, row by row, so a row with two cells adds
    // two entries. Sizes and positions in the expectations therefore count cells, not rows.
    std::vector<std::string> Rows(CMatchingContrib& contribution, uint16_t flags) {
        CReportDef report(81, flags);
        contribution.AddReportRows(report);
        std::vector<std::string> texts;
        for (int i = 0; i < report.GetRowCount(); ++i)
            for (const auto& cell : report.GetRow(i).cells) texts.push_back(cell.text);
        return texts;
    }
};

// Bytes of a matching block whose base holds the given children.
std::unique_ptr<CSuperFinObj> OldComposite(bool afterTaxMatch) {
    auto composite =
        std::make_unique<CSuperFinObj>("Old plan", CFlagSet::Of({4, 10}), CSDate(2024, 1), CSDate(2030, 1));
    const auto share = [](const CFlagSet& kinds, double percent) {
        return std::make_unique<CExpense>("Old plan", kinds, CSDate(2024, 1), CSDate(2030, 1), nullptr, nullptr,
                                          percent, kYours);
    };
    // The kinds given here are deliberately not those of a current match, so that a load can be
    // seen to replace them. The two limits differ as well: 0.06 is the match's own, 0.03 sits in
    // the amount's cap, and the tests can tell which of them survives.
    const auto match = [](const CFlagSet& kinds) {
        auto made = std::make_unique<CEmployerMatch>("Old match", kinds, CFlagSet::Of({1, 6}), CSDate(2024, 1),
                                                     CSDate(2030, 1), nullptr, 0.5, 0.06, kYours);
        // Older matches held a share-of-salary limit in their amount's cap.
        made->GetCappedAmt()->SetCapFrom(CCap(nullptr, std::make_unique<CPctOfSalary>(0.03, kYours)));
        return made;
    };
    // The order of the Add calls fixes the child indexes that the stored block refers to: 0
    // pre-tax share, 1 after-tax share, 2 match, 3 gift and, when asked for, 4 after-tax match.
    // Changing the order would break the index cases further down.
    composite->GetChildren().Add(share(EffKindsPreTaxDeposits(), 0.04));
    composite->GetChildren().Add(share(EffKindsAfterTaxDeposits(), 0.0));
    composite->GetChildren().Add(match(CFlagSet::Of({0, 7})));
    composite->GetChildren().Add(
        std::make_unique<CEmployerGift>("Old gift", CSDate(2024, 1), CSDate(2030, 1), nullptr, 0.02, kSalary, kYours));
    if (afterTaxMatch) composite->GetChildren().Add(match(CFlagSet::Of({0, 7})));
    return composite;
}

TEST_F(MatchingContrib, MakesItsEmployerPartsWithTheirKindsNamesAndLinks) {
    CMatchingContrib contribution = NewContribution(0.05);
    CAccount account("Account");
    contribution.SetAccount(&account);
    // Two employee shares, two matches and one gift. The after-tax match exists from the start,
    // with a rate of zero.
    ASSERT_EQ(contribution.GetChildCount(), 5);
    struct Part {
        const CIncome* income;
        CFlagSet kinds;
        CFlagSet depositKinds;
        const char* name;
    };
    // The three parts share most of their kinds and are told apart by one flag in each set: 27, 28
    // or 29 on the income side and 18, 19 or 34 on the deposit side.
    for (const Part& part : {Part{contribution.GetEmployerMatch(), CFlagSet::Of({0, 4, 7, 27}),
                                  CFlagSet::Of({1, 4, 6, 18}), "Plan: Employer match"},
                             Part{contribution.GetAfterTaxMatch(), CFlagSet::Of({0, 4, 7, 28}),
                                  CFlagSet::Of({1, 4, 6, 19}), "Plan: After-tax match"},
                             Part{contribution.GetEmployerGift(), CFlagSet::Of({0, 4, 7, 29}),
                                  CFlagSet::Of({1, 4, 6, 34}), "Plan: Profit Sharing"}}) {
        SCOPED_TRACE(part.name);
        ASSERT_NE(part.income, nullptr);
        EXPECT_EQ(part.income->GetKinds(), part.kinds);
        EXPECT_EQ(part.income->GetOutflowKinds(), part.depositKinds);
        EXPECT_EQ(part.income->GetName(), part.name);
        EXPECT_EQ(part.income->GetLinkedAccount(), &account);
        EXPECT_EQ(part.income->GetSource1(), &doc.yourTaxDeferred);
        EXPECT_EQ(part.income->GetEffectiveStart(), CSDate(2024, 1)) << "whole calendar years";
    }
    EXPECT_EQ(contribution.GetPreTaxExpense()->GetName(), "Plan: Employee share");
    EXPECT_EQ(contribution.GetAfterTaxExpense()->GetName(), "Plan: After-tax");
    EXPECT_EQ(contribution.GetAfterTaxMatch()->GetMatchPercent().Get(), 0.0);
    EXPECT_EQ(contribution.AsMatching(), &contribution);
    EXPECT_TRUE(contribution.HasEmployerPart());

    EXPECT_FALSE(contribution.HasSeveralParts()) << "the employee's share alone";
    // HasSeveralParts looks at the amounts and not at the five children, which exist throughout.
    // The steps build on each other: share alone, share and gift, gift alone, then gift and match.
    contribution.GetEmployerGift()->SetPercent(0.03);
    EXPECT_TRUE(contribution.HasSeveralParts());
    contribution.SetPercent(0.0);
    EXPECT_FALSE(contribution.HasSeveralParts()) << "the gift alone";
    // The employee share is still zero here, so this match would pay nothing, yet its rate alone
    // is enough to make it count as a part beside the gift.
    contribution.GetEmployerMatch()->SetMatchPercent(0.5);
    EXPECT_TRUE(contribution.HasSeveralParts());

    // A new destination has to be handed on to the employer parts. Otherwise their deposits would
    // keep going into the first person's portfolio.
    contribution.SetDestinationPortfolio(&doc.spouseTaxDeferred);
    EXPECT_EQ(contribution.GetEmployerGift()->GetSource1(), &doc.spouseTaxDeferred);
    EXPECT_EQ(contribution.GetAfterTaxMatch()->GetSource1(), &doc.spouseTaxDeferred);
}

TEST_F(MatchingContrib, TheCombinedCapCutsTheYearsFlows) {
    struct Case {
        const char* what;
        double share, matchRate, gift;
        std::optional<double> dollarCap, percentCap;
        std::optional<double> employee, match, giftPaid;
    };
    const std::optional<double> none;
    // The lower of the two caps applies. The gift is taken from it first, and what is left is
    // shared between employee and match in proportion. With 5,000, 2,500 and a cap of 6,000 both
    // are scaled by 0.8, to 4,000 and 2,000. A gift of 2,000 leaves 4,000, which scales them by
    // 4,000 / 7,500 to 2,666.67 and 1,333.33. For the two caps, 9 % of salary is 4,500, below
    // 6,000, so the factor is 0.6.
    for (const Case& c : {
             Case{"no cap", 0.10, 0.5, 0.0, none, none, 5000.0, 2500.0, none},
             Case{"employee and match", 0.10, 0.5, 0.0, 6000.0, none, 4000.0, 2000.0, none},
             Case{"under the cap", 0.04, 0.5, 0.02, 6000.0, none, 2000.0, 1000.0, 1000.0},
             Case{"a share-of-salary cap", 0.10, 0.5, 0.0, none, 0.10, 3333.33, 1666.67, none},
             Case{"both caps, the share the lower", 0.10, 0.5, 0.0, 6000.0, 0.09, 3000.0, 1500.0, none},
             Case{"gift first, the rest shared", 0.10, 0.5, 0.04, 6000.0, none, 2666.67, 1333.33, 2000.0},
             Case{"a gift above the cap", 0.05, 0.0, 0.14, 6000.0, none, none, none, 6000.0},
             Case{"a gift alone", 0.0, 0.0, 0.14, 6000.0, none, none, none, 6000.0},
         }) {
        SCOPED_TRACE(c.what);
        CMatchingContrib contribution = NewContribution(c.share, c.matchRate, c.gift);
        contribution.SetPlan(&doc);
        // The caps go in before BuildEffects, which works out the cut. A case without caps leaves
        // the combined cap as the new contribution has it.
        CCap& cap = *contribution.GetCombinedCap();
        if (c.dollarCap) cap.Set(*c.dollarCap, CSDate(2024, 1), kNoGrowth, 0.0, 0.0);
        if (c.percentCap) cap.SetPercentAndFlags(*c.percentCap, kYours | kSalary);
        contribution.BuildEffects(doc);

        // Presence is compared before the amount, so a flow of zero does not pass for none. A gift
        // of 14 % is 7,000 and uses up the cap of 6,000, which leaves the employee without a flow.
        const auto near = [](std::optional<double> actual, std::optional<double> expected) {
            ASSERT_EQ(actual.has_value(), expected.has_value()) << "a flow, or none";
            if (expected) {
                EXPECT_NEAR(*actual, *expected, 0.01);
            }
        };
        near(Deposit(contribution.GetPreTaxExpense()), c.employee);
        near(Deposit(contribution.GetEmployerMatch()), c.match);
        near(Income(contribution.GetEmployerMatch()), c.match);
        near(Deposit(contribution.GetEmployerGift()), c.giftPaid);
        near(Income(contribution.GetEmployerGift()), c.giftPaid);
        // The contribution is destroyed at the end of this round while doc lives on, so its flows
        // are taken out of the plan's lists first.
        contribution.RemoveEffects();
    }
}

// Without a share there is no match either: with no gift, no part files a
// flow, and what an earlier build filed goes.
TEST_F(MatchingContrib, ARebuildWithoutAmountsTakesTheEarlierFlowsAway) {
    // The first build files 5,000 for the employee, 2,500 for the match and 1,000 for the gift.
    // The assertions below make sure that there is something for the rebuild to remove.
    CMatchingContrib contribution = NewContribution(0.10, 0.5, 0.02);
    contribution.SetPlan(&doc);
    contribution.BuildEffects(doc);
    ASSERT_TRUE(Deposit(contribution.GetPreTaxExpense()).has_value());
    ASSERT_TRUE(Income(contribution.GetEmployerMatch()).has_value());
    ASSERT_TRUE(Income(contribution.GetEmployerGift()).has_value());

    contribution.SetPercent(0.0);
    contribution.GetEmployerGift()->SetPercent(0.0);
    // The match rate stays at 0.5, but half of a zero share is nothing. The rebuild flag is set
    // after the amounts have changed and before the second build.
    contribution.MarkDirty(CEffGen::kFlagRebuild);
    contribution.BuildEffects(doc);
    // The parts are of three different classes, so the casts to the common base are needed for the
    // braced list to have one element type.
    for (const CEffGen* part : {static_cast<const CEffGen*>(contribution.GetPreTaxExpense()),
                                static_cast<const CEffGen*>(contribution.GetEmployerMatch()),
                                static_cast<const CEffGen*>(contribution.GetEmployerGift())}) {
        EXPECT_FALSE(Deposit(part).has_value()) << part->GetName();
        EXPECT_FALSE(Income(part).has_value()) << part->GetName();
    }
}

// With the employee share the only part with an amount, the rebuild files
// its flow alone, last of the outflows, and the other parts' earlier flows go.
TEST_F(MatchingContrib, ARebuildWithTheEmployeeShareAloneTakesTheOtherPartsFlowsAway) {
    CMatchingContrib contribution = NewContribution(0.10, 0.5, 0.02);
    contribution.SetPlan(&doc);
    contribution.BuildEffects(doc);
    ASSERT_TRUE(Income(contribution.GetEmployerMatch()).has_value());
    ASSERT_TRUE(Income(contribution.GetEmployerGift()).has_value());

    contribution.GetEmployerMatch()->SetMatchPercent(0.0);
    contribution.GetEmployerGift()->SetPercent(0.0);
    contribution.MarkDirty(CEffGen::kFlagRebuild);
    contribution.BuildEffects(doc);
    // Without the match and the gift the full 10 % of 50,000 is paid. An optional compared with a
    // number is unequal when empty, so this also fails if the flow is missing.
    EXPECT_EQ(Deposit(contribution.GetPreTaxExpense()), 5000.0);
    // The upper bound is the index of the last outflow. The generator found there has to be the
    // employee's share, which shows that its flow was filed again at the end of the list.
    const CEffectA& outflows = doc.GetOutflowList();
    EXPECT_EQ(outflows.GetEffect(outflows.GetUpperBound())->GetGenerator(), contribution.GetPreTaxExpense());
    for (const CEffGen* part : {static_cast<const CEffGen*>(contribution.GetEmployerMatch()),
                                static_cast<const CEffGen*>(contribution.GetEmployerGift())}) {
        EXPECT_FALSE(Deposit(part).has_value()) << part->GetName();
        EXPECT_FALSE(Income(part).has_value()) << part->GetName();
    }
}

TEST_F(MatchingContrib, ASalaryCeilingLimitsTheSharesOfSalaryTheMatchAndTheGift) {
    // Only a plan file gives a contribution a salary ceiling.
    CMatchingContrib stored = NewContribution(0.10, 0.5, 0.04);
    // On the full salary this limit would allow 50 % x 6 % x 50,000 = 1,500. The ceiling of 40,000
    // has to bring it down further, to 1,200.
    stored.GetEmployerMatch()->GetMatchCap().SetPctOfSalary(0.06, kYours | kSalary);
    CAccount account("Account");
    CIndexedAmt ceiling(40000.0, CSDate(2024, 1), kNoGrowth, 0.0, 0.0);
    CSuperFinObj parts(stored);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        // The children come from a contribution built in the current way, so the after-tax match
        // is at index 3 and the gift at 4. OldComposite has these two the other way round.
        WriteOldMatching(ar, parts, {.version = 5, .account = &account, .salaryCeiling = &ceiling},
                         {.version = 4, .matchIndex = 2, .giftIndex = 4, .afterTaxMatchIndex = 3});
    });
    CMatchingContrib contribution;
    Load(bytes, contribution);
    ASSERT_NE(contribution.GetSalaryCeiling(), nullptr);
    contribution.BuildEffects(doc);
    // 10 % of the ceiling; the match's own limit (1,500) held to 50 % x 6 %
    // of the ceiling; 4 % of the ceiling.
    EXPECT_NEAR(Deposit(contribution.GetPreTaxExpense()).value_or(-1.0), 4000.0, 0.01);
    EXPECT_NEAR(Deposit(contribution.GetEmployerMatch()).value_or(-1.0), 1200.0, 0.01);
    EXPECT_NEAR(Income(contribution.GetEmployerMatch()).value_or(-1.0), 1200.0, 0.01);
    EXPECT_NEAR(Deposit(contribution.GetEmployerGift()).value_or(-1.0), 1600.0, 0.01);
    contribution.RemoveEffects();
}

TEST_F(MatchingContrib, CutYearsAreFlaggedAsLimitedAndReported) {
    CMatchingContrib contribution = NewContribution(0.10, 0.5, 0.0);
    // Employee and match together come to 7,500, so the cap of 6,000 cuts both, and both have to
    // carry the flag for 2024.
    contribution.GetCombinedCap()->Set(6000.0, CSDate(2024, 1), kNoGrowth, 0.0, 0.0);
    contribution.BuildEffects(doc);
    EXPECT_TRUE(LimitedIn2024(contribution.GetPreTaxExpense()));
    EXPECT_TRUE(LimitedIn2024(contribution.GetEmployerMatch()));

    // Flag 512 asks for the years in which a part was limited, and 1024 for the years in which it
    // was not. The year is given once for the employee's share and once for the match, each time
    // after the name and a heading.
    EXPECT_EQ(Rows(contribution, 512), (std::vector<std::string>{"Plan", "<322|%1|%2|%3|%4|%5>", "2024", "Plan",
                                                                 "<324|%1|%2|%3|%4|%5>", "2024"}));
    EXPECT_TRUE(Rows(contribution, 1024).empty()) << "the employee's share was limited in every year";
    contribution.RemoveEffects();

    // The same shares without a cap turn the two reports round: nothing under 512, and 2024 under
    // 1024.
    CMatchingContrib uncut = NewContribution(0.10, 0.5, 0.0);
    uncut.BuildEffects(doc);
    EXPECT_FALSE(LimitedIn2024(uncut.GetPreTaxExpense()));
    EXPECT_TRUE(Rows(uncut, 512).empty());
    EXPECT_EQ(Rows(uncut, 1024), (std::vector<std::string>{"Plan", "<322|%1|%2|%3|%4|%5>", "2024"}));
    uncut.RemoveEffects();
}

TEST_F(MatchingContrib, ReportsTheYearsOfItsPeriodWithoutAContribution) {
    // This test needs a plan with a table of reasons per year, so it builds its own and makes it
    // the current one in place of the fixture's doc. The scope object is declared after the plan
    // and is therefore destroyed before it.
    AuditedPlan plan;
    ScopedCurrentPlan current(&plan);
    plan.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
    // The table has to cover the contribution's years, because the build marks the years paid in
    // it and the report reads it back.
    plan.reasons.SetRange(CSDate(2024, 1), CSDate(2030, 12));
    // The salary, and with it the contribution, stops after 2025.
    plan.GetInflowList().Add(MakeEffect(kSalary | kYours, CSDate(2024, 1), CSDate(2025, 12), 50000.0));
    CMatchingContrib contribution(kYours, CSDate(2024, 1), CSDate(2028, 1), &plan.yourTaxDeferred, 0.05, kSalary);
    contribution.SetName("Plan");
    contribution.BuildEffects(plan);
    // The period covers 2024 to 2027 and the salary pays for 2024 and 2025, which leaves 2026 and
    // 2027. Consecutive years are told as one range.
    EXPECT_EQ(Rows(contribution, 64), (std::vector<std::string>{"Plan", "<21|2026|2027|||>"}))
        << "not 2028: it runs in whole years and ends in January";
    EXPECT_TRUE(plan.reasons.TestBitAt(CSDate(2025, 1), 1)) << "the years it paid in";

    // A year with a reason of its own is not told.
    plan.reasons.ElementForDate(CSDate(2026, 1)).SetFlag(15, true);
    EXPECT_EQ(Rows(contribution, 64), (std::vector<std::string>{"Plan", "2027"}));
    contribution.RemoveEffects();
}

TEST_F(MatchingContrib, InARapidoPlanItsEmployerPartsEndWithItsOwner) {
    doc.rapido = true;
    doc.SetEventDate(event_date::kYouRetire, CSDate(2035, 1));
    CMatchingContrib contribution = NewContribution(0.05, 0.5, 0.02);
    contribution.SetPlan(&doc);  // the plan's broadcast reaches the plan's own objects
    // The contribution was made to end in January 2025. The event is passed in directly, and the
    // contribution has to take the retirement date as its end and give the same end to its
    // employer parts.
    contribution.OnPlanEvent(kEventDateMoved, EventDateMove{event_date::kYouRetire, CSDate()});
    EXPECT_EQ(contribution.GetEndDate().Resolve(doc.GetEventDateSource()), CSDate(2035, 1));
    // The end is compared after resolving it against the plan's event dates, so it does not matter
    // here whether a part stores a fixed date or a reference to the event.
    for (const CFinObj* part : {static_cast<const CFinObj*>(contribution.GetEmployerMatch()),
                                static_cast<const CFinObj*>(contribution.GetAfterTaxMatch()),
                                static_cast<const CFinObj*>(contribution.GetEmployerGift())})
        EXPECT_EQ(part->GetEndDate().Resolve(doc.GetEventDateSource()), CSDate(2035, 1)) << part->GetName();
}

TEST_F(MatchingContrib, SummarisesItsEmployerParts) {
    CMatchingContrib contribution = NewContribution(0.05, 0.5, 0.03);
    contribution.GetEmployerMatch()->GetMatchCap().SetPctOfSalary(0.06, kYours | kSalary);
    const std::vector<std::string> rows = Rows(contribution, kReportDetailRows);
    // Three cells for the employee's share and two each for the match and the gift. The after-tax
    // match has a rate of zero and adds none.
    ASSERT_EQ(rows.size(), 7u) << "the employee's share, the match, the gift";
    EXPECT_EQ(rows[3], "<114|%1|%2|%3|%4|%5>");
    // The rate and the limit are shown in percent: 0.5 becomes 50.0 and 0.06 becomes 6.0.
    EXPECT_EQ(rows[4], "<117|50.0|6.0|||>");
    EXPECT_EQ(rows[5], "<119|%1|%2|%3|%4|%5>");
    EXPECT_EQ(rows[6], "<113|3.0||||>");

    // A limit in dollars replaces the one in percent of salary, and the match's row then uses a
    // different text, 118 instead of 117. With the gift at zero its two cells drop out, from seven
    // to five.
    contribution.GetEmployerMatch()->GetMatchCap().SetToday(1500.0, kNoGrowth, 0.0, 0.0);
    contribution.GetEmployerGift()->SetPercent(0.0);
    const std::vector<std::string> dollars = Rows(contribution, kReportDetailRows);
    ASSERT_EQ(dollars.size(), 5u) << "no gift row";
    EXPECT_EQ(dollars[4].substr(0, 9), "<118|50.0");
}

TEST_F(MatchingContrib, CopiesCloneTheEmployerPartsAndTheCap) {
    CMatchingContrib contribution = NewContribution(0.05, 0.5, 0.03);
    contribution.GetCombinedCap()->Set(6000.0, CSDate(2024, 1), kNoGrowth, 0.0, 0.0);
    const CMatchingContrib copy(contribution);
    ASSERT_NE(copy.GetEmployerMatch(), nullptr);
    // The pointers must differ while the values agree. A shared part or cap would let a change to
    // the copy reach the original, and two owners would hold the same object.
    EXPECT_NE(copy.GetEmployerMatch(), contribution.GetEmployerMatch());
    EXPECT_DOUBLE_EQ(copy.MatchRate().Get(), 0.5);
    EXPECT_NE(copy.GetCombinedCap()->GetAmountCap(), contribution.GetCombinedCap()->GetAmountCap());

    // Assignment takes another path than the copy constructor, because the target already exists
    // and may lack parts that the source has. The rates and the cap's amount have to arrive as
    // well.
    CMatchingContrib assigned;
    assigned = copy;
    ASSERT_NE(assigned.GetEmployerGift(), nullptr) << "parts it lacked are added";
    ASSERT_NE(assigned.GetAfterTaxMatch(), nullptr);
    EXPECT_DOUBLE_EQ(assigned.GiftRate().Get(), 0.03);
    ASSERT_NE(assigned.GetCombinedCap()->GetAmountCap(), nullptr);
    EXPECT_DOUBLE_EQ(assigned.GetCombinedCap()->GetAmountCap()->GetAmount().Get(), 6000.0);
}

TEST_F(MatchingContrib, RoundTripsByteForByte) {
    CMatchingContrib contribution = NewContribution(0.05, 0.5, 0.03);
    CAccount account("Account");
    contribution.SetAccount(&account);
    contribution.GetCombinedCap()->Set(6000.0, CSDate(2024, 1), kNoGrowth, 0.0, 0.0);
    const Bytes first = StoreBytes([&](CArchive& ar) { contribution.Serialize(ar); });
    CMatchingContrib loaded;
    Load(first, loaded);
    ASSERT_NE(loaded.GetEmployerMatch(), nullptr);
    EXPECT_DOUBLE_EQ(loaded.MatchRate().Get(), 0.5);
    EXPECT_DOUBLE_EQ(loaded.GiftRate().Get(), 0.03);
    // The link is restored to the account object that the loaded contribution itself refers to,
    // not to a second copy of it.
    EXPECT_EQ(loaded.GetEmployerGift()->GetLinkedAccount(), loaded.GetAccount());
    ASSERT_NE(loaded.GetCombinedCap()->GetAmountCap(), nullptr);
    // Reading a contribution must not add the account it brings along to the plan's own list.
    EXPECT_EQ(doc.accounts.GetSize(), 0);
    // Storing the loaded object again shows up a field that is lost or altered in reading, even
    // one that has no expectation above.
    EXPECT_TRUE(SameBytes(first, StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); })));
}

TEST_F(MatchingContrib, OlderVersionsGetAnAfterTaxMatchAndTheirKindsAgain) {
    CAccount account("Account");
    // Version 1 stands for blocks without an after-tax match and version 3 for blocks that have
    // one. Both must end up with five children.
    for (uint8_t version : {uint8_t{1}, uint8_t{3}}) {
        SCOPED_TRACE(version);
        auto composite = OldComposite(version >= 2);
        const Bytes bytes = StoreBytes([&](CArchive& ar) {
            WriteOldMatching(ar, *composite, {.version = 5, .account = &account}, {.version = version});
        });
        CMatchingContrib loaded;
        Load(bytes, loaded);
        ASSERT_EQ(loaded.GetChildCount(), 5);
        const CEmployerMatch* afterTaxMatch = loaded.GetAfterTaxMatch();
        ASSERT_NE(afterTaxMatch, nullptr);
        // The match added for version 1 gets a rate of zero, so an old plan does not start paying
        // more. The stored one keeps its 0.5.
        EXPECT_DOUBLE_EQ(afterTaxMatch->GetMatchPercent().Get(), version == 1 ? 0.0 : 0.5);
        // The stored kinds were {0, 7} and {1, 6}. Loading replaces them with the sets a newly
        // made contribution has, so old and new parts are treated alike.
        EXPECT_EQ(afterTaxMatch->GetKinds(), CFlagSet::Of({0, 4, 7, 28}));
        EXPECT_EQ(afterTaxMatch->GetOutflowKinds(), CFlagSet::Of({1, 4, 6, 19}));
        const CEmployerMatch* match = loaded.GetEmployerMatch();
        EXPECT_EQ(match->GetKinds(), CFlagSet::Of({0, 4, 7, 27}));
        EXPECT_EQ(match->GetOutflowKinds(), CFlagSet::Of({1, 4, 6, 18}));
        const CCap* amountCap = match->GetCappedAmt()->GetCap();
        // The 3 % limit that OldComposite put in the amount's cap has to be gone, whether the
        // whole cap went or just its percentage part.
        EXPECT_TRUE(amountCap == nullptr || amountCap->GetPercentCap() == nullptr);
        EXPECT_DOUBLE_EQ(loaded.MatchLimit(*match).Get(), 0.06) << "its own limit stays";
        EXPECT_EQ(loaded.GetEmployerGift()->GetOutflowKinds(), CFlagSet::Of({1, 4, 6, 34}));
    }
}

TEST_F(MatchingContrib, AnEmployerPartIndexOutsideTheChildrenOrOfAnotherClassIsRefused) {
    CAccount account("Account");
    struct Case {
        const char* what;
        OldMatching fields;
        CArchiveException::Cause cause;
    };
    // Two kinds of damage are told apart. An index outside the children, or one child claimed for
    // two parts, gives badIndex, while a valid index that leads to an object of the wrong class
    // gives badClass. In OldComposite 0 is an expense, 2 the match and 3 the gift.
    for (const Case& c : {
             Case{"match outside", {.version = 4, .matchIndex = 7}, CArchiveException::badIndex},
             Case{"gift negative", {.version = 4, .giftIndex = -3}, CArchiveException::badIndex},
             Case{"gift naming an expense", {.version = 4, .giftIndex = 0}, CArchiveException::badClass},
             Case{"match naming the gift", {.version = 4, .matchIndex = 3}, CArchiveException::badClass},
             Case{"one match twice", {.version = 4, .afterTaxMatchIndex = 2}, CArchiveException::badIndex},
         }) {
        SCOPED_TRACE(c.what);
        auto composite = OldComposite(true);
        const Bytes bytes = StoreBytes(
            [&](CArchive& ar) { WriteOldMatching(ar, *composite, {.version = 5, .account = &account}, c.fields); });
        CMatchingContrib loaded;
        // EXPECT_THROW would check the exception's type alone. Catching it by hand lets the cause
        // be compared too, and ADD_FAILURE covers a load that goes through.
        try {
            Load(bytes, loaded);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }

    CMatchingContrib contribution = NewContribution(0.05, 0.5);
    contribution.SetAccount(&account);
    Bytes bytes = StoreBytes([&](CArchive& ar) { contribution.Serialize(ar); });
    // A current block that ends five bytes early must be refused as well, although its indexes are
    // in order.
    bytes.resize(bytes.size() - 5);
    CMatchingContrib truncated;
    EXPECT_THROW(Load(bytes, truncated), CArchiveException);
}

}  // namespace matching_contrib_test
