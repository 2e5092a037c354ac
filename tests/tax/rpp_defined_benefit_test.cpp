#include "tax/rpp_defined_benefit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive_block.h"
#include "core/assumption_list.h"
#include "core/audit_effect.h"
#include "core/cap.h"
#include "core/capped_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "core/year_flags.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "platform/base/archive.h"
#include "tax/benefit_plan.h"
#include "tests/core/archive_test_util.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/contribution_fixture.h"
#include "tests/tax/old_contribution_blocks.h"

namespace rpp_defined_benefit_test {

const CFlagSet kYours = EffKindsOwnerSelf();
const CFlagSet kSpouses = EffKindsOwnerSpouse();
const CFlagSet kEmployment = CFlagSet::Of({0, 6, 8});
const RateSpec kFlat = RateSpec::FixedThousandths(0);

// The first person's pre-tax outflow of a defined-benefit plan.
const CFlagSet kPreTaxKinds = CFlagSet::Of({1, 4, 6, 10});

class RppDefinedBenefit : public ContributionTest {
protected:
    RppDefinedBenefit() {
        constants.rppDbCaps.SetCap(LegalLimit(35390.0));
        doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
    }
    void Salary(double yearly) {
        doc.GetInflowList().Add(MakeEffect(kEmployment | kYours, CSDate(2024, 1), CSDate(2040, 12), yearly));
    }
};

TEST_F(RppDefinedBenefit, ANewPlanHoldsACopyOfTheDefinedBenefitLimitAndTheOwnersName) {
    CRppDefinedBenefit plan(kSpouses, CSDate(2024, 1), CSDate(2040, 12), nullptr);
    EXPECT_EQ(plan.GetName(), "Spouse's RPP Defined Benefit");
    EXPECT_EQ(plan.GetSalaryKinds(), kEmployment);
    EXPECT_EQ(plan.GetDepositKinds(), CFlagSet::Of({6}));
    EXPECT_TRUE(plan.IsPercentOfSalary());
    EXPECT_DOUBLE_EQ(plan.GetPercent().Get(), 0.0);
    EXPECT_EQ(plan.AsRppDefinedBenefit(), &plan);
    EXPECT_EQ(plan.GetPlanKind(), kPlanRppDefinedBenefit);
    EXPECT_DOUBLE_EQ(plan.GetPensionAdjustment().GetAmount().Get(), 0.0);

    ASSERT_NE(plan.GetCombinedCap(), nullptr);
    EXPECT_NE(plan.GetCombinedCap()->GetAmountCap(), constants.rppDbCaps.GetCap()->GetAmountCap()) << "a copy";
    EXPECT_DOUBLE_EQ(plan.GetDollarLimit().Get(), 35390.0);
    EXPECT_DOUBLE_EQ(plan.GetPercentLimit().Get(), 0.18);
    EXPECT_EQ(plan.GetCombinedCap()->GetPercentCap()->GetPersons(), kSpouses | kEmployment)
        << "the owner's employment salaries";

    CAssumptionList items;
    plan.AssumptionAddItems(items);
    EXPECT_EQ(items.GetSize(), 0) << "no what-if assumption";

    // A later change of the law reaches the plan when its limits are applied.
    constants.rppDbCaps.SetCap(LegalLimit(40000.0));
    EXPECT_DOUBLE_EQ(plan.GetDollarLimit().Get(), 35390.0);
    plan.ApplyPlanLimits();
    EXPECT_DOUBLE_EQ(plan.GetDollarLimit().Get(), 40000.0);
    constants.rppDbCaps.SetCap(nullptr);
    plan.ApplyPlanLimits();
    EXPECT_DOUBLE_EQ(plan.GetDollarLimit().Get(), 0.0) << "no limit loaded, none held";
}

TEST_F(RppDefinedBenefit, TheEmployeeShareIsHeldToTheLimitEachYear) {
    struct Case {
        const char* what;
        LocalTime today;
        double dollars;  // a dollar amount a year; 0: the share of salary
        double share;
        double salary;
        double firstYear;
        double laterYears;
    };
    const Case cases[] = {
        {"dollars above the limit", {2024, 1, 15}, 40000.0, 0.0, 300000.0, 35390.0, 35390.0},
        {"dollars below it", {2024, 1, 15}, 30000.0, 0.0, 300000.0, 30000.0, 30000.0},
        // Six months of 40,000 are 20,000, less than the limit, but the
        // year's rate is above it.
        {"a July start at its full-year rate", {2024, 7, 15}, 40000.0, 0.0, 300000.0, 17695.0, 35390.0},
        {"a July start below the limit", {2024, 7, 15}, 30000.0, 0.0, 300000.0, 15000.0, 30000.0},
        {"no salary, nothing", {2024, 1, 15}, 30000.0, 0.0, 0.0, 0.0, 0.0},
        {"a share above the dollar limit", {2024, 1, 15}, 0.0, 0.25, 200000.0, 35390.0, 35390.0},
        {"a share above 18 % of salary", {2024, 1, 15}, 0.0, 0.25, 100000.0, 18000.0, 18000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedFixedTime today(c.today);
        doc.GetInflowList().RemoveAll();
        doc.GetOutflowList().RemoveAll();
        Salary(c.salary);
        CRppDefinedBenefit plan(kYours, CSDate(2024, 1), CSDate(2030, 12), nullptr);
        if (c.dollars > 0.0)
            plan.SetIndexedAmount(c.dollars, kFlat);
        else
            plan.SetPercent(c.share);
        plan.BuildEffects(doc);
        const auto* outflow = dynamic_cast<const CAuditEffect*>(FindEffect(doc.GetOutflowList(), kPreTaxKinds));
        ASSERT_NE(outflow, nullptr);
        EXPECT_EQ(outflow->GetStart().GetYear(), 2024);
        EXPECT_NEAR(outflow->GetAtOrZero(0).Get(), c.firstYear, 0.01);
        EXPECT_NEAR(outflow->GetAtOrZero(3).Get(), c.laterYears, 0.01);
        const bool cut = c.laterYears < (c.dollars > 0.0 ? c.dollars : c.share * c.salary) - 0.01;
        EXPECT_EQ(outflow->GetReasons().TestBitAt(CSDate(2027, 1), kReasonCapped), cut);
        plan.RemoveEffects();
    }
}

TEST_F(RppDefinedBenefit, APlanWithoutEmployeeContributionsStillCarriesItsPensionAdjustment) {
    CRppDefinedBenefit plan(kYours, CSDate(2024, 1), CSDate(2030, 12), nullptr);
    plan.SetPlan(&doc);
    const int changes = doc.changes;
    plan.SetPensionAdjustment(5000.0);
    EXPECT_GT(doc.changes, changes) << "a change of the plan";
    plan.SetPensionAdjustment(5000.0);
    const int after = doc.changes;
    plan.SetPensionAdjustment(5000.0);
    EXPECT_EQ(doc.changes, after) << "the same amount changes nothing";
    plan.SetPensionAdjustmentStart(CSDate(2024, 1));
    plan.SetPensionAdjustmentRate(RateSpec::FixedThousandths(20));

    // What the pension-adjustment series reads of the plan.
    CCellA yearly(CSDate(2024, 1), CSDate(2026, 12));
    CIndexedAmt adjustment = plan.GetPensionAdjustment();
    adjustment.FillSeries(doc, yearly);
    EXPECT_NEAR(yearly[0].Get(), 5000.0, 1e-6);
    EXPECT_NEAR(yearly[2].Get(), 5202.0, 1e-6);

    CRppDefinedBenefit copy(plan);
    copy.SetPensionAdjustment(100.0);
    copy.GetCombinedCap()->RemoveAmountCap();
    EXPECT_DOUBLE_EQ(plan.GetPensionAdjustment().GetAmount().Get(), 5000.0) << "copies hold their own";
    EXPECT_DOUBLE_EQ(plan.GetDollarLimit().Get(), 35390.0);
}

TEST_F(RppDefinedBenefit, RoundTripsByteForByteAndRefusesDamagedBlocks) {
    CRppDefinedBenefit plan(kYours, CSDate(2024, 1), CSDate(2040, 12), nullptr);
    CAccount account("Pension");
    plan.SetAccount(&account);
    plan.SetIndexedAmount(3000.0, RateSpec::FixedThousandths(25));
    plan.SetPensionAdjustment(8000.0);
    plan.SetPensionAdjustmentStart(CSDate(2025, 1));
    const Bytes first = StoreBytes([&](CArchive& ar) { plan.Serialize(ar); });
    CRppDefinedBenefit loaded;
    Load(first, loaded);
    EXPECT_DOUBLE_EQ(loaded.GetPensionAdjustment().GetAmount().Get(), 8000.0);
    EXPECT_DOUBLE_EQ(loaded.GetDollarLimit().Get(), 35390.0);
    EXPECT_DOUBLE_EQ(loaded.GetAmount().Get(), 3000.0);
    EXPECT_TRUE(SameBytes(first, StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); })));

    Bytes cut = first;
    cut.resize(cut.size() - 5);
    CRppDefinedBenefit truncated;
    EXPECT_THROW(Load(cut, truncated), CArchiveException);

    // An older base inside: the account it lacked is made as a defined-benefit
    // one; a pre-tax index outside the children is refused.
    for (const int16_t preTax : {int16_t{0}, int16_t{7}}) {
        SCOPED_TRACE(preTax);
        doc.accounts.RemoveAll();
        CSuperFinObj composite("Old pension", EffKindsRegisteredContributions() | kYours, CSDate(2020, 1),
                               CSDate(2035, 1));
        composite.GetChildren().Add(std::make_unique<CExpense>("Old pension", EffKindsPreTaxDeposits(), CSDate(2020, 1),
                                                               CSDate(2035, 1), nullptr, nullptr, 0.04, kYours));
        CCap cap;
        CIndexedAmt adjustment;
        const Bytes old = StoreBytes([&](CArchive& ar) {
            CArchiveBlock block(ar, 1, RUNTIME_CLASS(CRppDefinedBenefit));
            WriteOldContribution(ar, composite, {.version = 2, .preTaxIndex = preTax});
            cap.Serialize(ar);
            adjustment.Serialize(ar);
        });
        CRppDefinedBenefit read;
        if (preTax != 0) {
            EXPECT_THROW(Load(old, read), CArchiveException);
            continue;
        }
        Load(old, read);
        ASSERT_EQ(doc.accounts.GetSize(), 1);
        EXPECT_EQ(doc.accounts.GetAccount(0)->GetPlanType(), kPlanRppDefinedBenefit);
        EXPECT_EQ(read.GetAccount(), doc.accounts.GetAccount(0));
    }
}

