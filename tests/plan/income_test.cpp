/*
 * Builds incomes in a plan whose today is 1/2024 and checks the effects they file. A build makes
 * one inflow from the income's amount and range, then an outflow for each linked account as a
 * share of that inflow. The rebuild bit carries the state: changes to the income or its amount set
 * it, and a build that files the inflow clears it, while a missing spouse or direction leaves it
 * set. Other tests cover MakeEffect by itself, which leaves the filing to its caller, and storage,
 * copies and lists.
 */
#include "plan/income.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/audit_effect.h"
#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "income_fixture.h"
#include "old_blocks.h"
#include "tests/core/archive_test_util.h"

namespace {

// Bit 0 gives the direction that puts the effect among the inflows, and bits 4 and 5 name the
// owner, you or the spouse. Tests below leave out or swap these bits to reach the other paths.
const CFlagSet kSelfIncome = CFlagSet::Of({0, 4, 6});
const CFlagSet kSpouseIncome = CFlagSet::Of({0, 5, 6});
const CFlagSet kToAccount = CFlagSet::Of({1, 4, 10});

using Income = IncomeTest;

TEST_F(Income, PartialFirstAndLastYearsAreProrated) {
    CIncome* income = AddIncome(std::make_unique<CIncome>("Rent", kSelfIncome, CSDate(2025, 4), CSDate(2027, 3),
                                                          nullptr, nullptr, 12000.0, CFlagSet()));
    // Without growth the amount stays at 12,000, or 1,000 a month, so a year shows just its
    // months: nine from April 2025, twelve, then three up to March 2027.
    income->GetCappedAmt()->SetToday(12000.0, kNoGrowth, 0.0, 0.0);
    income->BuildEffects(doc);
    ASSERT_EQ(doc.GetInflowList().GetSize(), 1);
    const CEffect& inflow = *doc.GetInflowList().GetEffect(0);
    EXPECT_EQ(inflow.GetGenerator(), income);
    EXPECT_TRUE(SameYears(inflow, 2025, {9000.0, 12000.0, 3000.0}));
    EXPECT_FALSE(income->TestFlagBit(CEffGen::kFlagRebuild)) << "a build clears the dirty bit";
}

// An income is paid in the month its owner dies (3/2045 for you, 8/2050 for
// the spouse), as CPP and OAS are; an end of its own before the death stays,
// and an income of nobody's stops the month before the event it runs to.
TEST_F(Income, IncomesArePaidInTheMonthTheirOwnerDies) {
    struct Case {
        CFlagSet kinds;
        CSDate end;
        CSDate expected;
        const char* why;
    };
    // MakeSymbolic counts the events from one, so 3 is Your Death, which the fixture sets with
    // At(2). An end at or past the owner's death becomes the month of death, 3/2045. You Retire at
    // 6/2030 gives 5/2030, and the same 3 without an owner bit gives 2/2045.
    const Case cases[] = {
        {kSelfIncome, CSDate::MakeSymbolic(3), CSDate(2045, 3), "until your death"},
        {kSelfIncome, CSDate(2060, 12), CSDate(2045, 3), "past your death"},
        {kSpouseIncome, CSDate::MakeSymbolic(4), CSDate(2050, 8), "until the spouse's death"},
        {kSelfIncome, CSDate::YouRetire(), CSDate(2030, 5), "until you retire, alive"},
        {kSelfIncome, CSDate(2040, 1), CSDate(2040, 1), "an end of its own"},
        {CFlagSet::Of({0, 6}), CSDate::MakeSymbolic(3), CSDate(2045, 2), "nobody's, until your death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CIncome income("Rent", c.kinds, CSDate(2025, 4), c.end, nullptr, nullptr, 12000.0, CFlagSet());
        EXPECT_EQ(income.GetEffectiveEnd().GetRaw(), c.expected.GetRaw());
    }
}

// An inflow the plan cannot file (its kinds name no direction) is no build:
// the income stays dirty and files none of the outflows that follow it.
TEST_F(Income, AnInflowThePlanCannotFileLeavesItToRebuild) {
    CEffGen* savings = AddAccount("Savings");
    // The kinds 4 and 6 lack the bit 0 of the other incomes. Range, amount and account are in
    // order, so the direction alone stops the build.
    CIncome* income = AddIncome(std::make_unique<CIncome>("Gift", CFlagSet::Of({4, 6}), CSDate(2024, 1),
                                                          CSDate(2025, 12), savings, nullptr, 1000.0, kToAccount));
    income->GetCappedAmt()->SetToday(1000.0, kNoGrowth, 0.0, 0.0);
    income->BuildEffects(doc);
    // Both lists are counted, because the link to Savings would give an outflow if the build went
    // on.
    EXPECT_EQ(doc.GetInflowList().GetSize() + doc.GetOutflowList().GetSize(), 0);
    EXPECT_TRUE(income->TestFlagBit(CEffGen::kFlagRebuild));
}

TEST_F(Income, AllocationFilesAnOutflowPerAccount) {
    CEffGen* savings = AddAccount("Savings");
    CEffGen* rrsp = AddAccount("RRSP");
    CIncome* income = AddIncome(std::make_unique<CIncome>("Bonus", kSelfIncome, CSDate(2024, 1), CSDate(2025, 12),
                                                          savings, nullptr, 10000.0, kToAccount));
    income->GetCappedAmt()->SetToday(10000.0, kNoGrowth, 0.0, 0.0);
    // The constructor has made the first link, to savings at 100 percent. Halving it and adding 50
    // for the second account splits 10,000 into 5,000 a year each.
    income->GetFirstLinks().At(0).percent = 50;
    income->GetFirstLinks().Add(50, rrsp);
    // This share is skipped and does not reduce the others, although the percents now add up to
    // 200.
    income->GetFirstLinks().Add(100, nullptr);
    income->BuildEffects(doc);
    ASSERT_EQ(doc.GetInflowList().GetSize(), 1);
    ASSERT_EQ(doc.GetOutflowList().GetSize(), 2) << "an entry without an account gives none";
    const CEffGen* accounts[] = {savings, rrsp};
    for (int i = 0; i < 2; ++i) {
        const CEffect& outflow = *doc.GetOutflowList().GetEffect(i);
        EXPECT_EQ(outflow.GetCounterpart(), accounts[i]);
        EXPECT_EQ(outflow.GetKinds(), kToAccount);
        EXPECT_TRUE(SameYears(outflow, 2024, {5000.0, 5000.0}));
    }
    // Inflows and their outflows record why a year is what it is.
    EXPECT_NE(dynamic_cast<const CAuditEffect*>(doc.GetInflowList().GetEffect(0)), nullptr);
    EXPECT_NE(dynamic_cast<const CAuditEffect*>(doc.GetOutflowList().GetEffect(0)), nullptr);

    income->GetFirstLinks().RemoveAll();
    // With just this entry left the income still has its inflow, and no deposit.
    income->GetFirstLinks().Add(100, nullptr);
    income->MarkDirty(CEffGen::kFlagRebuild);
    income->BuildEffects(doc);
    EXPECT_EQ(doc.GetInflowList().GetSize(), 1) << "the old effects went";
    EXPECT_EQ(doc.GetOutflowList().GetSize(), 0);
}

// A deposit takes the inflow's own years, partial ones included, and its
// reason table spans them: the whole share is the inflow's cells as they are.
TEST_F(Income, DepositsFollowTheInflowsYears) {
    CEffGen* savings = AddAccount("Savings");
    CIncome* income = AddIncome(std::make_unique<CIncome>("Rent", kSelfIncome, CSDate(2025, 4), CSDate(2027, 3),
                                                          savings, nullptr, 12000.0, kToAccount));
    income->GetCappedAmt()->SetToday(12000.0, kNoGrowth, 0.0, 0.0);
    ASSERT_EQ(income->GetFirstLinks().At(0).percent, 100) << "the whole of it to its first account";
    // The same account may appear twice, and shares are not scaled to 100: this adds a deposit of
    // 25 percent beside the whole one, so 9,000, 12,000 and 3,000 become 2,250, 3,000 and 750.
    income->GetFirstLinks().Add(25, savings);
    income->BuildEffects(doc);
    ASSERT_EQ(doc.GetOutflowList().GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto* deposit = dynamic_cast<const CAuditEffect*>(doc.GetOutflowList().GetEffect(i));
        ASSERT_NE(deposit, nullptr);
        EXPECT_EQ(deposit->GetStart(), CSDate(2025, 4));
        EXPECT_EQ(deposit->GetEnd(), CSDate(2027, 3));
        EXPECT_EQ(deposit->GetReasons().GetStart(), CSDate(2025, 4));
        // There is one reason for each calendar year touched: the 24 months from 4/2025 to 3/2027
        // touch three.
        EXPECT_EQ(deposit->GetReasons().GetCount(), 3);
    }
    EXPECT_TRUE(SameYears(*doc.GetOutflowList().GetEffect(0), 2025, {9000.0, 12000.0, 3000.0}));
    EXPECT_TRUE(SameYears(*doc.GetOutflowList().GetEffect(1), 2025, {2250.0, 3000.0, 750.0}));
}

TEST_F(Income, EffectsAreAuditedOnlyForTheInflowAndEmployerKinds) {
    struct Case {
        CFlagSet kinds;
        bool audited;
        const char* why;
    };
    // The third set shares bits 4 and 6 with the first but has no bit 0, so those two are not
    // enough.
    const Case cases[] = {
        {CFlagSet::Of({0, 4, 6, 8}), true, "an inflow"},
        {CFlagSet::Of({4, 7, 29}), true, "an employer contribution"},
        {CFlagSet::Of({4, 5, 6, 12}), false, "owner bits do not count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CIncome income("Any", c.kinds, CSDate(2024, 1), CSDate(2024, 12), nullptr, nullptr, 1.0, CFlagSet());
        // The effect's own kinds are the same in each case, so the choice of class rests on the
        // income's kinds.
        const auto effect = income.NewEffect("Any", CFlagSet::Of({1}), CSDate(), CSDate(), nullptr, nullptr, nullptr);
        EXPECT_EQ(dynamic_cast<CAuditEffect*>(effect.get()) != nullptr, c.audited);
    }
}

TEST_F(Income, ASpousesIncomeWaitsForTheSpouse) {
    CIncome* income = AddIncome(std::make_unique<CIncome>("Tips", kSpouseIncome, CSDate(2024, 1), CSDate(2026, 12),
                                                          nullptr, nullptr, 5000.0, CFlagSet()));
    income->BuildEffects(doc);
    EXPECT_EQ(doc.GetInflowList().GetSize(), 0);
    EXPECT_TRUE(income->TestFlagBit(CEffGen::kFlagRebuild)) << "it stays dirty";

    income->ClearFlags(CEffGen::kAllFlags);
    income->MarkDirty(CEffGen::kFlagRebuild);
    // The spouse has to be in the plan before the second build; the same income, otherwise
    // unchanged, then files its inflow.
    doc.info.SetHasSpouse(1);
    EXPECT_TRUE(income->TestFlagBit(CEffGen::kFlagRebuild));
    income->BuildEffects(doc);
    EXPECT_EQ(doc.GetInflowList().GetSize(), 1);
}

TEST_F(Income, NothingForAnEmptyRangeOrAZeroAmount) {
    struct Case {
        CSDate start;
        CSDate end;
        bool percentOfSalary;
        const char* why;
    };
    // The first range ended before today, 1/2024. The second range is good, but 5 percent of
    // salaries that do not exist comes to 0.
    const Case cases[] = {
        {CSDate(2020, 1), CSDate(2023, 6), false, "ended before today"},
        {CSDate(2024, 1), CSDate(2026, 1), true, "a share of salaries when there are none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The longer constructor, with owner kinds after the number, makes the amount a share of
        // salaries: 0.05 is 5 percent there, while 1000.0 in the other is an amount.
        std::unique_ptr<CIncome> income =
            c.percentOfSalary
                ? std::make_unique<CIncome>("Share", kSelfIncome, c.start, c.end, nullptr, nullptr, 0.05,
                                            EffKindsOwnerSelf(), CFlagSet())
                : std::make_unique<CIncome>("Gone", kSelfIncome, c.start, c.end, nullptr, nullptr, 1000.0, CFlagSet());
        AddIncome(std::move(income))->BuildEffects(doc);
        EXPECT_EQ(doc.GetInflowList().GetSize(), 0);
    }
    CIncome zero("Zero", kSelfIncome, CSDate(2024, 1), CSDate(2026, 1), nullptr, nullptr, 0.0, CFlagSet());
    // A zero amount gives null, not an effect of zeros, so a caller has to test the result.
    EXPECT_EQ(zero.MakeEffect(doc, CSDate(), CSDate()), nullptr);
}

TEST_F(Income, MakeEffectLimitsTheRange) {
    CIncome income("Rent", kSelfIncome, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 1200.0, CFlagSet());
    // The income runs from 1/2024 to 12/2030, and the arguments cut that to the twelve months from
    // 7/2026 to 6/2027.
    const auto effect = income.MakeEffect(doc, CSDate(2026, 7), CSDate(2027, 6));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetStart(), CSDate(2026, 7));
    EXPECT_EQ(effect->GetEnd(), CSDate(2027, 6));
    EXPECT_EQ(effect->GetGenerator(), nullptr) << "the caller files it";
}

TEST_F(Income, ChangesOfTheAmountOrItsCapMakeItDirty) {
    CIncome* income = AddIncome(std::make_unique<CIncome>("Rent", kSelfIncome, CSDate(2024, 1), CSDate(2030, 12),
                                                          nullptr, nullptr, 1200.0, CFlagSet()));
    income->GetIndexedAmt()->SetAmount(1300.0);
    EXPECT_TRUE(income->TestFlagBit(CEffGen::kFlagRebuild));
    income->ClearFlags(CEffGen::kAllFlags);
    EXPECT_FALSE(income->TestFlagBit(CEffGen::kFlagRebuild)) << "clearing reaches the amount";
    // The cap belongs to the amount, so this shows that asking the income for a flag also covers
    // its amount.
    income->GetCappedAmt()->EnsureCap(1000.0, CSDate(2024, 1), kNoGrowth, 0.0, 0.0);
    EXPECT_TRUE(income->TestFlagBit(CEffGen::kFlagRebuild));
    income->ClearFlags(CEffGen::kAllFlags);
    income->SetName("Rent");
    income->SetOutflowKinds(CFlagSet());
    EXPECT_FALSE(income->TestFlagBit(CEffGen::kFlagRebuild)) << "the same name and kinds change nothing";
    income->SetName("Lease");
    EXPECT_TRUE(income->TestFlagBit(CEffGen::kFlagRebuild));

    // A plan event reaches the amount: the as-of date names the moved event.
    income->GetIndexedAmt()->SetStartDate(CSDate::YouRetire());
    // Cleared after the date is set and before the event, so that the last check can only see what
    // the event did.
    income->ClearFlags(CEffGen::kAllFlags);
    // Event 1 is You Retire, moved from 6/2030 to 1/2029. The income's own dates are plain months,
    // so the event reaches it through the amount's as-of date.
    doc.BroadcastEvent(kEventDateMoved, EventDateMove{1, CSDate(2029, 1)});
    EXPECT_TRUE(income->TestFlagBit(CEffGen::kFlagRebuild));
}

TEST_F(Income, StorageAndCopies) {
    CEffGen* account = AddAccount("RRSP");
    CIncome income("Bonus", kSelfIncome, CSDate(2024, 1), CSDate(2030, 12), account, nullptr, 2500.0, kToAccount);
    income.SetLinkedAccount(account);
    income.GetCappedAmt()->EnsureCap(2000.0, CSDate(2024, 1), kNoGrowth, 0.0, 0.0);
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        // The account goes first, so that the income's pointers to it are stored as references to
        // an object already in the archive. Reading has to follow the same order.
        ar.WriteObject(account);
        income.Serialize(ar);
    });
    CIncome loaded;
    std::unique_ptr<CObject> loadedAccount;
    LoadBytes(bytes, [&](CArchive& ar) {
        loadedAccount.reset(ar.ReadObject(nullptr));
        loaded.Serialize(ar);
    });
    EXPECT_EQ(loaded.GetLinkedAccount(), loadedAccount.get());
    EXPECT_EQ(loaded.GetOutflowKinds(), kToAccount);
    ASSERT_NE(loaded.GetCappedAmt()->GetCapAmount(), nullptr);
    const Bytes again = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(loadedAccount.get());
        loaded.Serialize(ar);
    });
    EXPECT_TRUE(SameBytes(bytes, again));

    CIncome older("Bonus", kSelfIncome, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 2500.0, CFlagSet());
    // Version 1 is given the outflow kinds as one number: 0x402 is 2 + 1024, which is bits 1 and
    // 10.
    const Bytes v1 = StoreBytes([&](CArchive& ar) { WriteIncomeVersion1(ar, older, 0x402u); });
    CIncome old;
    LoadBytes(v1, [&](CArchive& ar) { old.Serialize(ar); });
    EXPECT_EQ(old.GetOutflowKinds(), CFlagSet::Of({1, 10}));
    EXPECT_EQ(old.GetLinkedAccount(), nullptr);
    EXPECT_EQ(old.GetIndexedAmt()->GetAmount(), 2500.0);

    const std::unique_ptr<CModelObj> clone = income.Clone();
    auto& copy = static_cast<CIncome&>(*clone);
    EXPECT_EQ(copy.GetLinkedAccount(), account) << "the account is shared";
    EXPECT_NE(copy.GetCappedAmt()->GetAmount(), income.GetCappedAmt()->GetAmount()) << "the amount is cloned";
    // The changes are made on the copy and read on the original, so a shared amount or cap would
    // show as 1.
    copy.GetIndexedAmt()->SetAmount(1.0);
    copy.GetCappedAmt()->GetCapAmount()->SetAmount(1.0);
    EXPECT_EQ(income.GetIndexedAmt()->GetAmount(), 2500.0);
    EXPECT_EQ(income.GetCappedAmt()->GetCapAmount()->GetAmount(), 2000.0);

    CIncomeA list;
    list.Add(std::make_unique<CIncome>("Tips", kSelfIncome, CSDate(2024, 1), CSDate(2030, 12), nullptr, nullptr, 300.0,
                                       CFlagSet()));
    CIncomeA listLoaded;
    EXPECT_TRUE(RoundTrips(list, listLoaded));
    const Bytes notIncomes = StoreBytes([](CArchive& ar) {
        CFinObjA objects;
        objects.Add(std::make_unique<CFinObj>("Plain", kSelfIncome, CSDate(), CSDate()));
        // The block carries the class of the income list while it holds a list of plain objects,
        // so it is the content that has to be refused.
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CIncomeA));
        objects.Serialize(ar);
    });
    LoadBytes(notIncomes, [&](CArchive& ar) { EXPECT_THROW(listLoaded.Serialize(ar), CArchiveException); });
    // The list held an income from the round trip before; the failed read leaves it with neither
    // the old content nor part of the new.
    EXPECT_EQ(listLoaded.GetSize(), 0);
}

}  // namespace
