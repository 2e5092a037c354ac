/*
 * Checks how an expense becomes a yearly outflow and how it answers changes in the plan. The date
 * tests set events, factors or the stop date on a fake plan first, then read the effect MakeEffect
 * returns; BuildEffects goes further, filing the effect in the plan's outflow list and clearing
 * the rebuild flag. Later tests cover flags set by broadcasts, labels, storage, report rows and
 * the savings amount as a what-if assumption.
 */
#include "plan/expense.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/archive_block.h"
#include "core/assumption_list.h"
#include "core/audit_effect.h"
#include "core/indexed_amount.h"
#include "core/report_def.h"
#include "old_blocks.h"
#include "plan/account.h"
#include "plan_fixture.h"
#include "tests/core/archive_test_util.h"

namespace {

// Symbolic number 1 stands for the event stored at index 0, so a link to it resolves to 6/2030
// under the dates set below.
constexpr CSDate kYouRetire = CSDate::MakeSymbolic(1);
const CFlagSet kLiving = CFlagSet::Of({1, 8});
const CFlagSet kLivingSelf = CFlagSet::Of({1, 4, 8});
const CFlagSet kSavings = CFlagSet::Of({1, 9});

// Today 1/2024 and no inflation (the plan has no named rates). You Retire
// 6/2030 and the first retirement 7/2030; the first death 3/2045; Sps Death
// and End of Plan 8/2050; a spouse.
class Expense : public PlanTest {
protected:
    Expense() {
        doc.info.SetHasSpouse(1);
        SetDates();
    }

    // The people's data recompute the event dates; these replace them.
    void SetDates() {
        // Indices are one below the event numbers SetEventDate takes, so event 1 is index 0.
        doc.eventDates.At(0).SetDate(CSDate(2030, 6));
        doc.eventDates.At(1).SetDate(CSDate(2033, 1));
        doc.eventDates.At(2).SetDate(CSDate(2045, 3));
        doc.eventDates.At(3).SetDate(CSDate(2050, 8));
        doc.eventDates.At(4).SetDate(CSDate(2050, 8));
        doc.eventDates.At(13).SetDate(CSDate(2030, 7));
        // Repeats the date at index 2; a test that moves the first death has to set both.
        doc.eventDates.At(15).SetDate(CSDate(2045, 3));
    }

    CExpense* Add(std::unique_ptr<CExpense> expense) {
        // Taken before the move, which leaves the unique_ptr null; from then on the list owns the
        // expense.
        CExpense* added = expense.get();
        doc.expenses.Add(std::move(expense));
        return added;
    }

    // The expenses filed in the outflow list.
    int Outflows() const { return const_cast<Expense*>(this)->doc.GetOutflowList().GetSize(); }
};

TEST_F(Expense, LivingExpensesFollowTheRetirementAndSurvivorFactors) {
    // The survivor factor keeps the fake plan's default of 0.8, so the two factors multiply: 30000
    // x 0.7 = 21000 once retired, then 21000 x 0.8 = 16800 after the death.
    doc.retirementFactor = 0.7;
    CExpense living("Living", kLiving, CSDate(2024, 1), CSDate::EndOfPlan(), nullptr, nullptr, 30000.0);
    const std::unique_ptr<CEffect> effect = living.MakeEffect(doc);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetEnd(), CSDate(2050, 7)) << "an end at an event stops the month before";
    EXPECT_DOUBLE_EQ(effect->GetAtDate(CSDate(2029, 1)).Get(), 30000.0);
    EXPECT_DOUBLE_EQ(effect->GetAtDate(CSDate(2030, 1)).Get(), 30000.0 * (6 + 6 * 0.7) / 12) << "month-weighted";
    EXPECT_DOUBLE_EQ(effect->GetAtDate(CSDate(2031, 1)).Get(), 21000.0);
    EXPECT_DOUBLE_EQ(effect->GetAtDate(CSDate(2045, 1)).Get(), 21000.0 * (3 + 9 * 0.8) / 12)
        << "the survivor's factor from the month after the death";
    EXPECT_DOUBLE_EQ(effect->GetAtDate(CSDate(2046, 1)).Get(), 16800.0) << "80 % of the adjusted amount";
    // The End of Plan event is 8/2050, so January to July remain: 16800 x 7 / 12 = 9800.
    EXPECT_DOUBLE_EQ(effect->GetAtDate(CSDate(2050, 1)).Get(), 16800.0 * 7 / 12) << "last year prorated";

