// What every portfolio shares: first-year growth, the effects' life cycle,
// the planned-return setters, captions and the what-if assumptions.

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/assumption_list.h"
#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/plan_event.h"
#include "core/report_def.h"
#include "core/text_string_table.h"
#include "plan/dependent.h"
#include "portfolio/child_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "portfolio_fixture.h"

namespace inv_port_test {

constexpr CSDate kFirst = CSDate(2026, 7);
constexpr CSDate kLast = CSDate(2060, 11);

// The expected figure is growth alone, without the money that grew: 1000 at 6 % over a whole year
// gives 60, not 1060. The new money is the total for the rest of the year, not a monthly payment.
struct GrowthCase {
    int month;
    double rate;
    double begin;
    double newMoney;
    double expected;
    const char* why;
};

// The twelfth root, so that twelve months compound to exactly 6 % a year.
const double kMonthly = std::pow(1.06, 1.0 / 12.0);
// The current month counts as a month of growth, so December leaves one, July six and January
// twelve. In July 1200 of new money is 200 a month paid at the start of each month, hence the
// extra factor in front of the geometric sum; taking off the 1200 paid in leaves the growth. The 3
// % row follows a 6 % row for the same month, so a factor remembered by month alone would fail it.
const GrowthCase kGrowth[] = {
    {12, 0.06, 1000, 0, 1000 * (kMonthly - 1), "December: one month of growth"},
    {1, 0.06, 1000, 0, 60, "January: the whole year"},
    {7, 0.06, 0, 1200, 200 * kMonthly*(std::pow(kMonthly, 6) - 1) / (kMonthly - 1) - 1200,
     "new money paid monthly from July"},
    {7, 0.03, 1000, 0, 1000 * (std::pow(std::pow(1.03, 1.0 / 12.0), 6) - 1), "another rate in the same month"},
    {7, 0.0, 1000, 1200, 0, "a rate of 0 grows nothing"},
    {3, -0.05, 1000, 1200, 0, "a negative rate grows nothing"},
};

TEST(FirstYearGrowth, CompoundsMonthlyOverTheRestOfTheYear) {
    for (const GrowthCase& c : kGrowth) {
        SCOPED_TRACE(c.why);
        // FirstYearGrowth takes the month from the clock and not from an argument, so the clock is
        // fixed anew for each row.
        ScopedFixedTime time(LocalTime{2026, c.month, 1});
        EXPECT_NEAR(CInvPort::FirstYearGrowth(c.rate, c.begin, c.newMoney).Get(), c.expected, 1e-9);
    }
    ScopedFixedTime july(LocalTime{2026, 7, 1});
    // The July row again as a literal figure, which does not lean on the formula in the table.
    EXPECT_NEAR(CInvPort::FirstYearGrowth(0.06, 0, 1200).Get(), 20.61, 0.005);
}

// Adds to the shared fixture a way to put a ready portfolio into the plan, so that the tests can
// start directly at the projection. The usual order from there is CreateEffects, ProjectYear for
// each year, then ReleaseEffects, which files the effects worth keeping in the plan's lists.
class Portfolio : public PortfolioTest {
protected:
    // A taxable portfolio of plan holdings worth value, at the rate.
    CTaxablePort& Taxable(double value, double rate = 0.0) {
        auto port = std::make_unique<CTaxablePort>("Your taxable", rate, CSDate::EventDate14());
        // Taken before the pointer is moved into the plan's list, which owns the portfolio from
        // then on. The object itself stays where it is, so the reference holds for as long as the
        // list keeps it.
        CTaxablePort& made = *port;
        plan.portfolios.Add(std::move(port));
        // The holding names the portfolio by address. It has to be in the plan before SumHoldings,
        // which works out the opening value from the plan's holdings.
        plan.holdings.push_back(Holding(value, value, &made));
        made.SumHoldings(plan);
        return made;
    }
    int BalanceCount() { return plan.GetBalanceList().GetSize(); }
};

TEST_F(Portfolio, AFlowThatStaysZeroNeverReachesThePlan) {
    CTaxablePort& port = Taxable(10000, 0.05);
    port.CreateEffects(kFirst, kLast);
    port.ProjectYear(CSDate(2026, 12), 0.3, 0, 0, true);
    port.ReleaseEffects(plan);
    // Growth only: gains and reinvested gains, no withdrawals, and the taxed
    // share of 1.0 taxes the growth.
    EXPECT_EQ(plan.GetInflowList().GetSize(), 1);   // investment gains
    EXPECT_EQ(plan.GetOutflowList().GetSize(), 2);  // tax on gains, reinvested gains
    EXPECT_EQ(plan.GetInflowList().GetEffect(0)->GetKinds(), CFlagSet::Of({0, 7, 26}));
    EXPECT_EQ(BalanceCount(), 1);
    // December 2025 lies before the projection and reads the opening value.
    EXPECT_EQ(port.ValueAt(CSDate(2025, 12)), 10000.0);
    // ValueAt rounds unless its second argument is false, so the portfolio's own unrounded value
    // is rounded for the comparison.
    EXPECT_EQ(port.ValueAt(CSDate(2026, 12)), port.GetValue().Rounded());
}

// Four projected years of zeros still leave nothing to file, the value effect included. ValueAt
// must therefore cope with a portfolio that has no value effect, and answers 0.
TEST_F(Portfolio, AnEmptyPortfolioKeepsNoValueEffect) {
    CTaxablePort& port = Taxable(0.0);
    port.CreateEffects(kFirst, kLast);
    for (int year = 2026; year < 2030; ++year) port.ProjectYear(CSDate(year, 12), 0.3, 0, 0, true);
    port.ReleaseEffects(plan);
    EXPECT_FALSE(port.HasValueEffect());
    EXPECT_EQ(port.ValueAt(CSDate(2027, 12)), 0.0);
    EXPECT_EQ(BalanceCount(), 0);
    EXPECT_EQ(plan.GetInflowList().GetSize() + plan.GetOutflowList().GetSize(), 0);
}

TEST_F(Portfolio, AfterTheResetASecondPassReadsItsOwnValue) {
    CTaxablePort& port = Taxable(5000.0);
    port.CreateEffects(kFirst, kLast);
    port.ProjectYear(CSDate(2026, 12), 0.3, 0, 0, true);
    port.ReleaseEffects(plan);
    ASSERT_EQ(port.ValueAt(CSDate(2026, 12)), 5000.0);

    // The reset takes the value effect back, so ValueAt reads 0, but it leaves the portfolio's
    // amount alone. That is why 2500 added below to the earlier 5000 gives 7500 at a rate of 0.
    port.ResetProjection();
    EXPECT_EQ(BalanceCount(), 0);
    EXPECT_FALSE(port.HasValueEffect());
    EXPECT_EQ(port.ValueAt(CSDate(2026, 12)), 0.0);
    EXPECT_EQ(port.GetYearCounter(), 0);
    EXPECT_TRUE(port.IsFirstYear());

    port.AddAmount(2500, 2500);
    port.CreateEffects(kFirst, kLast);
    port.ProjectYear(CSDate(2026, 12), 0.3, 0, 0, true);
    port.ReleaseEffects(plan);
    EXPECT_EQ(port.ValueAt(CSDate(2026, 12)), 7500.0);

    // Removing the effects from the plan forgets the filed value effect too.
    port.RemoveEffects();
    EXPECT_EQ(port.ValueAt(CSDate(2026, 12)), 0.0);
}

// Every effect the plan's lists hold, in order, with its maker.
std::vector<std::pair<const CEffect*, const CEffGen*>> FiledEffects(FakePortfolioPlan& plan) {
    // The maker is noted beside each effect, so a caller can still sort the pairs by maker after
    // the effects have been taken out of the lists, without reading through their pointers.
    std::vector<std::pair<const CEffect*, const CEffGen*>> filed;
    for (EffectList list : kEffectLists) {
        const CEffectA& effects = plan.GetEffectList(list);
        for (int i = 0; i < effects.GetSize(); ++i)
            filed.emplace_back(effects.GetEffect(i), effects.GetEffect(i)->GetGenerator());
    }
    return filed;
}

bool HoldsEffectOf(FakePortfolioPlan& plan, const CEffGen* generator) {
    for (const auto& [effect, maker] : FiledEffects(plan))
        if (maker == generator) return true;
    return false;
}

// Compares a portfolio that reuses the effects of an earlier projection with one that starts on
// new effects. Whatever the reuse failed to clear or refresh, be it cells, dates, name or kinds,
// would show as a difference between the two.
TEST_F(Portfolio, AProjectionInTheLastOnesEffectsEqualsOneInNewEffects) {
    // The last projection's effects come back from the lists (those filed)
    // or from the portfolio (those left empty) holding its cells, the old
    // name and the old owner.
    CTaxablePort& kept = Taxable(8000.0, 0.05);
    kept.CreateEffects(kFirst, kLast);
    // Runs to 2059 with money moving each year, so the reused buffers hold figures well past 2035,
    // where the later projections stop.
    for (int year = 2026; year < 2060; ++year) kept.ProjectYear(CSDate(year, 12), 0.3, 500, 900, true);
    kept.ReleaseEffects(plan);
    CTaxablePort& fresh = Taxable(8000.0, 0.05);
    for (CTaxablePort* port : {&kept, &fresh}) {
        port->SetName("Renamed");
        port->UpdateOwnerKinds(EffKindsOwnerSpouse());
    }

    // The same months, then others.
    for (const auto& [first, last] : {std::pair(kFirst, kLast), std::pair(CSDate(2027, 2), CSDate(2055, 12))}) {
        for (CTaxablePort* port : {&kept, &fresh}) {
            port->ResetProjection();
            // A projection moves the amount and the reset does not restore it. Summing the
            // holdings again starts both portfolios from the same 8000.
            port->SumHoldings(plan);
            port->CreateEffects(first, last);
            for (int year = first.GetYear(); year < 2036; ++year)
                port->ProjectYear(CSDate(year, 12), 0.25, 0, 400, true);
        }
        // One slot past the last flow is used for the value effect, hence the <= in the loop.
        for (int slot = 0; slot <= CInvPort::kFlowCount; ++slot) {
            SCOPED_TRACE(slot);
            const auto effectOf = [slot](const CInvPort& port) {
                return slot < CInvPort::kFlowCount ? port.GetFlowEffect(static_cast<CInvPort::Flow>(slot))
                                                   : port.GetValueEffect();
            };
            // Read before ReleaseEffects, while each portfolio still holds all its effects. After
            // the release an effect left empty would not be in the plan's lists to compare.
            const CEffect& a = *effectOf(kept);
            const CEffect& b = *effectOf(fresh);
            EXPECT_EQ(a.Cells(), b.Cells());
            EXPECT_EQ(a.GetStart().GetRaw(), b.GetStart().GetRaw());
            EXPECT_EQ(a.GetEnd().GetRaw(), b.GetEnd().GetRaw());
            EXPECT_EQ(a.GetName(), "Renamed");
            EXPECT_EQ(a.GetKinds(), b.GetKinds());
            EXPECT_EQ(a.GetGenerator(), &kept);
        }
        for (CTaxablePort* port : {&kept, &fresh}) port->ReleaseEffects(plan);
    }
}

// Covers three ways in which the plan's lists can change between a projection and its reset.
// Together they require the reset to go by an effect's present maker: a remembered address may by
// then hold another's effect, and a copy sits at an address the portfolio never filed.
TEST_F(Portfolio, TheResetTakesBackOnlyWhatIsStillItsOwnAndLeavesNoneOfItsOwn) {
    CTaxablePort& port = Taxable(10000, 0.05);
    CEffGen other("other", CFlagSet::Of({0}));
    other.SetPlan(&plan);
    const auto project = [&] {
        port.CreateEffects(kFirst, kLast);
        port.ProjectYear(CSDate(2026, 12), 0.3, 0, 0, true);
        port.ReleaseEffects(plan);
    };
    // Makes an effect of the other maker, in a spare buffer of the plan's recalculation where
    // there is one.
    const auto otherEffect = [&] {
        std::unique_ptr<CEffect> effect = SpareOrNewEffect(&plan.GetRecalcContext());
        effect->Create("other", CFlagSet::Of({0, 7, 26}), kFirst, kLast, &other, nullptr, nullptr);
        return effect;
    };

    // A copy of one of its filed effects, added by another hand.
    project();
    ASSERT_EQ(plan.GetInflowList().GetSize(), 1);
    // The copy carries the portfolio as its maker too, so the reset has to remove both.
    plan.GetInflowList().Add(std::make_unique<CEffect>(*plan.GetInflowList().GetEffect(0)));
    port.ResetProjection();
    EXPECT_FALSE(HoldsEffectOf(plan, &port));

    // The lists emptied by another hand, and the gains effect's buffers
    // (the last spare) made into another maker's effect at the same address.
    project();
    const CEffect* gains = plan.GetInflowList().GetEffect(0);
    plan.GetInflowList().RemoveByGenerator(nullptr);
    std::unique_ptr<CEffect> reused = otherEffect();
    // The rest of this part depends on the address being the same. With a different buffer the
    // reset would not meet a remembered address that now belongs to another maker, and the checks
    // below would prove nothing.
    ASSERT_EQ(reused.get(), gains);
    plan.GetInflowList().Add(std::move(reused));
    port.ResetProjection();
    EXPECT_FALSE(HoldsEffectOf(plan, &port));
    ASSERT_EQ(plan.GetInflowList().GetSize(), 1);
    EXPECT_EQ(plan.GetInflowList().GetEffect(0)->GetGenerator(), &other);

    // Taken back, the others' effects keep their order.
    plan.GetInflowList().Add(otherEffect());
    project();
    plan.GetInflowList().Add(otherEffect());
    // The portfolio's effects now stand between those of the other maker, so the comparison below
    // shows both that nothing of the other's is lost and that the order survives.
    const auto before = FiledEffects(plan);
    port.ResetProjection();
    auto expected = before;
    std::erase_if(expected, [&](const auto& filed) { return filed.second == &port; });
    EXPECT_EQ(FiledEffects(plan), expected);
    EXPECT_LT(expected.size(), before.size());
}

// A portfolio whose steps write the cells a case gives, as the kinds' steps
// write theirs.
class FlowWriter final : public CInvPort {
public:
    FlowWriter() : CInvPort("writer", 0.05) {}
    void Write(Flow flow, double value) { SetFlowCell(flow, value); }
    // Leaves out +0.0 but still writes -0.0, as the last two release cases show.
    void WriteUnlessZero(Flow flow, double value) { SetFlowCellUnlessZero(flow, value); }
    void NextYear() { AdvanceYear(); }
};

// One cell to write. The years in a case must not decrease, because the test only moves the year
// counter forward; the same year twice overwrites the cell.
struct FlowWrite {
    int year;  // the year counter when written
    double value;
    bool unlessZero = false;
    // The steps forget their cells first, as when an entry moves mid-projection.
    bool forgotten = false;
};

struct ReleaseCase {
    const char* why;
    std::vector<FlowWrite> writes;
    bool filed;
};

// A flow is filed when a cell differs from zero by more than 1e-7, in either direction: 1e-7
// itself is not enough, 1.5e-7 is, and so is -40. What counts is what the cell holds at the end,
// so 50 overwritten with 0 files nothing.
const ReleaseCase kReleases[] = {
    {"nothing written", {}, false},
    {"a cell at the threshold", {{3, 1e-7}}, false},
    {"a cell just above it", {{3, 1.5e-7}}, true},
    {"a negative cell", {{0, -40.0}}, true},
    {"zeros, then a cell late in the projection", {{0, 0.0}, {1, 0.0}, {30, 80.0}}, true},
    {"a cell written again with zero", {{2, 50.0}, {2, 0.0}}, false},
    {"a cell written after the steps forgot their cells", {{1, 0.0}, {4, 20.0, false, true}}, true},
    {"+0.0 left out", {{5, 0.0, true}}, false},
    {"-0.0 written", {{5, -0.0, true}, {6, 7.0, true}}, true},
};

TEST_F(Portfolio, TheReleaseFilesAFlowByTheCellsItEndsWith) {
    // Must lie beyond the latest year in the cases, which is 30. Only the first projection writes
    // this cell, so a figure found there after the second is left over from the reused buffer.
    constexpr int kStaleYear = 33;
    for (const ReleaseCase& c : kReleases) {
        SCOPED_TRACE(c.why);
        FlowWriter port;
        port.SetPlan(&plan);
        // The case runs in the buffers of a projection that wrote the gains
        // in the same years and once after them.
        for (int projection = 0; projection < 2; ++projection) {
            // In the second round this takes back what the first one filed, so the plan ends with
            // the second round's effects alone.
            port.ResetProjection();
            port.CreateEffects(kFirst, kLast);
            for (const FlowWrite& write : c.writes) {
                while (port.GetYearCounter() < write.year) port.NextYear();
                // Changing a planned date is what makes the steps forget their cells. The year
                // differs between the projections because a setter given the date it already has
                // does nothing.
                if (write.forgotten) port.SetPlannedDate(0, CSDate(2030 + projection, 1));
                if (projection == 0) {
                    port.Write(CInvPort::kGains, 90.0 + write.year);
                } else if (write.unlessZero) {
                    port.WriteUnlessZero(CInvPort::kGains, write.value);
                } else {
                    port.Write(CInvPort::kGains, write.value);
                }
            }
            if (projection == 0) {
                while (port.GetYearCounter() < kStaleYear) port.NextYear();
                port.Write(CInvPort::kGains, 1.0);
            }
            port.ReleaseEffects(plan);
        }
        const CEffectA& inflows = plan.GetInflowList();
        ASSERT_EQ(inflows.GetSize(), c.filed ? 1 : 0);
        if (c.filed) {
            const CEffect& gains = *inflows.GetEffect(0);
            // 0.0 and -0.0 compare equal, so only the sign bit tells whether the cell was really
            // written with -0.0 or kept a positive zero.
            for (const FlowWrite& write : c.writes)
                EXPECT_EQ(std::signbit(gains[write.year].Get()), std::signbit(write.value));
            EXPECT_EQ(gains[kStaleYear], 0.0);
        }
        // Clears the plan for the next case, whose count starts from none, and takes the effects
        // out before the portfolio they name as maker is destroyed.
        port.RemoveEffects();
    }
}

// A setter returns whether it changed anything, and only then marks the plan. Both counters are
// zeroed after SetPlan, so they show the setters' work alone.
TEST_F(Portfolio, SettersMarkThePlanOnlyOnAChange) {
    CTaxablePort port("Your taxable", 0.08, CSDate::EventDate14());
    port.SetPlan(&plan);
    plan.changes = 0;
    plan.dirty = 0;
    EXPECT_FALSE(port.SetPlannedReturn(0, 0.08));
    EXPECT_FALSE(port.SetPlannedReturnAtDate(CSDate(2040, 1), 0.08));
    // Event 14 resolves to June 2031: the same month given plainly.
    EXPECT_FALSE(port.SetPlannedDate(1, CSDate(2031, 6)));
    // The taxed share is 1.0 from construction, so this is no change either.
    EXPECT_FALSE(port.SetPlannedSecondValue(0, 1.0));
    EXPECT_EQ(plan.changes, 0);

    // January 2040 falls after the entry that starts in June 2031, so the new return goes to entry
    // 1 and entry 0 keeps 0.08.
    EXPECT_TRUE(port.SetPlannedReturnAtDate(CSDate(2040, 1), 0.05));
    EXPECT_EQ(port.GetPlannedReturn(1), 0.05);
    EXPECT_EQ(port.GetPlannedReturn(0), 0.08);
    EXPECT_EQ(plan.dirty & kDirtyRecalc, kDirtyRecalc);
    EXPECT_TRUE(port.TestFlagBit(CEffGen::kFlagRebuild));
}

// With a single entry, index 1 reads and writes entry 0, so setting the return after retirement
// changes the one before it as well. Index 2 has no such fallback and reads 0.
TEST_F(Portfolio, OneEntryAnswersForTheReturnAfterRetirement) {
    CInvPort port("one entry", 0.07);
    EXPECT_EQ(port.GetPlannedReturn(1), 0.07);
    EXPECT_EQ(port.AssumptionCurrentValue(104)->GetCell(), 0.07);
    EXPECT_TRUE(port.SetPlannedReturn(1, 0.04));
    EXPECT_EQ(port.GetPlannedReturn(0), 0.04);
    EXPECT_EQ(port.GetPlannedReturn(2), 0.0);
}

// The plan's own portfolios: the retirement goal's five, known to it as the
// goal's, and a child's.
struct GoalPorts {
    explicit GoalPorts(FakePortfolioPlan& plan) {
        // The order is that of GoalPortfolio, by which the plan looks the entries up. The plan
        // keeps bare addresses, so this object has to stay in place while the plan is asked about
        // its goal.
        plan.goal = {&self, &spouse, &joint, &selfDeferred, &spouseDeferred};
        for (CEffGen* own :
             std::initializer_list<CEffGen*>{&self, &spouse, &joint, &selfDeferred, &spouseDeferred, &child})
            own->SetPlan(&plan);
    }
    CTaxablePort self{"Your taxable", 0.08, CSDate::EventDate14()};
    CTaxablePort spouse{"Spouse's taxable", 0.08, CSDate::EventDate14()};
    CTaxablePort joint{"Shared taxable", 0.08, CSDate::EventDate14()};
    CTaxDefPort selfDeferred{"Your Tax-deferred", 0.08, CSDate::YouRetire()};
    CTaxDefPort spouseDeferred{"Spouse Tax-deferred", 0.08, CSDate::SpouseRetire()};
    CChildPort child{0.08, "Sam"};
};

// A text appears here as its number and its argument, so the checks show which text was chosen and
// whose name went into it. The goal's portfolios are told apart by their place in the plan's goal;
// one that is not there gets an empty owner.
TEST_F(Portfolio, CaptionsNameTheOwner) {
    GoalPorts p(plan);

    EXPECT_EQ(p.self.GetCaption(), "<386|Your>");
    EXPECT_EQ(p.spouse.GetCaption(), "<386|Pat's>");
    EXPECT_EQ(p.joint.GetCaption(), "<386|Shared>");
    EXPECT_EQ(p.joint.GetCaption(false), "<386|shared>");
    // Without a spouse there is nobody to share with, and the joint portfolio's wording changes at
    // the next call without any notice to it.
    plan.hasSpouse = false;
    EXPECT_EQ(p.joint.GetCaption(), "<386|Additional>");
    EXPECT_EQ(p.joint.GetCaption(false), "<386|additional>");
    EXPECT_EQ(CTaxablePort("other", 0.08, CSDate::EventDate14()).GetCaption(), "<386|>");
    EXPECT_EQ(p.selfDeferred.GetCaption(), "<387|Your>");
    EXPECT_EQ(p.spouseDeferred.GetCaption(), "<387|Pat's>");
    EXPECT_EQ(p.child.GetName(), "Sam's RESP");
    EXPECT_EQ(p.child.GetCaption(), "<388|Sam>");
    EXPECT_EQ(p.child.GetShortCaption(), "<390|Sam>");
}

TEST_F(Portfolio, AChildPortfolioFollowsItsDependantsRename) {
    CChildPort child(0.08, "Sam");
    CDependent sam("Sam", "2015"), other("Alex", "2017");
    // The flags are cleared before the event, so what is set afterwards comes from this event
    // alone.
    const auto heard = [&child](const CDependent& dependant) {
        child.ClearFlags(CEffGen::kAllFlags);
        child.OnPlanEvent(kDependantChanged, DependantChange{&dependant});
    };

    other.SetName("Robin");  // another child's rename
    heard(other);
    child.OnPlanEvent(kDependantChanged, DependantChange{});  // a removal carries no dependant
    EXPECT_EQ(child.GetChildName(), "Sam");
    EXPECT_EQ(child.GetFlags(), 0);

    sam.SetName("Samuel");
    heard(sam);
    EXPECT_EQ(child.GetChildName(), "Samuel");
    EXPECT_EQ(child.GetName(), "Samuel's RESP");
    EXPECT_NE(child.GetFlags() & CEffGen::kFlagRebuild, 0);
    // The event also arrives for changes other than a rename. The flags must then stay clear, or
    // each edit of the dependant would rebuild the portfolio.
    sam.SetBirthDate("2016");  // the same dependant again, not renamed since
    heard(sam);
    EXPECT_EQ(child.GetFlags(), 0);

    EXPECT_TRUE(child.BelongsToDependant("Samuel"));
    EXPECT_FALSE(child.BelongsToDependant("Sam"));
}

// The labels of the rows a portfolio adds, and the rate cell of each.
std::vector<std::string> ReportRows(CEffGen& port, uint16_t flags = kReportDetailRows) {
    CReportDef report(-1, flags);
    port.AddReportRows(report);
    std::vector<std::string> rows;
    for (int i = 0; i < report.GetRowCount(); ++i) {
        const CReportRow& row = report.GetRow(i);
        EXPECT_EQ(row.type, kRowDetail);
        // A row without exactly two cells becomes a question mark, so it fails the comparison
        // instead of being read out of range.
        rows.push_back(row.cells.size() == 2 ? row.cells[0].text + " " + row.cells[1].text : "?");
    }
    return rows;
}

TEST_F(Portfolio, ReportRowsFollowWhoIsStillToRetire) {
    CTaxablePort taxable("Your taxable", 0.065, CSDate::EventDate14());
    taxable.SetPlannedReturn(1, 0.045);
    taxable.SetPlannedSecondValue(0, 0.4);
    CTaxDefPort self("Your Tax-deferred", 0.07, CSDate::YouRetire());
    self.SetKinds(self.GetKinds() | CFlagSet::Of({4}));
    CTaxDefPort spouse("Spouse Tax-deferred", 0.07, CSDate::SpouseRetire());
    spouse.SetKinds(spouse.GetKinds() | CFlagSet::Of({5}));
    CChildPort child(0.08, "Sam");
    using Rows = std::vector<std::string>;
    const std::string before = "<143|%1> ", after = "<144|%1> ";
    // The rate cells are built from this text; with it in place they read as plain percentages
    // such as 6.5%. The table is shared by the whole program, so the test clears it at the end to
    // keep the entry out of other tests.
    ProgramStringTable().Set(kRatePerYearTextId, "%1%");

    // Without the flag for detail rows the portfolio adds nothing.
    EXPECT_EQ(ReportRows(taxable, kReportHeadingCells), Rows{});
    EXPECT_EQ(ReportRows(taxable), (Rows{before + "6.5%", after + "4.5%", "<145|%1> 40.0%"}));
    EXPECT_EQ(ReportRows(self), (Rows{before + "7.0%", after + "7.0%"}));
    EXPECT_EQ(ReportRows(spouse).size(), 2u);
    EXPECT_EQ(ReportRows(child), Rows{});

    // The first person retired: the taxable portfolios and the first
    // person's show only the return after retirement.
    events.At(0).SetDate(CSDate(2020, 1));
    EXPECT_EQ(ReportRows(taxable), (Rows{after + "4.5%", "<145|%1> 40.0%"}));
    EXPECT_EQ(ReportRows(self), Rows{after + "7.0%"});
    EXPECT_EQ(ReportRows(spouse).size(), 2u);

    // Without a spouse the spouse's portfolio shows nothing; nobody left to
    // retire alive leaves the taxable portfolio its taxed share.
    plan.hasSpouse = false;
    EXPECT_EQ(ReportRows(spouse), Rows{});
    events.At(2).SetDate(CSDate(2019, 12));
    EXPECT_EQ(ReportRows(taxable), Rows{"<145|%1> 40.0%"});
    EXPECT_EQ(ReportRows(self), Rows{});
    ProgramStringTable().Clear();
}

// Portfolios of a plan with a spouse and both still to retire, reported
// while a plan whose first person retired and who has no spouse is current:
// the rows follow their own plan.
TEST_F(Portfolio, ReportRowsFollowTheirOwnPlanWhileAnotherIsCurrent) {
    CTaxDefPort self("Your Tax-deferred", 0.07, CSDate::YouRetire());
    self.SetKinds(self.GetKinds() | CFlagSet::Of({4}));
    CTaxDefPort spouse("Spouse Tax-deferred", 0.07, CSDate::SpouseRetire());
    spouse.SetKinds(spouse.GetKinds() | CFlagSet::Of({5}));
    // The portfolios of the test above had no plan set and followed the current one. These are
    // tied to their plan, so the other plan made current below must not affect their rows.
    for (CEffGen* port : {static_cast<CEffGen*>(&self), static_cast<CEffGen*>(&spouse)}) port->SetPlan(&plan);
    ProgramStringTable().Set(kRatePerYearTextId, "%1%");
    // Declared before the plan that is handed its address, so that it outlives that plan.
    CStrDateA otherEvents = MakePortfolioEventDates();
    otherEvents.At(0).SetDate(CSDate(2020, 1));
    FakePortfolioPlan other(&otherEvents);
    other.hasSpouse = false;
    const ScopedCurrentPlan behind(&other);

    using Rows = std::vector<std::string>;
    EXPECT_EQ(ReportRows(self), (Rows{"<143|%1> 7.0%", "<144|%1> 7.0%"})) << "still to retire in its plan";
    EXPECT_EQ(ReportRows(spouse).size(), 2u) << "its plan has a spouse";
    ProgramStringTable().Clear();
}

TEST_F(Portfolio, ReturnsFormatAsPercentagesAndTrialsStepByHalfPercents) {
    CTaxablePort port("Your taxable", 0.08, CSDate::EventDate14());
    const AssumptionValue rate(CCell(0.065));
    const AssumptionValue zero(CCell(0.0));
    // Only the ids from 101 to 104 are returns here; 105 gives an empty text and no value kind. A
    // zero is shown without a decimal.
    EXPECT_EQ(port.AssumptionFormat(103, &rate), "6.5%");
    EXPECT_EQ(port.AssumptionFormat(101, &zero), "0%");
    EXPECT_EQ(port.AssumptionFormat(105, &rate), "");
    EXPECT_EQ(port.AssumptionValueKind(104), kValueKindReturnRate);
    EXPECT_EQ(port.AssumptionValueKind(105), kValueKindNone);
    EXPECT_EQ(port.AssumptionCompareTexts(101, "7", "6.5"), kTextsGreater);
    // The texts are compared as numbers, so a trailing zero makes no difference.
    EXPECT_EQ(port.AssumptionCompareTexts(101, "6.5", "6.50"), kTextsEqual);
    EXPECT_EQ(port.AssumptionCompareTexts(7, "1", "2"), kTextsNotCompared);

    // The upper limit follows the constant as it stands at the call, while the lower limit is 0.
    constants.maxRateOfReturn = 0.15;
    EXPECT_EQ(port.AssumptionFavourableLimit(102)->GetCell(), 0.15);
    EXPECT_EQ(port.AssumptionUnfavourableLimit(102)->GetCell(), 0.0);

    // Trials on the grid of 0.5 % (the limits 0 and 15 % among them) stay on it.
    const double trials[][4] = {{0.05, 0.08, -1000, 2500}, {0.06, 0.065, -3, 7},      {0.1, 0.02, 800, -90},
                                {0.033, 0.033, 5, 5},      {0.07, 0.075, -250, -120}, {0.0, 0.15, -7000, 12}};
    // Each row gives two rates and then the figure passed along with each. The row with equal
    // rates and equal figures offers no slope to work from and starts off the grid at 3.3 %, and
    // others have both figures on the same side of zero; the next trial must land on the grid all
    // the same.
    for (const auto& t : trials) {
        const AssumptionValue a{CCell(t[0])};
        const AssumptionValue b{CCell(t[1])};
        AssumptionValue trial(CCell(0.0));
        port.AssumptionNextTrial(103, &a, &b, t[2], t[3], &trial);
        // In thousandths half a percent is 5, so a trial of 6.5 % reads 65 and has to be a
        // multiple of 5 up to rounding error.
        const double thousandths = trial.GetCell().Get() * 1000.0;
        EXPECT_NEAR(thousandths, 5.0 * std::round(thousandths / 5.0), 1e-6) << t[0] << " " << t[1];
    }
}

TEST_F(Portfolio, SettingAReturnThroughTheAssumptions) {
    CTaxablePort port("Your taxable", 0.08, CSDate::EventDate14());
    port.SetPlan(&plan);
    AssumptionValue record(CCell(0.0));
    plan.changes = 0;
    // The text is in percent, so 8 becomes 0.08, which the portfolio already has: the plan stays
    // unmarked, but the record still receives the value.
    port.AssumptionSetFromText(103, "8", &record);
    EXPECT_EQ(plan.changes, 0);
    EXPECT_EQ(record.GetCell(), 0.08);
    port.AssumptionSetFromText(104, "5.5", &record);
    EXPECT_DOUBLE_EQ(port.GetPlannedReturn(1).Get(), 0.055);
    EXPECT_EQ(port.GetPlannedReturn(0), 0.08);
    EXPECT_GT(plan.changes, 0);
}

// The ids each kind of portfolio offers.
std::vector<uint32_t> Offered(CEffGen& port) {
    CAssumptionList list;
    port.AssumptionAddItems(list);
    std::vector<uint32_t> ids;
    for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetAt(i)->GetId());
    // The ids have been copied out by now, so the items are no longer needed.
    list.DeleteAll();
    return ids;
}

