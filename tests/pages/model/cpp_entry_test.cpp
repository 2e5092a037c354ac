// The CPP benefits page's first visit on the sample couple: this year's
// salaries paying CPP over this year's YMPE, at most 100; the adjustment
// page's reduction as stored and read back.

#include "pages/model/cpp_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/kind_sets.h"
#include "core/predefined_then_indexed_amount.h"
#include "plan/income.h"
#include "plan/salary.h"
#include "tax/cpp_benefits.h"
#include "tests/core/fake_app_constants.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace cpp_entry_test {

using CppEntryTest = SampleCouplePlan;

// Compares the first visit's earnings percentage with figures small enough to work out by hand,
// then checks the reduction as stored and read back. The first test puts a fake YMPE in place and
// changes the person's own salary step by step. The second stores typed percentages and reads them
// through both the page's function and the spouse's benefits.
TEST_F(CppEntryTest, TheFirstVisitTakesTheSalaryPayingCppOverTheYmpe) {
    FakeAppConstants constants;
    // A YMPE of 40,000 without growth makes the expected ratio a round number.
    constants.cpp.ympe = CPredefinedThenIndexedAmt(CCell(40000.0), CSDate(2026, 1), RateSpec::FixedThousandths(0),
                                                   CCell(0.0), CCell(0.0));
    constants.cpp.ympe.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(2026, 1), 40000.0, 0.0));
    EXPECT_DOUBLE_EQ(FirstVisitEarningsPercent(doc, true), 100.0) << "95,000 is above the YMPE";

    CSalary* salary = nullptr;
    for (int i = 0; !salary && i < doc.GetIncomeList().GetSize(); ++i) {
        auto* candidate = dynamic_cast<CSalary*>(doc.GetIncomeList().GetIncome(i));
        // The loop stops at the first salary owned by the person alone, as the percentage is asked
        // for that person.
        if (candidate && candidate->GetOwnerKinds() == EffKindsOwnerSelf()) salary = candidate;
    }
    ASSERT_NE(salary, nullptr);
    ASSERT_TRUE(salary->SetAmount(CCell(30000.0), RateSpec::FixedThousandths(0)));
    // Confirms that the fake YMPE is the one in use: 30,000 / 40,000 = 75 %.
    ASSERT_EQ(YmpeToday(), 40000.0);
    EXPECT_DOUBLE_EQ(FirstVisitEarningsPercent(doc, true), 75.0);

    // Without a salary paying CPP the answer is 100 and not 0.
    salary->SetCppPaid(0);
    EXPECT_DOUBLE_EQ(FirstVisitEarningsPercent(doc, true), 100.0) << "no salary paying CPP";
}

TEST_F(CppEntryTest, TheReductionReadsBackAsTheWholePercentStored) {
    ASSERT_NE(doc.GetCppBenefitsSpouse(), nullptr);
    // The decimals are cut, not rounded: 25.9 reads back as 25 and is stored as 0.25.
    for (const double typed : {0.0, 25.9, 100.0}) {
        StoreCppAdjustment(doc, typed, true);
        EXPECT_DOUBLE_EQ(CppReductionPercent(doc), std::trunc(typed)) << typed;
        EXPECT_DOUBLE_EQ(doc.GetCppBenefitsSpouse()->GetReduction().Value(), std::trunc(typed) * 0.01) << typed;
    }
}

}  // namespace cpp_entry_test
