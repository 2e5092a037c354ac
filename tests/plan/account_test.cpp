/*
 * Exercises an account of a financial plan against a real plan document with fake portfolios and
 * registered contributions. An account finds its sources (contributions and savings) in the plan's
 * expense list through their link back to it, then sums the deposits they have filed into
 * transfers to a target portfolio. The tests build such plans through the fixture's helpers and
 * follow them through period rules, transfers, creation, copying, storage and report rows. Order
 * matters in several of them: type and owner are set before a source is added, and savings file
 * their effects before the account sums them.
 */
#include "plan/account.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/effect.h"
#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "core/report_def.h"
#include "fake_accounts.h"
#include "old_account_blocks.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/investment.h"
#include "plan/loan.h"
#include "plan_fixture.h"
#include "report_lines.h"
#include "tests/core/archive_test_util.h"

namespace account_test {

const CFlagSet kSelf = EffKindsOwnerSelf();
const CFlagSet kSpouse = EffKindsOwnerSpouse();

// Today 1/2024. You Retire 6/2030, Sps Retire 1/2033, End of Plan 8/2050; a
// spouse. The retirement goal's taxable portfolios are fakes, and registered
// contributions are made by plan type as fakes.
class Account : public PlanTest {
protected:
    // Slots 0, 1 and 4 of the event dates are the two retirements and the end of the plan. With
    // today at 1/2024 all three lie ahead, so a test that needs a past or very late retirement
    // overwrites its slot. The portfolios are members of the fixture, so the plan is handed plain
    // pointers to them.
    Account() {
        doc.info.SetHasSpouse(1);
        doc.eventDates.At(0).SetDate(CSDate(2030, 6));
        doc.eventDates.At(1).SetDate(CSDate(2033, 1));
        doc.eventDates.At(4).SetDate(CSDate(2050, 8));
        for (int i = 0; i < 3; ++i) doc.taxablePorts[i] = &taxable[i];
        // Stands in for the real registered contributions. A type outside the range yields null,
        // which is how the test with plan type 7 gets an account that can create nothing.
        doc.contributionFactory = [](int16_t type, const CFlagSet& owner, CSDate start, CSDate end,
                                     CEffGen* portfolio) -> std::unique_ptr<CFinObj> {
            if (type < kPlanRrsp || type > kPlanResp) return nullptr;
            return std::make_unique<FakeContribution>(type, owner, start, end, portfolio);
        };
    }

    // A tax-deferred account of the plan type and owner, in the plan.
    CAccount* AddRegistered(int16_t planType, const CFlagSet& owner) {
        auto account = std::make_unique<CAccount>("Plan");
        account->SetAccountType(CAccount::kTaxDeferred);
        account->SetPlanType(planType);
        account->UpdateOwnerKinds(owner);
        // The raw pointer is taken before the move, since the list owns the account afterwards and
        // the unique_ptr is left empty. The same pattern is used in the other helpers.
        CAccount* added = account.get();
        doc.accounts.Add(std::move(account));
        return added;
    }
    CAccount* AddTaxable(const CFlagSet& owner) {
        // The account type stays at its default here. Tests that need bank savings, bonds or an
        // investment account set it on the returned pointer.
        auto account = std::make_unique<CAccount>("Savings");
        account->UpdateOwnerKinds(owner);
        CAccount* added = account.get();
        doc.accounts.Add(std::move(account));
        return added;
    }
    // A source of the account over the years.
    FakeContribution* AddSource(CAccount& account, int from, int to) {
        // Plan type and owner are read from the account at this moment, so both must be set before
        // the call; a later change to the account does not reach the fake. The period runs from
        // January of the first year to December of the last, and from > to deliberately gives an
        // inverted one.
        auto source = std::make_unique<FakeContribution>(account.GetPlanType(), account.GetOwnerKinds(),
                                                         CSDate(from, 1), CSDate(to, 12), nullptr);
        // This link is what makes the expense a source of the account. The account is not told
        // about it and finds it by looking through the plan's expenses.
        source->SetAccount(&account);
        FakeContribution* added = source.get();
        doc.expenses.Add(std::move(source));
        return added;
    }
    // The taxable counterpart of AddSource: a plain yearly saving with no portfolios given, linked
    // to the account. It files no effects until a test builds or regenerates it.
    CExpense* AddSaving(CAccount& account, int from, int to, double amount = 1000.0) {
        auto saving = std::make_unique<CExpense>("Saving", EffKindsSavingsDeposits(), CSDate(from, 1), CSDate(to, 12),
                                                 nullptr, nullptr, CCell(amount));
        saving->SetLinkedAccount(&account);
        CExpense* added = saving.get();
        doc.expenses.Add(std::move(saving));
        return added;
    }

