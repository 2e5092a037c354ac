/*
 * Checks how a pension turns its owner's dates, a yearly amount and a survivor's share into inflow
 * effects, report rows and stored blocks. The fixture sets the people and the maximum pension
 * first, because a new pension takes its start date and its cap from them; later edits to doc.info
 * reach the pensions already added. BuildEffects puts the results in the document's inflow list,
 * where the tests find the pension's own effect at index 0 and the survivor's at index 1. Tests of
 * change flags and broadcasts clear them just before the change they are about.
 */
#include "plan/pension.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audit_effect.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "income_fixture.h"
#include "old_blocks.h"
#include "report_lines.h"
#include "tests/core/archive_test_util.h"

namespace {

// The kinds say whose pension it is. They decide whose birth and death set the dates, and the
// survivor's effect carries the other person's kinds.
const CFlagSet kSelfPension = PensionKindsSelf();
const CFlagSet kSpousePension = PensionKindsSpouse();

// You born 3/1960, dying at 87 (3/2047); the spouse born 7/1962, dying at 90
// (7/2052, End of Plan). No named rates: every amount keeps its value. The
// maximum pension is 120,000.
class Pension : public IncomeTest {
protected:
    // The maximum is dated 1/1995 but does not grow, so it is still 120,000 when a test reads it
    // for 2030.
    Pension() {
        constants.maxPension = CIndexedAmt(120000.0, CSDate(1995, 1), kNoGrowth, 0.0, 0.0);
        doc.info.SetYourBirthDate("3/1960");
        doc.info.SetYourDeathAge(87);
        doc.info.SetSpouseBirthDate("7/1962");
        doc.info.SetSpouseDeathAge(90);
        doc.info.SetHasSpouse(1);
    }

