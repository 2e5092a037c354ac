/*
 * Checks a contribution plan whose money comes from the employer: the employee share is held at
 * zero and the employer's gift carries the percentage. One test builds a plan and reads its names,
 * kinds, limit and report rows, another counts the broadcast sent when a plan is destroyed, and
 * the last stores and loads two block versions. The dollar limit reaches a plan from the fixture's
 * constants, at construction and again through ApplyPlanLimits.
 */
#include "tax/dpsp_contrib.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/archive_block.h"
#include "core/assumption_list.h"
#include "core/cap.h"
#include "core/capped_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "plan/account.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "platform/base/archive.h"
#include "tests/core/archive_test_util.h"
#include "tests/tax/contribution_fixture.h"

namespace dpsp_contrib_test {

const CFlagSet kYours = EffKindsOwnerSelf();
const CFlagSet kEmployment = CFlagSet::Of({0, 6, 8});

class DpspContrib : public ContributionTest {
protected:
    DpspContrib() { constants.dpspCaps.SetCap(LegalLimit(17695.0)); }
};

TEST_F(DpspContrib, ANewPlanHasNoEmployeeShareAndTheDpspLimit) {
    CDpspContrib plan(kYours, CSDate(2024, 1), CSDate(2040, 12), nullptr);
    EXPECT_EQ(plan.GetName(), "Your DPSP");
    EXPECT_EQ(plan.GetPreTaxExpense()->GetName(), "Your DPSP");
    EXPECT_EQ(plan.GetAfterTaxExpense()->GetName(), "Your DPSP: After-tax");
    ASSERT_NE(plan.GetEmployerGift(), nullptr);
    EXPECT_EQ(plan.GetEmployerGift()->GetName(), "Your DPSP") << "the employer's money is the gift";
    EXPECT_EQ(plan.GetSalaryKinds(), kEmployment);
    EXPECT_TRUE(plan.IsPercentOfSalary());
    EXPECT_DOUBLE_EQ(plan.GetPercent().Get(), 0.0);
    EXPECT_EQ(plan.AsDpsp(), &plan);
    EXPECT_EQ(plan.GetPlanKind(), kPlanDpsp);
    EXPECT_TRUE(plan.HasSeveralParts());
    ASSERT_NE(plan.GetCombinedCap()->GetAmountCap(), nullptr);
    EXPECT_DOUBLE_EQ(plan.GetCombinedCap()->GetAmountCap()->AmountToday().Get(), 17695.0);
    // The percentage side of the combined cap is measured on the owner's own employment salary,
    // hence the union of both sets.
    EXPECT_EQ(plan.GetCombinedCap()->GetPercentCap()->GetPersons(), kYours | kEmployment);
    CAssumptionList items;
    plan.AssumptionAddItems(items);
    EXPECT_EQ(items.GetSize(), 0) << "no what-if assumption";

    plan.GetEmployerGift()->SetPercent(0.1);
    // The amount text follows the gift's share, so 0.1 reads as 10.0 while the employee share is
    // zero. The comparison stops after four characters and leaves the rest of the text open.
    EXPECT_EQ(plan.FormatAmountText().substr(0, 4), "10.0");
    CReportDef summary(81, kReportDetailRows);
    plan.AddReportRows(summary);
    ASSERT_GE(summary.GetRowCount(), 1);
    EXPECT_EQ(summary.GetRow(0).cells.size(), 1u) << "no employee amount in the summary";

    // Whatever was put in the employee share, the limits take it out again.
    plan.SetPercent(0.05);
    // The plan was built under 17,695. After the legal limit changes, one ApplyPlanLimits call
    // must both bring the combined cap to 20,000 and clear the 0.05 set above.
    constants.dpspCaps.SetCap(LegalLimit(20000.0));
    plan.ApplyPlanLimits();
    EXPECT_DOUBLE_EQ(plan.GetPercent().Get(), 0.0);
    EXPECT_DOUBLE_EQ(plan.GetCombinedCap()->GetAmountCap()->AmountToday().Get(), 20000.0);
}

TEST_F(DpspContrib, GoingAwayTellsThePlan) {
    // Counted before the plan exists and compared after the inner scope has destroyed it, so its
    // whole life, SetPlan included, must add exactly one broadcast.
    const size_t before = doc.BroadcastsOf(kRegisteredPlanLinkChanged).size();
    {
        CDpspContrib held(kYours, CSDate(2024, 1), CSDate(2040, 12), nullptr);
        held.SetPlan(&doc);  // as the plan's list does when it takes it
    }
    EXPECT_EQ(doc.BroadcastsOf(kRegisteredPlanLinkChanged).size(), before + 1);
}

TEST_F(DpspContrib, AFirstVersionMovesTheEmployersShareToTheGift) {
    CDpspContrib written(kYours, CSDate(2024, 1), CSDate(2040, 12), nullptr);
    written.SetName("Profit plan");
    CAccount account("Profit plan");
    written.SetAccount(&account);
    written.SetPercent(0.05);
    const Bytes old = StoreBytes([&](CArchive& ar) {
        // Imitates a version 1 block. The qualified call below writes the base class's data
        // without the derived Serialize, and the block must enclose it because it closes when the
        // lambda returns.
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CDpspContrib));
        written.CMatchingContrib::Serialize(ar);
    });
    CDpspContrib loaded;
    Load(old, loaded);
    EXPECT_DOUBLE_EQ(loaded.GetEmployerGift()->GetPercent().Get(), 0.05);
    // The 0.05 is moved, not copied: left here as well, it would count a second time as the
    // employee's money.
    EXPECT_DOUBLE_EQ(loaded.GetPercent().Get(), 0.0);
    EXPECT_EQ(loaded.GetEmployerGift()->GetName(), "Profit plan: Profit Sharing");

    // The current version is read as written.
    written.ResetPlanShares();
    written.GetEmployerGift()->SetPercent(0.07);
    const Bytes current = StoreBytes([&](CArchive& ar) { written.Serialize(ar); });
    CDpspContrib again;
    Load(current, again);
    EXPECT_DOUBLE_EQ(again.GetEmployerGift()->GetPercent().Get(), 0.07);
    EXPECT_EQ(again.GetEmployerGift()->GetName(), "Profit plan");
    EXPECT_TRUE(SameBytes(current, StoreBytes([&](CArchive& ar) { again.Serialize(ar); })));

    // Four bytes short, the data runs out during the read, and loading has to throw.
    Bytes cut = current;
    cut.resize(cut.size() - 4);
    CDpspContrib truncated;
    EXPECT_THROW(Load(cut, truncated), CArchiveException);
}

}  // namespace dpsp_contrib_test
