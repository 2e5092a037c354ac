// The yearly steps of the three kinds of portfolio with the figures of
// their rules, and the sizing calls without commit.

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "portfolio/child_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "portfolio_fixture.h"

namespace {

// July 2026 is the fixture's fixed today, so the first projected year is a partial one. In the
// flow effects 2026 is cell 0 and 2027 is cell 1.
constexpr CSDate kFirst = CSDate(2026, 7);
constexpr CSDate kLast = CSDate(2060, 11);
constexpr CSDate kYear1 = CSDate(2026, 12);
constexpr CSDate kYear2 = CSDate(2027, 12);

// The year is an index counted from the first projected year, not a calendar year. A cell outside
// the effect also reads as 0, so a zero alone does not prove that the cell exists.
double Cell(const CInvPort& port, CInvPort::Flow flow, int year = 0) {
    return port.GetFlowEffect(flow)->GetAtOrZero(year).Get();
}

// The helpers keep a fixed order: the portfolio joins the plan, holdings that point to it are
// added, SumHoldings turns them into balances, and CreateEffects prepares the cells that
// ProjectYear fills. The returned references stay valid because the plan owns the portfolios
// through pointers.
class YearlyStep : public PortfolioTest {
protected:
    // A portfolio of the kind, listed in the plan and given holdings.
    template <typename Port, typename... Args>
    Port& Make(Args&&... args) {
        // The reference is taken before ownership moves to the plan; afterwards the local pointer
        // is empty.
        auto port = std::make_unique<Port>(std::forward<Args>(args)...);
        Port& made = *port;
        plan.portfolios.Add(std::move(port));
        return made;
    }
    // With the default rate of 0 nothing grows, so the figures in a test come from withdrawals and
    // tax alone. The last month is a parameter for tests that step beyond the effects.
    CTaxablePort& Taxable(double value, double basis, double rate = 0.0, CSDate last = kLast) {
        CTaxablePort& port = Make<CTaxablePort>("Your taxable", rate, CSDate::EventDate14());
        plan.holdings.push_back(Holding(value, basis, &port));
        port.SumHoldings(plan);
        port.CreateEffects(kFirst, last);
        return port;
    }
    // Pre-tax and after-tax money with its basis.
    CTaxDefPort& TaxDeferred(double preTax, double afterTax, double afterTaxBasis, double rate = 0.0,
                             CSDate last = kLast) {
        // The two holdings become separate balances: the first is pre-tax money without a basis,
        // the second is after-tax money because of its account flag and source kinds. The
        // portfolio's value is their sum, so 50,000 and 10,000 give 60,000.
        CTaxDefPort& port = Make<CTaxDefPort>("Your Tax-deferred", rate, CSDate::YouRetire());
        plan.holdings.push_back(Holding(preTax, 0.0, &port));
        PortfolioHolding after = Holding(afterTax, afterTaxBasis, &port, -1);
        after.taxDeferredAccount = true;
        after.latestSourceKinds = CFlagSet::Of({7});
        plan.holdings.push_back(after);
        port.SumHoldings(plan);
        port.CreateEffects(kFirst, last);
        return port;
    }
    // Value and basis are equal, so the portfolio starts with contributions and no gain. The birth
    // date must be in the plan before SumHoldings, which derives the end date from it: born in
    // 2015, transfer age 21, the end falls in December 2037, well inside the effects.
    CChildPort& Child(double contributions, double rate = 0.0) {
        CChildPort& port = Make<CChildPort>(rate, "Sam");
        plan.dependants["Sam"] = CSDate(2015, 6);
        plan.holdings.push_back(Holding(contributions, contributions, &port));
        port.SumHoldings(plan);
        port.CreateEffects(kFirst, kLast);
        return port;
    }
};

// Of the 100,000, 40 % is gain, so a sale loses 0.4 × 0.3 = 12 % to tax. Delivering 10,000 needs
// 10,000 / 0.88 = 11,363.64: 4,545.45 of gain, 6,818.18 of cost and 1,363.64 of tax. The basis
// falls by the cost part alone, to 53,181.82.
TEST_F(YearlyStep, TaxableWithdrawalIsGrossedUpForTheGainItTakesOut) {
    CTaxablePort& port = Taxable(100000, 60000);
    EXPECT_NEAR(port.ProjectYear(kYear1, 0.3, 0, 10000, true).Get(), 10000, 1e-9);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxOnWithdrawals), 1363.64, 0.005);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxableWithdrawals), 4545.45, 0.005);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxFreeWithdrawals), 6818.18, 0.005);
    EXPECT_NEAR(port.GetCostBasis().Get(), 53181.82, 0.005);
    EXPECT_NEAR(port.GetValue().Get(), 100000 - 11363.64, 0.005);
    EXPECT_EQ(port.GetYearCounter(), 1);
    EXPECT_FALSE(port.IsFirstYear());
    // The value effect starts one December before the first flow, and that extra cell holds the
    // opening balance.
    EXPECT_NEAR(port.GetValueEffect()->GetAtDate(CSDate(2025, 12)).Get(), 100000, 1e-9);
}

// The request exceeds what a full sale can deliver, so the answer is 100,000 less 12 % tax,
// 88,000, and not the amount asked for. Callers must use the returned figure.
TEST_F(YearlyStep, TaxableWithdrawalBeyondTheValueTakesItAll) {
    CTaxablePort& port = Taxable(100000, 60000);
    EXPECT_NEAR(port.ProjectYear(kYear1, 0.3, 0, 200000, true).Get(), 88000, 1e-9);
    EXPECT_EQ(port.GetValue(), 0.0);
    EXPECT_EQ(port.GetCostBasis(), 0.0);
    EXPECT_EQ(port.GetValueEffect()->GetAtDate(kYear1), 0.0);
}

