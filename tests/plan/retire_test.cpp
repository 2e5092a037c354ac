/*
 * Drives the retirement goal through whole projection passes and checks what it asks of the
 * portfolios and leaves in the plan. A pass is BuildEffects, then ProcessYear for each year in
 * order, then FinishProjection where the test needs the pass closed. The fixture's document
 * supplies event dates, tax rates, effects and the cash flow, and its factories make fake
 * portfolios that record every request as a step. Tests therefore read their results from those
 * steps, from the year's cash-flow cell, from the year flags and from the plan status. The
 * document and flags outlive a single goal, so tests that loop clear whatever the previous round
 * left behind.
 */
#include "plan/retire.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/archive_block.h"
#include "core/effect.h"
#include "core/kind_sets.h"
#include "core/year_flags.h"
#include "fake_accounts.h"
#include "plan/college_exp.h"
#include "plan_fixture.h"
#include "platform/base/archive_exception.h"
#include "tests/core/archive_test_util.h"

namespace {

// A single constant rate for every index. At 0.25 a year's discount is 1 / 1.25 = 0.8, which keeps
// the expected present values short: two years on, 1,000 counts as 640.
class Inflation : public CNamedRateSource {
public:
    int GetCount() const override { return 1; }
    std::string GetName(int) const override { return "Inflation"; }
    CCell GetRate(int) const override { return 0.25; }
};

// Today 1/2024. The people were born 1/1965 and 1/1967; the first dies in
// 12/2060, the spouse in 12/2062, which ends the plan. Portfolios are fakes
// without growth: the taxable ones pay new money then value untaxed, the
// tax-deferred ones pay their balance net of the tax rate.
class Retire : public PlanTest {
protected:
    // The rates and both factories have to be in place before MakePlan, because creating the goal
    // makes its portfolios through them. The document keeps only the address of the fixture's rate
    // source.
    Retire() {
        doc.rates = &inflation;
        doc.taxablePortFactory = [](const std::string& name, CCell rate, CSDate from) -> std::unique_ptr<CEffGen> {
            return std::make_unique<FakePortfolio>(name, rate, from);
        };
        doc.taxDefPortFactory = [](const std::string& name, CCell rate, CSDate from) -> std::unique_ptr<CEffGen> {
            return std::make_unique<FakeTaxDefPortfolio>(name, rate, from);
        };
        // The four rates all differ, so the tax rate recorded in a person's step tells both whose
        // it is and on which side of retirement the year fell. The joint portfolio takes the
        // average: 0.2 before both retirements, 0.25 after them.
        doc.rateSelfBefore = 0.25;
        doc.rateSelfAfter = 0.3;
        doc.rateSpouseBefore = 0.15;
        doc.rateSpouseAfter = 0.2;
        // The flags and the cash flow span the same years as the plan, so every year a test
        // processes has a cell in both.
        flags.SetRange(CSDate(2024, 1), CSDate(2062, 12));
        CCellA& cash = doc.GetSeries(DocSeries::CashFlow);
        cash.SetStart(CSDate(2024, 1));
        cash.SetEnd(CSDate(2062, 12));
    }

    // The plan's people (retired from the given months) and its goal, built.
    void MakePlan(bool spouse, CSDate youRetire, CSDate spouseRetire) {
        doc.info.SetHasSpouse(spouse ? 1 : 0);
        SetEvent(1, youRetire);
        SetEvent(2, spouseRetire);
        SetEvent(3, CSDate(2060, 12));
        SetEvent(4, CSDate(2062, 12));
        SetEvent(5, CSDate(2062, 12));
        SetEvent(7, CSDate(1965, 1));
        SetEvent(8, CSDate(1967, 1));
        // Event 14 holds the earlier retirement, and the spouse's date competes only in a couple.
        // With the first person at 1/2030 and the spouse at 1/2020 it is 1/2020 for a couple and
        // 1/2030 for a single person.
        SetEvent(14, spouse && spouseRetire < youRetire ? spouseRetire : youRetire);
        SetEvent(17, CSDate(2062, 12));
        // Creating the goal adds five more portfolios to the document each time, so a test that
        // calls this again empties the portfolio list first. Otherwise the old set would stay in
        // front of the new one.
        goal = CRetire::CreateDefault(doc, "Retirement");
    }
    // Events are numbered from 1 while the series of dates is indexed from 0. Moving a date does
    // not reach a pass already built; the next BuildEffects picks it up.
    void SetEvent(int k, CSDate date) { doc.eventDates.At(k - 1).SetDate(date); }
    // The series has one cell a year, so June stands for the whole year here and in the two
    // readers below.
    void SetCash(int year, double amount) { doc.GetSeries(DocSeries::CashFlow).SetAtDate(CSDate(year, 6), amount); }
    CCell Cash(int year) { return doc.GetSeries(DocSeries::CashFlow).GetAtDate(CSDate(year, 6)); }
    bool Flag(int year, int bit) const { return flags.TestBitAt(CSDate(year, 6), bit); }
    // A new plan whose goal funds 2024 from the joint portfolio (100,000)
    // with 10,000 of cash short, 4,000 of it the goal's education costs.
    void FundShortEducationYear(bool spouse, CSDate youRetire, CSDate spouseRetire) {
        // Portfolios and outflows of an earlier call are dropped, otherwise the education costs
        // would add up to 8,000 on the second call.
        doc.portfolios.RemoveAll();
        doc.GetOutflowList().RemoveAll();
        MakePlan(spouse, youRetire, spouseRetire);
        // The link to the goal is what makes this 4,000 one of the goal's own payments, which are
        // funded even before retirement. The generator stays the plan's default one.
        AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 4000.0, nullptr, goal.get());
        goal->BuildEffects(doc);
        Joint().value = 100000.0;
        SetCash(2024, -10000.0);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
    }

    // Index 0 is the first person's, 1 the spouse's and 2 the joint portfolio. The cast is
    // unchecked and holds because the fixture's factory makes nothing but FakePortfolio for the
    // taxable ones.
    FakePortfolio& Taxable(int which) const {
        CEffGen* ports[] = {goal->GetSelfTaxablePort(), goal->GetSpouseTaxablePort(), goal->GetJointTaxablePort()};
        return *static_cast<FakePortfolio*>(ports[which]);
    }
    FakePortfolio& SelfTaxable() const { return Taxable(0); }
    FakePortfolio& SpouseTaxable() const { return Taxable(1); }
    FakePortfolio& Joint() const { return Taxable(2); }
    // As with the taxable ones, the unchecked cast relies on the fixture's tax-deferred factory.
    FakeTaxDefPortfolio& SelfTaxDef() const { return *static_cast<FakeTaxDefPortfolio*>(goal->GetSelfTaxDefPort()); }
    FakeTaxDefPortfolio& SpouseTaxDef() const {
        return *static_cast<FakeTaxDefPortfolio*>(goal->GetSpouseTaxDefPort());
    }

    // An effect of the plan over 2024-2030, produced by the generator (the
    // plan's own unless given).
    CEffect* AddEffect(EffectList list, const CFlagSet& kinds, double perYear, CEffGen* counterpart,
                       CEffGen* link = nullptr, CEffGen* generator = nullptr) {
        // The list takes ownership, and the returned pointer is only a view of the effect: it is
        // good until the effect is removed from its list. Fill puts the same amount in every year,
        // so cell 0 is 2024 and cell 1 is 2025.
        auto effect = std::make_unique<CEffect>();
        effect->Create("Effect", kinds, CSDate(2024, 1), CSDate(2030, 12),
                       generator != nullptr ? generator : &doc.retirementGoal, counterpart, link);
        effect->Fill(perYear);
        CEffect* added = effect.get();
        doc.GetEffectList(list).Add(std::move(effect));
        return added;
    }

