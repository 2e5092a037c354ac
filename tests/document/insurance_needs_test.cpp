// The life-insurance needs analysis on the plan document: the survivors'
// plan it builds, the need the search finds on a scripted plan, and the plan
// given back afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "plan/dependent.h"
#include "plan/ins_info.h"
#include "plan/insurance.h"
#include "plan/special_exp.h"
#include "plan/special_income.h"
#include "platform/base/clock.h"
#include "tests/core/archive_test_util.h"
#include "tests/core/scoped_c_locale.h"
#include "what_if_doc.h"

namespace {

// Works once the benefit of the run reaches the threshold: the surplus and
// the shortfall are the benefit less the threshold. A recalculation may be
// made to throw.
class NeedsDoc : public WhatIfDoc {
public:
    // The first person's record is asked first, so if both held a benefit the first would decide.
    // With the default threshold a benefit of 120,000 gives -10,000, a shortfall, and 140,000
    // gives 10,000, a surplus.
    double Result() const override {
        for (const CInsInfo* record : {GetObjectLists().GetYourInsInfo(), GetObjectLists().GetSpouseInsInfo()})
            if (record != nullptr && record->GetBenefitIncome() != nullptr)
                return record->GetBenefitIncome()->GetIndexedAmt()->GetAmount().Get() - threshold;
        // Without a benefit the result is as for a benefit of 0: -130,000 by default, but 1 when a
        // test sets the threshold to -1, so that such a plan works at once.
        return -threshold;
    }

    double threshold = 130000.0;
    bool failRecalc = false;

protected:
    // The flag is read at each call, so one document can serve a whole run first and a failing one
    // after it.
    void OnRecalc() override {
        if (failRecalc) throw std::runtime_error("recalculation failed");
    }
};

// The clock at 15 January 2024; the first person born 3/1980, expected to
// live to 85.
class InsuranceNeeds : public ::testing::Test {
protected:
    // The birth date goes in before the death age because its setter recomputes the death age; the
    // other way round the 85 would be lost. 3/1980 and 85 years put the death in 3/2065.
    InsuranceNeeds() {
        doc.InitEventDates();
        doc.SetEventDate(6, CSDate(2024, 1));
        CInfo& info = doc.GetInfo();
        info.SetYourBirthDate("3/1980");
        info.SetYourDeathAge(85);
    }

    void AddSpouse(const std::string& birth, int16_t deathAge) {
        CInfo& info = doc.GetInfo();
        info.SetHasSpouse(1);
        info.SetSpouseBirthDate(birth);
        info.SetSpouseDeathAge(deathAge);
    }
    // The balance is stated for January 2024, the month the clock stands at. The document's list
    // owns the loan, so the returned pointer is for looking at it and must not be deleted.
    CLoan* AddLoan(const std::string& name, bool inUse) {
        auto loan = std::make_unique<CLoan>(name, CSDate(2020, 1), CSDate(), nullptr, nullptr,
                                            AllLoanKinds() & CFlagSet::Of({2, 8}));
        loan->SetOpeningBalance(20000.0);
        loan->SetInitialRate(0.06);
        loan->SetTermYears(10);
        loan->SetCurrentBalance(15000.0);
        loan->SetBalanceDate(CSDate(2024, 1));
        loan->SetInUse(inUse ? 1 : 0);
        CLoan* added = loan.get();
        doc.GetLoanList().Add(std::move(loan));
        return added;
    }
    CInsurance* AddPolicy(bool firstPerson, CCell benefit) {
        auto policy = std::make_unique<CInsurance>("Term", CSDate(2020, 1), CSDate(2080, 1), CSDate(2080, 1), 500.0,
                                                   benefit, true, false, firstPerson);
        CInsurance* added = policy.get();
        doc.GetObjectLists().insurancePolicies.Add(std::move(policy));
        return added;
    }
    // The analysis expense of the name; null when there is none.
    CSpecialExp* Expense(const std::string& name) {
        CExpenseA& expenses = doc.GetExpenseArray();
        for (int i = 0; i < expenses.GetSize(); ++i)
            if (expenses.GetFinObj(i)->GetName() == name) return dynamic_cast<CSpecialExp*>(expenses.GetFinObj(i));
        return nullptr;
    }
    int Count(const std::string& name) {
        int count = 0;
        CExpenseA& expenses = doc.GetExpenseArray();
        for (int i = 0; i < expenses.GetSize(); ++i) count += expenses.GetFinObj(i)->GetName() == name ? 1 : 0;
        return count;
    }
    CInsInfo& You() { return *doc.GetObjectLists().GetYourInsInfo(); }
    CInsInfo& Spouse() { return *doc.GetObjectLists().GetSpouseInsInfo(); }