    doc.info.SetHasSpouse(0);
    // Clearing the spouse flag recomputes the dates, so they are set again; otherwise the 2046
    // amount would rest on other dates.
    SetDates();
    EXPECT_DOUBLE_EQ(living.MakeEffect(doc)->GetAtDate(CSDate(2046, 1)).Get(), 21000.0)
        << "no survivor without a spouse";

    // The stop month itself is not paid: 3/2030 leaves January and February, 2 x 2500 = 5000. That
    // is before retirement, so no factor applies.
    doc.stopDate = CSDate(2030, 3);
    const std::unique_ptr<CEffect> stopped = living.MakeEffect(doc);
    EXPECT_EQ(stopped->GetEnd(), CSDate(2030, 2));
    EXPECT_DOUBLE_EQ(stopped->GetAtDate(CSDate(2030, 1)).Get(), 5000.0);

    // Kind 8 is absent here. The early stop date and the factor of 0.7 are still set from above,
    // yet neither touches this expense.
    CExpense special("Car", CFlagSet::Of({1, 11}), CSDate(2024, 1), CSDate(2040, 12), nullptr, nullptr, 30000.0);
    EXPECT_EQ(special.MakeEffect(doc)->GetEnd(), CSDate(2040, 12)) << "only living expenses stop or scale";
    EXPECT_DOUBLE_EQ(special.MakeEffect(doc)->GetAtDate(CSDate(2035, 1)).Get(), 30000.0);
}

// The dead spouse's incomes run through the month of the death: the
// survivor's expenses fall from the month after, whichever month it is.
TEST_F(Expense, TheSurvivorsFactorStartsTheMonthAfterTheDeath) {
    struct DeathCase {
        CSDate firstDeath;
        CSDate end;
        int year;
        double share;
        const char* why;
    };
    // The retirement factor is 1 here, so share shows the survivor factor and the proration alone.
    // A March death gives (3 + 9 x 0.8) / 12 = 0.85, or 10200. In the last case the plain end
    // month is itself paid: 3 / 12, or 3000.
    const DeathCase kCases[] = {
        {CSDate(2045, 3), CSDate::EndOfPlan(), 2045, (3 + 9 * 0.8) / 12, "March: nine months at 80 %"},
        {CSDate(2045, 12), CSDate::EndOfPlan(), 2045, 1.0, "December: the whole year as a couple"},
        {CSDate(2045, 12), CSDate::EndOfPlan(), 2046, 0.8, "the next year at 80 % from January"},
        {CSDate(2045, 1), CSDate::EndOfPlan(), 2045, (1 + 11 * 0.8) / 12, "January: eleven months at 80 %"},
        {CSDate(2045, 3), CSDate(2045, 3), 2045, 3 / 12.0, "ending with the death month: nothing falls"},
    };
    for (const DeathCase& c : kCases) {
        SCOPED_TRACE(c.why);
        doc.eventDates.At(2).SetDate(c.firstDeath);
        doc.eventDates.At(15).SetDate(c.firstDeath);
        CExpense living("Living", kLiving, CSDate(2040, 1), c.end, nullptr, nullptr, 12000.0);
        const std::unique_ptr<CEffect> effect = living.MakeEffect(doc);
        ASSERT_NE(effect, nullptr);
        EXPECT_DOUBLE_EQ(effect->GetAtDate(CSDate(c.year, 1)).Get(), 12000.0 * c.share);
    }
}