    // The index is the ownership: 0 for the user, 1 for the spouse, 2 for an account whose owner
    // set is empty. Expected targets throughout the tests are addresses in this array.
    FakePortfolio taxable[3] = {{"Yours", 0.08, CSDate()}, {"Spouse's", 0.08, CSDate()}, {"Joint", 0.08, CSDate()}};
};

TEST_F(Account, PeriodsOverlapByCalendarYear) {
    const CFinObj existing("Existing", EffKindsRegisteredContributions(), CSDate(2000, 1), CSDate(2010, 12));
    // Codes against 2000-2010: 1 when the new period starts inside and runs past the end
    // (2005-2015), 2 when it starts before and ends inside (1995-2005), 3 when one period contains
    // the other, 0 when they do not overlap. The one-year rows 2000 and 2010 touch just an edge
    // year of the existing period and count as 0.
    const struct {
        int start, end;
        int16_t code;
    } cases[] = {
        {2005, 2015, 1}, {1995, 2005, 2}, {1995, 2015, 3}, {2011, 2015, 0},
        {2000, 2004, 3}, {2003, 2007, 3}, {2000, 2000, 0}, {2010, 2010, 0},
    };
    // Starting in June and ending in March keeps the months from lining up with the existing
    // January to December period, so a comparison by month instead of by year would show. The 2000
    // and 2010 rows even end before they start when read by month.
    for (const auto& c : cases)
        EXPECT_EQ(CAccount::ClassifyPeriodOverlap(existing, CSDate(c.start, 6), CSDate(c.end, 3)), c.code)
            << c.start << "-" << c.end;
}

TEST_F(Account, OverlapsAreResolvedAgainstTheKeptSource) {
    CAccount* account = AddRegistered(kPlanRppDefinedContribution, kSelf);
    FakeContribution* keep = AddSource(*account, 2000, 2010);
    // Lies wholly inside the kept 2000-2010, so nothing of it would remain after trimming and it
    // is removed. The pointer is not read after the call for that reason.
    FakeContribution* within = AddSource(*account, 2003, 2007);
    // Starts inside the kept period and ends after it, so its start moves from 2005 to 1/2010 and
    // its end is left to run to 2015.
    FakeContribution* later = AddSource(*account, 2005, 2015);
    // The mirror case: it starts before the kept period and ends inside, so its end moves back
    // from 2005 to 1/2000.
    FakeContribution* earlier = AddSource(*account, 1995, 2005);
    AddSource(*account, 2020, 2019);  // inverted
    account->ResolveSourceOverlaps(keep);
    const std::vector<CFinObj*> left = account->GetSources();
    // The size is asserted, not just expected, because the indexing below would run past the
    // vector otherwise. The survivors keep the order in which they were added.
    ASSERT_EQ(left.size(), 3u) << "the source within and the inverted one are gone";
    EXPECT_EQ(left[0], keep);
    EXPECT_EQ(left[1], later);
    EXPECT_EQ(left[2], earlier);
    EXPECT_EQ(later->GetStartDate().GetRaw(), CSDate(2010, 1).GetRaw()) << "January of the kept end's year";
    EXPECT_EQ(earlier->GetEndDate().GetRaw(), CSDate(2000, 1).GetRaw()) << "January of the kept start's year";
    (void)within;
}

TEST_F(Account, SourcesAreWalkedByStart) {
    CAccount* account = AddTaxable(kSelf);
    CExpense* late = AddSaving(*account, 2030, 2035);
    CExpense* first = AddSaving(*account, 2020, 2025);
    // Shares its 2020 start with the source before it. It shows both that a tie goes to list order
    // and that the walk moves on to a strictly later start: the step from first lands on 2023, so
    // the tied source is passed over.
    CExpense* tie = AddSaving(*account, 2020, 2029);
    CExpense* current = AddSaving(*account, 2023, 2026);
    AddSaving(*AddTaxable(kSelf), 2010, 2040);  // another account's
    EXPECT_EQ(account->GetFirstSource(), first) << "earliest start; the first in the list on a tie";
    EXPECT_EQ(account->GetNextSource(first), current);
    EXPECT_EQ(account->GetNextSource(current), late);
    EXPECT_EQ(account->GetNextSource(late), nullptr);
    EXPECT_EQ(account->GetLatestSource(), late);
    // Three sources cover 1/2024: 2020-2025, 2020-2029 and 2023-2026. The earliest start wins, and
    // list order settles the tie between the two from 2020.
    EXPECT_EQ(account->GetCurrentSource(), first) << "the first running today, by start";
    (void)tie;

    // The result for a clash with a source already there is 1. The saving that ends in 2035 leaves
    // 2036 free but collides with 2033. Passing that saving as the one being edited takes it out
    // of the comparison, so an edit does not clash with its own old period; the others end by
    // 2029.
    EXPECT_EQ(account->CheckContributionPeriod(nullptr, CSDate(2036, 1), CSDate(2040, 1)), 0);
    EXPECT_EQ(account->CheckContributionPeriod(nullptr, CSDate(2033, 1), CSDate(2040, 1)), 1);
    EXPECT_EQ(account->CheckContributionPeriod(late, CSDate(2033, 1), CSDate(2040, 1)), 0) << "the edited one skipped";
}

TEST_F(Account, ARegisteredPeriodMustFitItsPermittedWindow) {
    CAccount* resp = AddRegistered(kPlanResp, CFlagSet());
    FakeContribution* source = AddSource(*resp, 2024, 2030);
    // The permitted window comes from the source, not the account. Its ends are inclusive: a
    // period of exactly 1/2024 to 1/2040 passes, while one year beyond on either side gives its
    // own error code.
    source->earliest = CSDate(2024, 1);
    source->latest = CSDate(2040, 1);
    EXPECT_EQ(resp->CheckContributionPeriod(source, CSDate(2023, 1), CSDate(2030, 1)), CAccount::kStartsTooEarly);
    EXPECT_EQ(resp->CheckContributionPeriod(source, CSDate(2024, 1), CSDate(2041, 1)), CAccount::kEndsTooLate);
    EXPECT_EQ(resp->CheckContributionPeriod(source, CSDate(2024, 1), CSDate(2040, 1)), 0);

    // The source ran to 12/2030, so the bound cuts it. The bound 5/2028 becomes 1/2028 because its
    // month is dropped. The refresh count of 1 also shows that the period checks above left the
    // source untouched.
    resp->ClampSourcePeriods(CSDate(), CSDate(2028, 5), true);
    EXPECT_EQ(source->GetEndDate().GetRaw(), CSDate(2028, 1).GetRaw()) << "bounds are taken as January";
    EXPECT_EQ(source->refreshes, 1);
}

TEST_F(Account, TargetPortfolioFollowsTypeOwnerAndPlan) {
    CEffGen child("Léa's RESP", CFlagSet());
    // Taxable types choose by owner alone, with an empty owner set meaning joint. RPP and DPSP
    // accounts go to the owner's tax-deferred portfolio. A spousal RRSP crosses over: the user's
    // own goes to the spouse's portfolio and the spouse's to the user's. An RESP has no portfolio
    // by owner and takes the one its source names.
    const struct {
        int16_t type;
        int16_t plan;
        CFlagSet owner;
        bool spousal;
        const CEffGen* target;
    } cases[] = {
        {CAccount::kInvestmentAccount, 0, kSelf, false, &taxable[0]},
        {CAccount::kBankSavings, 0, kSpouse, false, &taxable[1]},
        {CAccount::kOtherTaxable, 0, CFlagSet(), false, &taxable[2]},
        {CAccount::kTaxDeferred, kPlanRppDefinedContribution, kSelf, false, &doc.yourTaxDeferred},
        {CAccount::kTaxDeferred, kPlanRppDefinedBenefit, kSpouse, false, &doc.spouseTaxDeferred},
        {CAccount::kTaxDeferred, kPlanDpsp, kSpouse, false, &doc.spouseTaxDeferred},
        {CAccount::kTaxDeferred, kPlanRrsp, kSelf, false, &doc.yourTaxDeferred},
        {CAccount::kTaxDeferred, kPlanRrsp, kSelf, true, &doc.spouseTaxDeferred},
        {CAccount::kTaxDeferred, kPlanRrsp, kSpouse, true, &doc.yourTaxDeferred},
        {CAccount::kTaxDeferred, kPlanResp, CFlagSet(), false, &child},
    };
    for (const auto& c : cases) {
        CAccount* account = AddTaxable(c.owner);
        // Type and plan are set before AddSource below, which copies the plan type into the fake.
        account->SetAccountType(c.type);
        account->SetPlanType(c.plan);
        if (c.type == CAccount::kTaxDeferred) {
            FakeContribution* source = AddSource(*account, 2024, 2030);
            source->spousal = c.spousal;
            // Given to every tax-deferred row, not just the RESP, so the RPP, DPSP and RRSP rows
            // also prove that a child portfolio on the source is ignored there.
            source->childPortfolio = &child;
        }
        EXPECT_EQ(account->GetTargetPortfolio(), c.target) << c.type << "/" << c.plan << "/" << c.spousal;
    }
    EXPECT_EQ(AddRegistered(kPlanResp, CFlagSet())->GetTargetPortfolio(), nullptr) << "an RESP without a source";
}

TEST_F(Account, DepositsReachTheTargetPortfolioAsOneTransferPerKind) {
    CAccount* rrsp = AddRegistered(kPlanRrsp, kSelf);
    FakeContribution* first = AddSource(*rrsp, 2024, 2030);
    FakeContribution* second = AddSource(*rrsp, 2031, 2035);
    // The employer match is listed ahead of the pre-tax deposit on purpose. The transfers still
    // come out pre-tax first, so their order is set by kind and not by the order of filing.
    first->deposits = {{kSelf | EffKindsEmployerMatchDeposits(), 2024, 2026, 500.0, "Match 1"},
                       {kSelf | EffKindsPreTaxDeposits(), 2024, 2026, 1000.0, "Own 1"}};
    second->deposits = {{kSelf | EffKindsPreTaxDeposits(), 2025, 2027, 2000.0, "Own 2"}};
    // Another account's deposit of the same kind stays out.
    FakeContribution* other = AddSource(*AddRegistered(kPlanRrsp, kSelf), 2024, 2030);
    other->deposits = {{kSelf | EffKindsPreTaxDeposits(), 2024, 2026, 7.0, "Other"}};
    // The other account's deposit has to be filed in the plan to be a real temptation. The two
    // sources under test are not built by hand, because the RRSP's own build has them file their
    // deposits when it applies the contribution room.
    other->BuildEffects(doc);

    rrsp->BuildEffects(doc);
    EXPECT_EQ(first->roomApplied, 1);
    EXPECT_EQ(second->roomApplied, 1) << "the room is applied on every source before summing";
    CEffectA& transfers = doc.GetEffectList(EffectList::Transfers);
    ASSERT_EQ(transfers.GetSize(), 2) << "kinds 10 and 18 only";
    const CEffect* own = transfers.GetEffect(0);
    EXPECT_EQ(own->GetKinds(), kSelf | EffKindsPreTaxDeposits()) << "registered deposits first";
    EXPECT_EQ(own->GetName(), "Own 2") << "named after the last one added";
    EXPECT_EQ(own->GetGenerator(), rrsp);
    EXPECT_EQ(own->GetCounterpart(), &doc.yourTaxDeferred);
    // Own 1 gives 1000 for 2024-2026 and Own 2 gives 2000 for 2025-2027. That makes 1000 in 2024,
    // 1000 + 2000 = 3000 in 2025 and 2000 in 2027. A leak from the other account would show as
    // 1007 in the first year.
    EXPECT_DOUBLE_EQ(own->GetAtDate(CSDate(2024, 1)).Get(), 1000.0);
    EXPECT_DOUBLE_EQ(own->GetAtDate(CSDate(2025, 1)).Get(), 3000.0);
    EXPECT_DOUBLE_EQ(own->GetAtDate(CSDate(2027, 1)).Get(), 2000.0);
    EXPECT_EQ(transfers.GetEffect(1)->GetKinds(), kSelf | EffKindsEmployerMatchDeposits());

    rrsp->BuildEffects(doc);
    EXPECT_EQ(transfers.GetSize(), 2) << "a rebuild replaces its transfers";

    CAccount* savings = AddTaxable(CFlagSet());
    // A plain saving must file its effect before the account builds, since the account sums what
    // is already in the plan. Its transfer is appended after the two of the RRSP, hence index 2,
    // and goes to the joint portfolio because the owner set is empty.
    AddSaving(*savings, 2024, 2030)->BuildEffects(doc);
    savings->BuildEffects(doc);
    ASSERT_EQ(transfers.GetSize(), 3);
    EXPECT_EQ(transfers.GetEffect(2)->GetCounterpart(), &taxable[2]);
}

// The transfers as a line each: maker, name, kinds, counterpart and the
// yearly amounts 2024-2027.
std::vector<std::string> TransferLines(CEffectA& transfers) {
    // Turns transfers into text so that two whole lists can be compared at once and a mismatch
    // prints readably. Each transfer must have a generator, which is read without a null check; a
    // missing counterpart is written out as none.
    std::vector<std::string> lines;
    for (int i = 0; i < transfers.GetSize(); ++i) {
        const CEffect* effect = transfers.GetEffect(i);
        std::string line = effect->GetGenerator()->GetName() + " " + effect->GetName();
        // The kind set is written as its four raw words, so a difference in any flag changes the
        // line.
        for (int word = 0; word < 4; ++word) line.append(" ").append(std::to_string(effect->GetKinds().Word(word)));
        line += effect->GetCounterpart() != nullptr ? " to " + effect->GetCounterpart()->GetName() : " to none";
        // std::to_string prints six decimals, so 1000 appears as 1000.000000. A test that searches
        // these lines must spell the amounts that way.
        for (int year = 2024; year <= 2027; ++year)
            line.append(" ").append(std::to_string(effect->GetAtDate(CSDate(year, 1)).Get()));
        lines.push_back(line);
    }
    return lines;
}

// A recalculation indexes the accounts' sources once (IndexSources):
// the accounts answer and sum their transfers as when each scans the plan's
// lists, and an account that changes its own sources meanwhile sees them.
TEST_F(Account, AnIndexedListAnswersAsTheScanDoes) {
    CAccount* rpp = AddRegistered(kPlanRppDefinedContribution, kSelf);
    rpp->SetName("RPP");
    FakeContribution* early = AddSource(*rpp, 2024, 2030);
    FakeContribution* late = AddSource(*rpp, 2031, 2035);
    early->deposits = {{kSelf | EffKindsPreTaxDeposits(), 2024, 2026, 1000.0, "Own 1"},
                       {kSelf | EffKindsEmployerMatchDeposits(), 2024, 2026, 500.0, "Match 1"}};
    late->deposits = {{kSelf | EffKindsPreTaxDeposits(), 2025, 2027, 2000.0, "Own 2"}};
    CAccount* other = AddRegistered(kPlanRppDefinedContribution, kSelf);
    other->SetName("Other");
    FakeContribution* others = AddSource(*other, 2024, 2030);
    others->deposits = {{kSelf | EffKindsPreTaxDeposits(), 2024, 2026, 7.0, "Other's"}};
    CAccount* savings = AddTaxable(CFlagSet());
    AddSaving(*savings, 2024, 2030, 300.0);
    // Expenses are regenerated before the accounts, because the accounts' transfers are sums over
    // what the expenses have filed.
    doc.expenses.RegenerateDirty(doc);
    CEffectA& transfers = doc.GetEffectList(EffectList::Transfers);
    doc.accounts.RegenerateDirty(doc);
    const std::vector<std::string> scanned = TransferLines(transfers);
    // Two for the RPP (pre-tax and match), one for the other account and one for the savings. This
    // scanned result is the reference for the indexed run below.
    ASSERT_EQ(scanned.size(), 4u);
    EXPECT_EQ(rpp->GetLatestRegisteredSource(), late);
    EXPECT_EQ(savings->GetLatestRegisteredSource(), nullptr) << "a saving is no registered contribution";

    {
        // From here to DropSourceIndex the accounts answer from the index. The same questions are
        // repeated for a registered and a taxable account, including that one account's source is
        // not credited to another.
        doc.accounts.IndexSources(doc.expenses);
        EXPECT_TRUE(doc.accounts.HasSourceIndex());
        EXPECT_EQ(rpp->GetSources(), (std::vector<CFinObj*>{early, late}));
        EXPECT_EQ(rpp->GetLatestSource(), late);
        EXPECT_EQ(rpp->GetLatestRegisteredSource(), late);
        EXPECT_EQ(savings->GetLatestRegisteredSource(), nullptr);
        EXPECT_EQ(rpp->GetNextSource(early), late);
        EXPECT_TRUE(rpp->IsFedBy(early));
        EXPECT_FALSE(other->IsFedBy(early));
        doc.accounts.RegenerateDirty(doc);
        EXPECT_EQ(TransferLines(transfers), scanned);

        EXPECT_EQ(savings->GetSources().size(), 1u);
        // Created through the account while the index is live, so the account must see its new
        // source at once, or the count would stay at 1.
        CFinObj* added = savings->CreateContribution(true);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(savings->GetSources().size(), 2u) << "a source the account adds meanwhile counts";
        doc.accounts.DropSourceIndex();
    }
    EXPECT_FALSE(doc.accounts.HasSourceIndex());
    // Goes straight into the plan's expense list, past the account, and is made after the index is
    // dropped. The count of 3 can then come just from a fresh scan.
    AddSource(*rpp, 2036, 2040);
    EXPECT_EQ(rpp->GetSources().size(), 3u) << "without the index the accounts scan again";
}

// With the sources indexed an account sums the flows sorted out to it
// before it builds; the RRSP room step files its sources' effects anew
// meanwhile, and those are the ones summed.
TEST_F(Account, AnIndexedRrspSumsWhatItsRoomStepFiled) {
    CAccount* rrsp = AddRegistered(kPlanRrsp, kSelf);
    FakeContribution* source = AddSource(*rrsp, 2024, 2030);
    source->deposits = {{kSelf | EffKindsPreTaxDeposits(), 2024, 2026, 1000.0, "Own"}};
    // The source is not built beforehand, so no deposit of it is in the plan when the index is
    // made. The single transfer expected below can exist only if the account picks up what its
    // room step files during the build.
    doc.accounts.IndexSources(doc.expenses);
    doc.accounts.RegenerateDirty(doc);
    doc.accounts.DropSourceIndex();
    EXPECT_EQ(source->roomApplied, 1);
    const std::vector<std::string> lines = TransferLines(doc.GetEffectList(EffectList::Transfers));
    ASSERT_EQ(lines.size(), 1u) << "the deposit the room step filed";
    EXPECT_NE(lines[0].find(" 1000.000000 1000.000000 1000.000000 0.000000"), std::string::npos) << lines[0];
}

TEST_F(Account, ASpouseAccountOfASinglePlanBuildsAndReportsNothing) {
    CAccount* account = AddTaxable(kSpouse);
    // The saving is filed while the plan still has a spouse, so there is a flow to sum. The empty
    // transfer list therefore comes from the account holding back, not from a lack of deposits.
    AddSaving(*account, 2024, 2030)->BuildEffects(doc);
    doc.info.SetHasSpouse(0);
    account->BuildEffects(doc);
    EXPECT_EQ(doc.GetEffectList(EffectList::Transfers).GetSize(), 0);
    CReportDef report(1, kReportDetailRows);
    account->AddReportRows(report);
    EXPECT_EQ(report.GetRowCount(), 0);
}

TEST_F(Account, NewContributionsRunFromTodayToTheOwnersRetirement) {
    const struct {
        int16_t type;
        int16_t plan;
        CFlagSet owner;
        CSDate end;
    } cases[] = {
        {CAccount::kTaxDeferred, kPlanRrsp, kSelf, CSDate::YouRetire()},
        {CAccount::kTaxDeferred, kPlanDpsp, kSpouse, CSDate::SpouseRetire()},
        {CAccount::kTaxDeferred, kPlanRppDefinedContribution, CFlagSet(), CSDate::EndOfPlan()},
        {CAccount::kInvestmentAccount, 0, kSelf, CSDate::SpouseRetire()},  // the later retirement
    };
    for (const auto& c : cases) {
        CAccount* account = AddTaxable(c.owner);
        account->SetAccountType(c.type);
        account->SetPlanType(c.plan);
        CFinObj* made = account->CreateContribution(true);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetStartDate().GetRaw(), TodaySDate().GetRaw());
        EXPECT_EQ(made->GetEndDate().GetRaw(), c.end.GetRaw()) << c.plan;
        EXPECT_EQ(made->GetName(), account->GetName());
        EXPECT_EQ(account->GetFirstSource(), made) << "linked to the account";
    }
    // With false the contribution is made but not added to the plan, so the caller owns it and the
    // test deletes it below. With true the plan's list owns it.
    CExpense* saving = dynamic_cast<CExpense*>(AddTaxable(kSpouse)->CreateContribution(false));
    ASSERT_NE(saving, nullptr);
    EXPECT_EQ(saving->GetSource1(), &taxable[1]) << "into the owner's taxable portfolio";
    EXPECT_TRUE(saving->IsWholeYears());
    delete saving;