    // Declared before the document, so the time is already fixed while the document is built and
    // stays so until it is destroyed. The current-plan scope comes last because it takes the
    // document's address, and it ends first.
    ScopedFixedTime clock{LocalTime{2024, 1, 15}};
    NeedsDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(InsuranceNeeds, TheDocumentHoldsARecordForEachPerson) {
    ASSERT_NE(doc.GetObjectLists().GetYourInsInfo(), nullptr);
    ASSERT_NE(doc.GetObjectLists().GetSpouseInsInfo(), nullptr);
    EXPECT_TRUE(You().IsFirstPerson());
    EXPECT_FALSE(Spouse().IsFirstPerson());
    EXPECT_EQ(You().GetFinalExpenses(), 10000.0);
    EXPECT_EQ(You().GetFundingAge(), 18);
    EXPECT_EQ(You().GetSurvivorExpenseEnd().GetRaw(), CSDate::EndOfPlan().GetRaw());
}

TEST_F(InsuranceNeeds, TheSurvivorsPlan) {
    CLoan* loan = AddLoan("Car", true);
    // Read before the run, which takes the loan out of use. A balance above 0 is required first,
    // or the comparison with the debt expense could pass on two zeros.
    const CCell balance = loan->BalanceAt(CSDate(), false);
    ASSERT_GT(balance, 0.0);
    doc.GetDependents().Add(std::make_unique<CDependent>("Ann", "7/2018"));  // 5: funded
    doc.GetDependents().Add(std::make_unique<CDependent>("Bob", "1/2006"));  // exactly 18: not
    doc.GetDependents().Add(std::make_unique<CDependent>("Cy", "6/2024"));   // not born yet: not
    You().SetDependentFunding(12000.0);
    You().SetEstateTaxes(5000.0);

    You().RunNeedsAnalysis(doc);
    EXPECT_TRUE(You().IsAnalysisActive());
    ASSERT_NE(Expense("Funeral, other expenses"), nullptr);
    EXPECT_EQ(Expense("Funeral, other expenses")->GetIndexedAmt()->GetAmount(), 10000.0);
    EXPECT_EQ(Expense("Estate taxes")->GetIndexedAmt()->GetAmount(), 5000.0);
    EXPECT_EQ(Expense("Bequests")->GetIndexedAmt()->GetAmount(), 0.0);
    EXPECT_EQ(Expense("Pay off debt")->GetIndexedAmt()->GetAmount(), balance) << "the loans current today";
    EXPECT_FALSE(loan->IsInUse());
    EXPECT_EQ(Expense("Bequests")->GetKinds(), CFlagSet::Of({1, 15, 120, 122}));
    EXPECT_EQ(Expense("Bequests")->GetEndDate(), CSDate(2024, 1)) << "a lump sum this month";
    ASSERT_EQ(Count("Dependent funding"), 1);
    // Ann, born 7/2018, reaches the funding age of 18 in 7/2036, so 6/2036 is the last funded
    // month. The count of 1 above shows that Bob and Cy got no expense of their own.
    EXPECT_EQ(Expense("Dependent funding")->GetEndDate(), CSDate(2036, 6)) << "the month before Ann turns 18";
    const CSpecialInc* benefit = You().GetBenefitIncome();
    ASSERT_NE(benefit, nullptr);
    EXPECT_EQ(benefit->GetName(), "Insurance Analysis Benefit");
    EXPECT_EQ(benefit->GetKinds(), CFlagSet::Of({0, 4, 7, 18, 120, 122}));
    EXPECT_GE(doc.GetIncomeList().Find(benefit), 0);

    EXPECT_EQ(CSDate::MakeSymbolic(3).Resolve(&doc.GetEventDates()), CSDate(2024, 1)) << "the insured dies this month";
    // Death falls a whole number of years after birth, so a March birthday cannot give a death in
    // January. The birth month moves to January, the year stays, and 1/1980 with an age of 44
    // gives 1/2024.
    EXPECT_EQ(doc.GetInfo().GetYourBirthDateText(), "1/1980");
    EXPECT_EQ(doc.GetLivingExpenseStopDate(), CSDate(2024, 1)) << "no survivor";
    // From 1/2024 to 6/2036 is 12 years and 5 months, 149 months. Without the extension the plan
    // would end with the last death, this month, and Ann's funding would be cut off.
    EXPECT_EQ(doc.GetInfo().GetPlanExtensionMonths(), CSDate(2036, 6).MonthsSince(CSDate(2024, 1)))
        << "until the funding ends";
    // The expenses and the benefit checked above carry kinds 120 and 122, so they share none with
    // the excluded set. Outside a run the set is 120 instead, as a later test expects after the
    // removal.
    EXPECT_EQ(doc.GetExcludedKinds(), CFlagSet::Of({121}));
    EXPECT_TRUE(doc.GetSellInvestmentsForShortfalls());

    const int expenses = doc.GetExpenseArray().GetSize();
    You().RunNeedsAnalysis(doc);
    EXPECT_EQ(doc.GetExpenseArray().GetSize(), expenses) << "a second run while active does nothing";
    You().RemoveAnalysisObjects();
    EXPECT_EQ(doc.GetExpenseArray().GetSize(), 0);
    EXPECT_EQ(doc.GetIncomeList().GetSize(), 2) << "the CPP benefits alone";
    EXPECT_TRUE(loan->IsInUse());
    EXPECT_FALSE(You().IsAnalysisActive());
    You().RemoveAnalysisObjects();
    EXPECT_FALSE(You().IsAnalysisActive()) << "and removing while idle too";
}

TEST_F(InsuranceNeeds, NoFundingWithoutAnAmountAndKeptDebtsArePaidNothing) {
    // Ann is young enough to be funded, but no funding amount is set, so no expense is added at
    // all. The debt expense differs: it is added even when it pays 0.
    doc.GetDependents().Add(std::make_unique<CDependent>("Ann", "7/2018"));
    CLoan* loan = AddLoan("Car", true);
    You().SetKeepDebts(true, false);
    You().RunNeedsAnalysis(doc);
    EXPECT_EQ(Count("Dependent funding"), 0);
    ASSERT_NE(Expense("Pay off debt"), nullptr);
    EXPECT_EQ(Expense("Pay off debt")->GetIndexedAmt()->GetAmount(), 0.0);
    EXPECT_TRUE(loan->IsInUse());
    // Changed while the run is active: with true as the second argument the expense takes the
    // loan's balance and the loan leaves use without a new run.
    You().SetKeepDebts(false, true);
    EXPECT_EQ(Expense("Pay off debt")->GetIndexedAmt()->GetAmount(), loan->BalanceAt(CSDate(), false));
    EXPECT_FALSE(loan->IsInUse());
    You().RemoveAnalysisObjects();
    EXPECT_TRUE(loan->IsInUse());
}

TEST_F(InsuranceNeeds, LivingExpensesStopAndThePlanIsExtended) {
    struct Case {
        bool spouse;
        bool spouseOutlivesToday;
        bool firstPersonsRun;
        CSDate stop;
        int16_t extension;
        const char* why;
    };
    const Case cases[] = {
        {false, false, true, CSDate(2024, 1), 1, "single: nobody survives; the last death is this month"},
        {true, true, true, CSDate(2040, 1), 0, "the spouse survives to the survivor expense end"},
        {true, true, false, CSDate(2040, 1), 0, "the spouse's run reads the spouse's death too"},
        {true, false, true, CSDate(2024, 1), 1, "a spouse who died before today"},
    };
    // The rows share the fixture's document, so each pass must end its run and take the spouse
    // away again, or the next row would start from a changed plan.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // 1/1982 with 90 years gives a death in 1/2072, well past the survivor expense end of
        // 1/2040; 1/1930 with 80 gives 1/2010, before the clock's month, so that spouse counts as
        // no survivor.
        if (c.spouse) AddSpouse(c.spouseOutlivesToday ? "1/1982" : "1/1930", c.spouseOutlivesToday ? 90 : 80);
        CInsInfo& record = c.firstPersonsRun ? You() : Spouse();
        record.SetSurvivorExpenseEnd(CSDate(2040, 1));
        record.RunNeedsAnalysis(doc);
        EXPECT_EQ(doc.GetLivingExpenseStopDate(), c.stop);
        EXPECT_EQ(doc.GetInfo().GetPlanExtensionMonths(), c.extension);
        EXPECT_EQ(doc.GetExcludedKinds(), CFlagSet::Of({c.firstPersonsRun ? 121 : 122}));
        record.RemoveAnalysisObjects();
        doc.GetInfo().SetHasSpouse(0);
    }
}

// The insured's birth moves to this month of the birth year in the form the
// plan stores it, whatever form the regional settings show dates in: a
// year-first text would read back as no birth date, and the run and the plan
// given back would be another household's.
TEST_F(InsuranceNeeds, TheInsuredDiesThisMonthUnderEveryRegionalSetting) {
    const struct {
        const char* name;
        CRegionalSettings regional;
    } cases[] = {
        {"default", CRegionalSettings{}},
        {"French-Canadian", FrenchCanadianSettings()},
    };
    const CInfo& info = doc.GetInfo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedRegionalSettings regional(c.regional);
        You().RunNeedsAnalysis(doc);
        EXPECT_EQ(info.GetYourBirthDateText(), "1/1980");
        EXPECT_EQ(CSDate::MakeSymbolic(event_date::kYourDeath).Resolve(&doc.GetEventDates()), CSDate(2024, 1));
        You().RemoveAnalysisObjects();
        EXPECT_EQ(info.GetYourBirthDateText(), "3/1980");
        EXPECT_EQ(CSDate::MakeSymbolic(event_date::kYourDeath).Resolve(&doc.GetEventDates()), CSDate(2065, 3));
    }
}

