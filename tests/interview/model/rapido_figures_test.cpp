// The RapidoPlan pages' figures and stores, without windows: the yearly
// figures made from part of a year, the conservative living estimate, the
// income gap, and what each page's store leaves in the plan.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/cell_array.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "interview/model/income_gap.h"
#include "interview/model/living_estimate.h"
#include "interview/model/rapido_pension.h"
#include "interview/model/rapido_plan_objects.h"
#include "interview/model/rapido_salary.h"
#include "interview/model/rapido_savings.h"
#include "interview/model/rapido_taxes.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "plan/info.h"
#include "plan/investment.h"
#include "plan/pension.h"
#include "plan/salary.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"
#include "tests/interview/model/new_couple_plan.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace {

// One effect a case, its yearly figures spread over the months it covers
// in each year: the twelve months from the date take what falls in them.
TEST(RapidoFigures, TheNextTwelveMonths) {
    struct Case {
        CSDate start;
        CSDate end;
        double firstYear;  // the figure of the start's year
        double later;      // of every later year
        CSDate from;
        double sum;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2026, 1), CSDate(2040, 12), 1200.0, 2400.0, CSDate(2026, 1), 1200.0, "January: this year's"},
        {CSDate(2026, 10), CSDate(2040, 12), 300.0, 2400.0, CSDate(2026, 10), 300.0 + 1800.0,
         "October: three months, then nine of next year's"},
        {CSDate(2026, 12), CSDate(2040, 12), 100.0, 1200.0, CSDate(2026, 12), 100.0 + 1100.0,
         "December: this month's, then eleven of next year's"},
        {CSDate(2026, 1), CSDate(2027, 3), 1200.0, 600.0, CSDate(2026, 12), 100.0 + 600.0,
         "ending in March: next year's three months whole"},
        {CSDate(2027, 6), CSDate(2040, 12), 700.0, 1200.0, CSDate(2026, 12), 0.0 + 600.0,
         "starting in June: its months of the twelve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CEffectA list;
        auto effect = std::make_unique<CEffect>();
        effect->Create("e", CFlagSet::Of({1, 46}), c.start, c.end, nullptr, nullptr, nullptr);
        effect->Fill(c.later);
        effect->SetAtDate(c.start, c.firstYear);
        list.Add(std::move(effect));
        EXPECT_DOUBLE_EQ(SumNextTwelveMonths(list, CFlagSet::Of({1, 46}), c.from, nullptr).Get(), c.sum);
        EXPECT_EQ(SumNextTwelveMonths(list, CFlagSet::Of({1, 47}), c.from, nullptr), 0.0) << "another kind";
        list.RemoveAll();
    }
}

TEST(RapidoFigures, FirstYearMadeYearly) {
    struct Case {
        CSDate start;
        CSDate end;
        double first;
        double yearly;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2056, 10), CSDate(2080, 12), 3000.0, 12000.0, "starting in October: three months times 4"},
        {CSDate(2056, 1), CSDate(2080, 12), 9000.0, 9000.0, "a whole first year"},
        {CSDate(2056, 4), CSDate(2056, 9), 3000.0, 6000.0, "one year: by the six months it covers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CCellA series(c.start, c.end);
        series.SetAtDate(c.start, c.first);
        EXPECT_EQ(FirstYearMadeYearly(series, nullptr), c.yearly);
    }
    EXPECT_EQ(FirstYearMadeYearly(CCellA(), nullptr), 0.0) << "an empty series";
}

TEST(RapidoFigures, AverageRatePercentIsBothPartsOfTheTable) {
    const CTaxRateTable& table = AppTaxRateTable();
    const uint32_t ontario = table.FindRegion("Ontario");
    for (uint32_t bracket = 0; bracket < table.GetBracketCount(); ++bracket)
        EXPECT_EQ(table.GetAverageRatePercent(ontario, bracket),
                  table.GetRateA(ontario, bracket) + table.GetRateB(ontario, bracket));
}