    // A child's portfolio of the plan, holding the value.
    FakeChildPortfolio& AddChildPortfolio(const std::string& child, double value) {
        // The reference is taken before ownership moves into the document. The object itself stays
        // where it is, so the reference remains good until the portfolio list is emptied.
        auto owned = std::make_unique<FakeChildPortfolio>(child);
        FakeChildPortfolio& port = *owned;
        doc.portfolios.Add(std::move(owned));
        port.value = value;
        return port;
    }
    // The child's college from 9/2024 at the cost a year.
    static std::unique_ptr<CCollegeExp> College(const std::string& student, double cost) {
        // The student's name is what pairs these costs with a child's portfolio, so it must equal
        // the name given to AddChildPortfolio. The caller owns the college and must keep it alive
        // while effects name it as their generator.
        auto college = std::make_unique<CCollegeExp>("College", CSDate(2024, 9), nullptr, nullptr, cost);
        college->SetStudentName(student);
        return college;
    }

    // The minimum-withdrawal table: from 71, divisor age 90, to 73.
    void InstallMinimumTable() {
        // Percentages are indexed from the first age, so 71 reads 0.0738, 72 reads 0.0748 and 73
        // reads 0.0758. The table is shared state that the goal's static factor function reads
        // too, so a change made by a test takes effect at once.
        MinDistribution& table = constants.minDistribution;
        table.firstAge = 71;
        table.divisorAge = 90;
        table.lastAge = 73;
        table.pct.SetAtGrow(0, 0.0738);
        table.pct.SetAtGrow(1, 0.0748);
        table.pct.SetAtGrow(2, 0.0758);
    }

    // The document points at this object, so it has to exist for as long as passes run.
    Inflation inflation;
    // Handed to each ProcessYear, which raises bits in the cells of the year it works on. Bits
    // stay set across passes until a test clears them.
    CYearFlagsA flags;
    // Null until MakePlan runs. The goal refers to the portfolios, while the document's list owns
    // them.
    std::unique_ptr<CRetire> goal;
};

// The order in the document is fixed: the three taxable portfolios at 0 to 2 with the joint one
// last, then the two tax-deferred ones at 3 and 4.
TEST_F(Retire, ANewGoalMakesFivePortfoliosAndRunsFromTodayToTheEndOfThePlan) {
    MakePlan(true, CSDate(2030, 1), CSDate(2032, 1));
    ASSERT_EQ(doc.portfolios.GetSize(), 5);
    EXPECT_EQ(doc.portfolios.GetGenerator(3), goal->GetSelfTaxDefPort());
    EXPECT_EQ(doc.portfolios.GetGenerator(4), goal->GetSpouseTaxDefPort());
    EXPECT_EQ(SelfTaxDef().GetName(), "Your Tax-deferred");
    EXPECT_EQ(SpouseTaxDef().GetName(), "Spouse Tax-deferred");
    // Raw values are compared because the start must stay tied to the retirement event. A
    // portfolio started at the fixed month 1/2030 would not follow a later change of the
    // retirement date.
    EXPECT_EQ(SelfTaxDef().from.GetRaw(), CSDate::YouRetire().GetRaw());
    EXPECT_EQ(SpouseTaxDef().from.GetRaw(), CSDate::SpouseRetire().GetRaw());
    EXPECT_DOUBLE_EQ(SpouseTaxDef().rate.Get(), 0.08);
    // The two kind sets differ in a single bit, 4 for the first person and 5 for the spouse. The
    // same pair of bits tells whose an employer's contribution is in the building test below.
    EXPECT_EQ(SelfTaxDef().GetKinds(), CFlagSet::Of({0, 1, 4, 9}));
    EXPECT_EQ(SpouseTaxDef().GetKinds(), CFlagSet::Of({0, 1, 5, 9}));
    EXPECT_EQ(goal->GetKinds(), EffKindsRetirementGoal());
    EXPECT_EQ(goal->GetName(), "Retirement");
    EXPECT_EQ(goal->GetStartDate().GetRaw(), CSDate(2024, 1).GetRaw());
    EXPECT_EQ(goal->GetEndDate().GetRaw(), CSDate::EndOfPlan().GetRaw());

    // Copying the goal must not go through the factories again, hence the second count of five at
    // the end.
    const CRetire copy(*goal);
    EXPECT_EQ(copy.GetSpouseTaxDefPort(), goal->GetSpouseTaxDefPort()) << "a copy shares the portfolios";
    EXPECT_EQ(copy.GetJointTaxablePort(), goal->GetJointTaxablePort());
    EXPECT_EQ(doc.portfolios.GetSize(), 5);
}

