// What the document gives the portfolio model: asset-class references
// resolved through the application's built-in classes and the plan's own,
// the foreign-content option that chooses the frontier set, the people, the
// dependants and the education expenses the portfolios read, and the
// questions about the people today.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/moxdoc.h"
#include "plan/college_exp.h"
#include "plan/dependent.h"
#include "plan/registered_contribution.h"
#include "platform/base/clock.h"
#include "portfolio/child_port.h"
#include "portfolio/person_predicates.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/plan/fake_accounts.h"
#include "tests/portfolio/asset_tables_fake.h"

namespace {

class DocPortfolio : public ::testing::Test {
protected:
    void SetUp() override {
        tables.classes.Add(MakeClass(0, 0.0));
        tables.classes.Add(MakeClass(-1, 0.08));
        for (CAssetAllocA* set : {&tables.limited, &tables.unlimited}) {
            set->Add(MakeAlloc(0.0, {{0, 1.0}}, "Unknown"));
            set->Add(MakeAlloc(0.07, {{-1, 1.0}}));
            set->SetBounds(0.07, 0.07);
        }
    }
    FakeAssetTables tables;
    ScopedAppAssetTables installed{&tables};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(DocPortfolio, ReferencesResolveThroughTheBuiltInAndThePlanClasses) {
    doc.GetAssetClasses().Add(MakeClass(1, 0.04));
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(-1)), tables.classes.GetClass(1));
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(1)), doc.GetAssetClasses().GetClass(0));
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(2)), nullptr);
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(-2)), nullptr);
}

TEST_F(DocPortfolio, TheForeignContentOptionChoosesTheFrontierSet) {
    const CPlannedAlloc entry(CSDate(2020, 1), 0.07, 0.5);
    EXPECT_EQ(entry.FindFrontierAllocation(true), tables.limited.GetAlloc(1));
    doc.GetChanges().SetDirtyFlags(0);
    EXPECT_TRUE(doc.GetSettings().SetForeignContentOption(true));
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyViews));
    EXPECT_EQ(entry.FindFrontierAllocation(true), tables.unlimited.GetAlloc(1));
    EXPECT_EQ(entry.FindFrontierAllocation(false), tables.limited.GetAlloc(1));
    EXPECT_FALSE(doc.GetSettings().SetForeignContentOption(true)) << "unchanged";
}

TEST_F(DocPortfolio, PortfoliosReadThePeopleDependantsAndEducationOfThePlan) {
    EXPECT_TRUE(doc.GetSettings().GetOneOverallMix()) << "a new plan has one overall mix";
    doc.GetChanges().SetDirtyFlags(0);
    EXPECT_TRUE(doc.GetSettings().SetOneInvestmentMix(false));
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc));

    doc.GetInfo().SetYourName("Robin Lee");
    doc.GetInfo().SetSpouseName("Pat");
    EXPECT_EQ(doc.GetPortfolios().GetYourPossessive(), "Robin's");
    EXPECT_EQ(doc.GetPortfolios().GetSpousePossessive(), "Pat's");

    doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "June 2015"));
    doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "2019"));
    EXPECT_EQ(doc.GetPortfolios().FindDependantBirthDate("Sam"),
              doc.GetDependents().GetDependent(0)->ParseDateMember());
    EXPECT_EQ(doc.GetPortfolios().FindDependantBirthDate("sam"), std::nullopt);

    auto college = std::make_unique<CCollegeExp>("College", CSDate(2033, 9), nullptr, nullptr, 12000.0);
    college->SetStudentName("Sam");
    const CSDate end = college->GetEndDate();
    doc.GetExpenseArray().Add(std::move(college));
    const std::vector<EducationExpense> education = doc.GetPortfolios().GetEducationExpenses();
    ASSERT_EQ(education.size(), 1u);
    EXPECT_EQ(education[0].studentName, "Sam");
    EXPECT_EQ(education[0].kinds, CFlagSet::Of({1, 13}));
    EXPECT_EQ(education[0].end, end);

    // Each call lists the expenses as they are now, whatever the last left.
    auto later = std::make_unique<CCollegeExp>("University", CSDate(2040, 9), nullptr, nullptr, 9000.0);
    later->SetStudentName("Alexandra-Catherine Lee");
    const CSDate laterEnd = later->GetEndDate();
    doc.GetExpenseArray().Add(std::move(later));
    EXPECT_EQ(doc.GetPortfolios().GetEducationExpenses().size(), 2u);
    doc.GetExpenseArray().RemoveAt(doc.GetExpenseArray().GetSize() - 2);
    const std::vector<EducationExpense>& left = doc.GetPortfolios().GetEducationExpenses();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].studentName, "Alexandra-Catherine Lee");
    EXPECT_EQ(left[0].end, laterEnd);
}