TEST_F(Expense, OneTimeAndLinkedExpensesKeepTheirMonths) {
    CExpense trip("Trip", CFlagSet::Of({1, 11}), CSDate(2026, 6), CSDate(2026, 6), nullptr, nullptr, 8000.0);
    // A duration of 0 marks a one-time cost: the whole 8000 falls in 2026 instead of being spread
    // by months.
    trip.SetDuration(0);
    const std::unique_ptr<CEffect> once = trip.MakeEffect(doc);
    EXPECT_EQ(once->GetStart(), CSDate(2026, 6));
    EXPECT_EQ(once->GetEnd(), CSDate(2026, 6));
    EXPECT_DOUBLE_EQ(once->GetAtDate(CSDate(2026, 1)).Get(), 8000.0) << "not prorated";
    trip.SetDuration(2);
    EXPECT_DOUBLE_EQ(trip.MakeEffect(doc)->GetAtDate(CSDate(2026, 1)).Get(), 8000.0 * 7 / 12);

    CExpense upkeep("Upkeep", CFlagSet::Of({1, 12}), CSDate(2020, 1), CSDate(2040, 12), nullptr, nullptr, 1200.0);
    // Linked dates take the place of the expense's own 1/2020 and 12/2040. The linked start lies
    // before the plan's today of 1/2024 and is raised to it.
    upkeep.SetLinkedStart(CSDate(2020, 5));
    upkeep.SetLinkedEnd(kYouRetire);
    std::unique_ptr<CEffect> linked = upkeep.MakeEffect(doc);
    EXPECT_EQ(linked->GetStart(), CSDate(2024, 1)) << "never before today";
    EXPECT_EQ(linked->GetEnd(), CSDate(2030, 5)) << "an event end stops the month before";
    upkeep.SetLinkedStart(CSDate(2027, 3));
    upkeep.SetLinkedEnd(CSDate(2029, 9));
    linked = upkeep.MakeEffect(doc);
    EXPECT_EQ(linked->GetStart(), CSDate(2027, 3));
    EXPECT_EQ(linked->GetEnd(), CSDate(2029, 9)) << "a plain month stays";
    CSDate first;
    // Ten months of 2027, all of 2028 and nine months of 2029: 1000 + 1200 + 900 = 3100. The first
    // month of the cost comes back through the reference argument.
    EXPECT_DOUBLE_EQ(upkeep.GetTotalCost(doc, first).Get(), 1200.0 * 10 / 12 + 1200.0 + 1200.0 * 9 / 12);
    EXPECT_EQ(first, CSDate(2027, 3));
}

TEST_F(Expense, BuildFilesOneAuditedOutflowWhenSomeYearIsNotZero) {
    CEffGen account("Savings account", CFlagSet::Of({0, 1}));
    CExpense* rent =
        Add(std::make_unique<CExpense>("Rent", kLiving, CSDate(2024, 1), CSDate(2030, 12), &account, nullptr, 12000.0));
    rent->BuildEffects(doc);
    ASSERT_EQ(Outflows(), 1);
    const CEffect* effect = doc.GetOutflowList().GetEffect(0);
    EXPECT_NE(dynamic_cast<const CAuditEffect*>(effect), nullptr);
    EXPECT_EQ(effect->GetCounterpart(), &account);
    EXPECT_FALSE(rent->TestFlagBit(CEffGen::kFlagRebuild));

    // The rebuild has to withdraw the effect filed earlier as well as file no new one; a leftover
    // would keep the count at 1.
    rent->GetIndexedAmt()->SetAmount(0.0);
    EXPECT_TRUE(rent->TestFlagBit(CEffGen::kFlagRebuild)) << "the amount's change dirties the expense";
    rent->BuildEffects(doc);
    EXPECT_EQ(Outflows(), 0) << "nothing to pay: no effect";

    CExpense* spouses = Add(std::make_unique<CExpense>("Gym", CFlagSet::Of({1, 5, 8}), CSDate(2024, 1),
                                                       CSDate(2030, 12), nullptr, nullptr, 500.0));
    // Kind 5 needs a spouse: without one BuildEffects files nothing and does not clear the flag.
    // Rent has no effect left, so the count of 0 speaks for this expense.
    doc.info.SetHasSpouse(0);
    spouses->BuildEffects(doc);
    EXPECT_EQ(Outflows(), 0);
    EXPECT_TRUE(spouses->TestFlagBit(CEffGen::kFlagRebuild)) << "stays dirty for when the spouse returns";
}