TEST_F(Retire, StorageKeepsThePortfolioReferencesAndRefusesDamage) {
    MakePlan(true, CSDate(2030, 1), CSDate(2032, 1));
    // The portfolios are written before the goal in the same archive. The goal's pointers then go
    // out as references to objects already stored, and reading in the same order gives back the
    // very objects of the loaded list.
    const auto store = [&](CRetire& written) {
        return StoreBytes([&](CArchive& ar) {
            doc.portfolios.Serialize(ar);
            written.Serialize(ar);
        });
    };
    // Taken while the kinds are still intact, as the bytes the later round trip must reproduce.
    // The store after it writes a portfolio whose kinds were emptied.
    const Bytes bytes = store(*goal);
    CEffGenA portfolios;
    CRetire loaded;
    const auto load = [&](const Bytes& from) {
        // The same list and goal are loaded several times, so the portfolios of the previous load
        // are dropped before reading more.
        portfolios.RemoveAll();
        LoadBytes(from, [&](CArchive& ar) {
            portfolios.Serialize(ar);
            loaded.Serialize(ar);
        });
    };
    // Whatever kinds the portfolios were stored with, reading gives each its owner's.
    SelfTaxDef().SetKinds(CFlagSet());
    load(store(*goal));
    // Compared by address: the goal must point into the loaded list and not at portfolios of its
    // own or at those of the original plan.
    EXPECT_EQ(loaded.GetSelfTaxDefPort(), portfolios.GetGenerator(3));
    EXPECT_EQ(loaded.GetSpouseTaxDefPort(), portfolios.GetGenerator(4));
    EXPECT_EQ(loaded.GetJointTaxablePort(), portfolios.GetGenerator(2));
    EXPECT_EQ(loaded.GetSelfTaxDefPort()->GetKinds(), CFlagSet::Of({0, 1, 4, 9}));

    // Loading the intact bytes and storing the result again must give the same bytes, so nothing
    // is lost or added on the way.
    load(bytes);
    EXPECT_TRUE(SameBytes(StoreBytes([&](CArchive& ar) {
                              portfolios.Serialize(ar);
                              loaded.Serialize(ar);
                          }),
                          bytes));

    // Three bytes short, the data ends inside the last thing written, and reading must throw
    // instead of returning a half-filled goal.
    const Bytes cut(bytes.begin(), bytes.end() - 3);
    EXPECT_THROW(load(cut), CArchiveException);

    // A taxable portfolio where a tax-deferred one belongs.
    const Bytes wrong = StoreBytes([&](CArchive& ar) {
        // Written by hand in the goal's own layout: the versioned block, the base goal, then the
        // first person's and the spouse's tax-deferred references. Only the first reference is of
        // the wrong class, so the failure can come from nothing else.
        doc.portfolios.Serialize(ar);
        CArchiveBlock block(ar, CRetire::kVersion, RUNTIME_CLASS(CRetire));
        goal->CGoal::Serialize(ar);
        ar.WriteObject(goal->GetJointTaxablePort());
        ar.WriteObject(nullptr);
    });
    // A plain try block is used because the test needs the exception's cause as well as its type.
    try {
        load(wrong);
        ADD_FAILURE() << "a taxable portfolio was read as a tax-deferred one";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

TEST_F(Retire, BuildingSumsTheTaxDeferredDepositsAndStartsThePass) {
    // No spouse, so everything filed for the spouse below must be left out of the sums.
    MakePlan(false, CSDate(2030, 1), CSDate(2032, 1));
    CEffGen* self = goal->GetSelfTaxDefPort();
    // Outflows are sorted by the portfolio they go into and by their kinds: the set with bits 4, 6
    // and 10 counts as the person's own deposit, the one with 7 and 18 as another deposit.
    AddEffect(EffectList::Outflows, CFlagSet::Of({1, 4, 6, 10}), 1000.0, self);
    AddEffect(EffectList::Outflows, CFlagSet::Of({1, 7, 18}), 200.0, self);
    AddEffect(EffectList::Outflows, CFlagSet::Of({1, 6, 10}), 50.0, goal->GetSpouseTaxDefPort());
    // Employer contributions here name no portfolio, so the owner bit alone assigns them. The 300
    // with bit 4 is the first person's; the 30 with bit 5 must not turn it into 330.
    AddEffect(EffectList::Inflows, CFlagSet::Of({0, 4, 7, 28}), 300.0, nullptr);
    AddEffect(EffectList::Inflows, CFlagSet::Of({0, 5, 7, 28}), 30.0, nullptr);
    goal->BuildEffects(doc);

    EXPECT_EQ(SelfTaxDef().ownerDates.first.GetRaw(), CSDate(1965, 1).GetRaw());
    EXPECT_EQ(SelfTaxDef().ownerDates.second.GetRaw(), CSDate(2060, 12).GetRaw());
    ASSERT_EQ(SelfTaxDef().created.size(), 1u);
    EXPECT_EQ(SelfTaxDef().created[0].first.GetRaw(), CSDate(2024, 1).GetRaw());
    EXPECT_TRUE(SpouseTaxDef().created.empty()) << "no spouse";
    const CSDate y(2025, 6);
    EXPECT_DOUBLE_EQ(goal->GetSelfOwnDeposits().GetAtDate(y).Get(), 1000.0);
    EXPECT_DOUBLE_EQ(goal->GetSelfOtherDeposits().GetAtDate(y).Get(), 200.0);
    EXPECT_DOUBLE_EQ(goal->GetSelfEmployerContributions().GetAtDate(y).Get(), 300.0);
    EXPECT_TRUE(goal->GetSpouseOwnDeposits().IsEmpty());

    // The build prepares an empty effect for minimum withdrawals that exceed the need. The goal
    // holds it during the pass, and ProcessYear adds to it year by year.
    const CEffect* excess = goal->GetExcessEffect();
    ASSERT_NE(excess, nullptr);
    EXPECT_EQ(excess->GetName(), "Excess minimum distribution");
    EXPECT_EQ(excess->GetKinds(), EffKindsInvestMinDistribution());
    EXPECT_EQ(excess->GetCounterpart(), goal->GetJointTaxablePort());
    EXPECT_EQ(excess->GetStart().GetRaw(), CSDate(2024, 1).GetRaw());
    EXPECT_EQ(goal->GetYearIndex(), 0);
    EXPECT_DOUBLE_EQ(goal->GetResourceTotal().Get(), 0.0);

    // Filled only after the build, to show that the total follows the present balances: 800 + 200
    // = 1,000, and one year at 0.25 makes it 1,250.
    SelfTaxDef().value = 800.0;
    Joint().value = 200.0;
    EXPECT_DOUBLE_EQ(goal->GetResourceTotal().Get(), 1250.0) << "1,000 in the dollars before the first year";
}

TEST_F(Retire, MinimumWithdrawalFactorsByAge) {
    InstallMinimumTable();
    struct Case {
        int age;
        double factor;
    };
    // Below the table the factor is 1 / (90 - age), so 60 gives 1/30 and 70 gives 1/20. From 71 to
    // 73 the table's own percentages apply, and every later age keeps the last one, as 95 does.
    for (const Case& c : {Case{60, 1.0 / 30}, Case{70, 1.0 / 20}, Case{71, 0.0738}, Case{72, 0.0748}, Case{73, 0.0758},
                          Case{95, 0.0758}})
        EXPECT_DOUBLE_EQ(CRetire::GetMinWithdrawalFactor(c.age).Get(), c.factor) << c.age;

    // A table whose divisor age is not above the age asks for everything.
    constants.minDistribution.divisorAge = 65;
    // Both ages lie below the table, so the divisor formula applies, with 65 - 65 = 0 and 65 - 68
    // = -3. Neither is usable as a divisor, and the factor becomes 1, the whole balance.
    EXPECT_DOUBLE_EQ(CRetire::GetMinWithdrawalFactor(65).Get(), 1.0);
    EXPECT_DOUBLE_EQ(CRetire::GetMinWithdrawalFactor(68).Get(), 1.0);
}

TEST_F(Retire, ACoupleDrawsItsMinimumByTheYoungerAgeWhileTheYoungerOutlivesTheTable) {
    InstallMinimumTable();
    MakePlan(true, CSDate(2020, 1), CSDate(2020, 1));
    goal->BuildEffects(doc);
    // Ages are set on the fakes directly and need not agree with the birth dates in the events.
    // The ages pick the factor, while the birth and death events decide whether the younger person
    // lives long enough for the joint rule.
    SelfTaxDef().value = 100000.0;
    SelfTaxDef().ageMonths = 73 * 12;  // 72 at the end of the year
    SpouseTaxDef().value = 100000.0;
    SpouseTaxDef().ageMonths = 61 * 12;  // 60
    CRetire::MinWithdrawals minimum =
        goal->CalcMinWithdrawals(goal->GetSelfTaxDefPort(), goal->GetSpouseTaxDefPort(), 0.3, 0.2);
    // The spouse's death in 2062 comes long after the first person, born 1/1965, turns 71 in 2036,
    // so the younger age rules: 1 / (90 - 60) of 100,000 is 3,333.33, or 2,333.33 after tax at
    // 0.3.
    EXPECT_NEAR(minimum.self.Get(), 100000.0 / 30 * 0.7, 1e-6) << "by the spouse's age 60";
    EXPECT_DOUBLE_EQ(minimum.spouse.Get(), 0.0) << "the spouse is below the table";

    SetEvent(4, CSDate(2030, 12));  // the spouse dies before the first person turns 71
    // Called directly, outside a year's step, the calculation sees the moved date without another
    // build. The first person's own age 72 now applies: 7,480, or 5,236 after tax.
    minimum = goal->CalcMinWithdrawals(goal->GetSelfTaxDefPort(), goal->GetSpouseTaxDefPort(), 0.3, 0.2);
    EXPECT_NEAR(minimum.self.Get(), 0.0748 * 100000.0 * 0.7, 1e-6);
}

// The younger spouse's age in years (months / 12 - 1 at the year's end, never
// below 0) sizes the older one's minimum below the table: 1 / (90 - age).
TEST_F(Retire, TheYoungerAgeCountsWholeYearsBeforeTheYearsEnd) {
    InstallMinimumTable();
    MakePlan(true, CSDate(2020, 1), CSDate(2020, 1));
    goal->BuildEffects(doc);
    SelfTaxDef().value = 100000.0;
    SelfTaxDef().ageMonths = 73 * 12;
    struct Case {
        int spouseMonths;
        int years;
    };
    // Whole years come first and one is then taken off: 35 months are 2 years, less 1 is 1, and
    // the minimum is 100,000 / 89 x 0.7 = 786.52. Below 24 months the result is held at 0, which
    // gives 100,000 / 90. The negative age counts as 0 years and not as a death.
    for (const Case& c :
         {Case{-30, 0}, Case{1, 0}, Case{23, 0}, Case{24, 1}, Case{35, 1}, Case{36, 2}, Case{61 * 12, 60}}) {
        SCOPED_TRACE(c.spouseMonths);
        SpouseTaxDef().ageMonths = static_cast<int16_t>(c.spouseMonths);
        const CRetire::MinWithdrawals minimum =
            goal->CalcMinWithdrawals(goal->GetSelfTaxDefPort(), goal->GetSpouseTaxDefPort(), 0.3, 0.2);
        EXPECT_NEAR(minimum.self.Get(), 100000.0 / (90 - c.years) * 0.7, 1e-6);
    }
    // An age of 0 is a dead spouse's: the survivor draws by the own age 72.
    SpouseTaxDef().ageMonths = 0;
    const CRetire::MinWithdrawals widowed =
        goal->CalcMinWithdrawals(goal->GetSelfTaxDefPort(), goal->GetSpouseTaxDefPort(), 0.3, 0.2);
    EXPECT_NEAR(widowed.self.Get(), 0.0748 * 100000.0 * 0.7, 1e-6);
}

// The minimum is due from the year the owner's age in years (months / 12 - 1
// at the year's end) reaches the table's first age, whichever spouse is
// older.
TEST_F(Retire, TheMinimumIsDueFromTheTablesFirstAge) {
    InstallMinimumTable();
    struct Case {
        bool spouse;
        int selfMonths;
        int spouseMonths;
        double self;
        double other;
    };
    const double due = 0.0738 * 100000.0;
    // One month decides: 863 months are 71 whole years, less 1 is 70 and nothing is due, while 864
    // months give 71 and 7,380 before tax. That leaves 5,166 at the first person's 0.3 and 5,904
    // at the spouse's 0.2.
    for (const Case& c : {Case{false, 72 * 12 - 1, 0, 0.0, 0.0}, Case{false, 72 * 12, 0, due * 0.7, 0.0},
                          Case{true, 72 * 12 - 1, 72 * 12 - 1, 0.0, 0.0}, Case{true, 60 * 12, 72 * 12, 0.0, due * 0.8},
                          // A dead first person's 100,000 has passed to the spouse.
                          Case{true, 0, 72 * 12, 0.0, 2.0 * due * 0.8}}) {
        SCOPED_TRACE(testing::Message() << c.spouse << " " << c.selfMonths << " " << c.spouseMonths);
        doc.portfolios.RemoveAll();
        MakePlan(c.spouse, CSDate(2020, 1), CSDate(2020, 1));
        // The first person dies before the spouse reaches the table; a dead
        // one (age 0) died the year before.
        SetEvent(3, c.selfMonths == 0 ? CSDate(2023, 12) : CSDate(2030, 12));
        // The death has to be set before this call because the year steps with the dates the build
        // found. With the first person dying in 2030, the spouse, born 1/1967, reaches 71 only as
        // a survivor, so the first person's younger age does not lower the factor.
        goal->BuildEffects(doc);
        SelfTaxDef().value = 100000.0;
        SelfTaxDef().ageMonths = static_cast<int16_t>(c.selfMonths);
        SpouseTaxDef().value = 100000.0;
        SpouseTaxDef().ageMonths = static_cast<int16_t>(c.spouseMonths);
        // The need is larger than the largest minimum in the cases, 200,000 x 0.0738 x 0.8 =
        // 11,808, so no case has an excess.
        SetCash(2024, -20000.0);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        goal->FinishProjection(doc);
        ASSERT_FALSE(SelfTaxDef().steps.empty());
        // In a couple one portfolio may be asked twice, first for sizing and then for real, so the
        // last step is the one that counts.
        EXPECT_NEAR(SelfTaxDef().steps.back().minimum.Get(), c.self, 1e-6);
        if (c.spouse) {
            ASSERT_FALSE(SpouseTaxDef().steps.empty());
            EXPECT_NEAR(SpouseTaxDef().steps.back().minimum.Get(), c.other, 1e-6);
        }
    }
}

// One retired person with a minimum withdrawal of 0.0738 x 100,000 at 0.3:
// 5,166. A need of 3,000 leaves 2,166 beyond it, saved in the joint
// portfolio and recorded in the excess effect; the cash flow ends at 0.
TEST_F(Retire, MinimumWithdrawalsBeyondTheNeedGoToTheJointPortfolio) {
    InstallMinimumTable();
    MakePlan(false, CSDate(2020, 1), CSDate(2020, 1));
    goal->BuildEffects(doc);
    SelfTaxDef().value = 100000.0;
    SelfTaxDef().ageMonths = 72 * 12;
    SetCash(2024, -3000.0);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);

    // The joint portfolio is asked for nothing and handed the surplus as new money in the same
    // single step.
    ASSERT_EQ(Joint().steps.size(), 1u);
    EXPECT_DOUBLE_EQ(Joint().steps[0].wanted.Get(), 0.0);
    EXPECT_NEAR(Joint().steps[0].newMoney.Get(), 2166.0, 1e-6);
    ASSERT_EQ(SelfTaxDef().steps.size(), 1u);
    EXPECT_NEAR(SelfTaxDef().steps[0].minimum.Get(), 5166.0, 1e-6);
    // The minimum alone covers the need, so nothing is drawn from the plan on top of it.
    EXPECT_DOUBLE_EQ(SelfTaxDef().steps[0].extra.Get(), 0.0);
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
    EXPECT_NEAR(goal->GetExcessEffect()->GetAtOrZero(0).Get(), 2166.0, 1e-6);
    EXPECT_TRUE(Flag(2024, 19));
    EXPECT_EQ(doc.planStatus, 0);

    // Finishing moves the excess effect from the goal into the document's outflows, so the goal's
    // pointer is null afterwards and the effect has to be looked up by its kinds.
    goal->FinishProjection(doc);
    EXPECT_EQ(goal->GetExcessEffect(), nullptr);
    const CEffect* filed = FindEffect(doc.GetOutflowList(), EffKindsInvestMinDistribution());
    ASSERT_NE(filed, nullptr);
    EXPECT_NEAR(filed->GetAtOrZero(0).Get(), 2166.0, 1e-6);

    // A need above the minimum: no excess, and none is filed.
    doc.GetOutflowList().RemoveAll();
    // Now the need of 6,000 exceeds the minimum of 5,166 by 834. The outflows were emptied first,
    // since the effect filed by the first pass would otherwise be found again at the end.
    SelfTaxDef().value = 100000.0;
    SetCash(2024, -6000.0);
    goal->BuildEffects(doc);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
    goal->FinishProjection(doc);
    // An excess that stayed at zero for the whole pass is not filed.
    EXPECT_EQ(FindEffect(doc.GetOutflowList(), EffKindsInvestMinDistribution()), nullptr);
}

TEST_F(Retire, EqualTaxableBalancesDrawTheFirstPersonFirst) {
    struct Case {
        double self;
        double spouse;
        bool spouseFirst;
    };
    // The larger balance goes first and a tie goes to the first person. The empty pair covers the
    // split when there is no balance to divide by.
    for (const Case& c : {Case{50000.0, 50000.0, false}, Case{50000.0, 60000.0, true}, Case{0.0, 0.0, false}}) {
        SCOPED_TRACE(c.spouse);
        doc.portfolios.RemoveAll();
        MakePlan(true, CSDate(2020, 1), CSDate(2020, 1));
        goal->BuildEffects(doc);
        SelfTaxable().value = c.self;
        SpouseTaxable().value = c.spouse;
        SetCash(2024, -10000.0);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        FakePortfolio& first = c.spouseFirst ? SpouseTaxable() : SelfTaxable();
        FakePortfolio& second = c.spouseFirst ? SelfTaxable() : SpouseTaxable();
        // The portfolio that goes first is asked twice: once to see what its share would bring,
        // without changing it, and again for real after the other one has paid. The other commits
        // on its only call, so the final call can settle the amount still open.
        ASSERT_EQ(first.steps.size(), 2u);
        ASSERT_EQ(second.steps.size(), 1u);
        EXPECT_FALSE(first.steps[0].commit) << "sizing only";
        EXPECT_TRUE(second.steps[0].commit);
        EXPECT_TRUE(first.steps[1].commit);
        // Shares follow the balances: with 50,000 and 60,000 the spouse is first asked for 10,000
        // x 60 / 110 = 5,454.55. With both at zero the first person is asked for everything, which
        // avoids dividing by zero.
        const double share = c.self + c.spouse > 0.0 ? (c.spouseFirst ? c.spouse : c.self) / (c.self + c.spouse) : 1.0;
        EXPECT_DOUBLE_EQ(first.steps[0].wanted.Get(), share * 10000.0);
        EXPECT_DOUBLE_EQ(SelfTaxable().steps.back().taxRate.Get(), 0.3);
        EXPECT_DOUBLE_EQ(SpouseTaxable().steps.back().taxRate.Get(), 0.2);
        EXPECT_DOUBLE_EQ(Joint().steps[0].taxRate.Get(), 0.25) << "the joint portfolio at the average rate";
        // Empty portfolios pay nothing, so the last case leaves the year's shortfall as it was.
        EXPECT_NEAR(Cash(2024).Get(), c.self + c.spouse > 0.0 ? 0.0 : -10000.0, 1e-6);
    }
}

TEST_F(Retire, TheTaxDeferredSplitFollowsTheBalancesTheYearBeganWith) {
    struct Case {
        double self;
        double spouse;
        bool spouseFirst;
    };
    for (const Case& c : {Case{50000.0, 50000.0, false}, Case{30000.0, 70000.0, true}}) {
        SCOPED_TRACE(c.spouse);
        doc.portfolios.RemoveAll();
        MakePlan(true, CSDate(2020, 1), CSDate(2020, 1));
        goal->BuildEffects(doc);
        // Both need a living age here, because an age of 0 marks a dead owner and would change the
        // rate the plan is drawn at.
        SelfTaxDef().value = c.self;
        SelfTaxDef().ageMonths = 700;
        SpouseTaxDef().value = c.spouse;
        SpouseTaxDef().ageMonths = 680;
        SetCash(2024, -10000.0);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        FakeTaxDefPortfolio& first = c.spouseFirst ? SpouseTaxDef() : SelfTaxDef();
        FakeTaxDefPortfolio& second = c.spouseFirst ? SelfTaxDef() : SpouseTaxDef();
        // The same order of calls as for the taxable portfolios: size the first, commit the
        // second, commit the first.
        ASSERT_EQ(first.steps.size(), 2u);
        ASSERT_EQ(second.steps.size(), 1u);
        EXPECT_FALSE(first.steps[0].commit);
        EXPECT_TRUE(second.steps[0].commit);
        const double share = (c.spouseFirst ? c.spouse : c.self) / (c.self + c.spouse);
        // With 30,000 and 70,000 the spouse's plan is sized for 0.7 x 10,000 = 7,000.
        EXPECT_DOUBLE_EQ(first.steps[0].extra.Get(), share * 10000.0);
        EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
    }
}

TEST_F(Retire, ASinglePersonCommitsOnTheFirstCall) {
    MakePlan(false, CSDate(2020, 1), CSDate(2020, 1));
    goal->BuildEffects(doc);
    SelfTaxable().value = 4000.0;
    SelfTaxDef().value = 100000.0;
    SelfTaxDef().ageMonths = 700;
    SetCash(2024, -10000.0);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    // Without a second portfolio to balance against, no sizing call is needed, and the single
    // request is for the whole 10,000.
    ASSERT_EQ(SelfTaxable().steps.size(), 1u);
    EXPECT_TRUE(SelfTaxable().steps[0].commit);
    EXPECT_DOUBLE_EQ(SelfTaxable().steps[0].wanted.Get(), 10000.0);
    ASSERT_EQ(SelfTaxDef().steps.size(), 1u);
    EXPECT_TRUE(SelfTaxDef().steps[0].commit);
    // Taxable money goes first: its 4,000 is paid out in full, and the tax-deferred plan is asked
    // only for the 6,000 still missing.
    EXPECT_DOUBLE_EQ(SelfTaxDef().steps[0].extra.Get(), 6000.0);
    // The spouse's portfolios exist even in a single person's plan, but the year must not touch
    // them.
    EXPECT_TRUE(SpouseTaxable().steps.empty());
    EXPECT_TRUE(SpouseTaxDef().steps.empty());
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
}

// The spouse's retirement makes a year a retired one only in a couple: a
// single person's plan keeps funding only the goal's payments until the
// person retires, whatever date the spouse's retirement holds.
TEST_F(Retire, TheSpousesRetirementCountsOnlyInACouple) {
    for (bool spouse : {false, true}) {
        SCOPED_TRACE(spouse);
        // The spouse's date lies before 2024 and the first person's after it, so the result
        // depends on whether the spouse counts.
        FundShortEducationYear(spouse, CSDate(2030, 1), CSDate(2020, 1));
        ASSERT_EQ(Joint().steps.size(), 1u);
        EXPECT_DOUBLE_EQ(Joint().steps[0].wanted.Get(), spouse ? 10000.0 : 4000.0);
    }
}

// Before anyone retires only the goal's own payments are funded, unless the
// plan sells investments for shortfalls.
TEST_F(Retire, BeforeRetirementOnlyTheGoalPaymentsAreFundedUnlessInvestmentsAreSold) {
    for (bool sell : {false, true}) {
        SCOPED_TRACE(sell);
        // The status keeps the worst year seen and the flags keep their bits, so both are reset
        // for the second round. Without this its checks would read what the first one left.
        doc.planStatus = 0;
        doc.sellForShortfalls = sell;
        flags.SetBitAllYears(6, false);
        flags.SetBitAllYears(7, false);
        FundShortEducationYear(false, CSDate(2030, 1), CSDate(2030, 1));
        ASSERT_EQ(Joint().steps.size(), 1u);
        // Not selling funds just the 4,000 linked to the goal and leaves 6,000 of the shortfall
        // open; selling funds all 10,000.
        EXPECT_DOUBLE_EQ(Joint().steps[0].wanted.Get(), sell ? 10000.0 : 4000.0);
        // The joint portfolio takes the average of both people's rates before retirement, (0.25 +
        // 0.15) / 2 = 0.2, even though this plan has no spouse.
        EXPECT_DOUBLE_EQ(Joint().steps[0].taxRate.Get(), (0.25 + 0.15) / 2);
        EXPECT_NEAR(Cash(2024).Get(), sell ? 0.0 : -6000.0, 1e-6);
        EXPECT_EQ(Flag(2024, 7), sell) << "sold before retirement beyond the goal";
        EXPECT_TRUE(Flag(2024, 11));
        EXPECT_EQ(doc.planStatus, sell ? 0 : 1) << "a cash-flow problem before retirement";
        EXPECT_EQ(Flag(2024, 6), !sell);
    }
}

// Each pass of the same goal sells for shortfalls as the plan chooses when
// the pass runs.
TEST_F(Retire, EachPassSellsForShortfallsAsThePlanChoosesThen) {
    // One goal serves all three passes. The choice goes from off to on and back, so a value kept
    // from the first or second pass would give a wrong request later.
    MakePlan(false, CSDate(2030, 1), CSDate(2030, 1));
    AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 4000.0, nullptr, goal.get());
    for (bool sell : {false, true, false}) {
        SCOPED_TRACE(sell);
        doc.sellForShortfalls = sell;
        goal->BuildEffects(doc);
        // Refilled for each pass, because the pass before it drew on the balance.
        Joint().value = 100000.0;
        SetCash(2024, -10000.0);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        goal->FinishProjection(doc);
        ASSERT_FALSE(Joint().steps.empty());
        EXPECT_DOUBLE_EQ(Joint().steps.back().wanted.Get(), sell ? 10000.0 : 4000.0);
    }
    doc.GetOutflowList().RemoveAll();
}