// Run while a plan without a spouse is current: the survivor's expenses run
// to the spouse's death and the plan needs no extension, as the analysed
// plan's own dates say.
TEST_F(InsuranceNeeds, TheSurvivorsDatesAreTheAnalysedPlans) {
    AddSpouse("1/1982", 90);
    // A symbolic end has no month of its own until it is resolved against a plan's events. In the
    // analysed plan it is the spouse's death, 1/1982 and 90 years, so 1/2072; the other plan has
    // no such spouse.
    You().SetSurvivorExpenseEnd(CSDate::MakeSymbolic(event_date::kSpouseDeath));
    NeedsDoc other;
    other.InitEventDates();
    {
        const ScopedCurrentPlan behind(&other);
        You().RunNeedsAnalysis(doc);
    }
    EXPECT_EQ(doc.GetLivingExpenseStopDate(), CSDate(2072, 1));
    EXPECT_EQ(doc.GetInfo().GetPlanExtensionMonths(), 0);
    You().RemoveAnalysisObjects();
}

TEST_F(InsuranceNeeds, TheSearchFindsTheNeed) {
    CInsurance* policy = AddPolicy(true, 50000.0);
    You().AnalyseNeeds(doc);
    // Against the threshold of 130,000 the step of 120,000 still falls 10,000 short and 140,000 is
    // the first to pass. Taking off the policy's 50,000 leaves the 90,000 below.
    EXPECT_EQ(You().GetNeed(), 140000.0) << "the smallest benefit, in the search's steps of 20,000, that works";
    EXPECT_EQ(You().GetAdditionalNeed(), 90000.0) << "less the existing policy";
    EXPECT_EQ(You().GetExistingCoverage(true, CSDate(2019, 1)), 0.0) << "not started then";
    EXPECT_TRUE(policy->GetBenefit()->IsInUse()) << "back in use";

    // Result is now 1 with no benefit at all, so the search has nothing to raise, and the new need
    // of 0 replaces the 140,000 of the first search.
    doc.threshold = -1.0;
    You().AnalyseNeeds(doc);
    EXPECT_EQ(You().GetNeed(), 0.0) << "a plan that works without a benefit needs none";
}

