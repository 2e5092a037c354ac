// The sample couple projected end to end on the program's own data files:
// the figures come out, hold together, stay put on a second recalculation
// and come back the same from the plan file the build wrote.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/doc_dirty.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "plan/registered_contribution.h"
#include "plan/salary.h"
#include "sample/sample_couple.h"
#include "sample/shipped_data.h"
#include "tax/tax_rate_table.h"
#include "tests/sample/sample_couple_fixture.h"

namespace {

// The couple built and recalculated once, with the clock held at its today.
class SampleCouple : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.IsComplete());
        doc.InitPlanDefaults();
        BuildSampleCouple(doc);
        doc.Recalc(nullptr, false, false);
    }
    CCell At(DocSeries series, int year) { return doc.GetSeries(series).GetAtDate(CSDate(year, 12)); }
    double Salaries(int year) {
        double total = 0.0;
        const CEffectA& inflows = doc.GetEffectList(EffectList::Inflows);
        for (int i = 0; i < inflows.GetSize(); ++i)
            if (dynamic_cast<const CSalary*>(inflows.GetEffect(i)->GetGenerator()) != nullptr)
                total += inflows.GetEffect(i)->GetAtDate(CSDate(year, 12)).Get();
        return total;
    }

    CShippedData data{kRuntimeFolder};
    ScopedFixedTime today{SampleCoupleToday()};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(SampleCouple, EverySeriesAndTheStatusComeOut) {
    // The couple's plan works: the status stays 0, decided in the month
    // before the plan ends.
    EXPECT_EQ(doc.GetPlanStatus(), 0);
    EXPECT_EQ(doc.GetProjection().GetStatusDate().Resolve(doc.GetEventDateSource()), CSDate(kLastYear - 1, 12));
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
    // Without loans or pension plans those series stay empty; every other
    // one has figures within the plan (the balances from the start of this
    // year).
    const auto staysEmpty = [](DocSeries series) {
        return series == DocSeries::Loans || series == DocSeries::PensionAdjustmentSelf ||
               series == DocSeries::PensionAdjustmentSpouse;
    };
    for (int s = 0; s < kDocSeriesCount; ++s) {
        SCOPED_TRACE(s);
        CSumEff& series = doc.GetSeries(static_cast<DocSeries>(s));
        // As a reader takes it.
        series.RecalcIfDirty();
        EXPECT_FALSE(series.TestFlag(1));
        if (staysEmpty(static_cast<DocSeries>(s))) {
            EXPECT_FALSE(series.HasNonZeroBetween(CSDate(), CSDate()));
            continue;
        }
        // Every surplus is saved and every shortfall met: the cash flow
        // comes out as 0 in every year.
        if (static_cast<DocSeries>(s) != DocSeries::CashFlow) {
            EXPECT_TRUE(series.HasNonZeroBetween(CSDate(), CSDate()));
        }
        EXPECT_GT(series.GetCount(), 0);
        EXPECT_GE(series.GetStart().GetYear(), kFirstYear - 1);
        EXPECT_LE(series.GetEnd().GetYear(), kLastYear);
    }
    EXPECT_EQ(doc.GetSeries(DocSeries::CashFlow).GetStart().GetYear(), kFirstYear);
    EXPECT_EQ(doc.GetSeries(DocSeries::CashFlow).GetEnd().GetYear(), kLastYear);
    EXPECT_GT(At(DocSeries::NetWorth, kFirstYear).Get(), 0.0);
}

TEST_F(SampleCouple, SalariesGrowTwoAndAHalfPercentAYear) {
    EXPECT_NEAR(Salaries(2026), 165000.0, 0.005);
    EXPECT_NEAR(Salaries(2027), 169125.0, 0.005);
    EXPECT_NEAR(At(DocSeries::TotalIncome, 2026).Get(), 165000.0, 0.005) << "nothing else comes in yet";
}

TEST_F(SampleCouple, EachTaxRecordTakesItsRateFromTheTableForOntario) {
    for (bool firstPerson : {true, false})
        for (TaxPeriod period : {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement}) {
            const CTaxInfo& record = doc.GetTaxInfo(firstPerson, period);
            EXPECT_TRUE(record.IsTableMode());
            EXPECT_EQ(AppTaxRateTable().GetRegionName(record.GetProvince()), "Ontario");
            EXPECT_TRUE(record.FollowsIncomes()) << "today's salary, which nobody chose";
            EXPECT_GT(record.GetAverageRate().Get(), 0.0);
        }
    // The higher salary lies in a higher bracket.
    EXPECT_GT(doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetAverageRate().Get(),
              doc.GetTaxInfo(false, TaxPeriod::BeforeRetirement).GetAverageRate().Get());
}