// New money of 5,000 pays the 3,000 without a sale, so no gain is realised. The remaining 2,000
// raises value and basis alike, to 102,000 and 62,000.
TEST_F(YearlyStep, TaxableNewMoneyCoversTheWithdrawalFirst) {
    CTaxablePort& port = Taxable(100000, 60000);
    EXPECT_EQ(port.ProjectYear(kYear1, 0.3, 5000, 3000, true), 3000.0);
    EXPECT_EQ(Cell(port, CInvPort::kTaxFreeWithdrawals), 3000.0);
    EXPECT_EQ(Cell(port, CInvPort::kTaxableWithdrawals), 0.0);
    EXPECT_EQ(Cell(port, CInvPort::kTaxOnWithdrawals), 0.0);
    EXPECT_EQ(port.GetValue(), 102000.0);
    EXPECT_EQ(port.GetCostBasis(), 62000.0);
}

TEST_F(YearlyStep, TaxableGrowthPaysTaxOnItsTaxedShare) {
    CTaxablePort& port = Taxable(100000, 60000);
    // This step at a zero return leaves the balances unchanged and uses up the partial first year,
    // so the next one earns a full year's growth.
    port.ProjectYear(kYear1, 0.3, 0, 0, true);  // past the first year
    port.SetPlannedReturn(0, 0.01);
    port.SetPlannedSecondValue(0, 0.4);
    port.ProjectYear(kYear2, 0.3, 0, 0, true);
    // One percent of 100,000 is 1,000. Tax falls on 40 % of it: 400 × 0.3 = 120, which leaves 880
    // reinvested. The basis rises by the taxed part less its tax, 400 - 120 = 280, so the same
    // gain is not taxed again at a sale.
    EXPECT_NEAR(Cell(port, CInvPort::kGains, 1), 1000, 1e-9);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxOnGains, 1), 120, 1e-9);
    EXPECT_NEAR(Cell(port, CInvPort::kReinvestedGains, 1), 880, 1e-9);
    EXPECT_NEAR(port.GetCostBasis().Get(), 60280, 1e-9);
    EXPECT_NEAR(port.GetValue().Get(), 100880, 1e-9);
}

TEST_F(YearlyStep, TaxableKeepsOneDollarButNotLess) {
    // A remainder below one dollar is cleared by the step, so 0.6 becomes 0 while exactly 1.0 is
    // kept. The tax-deferred kind draws this line differently and drops 1.0 too.
    EXPECT_EQ(Taxable(0.6, 0.6).ProjectYear(kYear1, 0.3, 0, 0, true), 0.0);
    EXPECT_EQ(plan.portfolios.GetGenerator(0) != nullptr, true);
    EXPECT_EQ(static_cast<CTaxablePort*>(plan.portfolios.GetGenerator(0))->GetValue(), 0.0);
    CTaxablePort& dollar = Taxable(1.0, 1.0);
    dollar.ProjectYear(kYear1, 0.3, 0, 0, true);
    EXPECT_EQ(dollar.GetValue(), 1.0);
    EXPECT_EQ(dollar.GetCostBasis(), 1.0);
}

TEST_F(YearlyStep, StepsPastTheEffectsLastYearWriteNoCellButStillMoveTheValue) {
    // July 2026 to November 2027 gives two yearly flow cells and, with the opening balance, three
    // value cells. The step for 2028 therefore has no cell to write to.
    CTaxablePort& taxable = Taxable(100000, 60000, 0.05, CSDate(2027, 11));
    CTaxDefPort& deferred = TaxDeferred(50000, 10000, 8000, 0.05, CSDate(2027, 11));
    const std::initializer_list<CInvPort*> ports = {&taxable, &deferred};
    std::vector<double> values;
    for (int year = 2026; year <= 2028; ++year) {
        taxable.ProjectYear(CSDate(year, 12), 0.3, 0, 10000, true);
        deferred.ProjectYear(CSDate(year, 12), 0.25, 0, 0, 10000, 0, true);
        // Two values are added per year, so even indexes belong to the taxable portfolio and odd
        // ones to the tax-deferred one; 4 and 5 are 2028, 2 and 3 are 2027.
        values.push_back(taxable.GetValue().Get());
        values.push_back(deferred.GetValue().Get());
    }
    // The 10,000 drawn outweighs the 5 % growth, so a lower balance shows that the third step
    // really took place.
    EXPECT_LT(values[4], values[2]);
    EXPECT_LT(values[5], values[3]);
    for (CInvPort* port : ports) {
        EXPECT_EQ(port->GetYearCounter(), 3);
        EXPECT_EQ(port->GetValueEffect()->GetCount(), 3);
        for (int flow = 0; flow < CInvPort::kFlowCount; ++flow)
            EXPECT_EQ(port->GetFlowEffect(static_cast<CInvPort::Flow>(flow))->GetCount(), 2);
        // The last existing cell still holds the tax of the second step.
        EXPECT_GT(Cell(*port, CInvPort::kTaxOnWithdrawals, 1), 0.0);
    }
}