TEST_F(Expense, PlanEventsDirtyTheExpensesTheyReach) {
    // This expense outlasts the retirement, the stop date and the first death used below; the next
    // one ends in 12/2026, before all three, and must stay clean.
    CExpense* living = Add(
        std::make_unique<CExpense>("Living", kLivingSelf, CSDate(2024, 1), CSDate(2050, 12), nullptr, nullptr, 1.0));
    CExpense* early = Add(std::make_unique<CExpense>("Crib", CFlagSet::Of({1, 4, 11}), CSDate(2024, 1),
                                                     CSDate(2026, 12), nullptr, nullptr, 1.0));
    // Clearing all flags between steps ties each later check to the latest change alone.
    const auto clean = [&] {
        living->ClearFlags(CEffGen::kAllFlags);
        early->ClearFlags(CEffGen::kAllFlags);
    };
    clean();
    // SetEventDate broadcasts only when the date really changes, hence a new month in each call.
    // The retirement factor is still the fake plan's default of 1 here.
    doc.SetEventDate(1, CSDate(2031, 6));
    EXPECT_FALSE(living->TestFlagBit(1)) << "a factor of 1 leaves the amounts alone";
    doc.retirementFactor = 0.7;
    doc.SetEventDate(1, CSDate(2032, 6));
    EXPECT_TRUE(living->TestFlagBit(1));

    clean();
    doc.BroadcastEvent(kRetirementFactorChanged, {});
    EXPECT_TRUE(living->TestFlagBit(1));
    EXPECT_FALSE(early->TestFlagBit(1)) << "ends before the first retirement";
    clean();
    doc.stopDate = CSDate(2027, 1);
    doc.BroadcastEvent(kLivingExpenseStopChanged, {});
    EXPECT_TRUE(living->TestFlagBit(1));
    EXPECT_FALSE(early->TestFlagBit(1));
    clean();
    doc.BroadcastEvent(kSurvivorFactorChanged, {});
    EXPECT_TRUE(living->TestFlagBit(1));
    EXPECT_FALSE(early->TestFlagBit(1));
}

TEST_F(Expense, LabelsExpensesOfAnAssetOrAHome) {
    struct Case {
        CFlagSet kinds;
        const char* label;
    };
    const Case cases[] = {
        {CFlagSet::Of({1, 12}), "expenses due to Cottage"},
        {CFlagSet::Of({1, 16}), "expenses due to Cottage"},
        {CFlagSet::Of({1, 4, 12}), "Cottage"},
        {kLiving, "Cottage"},
    };
    // The same living expense labels every effect, so the prefix is decided by the kinds of the
    // effect passed in, not by the expense's own.
    const CExpense cottage("Cottage", kLiving, CSDate(2024, 1), CSDate(2030, 1), nullptr, nullptr, 1.0);
    for (const Case& c : cases) {
        CEffect effect;
        effect.Create("Cottage", c.kinds, CSDate(2024, 1), CSDate(2024, 12), nullptr, nullptr, nullptr);
        std::string label;
        cottage.GetName(label, &effect);
        EXPECT_EQ(label, c.label);
    }
}