// A pass steps with the event dates its build found: dates moved before the
// next build (retirement, a death that ends the younger-age rule, the last
// death) change the next pass.
TEST_F(Retire, EachPassTakesTheEventDatesItsBuildFinds) {
    InstallMinimumTable();
    MakePlan(true, CSDate(2030, 1), CSDate(2030, 1));
    AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 4000.0, nullptr, goal.get());
    // Balances, ages and the cash shortfall are set afresh after each build, so the passes differ
    // only in the event dates moved between them.
    const auto pass = [&] {
        goal->BuildEffects(doc);
        Joint().value = 100000.0;
        SelfTaxDef().value = 100000.0;
        SelfTaxDef().ageMonths = 73 * 12;  // 72 at the end of the year
        SpouseTaxDef().ageMonths = 61 * 12;
        SetCash(2024, -10000.0);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        goal->FinishProjection(doc);
    };

    // The joint portfolio is asked for the need less the minimum withdrawal.
    pass();
    // Retirement is still ahead, so the rate is 0.25: 3,333.33 less a quarter is 2,500. The goal's
    // 4,000 then needs only 1,500 from the joint portfolio.
    EXPECT_NEAR(SelfTaxDef().steps.back().minimum.Get(), 2500.0, 1e-6) << "100,000 / 30 by the spouse's age 60";
    EXPECT_NEAR(Joint().steps.back().wanted.Get(), 4000.0 - 2500.0, 1e-6) << "before retirement only the goal";

    // Both retirements and the earlier of the two, event 14, move together to keep the dates
    // consistent. The goal is not made again; the build inside the pass is what picks them up.
    SetEvent(1, CSDate(2020, 1));
    SetEvent(2, CSDate(2020, 1));
    SetEvent(14, CSDate(2020, 1));
    SetEvent(4, CSDate(2030, 12));  // the spouse dies before the first person turns 71
    pass();
    EXPECT_NEAR(SelfTaxDef().steps.back().minimum.Get(), 5236.0, 1e-6) << "0.0748 x 100,000 x 0.7 by the own age 72";
    // Now the whole 10,000 is funded, and after the larger minimum of 5,236 the joint portfolio is
    // asked for 4,764.
    EXPECT_NEAR(Joint().steps.back().wanted.Get(), 10000.0 - 5236.0, 1e-6) << "retired: the whole shortfall";

    // With the last death in 12/2023 the year 2024 lies after the plan's people, so the plan is
    // emptied and no longer drawn by a minimum.
    SetEvent(17, CSDate(2023, 12));
    pass();
    EXPECT_DOUBLE_EQ(SelfTaxDef().value.Get(), 0.0) << "cashed out after the last death";
}