class RapidoNewPlan : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        MakeNewCouplePlan(doc);
    }
    CCell SalariesThisYear() {
        EffectSelector salaries;
        salaries.AttachKinds(&doc.GetEffectList(EffectList::Inflows), CFlagSet::Of({0, 6, 8, 9}));
        return salaries.SumAtDate(TodaySDate(), 0);
    }
    ScopedFixedTime october{LocalTime{2026, 10, 15}};
};

TEST_F(RapidoNewPlan, LivingEstimateInOctober) {
    // Re-made in October: the salaries start with the plan's start.
    MakeNewCouplePlan(doc);
    const LivingEstimate estimate = EstimateLivingExpenses(doc, TodaySDate());
    // 95,000 and 70,000 a year from October: three months of each, then
    // nine months of next year's, 2.5 % higher.
    EXPECT_EQ(SalariesThisYear(), (95000.0 + 70000.0) * 3 / 12);
    EXPECT_DOUBLE_EQ(estimate.salaries.Get(), 165000.0 * 3 / 12 + 165000.0 * 1.025 * 9 / 12);
    EXPECT_GT(estimate.incomeTaxes, 0.0);
    EXPECT_GT(estimate.premiums, 0.0);
    EXPECT_EQ(estimate.remaining, estimate.salaries - estimate.incomeTaxes - estimate.premiums - estimate.savings);

    // Taxes above what the salaries leave: nothing remains.
    for (bool first : {true, false}) {
        CTaxInfo& record = doc.GetTaxInfo(first, TaxPeriod::BeforeRetirement);
        record.SetMode(0);
        record.SetAverageRate(0.99);
    }
    EXPECT_EQ(EstimateLivingExpenses(doc, TodaySDate()).remaining, 0.0);
}

TEST_F(RapidoNewPlan, EmptyLivingAmountsShowTheEstimateAndStoreNothing) {
    LivingAmounts shown = ShownLivingAmounts(doc, 48000.0);
    EXPECT_EQ(shown.before, 48000.0);
    EXPECT_EQ(shown.after, 48000.0);
    EXPECT_EQ(LivingAmountToday(doc.GetLivingExpenses()), 0.0) << "the plan keeps its 0";
    StoreLivingAmount(doc.GetLivingExpenses(), 52000.0);
    shown = ShownLivingAmounts(doc, 30000.0);
    EXPECT_EQ(shown.before, 52000.0) << "an amount entered is shown";
    EXPECT_EQ(shown.after, 30000.0);
    EXPECT_EQ(ShownLivingAmounts(doc, 0.0).after, 0.0) << "no estimate to offer";
}

TEST_F(RapidoNewPlan, IncomeGapIsExpensesLessPensionsAndBenefits) {
    StoreLivingAmount(doc.GetLivingExpensesAfter(), 300000.0);
    CPension* pension = FindOrCreateRapidoPension(doc, false);
    RapidoPension values = LoadRapidoPension(*pension);
    values.benefit = 20000.0;
    StoreRapidoPension(*pension, values);
    const IncomeGap gap = ComputeIncomeGap(doc);
    EXPECT_EQ(gap.expenses, 300000.0);
    EXPECT_EQ(gap.pensions, 20000.0);
    EXPECT_GT(gap.benefits, 0.0);
    EXPECT_EQ(gap.gap, 300000.0 - 20000.0 - gap.benefits);

    StoreLivingAmount(doc.GetLivingExpensesAfter(), 1000.0);
    EXPECT_EQ(ComputeIncomeGap(doc).gap, 0.0) << "never below 0";

    // Without the spouse only the first person's figures count.
    const CCell both = ComputeIncomeGap(doc).benefits;
    doc.GetInfo().SetHasSpouse(0);
    const IncomeGap single = ComputeIncomeGap(doc);
    EXPECT_GT(single.benefits, 0.0);
    EXPECT_LT(single.benefits, both);
}