TEST_F(RppDefinedBenefit, ReportsTheYearsWithoutContributionOrCpp) {
    AuditedPlan plan;
    ScopedCurrentPlan current(&plan);
    plan.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
    plan.reasons.SetRange(CSDate(2024, 1), CSDate(2040, 12));
    plan.GetInflowList().Add(MakeEffect(kEmployment | kYours, CSDate(2024, 1), CSDate(2040, 12), 80000.0));
    // CPP paid in 2024; the plan pays in 2027-2028 only, its years running
    // from 2024 to 2028.
    plan.reasons.ElementForDate(CSDate(2024, 1)).SetFlag(15, true);
    CRppDefinedBenefit pension(kYours, CSDate(2024, 1), CSDate(2029, 12), nullptr);
    pension.SetName("Pension");
    pension.SetIndexedAmount(1000.0, kFlat);
    pension.SetStartDate(CSDate(2027, 1));
    pension.BuildEffects(plan);
    pension.SetStartDate(CSDate(2024, 1));

    CReportDef report(81, 64);
    pension.AddReportRows(report);
    ASSERT_EQ(report.GetRowCount(), 1);
    ASSERT_EQ(report.GetRow(0).cells.size(), 2u);
    EXPECT_EQ(report.GetRow(0).cells[0].text, "Pension");
    EXPECT_EQ(report.GetRow(0).cells[1].text, "<21|2025|2026|||>");
    EXPECT_FALSE(plan.reasons.TestBitAt(CSDate(2027, 1), 1)) << "the plan's own table is left alone";

    CReportDef summary(81, kReportDetailRows);
    pension.AddReportRows(summary);
    EXPECT_EQ(summary.GetRowCount(), 1) << "the base's summary without bit 64";
    pension.RemoveEffects();
}

}  // namespace rpp_defined_benefit_test
