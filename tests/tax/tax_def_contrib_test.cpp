/*
 * Checks a salary contribution made of two child expenses, a pre-tax and an after-tax deposit,
 * that share one owner, one span of years and one account. Most tests build it with
 * NewContribution or a constructor, attach it to the fixture's plan `doc` with SetPlan, and read
 * the result back as archive bytes, effects, what-if assumptions or report rows. Blocks of older
 * versions come from Composite and Share and are written by WriteOldContribution. Salaries, caps
 * and event dates go in before BuildEffects, because the deposits are worked out from them, and
 * RemoveEffects takes the deposits out of the plan again.
 */
#include "tax/tax_def_contrib.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive_block.h"
#include "core/assumption_item.h"
#include "core/assumption_list.h"
#include "core/cap.h"
#include "core/capped_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "core/report_def.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "plan/special_income.h"
#include "platform/base/archive.h"
#include "tests/core/archive_test_util.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/contribution_fixture.h"
#include "tests/tax/old_contribution_blocks.h"

namespace tax_def_contrib_test {

// The expected sets below show what the owner adds: flag 4 for the first person, flag 5 for the
// spouse.
const CFlagSet kYours = EffKindsOwnerSelf();
const CFlagSet kSpouses = EffKindsOwnerSpouse();
// The salary kinds go into the share of salary, the deposit kinds into the children's own kinds;
// neither shows in the kinds of the contribution itself.
const CFlagSet kEmployment = CFlagSet::Of({0, 6, 8});
const CFlagSet kDeposit = CFlagSet::Of({6});

// A composite of the given children, as a contribution of the first person.
std::unique_ptr<CSuperFinObj> Composite(std::vector<std::unique_ptr<CFinObj>> children) {
    // The span is the same as in Share, so parent and children agree on their dates.
    auto composite = std::make_unique<CSuperFinObj>("Old plan", EffKindsRegisteredContributions() | kYours,
                                                    CSDate(2024, 1), CSDate(2040, 12));
    // The children keep the order of the vector. The child indices stored in an old block count
    // along this order, so a test that reorders its children must change its indices too.
    for (auto& child : children) composite->GetChildren().Add(std::move(child));
    return composite;
}

// Builds one child as an old block holds it: a percentage of salary with no account linked. The
// kinds are the caller's, so a test can store outdated ones and see them replaced on load.
std::unique_ptr<CFinObj> Share(const CFlagSet& kinds, double percent) {
    return std::make_unique<CExpense>("Old plan", kinds, CSDate(2024, 1), CSDate(2040, 12), nullptr, nullptr, percent,
                                      kYours);
}

// The base fixture supplies `doc`, the plan whose accounts, event dates and inflow and outflow
// lists these tests read and change.
class TaxDefContrib : public ContributionTest {
protected:
    // The start in March is deliberate: it lets a test tell the date as stated from the January in
    // which a whole calendar year begins. The final 0 leaves a percent limit on the gross salary;
    // 1 would put it on the net.
    CTaxDefContrib NewContribution(const CFlagSet& owner = kYours) {
        CTaxDefContrib contribution(owner, CSDate(2024, 3), CSDate(2040, 12), nullptr, 0.05, kEmployment, kDeposit, 0);
        contribution.SetName("Plan");
        return contribution;
    }
};

// Uses the spouse as owner, so an owner wrongly fixed to the first person would show as flag 4
// instead of 5.
TEST_F(TaxDefContrib, MakesItsTwoEmployeeChildrenAndNamesThem) {
    CTaxDefContrib contribution = NewContribution(kSpouses);
    CAccount account("Account");
    // The account is given to the contribution alone; both children must then point to the same
    // one.
    contribution.SetAccount(&account);

    const CExpense* preTax = contribution.GetPreTaxExpense();
    const CExpense* afterTax = contribution.GetAfterTaxExpense();
    ASSERT_NE(preTax, nullptr);
    ASSERT_NE(afterTax, nullptr);
    // The two children differ only in 10 for pre-tax and 17 for after-tax. The contribution itself
    // keeps just the owner and the 10.
    EXPECT_EQ(preTax->GetKinds(), CFlagSet::Of({1, 5, 6, 10}));
    EXPECT_EQ(afterTax->GetKinds(), CFlagSet::Of({1, 5, 6, 17}));
    EXPECT_EQ(contribution.GetKinds(), CFlagSet::Of({5, 10}));
    EXPECT_EQ(preTax->GetName(), "Plan");
    EXPECT_EQ(afterTax->GetName(), "Plan: After-tax");
    EXPECT_EQ(preTax->GetLinkedAccount(), &account);
    EXPECT_EQ(afterTax->GetLinkedAccount(), &account);
    // The stated start stays March 2024, while the child counts from January 2024.
    EXPECT_EQ(contribution.GetStartDate().Resolve(doc.GetEventDateSource()), CSDate(2024, 3));
    EXPECT_EQ(preTax->GetEffectiveStart(), CSDate(2024, 1)) << "whole calendar years";
    const CPctOfSalary* share = preTax->GetCappedAmt()->AsPctOfSalary();
    ASSERT_NE(share, nullptr);
    EXPECT_DOUBLE_EQ(share->GetPercent().Get(), 0.05);
    // Owner and salary kinds are joined here, which is how the share finds the salary of the right
    // person.
    EXPECT_EQ(share->GetPersons(), kSpouses | kEmployment);
    EXPECT_TRUE(contribution.IsPercentOfSalary());
    // It counts as a registered contribution without being an RRSP, so code that needs either kind
    // has to ask through AsRegisteredContribution.
    EXPECT_EQ(contribution.AsRrsp(), nullptr);
    EXPECT_EQ(AsRegisteredContribution(&contribution), &contribution);

    // The tag argument picks the constructor. Without it the same list of arguments would be read
    // as a share of salary, and 2500.0 as a fraction.
    const CTaxDefContrib dollars(CTaxDefContrib::DollarForm{}, kYours, CSDate(2024, 1), CSDate(2030, 12), nullptr,
                                 2500.0, kEmployment, kDeposit, 0);
    EXPECT_TRUE(dollars.IsDollarAmount());
    EXPECT_DOUBLE_EQ(dollars.GetAmount().Get(), 2500.0);
    EXPECT_FALSE(dollars.LacksIndexedAmount(false)) << "the after-tax child is a dollar amount too";
}

// A copy owns its own children but points to the same account. Sharing the children would let an
// edit of the copy change the original.
TEST_F(TaxDefContrib, CopiesCloneTheChildrenAndShareTheAccount) {
    CTaxDefContrib contribution = NewContribution();
    CAccount account("Account");
    contribution.SetAccount(&account);
    const CTaxDefContrib copy(contribution);
    // Changes the percentage through the copy's child; the original must still answer 0.05.
    copy.GetPreTaxExpense()->GetCappedAmt()->AsPctOfSalary()->SetPercent(0.09);
    EXPECT_DOUBLE_EQ(contribution.GetPercent().Get(), 0.05);
    EXPECT_EQ(copy.GetAccount(), &account);
    EXPECT_NE(copy.GetPreTaxExpense(), contribution.GetPreTaxExpense());

    // A default contribution has no after-tax child, so the assignment has to create one rather
    // than copy into an existing one.
    CTaxDefContrib assigned;
    assigned = copy;
    ASSERT_NE(assigned.GetAfterTaxExpense(), nullptr) << "a child it lacked is added";
    EXPECT_DOUBLE_EQ(assigned.GetPercent().Get(), 0.09);
}

// Stores, loads and stores again. Comparing the two byte sequences also covers fields that no
// getter checked here would reveal.
TEST_F(TaxDefContrib, RoundTripsByteForByte) {
    CTaxDefContrib contribution = NewContribution();
    CAccount account("Account");
    contribution.SetAccount(&account);
    const Bytes first = StoreBytes([&](CArchive& ar) { contribution.Serialize(ar); });
    CTaxDefContrib loaded;
    Load(first, loaded);
    // The account travels inside the block, so the loaded contribution gets an object of its own
    // and its child must be linked to that one, not to the local `account`.
    ASSERT_NE(loaded.GetAccount(), nullptr);
    EXPECT_EQ(loaded.GetAccount()->GetName(), "Account");
    EXPECT_EQ(loaded.GetPreTaxExpense()->GetLinkedAccount(), loaded.GetAccount());
    EXPECT_EQ(loaded.GetDepositKinds(), kDeposit);
    // The load adds to the plan's accounts only when a block has none to offer, as the older
    // versions below show.
    EXPECT_EQ(doc.accounts.GetSize(), 0) << "an account was stored, none made";
    EXPECT_TRUE(SameBytes(first, StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); })));
}