// Each pass reads the series of the years its build summed and the cash
// flow as the pass finds it: a second pass whose deposits and cash flow begin
// two years earlier reads and settles each year's own cell.
TEST_F(Retire, EachPassReadsTheYearsOfItsOwnSeries) {
    MakePlan(false, CSDate(2020, 1), CSDate(2020, 1));
    CEffGen* self = goal->GetSelfTaxDefPort();
    const CFlagSet own = CFlagSet::Of({1, 4, 6, 10});
    AddEffect(EffectList::Outflows, own, 1000.0, self);
    // The cash cell is written by date, so it stays the one for 2024 even after the series has
    // been given an earlier start.
    const auto pass = [&] {
        goal->BuildEffects(doc);
        SelfTaxable().value = 100000.0;
        SetCash(2024, -3000.0);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        goal->FinishProjection(doc);
    };
    pass();
    EXPECT_DOUBLE_EQ(SelfTaxDef().steps.back().ownDeposits.Get(), 1000.0);
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);

    auto early = std::make_unique<CEffect>();
    // Starting in 2022, this deposit makes the summed series begin two years earlier, which moves
    // 2024 from cell 0 to cell 2. Reading by the old position would find 500 instead of 1,000 +
    // 500.
    early->Create("Effect", own, CSDate(2022, 1), CSDate(2030, 12), &doc.retirementGoal, self, nullptr);
    early->Fill(500.0);
    doc.GetOutflowList().Add(std::move(early));
    CCellA& cash = doc.GetSeries(DocSeries::CashFlow);
    // The cash flow gets the same earlier start, and the marks 7 and 8 in its first two cells show
    // whether the pass writes to a year it was not asked to process.
    cash.SetStart(CSDate(2022, 1));
    cash.SetAt(0, 7.0);
    cash.SetAt(1, 8.0);
    pass();
    EXPECT_DOUBLE_EQ(SelfTaxDef().steps.back().ownDeposits.Get(), 1500.0) << "2024, not the series' first year";
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(cash[0].Get(), 7.0);
    EXPECT_DOUBLE_EQ(cash[1].Get(), 8.0);
    doc.GetOutflowList().RemoveAll();
}

