// The document's retirement goal with the real portfolios: a new plan's goal
// and its five portfolios, and the yearly step over portfolios that do not
// grow (every planned return 0), with the rules' own figures.

#include <memory>

#include <gtest/gtest.h>

#include "core/app_constants.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/investment.h"
#include "plan/retire.h"
#include "platform/base/clock.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/core/fake_app_constants.h"

namespace {

// Today January 2026; one person, born December 1954 (72 at the end of the
// year), retired in 2020, dying in December 2040, which ends the plan.
class RetirementGoal : public ::testing::Test {
protected:
    RetirementGoal() {
        doc.InitEventDates();
        doc.SetEventDate(1, CSDate(2020, 1));
        doc.SetEventDate(3, CSDate(2040, 12));
        doc.SetEventDate(5, CSDate(2040, 12));
        doc.SetEventDate(7, CSDate(1954, 12));
        doc.SetEventDate(14, CSDate(2020, 1));
        doc.SetEventDate(17, CSDate(2040, 12));
        doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetAverageRate(0.25);
        doc.GetTaxInfo(true, TaxPeriod::InRetirement).SetAverageRate(0.3);
        doc.CreateRetirementGoal();
        goal = static_cast<CRetire*>(doc.GetObjectLists().goals.GetGoal(0));
        for (int i = 0; i < doc.GetPortfolioList().GetSize(); ++i) {
            auto* portfolio = static_cast<CInvPort*>(doc.GetPortfolioList().GetGenerator(i));
            for (int entry = 0; entry < portfolio->GetPlannedCount(); ++entry) portfolio->SetPlannedReturn(entry, 0.0);
            portfolio->ResetProjection();
        }
        CCellA& cash = doc.GetSeries(DocSeries::CashFlow);
        cash.SetStart(CSDate(2026, 1));
        cash.SetEnd(CSDate(2040, 12));
        doc.GetProjection().GetAuditCells().SetRange(CSDate(2026, 1), CSDate(2040, 12));
        MinDistribution& table = constants.minDistribution;
        table.firstAge = 71;
        table.divisorAge = 90;
        table.lastAge = 71;
        table.pct.SetAtGrow(0, 0.0738);
    }

    CTaxablePort& Taxable(CEffGen* portfolio) { return *static_cast<CTaxablePort*>(portfolio); }
    CTaxDefPort& SelfTaxDef() { return *static_cast<CTaxDefPort*>(goal->GetSelfTaxDefPort()); }
    // A holding of the value (bought for the basis) in the portfolio, which
    // the goal counts when it builds its effects.
    void Hold(CInvPort& portfolio, double value, double basis = 0.0) {
        auto holding = std::make_unique<CInvestment>("Fund", &portfolio);
        holding->SetValue(value);
        holding->SetCostBasis(basis);
        doc.GetInvestmentList().Add(std::move(holding));
    }
    void RunYear(double cash) {
        goal->BuildEffects(doc);
        doc.GetSeries(DocSeries::CashFlow).SetAt(0, cash);
        goal->ProcessYear(doc, CSDate(2026, 1), doc.GetProjection().GetAuditCells());
    }
    CCell Cash() { return doc.GetSeries(DocSeries::CashFlow)[0]; }