    // A retirement in 1/2020 lies before today, and a contribution from 1/2024 could not end
    // there, so the end of the plan is used. The spouse's retirement in 2060 below falls back the
    // same way because it lies past 8/2050.
    doc.eventDates.At(0).SetDate(CSDate(2020, 1));
    EXPECT_EQ(AddRegistered(kPlanRrsp, kSelf)->CreateContribution(true)->GetEndDate().GetRaw(),
              CSDate::EndOfPlan().GetRaw())
        << "a retirement before today";
    doc.eventDates.At(1).SetDate(CSDate(2060, 1));
    EXPECT_EQ(AddRegistered(kPlanRrsp, kSpouse)->CreateContribution(true)->GetEndDate().GetRaw(),
              CSDate::EndOfPlan().GetRaw())
        << "End of Plan first";

    // An RESP contribution takes its start and end from the dependant, not from today and a
    // retirement, so the plan needs a child before one is created.
    doc.dependents.Add(std::make_unique<CDependent>("Léa", "3/2020"));
    const CDependent* child = static_cast<CDependent*>(doc.dependents.GetGenerator(0));
    CFinObj* resp = AddRegistered(kPlanResp, CFlagSet())->CreateContribution(true);
    ASSERT_NE(resp, nullptr);
    EXPECT_EQ(resp->GetStartDate().GetRaw(), child->GetRespStartDate().GetRaw());
    EXPECT_EQ(resp->GetEndDate().GetRaw(), child->GetRespEndDate().GetRaw());