TEST_F(DocPortfolio, ThePeopleTodayFromThePlansOwnDates) {
    ScopedFixedTime time(LocalTime{2026, 7, 15});
    // The people's record recomputes the dates when the spouse comes or
    // goes: set them after it.
    const auto dates = [this](CSDate yourDeath) {
        CStrDateA& events = doc.GetEventDates();
        events.At(0).SetDate(CSDate(2031, 6));  // You Retire
        events.At(1).SetDate(CSDate(2025, 1));  // Sps Retire
        events.At(2).SetDate(yourDeath);
        events.At(3).SetDate(CSDate(2062, 12));  // Sps Death
    };
    doc.GetInfo().SetHasSpouse(1);
    dates(CSDate(2060, 12));
    {
        ScopedCurrentPlan none(nullptr);  // the answers need no current plan
        EXPECT_TRUE(IsSpouseAliveToday(doc.HasSpouse(), &doc.GetEventDates()));
        EXPECT_FALSE(NobodyRetiredToday(doc.HasSpouse(), &doc.GetEventDates())) << "the spouse has retired";
        EXPECT_TRUE(AnyoneStillRetires(doc.HasSpouse(), &doc.GetEventDates()));
    }
    doc.GetInfo().SetHasSpouse(0);
    dates(CSDate(2060, 12));
    EXPECT_FALSE(IsSpouseAliveToday(doc.HasSpouse(), &doc.GetEventDates()));
    EXPECT_TRUE(NobodyRetiredToday(doc.HasSpouse(), &doc.GetEventDates()));
    EXPECT_TRUE(AnyoneStillRetires(doc.HasSpouse(), &doc.GetEventDates()));
    dates(CSDate(2026, 7));  // the first person dies this month
    EXPECT_FALSE(AnyoneStillRetires(doc.HasSpouse(), &doc.GetEventDates()));
    EXPECT_FALSE(NobodyRetiredToday(doc.HasSpouse(), &doc.GetEventDates()));
}

TEST_F(DocPortfolio, AChildPortfolioFollowsItsDependantAndGoesWithIt) {
    doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "2015"));
    std::unique_ptr<CEffGen> child = doc.NewChildPortfolio(0.08, "Sam");
    ASSERT_NE(dynamic_cast<CChildPort*>(child.get()), nullptr);
    EXPECT_EQ(AsChildPortfolio(child.get())->GetChildName(), "Sam");
    CEffGen* port = child.get();
    doc.GetPortfolioList().Add(std::move(child));
    doc.GetPortfolioList().Add(std::make_unique<CChildPort>(0.08, "Alex"));
    auto paidIn = std::make_unique<CEffect>();
    paidIn->SetCounterpart(port);
    paidIn->SetLink(port);
    const CEffect* effect = paidIn.get();
    doc.GetEffectList(EffectList::Transfers).Add(std::move(paidIn));

    // The portfolio follows the dependant's new name and still goes with it.
    doc.GetDependents().GetDependent(0)->SetName("Samuel");
    EXPECT_EQ(port->GetName(), "Samuel's RESP");
    doc.GetDependents().RemoveAt(0);
    ASSERT_EQ(doc.GetPortfolioList().GetSize(), 1);
    EXPECT_EQ(static_cast<CChildPort*>(doc.GetPortfolioList().GetGenerator(0))->GetChildName(), "Alex");
    EXPECT_EQ(effect->GetCounterpart(), nullptr);
    EXPECT_EQ(effect->GetLink(), nullptr);
}

