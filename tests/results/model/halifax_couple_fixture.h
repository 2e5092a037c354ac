#pragma once
// A retired Nova Scotia couple in which the husband dies first, as a new
// user enters them: Gerald, born March 1955, retired at 65 and dying at 76
// in March 2031; Marie, born August 1957, retired at 63 and living to 92.
// Both draw a full CPP pension since 65; Gerald has a defined-benefit
// pension of 30,000 in today's dollars with 60 % to Marie, his own
// investments (250,000 that cost 150,000) and a RRIF of 400,000; Marie her
// own investments (40,000 at cost) and a RRIF of 150,000. They spend 60,000
// a year; everything returns 5 %, prices rise 2 %, and each pays a typed
// average tax rate. Built through the plan's makers with the program's data
// files, the clock held at 15 January 2026, and recalculated.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/doc_dirty.h"
#include "core/growth_rate.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "plan/pension.h"
#include "sample/sample_plan_parts.h"
#include "sample/shipped_data.h"
#include "tax/cpp_benefits.h"
#include "tax/tax_info.h"
#include "tests/sample/sample_couple_fixture.h"

class HalifaxCoupleTest : public ::testing::Test {
protected:
    static constexpr double kInflation = 0.02;
    static constexpr double kReturn = 0.05;
    static constexpr int kDeathYear = 2031;

    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        doc.InitPlanDefaults();
        Build();
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    }

    void Build() {
        doc.CreateDefaultObjects();
        CInfo& people = doc.GetInfo();
        people.SetHasSpouse(1);
        people.SetYourName("Gerald");
        people.SetSpouseName("Marie");
        // A birth date brings its own life expectancy: the ages follow it.
        people.SetYourBirthDate("3/1955");
        people.SetSpouseBirthDate("8/1957");
        people.SetYourRetireAge(65);
        people.SetSpouseRetireAge(63);
        people.SetYourDeathAge(76);
        people.SetSpouseDeathAge(92);
        people.SetYourCppStartAge(65);
        people.SetSpouseCppStartAge(65);
        doc.GetNamedRates().SetInflationRate(kInflation);

        // Full careers: each pension the maximum of its first year.
        for (CCppBenefits* cpp : {doc.GetCppBenefitsSelf(), doc.GetCppBenefitsSpouse()}) {
            cpp->SetYearsOfWork(40);
            cpp->SetEarningsPercent(1.0);
            cpp->MarkEarningsPercentSet();
        }

        CPension& pension = *doc.GetObjectLists().pensions.GetPension(0);
        pension.SetName("Gerald's pension");
        pension.SetStartAge(65);
        pension.SetAmount(30000.0);
        pension.SetIndexRate(RateSpec::Fixed(kInflation));
        pension.SetSurvivorBenefit(1);
        pension.SetSurvivorPercent(60);
        pension.SetInUse(1);

        sample::AddHolding(sample::AccountNamed(doc, 0, "Gerald's RRIF"), "Balanced fund", 400000.0, 0.0,
                           sample::AssetClass::kOther);
        sample::AddHolding(sample::AccountNamed(doc, 1, "Marie's RRIF"), "Bond fund", 150000.0, 0.0,
                           sample::AssetClass::kCanadianBonds);
        CAccount& his =
            sample::AddAccount(doc, "Gerald's investments", CAccount::kInvestmentAccount, 0, EffKindsOwnerSelf());
        sample::AddHolding(his, "Canadian dividend stocks", 250000.0, 150000.0, sample::AssetClass::kCanadianLargeCap);
        CAccount& hers =
            sample::AddAccount(doc, "Marie's investments", CAccount::kInvestmentAccount, 0, EffKindsOwnerSpouse());
        sample::AddHolding(hers, "Savings account", 40000.0, 40000.0, sample::AssetClass::kMoneyMarket);

        doc.GetExpenseArray().Add(std::make_unique<CExpense>("Living expenses", EffKindsLivingExpenses(), TodaySDate(),
                                                             CSDate::EndOfPlan(), nullptr, nullptr, CCell(60000.0)));
        sample::SetPlannedReturns(doc, kReturn, kReturn);
        for (bool gerald : {true, false})
            for (TaxPeriod period : {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement}) {
                CTaxInfo& record = doc.GetTaxInfo(gerald, period);
                record.SetMode(0);
                record.SetAverageRate(gerald ? 0.25 : 0.2);
            }
    }

    CShippedData data{kRuntimeFolder};
    ScopedFixedTime today{LocalTime{2026, 1, 15}};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};
