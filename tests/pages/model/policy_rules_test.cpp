// The policy pages' rules: the cash-value rows by interval, the entered
// points as straight lines and back, the default name and end by person,
// and the panels' checks in their order.

#include "pages/model/policy_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/current_plan.h"
#include "core/linear_schedule.h"
#include "document/moxdoc.h"
#include "plan/insurance.h"
#include "sample/sample_couple.h"

namespace policy_rules_test {

TEST(PolicyRules, CashValueRowsFollowTheInterval) {
    struct Case {
        CSDate first, end;
        int step;
        std::vector<CSDate> rows;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2026, 3), CSDate(2026, 11), 10, {CSDate(2026, 3)}, "first and end in one year: one row"},
        {CSDate(2026, 3), CSDate(2020, 11), 0, {CSDate(2026, 3)}, "an end before: one row"},
        {CSDate(2026, 1),
         CSDate(2049, 6),
         10,
         {CSDate(2026, 1), CSDate(2036, 1), CSDate(2046, 1), CSDate(2049, 6)},
         "23 years at 10: the end closes"},
        {CSDate(2026, 1), CSDate(2036, 6), 5, {CSDate(2026, 1), CSDate(2031, 1), CSDate(2036, 1)}, "even fit"},
        {CSDate(2026, 1), CSDate(2049, 6), 0, {CSDate(2026, 1), CSDate(2049, 1)}, "two points"},
    };
    for (const Case& c : cases) EXPECT_EQ(CashValueRowDates(c.first, c.end, c.step, nullptr), c.rows) << c.why;
    EXPECT_EQ(CashValueStepYears(0), 0);
    EXPECT_EQ(CashValueStepYears(1), 10);
    EXPECT_EQ(CashValueStepYears(2), 5);
}

TEST(PolicyRules, PointsBecomeLinesAndAreSampledBack) {
    CNumbFctA lines;
    StoreCashValuePoints({{CSDate(2026, 1), 1000.0}, {CSDate(2036, 1), 6000.0}, {CSDate(2036, 6), 9000.0}}, lines);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines.FunctionAt(0)->GetSlope().Get(), 500.0);
    EXPECT_EQ(lines.FunctionAt(1)->GetSlope().Get(), 0.0) << "two rows in one year: flat, no division by 0";
    EXPECT_EQ(lines.ValueAt(CSDate(2031, 1))->Get(), 3500.0) << "linear between the points";

    StoreCashValuePoints({{CSDate(2026, 1), 750.0}}, lines);
    ASSERT_EQ(lines.GetSize(), 1) << "a single typed value is kept";
    EXPECT_EQ(lines.ValueAt(CSDate(2026, 1))->Get(), 750.0);

    CInsurance policy("Whole", CSDate(2020, 1), CSDate(2046, 1), CSDate(2046, 1), 1200.0, 100000.0, false, false, true);
    StoreCashValuePoints({{CSDate(2026, 1), -50.0}, {CSDate(2046, 1), 19950.0}}, policy.GetCashValues().GetValues());
    const std::vector<CashValuePoint> sampled = SampleCashValues(policy, CSDate(2026, 1), 10, nullptr);
    ASSERT_EQ(sampled.size(), 3u);
    EXPECT_EQ(sampled[0].value.Get(), 0.0) << "a negative value counts as 0";
    EXPECT_EQ(sampled[1].value.Get(), 9950.0);
    EXPECT_EQ(sampled[2].value.Get(), 19950.0);
}

TEST(PolicyRules, DefaultsFollowThePerson) {
    CMoxDoc doc;
    BuildSampleCouple(doc);
    const CInfo& info = doc.GetInfo();
    EXPECT_EQ(DefaultPolicyName(info, true, "life insurance policy"),
              info.GetYourPossessive() + " life insurance policy");
    EXPECT_EQ(DefaultPolicyName(info, false, "x"), info.GetSpousePossessive() + " x");
    EXPECT_EQ(DefaultPolicyEnd(info, true).GetRaw(), CSDate::YouRetire().GetRaw()) << "not yet retired";
    EXPECT_EQ(DefaultPolicyEnd(info, false).GetRaw(), CSDate::SpouseRetire().GetRaw());
    EXPECT_EQ(FirstCashValueDate(CSDate(2030, 4), nullptr), CSDate(2030, 4));
    EXPECT_EQ(FirstCashValueDate(CSDate(2010, 4), nullptr), TodaySDate());
}

TEST(PolicyRules, PanelChecksInOrder) {
    const PolicyFields sound{false, CSDate(2026, 1), CSDate(2050, 1), CSDate(2040, 1), 1000.0};
    struct Case {
        PolicyPanel panel;
        PolicyFields fields;
        unsigned message;
        PolicyField focus;
        const char* why;
    };
    PolicyFields longPremium = sound;
    longPremium.premiumEnd = CSDate(2055, 1);
    PolicyFields longTermPremium = longPremium;
    longTermPremium.term = true;
    PolicyFields reversed = sound;
    reversed.end = CSDate(2020, 1);
    PolicyFields earlyPremium = sound;
    earlyPremium.premiumEnd = CSDate(2025, 1);
    PolicyFields noBenefit = sound;
    noBenefit.benefit = 0.0;
    const Case cases[] = {
        {PolicyPanel::Premium, longPremium, 6916, PolicyField::PremiumEnd, "premiums past the end"},
        {PolicyPanel::Premium, longTermPremium, 0, PolicyField::None, "a term policy's premium end follows"},
        {PolicyPanel::Policy, longPremium, 0, PolicyField::None, "6916 belongs to the premium panel"},
        {PolicyPanel::Policy, reversed, 6914, PolicyField::EndDate, "end before start"},
        {PolicyPanel::Policy, earlyPremium, 6915, PolicyField::StartDate, "premium end before start, policy panel"},
        {PolicyPanel::Premium, earlyPremium, 6915, PolicyField::PremiumEnd, "the same on the premium panel"},
        {PolicyPanel::Benefit, noBenefit, 6921, PolicyField::Benefit, "a benefit of 0"},
        {PolicyPanel::Policy, noBenefit, 0, PolicyField::None, "the benefit only on its panel"},
        {PolicyPanel::CashValue, reversed, 0, PolicyField::None, "no checks on the cash values"},
    };
    for (const Case& c : cases) {
        const PolicyCheck check = CheckPolicyPanel(c.panel, c.fields, nullptr);
        EXPECT_EQ(check.message, c.message) << c.why;
        EXPECT_EQ(check.focus, c.focus) << c.why;
    }
}

TEST(PolicyRules, PanelChecksCompareEventDatesByMonth) {
    CMoxDoc doc;
    BuildSampleCouple(doc);
    const CStrDateA* events = &doc.GetEventDates();
    const CSDate start(2026, 1);
    struct Case {
        PolicyPanel panel;
        PolicyFields fields;
        unsigned message;
        const char* why;
    };
    const Case cases[] = {
        {PolicyPanel::Policy,
         {true, start, CSDate::EndOfPlan(), CSDate::YouRetire(), 1000.0},
         0,
         "ends at the plan's end"},
        {PolicyPanel::Policy,
         {true, CSDate::YouRetire(), CSDate(2030, 1), CSDate(2030, 1), 1000.0},
         6914,
         "starts at a retirement after its end"},
        {PolicyPanel::Premium,
         {false, start, CSDate::YouRetire(), CSDate::EndOfPlan(), 1000.0},
         6916,
         "premiums to the plan's end, past a policy ending at retirement"},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckPolicyPanel(c.panel, c.fields, events).message, c.message) << c.why;
}

}  // namespace policy_rules_test