TEST_F(TaxDefContrib, OlderVersionsGetAnAccountAnAfterTaxChildAndTheirKindsAgain) {
    // Version 1 and 2: one child, no account.
    for (uint8_t version : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(version);
        // Each load makes an account in the same plan, so without this the second pass would count
        // two.
        doc.accounts.RemoveAll();
        std::vector<std::unique_ptr<CFinObj>> children;
        children.push_back(Share(EffKindsPreTaxDeposits(), 0.04));
        auto composite = Composite(std::move(children));
        // Out of use, which is not the usual state, so that the account made on load can be seen
        // to take it over.
        composite->SetInUse(0);
        const Bytes bytes =
            StoreBytes([&](CArchive& ar) { WriteOldContribution(ar, *composite, {.version = version}); });
        CTaxDefContrib loaded;
        Load(bytes, loaded);
        EXPECT_EQ(loaded.GetSalaryKinds(), kEmployment);
        EXPECT_EQ(loaded.GetDepositKinds(), kDeposit);
        // The account made on load belongs to the plan's list, and the contribution only points to
        // it. Its name is the contribution's with a tilde in front.
        ASSERT_EQ(doc.accounts.GetSize(), 1);
        const CAccount* made = doc.accounts.GetAccount(0);
        EXPECT_EQ(loaded.GetAccount(), made);
        EXPECT_EQ(made->GetName(), "~Old plan");
        EXPECT_TRUE(made->IsTaxDeferred());
        EXPECT_FALSE(made->IsInUse()) << "in use as the contribution is";
        EXPECT_EQ(made->GetOwnerKinds(), kYours);
        const CExpense* afterTax = loaded.GetAfterTaxExpense();
        ASSERT_NE(afterTax, nullptr);
        EXPECT_EQ(afterTax->GetKinds(), CFlagSet::Of({1, 4, 6, 17}));
        // The child added on load starts at a share of 0, so the old plan's 4 % remains its whole
        // contribution.
        EXPECT_DOUBLE_EQ(afterTax->GetCappedAmt()->AsPctOfSalary()->GetPercent().Get(), 0.0);
        EXPECT_EQ(afterTax->GetLinkedAccount(), made);
        EXPECT_EQ(loaded.GetPreTaxExpense()->GetKinds(), CFlagSet::Of({1, 4, 6, 10}));
    }

    // Version 4: account and after-tax child kept, kinds set again.
    doc.accounts.RemoveAll();
    // Named unlike the "~Old plan" a load would make up, so the name alone proves which account
    // came back.
    CAccount account("Kept");
    std::vector<std::unique_ptr<CFinObj>> children;
    children.push_back(Share(EffKindsPreTaxDeposits(), 0.04));
    // These kinds lack the owner and the deposit flag and carry a stray 30. The set expected after
    // the load, 1, 4, 6 and 17, shows that the kinds are replaced and not merged, since a merge
    // would keep the 30.
    children.push_back(Share(CFlagSet::Of({1, 17, 30}), 0.02));
    auto composite = Composite(std::move(children));
    const Bytes bytes =
        StoreBytes([&](CArchive& ar) { WriteOldContribution(ar, *composite, {.version = 4, .account = &account}); });
    CTaxDefContrib loaded;
    Load(bytes, loaded);
    EXPECT_EQ(doc.accounts.GetSize(), 0);
    ASSERT_NE(loaded.GetAccount(), nullptr);
    EXPECT_EQ(loaded.GetAccount()->GetName(), "Kept");
    EXPECT_EQ(loaded.GetChildCount(), 2);
    EXPECT_EQ(loaded.GetAfterTaxExpense()->GetKinds(), CFlagSet::Of({1, 4, 6, 17}));
    // Only the kinds are set anew; the stored 2 % has to survive.
    EXPECT_DOUBLE_EQ(loaded.GetAfterTaxExpense()->GetCappedAmt()->AsPctOfSalary()->GetPercent().Get(), 0.02);
}

