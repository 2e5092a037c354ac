// Dates naming an event read in the event dates of the plan the work is for,
// whichever plan is current: two plans whose retirements differ give each
// its own figure.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/effect_selector.h"
#include "core/indexed_amount.h"
#include "core/rate_chg_array.h"
#include "core/report_def.h"
#include "core/typed_values.h"
#include "effect_fixtures.h"
#include "event_dates_fixture.h"

namespace {

// The plan's event dates with the first person retiring in June of the year.
CStrDateA RetiringIn(int year) {
    // Only entry 0 is changed, so two plans built this way differ in nothing but the retirement.
    CStrDateA events = MakeEventDates();
    events.At(0).SetDate(CSDate(year, 6));
    return events;
}

// One yearly effect of the plan's balances from 2024 to 2060, each year
// holding its own year as a figure.
void FileYearlyBalances(FakePlan& plan) {
    auto effect = MakeEffect(CFlagSet::Of({0, 1}), CSDate(2024, 1), CSDate(2060, 12), 0.0);
    // Slot 0 is 2024, so a retirement in 2031 reads slot 7, which holds 2031. The sum thus shows
    // which year the date resolved to.
    for (int i = 0; i < effect->GetCount(); ++i) effect->SetAt(i, 2024.0 + i);
    plan.GetBalanceList().Add(std::move(effect));
}

struct PlanCase {
    const char* what;
    // Results are compared as text so that sums, years and labels fit one table; std::to_string
    // writes six decimals, hence 2031.000000.
    std::function<std::string(FakePlan&)> result;
    const char* retiringIn2031;
    const char* retiringIn2035;
};

const PlanCase kCases[] = {
    {"the sum of a plan's effects at its retirement",
     [](FakePlan& plan) {
         FileYearlyBalances(plan);
         EffectSelector selector;
         selector.AttachKinds(&plan.GetBalanceList(), CFlagSet::Of({0, 1}));
         return std::to_string(selector.SumAtDate(CSDate::YouRetire(), 0).Get());
     },
     "2031.000000", "2035.000000"},
    {"an effect non-zero only in 2032-2034 seen from the retirement to the end",
     [](FakePlan& plan) {
         // From June 2031 to the plan's end the range covers 2032-2034; from June 2035 it starts
         // after the last non-zero year.
         plan.GetBalanceList().Add(MakeEffect(CFlagSet::Of({0, 1}), CSDate(2032, 1), CSDate(2034, 12), 5.0));
         EffectSelector selector;
         selector.AttachKinds(&plan.GetBalanceList(), CFlagSet::Of({0, 1}));
         return std::string(selector.AnyNonZeroBetween(CSDate::YouRetire(), CSDate::EndOfPlan()) ? "yes" : "no");
     },
     "yes", "no"},
    {"the first year of an effect a plan's generator makes from the retirement",
     [](FakePlan& plan) {
         CTestGen generator("gen", CFlagSet::Of({0, 1}), CSDate(), CSDate(), 0.0);
         generator.SetPlan(&plan);
         // The generator is the effect's only link to the plan under test. The start is read after
         // that link is cut, so it must have been resolved while the effect was being made.
         const std::unique_ptr<CEffect> effect =
             MakeEffect(CFlagSet::Of({0, 1}), CSDate::YouRetire(), CSDate(2060, 12), 1.0, &generator);
         generator.SetPlan(nullptr);
         return std::to_string(effect->GetStart().GetYear());
     },
     "2031", "2035"},
    {"an amount of 1000 dated at the retirement, 10 % a year, in January 2033",
     [](FakePlan& plan) {
         // From June 2031 to January 2033 the year changes twice, so the amount is 1000 x 1.1 x
         // 1.1 = 1210, although only 19 months have passed. With a retirement in 2035 the asked
         // month comes before the amount's date, and it stays 1000.
         CIndexedAmt amount(1000.0, CSDate::YouRetire(), RateSpec::Fixed(0.10), 0.0, 0.0);
         amount.SetPlan(&plan);
         const std::string value = std::to_string(amount.ValueAt(CSDate(2033, 1)).Get());
         amount.SetPlan(nullptr);
         return value;
     },
     "1210.000000", "1000.000000"},
    {"a rate of 5 % from the retirement after 2 % from 2030, in January 2033",
     [](FakePlan& plan) {
         CRateChgA rates;
         // In January 2033 a retirement in 2031 has already brought in the 5 %, while one in 2035
         // is still ahead and leaves the 2 % in effect.
         rates.SetRateAt(RateChange(CSDate(2030, 1), 0.02), plan.events);
         rates.SetRateAt(RateChange(CSDate::YouRetire(), 0.05), plan.events);
         return std::to_string(rates.RateAt(CSDate(2033, 1), plan.events).GetRate().Get());
     },
     "0.050000", "0.020000"},
    {"the retirement in a report cell",
     [](FakePlan& plan) {
         CReportDef report;
         return report.AddDateCell(CSDate::YouRetire(), plan.events).text;
     },
     "2031 You Retire", "2035 You Retire"},
    {"the retirement shown in a month field and a year field",
     [](FakePlan& plan) {
         return ShowMonthDate(CSDate::YouRetire(), plan.events) + " | " + ShowYear(CSDate::YouRetire(), plan.events);
     },
     "2031 You Retire | 2031 You Retire", "2035 You Retire | 2035 You Retire"},
};

TEST(PlanEventDates, EachPlanReadsItsOwnEvents) {
    // The plans are given the addresses of these lists, so the lists are declared outside the loop
    // and outlive them.
    const CStrDateA early = RetiringIn(2031);
    const CStrDateA late = RetiringIn(2035);
    for (const PlanCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Some cases add effects to a plan's balances, so each case gets new plans; otherwise one
        // case's effects could enter the next one's sum.
        FakePlan first(&early);
        FakePlan second(&late);
        // The other plan is current each time: only the plan the work is
        // for may decide.
        {
            ScopedCurrentPlan current(&second);
            EXPECT_EQ(c.result(first), c.retiringIn2031);
        }
        {
            ScopedCurrentPlan current(&first);
            EXPECT_EQ(c.result(second), c.retiringIn2035);
        }
    }
}

}  // namespace