TEST_F(YearlyStep, TaxRatesOutsideTheirRangeNeitherDivideByZeroNorTurnNegative) {
    // All gain (no basis) at a tax rate of 100 % or more: the rate is held
    // at 99 %, so the gross-up stays finite and positive.
    CTaxablePort& port = Taxable(100000, 0);
    const CCell delivered = port.ProjectYear(kYear1, 1.5, 0, 500, true);
    // Held at 99 %, the tax leaves one cent of each dollar sold, so 500 takes a sale of 500 / 0.01
    // = 50,000, which the portfolio can still cover.
    EXPECT_NEAR(delivered.Get(), 500, 1e-9);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxableWithdrawals), 50000, 1e-6);
    EXPECT_GT(port.GetValue(), 0.0);
    // The negative factor counts as 0, so nothing is added to the 100, however large the other
    // factor is.
    EXPECT_NEAR(CTaxablePort::GrossUpForTax(100, -0.2, 2.0).Get(), 100, 1e-9);
    CTaxDefPort& deferred = TaxDeferred(50000, 0, 0);
    EXPECT_NEAR(deferred.ProjectYear(kYear1, 1.0, 0, 0, 100, 0, true).Get(), 100, 1e-9);
    // The same limit applies here: 100 / 0.01 = 10,000 leaves the pre-tax money, and 40,000
    // remain.
    EXPECT_NEAR(deferred.GetBalances().preTax.Get(), 40000, 1e-6);
}

// The 10,000 of after-tax money goes first and untaxed. The missing 2,000 come from pre-tax money
// grossed up by 25 %: 2,000 / 0.75 = 2,666.67, of which 666.67 is tax. The order matters, because
// starting with pre-tax money would raise the tax of the year.
TEST_F(YearlyStep, TaxDeferredTakesAfterTaxMoneyFirst) {
    CTaxDefPort& port = TaxDeferred(50000, 10000, 8000);
    EXPECT_NEAR(port.ProjectYear(kYear1, 0.25, 0, 0, 12000, 0, true).Get(), 12000, 1e-9);
    EXPECT_EQ(Cell(port, CInvPort::kTaxFreeWithdrawals), 10000.0);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxableWithdrawals), 2666.67, 0.005);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxOnWithdrawals), 666.67, 0.005);
    EXPECT_NEAR(port.GetBalances().preTax.Get(), 47333.33, 0.005);
    EXPECT_EQ(port.GetBalances().afterTax, 0.0);
    EXPECT_EQ(port.GetBalances().afterTaxBasis, 0.0);  // -2,000 is stored as 0
    EXPECT_NEAR(port.GetValue().Get(), 47333.33, 0.005);
}

TEST_F(YearlyStep, TaxDeferredMinimumComesFromPreTaxMoney) {
    CTaxDefPort& port = TaxDeferred(50000, 10000, 8000);
    // The minimum is given as an amount after tax, so 5,000 / 0.75 = 6,666.67 is withdrawn. It
    // bypasses the usual order and leaves the after-tax balance alone, even with nothing else
    // requested.
    EXPECT_NEAR(port.ProjectYear(kYear1, 0.25, 0, 0, 0, 5000, true).Get(), 5000, 1e-9);
    EXPECT_NEAR(Cell(port, CInvPort::kTaxableWithdrawals), 6666.67, 0.005);
    EXPECT_EQ(Cell(port, CInvPort::kTaxFreeWithdrawals), 0.0);
    EXPECT_EQ(port.GetBalances().afterTax, 10000.0);
}

TEST_F(YearlyStep, TaxDeferredMinimumWithdrawalAndCashOut) {
    CTaxDefPort& port = TaxDeferred(100000, 0, 0);
    constexpr int16_t kAge71 = 71 * 12;
    // The two dates are the owner's birth and death; ages are counted in months, so 71 years are
    // 852.
    port.SetOwnerAges(CSDate(1950, 3), CSDate(2040, 3));
    // The age is the one reached in December of the year being projected: from March 1950 to
    // December 2026 is 921 months.
    EXPECT_EQ(port.OwnerAgeMonths(), (2026 - 1950) * 12 + 9);
    // With a share of 0 nothing has to be drawn, even though the owner is past the age limit.
    EXPECT_EQ(port.MinimumWithdrawal(kAge71, 0.0, 0.3), 0.0);
    // The first year runs from today, July, to December: half the year's
    // 5,166; the next year, a whole year's.
    EXPECT_NEAR(port.MinimumWithdrawal(kAge71, 0.0738, 0.3).Get(), 2583, 1e-9);
    // A step that draws nothing at a zero return keeps the 100,000 but ends the partial first
    // year, so the same call now gives the full amount.
    port.ProjectYear(kYear1, 0.3, 0, 0, 0, 0, true);
    EXPECT_NEAR(port.MinimumWithdrawal(kAge71, 0.0738, 0.3).Get(), 5166, 1e-9);
    // An owner born in 1990 is far below 71, so the age test alone brings the minimum back to 0.
    port.SetOwnerAges(CSDate(1990, 3), CSDate(2080, 3));
    EXPECT_EQ(port.MinimumWithdrawal(kAge71, 0.0738, 0.3), 0.0);
    // Past the year of death: no age to wait for.
    port.SetOwnerAges(CSDate(1990, 3), CSDate(2020, 3));
    EXPECT_EQ(port.OwnerAgeMonths(), 0);
    // An age of 0 stands for no living owner here and must not be read as being too young: the
    // minimum falls due.
    EXPECT_GT(port.MinimumWithdrawal(kAge71, 0.0738, 0.3), 0.0);

    CTaxDefPort& cashed = TaxDeferred(70000, 10000, 5000);
    // Cashing out takes the 30 % from the whole 80,000, after-tax money included, which gives
    // 56,000, and leaves the three balances at 0.
    EXPECT_NEAR(cashed.CashOut(0.3).Get(), 56000, 1e-9);
    EXPECT_EQ(cashed.GetValue(), 0.0);
    EXPECT_EQ(cashed.GetBalances().preTax, 0.0);
    EXPECT_EQ(cashed.GetBalances().afterTax, 0.0);
    EXPECT_EQ(cashed.GetBalances().afterTaxBasis, 0.0);
}