TEST_F(Expense, StorageRoundTripsAndAnOldSavingsExpenseGetsAnAccount) {
    CAccount account("Savings account");
    CExpense saving("RRSP top-up", kSavings, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 2500.0);
    saving.SetLinkedAccount(&account);
    saving.GetDetails().Add(CDetail("Groceries", 300.0));
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        // The account is written ahead of the expense, and read ahead of it below, so the
        // expense's link resolves to the object already loaded rather than to a second one.
        ar.WriteObject(&account);
        saving.Serialize(ar);
    });
    CExpense loaded;
    std::unique_ptr<CObject> loadedAccount;
    LoadBytes(bytes, [&](CArchive& ar) {
        loadedAccount.reset(ar.ReadObject(nullptr));
        loaded.Serialize(ar);
    });
    EXPECT_EQ(loaded.GetLinkedAccount(), loadedAccount.get());
    EXPECT_EQ(loaded.GetDetails().GetCount(), 1);
    EXPECT_DOUBLE_EQ(loaded.GetIndexedAmt()->GetAmount().Get(), 2500.0);
    // Storing the loaded pair again and comparing bytes catches a stored field that is read but
    // not kept, even where no check above names it.
    EXPECT_TRUE(SameBytes(bytes, StoreBytes([&](CArchive& ar) {
                              ar.WriteObject(loadedAccount.get());
                              loaded.Serialize(ar);
                          })));

    const CExpense copy(saving);
    copy.GetIndexedAmt()->SetAmount(99.0);
    EXPECT_DOUBLE_EQ(saving.GetIndexedAmt()->GetAmount().Get(), 2500.0) << "the amount is the copy's own";
    EXPECT_EQ(copy.GetLinkedAccount(), &account) << "the account is shared";

    // Savings go first: the account created in that pass stays in the plan, so a count still at 1
    // after the living expense proves that none was added.
    for (const CFlagSet& kinds : {kSavings, kLiving}) {
        CExpense old("Bonds", kinds, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 100.0);
        old.SetInUse(0);
        const Bytes v1 = StoreBytes([&](CArchive& ar) { WriteExpenseVersion1(ar, old); });
        CExpense read;
        // Reading changes the plan here: an old savings expense creates an account, named with a
        // tilde before its own name, and an investment held in it.
        LoadBytes(v1, [&](CArchive& ar) { read.Serialize(ar); });
        if (kinds == kSavings) {
            ASSERT_EQ(doc.accounts.GetSize(), 1);
            EXPECT_EQ(read.GetLinkedAccount(), doc.accounts.GetGenerator(0));
            EXPECT_EQ(doc.accounts.GetGenerator(0)->GetName(), "~Bonds");
            EXPECT_FALSE(doc.accounts.GetGenerator(0)->IsInUse()) << "in use as the expense is";
            EXPECT_TRUE(doc.accounts.GetAccount(0)->IsOtherTaxable());
            ASSERT_EQ(doc.investments.GetSize(), 1) << "its balance holding";
            EXPECT_EQ(doc.investments.GetInvestment(0)->GetAccount(), doc.accounts.GetAccount(0));
        } else {
            EXPECT_EQ(read.GetLinkedAccount(), nullptr);
            EXPECT_EQ(doc.accounts.GetSize(), 1) << "only savings get an account";
        }
    }
}

TEST_F(Expense, ReportsTheSavingsLabelOrTheDatesWithTheAmount) {
    CReportDef report(81, kReportHeadingCells | kReportDetailRows);
    CExpense saving("RRSP top-up", kSavings, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 2500.0);
    saving.AddReportRows(report);
    ASSERT_EQ(report.GetRowCount(), 1) << "no headings for savings";
    EXPECT_EQ(report.GetRow(0).cells[0].text, "<15|<127|%1|%2|%3|%4|%5>|2024|2030||>");

    CReportDef other(81, kReportHeadingCells | kReportDetailRows);
    CExpense rent("Rent", kLiving, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 2500.0);
    rent.AddReportRows(other);
    ASSERT_EQ(other.GetRowCount(), 2);
    EXPECT_EQ(other.GetRow(0).cells[1].text, "<14|%1|%2|%3|%4|%5>");
    EXPECT_EQ(other.GetRow(1).cells[0].text, "<15|Rent|2024|2030||>");
    EXPECT_EQ(other.GetRow(1).cells.size(), 3U) << "dates, amount, rate";

    CReportDef share(81, kReportDetailRows);
    // Flag set {4} as the last argument makes the amount a percentage: 0.0525 is 5.25 %, shown
    // with one decimal as 5.3. No heading cells were requested, so this detail row is row 0.
    CExpense pct("Savings plan", kLiving, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 0.0525,
                 CFlagSet::Of({4}));
    pct.AddReportRows(share);
    EXPECT_EQ(share.GetRow(0).cells[1].text.substr(0, 9), "<112|5.3|");
}