TEST_F(DocPortfolio, ANewRetirementGoalGetsThreeTaxablePortfoliosThatSumThePlansHoldings) {
    auto made = std::make_unique<CGoal>("Retirement", CFlagSet(), CSDate(2024, 1), CSDate::EndOfPlan());
    made->AddTaxablePortfolios(doc);
    const CGoal& goal = *made;
    doc.GetObjectLists().goals.Add(std::move(made));
    ASSERT_EQ(doc.GetPortfolioList().GetSize(), 3);
    const GoalPortfolio owners[] = {GoalPortfolio::SelfTaxable, GoalPortfolio::SpouseTaxable,
                                    GoalPortfolio::JointTaxable};
    const CEffGen* held[] = {goal.GetSelfTaxablePort(), goal.GetSpouseTaxablePort(), goal.GetJointTaxablePort()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(dynamic_cast<const CTaxablePort*>(doc.GetPortfolioList().GetGenerator(i)), nullptr);
        EXPECT_EQ(doc.GetPortfolioList().GetGenerator(i), held[i]);
        EXPECT_EQ(doc.GetPortfolios().GetGoalPortfolio(owners[i]), held[i]);
    }
    EXPECT_EQ(doc.GetPortfolios().GetGoalPortfolio(GoalPortfolio::SelfTaxDeferred), nullptr);

    // The joint portfolio sums the holdings in use that name it.
    CTaxablePort& joint = *static_cast<CTaxablePort*>(goal.GetJointTaxablePort());
    const auto add = [this](CEffGen* portfolio, double value, double basis, bool inUse) {
        auto holding = std::make_unique<CInvestment>("Fund", portfolio);
        holding->SetValue(value);
        holding->SetCostBasis(basis);
        holding->SetInUse(inUse ? 1 : 0);
        doc.GetInvestmentList().Add(std::move(holding));
    };
    add(&joint, 5000, 3000, true);
    add(&joint, 7000, 7000, false);
    add(goal.GetSelfTaxablePort(), 900, 100, true);
    auto registered = std::make_unique<CAccount>("RRSP");
    registered->SetAccountType(CAccount::kTaxDeferred);
    doc.GetInvestmentList().GetInvestment(1)->SetAccountLink(registered.get());
    doc.GetAccountList().Add(std::move(registered));
    const std::vector<PortfolioHolding> holdings = doc.GetPortfolios().GetHoldings();
    ASSERT_EQ(holdings.size(), 3u);
    EXPECT_EQ(holdings[1].portfolio, &joint);
    EXPECT_EQ(holdings[1].costBasis, 7000.0);
    EXPECT_FALSE(holdings[1].inUse);
    EXPECT_TRUE(holdings[1].taxDeferredAccount);
    EXPECT_FALSE(holdings[1].latestSourceKinds.has_value()) << "no contribution pays into the account";
    EXPECT_FALSE(holdings[0].taxDeferredAccount) << "no account";
    joint.SumHoldings(doc);
    EXPECT_EQ(doc.GetTaxablePortValue(CPlanDocument::TaxablePort::Joint), 5000.0);
    EXPECT_EQ(joint.GetCostBasis(), 3000.0);
    EXPECT_EQ(doc.GetTaxablePortValue(CPlanDocument::TaxablePort::Self), 0.0) << "not summed yet";

    // A person's planned return: before and after the first retirement.
    doc.GetEventDates().At(13).SetDate(CSDate(2031, 6));
    auto& self = *static_cast<CTaxablePort*>(goal.GetSelfTaxablePort());
    self.SetPlannedReturn(0, 0.06);
    self.SetPlannedReturn(1, 0.04);
    EXPECT_EQ(doc.GetTaxablePortReturnAt(false, CSDate(2030, 1)), 0.06);
    EXPECT_EQ(doc.GetTaxablePortReturnAt(false, CSDate(2040, 1)), 0.04);
}