// A plan rolled over to a surviving spouse keeps its money untaxed and of
// its kind: after-tax money still comes out tax-free.
TEST_F(YearlyStep, TaxDeferredPassedOnIsTakenOverUntaxed) {
    CTaxDefPort& dead = TaxDeferred(70000, 10000, 5000);
    CTaxDefPort& survivor = TaxDeferred(20000, 0, 0);
    // PassOn empties the giver and returns its balances, and TakeOver adds them one by one: 70,000
    // + 20,000 pre-tax, 10,000 after-tax, 5,000 basis. Dropping the result of PassOn would lose
    // the money.
    survivor.TakeOver(dead.PassOn(&survivor));
    EXPECT_EQ(dead.GetValue(), 0.0);
    EXPECT_EQ(dead.GetBalances().preTax, 0.0);
    EXPECT_EQ(dead.GetBalances().afterTax, 0.0);
    EXPECT_EQ(survivor.GetValue(), 100000.0);
    EXPECT_EQ(survivor.GetBalances().preTax, 90000.0);
    EXPECT_EQ(survivor.GetBalances().afterTax, 10000.0);
    EXPECT_EQ(survivor.GetBalances().afterTaxBasis, 5000.0);
    // The withdrawal shows that the kinds stayed apart: 10,000 comes out free of tax and the other
    // 2,000 cost 2,666.67 of pre-tax money.
    EXPECT_NEAR(survivor.ProjectYear(kYear1, 0.25, 0, 0, 12000, 0, true).Get(), 12000, 1e-9);
    EXPECT_EQ(Cell(survivor, CInvPort::kTaxFreeWithdrawals), 10000.0);
    EXPECT_NEAR(Cell(survivor, CInvPort::kTaxableWithdrawals), 2666.67, 0.005);
}

// Taxable investments pass to a surviving spouse at their cost: the gain
// the survivor sells later is the one the dead spouse had.
TEST_F(YearlyStep, TaxablePassedOnIsTakenOverAtItsCost) {
    CTaxablePort& dead = Taxable(100000, 40000);
    CTaxablePort& survivor = Taxable(50000, 50000);
    // PassOn empties the portfolio at once, so value and basis have to be taken from the one
    // returned object and not read from the giver afterwards.
    const TaxableBalances held = dead.PassOn(&survivor);
    EXPECT_EQ(held.value, 100000.0);
    EXPECT_EQ(held.basis, 40000.0);
    // Passing the old basis along keeps the gain of 60,000 in the total of 150,000; with the value
    // as basis it would vanish untaxed.
    survivor.AddAmount(held.value, held.basis);
    EXPECT_EQ(dead.GetValue(), 0.0);
    EXPECT_EQ(dead.GetCostBasis(), 0.0);
    EXPECT_EQ(survivor.GetValue(), 150000.0);
    EXPECT_EQ(survivor.GetCostBasis(), 90000.0);
    // 40 % of the value is gain: 10,000 sold at 30 % on that share delivers
    // 8,800, of which 4,000 counts as gain.
    EXPECT_NEAR(survivor.ProjectYear(kYear1, 0.3, 0, 8800, true).Get(), 8800, 1e-9);
    EXPECT_NEAR(Cell(survivor, CInvPort::kTaxableWithdrawals), 4000, 0.005);
    EXPECT_NEAR(Cell(survivor, CInvPort::kTaxOnWithdrawals), 1200, 0.005);
}

// What a portfolio passes on after the projection's first year is noted for
// the tables, leaving for the survivor's portfolio; before it, the balances
// both start from hold it already.
TEST_F(YearlyStep, PassedOnIsNotedFromTheSecondYear) {
    CTaxablePort& dead = Taxable(100000, 60000);
    CTaxablePort& survivor = Taxable(50000, 50000);
    // No step has been taken yet, so this transfer moves the balance without leaving a note for
    // the tables.
    survivor.AddAmount(dead.PassOn(&survivor).value, 60000);
    dead.ProjectYear(kYear1, 0.3, 0, 0, true);
    // The emptied portfolio gets new money after its first step, so the second transfer falls into
    // a year that is noted.
    dead.AddAmount(20000, 20000);
    survivor.AddAmount(dead.PassOn(&survivor).value, 20000);
    dead.ProjectYear(kYear2, 0.3, 0, 0, true);
    // The opening cell shows 0 because the balance had already gone when the first step ran; the
    // 100,000 must not appear in both portfolios.
    EXPECT_EQ(dead.GetValueEffect()->GetAtDate(CSDate(2025, 12)), 0.0);
    // Releasing files the effects in the plan's lists, so the search below has to come after it.
    dead.ReleaseEffects(plan);
    EffectSelector passed;
    // The filter names both ends, from the dead spouse's portfolio to the survivor's, and must
    // find exactly one effect.
    passed.AttachFull(&plan.GetEffectList(EffectList::Transfers), EffKindsPassedOn(), &dead, &survivor, nullptr);
    ASSERT_EQ(passed.Count(), 1);
    // The early transfer of 100,000 is absent from the first year, and the second year holds the
    // 20,000 alone.
    EXPECT_EQ(passed.Current()->GetAtDate(kYear1), 0.0);
    EXPECT_EQ(passed.Current()->GetAtDate(kYear2), 20000.0);
}