// The projection starts from the 225,000 held today, and the surplus swept
// out of the cash flow in 2026 is saved on top of it.
TEST_F(SampleCouple, TheInvestmentsStartFromWhatTheCoupleHoldsAndKeepTheSurplus) {
    EXPECT_DOUBLE_EQ(At(DocSeries::PortfolioValue, kFirstYear - 1).Get(), 225000.0);
    double swept = 0.0;
    const CEffectA& transfers = doc.GetEffectList(EffectList::Transfers);
    for (int i = 0; i < transfers.GetSize(); ++i)
        if (transfers.GetEffect(i)->GetGenerator() == doc.GetProjection().GetDocumentEffectOwner())
            swept += transfers.GetEffect(i)->GetAtDate(CSDate(kFirstYear, 12)).Get();
    EXPECT_GT(swept, 0.0);
    EXPECT_GT(At(DocSeries::PortfolioValue, kFirstYear).Get(), 225000.0 + swept);
}

TEST_F(SampleCouple, NetWorthIsAssetsLessLoansEveryYear) {
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        SCOPED_TRACE(year);
        EXPECT_NEAR(At(DocSeries::NetWorth, year).Get(),
                    (At(DocSeries::Assets, year) - At(DocSeries::Loans, year)).Get(), 1e-6);
    }
}

// Every year left short by a dollar or more shows in the status, for the
// couple as built and for the couple spending far more once retired.
TEST_F(SampleCouple, AYearLeftShortRaisesTheStatus) {
    const auto checkYears = [&](bool expectShort) {
        bool someShort = false;
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            if (!(At(DocSeries::CashFlow, year) <= -1.0)) continue;
            someShort = true;
            EXPECT_GE(doc.GetPlanStatus(), 1) << year;
        }
        EXPECT_EQ(someShort, expectShort);
    };
    checkYears(false);

    CExpenseA& expenses = doc.GetExpenseArray();
    for (int i = 0; i < expenses.GetSize(); ++i)
        if (auto* living = dynamic_cast<CExpense*>(expenses.GetGenerator(i));
            living != nullptr && living->GetStartDate() == CSDate::EventDate14())
            living->SetLinkedAmount(250000.0);
    doc.Recalc(nullptr, false, false);
    checkYears(true);
    EXPECT_EQ(doc.GetPlanStatus(), 4) << "the money runs out in retirement";
    EXPECT_GE(doc.GetProjection().GetStatusDate().Resolve(doc.GetEventDateSource()).GetYear(), 2056);
    EXPECT_GT(doc.GetProjection().GetStatusAmount().Get(), 0.0);
}

TEST_F(SampleCouple, ASecondRecalculationChangesNothing) {
    const Figures first = FiguresOf(doc);
    doc.Recalc(nullptr, false, false);
    EXPECT_TRUE(SameFigures(first, FiguresOf(doc))) << "nothing to do";
    // Asked again with no object changed, the whole projection runs again
    // to the same figures (sums may only add in another order).
    doc.SetDirty(kDirtyRecalc);
    doc.Recalc(nullptr, false, false);
    EXPECT_TRUE(SameFigures(first, FiguresOf(doc), 1e-9)) << "run again";
}

// Avery's RRSP taken from the whole room down to a fixed share of salary,
// then to a fixed amount: every recalculation pays it in, not every other
// one (a share of salary is dirty in each, and the contribution builds one
// pass after it was found dirty).
TEST_F(SampleCouple, AFixedRrspContributionIsPaidInAtEveryRecalculation) {
    CRegisteredContribution& averys = *AsRegisteredContribution(doc.GetAccountList().GetAccount(0)->GetFirstSource());
    averys.AsRrsp()->SetMaximise(false);
    averys.SetPercent(0.10);
    const auto averysSalary = [&](int year) {
        double total = 0.0;
        const CEffectA& inflows = doc.GetEffectList(EffectList::Inflows);
        for (int i = 0; i < inflows.GetSize(); ++i)
            if (const auto* salary = dynamic_cast<const CSalary*>(inflows.GetEffect(i)->GetGenerator());
                salary != nullptr && salary->IsFirstPersonOwner())
                total += inflows.GetEffect(i)->GetAtDate(CSDate(year, 12)).Get();
        return total;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
        for (int year : {2026, 2030, 2040})
            EXPECT_NEAR(At(DocSeries::RrspContributionSelf, year).Get(), 0.10 * averysSalary(year), 0.01) << year;
    }
    averys.SetAmount(9500.0);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
        EXPECT_NEAR(At(DocSeries::RrspContributionSelf, 2030).Get(), 9500.0, 0.01);
    }
}

TEST_F(SampleCouple, ThePlanFileTheBuildWroteGivesTheSameFigures) {
    CMoxDoc loaded;
    // Opened as the program opens a plan, and recalculated (if the opening
    // has not done so already).
    ASSERT_TRUE(loaded.OnOpenDocument(kRuntimeFolder + "/sample_couple.bvp"));
    loaded.Recalc(nullptr, false, false);
    EXPECT_FALSE(loaded.GetChanges().TestDirty(kDirtyRecalc));
    EXPECT_TRUE(SameFigures(FiguresOf(doc), FiguresOf(loaded)));
}

}  // namespace