// A recalculation holds the lists for its passes: each is made once, and an
// edit made after the outermost release shows at the next call.
TEST_F(DocPortfolio, HeldListsAreMadeOnceAndShowAnEditOnceReleased) {
    CDocPortfolios& portfolios = doc.GetPortfolios();
    auto holding = std::make_unique<CInvestment>("Fund", nullptr);
    holding->SetValue(5000.0);
    CInvestment& fund = *holding;
    doc.GetInvestmentList().Add(std::move(holding));
    auto college = std::make_unique<CCollegeExp>("College", CSDate(2033, 9), nullptr, nullptr, 12000.0);
    college->SetStudentName("Sam");
    CCollegeExp& expense = *college;
    doc.GetExpenseArray().Add(std::move(college));

    portfolios.HoldLists();
    EXPECT_EQ(portfolios.GetHoldings().at(0).value, 5000.0);
    EXPECT_EQ(portfolios.GetEducationExpenses().at(0).studentName, "Sam");
    fund.SetValue(6000.0);
    expense.SetStudentName("Alex");
    portfolios.HoldLists();
    portfolios.ReleaseLists();
    EXPECT_EQ(portfolios.GetHoldings().at(0).value, 5000.0) << "still held by the outer hold";
    EXPECT_EQ(portfolios.GetEducationExpenses().at(0).studentName, "Sam");
    portfolios.ReleaseLists();
    EXPECT_EQ(portfolios.GetHoldings().at(0).value, 6000.0);
    EXPECT_EQ(portfolios.GetEducationExpenses().at(0).studentName, "Alex");
    portfolios.ReleaseLists();
    fund.SetValue(7000.0);
    EXPECT_EQ(portfolios.GetHoldings().at(0).value, 7000.0) << "a release without a hold holds nothing";
}

// The passes of one recalculation sum the same held lists: a portfolio's
// second sum in a hold starts again from what its first found, whatever
// the steps did in between; the next hold sums an edit made between them.
TEST_F(DocPortfolio, ASumInAHoldStartsAgainFromTheHoldsFirstSum) {
    auto taxable = std::make_unique<CTaxablePort>("Taxable", 0.05, CSDate(2040, 1));
    auto deferred = std::make_unique<CTaxDefPort>("Deferred", 0.05, CSDate(2040, 1));
    auto child = std::make_unique<CChildPort>(0.05, "Sam");
    CTaxablePort& t = *taxable;
    CTaxDefPort& d = *deferred;
    CChildPort& c = *child;
    std::vector<CInvestment*> funds;
    for (CEffGen* port : {static_cast<CEffGen*>(&t), static_cast<CEffGen*>(&d), static_cast<CEffGen*>(&c)}) {
        auto fund = std::make_unique<CInvestment>("Fund", port);
        fund->SetValue(1000.0);
        fund->SetCostBasis(400.0);
        funds.push_back(fund.get());
        doc.GetInvestmentList().Add(std::move(fund));
    }
    doc.GetPortfolioList().Add(std::move(taxable));
    doc.GetPortfolioList().Add(std::move(deferred));
    doc.GetPortfolioList().Add(std::move(child));
    const auto sumAll = [&] {
        for (CInvPort* port : {static_cast<CInvPort*>(&t), static_cast<CInvPort*>(&d), static_cast<CInvPort*>(&c)})
            port->SumHoldings(doc);
    };
    const auto expectSums = [&](double value, double basis) {
        EXPECT_EQ(t.GetValue(), value);
        EXPECT_EQ(t.GetCostBasis(), basis);
        EXPECT_EQ(t.GetHoldings().Total(), value);
        EXPECT_EQ(d.GetValue(), value);
        EXPECT_EQ(d.GetBalances().preTax, value);
        EXPECT_EQ(c.GetValue(), value);
        EXPECT_EQ(c.GetContributionPart(), value);
        EXPECT_EQ(c.GetContributionBasis(), basis);
        EXPECT_EQ(c.GetTaxedPart(), 0.0);
    };

    CDocPortfolios& portfolios = doc.GetPortfolios();
    portfolios.HoldLists();
    sumAll();
    expectSums(1000.0, 400.0);
    // What a pass's steps leave behind.
    t.AddAmount(500.0, 500.0);
    d.CashOut(0.0);
    c.CashOut(0.0);
    sumAll();
    expectSums(1000.0, 400.0);
    portfolios.ReleaseLists();

    for (CInvestment* fund : funds) fund->SetValue(3000.0);
    portfolios.HoldLists();
    sumAll();
    expectSums(3000.0, 400.0);
    portfolios.ReleaseLists();
}