TEST_F(RapidoNewPlan, PensionsStayOutUntilABenefitAndFollowTheDollars) {
    CPension* pension = FindOrCreateRapidoPension(doc, false);
    RapidoPension values = LoadRapidoPension(*pension);
    EXPECT_EQ(values.startAge, 65);
    EXPECT_EQ(values.benefit, 0.0);
    EXPECT_FALSE(values.futureDollars);
    EXPECT_FALSE(pension->IsInUse());

    values.benefit = 12000.0;
    values.futureDollars = true;
    StoreRapidoPension(*pension, values);
    EXPECT_TRUE(pension->IsInUse());
    EXPECT_EQ(pension->GetIndexedAmt()->GetStartDate(), pension->GetStartDate()) << "dated at the start";
    values.futureDollars = false;
    StoreRapidoPension(*pension, values);
    EXPECT_EQ(pension->GetIndexedAmt()->GetStartDate(), TodaySDate()) << "dated today again";
}

TEST_F(RapidoNewPlan, TaxableSavingAsAnAmountStaysFlat) {
    const RapidoAccounts accounts = FindRapidoAccounts(doc, true);
    ASSERT_NE(accounts.taxable, nullptr);
    RapidoSavings values = LoadRapidoSavings(accounts);
    values.taxableMode = kTaxableByAmount;
    values.taxableAmount = 6000.0;
    StoreRapidoSavings(doc, accounts, values);
    doc.Recalc(nullptr, false, false);
    EffectSelector saved;
    saved.AttachFull(&doc.GetEffectList(EffectList::Outflows), CFlagSet(), accounts.taxable->GetLatestSource(), nullptr,
                     nullptr);
    for (int year = 2027; year <= 2040; ++year) EXPECT_EQ(saved.SumAtDate(CSDate(year, 6), 0), 6000.0) << year;
    EXPECT_TRUE(accounts.taxable->IsInUse());

    // Every figure 0: the source, the investment and the account go out of use.
    values.taxableAmount = 0.0;
    values.taxableValue = 1.0;
    StoreRapidoSavings(doc, accounts, values);
    values.taxableValue = 0.0;
    StoreRapidoSavings(doc, accounts, values);
    EXPECT_FALSE(accounts.taxable->GetLatestSource()->IsInUse());
    EXPECT_FALSE(accounts.taxable->FindInvestment()->IsInUse());
    EXPECT_FALSE(accounts.taxable->IsInUse());
}

TEST_F(RapidoNewPlan, TaxesFollowTheProvinceAndKeepTheAfterRatesEqual) {
    RapidoTaxes values = LoadRapidoTaxes(doc, true);
    const uint32_t ontario = AppTaxRateTable().FindRegion("Ontario");
    EXPECT_EQ(values.province, ontario);
    values.province = static_cast<uint16_t>(AppTaxRateTable().FindRegion("Alberta"));
    StoreRapidoTaxes(doc, true, values);
    EXPECT_EQ(values.yourRate, StatementRatePercent(values.province, values.yourBracket) / 100.0)
        << "an estimate follows the new province";
    EXPECT_EQ(values.spouseRate, StatementRatePercent(values.province, values.spouseBracket) / 100.0);
    for (bool first : {true, false})
        EXPECT_EQ(doc.GetTaxInfo(first, TaxPeriod::InRetirement).GetAverageRate(),
                  doc.GetTaxInfo(first, TaxPeriod::BeforeRetirement).GetAverageRate());

    doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetProvince(70);
    const RapidoTaxes first = LoadRapidoTaxes(doc, true);
    EXPECT_EQ(first.province, 0) << "beyond the regions: the first";
    EXPECT_EQ(doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetProvince(), 0);
    EXPECT_EQ(first.yourRate, StatementRatePercent(0, first.yourBracket) / 100.0)
        << "the rate read is the first region's, not the one the stored province gave";
}

