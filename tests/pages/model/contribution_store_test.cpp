// What the account dialog stores of each kind of registered contribution on
// the sample family's accounts: amounts, periods, the spousal and maximise
// switches, the employer's match and the RESP grant, and the refusals with
// the field they put the focus on.

#include "pages/model/contribution_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plan/account.h"
#include "plan/dependent.h"
#include "plan/employer_gift.h"
#include "plan/employer_match.h"
#include "plan/registered_contribution.h"
#include "tests/sample/sample_household_fixture.h"

namespace contribution_store_test {

using ContributionStore = SampleFamilyTest;

// Runs the account dialog's store on copies of the sample family's accounts and checks what each
// contribution holds afterwards. A case finds its account by name, fills the fields from the
// account's latest source, edits them, stores them and inspects the result. The edits cover stored
// values as well as refusals, which must name a message and a field. A second test stores the
// fields unedited for each registered contribution and expects nothing to move.
CAccount& AccountNamed(CMoxDoc& doc, const std::string& name) {
    CAccountA& accounts = doc.GetAccountList();
    for (int i = 0; i < accounts.GetSize(); ++i)
        if (accounts.GetAccount(i)->GetName() == name) return *accounts.GetAccount(i);
    ADD_FAILURE() << "no account " << name;
    // ADD_FAILURE records the failure but does not stop the function, so a valid reference must
    // still be returned. The first account serves, which requires a list that is not empty.
    return *accounts.GetAccount(0);
}

// The fields as the dialog shows the source: its own period in every kind's
// dates, its choice of percent or amount, its switches and child.
ContributionFields FieldsShowing(CAccount& account, CFinObj& source) {
    // The source must be a registered contribution, because the pointer is dereferenced unchecked.
    // Callers with other sources have to filter them out first, as the untouched test does.
    CRegisteredContribution& registered = *AsRegisteredContribution(&source);
    ContributionFields fields;
    fields.owner = account.GetOwnerKinds();
    // The same period and amounts go into the entries of several kinds, so this helper need not
    // know which of them the store will read for this source.
    fields.rpp = fields.rrsp = PlannedContributionOf(registered, source);
    fields.respStart = fields.dpspStart = source.GetStartDate();
    fields.respUntil = fields.dpspUntil = source.GetEndDate();
    fields.respAmount = registered.GetAmount().Get();
    // The conversion gives null for other kinds, so the two switches keep their defaults there.
    if (CRrspContribution* rrsp = registered.AsRrsp()) {
        fields.spousal = rrsp->IsSpousal();
        fields.maximize = rrsp->IsMaximised();
    }
    if (CRespContribution* resp = registered.AsResp()) {
        // Name and child are two separate fields and must agree; an edit that changes the child
        // has to set both.
        fields.beneficiaryName = resp->GetBeneficiaryName();
        fields.beneficiary = resp->FindBeneficiary();
    }
    return fields;
}

// Only for sources that have an employer's match, here the pension plan and the RESP, whose grant
// is kept as a match. No step of the chain is checked for null.
const CEmployerMatch& MatchOf(CFinObj& source) {
    return *AsRegisteredContribution(&source)->AsMatching()->GetEmployerMatch();
}

// One row of the table: edit changes the fields after they were filled from the source, and check
// runs whether the store went through or was refused. The rows use std::function because some of
// the lambdas capture the test's plan or today's date.
struct Case {
    const char* why;
    const char* account;
    std::function<void(ContributionFields&)> edit;
    // The refusal expected (0: the store goes through) and its field.
    uint32_t refused;
    ContributionField field;
    std::function<void(CAccount&, CFinObj&, const ContributionStoreResult&)> check;
};

TEST_F(ContributionStore, EachKindOfContributionStoresItsEntriesOrRefusesThem) {
    const CSDate today = TodaySDate();
    // Rows with nothing more to check still need a callable, since calling an empty std::function
    // throws.
    const auto none = [](CAccount&, CFinObj&, const ContributionStoreResult&) {};
    const Case cases[] = {
        {"an RRSP of a fixed amount indexed, over five years",
         "Daniel's RRSP",
         [&](ContributionFields& f) {
             // Choice 1 is the fixed amount, so the stored contribution must no longer be a
             // percentage of salary.
             f.rrsp.choice = 1;
             f.rrsp.amount = 4000.0;
             f.rrsp.start = today;
             f.rrsp.until = CSDate(2030, 12);
         },
         0,
         {},
         [](CAccount&, CFinObj& source, const ContributionStoreResult& result) {
             const CRegisteredContribution& stored = *AsRegisteredContribution(&source);
             EXPECT_FALSE(stored.IsPercentOfSalary());
             EXPECT_DOUBLE_EQ(stored.GetAmount().Get(), 4000.0);
             EXPECT_EQ(source.GetEndDate(), CSDate(2030, 12));
             // The edited start and end changed the source's period, and the result must tell the
             // caller so.
             EXPECT_TRUE(result.sourcesMoved);
         }},
        {"an RRSP made spousal: every RRSP period of the account",
         "Daniel's RRSP",
         [](ContributionFields& f) { f.spousal = true; },
         0,
         {},
         [](CAccount& account, CFinObj&, const ContributionStoreResult&) {
             // The switch was edited through the latest source only, yet it must hold for each
             // period. The unchecked conversion also needs all sources of the account to be RRSP
             // contributions.
             for (CFinObj* each : account.GetSources())
                 EXPECT_TRUE(AsRegisteredContribution(each)->AsRrsp()->IsSpousal());
         }},
        {"a spousal RRSP no longer maximised keeps its period",
         "Spousal RRSP for Priya",
         [](ContributionFields& f) { f.maximize = false; },
         0,
         {},
         [](CAccount&, CFinObj& source, const ContributionStoreResult&) {
             EXPECT_FALSE(AsRegisteredContribution(&source)->AsRrsp()->IsMaximised());
             EXPECT_TRUE(AsRegisteredContribution(&source)->AsRrsp()->IsSpousal());
         }},
        {"an RRSP past the age of the first minimum withdrawal", "Daniel's RRSP",
         [](ContributionFields& f) { f.rrsp.until = CSDate(2080, 12); }, 50213, ContributionField::kRrspUntil,
         [](CAccount&, CFinObj& source, const ContributionStoreResult& result) {
             // The refusal carries the age as text to be put into the message.
             EXPECT_EQ(result.refusal->fill, "71");
             // A refused date must not reach the source: the old end stays, and nothing is
             // reported as moved.
             EXPECT_LT(source.GetEndDate(), CSDate(2080, 12));
             EXPECT_FALSE(result.sourcesMoved);
         }},
        {"an until moved before the start is refused on the until", "Daniel's RRSP",
         [&](ContributionFields& f) { f.rrsp.until = f.rrsp.start.Resolve(doc.GetEventDateSource()).PlusMonths(-12); },
         6683, ContributionField::kRrspUntil, none},
        {"a start moved after the until is refused on the start", "Priya's DPSP",
         [&](ContributionFields& f) { f.dpspStart = f.dpspUntil.Resolve(doc.GetEventDateSource()).PlusMonths(12); },
         6683, ContributionField::kDpspStart, none},
        {"a DPSP's share of profits",
         "Priya's DPSP",
         [](ContributionFields& f) { f.dpspPercent = 0.06; },
         0,
         {},
         [](CAccount&, CFinObj& source, const ContributionStoreResult&) {
             // The DPSP's share is kept as the employer's gift, not as a match on what the
             // employee pays.
             const CEmployerGift* gift = AsRegisteredContribution(&source)->AsMatching()->GetEmployerGift();
             EXPECT_DOUBLE_EQ(gift->GetPercent().Get(), 0.06);
         }},
        {"a pension plan's match: half up to $2,000, and the employer's own 3 %",
         "Priya's group pension",
         [](ContributionFields& f) {
             f.match = 0.5;
             // Limit choice 1 takes the cap in dollars, which the match then holds as an indexed
             // amount.
             f.limitChoice = 1;
             f.limitDollars = 2000.0;
             f.employerShare = 0.03;
         },
         0,
         {},
         [](CAccount&, CFinObj& source, const ContributionStoreResult&) {
             const CEmployerMatch& match = MatchOf(source);
             EXPECT_DOUBLE_EQ(match.GetMatchPercent().Get(), 0.5);
             // ASSERT and not EXPECT, as the next line dereferences the pointer, which is null
             // when the cap has another form.
             ASSERT_NE(match.GetMatchCap().AsIndexedAmt(), nullptr);
             EXPECT_DOUBLE_EQ(match.GetMatchCap().AsIndexedAmt()->AmountToday().Get(), 2000.0);
             // The employer's own 3 % is stored apart from the match, so both must be present on
             // the same source.
             const CEmployerGift* gift = AsRegisteredContribution(&source)->AsMatching()->GetEmployerGift();
             EXPECT_DOUBLE_EQ(gift->GetPercent().Get(), 0.03);
         }},
        {"an RESP's amount and its grant: 10 % on the first $1,000 caps the grant at $100 until the child's "
         "grant age",
         "Maya's RESP",
         [](ContributionFields& f) {
             f.respAmount = 2000.0;
             f.grantPercent = 0.1;
             f.grantFirstDollars = 1000.0;
         },
         0,
         {},
         [](CAccount&, CFinObj& source, const ContributionStoreResult&) {
             EXPECT_DOUBLE_EQ(AsRegisteredContribution(&source)->GetAmount().Get(), 2000.0);
             const CEmployerMatch& grant = MatchOf(source);
             EXPECT_DOUBLE_EQ(grant.GetMatchPercent().Get(), 0.1);
             const CIndexedAmt* cap = grant.GetMatchCap().AsIndexedAmt();
             ASSERT_NE(cap, nullptr);
             // The cap comes from the first dollars and not from the contribution: 0.1 x 1,000 =
             // 100, although 0.1 x 2,000 would be 200.
             EXPECT_DOUBLE_EQ(cap->AmountToday().Get(), 100.0);
             const CSDate grantEnd =
                 AsRegisteredContribution(&source)->AsResp()->FindBeneficiary()->GetRespMatchEndDate();
             // The end date is exclusive: the month before it still has the full cap of 100, and
             // the end month itself has 0.
             EXPECT_DOUBLE_EQ(cap->ValueAt(grantEnd.PlusMonths(-1)).Get(), 100.0);
             EXPECT_DOUBLE_EQ(cap->ValueAt(grantEnd).Get(), 0.0);
         }},
        {"an RESP above the yearly limit", "Maya's RESP", [](ContributionFields& f) { f.respAmount = 1.0e6; }, 50197,
         ContributionField::kRespAmount,
         [](CAccount&, CFinObj& source, const ContributionStoreResult&) {
             // 2,500 is the amount the sample already had, so the refused million was not written.
             EXPECT_DOUBLE_EQ(AsRegisteredContribution(&source)->GetAmount().Get(), 2500.0);
         }},
        {"an RESP starting before the child's first year", "Leo's RESP",
         [](ContributionFields& f) { f.respStart = f.beneficiary->GetRespStartDate().PlusMonths(-12); }, 50178,
         ContributionField::kRespStart, none},
        {"an RESP given to the other child takes that child's years",
         "Maya's RESP",
         [this](ContributionFields& f) {
             // The dates are left as Maya's on purpose; the check then shows that the store
             // replaces them with Leo's.
             f.beneficiaryName = "Leo";
             f.beneficiary = doc.GetDependents().GetDependent(1);
         },
         0,
         {},
         [this](CAccount& account, CFinObj& source, const ContributionStoreResult& result) {
             const CDependent& leo = *doc.GetDependents().GetDependent(1);
             EXPECT_EQ(account.GetBeneficiaryName(), "Leo");
             EXPECT_EQ(source.GetStartDate(), leo.GetRespStartDate());
             // The new child's last date is also handed back in the result, so the caller can
             // learn it without looking up the child.
             EXPECT_EQ(result.childUntil, leo.GetRespEndDate());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case on a copy, as the dialog works on its own account.
        CAccount& stored = AccountNamed(doc, c.account);
        // Daniel's RRSP appears in several rows; without the copy, one row's edits would be the
        // starting point of the next.
        CAccount account(stored);
        // Taken from the copy and not from the stored account, because the store changes this
        // object in place.
        CFinObj& source = *account.GetLatestSource();
        ContributionFields fields = FieldsShowing(account, source);
        c.edit(fields);
        const ContributionStoreResult result = StoreContribution(account, source, fields, &doc.GetEventDates());
        // An unexpected outcome ends the whole test here, so the rows after it do not run.
        ASSERT_EQ(result.refusal.has_value(), c.refused != 0);
        if (result.refusal) {
            EXPECT_EQ(result.refusal->message, c.refused);
            EXPECT_EQ(result.refusal->field, c.field);
        }
        // The latest source is fetched again, since a store may change which sources the account
        // has.
        c.check(account, *account.GetLatestSource(), result);
    }
}

// What an entry shows of each registered contribution of the sample family,
// stored back untouched, leaves the contribution as it was: the shown form
// (percent of salary or amount), its figures and its period.
TEST_F(ContributionStore, AContributionShownAndStoredUntouchedStaysAsItWas) {
    CAccountA& accounts = doc.GetAccountList();
    int checked = 0;
    for (int i = 0; i < accounts.GetSize(); ++i) {
        CAccount account(*accounts.GetAccount(i));
        CFinObj* source = account.GetLatestSource();
        // Accounts without a source, or whose latest source is no registered contribution, are
        // passed over.
        const CRegisteredContribution* before = source ? AsRegisteredContribution(source) : nullptr;
        if (!before) continue;
        SCOPED_TRACE(account.GetName());
        const bool percent = before->IsPercentOfSalary();
        // The figures are copied out before the store, because the pointer read here leads into
        // the very account that is about to be changed. Only the figure of the form in use is
        // compared.
        const double figure = percent ? before->GetPercent().Get() : before->GetAmount().Get();
        const CSDate start = source->GetStartDate();
        const CSDate end = source->GetEndDate();
        // Guards against a store that splits or adds a period although nothing was edited.
        const size_t sources = account.GetSources().size();
        const ContributionStoreResult result =
            StoreContribution(account, *source, FieldsShowing(account, *source), &doc.GetEventDates());
        EXPECT_FALSE(result.refusal.has_value());
        const CRegisteredContribution& after = *AsRegisteredContribution(account.GetLatestSource());
        EXPECT_EQ(after.IsPercentOfSalary(), percent);
        EXPECT_DOUBLE_EQ(percent ? after.GetPercent().Get() : after.GetAmount().Get(), figure);
        EXPECT_EQ(account.GetLatestSource()->GetStartDate(), start);
        EXPECT_EQ(account.GetLatestSource()->GetEndDate(), end);
        EXPECT_EQ(account.GetSources().size(), sources);
        ++checked;
    }
    // Keeps the test from passing on an empty loop if accounts are skipped.
    EXPECT_GE(checked, 4);
}

}  // namespace contribution_store_test