// A block names its two children by index. The load must refuse an index that points nowhere,
// points twice to one child or points to an object that is no expense, and must say which of the
// two causes it was.
TEST_F(TaxDefContrib, AChildIndexOutsideTheChildrenOrOfAnotherClassIsRefused) {
    CAccount account("Account");
    struct Case {
        const char* what;
        int16_t preTax;
        int16_t afterTax;
        CArchiveException::Cause cause;
    };
    // With four children the valid indices are 0 to 3, so 4 is the first one outside. In "one
    // child twice" and "an income" both indices are within range, and the load has to look at what
    // they point to.
    for (const Case& c : {Case{"pre-tax outside", 7, 1, CArchiveException::badIndex},
                          Case{"after-tax outside", 0, 4, CArchiveException::badIndex},
                          Case{"negative", -2, 1, CArchiveException::badIndex},
                          Case{"no pre-tax child", -1, 1, CArchiveException::badIndex},
                          Case{"one child twice", 1, 1, CArchiveException::badIndex},
                          Case{"an income", 2, 1, CArchiveException::badClass}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<CFinObj>> children;
        // Positions: 0 is pre-tax, 1 after-tax, 2 the income of another class, 3 a further
        // after-tax child.
        children.push_back(Share(EffKindsPreTaxDeposits(), 0.04));
        children.push_back(Share(EffKindsAfterTaxDeposits(), 0.0));
        children.push_back(std::make_unique<CSpecialInc>());
        children.push_back(Share(EffKindsAfterTaxDeposits(), 0.0));
        auto composite = Composite(std::move(children));
        const Bytes bytes = StoreBytes([&](CArchive& ar) {
            WriteOldContribution(
                ar, *composite,
                {.version = 5, .preTaxIndex = c.preTax, .afterTaxIndex = c.afterTax, .account = &account});
        });
        CTaxDefContrib loaded;
        // Caught by hand instead of with EXPECT_THROW, because the cause inside the exception has
        // to be compared as well.
        try {
            Load(bytes, loaded);
            ADD_FAILURE() << "loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }

    CTaxDefContrib contribution = NewContribution();
    contribution.SetAccount(&account);
    Bytes bytes = StoreBytes([&](CArchive& ar) { contribution.Serialize(ar); });
    // Cuts three bytes off the end of a good block. The read must end in an archive exception and
    // not in a contribution accepted half filled.
    bytes.resize(bytes.size() - 3);
    CTaxDefContrib truncated;
    EXPECT_THROW(Load(bytes, truncated), CArchiveException);
}

// A limit on the net salary counts the salary after the deposit: d = 0.18 x (S - d), so d = S x
// 0.18 / 1.18. With S = 118,000 that is 18,000, which is 18 % of the 100,000 left. On the gross
// salary it is 0.18 x 118,000 = 21,240.
TEST_F(TaxDefContrib, ALimitOnNetSalaryBuildsWithTheGrossShareAndKeepsTheStatedOne) {
    doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
    // The salary must be in the inflow list before the effects are built, since the share is taken
    // from it.
    doc.GetInflowList().Add(
        MakeEffect(EffKindsSelfEmploymentIncome() | kYours, CSDate(2024, 1), CSDate(2024, 12), 118000.0));
    for (uint32_t onNet : {0u, 1u}) {
        SCOPED_TRACE(onNet);
        // Whole years: the year of the end date is not counted.
        CTaxDefContrib contribution(kYours, CSDate(2024, 1), CSDate(2025, 1), nullptr, 0.5,
                                    EffKindsSelfEmploymentIncome(), kDeposit, onNet);
        contribution.SetPlan(&doc);
        CCap cap(nullptr, std::make_unique<CPctOfSalary>(0.18, kYours | EffKindsSelfEmploymentIncome()));
        contribution.GetPreTaxExpense()->GetCappedAmt()->SetCapFrom(cap);
        contribution.BuildEffects(doc);
        const CEffect* deposit = FindEffect(doc.GetOutflowList(), CFlagSet::Of({1, 4, 6, 10}));
        ASSERT_NE(deposit, nullptr);
        EXPECT_NEAR(deposit->GetAtOrZero(0).Get(), onNet != 0 ? 18000.0 : 21240.0, 0.01);
        // The build works with the smaller share of about 15.25 % in the net case, yet the limit
        // the user reads back must still be 18 %.
        EXPECT_DOUBLE_EQ(contribution.GetPercentLimit().Get(), 0.18);
        // Both passes use one plan. A deposit left in the outflow list could be found by the next
        // pass in place of its own.
        contribution.RemoveEffects();
    }
}

// An assumption id stands for one child's amount. Whether it is offered depends on the amount, the
// use flag, the kind of plan, the dates and the presence of a spouse, and the steps below change
// these one after the other.
TEST_F(TaxDefContrib, OffersItsAmountsAsWhatIfAssumptions) {
    CTaxDefContrib contribution(CTaxDefContrib::DollarForm{}, kYours, CSDate(2024, 1), CSDate(2030, 1), nullptr, 8000.0,
                                kEmployment, kDeposit, 0);
    contribution.SetPlan(&doc);  // the plan's own contribution answers by its plan
    contribution.SetName("Plan");
    constexpr uint32_t kPreTax = CTaxDefContrib::kPreTaxAssumptionId;
    constexpr uint32_t kAfterTax = CTaxDefContrib::kAfterTaxAssumptionId;
    EXPECT_DOUBLE_EQ(contribution.AssumptionCurrentValue(kPreTax)->GetCell().Get(), 8000.0) << "no dollar limit";
    // With a dollar limit the current value is the lower of the two: 8,000 stated against 5,000
    // allowed gives 5,000.
    contribution.GetPreTaxExpense()->GetCappedAmt()->EnsureCap(5000.0, TodaySDate(), RateSpec(), 0.0, 0.0);
    EXPECT_DOUBLE_EQ(contribution.AssumptionCurrentValue(kPreTax)->GetCell().Get(), 5000.0);
    EXPECT_DOUBLE_EQ(contribution.AssumptionFavourableLimit(kPreTax)->GetCell().Get(), 5000.0);
    EXPECT_EQ(contribution.AssumptionValueKind(kPreTax), kValueKindAmount);
    EXPECT_EQ(contribution.AssumptionName(kPreTax), "Plan (2024-2029): ($)")
        << "an end in January 2030 stops in December 2029, the last year named";

    // Starts from a new list on every call, so each expectation sees only what is offered at that
    // moment, in the order offered.
    const auto offered = [&] {
        CAssumptionList list;
        contribution.AssumptionAddItems(list);
        std::vector<uint32_t> ids;
        for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetAt(i)->GetId());
        return ids;
    };
    EXPECT_EQ(offered(), std::vector<uint32_t>{kPreTax}) << "no after-tax amount";
    const AssumptionValue afterTax(CCell(1200.0));
    // An after-tax amount can be set by its id while it is not offered; being above 0 is what
    // makes it appear.
    contribution.AssumptionSetValue(kAfterTax, &afterTax, nullptr);
    EXPECT_EQ(offered(), (std::vector<uint32_t>{kPreTax, kAfterTax}));

    contribution.SetInUse(0);
    EXPECT_TRUE(offered().empty()) << "out of use";
    doc.rapido = true;
    EXPECT_EQ(offered().size(), 2u) << "a RapidoPlan offers it anyway";
    // The plan is still a RapidoPlan and the contribution still out of use, so the reversed dates
    // alone account for the empty list.
    contribution.SetStartDate(CSDate(2026, 1));
    contribution.SetEndDate(CSDate(2022, 1));
    EXPECT_TRUE(offered().empty()) << "its years over: its owner retired before it would start";

    CTaxDefContrib spouses = NewContribution(kSpouses);
    spouses.SetPlan(&doc);
    doc.info.SetHasSpouse(0);
    // The same list serves both calls. The first adds nothing, so the single item found later
    // comes from the second.
    CAssumptionList list;
    spouses.AssumptionAddItems(list);
    EXPECT_EQ(list.GetSize(), 0) << "a spouse's contribution without a spouse";
    doc.info.SetHasSpouse(1);
    spouses.AssumptionAddItems(list);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->GetSortKey(), 41);
    EXPECT_EQ(spouses.AssumptionValueKind(kPreTax), kValueKindFraction);
    AssumptionValue record{CCell(0.0)};
    // The text is in percent and the stored share a fraction: "7.5" becomes 0.075.
    spouses.AssumptionSetFromText(kPreTax, "7.5", &record);
    EXPECT_DOUBLE_EQ(spouses.GetPercent().Get(), 0.075);
    // Without a limit the most favourable share is the whole salary, 1.0.
    EXPECT_DOUBLE_EQ(spouses.AssumptionFavourableLimit(kPreTax)->GetCell().Get(), 1.0) << "no percent limit";
}

// Each report is built with flags that choose its kind of rows. The expected cells hold numbered
// codes with their arguments, not finished sentences.
TEST_F(TaxDefContrib, ReportsItsAmountsAndItsDates) {
    CTaxDefContrib contribution = NewContribution();
    CReportDef summary(81, kReportDetailRows);
    contribution.AddReportRows(summary);
    ASSERT_EQ(summary.GetRowCount(), 1) << "no after-tax row while it is 0";
    EXPECT_EQ(summary.GetRow(0).cells[0].text, "<15|<127|%1|%2|%3|%4|%5>|2024|2039||>")
        << "whole years up to 2040: the last is 2039";
    // Compares just the code and the percentage, 0.05 shown as 5.0, and leaves the rest of the
    // cell open.
    EXPECT_EQ(summary.GetRow(0).cells[1].text.substr(0, 9), "<113|5.0|");

    const AssumptionValue afterTax(CCell(0.02));
    // At 2 % the after-tax child gets a row of its own, after the pre-tax one.
    contribution.AssumptionSetValue(CTaxDefContrib::kAfterTaxAssumptionId, &afterTax, nullptr);
    CReportDef both(81, kReportDetailRows);
    contribution.AddReportRows(both);
    ASSERT_EQ(both.GetRowCount(), 2);
    EXPECT_EQ(both.GetRow(1).cells[0].text, "<120|%1|%2|%3|%4|%5>");
    EXPECT_EQ(contribution.FormatAmountText().substr(0, 4), "Pre=");

    // A start after the end is told before an end already past, while the
    // owner lives to see it.
    doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
    contribution.SetStartDate(CSDate(2021, 1));
    contribution.SetEndDate(CSDate(2020, 1));
    CReportDef warnings(81, kReportDateChecks);
    contribution.AddReportRows(warnings);
    std::vector<std::string> texts;
    // A row may come without cells, and reading cell 0 of such a row would go out of bounds.
    for (int i = 0; i < warnings.GetRowCount(); ++i)
        if (!warnings.GetRow(i).cells.empty()) texts.push_back(warnings.GetRow(i).cells[0].text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("<595|"), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], "<346|Plan|1/2021|1/2020||>");
}