TEST_F(YearlyStep, TaxDeferredDropsABalanceOfOneDollar) {
    CTaxDefPort& port = TaxDeferred(1.0, 0, 0);
    // Both owner dates are given so that the age is counted; a committed step then moves it on by
    // 12 months.
    port.SetOwnerAges(CSDate(1970, 1), CSDate(2055, 1));
    const int16_t age = port.GetAgeNowMonths();
    port.ProjectYear(kYear1, 0.25, 0, 0, 0, 0, true);
    // Exactly one dollar is cleared here, whereas a taxable portfolio keeps it.
    EXPECT_EQ(port.GetBalances().preTax, 0.0);
    EXPECT_EQ(port.GetAgeNowMonths(), age + 12);
}

TEST_F(YearlyStep, ChildEndsTheYearAfterTheLastEducation) {
    // The clock goes back to March 2012 for this test, and the plan's start moves with it, so the
    // education dates of 2014 and 2015 still lie ahead.
    ScopedFixedTime earlier(LocalTime{2012, 3, 1});
    events.At(5).SetDate(CSDate(2012, 3));  // Start of Plan
    CChildPort& port = Make<CChildPort>(0.0, "Sam");
    // The first two entries count towards Sam's end date. The third belongs to another child and
    // the fourth has other kinds; if either counted, the end would move to 2031. The last counted
    // date, April 2015, gives December 2016.
    plan.education = {{CFlagSet::Of({1, 13}), "Sam", CSDate(2014, 8)},
                      {CFlagSet::Of({1, 13}), "Sam", CSDate(2015, 4)},
                      {CFlagSet::Of({1, 13}), "Alex", CSDate(2030, 4)},
                      {CFlagSet::Of({1, 9}), "Sam", CSDate(2030, 4)}};
    plan.holdings.push_back(Holding(9000, 8000, &port));
    port.SumHoldings(plan);
    EXPECT_EQ(port.GetEndDate(), CSDate(2016, 12));
    port.CreateEffects(CSDate(2012, 3), CSDate(2030, 11));
    EXPECT_FALSE(port.IsPaidOutBefore(CSDate(2017, 12))) << "a first step still writes the first year's value";
    // These four steps, 2012 to 2015, bring the counter to 4, so the transfer in 2016 belongs to
    // cell 4.
    for (int year = 2012; year < 2016; ++year) port.ProjectYear(CSDate(year, 12), 0.3, 0, 0, 0, 0, true);
    EXPECT_FALSE(port.IsPaidOutBefore(CSDate(2016, 12))) << "the year of the transfer";
    // The transfer step answers 0 because nothing is delivered to the caller. The 9,000 leave
    // through the transferred amount and the transfer effect, the 1,000 above the basis included,
    // and are not taxed here.
    EXPECT_EQ(port.ProjectYear(CSDate(2016, 12), 0.3, 0, 0, 0, 0, true), 0.0);
    EXPECT_EQ(port.GetTransferredAmount(), 9000.0);
    EXPECT_EQ(Cell(port, CInvPort::kTaxFreeWithdrawals, 4), 9000.0);
    EXPECT_EQ(port.GetTransferEffect()->GetAtOrZero(4), 9000.0);
    EXPECT_EQ(port.GetValue(), 0.0);
    // The basis survives the transfer although the value is 0, so it is no sign of money still
    // held.
    EXPECT_EQ(port.GetContributionBasis(), 8000.0);

    // Later steps change nothing: the plan may leave them out.
    EXPECT_TRUE(port.IsPaidOutBefore(CSDate(2017, 12)));
    // New money and a withdrawal are both ignored once the portfolio is paid out, and the counter
    // stays at 4.
    EXPECT_EQ(port.ProjectYear(CSDate(2017, 12), 0.3, 0, 500, 700, 0, true), 0.0);
    EXPECT_EQ(port.GetYearCounter(), 4);
    EXPECT_EQ(port.GetValue(), 0.0);
    port.ReleaseEffects(plan);
    EXPECT_EQ(plan.GetOutflowList().GetSize(), 1);
    EXPECT_EQ(plan.GetOutflowList().GetEffect(0)->GetKinds(), CFlagSet::Of({1, 50}));
}

// One row gives the year that counts as today, whether the plan knows the child, and the end date
// that follows.
struct ChildEndCase {
    int todayYear;
    bool dependant;
    CSDate expected;
    const char* why;
};

TEST_F(YearlyStep, ChildWithoutEducationEndsAfterTheTransferAge) {
    constants.respTransferAge = 21;
    const ChildEndCase cases[] = {
        {2020, true, CSDate(2022, 12), "December after the child turns 21"},
        {2026, true, CSDate(2026, 12), "not before this December"},
        {2020, false, CSDate(2020, 12), "a child the plan cannot date ends this December"},
    };
    for (const ChildEndCase& c : cases) {
        SCOPED_TRACE(c.why);
        // This clock hides the fixture's for one pass of the loop and must be set before
        // SumHoldings, which compares the end date with today.
        ScopedFixedTime time(LocalTime{c.todayYear, 5, 1});
        plan.dependants.clear();
        if (c.dependant) plan.dependants["Sam"] = CSDate(2000, 6);
        // The portfolio is neither listed in the plan nor given holdings: the end date depends on
        // the child's name and the clock, not on money.
        CChildPort port(0.05, "Sam");
        port.SumHoldings(plan);
        EXPECT_EQ(port.GetEndDate(), c.expected);
    }
}