// From the year after a death, what the dead one's portfolios hold passes to
// the survivor's of the same kind; nothing passes in the year of the death,
// and without a spouse the portfolios stay with the estate.
TEST_F(Retire, ADeadSpousesPortfoliosPassToTheSurvivorsTheYearAfter) {
    struct Case {
        const char* why;
        bool spouse;
        CSDate selfDeath;
        CSDate spouseDeath;
        bool selfPasses;
        bool spousePasses;
    };
    // The year processed is 2024, so deaths in 3/2023 and 12/2023 both count as last year, while
    // one in 1/2024 is still this year. The last case has the first person dead but nobody to
    // inherit.
    for (const Case& c : {Case{"first person died last year", true, CSDate(2023, 12), CSDate(2062, 12), true, false},
                          Case{"spouse died last year", true, CSDate(2060, 12), CSDate(2023, 3), false, true},
                          Case{"first person dies this year", true, CSDate(2024, 1), CSDate(2062, 12), false, false},
                          Case{"no spouse to pass to", false, CSDate(2023, 12), CSDate(2062, 12), false, false}}) {
        SCOPED_TRACE(c.why);
        doc.portfolios.RemoveAll();
        MakePlan(c.spouse, CSDate(2020, 1), CSDate(2020, 1));
        SetEvent(3, c.selfDeath);
        SetEvent(4, c.spouseDeath);
        goal->BuildEffects(doc);
        SelfTaxable().value = 40000.0;
        SpouseTaxable().value = 10000.0;
        SelfTaxDef().value = 300000.0;
        SpouseTaxDef().value = 100000.0;
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        goal->FinishProjection(doc);
        // Taxable passes to taxable and tax-deferred to tax-deferred, so the plan keeps its tax
        // treatment in the survivor's hands.
        EXPECT_EQ(SelfTaxable().passedTo, c.selfPasses ? goal->GetSpouseTaxablePort() : nullptr);
        EXPECT_EQ(SelfTaxDef().passedTo, c.selfPasses ? goal->GetSpouseTaxDefPort() : nullptr);
        EXPECT_EQ(SpouseTaxable().passedTo, c.spousePasses ? goal->GetSelfTaxablePort() : nullptr);
        EXPECT_EQ(SpouseTaxDef().passedTo, c.spousePasses ? goal->GetSelfTaxDefPort() : nullptr);
        const bool passed = c.selfPasses || c.spousePasses;
        // The money only changes place: 40,000 and 10,000 are together 50,000 in every case, all
        // with the survivor once something has passed.
        EXPECT_EQ(SelfTaxable().value + SpouseTaxable().value, 50000.0);
        EXPECT_EQ((c.selfPasses ? SpouseTaxable() : SelfTaxable()).value, passed ? 50000.0 : 40000.0);
    }
}

TEST_F(Retire, AfterTheLastDeathThePlansAreCashedIntoTheTaxablePortfoliosFirst) {
    MakePlan(true, CSDate(2020, 1), CSDate(2020, 1));
    // The last death lies before the year processed, which is what triggers the cash-out, and it
    // must be set before the build.
    SetEvent(17, CSDate(2023, 12));
    goal->BuildEffects(doc);
    SelfTaxDef().value = 100000.0;
    SpouseTaxDef().value = 50000.0;
    SetCash(2024, -10000.0);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    EXPECT_DOUBLE_EQ(SelfTaxDef().value.Get(), 0.0);
    EXPECT_DOUBLE_EQ(SpouseTaxDef().value.Get(), 0.0);
    // 70,000 and 40,000 net of tax; the year's 10,000 split by those balances.
    EXPECT_NEAR((SelfTaxable().value + SpouseTaxable().value).Get(), 100000.0, 1e-6);
    // The cash-out must come before the taxable draw: both taxable portfolios start out empty, and
    // only the 70,000 and 40,000 they receive give the split, 10,000 x 70 / 110 = 6,363.64.
    EXPECT_NEAR(SelfTaxable().steps[0].wanted.Get(), 10000.0 * 70.0 / 110.0, 1e-6);
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
}

TEST_F(Retire, ADeadFirstPersonsPlanIsDrawnAtTheSpousesRate) {
    MakePlan(true, CSDate(2020, 1), CSDate(2020, 1));
    goal->BuildEffects(doc);
    SelfTaxDef().value = 100000.0;
    // Age 0 marks the first person as dead while the death event still says 2060. The balance
    // therefore stays in this plan, and what is tested is the rate it is drawn at.
    SelfTaxDef().ageMonths = 0;
    SpouseTaxDef().ageMonths = 700;
    SetCash(2024, -10000.0);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    // Every step is checked, the sizing one included, since an amount sized at another rate would
    // not match the one drawn.
    for (const FakeTaxDefPortfolio::Step& step : SelfTaxDef().steps) EXPECT_DOUBLE_EQ(step.taxRate.Get(), 0.2);
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
}