// Ending when you retire (2030 in its plan) while a plan retiring in 2040 is
// current: its rows and its what-if name tell its own plan's years.
TEST_F(TaxDefContrib, ReportsItsOwnPlansDatesWhileAnotherIsCurrent) {
    // The events are numbered from 1 and the list from 0, hence the -1.
    doc.eventDates.At(event_date::kYouRetire - 1).SetDate(CSDate(2030, 6));
    doc.eventDates.At(event_date::kYourDeath - 1).SetDate(CSDate(2070, 6));
    // The end is symbolic and has no year until it is resolved against some plan's event dates, so
    // the choice of plan shows in the texts.
    CTaxDefContrib contribution(kYours, CSDate(2035, 1), CSDate::YouRetire(), nullptr, 0.05, kEmployment, kDeposit, 0);
    contribution.SetName("Plan");
    contribution.SetPlan(&doc);
    FakePlanDocument other;
    other.eventDates.At(event_date::kYouRetire - 1).SetDate(CSDate(2040, 6));
    // Makes the other plan current until the end of the test. If the contribution resolved its end
    // there, the texts would name 2040 instead of 2030.
    const ScopedCurrentPlan behind(&other);

    CReportDef summary(81, kReportDetailRows);
    contribution.AddReportRows(summary);
    ASSERT_GE(summary.GetRowCount(), 1);
    EXPECT_EQ(summary.GetRow(0).cells[0].text, "<15|<127|%1|%2|%3|%4|%5>|2035|2030||>");
    // The first 16 characters are exactly the name and the years in brackets.
    EXPECT_EQ(contribution.AssumptionName(CTaxDefContrib::kPreTaxAssumptionId).substr(0, 16), "Plan (2035-2030)");

    CReportDef warnings(81, kReportDateChecks);
    contribution.AddReportRows(warnings);
    // The expected date is formatted with the contribution's own plan, so the test does not depend
    // on how a symbolic date is worded.
    const std::string retire = FormatSDate(CSDate::YouRetire(), &doc.eventDates);
    // Other date warnings may be listed too, so the loop looks for this one anywhere.
    bool told = false;
    for (int i = 0; i < warnings.GetRowCount(); ++i)
        if (!warnings.GetRow(i).cells.empty())
            told |= warnings.GetRow(i).cells[0].text == "<346|Plan|1/2035|" + retire + "||>";
    EXPECT_TRUE(told) << "the start after its end, in its plan's dates";
}