    const int sources = doc.expenses.GetSize();
    // The factory returns null for type 7. The unchanged expense count shows that the failed
    // attempt leaves no empty entry behind.
    EXPECT_EQ(AddRegistered(7, kSelf)->CreateContribution(true), nullptr);
    EXPECT_EQ(doc.expenses.GetSize(), sources) << "a plan type outside 0-4 creates nothing";
}

TEST_F(Account, ASecondContributionClonesTheFirst) {
    CAccount* account = AddRegistered(kPlanRppDefinedContribution, kSelf);
    FakeContribution* first = AddSource(*account, 2020, 2022);
    // A percent form with a nonzero percent separates what is cloned from what is reset: the form
    // carries over to the new contribution, the 5% does not. Reading the first one again shows
    // that the reset touched the clone alone.
    first->percentForm = true;
    first->percent = 0.05;
    auto* made = dynamic_cast<FakeContribution*>(account->CreateContribution(true));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, first);
    EXPECT_TRUE(made->percentForm);
    EXPECT_DOUBLE_EQ(made->percent.Get(), 0.0) << "the amount starts at 0";
    EXPECT_DOUBLE_EQ(first->percent.Get(), 0.05);
}

TEST_F(Account, ExpiredSourcesArePrunedAndOneIsLeft) {
    CAccount* account = AddTaxable(kSelf);
    // Against today, 1/2024, this one is long over, and the saving from 2030 to 2029 is inverted.
    // Both are pruned, which leaves the one that runs to 2030.
    AddSaving(*account, 2010, 2020);
    CExpense* running = AddSaving(*account, 2020, 2030);
    AddSaving(*account, 2030, 2029);
    account->PruneExpiredSources();
    ASSERT_EQ(account->GetSources().size(), 1u);
    EXPECT_EQ(account->GetSources()[0], running);

    // The name is the marker for the second round. The old saving may be destroyed by then, and a
    // new object can be given the same address, so comparing pointers would prove nothing.
    running->SetName("Expired saving");
    // One month before today, so the last remaining source has expired too. Pruning does not leave
    // the account empty; it puts a new contribution in its place.
    running->SetEndDate(CSDate(2023, 12));
    account->PruneExpiredSources();
    ASSERT_EQ(account->GetSources().size(), 1u);
    EXPECT_NE(account->GetSources()[0]->GetName(), "Expired saving") << "a fresh contribution";
}