TEST_F(Expense, SavingsOfferTheirAmountAsAWhatIfAssumption) {
    constexpr uint32_t kId = CExpense::kSavingsAssumptionId;
    // The plan's own expenses: each answers by the plan that holds it.
    CExpense& saving = *Add(
        std::make_unique<CExpense>("Top-up", kSavings, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 2500.0));
    CExpense& owned = *Add(std::make_unique<CExpense>("Rent", CFlagSet::Of({1, 4, 9}), CSDate(2024, 1),
                                                      CSDate(2030, 12), nullptr, nullptr, 1.0));
    const auto offered = [](CExpense& expense) {
        CAssumptionList list;
        expense.AssumptionAddItems(list);
        return list.GetSize() == 1 && list.GetAt(0)->GetId() == CExpense::kSavingsAssumptionId;
    };
    EXPECT_TRUE(offered(saving));
    EXPECT_FALSE(offered(owned)) << "the kinds must be exactly {1, 9}";
    EXPECT_DOUBLE_EQ(saving.AssumptionCurrentValue(kId)->GetCell().Get(), 2500.0);
    EXPECT_DOUBLE_EQ(saving.AssumptionFavourableLimit(kId)->GetCell().Get(), 5000.0);
    EXPECT_EQ(saving.AssumptionName(kId), "Top-up (2024-2030): ($)");
    EXPECT_EQ(saving.AssumptionCurrentValue(101), nullptr) << "other ids: the default";
    EXPECT_TRUE(saving.AssumptionCanSolve(kId, SolveDirection::PastFavourable));
    const AssumptionValue a(CCell(2500.0));
    const AssumptionValue b(CCell(5000.0));
    AssumptionValue trial(CCell(0.0));
    // The secant through (2500, -1000) and (5000, 1000) crosses zero at 2500 + 2500 x 1000 / 2000
    // = 3750. That lies midway between 3500 and 4000, and the tie goes up.
    saving.AssumptionNextTrial(kId, &a, &b, -1000.0, 1000.0, &trial);
    EXPECT_DOUBLE_EQ(trial.GetCell().Get(), 4000.0) << "the secant's 3750 to the nearest 500";
    saving.SetInUse(0);
    EXPECT_FALSE(offered(saving));

    // Stays set for the steps that follow, where applying a value puts the expense back in use.
    doc.rapido = true;
    EXPECT_TRUE(offered(saving)) << "a RapidoPlan offers it out of use";
    AssumptionValue applied(CCell(0.0));
    saving.AssumptionSetFromText(kId, "4000", &applied);
    EXPECT_TRUE(saving.IsInUse());
    EXPECT_DOUBLE_EQ(applied.GetCell().Get(), 4000.0);
    const AssumptionValue zero(CCell(0.0));
    saving.AssumptionSetValue(kId, &zero, nullptr);
    EXPECT_FALSE(saving.IsInUse()) << "0 takes it out of use";

    CExpense share("Plan", kSavings, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 0.05, CFlagSet::Of({4}));
    // Text for a percentage is read in percent, so 7.5 is stored as 0.075. The output argument may
    // be null when the applied value is not wanted.
    share.AssumptionSetFromText(kId, "7.5", nullptr);
    EXPECT_DOUBLE_EQ(share.AssumptionCurrentValue(kId)->GetCell().Get(), 0.075);
    EXPECT_FALSE(share.AssumptionCanSolve(kId, SolveDirection::PastFavourable));
    EXPECT_EQ(share.AssumptionName(kId), "Plan (2024-2030): (% of salary)");
    const AssumptionValue high(CCell(0.99));
    // Equal results of -1 at both points give the secant no slope, so the check asks for the cap
    // of 1.0 and not for a particular value.
    share.AssumptionNextTrial(kId, &a, &high, -1.0, -1.0, &trial);
    EXPECT_LE(trial.GetCell().Get(), 1.0) << "a percent stays at or below 100 %";
}

}  // namespace