// With one overall mix a single pair of returns serves the whole plan, and only the joint
// portfolio offers it, which keeps the pair from being listed five times. Otherwise each portfolio
// offers its own pair, except the child's, which has one return and no change at retirement.
TEST_F(Portfolio, WhichPortfoliosOfferTheirReturns) {
    GoalPorts p(plan);
    using Ids = std::vector<uint32_t>;

    plan.oneOverallMix = true;
    EXPECT_EQ(Offered(p.joint), (Ids{101, 102}));
    for (CEffGen* other :
         std::initializer_list<CEffGen*>{&p.self, &p.spouse, &p.selfDeferred, &p.spouseDeferred, &p.child})
        EXPECT_EQ(Offered(*other), Ids{}) << other->GetName();

    plan.oneOverallMix = false;
    for (CEffGen* each :
         std::initializer_list<CEffGen*>{&p.self, &p.spouse, &p.joint, &p.selfDeferred, &p.spouseDeferred})
        EXPECT_EQ(Offered(*each), (Ids{103, 104})) << each->GetName();
    EXPECT_EQ(Offered(p.child), Ids{103});

    plan.hasSpouse = false;
    EXPECT_EQ(Offered(p.spouse), Ids{});
    EXPECT_EQ(Offered(p.spouseDeferred), Ids{});
    EXPECT_EQ(Offered(p.self), (Ids{103, 104}));

    // The plan still has no spouse at this point, hence Additional instead of Shared.
    EXPECT_EQ(p.joint.AssumptionName(103), "Additional Taxable pre-retirement return");
    EXPECT_EQ(p.joint.AssumptionName(101), "Pre-retirement return");
    EXPECT_EQ(p.spouse.AssumptionName(104), "Spouse's Taxable post-retirement return");
    EXPECT_EQ(p.selfDeferred.AssumptionName(104), "Your Tax-deferred post-retirement return");
    EXPECT_EQ(p.child.AssumptionName(103), "Sam's RESP return");
    // An id the child's portfolio does not offer gives a single space, not an empty name.
    EXPECT_EQ(p.child.AssumptionName(104), " ");
}