TEST_F(YearlyStep, ChildWithdrawalFromContributionsIsTaxFree) {
    // The balance is entirely contributions, so 5,000 comes out without gross-up or tax and the
    // contribution part falls to 15,000.
    CChildPort& port = Child(20000);
    EXPECT_EQ(port.ProjectYear(kYear1, 0.3, 0, 0, 5000, 0, true), 5000.0);
    EXPECT_EQ(Cell(port, CInvPort::kTaxFreeWithdrawals), 5000.0);
    EXPECT_EQ(Cell(port, CInvPort::kTaxableWithdrawals), 0.0);
    EXPECT_EQ(Cell(port, CInvPort::kTaxOnWithdrawals), 0.0);
    EXPECT_EQ(port.GetContributionPart(), 15000.0);
}

// A copy and an assignment hold the child's name and every summed figure
// (before the transfer, the parts; after it, the amount transferred), but
// the transfer effect stays with the portfolio that made it.
TEST_F(YearlyStep, ChildCopiesHoldItsFiguresButNotItsTransferEffect) {
    CChildPort& port = Child(20000, 0.05);
    // A step with new money and growth gives the portfolio figures that a freshly built copy could
    // not have by chance.
    port.ProjectYear(kYear1, 0.3, 500, 1000, 0, 0, true);
    for (const bool transferred : {false, true}) {
        SCOPED_TRACE(transferred ? "after the transfer" : "before the transfer");
        // The transfer depends on the date of the step, so going straight to the end date triggers
        // it without the years between.
        if (transferred) port.ProjectYear(port.GetEndDate(), 0.3, 0, 0, 0, 0, true);
        ASSERT_EQ(port.GetTransferredAmount() != 0.0, transferred);
        ASSERT_NE(port.GetTransferEffect(), nullptr);
        CChildPort copied(port);
        CChildPort assigned(0.02, "Alex");
        // The target has another name, another rate and effects of its own, so the assignment has
        // something to replace and something it must keep.
        assigned.CreateEffects(kFirst, kLast);
        const CEffect* ownTransfer = assigned.GetTransferEffect();
        assigned = port;
        for (const CChildPort* copy : {&copied, &assigned}) {
            EXPECT_EQ(copy->GetChildName(), "Sam");
            EXPECT_EQ(copy->GetName(), "Sam's RESP");
            EXPECT_EQ(copy->GetValue(), port.GetValue());
            EXPECT_EQ(copy->GetTaxedPart(), port.GetTaxedPart());
            EXPECT_EQ(copy->GetContributionPart(), port.GetContributionPart());
            EXPECT_EQ(copy->GetContributionBasis(), port.GetContributionBasis());
            EXPECT_EQ(copy->GetHoldingsCostBasis(), port.GetHoldingsCostBasis());
            EXPECT_EQ(copy->GetEndDate(), port.GetEndDate());
            EXPECT_EQ(copy->GetTransferredAmount(), port.GetTransferredAmount());
        }
        // A copy starts without a transfer effect; sharing the pointer would leave two portfolios
        // answering for one effect.
        EXPECT_EQ(copied.GetTransferEffect(), nullptr);
        EXPECT_EQ(assigned.GetTransferEffect(), ownTransfer) << "the target keeps the effect it made";
    }
}

TEST_F(YearlyStep, ChildUsesOnlyItsFirstPlannedEntry) {
    CChildPort& port = Child(1000, 0.05);
    // The change counter is cleared after the set-up, so it reflects the calls below: a refused
    // setter returns false and must not mark the plan as changed.
    plan.changes = 0;
    EXPECT_FALSE(port.SetPlannedReturn(1, 0.09));
    EXPECT_FALSE(port.SetPlannedDate(1, CSDate(2030, 1)));
    EXPECT_EQ(port.GetPlannedReturn(0), 0.05);
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2050, 1)), 0.05);
    EXPECT_EQ(plan.changes, 0);
    EXPECT_TRUE(port.SetPlannedReturn(0, 0.06));
    // Reading entry 1 gives the figure of entry 0, so callers that treat the kinds alike still get
    // the return in force.
    EXPECT_EQ(port.GetPlannedReturn(1), 0.06);
}

// A projection works with the entries' months as they stood when it created
// its effects: the next projection sees a moved retirement, and an entry
// moved by its setter or replaced counts at once.
TEST_F(YearlyStep, TheReturnInForceFollowsMovedEntryDates) {
    CTaxDefPort& port = TaxDeferred(1000, 0, 0, 0.05);
    EXPECT_TRUE(port.SetPlannedReturn(1, 0.08));
    // An entry applies from its own month on: May 2031 still has 5 %, June 2031 has 8 %.
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2031, 5)), 0.05);
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2031, 6)), 0.08);  // You Retire

    // Resetting drops the months kept from the last projection; without it December 2032 would
    // still count as after the retirement of June 2031 and give 8 %.
    port.ResetProjection();
    events.At(0).SetDate(CSDate(2033, 1));
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2032, 12)), 0.05);
    port.CreateEffects(kFirst, kLast);
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2032, 12)), 0.05);
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2033, 1)), 0.08);

    // The setter works in the middle of a projection, without a reset: 2035 falls back to 5 % as
    // soon as entry 1 starts in 2040.
    EXPECT_TRUE(port.SetPlannedDate(1, CSDate(2040, 1)));
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2035, 1)), 0.05);
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2040, 1)), 0.08);

    // Entries replaced by an assignment count at once too.
    CTaxDefPort other(port);
    EXPECT_TRUE(other.SetPlannedReturn(1, 0.10));
    // The months kept for the replaced entries must not outlive them: the new 10 % has to be found
    // at once.
    port = other;
    EXPECT_EQ(port.GetPlannedReturnAt(CSDate(2040, 1)), 0.10);
}