// A contribution that would start after its owner's death ends with it: the
// plan's own consequence raises no alert.
TEST_F(TaxDefContrib, ANeverStartedContributionOfADeadOwnerIsNoAlert) {
    doc.eventDates.At(event_date::kYourDeath - 1).SetDate(CSDate(2045, 6));
    // The start in 2049 lies after the end, the death in 2045. The same order of dates raised a
    // warning in the test before; here the end is the owner's death, and no row may appear.
    CTaxDefContrib contribution(kYours, CSDate(2049, 1), CSDate::MakeSymbolic(event_date::kYourDeath), nullptr, 0.05,
                                kEmployment, kDeposit, 0);
    contribution.SetName("Plan");
    contribution.SetPlan(&doc);
    CReportDef warnings(81, kReportDateChecks);
    contribution.AddReportRows(warnings);
    EXPECT_EQ(warnings.GetRowCount(), 0);
}

TEST_F(TaxDefContrib, ReportsTheYearsItsAmountsWereLimited) {
    doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
    CTaxDefContrib contribution(CTaxDefContrib::DollarForm{}, kYours, CSDate(2024, 1), CSDate(2027, 1), nullptr, 8000.0,
                                kEmployment, kDeposit, 0);
    contribution.SetPlan(&doc);
    contribution.SetName("Plan");
    // The limit has to be there before the effects are built, since the years it cut are noted
    // from what was built.
    contribution.GetPreTaxExpense()->GetCappedAmt()->EnsureCap(5000.0, TodaySDate(), RateSpec(), 0.0, 0.0);
    contribution.BuildEffects(doc);
    // Gathers the texts of every cell into one flat list, so rows and cells are compared together.
    const auto rows = [&](uint16_t flags) {
        CReportDef report(81, flags);
        contribution.AddReportRows(report);
        std::vector<std::string> texts;
        for (int i = 0; i < report.GetRowCount(); ++i)
            for (const auto& cell : report.GetRow(i).cells) texts.push_back(cell.text);
        return texts;
    };
    // 8,000 is cut to 5,000 in each year from 2024 to 2026; the end in January 2027 adds no year.
    EXPECT_EQ(rows(512), (std::vector<std::string>{"Plan", "<328|%1|%2|%3|%4|%5>", "<21|2024|2026|||>"}));
    EXPECT_TRUE(rows(1024).empty()) << "every year was limited";
    contribution.RemoveEffects();
    EXPECT_TRUE(rows(512).empty()) << "no effects, nothing to tell";
}