TEST_F(InsuranceNeeds, EverythingIsGivenBackEvenWhenTheSearchFails) {
    AddSpouse("5/1982", 88);
    CInfo& info = doc.GetInfo();
    info.SetYourDeathAge(91);  // not the health estimate the birth date gives
    CLoan* inUse = AddLoan("Car", true);
    CLoan* left = AddLoan("Old loan", false);
    CInsurance* policy = AddPolicy(true, 50000.0);
    // The plan has an expense and a living-expense stop date of its own, so that the removal can
    // be seen to take the run's objects alone and to give back stored values instead of defaults.
    doc.GetExpenseArray().Add(std::make_unique<CSpecialExp>("Wedding", CSDate(2026, 6), nullptr, nullptr, 20000.0));
    doc.GetSettings().SetLivingExpenseStopDate(CSDate(2050, 1));
    const std::vector<CModelObj*> expenses = {doc.GetExpenseArray().GetAt(0)};

    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "the search throws" : "a whole run");
        doc.failRecalc = fail;
        if (fail)
            EXPECT_THROW(You().AnalyseNeeds(doc), std::runtime_error);
        else
            You().AnalyseNeeds(doc);
        EXPECT_FALSE(You().IsAnalysisActive());
        EXPECT_EQ(info.GetYourBirthDateText(), "3/1980");
        // The birth date has to be given back before the death age, because its setter would
        // replace the 91. With 91 years the death is in 3/2071.
        EXPECT_EQ(info.GetYourDeathAge(), 91) << "although the birth-date setter recomputed it";
        EXPECT_EQ(CSDate::MakeSymbolic(3).Resolve(&doc.GetEventDates()), CSDate(2071, 3));
        EXPECT_EQ(info.GetPlanExtensionMonths(), 0);
        EXPECT_EQ(doc.GetExcludedKinds(), CFlagSet::Of({120}));
        EXPECT_EQ(doc.GetLivingExpenseStopDate(), CSDate(2050, 1));
        EXPECT_FALSE(doc.GetSellInvestmentsForShortfalls());
        EXPECT_TRUE(policy->GetBenefit()->IsInUse());
        EXPECT_TRUE(inUse->IsInUse());
        EXPECT_FALSE(left->IsInUse()) << "a loan left out of use stays out";
        ASSERT_EQ(doc.GetExpenseArray().GetSize(), 1);
        EXPECT_EQ(doc.GetExpenseArray().GetAt(0), expenses[0]);
        EXPECT_EQ(doc.GetIncomeList().GetSize(), 2) << "the CPP benefits alone";
    }
}

