#include "plan/insurance.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/linear_schedule.h"
#include "income_fixture.h"
#include "plan/expense.h"
#include "plan/renewable_premium.h"
#include "plan/special_income.h"
#include "report_lines.h"
#include "tests/core/archive_test_util.h"

namespace {

// The first person born in March 1990 (40 in March 2030), a man who does not
// smoke; You Retire 6/2030, Your Death 3/2045, End of Plan 8/2050.
class Insurance : public IncomeTest {
protected:
    Insurance() {
        doc.info.SetYourBirthDate("3/1990");
        const CSDate dates[] = {CSDate(2030, 6), CSDate(2033, 1), CSDate(2045, 3), CSDate(2050, 8), CSDate(2050, 8)};
        for (int k = 0; k < 5; ++k) doc.eventDates.At(k).SetDate(dates[k]);
    }

    CInsurance Renewable(CCell premium, CSDate start = CSDate(2030, 3)) {
        return CInsurance("Term 20", start, CSDate(2050, 3), CSDate(2050, 3), premium, 250000.0, true, true, true);
    }
    // A permanent policy on the first person from 1/2010 with a fixed
    // premium of 1,000 paid to its end.
    CInsurance Permanent(CSDate end, CCell cashValueAtEnd) {
        CInsurance policy("Whole life", CSDate(2010, 1), end, end, 1000.0, 100000.0, false, false, true);
        policy.GetCashValues().GetValues().Add(std::make_unique<CNumbFct>(CSDate(2024, 1), 10000.0, 0.0));
        policy.GetCashValues().GetValues().Add(std::make_unique<CNumbFct>(end, cashValueAtEnd, 0.0));
        return policy;
    }
};

TEST(RenewablePremium, RatesByAgeSexAndSmoking) {
    struct Case {
        bool female;
        bool smoker;
        int age;
        double rate;
        const char* why;
    };
    const Case cases[] = {
        {false, false, 40, 1.31, "male non-smoker at 40"},
        {false, false, 19, 1.02, "below 20: the rate of 20"},
        {false, false, 105, 291.74, "above 99: the rate of 99"},
        {false, true, 98, 293.94, "male smoker at 98"},
        {false, true, 99, 221.28, "male smoker at 99, lower than at 98 as published"},
        {true, false, 20, 0.78, "female non-smoker"},
        {true, true, 99, 311.28, "female smoker, last age"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(RenewableRate(c.female, c.smoker, c.age).Get(), c.rate, 1e-9);
    }
    EXPECT_EQ(CompletedYears(CSDate(1990, 3), CSDate(2030, 3)), 40);
    EXPECT_EQ(CompletedYears(CSDate(1990, 3), CSDate(2030, 2)), 39);
    EXPECT_EQ(CompletedYears(CSDate(1990, 3), CSDate(2030, 12)), 40);
}

TEST_F(Insurance, RenewablePremiumsFollowTheRatesOfTheAges) {
    struct Case {
        double premium;
        double at40;
        double at41;
        const char* why;
    };
    const Case cases[] = {
        {560.0, 560.0, 60.0 + 500.0 * 1.38 / 1.31, "the first 60 stay fixed"},
        {50.0, 50.0, 50.0 * 1.38 / 1.31, "below 60 the whole premium scales"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CInsurance policy = Renewable(c.premium);
        EXPECT_NEAR(policy.GetPremiumAt(CSDate(2030, 3)).Get(), c.at40, 1e-9);
        EXPECT_NEAR(policy.GetPremiumAt(CSDate(2031, 3)).Get(), c.at41, 1e-9);
        EXPECT_NEAR(policy.GetFirstPremium().Get(), c.at40, 1e-9);
    }
    EXPECT_NEAR(Renewable(560.0).GetPremiumAt(CSDate(2031, 3)).Get(), 586.72, 0.005);

    // The smoker's premium falls in the last year of the table.
    doc.info.GetYourHealth().SetSmoker(1);
    doc.info.SetYourBirthDate("3/1935");
    const CInsurance old = Renewable(1000.0, CSDate(2030, 3));
    EXPECT_LT(old.GetPremiumAt(CSDate(2034, 3)), old.GetPremiumAt(CSDate(2033, 3))) << "99 against 98";
}

TEST_F(Insurance, FixedPremiumsStayTheSame) {
    CInsurance policy("Level", CSDate(2030, 3), CSDate(2050, 3), CSDate(2050, 3), 560.0, 250000.0, true, false, true);
    for (const CSDate date : {CSDate(2030, 3), CSDate(2031, 3), CSDate(2049, 1)})
        EXPECT_EQ(policy.GetPremiumAt(date), 560.0);
}

TEST_F(Insurance, MovingThePremiumStartRebasesTheRenewablePremium) {
    CInsurance policy = Renewable(560.0);
    policy.SetPremiumStart(CSDate(2031, 3));
    EXPECT_EQ(policy.GetPremiumStart(), CSDate(2031, 3));
    EXPECT_NEAR(policy.GetFirstPremium().Get(), 60.0 + 500.0 * 1.38 / 1.31, 1e-9);
    policy.SetPremiumStart(CSDate(2020, 1));
    EXPECT_EQ(policy.GetPremiumStart(), CSDate(2030, 3)) << "never before the policy";
    EXPECT_NEAR(policy.GetFirstPremium().Get(), 560.0, 1e-9) << "and back";
}

TEST_F(Insurance, CashOutWithItsTax) {
    doc.rateSelfBefore = 0.3;
    doc.rateSelfAfter = 0.3;
    struct Case {
        double cashValue;
        double tax;  // 0: no tax effect
        double invested;
        const char* why;
    };
    const Case cases[] = {
        {30000.0, 3000.0, 27000.0, "a gain of 10,000 over 20 years of premiums"},
        {15000.0, 0.0, 15000.0, "no gain, no tax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CInsurance policy = Permanent(CSDate(2030, 1), c.cashValue);
        policy.SetPlan(&doc);
        EXPECT_EQ(policy.GetTotalPremiumsAt(CSDate(2030, 1)), 20000.0);
        EXPECT_FALSE(policy.GetBenefit()->IsInUse()) << "the death (3/2045) comes after the end";
        policy.BuildEffects(doc);
        CEffGen* own = doc.taxablePorts[0];
        const CEffect* proceeds = FindEffect(doc.GetInflowList(), EffKindsSaleProceedsAsset());
        ASSERT_NE(proceeds, nullptr);
        EXPECT_EQ(proceeds->GetAtDate(CSDate(2030, 1)), c.cashValue);
        EXPECT_EQ(proceeds->GetCounterpart(), own) << "the insured's own taxable portfolio";
        const CEffect* tax = FindEffect(doc.GetOutflowList(), EffKindsTaxSaleOfAssets());
        if (c.tax == 0.0) {
            EXPECT_EQ(tax, nullptr);
        } else {
            ASSERT_NE(tax, nullptr);
            EXPECT_NEAR(tax->GetAtDate(CSDate(2030, 1)).Get(), c.tax, 1e-9);
        }
        const CEffect* invested = FindEffect(doc.GetOutflowList(), EffKindsInvestProceedsAsset());
        ASSERT_NE(invested, nullptr);
        EXPECT_NEAR(invested->GetAtDate(CSDate(2030, 1)).Get(), c.invested, 1e-9);
        EXPECT_EQ(invested->GetCounterpart(), own);
        const CEffect* balance = FindEffect(doc.GetBalanceList(), policy.GetKinds());
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(balance->GetEnd().GetYear(), 2029) << "the year of the end holds no balance";
        EXPECT_EQ(FindEffect(doc.GetInflowList(), CFlagSet::Of({0, 4, 7, 16})), nullptr) << "no benefit";
        policy.RemoveEffects();
    }
}

TEST_F(Insurance, APolicyRunningToTheDeathPaysTheBenefit) {
    CInsurance policy = Permanent(CSDate(2045, 3), 50000.0);
    EXPECT_TRUE(policy.GetBenefit()->IsInUse());
    policy.BuildEffects(doc);
    EXPECT_EQ(FindEffect(doc.GetInflowList(), EffKindsSaleProceedsAsset()), nullptr) << "no cash-out";
    const CEffect* benefit = FindEffect(doc.GetInflowList(), CFlagSet::Of({0, 4, 7, 16}));
    ASSERT_NE(benefit, nullptr);
    EXPECT_EQ(benefit->GetAtDate(CSDate(2045, 3)), 100000.0);
    const CEffect* deposit = FindEffect(doc.GetOutflowList(), EffKindsInvestSpecialIncome());
    ASSERT_NE(deposit, nullptr);
    EXPECT_EQ(deposit->GetCounterpart(), doc.taxablePorts[1]) << "the survivor's taxable portfolio";
    EXPECT_EQ(FindEffect(doc.GetOutflowList(), EffKindsTaxSpecialIncome()), nullptr) << "tax-free";
    policy.RemoveEffects();
}

TEST_F(Insurance, TermInsuranceHasNoCashValue) {
    CInsurance policy = Renewable(560.0);
    policy.GetCashValues().GetValues().Add(std::make_unique<CNumbFct>(CSDate(2030, 1), 5000.0, 0.0));
    EXPECT_EQ(policy.GetCashValueAt(CSDate(2035, 1)), 0.0);
    EXPECT_EQ(policy.GetTotalPremiumsAt(CSDate(2035, 1)), 0.0);
    policy.SetEndDate(CSDate(2040, 3));
    EXPECT_EQ(policy.GetPremiumEnd(), CSDate(2040, 3)) << "the premiums end with a term policy";
    EXPECT_EQ(policy.GetPremium()->GetLinkedEnd(), CSDate(2040, 3));
    policy.BuildEffects(doc);
    EXPECT_EQ(doc.GetBalanceList().GetSize(), 0);
    EXPECT_NE(FindEffect(doc.GetOutflowList(), CFlagSet::Of({1, 4, 14})), nullptr) << "the premiums";
    policy.RemoveEffects();
}

TEST_F(Insurance, DeathOutsideThePolicyLeavesTheBenefitOut) {
    CInsurance policy = Renewable(560.0);
    EXPECT_TRUE(policy.GetBenefit()->IsInUse());
    policy.SetEndDate(CSDate(2045, 2));
    EXPECT_FALSE(policy.GetBenefit()->IsInUse());
    policy.SetBenefitInUse(true);
    EXPECT_FALSE(policy.GetBenefit()->IsInUse()) << "only while the death lies within the policy";
    policy.SetEndDate(CSDate(2045, 3));
    EXPECT_TRUE(policy.GetBenefit()->IsInUse());
    policy.SetBenefitInUse(false);
    EXPECT_FALSE(policy.GetBenefit()->IsInUse());
}

TEST_F(Insurance, MovingThePolicyToTheSpouseMovesTheBenefit) {
    doc.info.SetHasSpouse(1);
    CInsurance policy = Renewable(560.0);
    policy.SetPlan(&doc);
    policy.SetInsuredPerson(false);
    EXPECT_EQ(policy.GetKinds(), CFlagSet::Of({0, 1, 5, 13}));
    EXPECT_EQ(policy.GetBenefit()->GetKinds(), CFlagSet::Of({0, 5, 7, 16}));
    EXPECT_EQ(policy.GetBenefitStart().GetRaw(), CSDate::MakeSymbolic(4).GetRaw());
    EXPECT_EQ(policy.GetBenefit()->GetDestination(), doc.taxablePorts[0]) << "the first person survives";
    EXPECT_EQ(policy.GetPremium()->GetKinds(), CFlagSet::Of({1, 5, 14}));
}

TEST_F(Insurance, RebuildingAfterTheBenefitAloneChangedKeepsThePremiums) {
    // The plan removes the effects of a dirty policy with its children's.
    CInsurance* policy = AddIncome(std::make_unique<CInsurance>(Renewable(560.0)));
    doc.generators.RegenerateDirty(doc);
    ASSERT_NE(FindEffect(doc.GetOutflowList(), CFlagSet::Of({1, 4, 14})), nullptr);
    policy->SetBenefitInUse(false);
    doc.generators.RegenerateDirty(doc);
    EXPECT_NE(FindEffect(doc.GetOutflowList(), CFlagSet::Of({1, 4, 14})), nullptr);
}

TEST_F(Insurance, ReportRows) {
    CInsurance policy = Permanent(CSDate(2030, 1), 30000.0);
    CReportDef report(81, kReportDetailRows);
    policy.AddReportRows(report);
    EXPECT_EQ(ReportLines(report),
              (Lines{"6:<15|Whole life|2010|2030||>/", "6:" + Db(176) + "/$100,000/", "6:<177|1/2024||||>/$1,000/",
                     "6:" + Db(178) + "/1/2030/", "6:<179|1/2024||||>/$10,000/", "6:<179|1/2030||||>/$30,000/", "0:"}));
}

TEST_F(Insurance, TheTermFlagAndTheIntervalAreStoredAndATermPolicyEndsItsPremiums) {
    CInsurance policy("Whole life", CSDate(2010, 1), CSDate(2040, 1), CSDate(2030, 1), 1000.0, 100000.0, false, false,
                      true);
    policy.GetBenefit()->SetSource1(nullptr);  // as in the storage test: the link alone is not stored whole
    policy.SetCashValueInterval(2);
    policy.SetTerm(true);
    EXPECT_TRUE(policy.IsTerm());
    EXPECT_EQ(policy.GetPremiumEnd(), CSDate(2040, 1)) << "a term policy pays premiums to its end";
    CInsurance loaded;
    EXPECT_TRUE(RoundTrips(policy, loaded));
    EXPECT_TRUE(loaded.IsTerm());
    EXPECT_EQ(loaded.GetCashValueInterval(), 2);
}

TEST_F(Insurance, StorageRoundTripsAndRefusesAChildIndexBeyondTheChildren) {
    CInsurance policy = Permanent(CSDate(2030, 1), 30000.0);
    policy.GetBenefit()->SetSource1(nullptr);
    CInsurance loaded;
    EXPECT_TRUE(RoundTrips(policy, loaded));
    EXPECT_EQ(loaded.GetDeathBenefit(), 100000.0);
    EXPECT_EQ(loaded.GetCashValueAt(CSDate(2030, 1)), 30000.0);
    EXPECT_EQ(loaded.GetPremiumEnd(), CSDate(2030, 1));

    Bytes bytes = StoreBytes([&](CArchive& ar) { policy.Serialize(ar); });
    // After the index words: the insured flag, the interval, the end marker.
    bytes[bytes.size() - 10] = 2;
    CInsurance damaged;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { damaged.Serialize(ar); }), CArchiveException);
}

}  // namespace