// The steps remember the months the entry they found last is in force for;
// an entry moved during the projection counts from the next step on, and
// the next projection finds the entries again.
TEST_F(YearlyStep, AStepTakesTheReturnOfAnEntryMovedDuringTheProjection) {
    CTaxDefPort& port = TaxDeferred(1000, 0, 0, 0.05);
    EXPECT_TRUE(port.SetPlannedReturn(1, 0.08));
    // The growth of a committed step in December of the year over the
    // balance it began with (no new money, nothing drawn).
    const auto rateOfStep = [&port](int year) {
        const double begin = port.GetBalances().preTax.Get();
        port.ProjectYear(CSDate(year, 12), 0.3, 0, 0, 0, 0, true);
        return Cell(port, CInvPort::kGains, port.GetYearCounter() - 1) / begin;
    };
    // The first year is only partly projected, so it is stepped past before growth is compared
    // with a yearly rate.
    port.ProjectYear(kYear1, 0.3, 0, 0, 0, 0, true);
    // Years may be skipped: the date of the step selects the return, while the counter selects the
    // cell, so 2030 is written to cell 1.
    EXPECT_DOUBLE_EQ(rateOfStep(2030), 0.05);
    EXPECT_DOUBLE_EQ(rateOfStep(2031), 0.08) << "entry 1 from You Retire, June 2031";
    EXPECT_TRUE(port.SetPlannedDate(1, CSDate(2040, 1)));
    // The step for 2031 had found entry 1 in force, so this one fails if the remembered months are
    // not discarded when the entry moves.
    EXPECT_DOUBLE_EQ(rateOfStep(2032), 0.05);

    // After the reset the counter starts again, so the cell index in the lambda matches the new
    // effects.
    port.ResetProjection();
    port.CreateEffects(kFirst, kLast);
    port.ProjectYear(kYear1, 0.3, 0, 0, 0, 0, true);
    EXPECT_DOUBLE_EQ(rateOfStep(2039), 0.05);
    EXPECT_DOUBLE_EQ(rateOfStep(2040), 0.08);
    EXPECT_DOUBLE_EQ(rateOfStep(2041), 0.08);
}

// The steps write the effects they created through cells found once; once
// the effects have gone to the plan, a step no longer reaches the flows.
TEST_F(YearlyStep, AfterTheReleaseAStepLeavesThePlansFlowsAlone) {
    CTaxablePort& port = Taxable(100000, 60000, 0.05);
    port.ProjectYear(kYear1, 0.3, 0, 10000, true);
    port.ReleaseEffects(plan);
    // The figures are copied out of the plan's inflow and outflow lists, so the two calls compare
    // states and not the same live cells.
    const auto flowCells = [this] {
        std::vector<double> cells;
        for (const CEffectA* list : {&plan.GetInflowList(), &plan.GetOutflowList()})
            for (int i = 0; i < list->GetSize(); ++i)
                for (CCell cell : list->GetEffect(i)->Cells()) cells.push_back(cell.Get());
        return cells;
    };
    const std::vector<double> filed = flowCells();
    // Without this check two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(filed.empty());
    // This step draws 10,000 and would write tax and withdrawals if it still held the cells that
    // now belong to the plan.
    port.ProjectYear(kYear2, 0.3, 0, 10000, true);
    EXPECT_EQ(flowCells(), filed);
}

// What a step must leave alone when it only sizes a withdrawal.
struct Snapshot {
    double value;
    double other1;
    double other2;
    double other3;
    int16_t counter;
    bool firstYear;
    std::vector<double> cells;
    bool operator==(const Snapshot&) const = default;
};

// The caller supplies the balances of its own kind, since the common base offers only the value,
// the counter and the effects; the cells of the flows and of the value effect are added here.
Snapshot Take(const CInvPort& port, double other1, double other2, double other3) {
    Snapshot snapshot{port.GetValue().Get(), other1, other2, other3, port.GetYearCounter(), port.IsFirstYear(), {}};
    for (int flow = 0; flow < CInvPort::kFlowCount; ++flow)
        for (CCell cell : port.GetFlowEffect(static_cast<CInvPort::Flow>(flow))->Cells())
            snapshot.cells.push_back(cell.Get());
    for (CCell cell : port.GetValueEffect()->Cells()) snapshot.cells.push_back(cell.Get());
    return snapshot;
}