TEST_F(DocPortfolio, AHoldingCarriesTheDepositKindsOfItsAccountsLatestContribution) {
    auto made = std::make_unique<CAccount>("Savings plan");
    made->SetAccountType(CAccount::kTaxDeferred);
    CAccount* account = made.get();
    doc.GetAccountList().Add(std::move(made));
    const auto source = [&](int from, const CFlagSet& depositKinds) {
        auto contribution =
            std::make_unique<FakeContribution>(kPlanRrsp, CFlagSet(), CSDate(from, 1), CSDate(from + 4, 12), nullptr);
        contribution->depositKinds = depositKinds;
        contribution->SetAccount(account);
        doc.GetExpenseArray().Add(std::move(contribution));
    };
    source(2030, CFlagSet::Of({7}));
    source(2020, CFlagSet::Of({6}));
    auto holding = std::make_unique<CInvestment>("Fund", nullptr);
    holding->SetAccountLink(account);
    doc.GetInvestmentList().Add(std::move(holding));

    const std::vector<PortfolioHolding> holdings = doc.GetPortfolios().GetHoldings();
    ASSERT_EQ(holdings.size(), 1u);
    ASSERT_TRUE(holdings[0].latestSourceKinds.has_value());
    EXPECT_EQ(*holdings[0].latestSourceKinds, CFlagSet::Of({7})) << "the one starting latest";
    EXPECT_TRUE(CTaxDefPort::IsAfterTaxInvestment(holdings[0]));
}

TEST_F(DocPortfolio, OnlyTheLatestSourceOfAnRespAccountKeepsAChildPortfolio) {
    const auto child = [this](const std::string& name) {
        auto port = std::make_unique<CChildPort>(0.08, name);
        CEffGen* made = port.get();
        doc.GetPortfolioList().Add(std::move(port));
        return made;
    };
    CEffGen* funded = child("Sam");
    child("Alex");  // paid into by an earlier source only
    child("Kim");   // paid into by an RRSP, which funds no child
    child("Lee");   // paid into by nothing
    const auto account = [this](int16_t planType) {
        auto made = std::make_unique<CAccount>("Plan");
        made->SetAccountType(CAccount::kTaxDeferred);
        made->SetPlanType(planType);
        CAccount* added = made.get();
        doc.GetAccountList().Add(std::move(made));
        return added;
    };
    const auto source = [this](CAccount* to, int from, CEffGen* portfolio) {
        auto made =
            std::make_unique<FakeContribution>(kPlanResp, CFlagSet(), CSDate(from, 1), CSDate(from + 4, 12), portfolio);
        made->SetAccount(to);
        doc.GetExpenseArray().Add(std::move(made));
    };
    CAccount* resp = account(kPlanResp);
    source(resp, 2030, funded);
    source(resp, 2020, doc.GetPortfolioList().GetGenerator(1));
    source(account(kPlanRrsp), 2020, doc.GetPortfolioList().GetGenerator(2));

    auto held = std::make_unique<CInvestment>("Bond", doc.GetPortfolioList().GetGenerator(1));
    const CInvestment* orphanHolding = held.get();
    doc.GetInvestmentList().Add(std::move(held));

    EXPECT_TRUE(doc.GetPortfolios().IsFundedByRespAccount(funded));
    RemoveOrphanChildPorts();
    ASSERT_EQ(doc.GetPortfolioList().GetSize(), 1);
    EXPECT_EQ(doc.GetPortfolioList().GetGenerator(0), funded);
    // Nothing points at a deleted portfolio.
    EXPECT_EQ(orphanHolding->GetPortfolio(), nullptr);
    const std::vector<CFinObj*> sources = resp->GetSources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(AsRegisteredContribution(sources[0])->GetDestinationPortfolio(), funded);
    EXPECT_EQ(AsRegisteredContribution(sources[1])->GetDestinationPortfolio(), nullptr);
}

}  // namespace