TEST_F(RapidoNewPlan, SalaryStatusAmountAndBracket) {
    CSalary* yours = FindOrCreateRapidoSalary(doc, false);
    RapidoSalary values = LoadRapidoSalary(*yours);
    EXPECT_EQ(values.amount, 95000.0);
    EXPECT_FALSE(values.selfEmployed);
    values.selfEmployed = true;
    values.amount = 0.0;
    StoreRapidoSalary(*yours, values, false);
    EXPECT_EQ(yours->GetKinds(), CFlagSet::Of({0, 4, 6, 9}));
    EXPECT_FALSE(yours->IsInUse());
    values.amount = 60000.0;
    StoreRapidoSalary(*yours, values, false);
    SettleBeforeRetirementBracket(doc, false, 60000.0);
    EXPECT_EQ(doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetBracket(), AppTaxRateTable().FindBracket(60000.0));
}

TEST_F(RapidoNewPlan, ThePlansSalaryMovesItsBracketOnlyWithAChangedAmount) {
    RapidoObject<CSalary> yours = FindOrMakeRapidoSalary(doc, false);
    ASSERT_EQ(yours.made, nullptr) << "the new couple's salary is the plan's";
    CTaxInfo& record = doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement);
    record.SetBracket(0);
    RapidoSalary values = LoadRapidoSalary(*yours.object);
    values.selfEmployed = true;
    StorePageSalary(doc, yours, values, false);
    EXPECT_EQ(yours.object->GetKinds(), CFlagSet::Of({0, 4, 6, 9})) << "the plan's salary takes any change";
    EXPECT_EQ(record.GetBracket(), 0) << "a rate the plan has stays while the amount is as shown";
    values.amount = 60000.0;
    StorePageSalary(doc, yours, values, false);
    EXPECT_EQ(record.GetBracket(), AppTaxRateTable().FindBracket(60000.0));
}