TEST_F(Account, RelatedObjectsGoWithTheAccountAndCopiesAreIndependent) {
    CAccount* account = AddTaxable(kSelf);
    account->SetAccountType(CAccount::kBankSavings);
    AddSaving(*account, 2024, 2030);
    CInvestment* balance = account->CreateInvestment();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->GetName(), "Current Balance");
    EXPECT_EQ(balance->GetAssetClass().GetRaw(), -4);
    EXPECT_EQ(balance->GetPortfolio(), &taxable[0]);
    auto loan =
        std::make_unique<CLoan>("RRSP loan", CSDate(2024, 1), CSDate(), nullptr, nullptr, CFlagSet::Of({2, 12}));
    // A loan belongs to the account through this link, just as a source does, so it is copied,
    // replaced and removed along with it.
    loan->SetLinkedAccount(account);
    doc.loans.Add(std::move(loan));

    // Copying an account copies its sources, holdings and loans as well, but keeps them in the
    // copy. The plan's lists must not grow, or every edit on a copy would double the account's
    // parts in the projection.
    CAccount copy(*account);
    EXPECT_EQ(doc.expenses.GetSize(), 1) << "the copy holds its parts itself";
    EXPECT_EQ(doc.investments.GetSize(), 1);
    EXPECT_EQ(doc.loans.GetSize(), 1);
    ASSERT_EQ(copy.GetSources().size(), 1u);
    copy.GetSources()[0]->SetName("Edited saving");
    EXPECT_EQ(account->GetSources()[0]->GetName(), "Saving") << "the copy's source is its own";
    ASSERT_NE(copy.FindInvestment(), nullptr);
    copy.FindInvestment()->SetValue(500.0);
    EXPECT_DOUBLE_EQ(balance->GetValue().Get(), 0.0) << "the copy's holding is its own";

    // The account object stays where it is and takes over the copy's contents, so the account
    // pointer remains usable. Its former parts are swapped for new ones, so the test fetches
    // source and holding again instead of using the earlier pointers.
    doc.accounts.Replace(*account, copy);
    EXPECT_EQ(doc.expenses.GetSize(), 1) << "its own replaced, not added to";
    EXPECT_EQ(account->GetSources()[0]->GetName(), "Edited saving");
    EXPECT_DOUBLE_EQ(account->FindInvestment()->GetValue().Get(), 500.0);
    EXPECT_EQ(doc.loans.GetSize(), 1);

    // Destroys the account, after which its pointer must not be used. The copy still has its
    // source because it never shared one with the original.
    doc.accounts.RemoveAt(doc.accounts.Find(account));
    EXPECT_EQ(doc.expenses.GetSize(), 0) << "its parts went with it";
    EXPECT_EQ(doc.investments.GetSize(), 0);
    EXPECT_EQ(doc.loans.GetSize(), 0);
    EXPECT_EQ(copy.GetSources().size(), 1u) << "the copy keeps its own";
}