TEST_F(TaxDefContrib, InARapidoPlanItsEndFollowsTheOwnersRetirementOrDeath) {
    doc.SetEventDate(event_date::kYouRetire, CSDate(2035, 1));
    doc.SetEventDate(event_date::kYourDeath, CSDate(2070, 6));
    // Makes the event data for a moved date: the number of the event and a default date beside it.
    const auto moved = [](int date) { return EventDateMove{date, CSDate()}; };
    for (bool rapido : {false, true}) {
        SCOPED_TRACE(rapido);
        doc.rapido = rapido;
        // Built anew in each pass, because the event may rewrite the end date of the objects it
        // reaches.
        CTaxDefContrib yours = NewContribution();
        CTaxDefContrib spouses = NewContribution(kSpouses);
        // The plan's broadcast reaches the plan's own objects.
        yours.SetPlan(&doc);
        spouses.SetPlan(&doc);
        yours.OnPlanEvent(kEventDateMoved, moved(event_date::kYouRetire));
        spouses.OnPlanEvent(kEventDateMoved, moved(event_date::kYouRetire));
        EXPECT_EQ(yours.GetEndDate().Resolve(doc.GetEventDateSource()), rapido ? CSDate(2035, 1) : CSDate(2040, 12));
        // The child must follow to the new end, or the two deposits would stop in different years.
        EXPECT_EQ(yours.GetAfterTaxExpense()->GetEndDate().Resolve(doc.GetEventDateSource()),
                  yours.GetEndDate().Resolve(doc.GetEventDateSource()));
        EXPECT_EQ(spouses.GetEndDate().Resolve(doc.GetEventDateSource()), CSDate(2040, 12)) << "not the spouse's date";
    }
    // The plan is still a RapidoPlan from the last pass. With the retirement in the past there is
    // no end to take from it, so the death in June 2070 is used.
    doc.SetEventDate(event_date::kYouRetire, CSDate(2020, 1));
    CTaxDefContrib retired = NewContribution();
    retired.SetPlan(&doc);
    retired.OnPlanEvent(kEventDateMoved, EventDateMove{event_date::kYouRetire, CSDate()});
    EXPECT_EQ(retired.GetEndDate().Resolve(doc.GetEventDateSource()), CSDate(2070, 6)) << "retired already: the death";

    // A dollar amount is not dirty by itself (a share of salary always is).
    CTaxDefContrib dollars(CTaxDefContrib::DollarForm{}, kYours, CSDate(2024, 1), CSDate(2030, 1), nullptr, 800.0,
                           kEmployment, kDeposit, 0);
    // Cleared and checked first, so that the flag seen afterwards can only come from the salary
    // event.
    dollars.ClearFlags(CEffGen::kFlagRebuild);
    ASSERT_FALSE(dollars.TestFlagBit(CEffGen::kFlagRebuild));
    dollars.OnPlanEvent(kSalaryChanged, {});
    EXPECT_TRUE(dollars.TestFlagBit(CEffGen::kFlagRebuild));
}

}  // namespace tax_def_contrib_test