// The status of a year left short: before the first retirement 2 when part
// of the need is unmet (4 when investments are sold), 1 when the need was
// met; from it on 4. A shortfall under 1.0 changes nothing.
TEST_F(Retire, AYearLeftShortRaisesThePlanStatus) {
    struct Case {
        int retire;
        bool sell;
        double cash;
        int status;
    };
    // No portfolio is given money, so each shortfall stays open in full. The last two cases fix
    // the threshold: 0.5 is ignored, while exactly 1.0 already counts.
    for (const Case& c : {Case{2030, false, -10000.0, 2}, Case{2030, true, -10000.0, 4}, Case{2020, false, -10000.0, 4},
                          Case{2020, false, -0.5, 0}, Case{2020, false, -1.0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.retire << " " << c.sell << " " << c.cash);
        doc.portfolios.RemoveAll();
        doc.GetOutflowList().RemoveAll();
        // Status, its date and bit 4 carry over from case to case, and a leftover 4 would hide the
        // lower status a later case expects.
        doc.planStatus = 0;
        doc.statusDate = CSDate();
        doc.sellForShortfalls = c.sell;
        flags.SetBitAllYears(4, false);
        MakePlan(false, CSDate(c.retire, 1), CSDate(c.retire, 1));
        AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 4000.0, nullptr, goal.get());
        goal->BuildEffects(doc);
        SetCash(2024, c.cash);
        goal->ProcessYear(doc, CSDate(2024, 1), flags);
        EXPECT_EQ(doc.planStatus, c.status);
        EXPECT_EQ(Flag(2024, 4), c.status != 0);
        if (c.status != 0) {
            // The status is dated to the last month of the failing year, and its amount is the
            // shortfall as a positive number.
            EXPECT_EQ(doc.statusDate.GetRaw(), CSDate(2024, 12).GetRaw());
            EXPECT_DOUBLE_EQ(doc.statusAmount.Get(), -c.cash);
            EXPECT_TRUE(Flag(2024, 5)) << "the goal's payments were not met";
        }
        // Only a year that ends with status 4 enters the total, which keeps the negative sign of
        // the cash flow.
        EXPECT_DOUBLE_EQ(goal->GetShortfallTotal().Get(), c.status == 4 ? c.cash : 0.0);
    }
}

TEST_F(Retire, TheShortfallTotalDiscountsEachFailingYearAndStartsAgainWithEveryBuild) {
    MakePlan(false, CSDate(2020, 1), CSDate(2020, 1));
    goal->BuildEffects(doc);
    SetCash(2024, -1000.0);
    SetCash(2025, 50.0);
    SetCash(2026, -1000.0);
    // The years must run in order, because each call moves the goal's discount on by one year
    // whether or not the year falls short.
    for (int year = 2024; year <= 2026; ++year) goal->ProcessYear(doc, CSDate(year, 1), flags);
    // The first year counts in full, the surplus of 2025 adds nothing and does not offset the
    // others, and 2026 is discounted twice: -1,000 - 640 = -1,640.
    EXPECT_DOUBLE_EQ(goal->GetShortfallTotal().Get(), -1000.0 - 1000.0 * 0.8 * 0.8);
    EXPECT_EQ(doc.planStatus, 4);
    // The year 2026 is equally bad, and an equal status does not move the date.
    EXPECT_EQ(doc.statusDate.GetRaw(), CSDate(2024, 12).GetRaw()) << "the first year of the worst status";
    goal->BuildEffects(doc);
    EXPECT_DOUBLE_EQ(goal->GetShortfallTotal().Get(), 0.0);
}

TEST_F(Retire, AYearBeforeTheGoalsStartOnlyChecksTheStatus) {
    MakePlan(false, CSDate(2030, 1), CSDate(2030, 1));
    // The goal begins two years after the plan, so 2024 passes with no draw although the joint
    // portfolio could pay the 500.
    goal->SetStartDate(CSDate(2026, 1));
    goal->BuildEffects(doc);
    Joint().value = 100000.0;
    SetCash(2024, -500.0);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    EXPECT_TRUE(Joint().steps.empty());
    EXPECT_TRUE(SelfTaxable().steps.empty());
    EXPECT_TRUE(SelfTaxDef().steps.empty());
    EXPECT_DOUBLE_EQ(Cash(2024).Get(), -500.0);
    EXPECT_EQ(doc.planStatus, 1);
    EXPECT_TRUE(Flag(2024, 4));
    EXPECT_TRUE(Flag(2024, 6));
    // The skipped year still advances the index and the discount, which keeps later years lined up
    // with their cells and their prices.
    EXPECT_EQ(goal->GetYearIndex(), 1);
    EXPECT_DOUBLE_EQ(goal->GetCumulativeDiscount().Get(), 0.8);
}

// Each year is drawn at each person's rate of its side of that person's
// retirement (the retirement month takes the rate in retirement), and a pass
// takes the rates the plan gives when it runs.
TEST_F(Retire, EachYearIsDrawnAtTheRateOfItsSideOfRetirement) {
    // One retirement falls in the first month of a year and the other in the last. Either way the
    // whole year takes the rate in retirement: 2026 for the first person, 2028 for the spouse.
    MakePlan(true, CSDate(2026, 1), CSDate(2028, 12));
    goal->BuildEffects(doc);
    for (int year = 2024; year <= 2029; ++year) goal->ProcessYear(doc, CSDate(year, 1), flags);
    goal->FinishProjection(doc);
    // Rates are changed between the passes, one after retirement and one before it, so that 2027
    // uses both new values: the first person has retired by then and the spouse has not.
    doc.rateSelfAfter = 0.35;
    doc.rateSpouseBefore = 0.1;
    goal->BuildEffects(doc);
    // A pass may start at a later year; the side of retirement follows from the date and not from
    // the number of years already processed.
    goal->ProcessYear(doc, CSDate(2027, 1), flags);
    goal->FinishProjection(doc);

    struct Case {
        size_t step;
        double self;
        double spouse;
    };
    const Case cases[] = {
        {0, 0.25, 0.15}, {1, 0.25, 0.15}, {2, 0.3, 0.15}, {3, 0.3, 0.15}, {4, 0.3, 0.2}, {5, 0.3, 0.2}, {6, 0.35, 0.1},
    };
    // Six years and then one more. No shortfall is set, so each year leaves a single step per
    // portfolio, and steps 0 to 5 are 2024 to 2029.
    ASSERT_EQ(SelfTaxable().steps.size(), 7u);
    ASSERT_EQ(SpouseTaxable().steps.size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_DOUBLE_EQ(SelfTaxable().steps[c.step].taxRate.Get(), c.self);
        EXPECT_DOUBLE_EQ(SpouseTaxable().steps[c.step].taxRate.Get(), c.spouse);
    }
}

// A child's portfolio pays the year's education costs of that child, less
// the help towards them, and the cash flow receives what it paid.
TEST_F(Retire, EducationIsPaidFromTheChildsPortfolio) {
    MakePlan(false, CSDate(2030, 1), CSDate(2030, 1));
    SetEvent(6, CSDate(2024, 1));
    FakeChildPortfolio& sam = AddChildPortfolio("Sam", 10000.0);
    const std::unique_ptr<CCollegeExp> samCollege = College("Sam", 8000.0);
    const std::unique_ptr<CCollegeExp> alexCollege = College("Alex", 1000.0);
    doc.GetOutflowList().RemoveAll();
    // Alex's costs have no portfolio of their own here and must not be charged to Sam's.
    AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 8000.0, nullptr, nullptr, samCollege.get());
    AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 1000.0, nullptr, nullptr, alexCollege.get());
    AddEffect(EffectList::Inflows, EffKindsEducationIncomes(), 2000.0, nullptr, nullptr, samCollege.get());
    // A deposit reaches the portfolio either as an outflow of the plan or as an inflow from
    // elsewhere, and both count: 500 + 100 = 600.
    AddEffect(EffectList::Outflows, CFlagSet::Of({1, 10}), 500.0, &sam);
    AddEffect(EffectList::Inflows, CFlagSet::Of({0, 7, 28}), 100.0, &sam);
    goal->BuildEffects(doc);
    ASSERT_EQ(sam.created.size(), 1u);
    // The child's portfolio is created for the whole plan, up to its last month.
    EXPECT_EQ(sam.created[0].second.GetRaw(), CSDate(2062, 12).GetRaw());

    SetCash(2024, -6000.0);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    ASSERT_EQ(sam.steps.size(), 1u);
    // The 8,000 of costs less the 2,000 of help is asked for, and that sum brings the cash flow
    // from -6,000 to 0.
    EXPECT_DOUBLE_EQ(sam.steps[0].wanted.Get(), 6000.0);
    EXPECT_DOUBLE_EQ(sam.steps[0].contributions.Get(), 600.0);
    EXPECT_DOUBLE_EQ(sam.steps[0].taxRate.Get(), 0.25) << "the first person's rate";
    EXPECT_NEAR(Cash(2024).Get(), 0.0, 1e-6);
    EXPECT_EQ(doc.planStatus, 0);

    goal->FinishProjection(doc);
    // Finishing the pass releases the child's portfolio exactly once.
    EXPECT_EQ(sam.released, 1);
    // The colleges are locals of the test and are gone before the document, so the effects that
    // name them are taken out while both still exist.
    doc.GetOutflowList().RemoveAll();
    doc.GetInflowList().RemoveAll();
}