// Every value an account holds, none at its default, is in a copy, an
// assignment and a replaced account: a value left out of the copy shows in
// the block the copy writes.
TEST_F(Account, CopiesHoldEveryValueOfTheirSource) {
    CAccount source("Brokerage");
    // Read from a version-4 block: the old-file flag set.
    LoadBytes(StoreBytes([&](CArchive& ar) { WriteOldAccount(ar, source, 4, 0, CSDate()); }),
              [&](CArchive& ar) { source.Serialize(ar); });
    ASSERT_TRUE(source.IsOldFile());
    source.SetNote("kept note");
    source.SetAccountType(CAccount::kInvestmentAccount);
    source.SetPlanType(kPlanDpsp);
    source.SetEstimatedValue(4321.0);
    source.SetItemisedFlag(0);
    source.SetGrowthRate(RateSpec::FixedThousandths(35));
    AccountKeptValues kept;
    kept.texts = {"one", "two", "three", "four", "five"};
    kept.amountAfterItemised = 12.5;
    kept.dayDate = {2, 7, 88};
    kept.flagAfterDayDate = 7;
    kept.flagAfterTexts = 9;
    kept.legacySources.Add(std::make_unique<CSource>("Bonus", 2, 100.0));
    kept.timeStamp = 86400;
    kept.settingWord = 5;
    source.SetKeptValues(kept);
    // The stored bytes of the source serve as the expected value for the copy constructor, the
    // assignment and the list's Replace. A new stored field is covered here only if it is given a
    // non-default value above.
    const Bytes expected = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });

    CAccount copied(source);
    CAccount assigned;
    assigned = source;
    CAccount* listed = AddTaxable(kSelf);
    doc.accounts.Replace(*listed, source);
    for (CAccount* copy : {&copied, &assigned, listed}) {
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { copy->Serialize(ar); }), expected);
        EXPECT_TRUE(copy->IsOldFile());
    }
}