TEST_F(InsuranceNeeds, RecordsRoundTripAndStoredRunsAreDropped) {
    You().SetDependentFunding(8000.0);
    You().SetNeed(120000.0);
    Spouse().SetKeepDebts(true, false);
    Spouse().SetSurvivorExpenseEnd(CSDate(2045, 6));
    CInsInfoA loaded;
    EXPECT_TRUE(RoundTrips(doc.GetObjectLists().insInfos, loaded));
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded.GetAt(0)->GetDependentFunding(), 8000.0);
    EXPECT_TRUE(loaded.GetAt(1)->GetKeepDebts());
    EXPECT_FALSE(loaded.GetAt(1)->IsFirstPerson());

    // A plan saved in the middle of a run: its lists hold the run's objects
    // and the record links them.
    You().RunNeedsAnalysis(doc);
    // The two lists go before the records, so the objects a record links are already held by a
    // list when the record is read. The loading below must keep the same order.
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        doc.GetExpenseArray().Serialize(ar);
        doc.GetIncomeList().Serialize(ar);
        doc.GetObjectLists().insInfos.Serialize(ar);
    });
    You().RemoveAnalysisObjects();
    NeedsDoc other;  // a new document leaves no plan current
    ScopedCurrentPlan back(&doc);
    {
        ScopedCurrentPlan reading(&other);
        LoadBytes(bytes, [&](CArchive& ar) {
            other.GetExpenseArray().Serialize(ar);
            other.GetIncomeList().Serialize(ar);
            other.GetObjectLists().insInfos.Serialize(ar);
        });
    }
    // Reading drops the run's objects from the lists and clears the record's link, so no pointer
    // to a removed benefit is left and the plan opens idle.
    EXPECT_EQ(other.GetExpenseArray().GetSize(), 0);
    EXPECT_EQ(other.GetIncomeList().GetSize(), 2) << "the CPP benefits alone";
    EXPECT_FALSE(other.GetObjectLists().GetYourInsInfo()->IsAnalysisActive());
    EXPECT_EQ(other.GetObjectLists().GetYourInsInfo()->GetBenefitIncome(), nullptr);

    // Links to objects no list holds: a damaged file.
    You().RunNeedsAnalysis(doc);
    // Only the records are stored, while a run is active, so their links name objects that no list
    // in these bytes owns.
    const Bytes alone = StoreBytes([&](CArchive& ar) { doc.GetObjectLists().insInfos.Serialize(ar); });
    You().RemoveAnalysisObjects();
    bool refused = false;
    LoadBytes(alone, [&](CArchive& ar) {
        CInsInfoA records;
        // Caught inside the callback, so that the archive can still be asked for its leftovers.
        // Objects it created that found no owner are handed over by TakeUnownedObjects and have to
        // be deleted here.
        try {
            records.Serialize(ar);
        } catch (const CArchiveException&) {
            refused = true;
        }
        for (CObject* unowned : ar.TakeUnownedObjects()) delete unowned;
    });
    EXPECT_TRUE(refused);
}

}  // namespace