// A plan without salaries or pensions, so that each page makes its own, of
// a couple at work: a salary from today runs today.
struct PlanWithoutPageObjects {
    PlanWithoutPageObjects() {
        doc.InitPlanDefaults();
        CInfo& people = doc.GetInfo();
        people.SetHasSpouse(1);
        people.SetYourBirthDate("5/1980");
        people.SetSpouseBirthDate("9/1982");
        people.SetYourRetireAge(65);
        people.SetSpouseRetireAge(65);
    }
    int Salaries() {
        int count = 0;
        for (int i = 0; i < doc.GetIncomeList().GetSize(); ++i)
            if (dynamic_cast<CSalary*>(doc.GetIncomeList().GetGenerator(i))) ++count;
        return count;
    }
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

// A made salary stays out of the plan until the page changes one of its
// values; only a changed amount settles the person's bracket.
TEST(RapidoObjects, TheSalaryPageStoresAMadeSalaryOnlyWhenChanged) {
    CShippedData data{MOX_RUNTIME_DIR};
    ASSERT_TRUE(data.IsComplete());
    ScopedFixedTime today{LocalTime{2026, 1, 15}};
    struct Case {
        const char* why;
        void (*change)(RapidoSalary&);
        bool inPlan;
        bool settles;
    };
    const Case cases[] = {
        {"left as shown", [](RapidoSalary&) {}, false, false},
        {"self-employed", [](RapidoSalary& v) { v.selfEmployed = true; }, true, false},
        {"another increase", [](RapidoSalary& v) { v.rate = RateSpec::Fixed(0.03); }, true, false},
        {"an amount", [](RapidoSalary& v) { v.amount = 60000.0; }, true, true},
    };
    for (const Case& c : cases) {
        for (bool spouse : {false, true}) {
            SCOPED_TRACE(std::string(c.why) + (spouse ? ", spouse" : ", first person"));
            PlanWithoutPageObjects plan;
            ASSERT_EQ(plan.Salaries(), 0);
            const CTaxInfo& record = plan.doc.GetTaxInfo(!spouse, TaxPeriod::BeforeRetirement);
            const uint16_t bracket = record.GetBracket();
            RapidoObject<CSalary> salary = FindOrMakeRapidoSalary(plan.doc, spouse);
            RapidoSalary values = LoadRapidoSalary(*salary.object);
            c.change(values);
            StorePageSalary(plan.doc, salary, values, spouse);
            EXPECT_EQ(plan.Salaries(), c.inPlan ? 1 : 0);
            EXPECT_EQ(salary.made == nullptr, c.inPlan) << "the plan owns what it took";
            EXPECT_EQ(LoadRapidoSalary(*salary.object), values);
            EXPECT_EQ(record.GetBracket(), c.settles ? AppTaxRateTable().FindBracket(60000.0) : bracket);
            EXPECT_FALSE(record.IsChosen()) << "the record follows the salary";
        }
    }
}

TEST(RapidoObjects, ThePensionPageStoresAMadePensionOnlyWhenChanged) {
    CShippedData data{MOX_RUNTIME_DIR};
    ASSERT_TRUE(data.IsComplete());
    ScopedFixedTime today{LocalTime{2026, 1, 15}};
    struct Case {
        const char* why;
        void (*change)(RapidoPension&);
        bool inPlan;
        bool inUse;
    };
    const Case cases[] = {
        {"left as shown", [](RapidoPension&) {}, false, false},
        {"a start age", [](RapidoPension& v) { v.startAge = 60; }, true, false},
        {"future dollars", [](RapidoPension& v) { v.futureDollars = true; }, true, false},
        {"a benefit", [](RapidoPension& v) { v.benefit = 12000.0; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PlanWithoutPageObjects plan;
        CPensionA& pensions = plan.doc.GetObjectLists().pensions;
        const int before = pensions.GetSize();
        RapidoObject<CPension> pension = FindOrMakeRapidoPension(plan.doc, true);
        ASSERT_NE(pension.made, nullptr) << "the plan has no pension of the spouse's";
        RapidoPension values = LoadRapidoPension(*pension.object);
        c.change(values);
        StorePagePension(plan.doc, pension, values);
        EXPECT_EQ(pensions.GetSize(), before + (c.inPlan ? 1 : 0));
        EXPECT_EQ(pension.made == nullptr, c.inPlan);
        EXPECT_EQ(LoadRapidoPension(*pension.object), values);
        EXPECT_EQ(pension.object->IsInUse(), c.inUse);
    }
}

TEST(RapidoObjects, APlanWithoutSalariesGainsOnePerPersonOutOfUse) {
    CShippedData data{MOX_RUNTIME_DIR};
    ASSERT_TRUE(data.IsComplete());
    ScopedFixedTime today{LocalTime{2026, 1, 15}};
    CMoxDoc doc;
    ScopedCurrentPlan current(&doc);
    doc.InitPlanDefaults();
    doc.GetInfo().SetHasSpouse(1);
    const auto salaries = [&doc] {
        int count = 0;
        for (int i = 0; i < doc.GetIncomeList().GetSize(); ++i)
            if (dynamic_cast<CSalary*>(doc.GetIncomeList().GetGenerator(i))) ++count;
        return count;
    };
    ASSERT_EQ(salaries(), 0);
    CSalary* yours = FindOrCreateRapidoSalary(doc, false);
    CSalary* spouse = FindOrCreateRapidoSalary(doc, true);
    EXPECT_EQ(salaries(), 2);
    EXPECT_EQ(yours->GetName(), "Your salary");
    EXPECT_EQ(spouse->GetName(), doc.GetInfo().GetSpousePossessive() + " salary");
    EXPECT_FALSE(yours->IsInUse());
    EXPECT_FALSE(spouse->IsInUse());
    EXPECT_EQ(FindOrCreateRapidoSalary(doc, false)->GetName(), "Your salary") << "found again, not made twice";
    EXPECT_EQ(salaries(), 2);
}

}  // namespace