    ScopedFixedTime clock{LocalTime{2026, 1, 15}};
    FakeAppConstants constants;
    ScopedAppConstants installed{&constants};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
    CRetire* goal = nullptr;
};

TEST_F(RetirementGoal, ANewPlansGoalHoldsTheFivePortfolios) {
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(doc.GetObjectLists().goals.GetSize(), 1);
    ASSERT_EQ(doc.GetPortfolioList().GetSize(), 5);
    EXPECT_EQ(doc.GetRetirementGoal(), goal);
    const CEffGen* self = doc.GetPortfolioList().GetGenerator(3);
    const CEffGen* spouse = doc.GetPortfolioList().GetGenerator(4);
    EXPECT_NE(dynamic_cast<const CTaxDefPort*>(self), nullptr);
    EXPECT_EQ(goal->GetSelfTaxDefPort(), self);
    EXPECT_EQ(goal->GetSpouseTaxDefPort(), spouse);
    EXPECT_EQ(doc.GetPortfolios().GetGoalPortfolio(GoalPortfolio::SelfTaxDeferred), self);
    EXPECT_EQ(doc.GetPortfolios().GetGoalPortfolio(GoalPortfolio::SpouseTaxDeferred), spouse);
    EXPECT_EQ(doc.GetTaxDefPort(true), spouse);
    EXPECT_EQ(doc.GetProjection().GetOwnTaxDefPortfolio(true), self);
}

// Shortfall 10,000 from an own taxable portfolio of 100,000 with a cost basis
// of 60,000 at 0.3: the gain share 0.4 grosses the sale up to 11,363.64.
TEST_F(RetirementGoal, AShortfallIsSoldFromTheTaxablePortfolioGrossedUpForTheGainsTax) {
    CTaxablePort& own = Taxable(goal->GetSelfTaxablePort());
    Hold(own, 100000.0, 60000.0);
    RunYear(-10000.0);
    EXPECT_NEAR(Cash().Get(), 0.0, 1e-6);
    EXPECT_NEAR(own.GetFlowEffect(CInvPort::kTaxOnWithdrawals)->GetAtDate(CSDate(2026, 12)).Get(), 1363.64, 0.005);
    EXPECT_NEAR(own.GetCostBasis().Get(), 53181.82, 0.005);
    EXPECT_NEAR(own.GetValue().Get(), 100000.0 - 11363.64, 0.005);
    EXPECT_EQ(doc.GetPlanStatus(), 0);
}

// The minimum withdrawal at 72 is 0.0738 x 100,000 x 0.7 = 5,166; of a need
// of 3,000 the 2,166 beyond it is saved in the joint portfolio.
TEST_F(RetirementGoal, TheMinimumWithdrawalBeyondTheNeedIsSavedInTheJointPortfolio) {
    Hold(SelfTaxDef(), 100000.0);
    RunYear(-3000.0);
    EXPECT_NEAR(Cash().Get(), 0.0, 1e-6);
    EXPECT_NEAR(Taxable(goal->GetJointTaxablePort()).GetValue().Get(), 2166.0, 1e-6);
    EXPECT_NEAR(SelfTaxDef().GetValue().Get(), 100000.0 - 7380.0, 1e-6);
    goal->FinishProjection(doc);
    const CEffect* excess = nullptr;
    const CEffectA& outflows = doc.GetEffectList(EffectList::Outflows);
    for (int i = 0; i < outflows.GetSize(); ++i)
        if (outflows.GetEffect(i)->GetGenerator() == goal) excess = outflows.GetEffect(i);
    ASSERT_NE(excess, nullptr) << "the goal files its excess minimum withdrawals";
    EXPECT_EQ(excess->GetKinds(), EffKindsInvestMinDistribution());
    EXPECT_NEAR(excess->GetAtDate(CSDate(2026, 12)).Get(), 2166.0, 1e-6);
}

TEST_F(RetirementGoal, AfterTheLastDeathThePlanIsCashedIntoTheTaxablePortfolioAtTheOwnersRate) {
    Hold(SelfTaxDef(), 100000.0);
    doc.SetEventDate(17, CSDate(2025, 12));
    RunYear(0.0);
    CTaxablePort& own = Taxable(goal->GetSelfTaxablePort());
    EXPECT_DOUBLE_EQ(SelfTaxDef().GetValue().Get(), 0.0);
    EXPECT_NEAR(own.GetValue().Get(), 70000.0, 1e-6);
    EXPECT_NEAR(own.GetCostBasis().Get(), 70000.0, 1e-6);
}

// A recalculation lists the holdings once for its passes and keeps nothing
// of them for the next: a holding edited between two recalculations counts
// with its new value.
TEST_F(RetirementGoal, EachRecalculationSumsTheHoldingsAsTheyAreThen) {
    CTaxablePort& own = Taxable(goal->GetSelfTaxablePort());
    Hold(own, 100000.0, 100000.0);
    const auto recalculate = [this] {
        doc.GetObjectLists().goals.MarkAllDirty(CEffGen::kFlagRebuild);
        doc.SetDirty(kDirtyRecalc);
        doc.Recalc(nullptr, false, false);
    };
    recalculate();
    EXPECT_DOUBLE_EQ(own.ValueAt(CSDate(2026, 12)).Get(), 100000.0);
    doc.GetInvestmentList().GetInvestment(0)->SetValue(40000.0);
    recalculate();
    EXPECT_DOUBLE_EQ(own.ValueAt(CSDate(2026, 12)).Get(), 40000.0);
}

}  // namespace