TEST_F(Account, TheEntryDialogsContributionBecomesTheOnlySource) {
    CAccount* account = AddTaxable(kSelf);
    account->SetAccountType(CAccount::kOtherTaxable);
    // Makes a contribution that the account holds outside the plan's list while a dialog edits it.
    // Committing hands over that same object, as the equal pointers show, and leaves the template
    // empty.
    account->ResetContributionTemplate();
    CFinObj* pending = account->GetContributionTemplate();
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(account->GetSources().empty()) << "not in the plan until committed";
    account->CommitContributionTemplate();
    ASSERT_EQ(account->GetSources().size(), 1u);
    EXPECT_EQ(account->GetSources()[0], pending);
    EXPECT_EQ(account->GetContributionTemplate(), nullptr);

    CExpense* other = AddSaving(*account, 2030, 2035);
    other->SetName("Replaced saving");
    account->ResetContributionTemplate();
    // The given source is already in the plan, so it is kept and the committed one is removed. The
    // template made just before does not turn up as a source either.
    account->ReplaceSources(other);
    ASSERT_EQ(account->GetSources().size(), 1u);
    EXPECT_EQ(account->GetSources()[0], other);

    account->CreateInvestment();
    // Starts the account over: the old saving gives way to a new one, again told apart by name.
    // The holding count stays at 1, so the balance is replaced and not added to.
    account->RebuildContribution();
    ASSERT_EQ(account->GetSources().size(), 1u);
    EXPECT_NE(account->GetSources()[0]->GetName(), "Replaced saving") << "a fresh contribution";
    EXPECT_EQ(doc.investments.GetSize(), 1) << "one balance holding anew";
    // Ownership is passed in with the unique_ptr, so a refused contribution is destroyed and the
    // caller has nothing to clean up. The null result is the sign of refusal.
    EXPECT_EQ(account->AdoptContribution(
                  std::make_unique<FakeContribution>(kPlanRrsp, kSelf, CSDate(2024, 1), CSDate(2030, 1), nullptr)),
              nullptr)
        << "a taxable account takes no registered contribution";
}

TEST_F(Account, ValueIsTheHoldingsInUseOrTheEstimate) {
    CAccount* account = AddTaxable(kSelf);
    account->SetTypeInvestment();
    account->CreateInvestment()->SetValue(1000.0);
    CInvestment* unused = account->CreateInvestment();
    unused->SetValue(50.0);
    // Takes the 50 out of the total, which is then 1000 and not 1050. The estimate of 7 plays no
    // part until the itemised flag is cleared, and then it replaces the holdings entirely.
    unused->SetInUse(0);
    account->SetEstimatedValue(7.0);
    EXPECT_DOUBLE_EQ(account->TotalInvestmentValue().Get(), 1000.0);
    EXPECT_TRUE(account->IsItemised());
    account->SetItemisedFlag(0);
    EXPECT_DOUBLE_EQ(account->TotalInvestmentValue().Get(), 7.0);
}

TEST_F(Account, TheRespBeneficiaryFollowsItsDependant) {
    CAccount* resp = AddRegistered(kPlanResp, CFlagSet());
    FakeContribution* source = AddSource(*resp, 2024, 2030);
    source->beneficiary = "Léa";
    EXPECT_TRUE(resp->BelongsToDependant("Léa"));
    EXPECT_FALSE(resp->BelongsToDependant("Noé"));
    // The account passes the name on to its source, where BelongsToDependant looks for it. The
    // dependant added below has this name, which ties its later changes to the account.
    resp->SetBeneficiaryName("Noé");
    EXPECT_EQ(source->beneficiary, "Noé");

    doc.dependents.Add(std::make_unique<CDependent>("Noé", "3/2020"));
    // Clears what adding the dependant may have set, so that the rebuild flag tells about the two
    // edits alone. Setting the same name again must leave it clear, while a new birth date must
    // raise it.
    resp->ClearFlags(CEffGen::kAllFlags);
    doc.dependents.GetGenerator(0)->SetName("Noé");
    EXPECT_FALSE(resp->TestFlagBit(CEffGen::kFlagRebuild)) << "no change, no broadcast";
    static_cast<CDependent*>(doc.dependents.GetGenerator(0))->SetBirthDate("4/2020");
    EXPECT_TRUE(resp->TestFlagBit(CEffGen::kFlagRebuild)) << "its beneficiary changed";
}