// Each child's portfolio pays its own child's costs with the deposits into
// it alone, and each pass sums the effects the lists hold when its first year
// runs: one filed after the build counts, and the next pass sees the lists as
// they have changed since.
TEST_F(Retire, EachPassPaysEachChildFromTheEffectsItsListsHold) {
    MakePlan(false, CSDate(2030, 1), CSDate(2030, 1));
    SetEvent(6, CSDate(2024, 1));
    FakeChildPortfolio& sam = AddChildPortfolio("Sam", 100000.0);
    FakeChildPortfolio& alex = AddChildPortfolio("Alex", 100000.0);
    const std::unique_ptr<CCollegeExp> samCollege = College("Sam", 8000.0);
    const std::unique_ptr<CCollegeExp> alexCollege = College("Alex", 1000.0);
    doc.GetOutflowList().RemoveAll();
    // The two children's effects are mixed in the lists, and Alex's come first although Sam's
    // portfolio does, so matching by position would give the wrong sums.
    AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 1000.0, nullptr, nullptr, alexCollege.get());
    AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 8000.0, nullptr, nullptr, samCollege.get());
    AddEffect(EffectList::Inflows, CFlagSet::Of({0, 7, 28}), 100.0, &alex);
    AddEffect(EffectList::Inflows, EffKindsEducationIncomes(), 2000.0, nullptr, nullptr, samCollege.get());
    AddEffect(EffectList::Outflows, CFlagSet::Of({1, 10}), 500.0, &alex);
    goal->BuildEffects(doc);
    // Filed between the build and the first year, and still part of the first pass: Alex's costs
    // become 1,300.
    AddEffect(EffectList::Outflows, EffKindsEducationCosts(), 300.0, nullptr, nullptr, alexCollege.get());
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    goal->FinishProjection(doc);

    // Sam's help ends and Sam's portfolio takes a deposit of its own.
    doc.GetInflowList().RemoveByGenerator(samCollege.get());
    // Sam's request goes up to the full 8,000 because the help is gone, and the deposits rise from
    // 0 to 400. Alex's effects are unchanged, so the second pass must repeat the first one's
    // figures.
    AddEffect(EffectList::Outflows, CFlagSet::Of({1, 10}), 400.0, &sam);
    goal->BuildEffects(doc);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);
    goal->FinishProjection(doc);

    struct Case {
        const char* what;
        // A reference, so the table reads the steps the portfolio has recorded over both passes;
        // the index picks the pass.
        const FakeChildPortfolio& port;
        size_t pass;
        double wanted;
        double contributions;
    };
    const Case cases[] = {
        {"Sam, first pass", sam, 0, 6000.0, 0.0},
        {"Alex, first pass", alex, 0, 1300.0, 600.0},
        {"Sam, second pass", sam, 1, 8000.0, 400.0},
        {"Alex, second pass", alex, 1, 1300.0, 600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.port.steps.size(), 2u);
        EXPECT_DOUBLE_EQ(c.port.steps[c.pass].wanted.Get(), c.wanted);
        EXPECT_DOUBLE_EQ(c.port.steps[c.pass].contributions.Get(), c.contributions);
    }
    doc.GetOutflowList().RemoveAll();
    doc.GetInflowList().RemoveAll();
}

// Selling investments for shortfalls, a year whose planned savings exceed its
// income saves nothing but what sales and special incomes bring.
TEST_F(Retire, SavingsTheIncomeCannotCarryAreHeldBack) {
    // Savings are held back only when the plan sells investments for shortfalls, so this must be
    // on before the year runs.
    doc.sellForShortfalls = true;
    MakePlan(false, CSDate(2030, 1), CSDate(2030, 1));
    CEffect* toSelf = AddEffect(EffectList::Outflows, EffKindsSavingsDeposits(), 20000.0, goal->GetSelfTaxablePort());
    CEffect* toJoint = AddEffect(EffectList::Outflows, EffKindsSavingsDeposits(), 5000.0, goal->GetJointTaxablePort());
    // Money from a sale is filed as a deposit like the others but is recognised by its kinds, and
    // it is the one that survives the cut.
    CEffect* sale = AddEffect(EffectList::Outflows, EffKindsInvestProceedsAsset(), 3000.0, goal->GetJointTaxablePort());
    CEffect* rrsp = AddEffect(EffectList::Outflows, CFlagSet::Of({1, 4, 6, 10}), 10000.0, goal->GetSelfTaxDefPort());
    CEffect* match = AddEffect(EffectList::Inflows, CFlagSet::Of({0, 4, 7, 28}), 2000.0, goal->GetSelfTaxDefPort());
    goal->BuildEffects(doc);
    CCellA& income = doc.GetSeries(DocSeries::TotalIncome);
    CCellA& expenses = doc.GetSeries(DocSeries::TotalExpenses);
    // Both series need their years before a cell can be set by index; cell 0 is 2024, as in the
    // effects.
    for (CCellA* series : {&income, &expenses}) {
        series->SetStart(CSDate(2024, 1));
        series->SetEnd(CSDate(2030, 12));
    }
    income.SetAt(0, 30000.0);
    expenses.SetAt(0, 60000.0);
    SetCash(2024, -30000.0);
    doc.retirementGoal.ClearFlags(1);
    goal->ProcessYear(doc, CSDate(2024, 1), flags);

    // Planned 38,000 (20,000 + 5,000 + 3,000 + 10,000) against 30,000: only
    // the sale's 3,000 is saved, and the employer's 2,000 is no income.
    for (CEffect* held : {toSelf, toJoint, rrsp, match}) EXPECT_DOUBLE_EQ(held->GetAtOrZero(0).Get(), 0.0);
    EXPECT_DOUBLE_EQ(sale->GetAtOrZero(0).Get(), 3000.0);
    EXPECT_TRUE(doc.retirementGoal.TestFlagBit(1)) << "their generators rebuild";
    // Expenses lose the 35,000 held back, and income loses the employer's 2,000 that came with it.
    // The cash flow must agree with both: 28,000 - 25,000 = 3,000, which is also -30,000 + 35,000
    // - 2,000.
    EXPECT_DOUBLE_EQ(expenses[0].Get(), 25000.0);
    EXPECT_DOUBLE_EQ(income[0].Get(), 28000.0);
    EXPECT_DOUBLE_EQ(Cash(2024).Get(), 3000.0);
    EXPECT_TRUE(Flag(2024, 10));
    // The portfolios receive the reduced amounts, so the cut has to happen before the year's new
    // money is handed to them.
    EXPECT_DOUBLE_EQ(Joint().steps[0].newMoney.Get(), 3000.0);
    EXPECT_DOUBLE_EQ(SelfTaxable().steps[0].newMoney.Get(), 0.0);
    EXPECT_DOUBLE_EQ(SelfTaxDef().steps[0].ownDeposits.Get(), 0.0);

    // Income enough for the savings: nothing changes.
    income.SetAt(1, 40000.0);
    SetCash(2025, 2000.0);
    goal->ProcessYear(doc, CSDate(2025, 1), flags);
    EXPECT_DOUBLE_EQ(toSelf->GetAtOrZero(1).Get(), 20000.0);
    EXPECT_DOUBLE_EQ(Cash(2025).Get(), 2000.0);
    EXPECT_FALSE(Flag(2025, 10));
}

}  // namespace