// Not rounded: a table rounds each figure once, as it shows it.
TEST_F(Portfolio, TheValueAYearBeforeIsReadTwelveMonthsBackAsItIs) {
    // The fraction is there to expose rounding: a rounded reading would give 10000.
    CTaxablePort& port = Taxable(10000.4, 0.05);
    EXPECT_EQ(port.ValueYearBefore(CSDate(2026, 12), false), 0.0) << "no value series yet";
    port.CreateEffects(kFirst, kLast);
    port.ProjectYear(CSDate(2026, 12), 0.3, 0, 0, true);
    port.ReleaseEffects(plan);
    EXPECT_EQ(port.ValueYearBefore(CSDate(2026, 12), false), 10000.4);
    // Values are kept by year. Twelve months before March 2027 is March 2026, which reads the cell
    // of 2026, the same one as December 2026.
    EXPECT_EQ(port.ValueYearBefore(CSDate(2027, 3), false), port.ValueAt(CSDate(2026, 12), false));
}

TEST_F(Portfolio, TheMixReturnLeavesTheUnclassifiedShareOut) {
    tables.classes.Add(MakeClass(0, 0.02));
    tables.classes.Add(MakeClass(-1, 0.06));
    tables.classes.Add(MakeClass(-2, 0.04));
    struct Case {
        std::vector<std::pair<int16_t, double>> holdings;
        double unclassified;
        double mixReturn;
        const char* why;
    };
    const Case cases[] = {
        {{{-1, 500.0}, {-2, 250.0}, {0, 250.0}}, 0.25, (0.5 * 0.06 + 0.25 * 0.04) / 0.75, "a quarter unclassified"},
        {{{0, 800.0}}, 1.0, 0.0, "all unclassified"},
        {{}, 0.0, 0.0, "no holdings: nothing divided by zero"},
    };
    // In the first case the classified holdings make 0.03 + 0.01 = 0.04 on three quarters of the
    // money, so the return is 0.04 / 0.75, about 5.3 %. In the other two the classified share is
    // zero, and the return is 0 instead of a division by it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CInvPort port("mix", 0.05);
        for (const auto& [assetClass, value] : c.holdings)
            port.GetHoldings().InsertValue({value, AssetClassRef(assetClass)});
        CCell unclassified;
        EXPECT_DOUBLE_EQ(port.GetMixReturn(unclassified).Get(), c.mixReturn);
        EXPECT_DOUBLE_EQ(unclassified.Get(), c.unclassified);
    }
}

}  // namespace inv_port_test
