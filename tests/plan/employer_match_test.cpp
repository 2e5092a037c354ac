/*
 * Checks how an employer's match or gift is derived from a contribution or a salary, and how both
 * are fitted under a yearly limit. SetFromContribution has to run before MakeEffect, as it turns
 * the contribution into the match's own amount and cap. The fitting methods change the series
 * passed to them in place, so the tests build new one-year series for each case and compare both
 * the amount and the mark that says it was cut. The storage test covers round trips, cloning and
 * the version 1 match block.
 */
#include "plan/employer_match.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/audit_effect.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "income_fixture.h"
#include "old_blocks.h"
#include "plan/employer_gift.h"
#include "plan/salary.h"
#include "tests/core/archive_test_util.h"

namespace {

const CFlagSet kSelf = EffKindsOwnerSelf();
// These sets name no owner. The constructor adds the owner's kinds, so the tests expect each set
// joined with kSelf.
const CFlagSet kMatchKinds = CFlagSet::Of({0, 7, 27});
const CFlagSet kMatchOutflows = CFlagSet::Of({1, 6, 34});

// A year's amount of a series that records its reasons, as a contribution
// builds them.
struct Year {
    double amount;
    bool cut;
};

// One year, 2025, of a series holding the amount.
std::unique_ptr<CAuditEffect> OneYear(double amount) {
    // January to December of one year gives a single entry, so index 0 is the whole series.
    auto series =
        std::make_unique<CAuditEffect>("", CFlagSet(), CSDate(2025, 1), CSDate(2025, 12), nullptr, nullptr, nullptr);
    series->SetAt(0, amount);
    return series;
}

::testing::AssertionResult Holds(const CAuditEffect& series, Year expected) {
    // Half a cent of tolerance lets expectations be written to two decimals, such as 6,666.67 for
    // two thirds of 10,000. The cut mark must agree as well, since an amount can be right for the
    // wrong reason.
    const double found = series[0].Get();
    const bool cut = series.GetReasons().At(0).TestBit(kReasonCapped);
    if (std::fabs(found - expected.amount) > 0.005 || cut != expected.cut)
        return ::testing::AssertionFailure() << found << (cut ? " cut" : " kept") << ", expected " << expected.amount
                                             << (expected.cut ? " cut" : " kept");
    return ::testing::AssertionSuccess();
}

class EmployerMatch : public IncomeTest {
protected:
    // The first person earns 100,000 a year in 2024-2026.
    void AddSalary() {
        CSalary* salary =
            AddIncome(std::make_unique<CSalary>("Job", kSelf, CSDate(2024, 1), CSDate(2026, 12), 100000.0));
        // Without growth the salary stays at 100,000 in each year, so percentages give the same
        // amount throughout. Building the effects puts the salary into the plan before a match is
        // worked out from it.
        salary->SetAmount(100000.0, kNoGrowth);
        salary->BuildEffects(doc);
    }
    // The employer pays 50 % of the contribution. The cap percent limits the share of salary that
    // is matched, not the match itself.
    CEmployerMatch Match(double capPercent) const {
        return CEmployerMatch("Match", kMatchKinds, kMatchOutflows, CSDate(2024, 1), CSDate(2026, 12), nullptr, 0.5,
                              capPercent, kSelf);
    }
};

TEST_F(EmployerMatch, HalfOfFourPercentOfSalaryLimitedByTheCap) {
    AddSalary();
    const CCappedAmt contribution(std::make_unique<CPctOfSalary>(0.04, kSelf));
    struct Case {
        double capPercent;
        double yearly;
        bool cut;
    };
    // The contribution is 4 % of salary, so the match is 2 %, or 2,000. A 10 % cap leaves it
    // alone; a 3 % cap allows 0.5 x 3 % x 100,000 = 1,500 and marks the year as cut.
    for (const Case& c : {Case{0.10, 2000.0, false}, Case{0.03, 1500.0, true}}) {
        SCOPED_TRACE(c.capPercent);
        CEmployerMatch match = Match(c.capPercent);
        EXPECT_EQ(match.GetKinds(), kMatchKinds | kSelf);
        EXPECT_EQ(match.GetOutflowKinds(), kMatchOutflows | kSelf);
        match.SetFromContribution(contribution, kSelf);
        ASSERT_NE(match.GetPctOfSalary(), nullptr);
        EXPECT_DOUBLE_EQ(match.GetPctOfSalary()->GetPercent().Get(), 0.02);
        const auto effect = match.MakeEffect(doc, CSDate(), CSDate());
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(SameYears(*effect, 2024, {c.yearly, c.yearly, c.yearly}));
        // The reasons exist only on an audited series, so the cast also checks which type
        // MakeEffect returned. Index 1 is 2025.
        const auto* audited = dynamic_cast<const CAuditEffect*>(effect.get());
        ASSERT_NE(audited, nullptr);
        EXPECT_EQ(audited->GetReasons().At(1).TestBit(kReasonCapped), c.cut);
    }
}

TEST_F(EmployerMatch, DollarContributionAndItsCap) {
    CCappedAmt contribution(std::make_unique<CIndexedAmt>(6000.0, CSDate(2024, 1), kNoGrowth, 0.0, 0.0));
    // The 50 % applies to each part of the contribution: 6,000 becomes 3,000, and the cap's 2,000,
    // step of 100 and threshold of 500 become 1,000, 50 and 250. The 3 % of salary given to the
    // match is replaced, which is why its cap percent reads 0 afterwards.
    contribution.EnsureCap(2000.0, CSDate(2024, 1), kNoGrowth, 100.0, 500.0);
    CEmployerMatch match = Match(0.03);
    match.SetFromContribution(contribution, kSelf);
    ASSERT_NE(match.GetIndexedAmt(), nullptr);
    EXPECT_EQ(match.GetIndexedAmt()->GetAmount(), 3000.0);
    const CIndexedAmt* cap = match.GetMatchCap().AsIndexedAmt();
    ASSERT_NE(cap, nullptr) << "the contribution's dollar cap becomes the match cap";
    EXPECT_EQ(cap->GetAmount(), 1000.0);
    EXPECT_EQ(cap->GetStep(), 50.0);
    EXPECT_EQ(cap->GetThreshold(), 250.0);
    EXPECT_EQ(match.GetCapPercent(), 0.0);

    // A dollar cap is compared over whole years: a first year of 9 months
    // holds 9/12 of the capped amount.
    CEmployerMatch late("Match", kMatchKinds, kMatchOutflows, CSDate(2024, 4), CSDate(2025, 12), nullptr, 0.5, 0.0,
                        kSelf);
    // The match is built with a cap of 0 and takes the 1,000 from the contribution here. For 2024
    // that gives 1,000 x 9/12 = 750, and for 2025 the full 1,000.
    late.SetFromContribution(contribution, kSelf);
    const auto effect = late.MakeEffect(doc, CSDate(), CSDate());
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(SameYears(*effect, 2024, {750.0, 1000.0}));
}

TEST_F(EmployerMatch, FitToLimit) {
    struct Case {
        double contribution;
        double match;
        Year contributionAfter;
        Year matchAfter;
        const char* why;
    };
    // With a 50 % match, contribution c and match c/2 fill 10,000 at c = 6,666.67. In the second
    // case the match is already held at 1,000, below that share, so only the contribution gives
    // way: 10,000 - 1,000 = 9,000.
    const Case cases[] = {
        {9000.0, 4500.0, {6666.67, true}, {3333.33, true}, "both cut to share the limit"},
        {9500.0, 1000.0, {9000.0, true}, {1000.0, false}, "a match its cap holds low keeps its amount"},
        {6000.0, 3000.0, {6000.0, false}, {3000.0, false}, "within the limit"},
    };
    const CEmployerMatch match = Match(0.10);
    const auto limit = OneYear(10000.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The total must start as the sum of contribution and match, because the fitting compares
        // it with the limit and then brings it down. The copy starts equal to the match and must
        // follow it.
        auto combined = OneYear(c.contribution + c.match);
        auto contribution = OneYear(c.contribution);
        auto matched = OneYear(c.match);
        auto copy = OneYear(c.match);
        match.FitToLimit(0.0, *limit, *combined, *contribution, *matched, *copy);
        EXPECT_TRUE(Holds(*contribution, c.contributionAfter));
        EXPECT_TRUE(Holds(*matched, c.matchAfter));
        EXPECT_TRUE(Holds(*copy, c.matchAfter));
        EXPECT_NEAR((*combined)[0].Get(), c.contributionAfter.amount + c.matchAfter.amount, 0.01);
    }
}

TEST_F(EmployerMatch, FitTwoToLimit) {
    // Limit 10,000, r = 0, both matches 50 %. First pair 4,000 + 2,000 leaves
    // 4,000 for the second, shared 2/3 to 1/3: 2,666.67 + 1,333.33.
    const CEmployerMatch match = Match(0.10);
    const auto limit = OneYear(10000.0);
    // The total counts q, m, x and y: 4,000 + 2,000 + 4,000 + 2,000. The series n and z repeat m
    // and y and are not added again.
    auto combined = OneYear(12000.0);
    auto q = OneYear(4000.0);
    auto m = OneYear(2000.0);
    auto n = OneYear(2000.0);
    auto x = OneYear(4000.0);
    auto y = OneYear(2000.0);
    auto z = OneYear(2000.0);
    match.FitTwoToLimit(0.0, *limit, *combined, *q, *m, *n, 0.5, x.get(), *y, *z);
    EXPECT_TRUE(Holds(*x, {2666.67, true}));
    EXPECT_TRUE(Holds(*y, {1333.33, true}));
    EXPECT_TRUE(Holds(*z, {1333.33, true}));
    EXPECT_TRUE(Holds(*q, {4000.0, false})) << "the first pair keeps its amounts";
    EXPECT_TRUE(Holds(*m, {2000.0, false}));
    EXPECT_NEAR((*combined)[0].Get(), 10000.0, 0.01);

    // The first pair alone exceeds the limit: the second goes to 0 and the
    // first is fitted as alone.
    combined = OneYear(13500.0);
    // 8,000 + 4,000 is 2,000 over the limit before the second pair counts at all. Once that pair
    // is 0, the first is shared two to one, as in the single fit: 6,666.67 + 3,333.33.
    q = OneYear(8000.0);
    m = OneYear(4000.0);
    n = OneYear(4000.0);
    x = OneYear(1000.0);
    y = OneYear(500.0);
    z = OneYear(500.0);
    match.FitTwoToLimit(0.0, *limit, *combined, *q, *m, *n, 0.5, x.get(), *y, *z);
    EXPECT_TRUE(Holds(*x, {0.0, true}));
    EXPECT_TRUE(Holds(*y, {0.0, true}));
    EXPECT_TRUE(Holds(*q, {6666.67, true}));
    EXPECT_TRUE(Holds(*m, {3333.33, true}));
    EXPECT_NEAR((*combined)[0].Get(), 10000.0, 0.01);
}

TEST_F(EmployerMatch, GiftFitsUnderTheLimitFirst) {
    const CEmployerGift gift("Gift", CSDate(2024, 1), CSDate(2026, 12), nullptr, 0.03, CFlagSet(), kSelf);
    EXPECT_EQ(gift.GetKinds(), CFlagSet::Of({0, 4, 7, 29}));
    EXPECT_EQ(gift.GetOutflowKinds(), CFlagSet::Of({1, 4, 6, 34}));
    const auto limit = OneYear(10000.0);
    struct Case {
        double gift;
        double contribution;
        Year giftAfter;
        Year contributionAfter;
    };
    // The gift takes the limit first and the contribution gets what is left. A gift of 12,000 is
    // itself cut to 10,000 and leaves 0; one of 4,000 stays whole and leaves 6,000 of the 8,000.
    for (const Case& c :
         {Case{12000.0, 3000.0, {10000.0, true}, {0.0, true}}, Case{4000.0, 8000.0, {4000.0, false}, {6000.0, true}}}) {
        SCOPED_TRACE(c.gift);
        auto combined = OneYear(c.gift + c.contribution);
        auto contribution = OneYear(c.contribution);
        auto given = OneYear(c.gift);
        gift.FitToLimit(0.0, *limit, *combined, *contribution, *given);
        EXPECT_TRUE(Holds(*given, c.giftAfter));
        EXPECT_TRUE(Holds(*contribution, c.contributionAfter));
        EXPECT_NEAR((*combined)[0].Get(), 10000.0, 0.01);
    }
}

TEST_F(EmployerMatch, GiftCapAndPercent) {
    CEmployerGift gift("Gift", CSDate(2024, 1), CSDate(2026, 12), nullptr, 0.03, CFlagSet(), kSelf);
    // A null limit is accepted and means the gift has no cap.
    gift.SetCapFrom(nullptr);
    EXPECT_EQ(gift.GetCappedAmt()->GetCap(), nullptr);
    // The cap is the gift's percent of the limit: 3 % of 20,000 is 600, and the step of 1,000
    // becomes 30.
    const CIndexedAmt limit(20000.0, CSDate(2024, 1), kNoGrowth, 1000.0, 5000.0);
    gift.SetCapFrom(&limit);
    ASSERT_NE(gift.GetCappedAmt()->GetCapAmount(), nullptr);
    EXPECT_DOUBLE_EQ(gift.GetCappedAmt()->GetCapAmount()->GetAmount().Get(), 600.0);
    EXPECT_DOUBLE_EQ(gift.GetCappedAmt()->GetCapAmount()->GetStep().Get(), 30.0);
    gift.ClearFlags(CEffGen::kAllFlags);
    EXPECT_FALSE(gift.SetPercent(0.03));
    EXPECT_TRUE(gift.SetPercent(0.05));
    EXPECT_EQ(gift.GetPctOfSalary()->GetPercent(), 0.05);
}

TEST_F(EmployerMatch, StorageCopiesAndVersionOne) {
    CEmployerMatch match = Match(0.06);
    CEmployerMatch loaded;
    EXPECT_TRUE(RoundTrips(match, loaded));
    EXPECT_EQ(loaded.GetMatchPercent(), 0.5);
    EXPECT_EQ(loaded.GetCapPercent(), 0.06);

    const std::unique_ptr<CModelObj> clone = match.Clone();
    // The reference only borrows the clone, which the unique_ptr still owns. Lowering the copy's
    // cap to 1 % must leave the original at 6 %.
    auto& copy = static_cast<CEmployerMatch&>(*clone);
    copy.GetMatchCap().SetPctOfSalary(0.01, kSelf);
    EXPECT_EQ(match.GetCapPercent(), 0.06) << "the match cap is cloned";

    // The percentages written, 0.25 and 0.04, differ from the 0.5 and 0.06 of the match itself, so
    // the values read back can only come from the old block.
    const Bytes v1 = StoreBytes([&](CArchive& ar) { WriteEmployerMatchVersion1(ar, match, 0.25, 0.04); });
    CEmployerMatch old;
    LoadBytes(v1, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetMatchPercent(), 0.25);
    ASSERT_NE(old.GetMatchCap().AsPctOfSalary(), nullptr) << "the cap percent becomes a share of salary";
    EXPECT_EQ(old.GetCapPercent(), 0.04);
    EXPECT_EQ(old.GetMatchCap().AsPctOfSalary()->GetPersons(), kSelf) << "of the owner";

    CEmployerGift gift("Gift", CSDate(2024, 1), CSDate(2026, 12), nullptr, 0.03, CFlagSet(), kSelf);
    CEmployerGift giftLoaded;
    EXPECT_TRUE(RoundTrips(gift, giftLoaded));
    EXPECT_EQ(giftLoaded.GetPercent(), 0.03);
}

}  // namespace