TEST_F(YearlyStep, WithoutCommitAStepAnswersTheSameAndChangesNothing) {
    struct Kind {
        const char* name;
        std::function<CInvPort&()> make;
        std::function<CCell(CInvPort&, bool)> step;
        std::function<Snapshot(CInvPort&)> snapshot;
    };
    // A row builds one kind and casts to that same kind in its functions, so the static casts hold
    // only while the functions of a row stay together.
    const Kind kinds[] = {
        {"taxable", [&]() -> CInvPort& { return Taxable(100000, 60000, 0.05); },
         [](CInvPort& p, bool commit) {
             return static_cast<CTaxablePort&>(p).ProjectYear(kYear1, 0.3, 4000, 15000, commit);
         },
         [](CInvPort& p) {
             const auto& port = static_cast<CTaxablePort&>(p);
             return Take(port, port.GetCostBasis().Get(), 0, 0);
         }},
        {"tax-deferred", [&]() -> CInvPort& { return TaxDeferred(50000, 10000, 8000, 0.05); },
         [](CInvPort& p, bool commit) {
             return static_cast<CTaxDefPort&>(p).ProjectYear(kYear1, 0.25, 3000, 1000, 15000, 2000, commit);
         },
         [](CInvPort& p) {
             const auto& b = static_cast<CTaxDefPort&>(p).GetBalances();
             return Take(p, b.preTax.Get(), b.afterTax.Get(), b.afterTaxBasis.Get());
         }},
        {"child", [&]() -> CInvPort& { return Child(20000, 0.05); },
         [](CInvPort& p, bool commit) {
             // The child is asked for 25,000, more than its 20,000 and the new money can cover, so
             // sizing is also tested where the balance runs out.
             return static_cast<CChildPort&>(p).ProjectYear(kYear1, 0.3, 500, 1000, 25000, 0, commit);
         },
         [](CInvPort& p) {
             const auto& port = static_cast<CChildPort&>(p);
             return Take(p, port.GetTaxedPart().Get(), port.GetContributionPart().Get(),
                         port.GetContributionBasis().Get());
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CInvPort& port = kind.make();
        const Snapshot before = kind.snapshot(port);
        // Two sizing calls and then the committed step must give the same answer: the first may
        // leave no trace that shifts the second, and a caller may rely on the sized figure.
        const CCell sized = kind.step(port, false);
        EXPECT_EQ(kind.snapshot(port), before);
        EXPECT_EQ(kind.step(port, false), sized);
        EXPECT_EQ(kind.step(port, true), sized);
        // The committed step has to change the snapshot; otherwise the equality above could pass
        // because the snapshot misses what a step changes.
        EXPECT_NE(kind.snapshot(port), before);
        EXPECT_GT(sized, 0.0);
    }
}

// The goals reach each kind through the plan's portfolio interfaces alone,
// and only the interfaces of its own kind.
TEST_F(YearlyStep, ThePlanReachesEveryKindThroughItsOwnInterfaces) {
    CTaxablePort& taxable = Taxable(100000, 60000);
    CTaxDefPort& deferred = TaxDeferred(70000, 10000, 5000);
    CChildPort& child = Child(20000);
    // The cast functions answer null for a portfolio of another kind, so callers can test the
    // result instead of asking for the class.
    for (CEffGen* port : std::initializer_list<CEffGen*>{&taxable, &deferred, &child}) {
        SCOPED_TRACE(port->GetName());
        ASSERT_NE(AsPlanPortfolio(port), nullptr);
        EXPECT_EQ(AsTaxablePortfolio(port) != nullptr, port == &taxable);
        EXPECT_EQ(AsTaxDefPortfolio(port) != nullptr, port == &deferred);
        EXPECT_EQ(AsChildPortfolio(port) != nullptr, port == &child);
        EXPECT_EQ(AsPlanPortfolio(port)->GetValue(), static_cast<CInvPort*>(port)->GetValue());
    }
    // A plain portfolio has no yearly steps and is therefore not offered through the common
    // interface either.
    CPort plain("Plain", CFlagSet());
    EXPECT_EQ(AsPlanPortfolio(&plain), nullptr);

    // The interface must lead to the same step as a direct call, hence the figures of the gross-up
    // test: 10,000 delivered and a basis of 53,181.82.
    EXPECT_NEAR(AsTaxablePortfolio(&taxable)->ProjectYear(kYear1, 0.3, 0, 10000, true).Get(), 10000, 1e-9);
    EXPECT_NEAR(taxable.GetCostBasis().Get(), 53181.82, 0.005);
    EXPECT_NEAR(AsTaxDefPortfolio(&deferred)->CashOut(0.3).Get(), 56000, 1e-9);
    EXPECT_EQ(AsChildPortfolio(&child)->GetChildName(), "Sam");

    CPlanPortfolio& common = *AsPlanPortfolio(&taxable);
    common.ReleaseEffects(plan);
    // The step left 100,000 - 11,363.64 = 88,636.36, which is filed without the cents. The
    // projection must be released before this value is read.
    EXPECT_EQ(common.ValueAt(kYear1), 88636.0) << "the filed value, in whole dollars";
    common.ResetProjection();
    EXPECT_EQ(common.ValueAt(kYear1), 0.0) << "the reset forgets the projection";
}

TEST_F(YearlyStep, OrphanChildPortfoliosAreForgottenAndDeleted) {
    CTaxablePort& taxable = Make<CTaxablePort>("Your taxable", 0.08, CSDate::EventDate14());
    CChildPort& funded = Make<CChildPort>(0.08, "Sam");
    // The address is kept for comparison only; the object is deleted by the call below and may not
    // be used through it.
    const CEffGen* orphan = &Make<CChildPort>(0.08, "Alex");
    // Only Sam's portfolio is funded. The taxable one is not in this list either and still stays,
    // because the clean-up concerns child portfolios alone.
    plan.funded = {&funded};
    RemoveOrphanChildPorts();
    ASSERT_EQ(plan.portfolios.GetSize(), 2);
    EXPECT_EQ(plan.portfolios.GetGenerator(0), &taxable);
    EXPECT_EQ(plan.portfolios.GetGenerator(1), &funded);
    // The plan is told about the removed portfolio, and about no other, so it can drop what refers
    // to it.
    EXPECT_EQ(plan.forgotten, std::vector<const CEffGen*>{orphan});
}

}  // namespace