    // Every pension made here starts at 65. The plan side takes ownership, so the returned pointer
    // is only for use within the test.
    CPension* AddPension(const CFlagSet& kinds, CCell amount) {
        CPension* pension = AddIncome(std::make_unique<CPension>("Plan", kinds, int16_t{65}));
        pension->SetAmount(amount);
        return pension;
    }
};

// Birth in 3/1960 plus 65 years gives the start in 3/2025. The end is held as a symbolic date, not
// as a fixed month, so it is compared by its raw value.
TEST_F(Pension, NewPensionStartsAtItsAgeAndEndsAtDeath) {
    const std::unique_ptr<CPension> pension = CPension::CreateForPerson(kSelfPension);
    EXPECT_EQ(pension->GetName(), "Your Pension");
    EXPECT_EQ(pension->GetStartDate(), CSDate(2025, 3));
    EXPECT_EQ(pension->GetStartAge(), 65);
    EXPECT_EQ(pension->GetEndDate().GetRaw(), CSDate::MakeSymbolic(3).GetRaw());
    EXPECT_EQ(pension->GetIndexRate(), kNoGrowth);
    // The amount has two dates: it is stated as of 1/2024, the month of the fixed clock, and its
    // index rate takes over at the switch date, when the pension starts.
    const CIndexedAmt& amount = *pension->GetIndexedAmt();
    EXPECT_EQ(amount.GetSwitchDate(), CSDate(2025, 3)) << "the index rate applies from the start";
    EXPECT_EQ(amount.GetStartDate(), CSDate(2024, 1)) << "in today's dollars";
    ASSERT_NE(pension->GetCappedAmt()->GetCapAmount(), nullptr);
    EXPECT_EQ(pension->GetCappedAmt()->GetCapAmount()->GetAmount(), 120000.0);
    EXPECT_TRUE(pension->HasSurvivorBenefit());
    EXPECT_EQ(pension->GetSurvivorPercent(), 100);
    EXPECT_FALSE(pension->HasContributions());
}

// The share is 60 % of 20,000, which is 12,000 a year. The survivor benefit is not switched on
// here because a new pension already has it.
TEST_F(Pension, SurvivorReceivesItsShareUntilTheEndOfThePlan) {
    CPension* pension = AddPension(kSelfPension, 20000.0);
    pension->SetSurvivorPercent(60);
    pension->BuildEffects(doc);
    ASSERT_EQ(doc.GetInflowList().GetSize(), 2);
    const CEffect& main = *doc.GetInflowList().GetEffect(0);
    const CEffect& survivor = *doc.GetInflowList().GetEffect(1);
    EXPECT_EQ(dynamic_cast<const CAuditEffect*>(&main), nullptr) << "plain effects";
    EXPECT_EQ(main.GetKinds(), kSelfPension);
    EXPECT_EQ(main.GetEnd(), CSDate(2047, 3)) << "the month of the death";
    // GetAtDate gives the sum for the whole year, in proportion to the months paid: January to
    // March 2047 is 3 of 12, or 5,000, and a start in 3/2025 leaves 10 of 12.
    EXPECT_EQ(main.GetAtDate(CSDate(2047, 1)), 20000.0 * 3 / 12);
    EXPECT_EQ(main.GetAtDate(CSDate(2025, 1)), 20000.0 * 10 / 12);

    EXPECT_EQ(survivor.GetGenerator(), pension);
    EXPECT_EQ(survivor.GetKinds(), kSpousePension);
    EXPECT_EQ(survivor.GetStart(), CSDate(2047, 4)) << "from the month after the death";
    EXPECT_EQ(survivor.GetEnd(), CSDate(2052, 6)) << "to the month before End of Plan";
    // The survivor's months complete the year of the death: April to December is 9 of 12, or
    // 9,000. In 2052 the payments stop after June, so 6 of 12 gives 6,000.
    EXPECT_EQ(survivor.GetAtDate(CSDate(2047, 1)), 12000.0 * 9 / 12);
    EXPECT_EQ(survivor.GetAtDate(CSDate(2050, 1)), 12000.0);
    EXPECT_EQ(survivor.GetAtDate(CSDate(2052, 1)), 12000.0 * 6 / 12);
    EXPECT_EQ(survivor.GetName(), "Plan: Survivor's Benefit");
    std::string label;
    // One pension answers for both effects, so the label depends on which effect is passed in.
    pension->GetName(label, &survivor);
    EXPECT_EQ(label, "survivor's benefits from Plan");
    pension->GetName(label, &main);
    EXPECT_EQ(label, "Plan");
}

// The survivor benefit is left on, so the second effect is missing because of the people in the
// plan and not because of the flag.
TEST_F(Pension, NoSurvivorWhenTheOwnerOutlivesThePlan) {
    doc.info.SetHasSpouse(0);
    CPension* pension = AddPension(kSelfPension, 20000.0);
    pension->BuildEffects(doc);
    EXPECT_EQ(doc.GetInflowList().GetSize(), 1);

    // Takes out the effect the first pension left, so the zero below speaks for the spouse's
    // pension alone.
    doc.GetInflowList().RemoveByGenerator(nullptr);
    CPension* spouses = AddPension(kSpousePension, 20000.0);
    spouses->BuildEffects(doc);
    EXPECT_EQ(doc.GetInflowList().GetSize(), 0) << "a spouse's pension without a spouse";
    // Building nothing still counts as built: the rebuild flag is cleared all the same.
    EXPECT_FALSE(spouses->TestFlagBit(CEffGen::kFlagRebuild));
}

// With the survivor benefit off, the only effect is the pension's own. 2030 is a full year of
// payments, so the 150,000 shows up as the whole cap.
TEST_F(Pension, AmountAboveTheMaximumIsCapped) {
    CPension* pension = AddPension(kSelfPension, 150000.0);
    pension->SetSurvivorBenefit(0);
    pension->BuildEffects(doc);
    ASSERT_EQ(doc.GetInflowList().GetSize(), 1);
    EXPECT_EQ(doc.GetInflowList().GetEffect(0)->GetAtDate(CSDate(2030, 1)), 120000.0);
}

// The pension holds on to the start age and works the date out again: birth in 3/1961 gives
// 3/2026, the spouse's birth in 7/1962 gives 7/2027 at 65 and 7/2022 at 60.
TEST_F(Pension, StartFollowsTheOwnersBirthAtTheSameAge) {
    CPension* pension = AddPension(kSelfPension, 20000.0);
    doc.info.SetYourBirthDate("3/1961");
    EXPECT_EQ(pension->GetStartDate(), CSDate(2026, 3));
    EXPECT_EQ(pension->GetIndexedAmt()->GetSwitchDate(), CSDate(2026, 3));

    pension->SetKinds(kSpousePension);
    EXPECT_EQ(pension->GetStartDate(), CSDate(2027, 7)) << "the spouse at 65";
    EXPECT_EQ(pension->GetEndDate().GetRaw(), CSDate::MakeSymbolic(4).GetRaw()) << "Sps Death";

    // With this off, the amount is no longer stated as of today but as of the pension's start, and
    // moves along when the start age changes.
    pension->SetAmountDatedToday(0);
    EXPECT_EQ(pension->GetIndexedAmt()->GetStartDate(), CSDate(2027, 7)) << "stated as of the start";
    pension->SetStartAge(60);
    EXPECT_EQ(pension->GetIndexedAmt()->GetStartDate(), CSDate(2022, 7)) << "and it follows the start";
}

TEST_F(Pension, SurvivorChangesMatterOnlyWithTheBenefit) {
    CPension* pension = AddPension(kSelfPension, 20000.0);
    pension->SetSurvivorBenefit(0);
    // Switching the benefit may set flags itself; clearing them afterwards leaves only what the
    // next change sets.
    pension->ClearFlags(CEffGen::kAllFlags);
    pension->SetSurvivorPercent(50);
    EXPECT_FALSE(pension->TestFlagBit(CEffGen::kFlagRebuild));
    doc.info.SetSpouseDeathAge(91);
    EXPECT_FALSE(pension->TestFlagBit(CEffGen::kFlagRebuild)) << "the spouse's death";

    pension->SetSurvivorBenefit(1);
    pension->ClearFlags(CEffGen::kAllFlags);
    // The age was 91 already, so 92 makes this a real change.
    doc.info.SetSpouseDeathAge(92);
    EXPECT_TRUE(pension->TestFlagBit(CEffGen::kFlagRebuild));
    pension->ClearFlags(CEffGen::kAllFlags);
    pension->SetSurvivorPercent(40);
    EXPECT_TRUE(pension->TestFlagBit(CEffGen::kFlagRebuild));
}

TEST_F(Pension, ContributionsFlagAnnouncesChangesAndRemoval) {
    // A list of the plan: its pensions announce their changes to it.
    CPensionA pensions;
    pensions.SetPlan(&doc);
    pensions.Add(std::make_unique<CPension>("Plain", kSelfPension, int16_t{65}));
    auto owned = std::make_unique<CPension>("Registered", kSelfPension, int16_t{65});
    CPension* registered = owned.get();
    pensions.Add(std::move(owned));
    registered->SetContributions(1);
    // Drops whatever adding the pensions and setting the flag announced, so the one broadcast
    // counted next comes from the amount.
    doc.broadcasts.clear();

    registered->SetAmount(1000.0);
    EXPECT_EQ(doc.BroadcastsOf(kRegisteredPlanLinkChanged).size(), 1u);
    doc.broadcasts.clear();
    pensions.RemoveAt(0);
    EXPECT_TRUE(doc.broadcasts.empty()) << "a pension without the flag";
    // "Registered" moved to index 0 when "Plain" went, so this removes it, and the pointer
    // registered is no longer valid.
    pensions.RemoveAt(0);
    EXPECT_EQ(doc.BroadcastsOf(kRegisteredPlanLinkChanged).size(), 1u);
}

TEST_F(Pension, ReportRows) {
    CPension* pension = AddPension(kSelfPension, 20000.0);
    pension->SetSurvivorPercent(60);
    CReportDef report(81, kReportHeadingCells | kReportDetailRows);
    pension->AddReportRows(report);
    // Entry 15 of the fixture's string database, filled with the name, the start year and the year
    // of the death; its last two places stay empty.
    const std::string range = "<15|Plan|2025|" + std::to_string(CSDate(2047, 3).GetYear()) + "||>";
    EXPECT_EQ(ReportLines(report), (Lines{"0:" + Db(12) + "/" + Db(14) + "/" + Db(89) + "/" + Db(246) + "/",
                                          "6:" + range + "/$20,000/0% per year/" + Db(2) + "/60%/"}));
    // With neither benefit nor spouse the row loses its last cell, the 60 % share. The second
    // report also leaves out kReportHeadingCells, so no heading line is expected.
    pension->SetSurvivorBenefit(0);
    doc.info.SetHasSpouse(0);
    CReportDef single(81, kReportDetailRows);
    pension->AddReportRows(single);
    EXPECT_EQ(ReportLines(single), Lines{"6:" + range + "/$20,000/0% per year/" + Db(2) + "/"});
}

TEST_F(Pension, StorageRoundTripsAndReadsVersionOne) {
    // The percent and the dating differ from a new pension's 100 and today, so a field lost in
    // storage would show after loading.
    CPension pension("Plan", kSpousePension, 60);
    pension.SetSurvivorPercent(75);
    pension.SetAmountDatedToday(0);
    CPension loaded;
    EXPECT_TRUE(RoundTrips(pension, loaded));
    EXPECT_EQ(loaded.GetSurvivorPercent(), 75);
    EXPECT_FALSE(loaded.IsAmountDatedToday());

    const Bytes v1 = StoreBytes([&](CArchive& ar) { WritePensionVersion1(ar, pension, 0, 50); });
    CPension old;
    LoadBytes(v1, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_FALSE(old.HasSurvivorBenefit());
    EXPECT_EQ(old.GetSurvivorPercent(), 50);
    // Neither value is written after the income block in version 1. The reader turns contributions
    // on, though a new pension has them off, and dates the amount today, though the pension
    // written here did not.
    EXPECT_TRUE(old.HasContributions());
    EXPECT_TRUE(old.IsAmountDatedToday());

    const std::unique_ptr<CModelObj> clone = pension.Clone();
    auto& copy = static_cast<CPension&>(*clone);
    EXPECT_EQ(copy.GetSurvivorPercent(), 75);
    copy.GetCappedAmt()->GetCapAmount()->SetAmount(1.0);
    EXPECT_EQ(pension.GetCappedAmt()->GetCapAmount()->GetAmount(), 120000.0) << "the cap is the copy's own";

    CPensionA list;
    // The list gets a copy to own, since pension itself is a local object.
    list.Add(std::make_unique<CPension>(pension));
    CPensionA listLoaded;
    EXPECT_TRUE(RoundTrips(list, listLoaded));
}

}  // namespace