TEST_F(Account, StorageRoundTripsAndReadsOlderVersions) {
    CAccount account("Brokerage");
    account.SetTypeInvestment();
    account.SetEstimatedValue(1234.5);
    AccountKeptValues kept;
    kept.texts[3] = "note";
    kept.dayDate = {15, 3, 99};
    kept.legacySources.Add(std::make_unique<CSource>("Bonus", 2, 100.0));
    kept.timeStamp = 86400;
    kept.settingWord = 3;
    account.SetKeptValues(kept);
    account.SetGrowthRate(RateSpec::FixedThousandths(25));
    CAccount loaded;
    EXPECT_TRUE(RoundTrips(account, loaded));
    EXPECT_EQ(loaded.GetGrowthRate(), RateSpec::FixedThousandths(25));
    EXPECT_FALSE(loaded.IsOldFile());

    const struct {
        uint8_t version;
        int16_t ownerCode;
        CFlagSet owner;
    } cases[] = {{1, 0, kSelf}, {3, 1, kSpouse}, {3, 7, kSpouse}, {4, 0, CFlagSet()}};
    // For versions 1 and 3 the owner comes from the code: 0 is the user, while 1 and 7 both give
    // the spouse. The version 4 row yields an empty owner set. The growth rate of 25 thousandths
    // set above does not come back from any of these blocks.
    for (const auto& c : cases) {
        const Bytes old =
            StoreBytes([&](CArchive& ar) { WriteOldAccount(ar, account, c.version, c.ownerCode, CSDate(2001, 4)); });
        CAccount read;
        LoadBytes(old, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_EQ(read.GetOwnerKinds(), c.owner) << int(c.version);
        EXPECT_TRUE(read.IsOldFile());
        EXPECT_EQ(read.GetGrowthRate(), RateSpec::Fixed(0.0)) << "the plan's inflation (none here)";
        EXPECT_EQ(read.GetKeptValues().texts[3], "note");
        using DayDate = AccountKeptValues::DayDate;
        // Version 1 gives just the month, 4/2001, so the date becomes day 1, month 4, year 101,
        // with years counted from 1900. The later versions return the full kept date, 15/3/99, and
        // the month passed to the writer does not show.
        const DayDate expected = c.version == 1 ? DayDate{1, 4, 101} : DayDate{15, 3, 99};
        EXPECT_EQ(read.GetKeptValues().dayDate, expected);
    }
    const Bytes named = StoreBytes([&](CArchive& ar) { WriteOldAccount(ar, account, 1, 0, CSDate::YouRetire()); });
    CAccount read;
    LoadBytes(named, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.GetKeptValues().dayDate, AccountKeptValues::DayDate{}) << "an event's month is no day";
}

TEST_F(Account, OldPlansSpreadTheFirstSourcesSettings) {
    CAccount* rrsp = AddRegistered(kPlanRrsp, kSelf);
    // Reading the account's own old block back marks it as old without changing its place in the
    // plan. ConvertOldPlan acts on that mark, as the unmarked account at the end of the test
    // shows.
    const Bytes old = StoreBytes([&](CArchive& ar) { WriteOldAccount(ar, *rrsp, 4, 0, CSDate()); });
    LoadBytes(old, [&](CArchive& ar) { rrsp->Serialize(ar); });
    FakeContribution* first = AddSource(*rrsp, 2024, 2026);
    first->rate = RateSpec::FixedThousandths(40);
    first->spousal = true;
    first->maximise = true;
    // Overlaps the first source, 2024-2026, so two steps can be seen on it: it takes over rate,
    // spousal and maximise, and its start then moves from 1/2025 to 1/2026.
    FakeContribution* second = AddSource(*rrsp, 2025, 2030);
    FakeContribution* percent = AddSource(*rrsp, 2031, 2035);
    percent->percentForm = true;
    rrsp->ConvertOldPlan();
    EXPECT_EQ(rrsp->GetGrowthRate(), RateSpec::FixedThousandths(40));
    EXPECT_EQ(second->rate, RateSpec::FixedThousandths(40));
    EXPECT_EQ(percent->rate, RateSpec()) << "a share of salary has no growth";
    EXPECT_TRUE(second->spousal);
    EXPECT_TRUE(second->maximise);
    EXPECT_EQ(second->GetStartDate().GetRaw(), CSDate(2026, 1).GetRaw()) << "then clamped";

    CAccount* savings = AddTaxable(kSelf);
    LoadBytes(StoreBytes([&](CArchive& ar) { WriteOldAccount(ar, *savings, 2, 0, CSDate()); }),
              [&](CArchive& ar) { savings->Serialize(ar); });
    CExpense* head = AddSaving(*savings, 2024, 2026);
    // For a taxable account the growth rate sits in the saving's indexed amount. The conversion
    // copies the first saving's rate both to the account and to the savings after it.
    head->GetIndexedAmt()->SetRates(RateSpec::FixedThousandths(30));
    CExpense* next = AddSaving(*savings, 2027, 2030);
    savings->ConvertOldPlan();
    EXPECT_EQ(savings->GetGrowthRate(), RateSpec::FixedThousandths(30));
    EXPECT_EQ(next->GetIndexedAmt()->GetFirstRate(), RateSpec::FixedThousandths(30));

    CAccount* current = AddTaxable(kSelf);
    AddSaving(*current, 2024, 2026)->GetIndexedAmt()->SetRates(RateSpec::FixedThousandths(30));
    const RateSpec before = current->GetGrowthRate();
    current->ConvertOldPlan();
    EXPECT_EQ(current->GetGrowthRate(), before) << "a version-5 account is left alone";
}

// An account in use puts its sources in use when a plan opens and when it
// takes an edited copy, as a new account's are: an older plan's contribution
// out of use would never reach the projection. An account out of use leaves
// its sources alone.
TEST_F(Account, AnAccountInUsePutsItsSourcesInUseWhenAPlanOpensAndWhenEdited) {
    CAccount* rrsp = AddRegistered(kPlanRrsp, kSelf);
    FakeContribution* saved = AddSource(*rrsp, 2024, 2030);
    saved->SetInUse(0);
    CAccount* unused = AddTaxable(kSelf);
    unused->SetInUse(0);
    CExpense* kept = AddSaving(*unused, 2024, 2030);
    kept->SetInUse(0);
    // Runs the conversion over the whole list. The RRSP is not marked as old here, so putting
    // sources in use does not depend on that mark, only on the account being in use.
    doc.accounts.ConvertOldPlans();
    EXPECT_TRUE(saved->IsInUse());
    EXPECT_FALSE(kept->IsInUse()) << "the account out of use";

    saved->SetInUse(0);
    // The copy is taken while the source is out of use, so its own source is too. Replace is what
    // switches it on, and the result is read through GetSources because the former source has been
    // replaced.
    CAccount edited(*rrsp);
    doc.accounts.Replace(*rrsp, edited);
    ASSERT_EQ(rrsp->GetSources().size(), 1u);
    EXPECT_TRUE(rrsp->GetSources()[0]->IsInUse());
}

TEST_F(Account, ReportRowsDescribeTheAccount) {
    CAccount* account = AddTaxable(kSelf);
    account->SetAccountType(CAccount::kSavingsBonds);
    account->SetEstimatedValue(300.0);
    // Makes the account report its estimate of 300 instead of holdings, of which it has none.
    account->SetItemisedFlag(0);
    CReportDef report(1, kReportDetailRows);
    account->AddReportRows(report);
    const Lines lines = ReportLines(report);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "6:Savings/" + Db(12) + "/" + Db(14) + "/");
    // Compared by its beginning alone, so the rest of this row is not pinned down by the test. The
    // other three rows must match in full.
    EXPECT_EQ(lines[1].substr(0, 2 + Db(126).size()), "6:" + Db(126));
    EXPECT_EQ(lines[2], "6:<130|" + Db(134) + "||||>/") << "a line of the account's block";
    EXPECT_EQ(lines[3], "0:");
}

}  // namespace account_test
