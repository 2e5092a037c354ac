/*
 * Checks the amounts that turn a stated value, a schedule or a share of salaries into one cell a
 * year. Many tests let an amount fill a CCellA and compare the cells with worked numbers, or with
 * the value it gives for a single date, so that both routes stay alike. Others send plan events
 * and read the dirty flags, or store an amount and load it again, also from version 1 blocks
 * written by hand. The salary shares read the fixture's plan, which must hold the salaries before
 * a series is filled.
 */
#include "core/amount.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/archive_block.h"
#include "core/indexed_amount.h"
#include "core/indexed_fct.h"
#include "core/pct_of_salary.h"
#include "core/predefined_then_indexed_amount.h"
#include "effect_fixtures.h"
#include "platform/base/clock.h"

namespace {

const RateSpec k10Percent = RateSpec::FixedThousandths(100);

// Spans January of `first` to December of `last`, one cell a year, so a year's cell has the index
// year - first.
CCellA Years(int first, int last) { return CCellA(CSDate(first, 1), CSDate(last, 12)); }

// Growth goes by calendar years, not by months elapsed: from March 2005, January and November 2007
// both count as two years, 1000 * 1.21 = 1210, and 2004 as minus one, 1000 / 1.1 = 909.09.
TEST(IndexedAmount, FillsGrowingFromItsAsOfYear) {
    FakePlan plan;
    struct Case {
        CSDate seriesStart;
        std::initializer_list<double> cells;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2007, 1), {1210.0, 1331.0, 1464.1}, "two years after the as-of year"},
        {CSDate(2007, 11), {1210.0, 1331.0, 1464.1}, "the month of the series start does not matter"},
        {CSDate(2004, 6), {909.09, 1000.0, 1100.0}, "a year before the as-of year is discounted"},
    };
    const CIndexedAmt amount(1000.0, CSDate(2005, 3), k10Percent, 0.0, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CCellA series(c.seriesStart, c.seriesStart.PlusMonths(36));
        CIndexedAmt(amount).FillSeries(plan, series);
        EXPECT_TRUE(CellsNear(series, c.cells));
    }
    // Unlike the series, a lookup by date does not discount before the as-of date. January 2006 is
    // only ten months after it, yet counts as a full year of growth.
    EXPECT_EQ(amount.ValueAt(CSDate(2004, 1)), 1000.0) << "before the as-of date: the stated amount";
    EXPECT_NEAR(amount.ValueAt(CSDate(2006, 1)).Get(), 1100.0, 1e-9);
}

// The first rate still applies to the switch year, the second from the year after. With 2 % and 4
// % and a switch in July 2010, 2010 gives 1000 * 1.02^2 = 1040.4 and 2011 gives 1040.4 * 1.04 =
// 1082.016.
TEST(IndexedAmount, GrowsByTwoRatesAcrossTheSwitchYear) {
    FakePlan plan;
    CIndexedAmt amount(1000.0, CSDate(2008, 1), RateSpec::FixedThousandths(20), 0.0, 0.0);
    amount.SetRatesWithSwitch(RateSpec::FixedThousandths(20), RateSpec::FixedThousandths(40), CSDate(2010, 7));
    EXPECT_FALSE(amount.HasSingleRate());
    CCellA series = Years(2008, 2012);
    amount.FillSeries(plan, series);
    EXPECT_TRUE(CellsNear(series, {1000.0, 1020.0, 1040.4, 1082.016, 1125.297}));
    EXPECT_NEAR(amount.ValueAt(CSDate(2011, 5)).Get(), 1082.016, 1e-6);
    // The first cell already lies past the switch, so it must take in two years at 2 % and one at
    // 4 %.
    CCellA later = Years(2011, 2012);
    amount.FillSeries(plan, later);
    EXPECT_TRUE(CellsNear(later, {1082.016, 1125.297})) << "starting after the switch";

    // SetRates returns whether anything changed: true for the new rate, false when the same rate
    // is set again.
    EXPECT_TRUE(amount.SetRates(RateSpec::FixedThousandths(30)));
    EXPECT_TRUE(amount.GetSwitchDate().IsUnset()) << "one rate clears the switch date";
    EXPECT_TRUE(amount.HasSingleRate());
    EXPECT_FALSE(amount.SetRates(RateSpec::FixedThousandths(30)));
}

// The amount grows unrounded and only the result is cut down to a whole step of 500. Rounding year
// by year would hold it at 1000 for good, since 1030 would fall back to 1000 each time.
TEST(IndexedAmount, RisesInWholeSteps) {
    FakePlan plan;
    const CIndexedAmt amount(1000.0, CSDate(2000, 1), RateSpec::FixedThousandths(30), 500.0, 0.0);
    EXPECT_EQ(amount.ValueAt(CSDate(2001, 1)), 1000.0);
    EXPECT_EQ(amount.ValueAt(CSDate(2013, 1)), 1000.0) << "1.03^13 = 1.469";
    EXPECT_EQ(amount.ValueAt(CSDate(2014, 1)), 1500.0) << "1.03^14 = 1.513";
    CCellA series = Years(2012, 2015);
    CIndexedAmt(amount).FillSeries(plan, series);
    EXPECT_TRUE(CellsNear(series, {1000.0, 1000.0, 1500.0, 1500.0}));
}

TEST(IndexedAmount, ValueAtAgreesWithTheFilledSeries) {
    FakePlan plan;
    struct Case {
        double amount;
        RateSpec rate;
        double step;
        double threshold;
        const char* why;
    };
    const Case cases[] = {
        {1000.0, RateSpec::FixedThousandths(0), 300.0, 0.0, "fixed 0 %: the amount never crosses a step"},
        {1000.0, RateSpec::FixedThousandths(0), 300.0, 2000.0, "fixed 0 % below the threshold"},
        {1000.0, RateSpec::FixedThousandths(30), 300.0, 0.0, "3 %: floored to whole steps from the start"},
        {1000.0, RateSpec::FixedThousandths(30), 500.0, 0.0, "3 %: rises to 1500 in 2014"},
        {1000.0, RateSpec::FixedThousandths(100), 0.0, 0.0, "no stepping"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const CIndexedAmt amount(c.amount, CSDate(2000, 6), c.rate, c.step, c.threshold);
        CCellA series = Years(2000, 2015);
        CIndexedAmt(amount).FillSeries(plan, series);
        // December lies after the June as-of date in 2000 too; an earlier month of that year would
        // get the stated amount without any stepping.
        for (int i = 0; i < series.GetCount(); ++i)
            EXPECT_NEAR(amount.ValueAt(CSDate(2000 + i, 12)).Get(), series[i].Get(), 1e-6) << 2000 + i;
    }
    // The loop would also pass if both routes were wrong in the same way, so this states the
    // number: 1000 is no multiple of 300, yet without growth it is not cut down.
    const CIndexedAmt flat(1000.0, CSDate(2000, 6), RateSpec::FixedThousandths(0), 300.0, 0.0);
    EXPECT_EQ(flat.ValueAt(CSDate(2010, 1)), 1000.0);
}

// Both methods work from the current date, so the clock is held at May 2024; otherwise the two
// years of growth behind 1210 would depend on when the test runs.
TEST(IndexedAmount, AmountTodayAndItsSetter) {
    const ScopedFixedTime today(LocalTime{2024, 5, 1});
    CIndexedAmt amount(1000.0, CSDate(2022, 1), k10Percent, 0.0, 0.0);
    EXPECT_EQ(amount.AmountToday(), 1210.0);
    // With the flags cleared, bit 1 shows only what the setter does: today's value given back
    // changes nothing, while a new value restates the amount as of the current month.
    amount.ClearFlags(CEffGen::kAllFlags);
    EXPECT_FALSE(amount.SetAmountToday(1210.0));
    EXPECT_FALSE(amount.TestFlagBit(1));
    EXPECT_TRUE(amount.SetAmountToday(2000.0));
    EXPECT_EQ(amount.GetStartDate(), CSDate(2024, 5));
    EXPECT_EQ(amount.GetAmount(), 2000.0);
    EXPECT_TRUE(amount.TestFlagBit(1));
}

// The as-of and switch dates refer to events 1 and 3. A move names the event that moved, and the
// amount raises bit 1 only if that is one of its own two.
TEST(IndexedAmount, ReactsToItsOwnEventDatesOnly) {
    CIndexedAmt amount(1000.0, CSDate::MakeSymbolic(1), k10Percent, 0.0, 0.0);
    amount.SetRatesWithSwitch(k10Percent, RateSpec::FixedThousandths(0), CSDate::MakeSymbolic(3));
    struct Case {
        int event;
        PlanEventData data;
        bool dirty;
        const char* why;
    };
    const Case cases[] = {
        {kEventDateMoved, EventDateMove{1, CSDate(int16_t{1300})}, true, "its as-of date moved"},
        {kEventDateMoved, EventDateMove{3, CSDate(int16_t{1300})}, true, "its switch date moved"},
        {kEventDateMoved, EventDateMove{2, CSDate(int16_t{1300})}, false, "another event date"},
        {kInflationChanged, {}, false, "amounts ignore inflation events"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        amount.ClearFlags(CEffGen::kAllFlags);
        amount.OnPlanEvent(c.event, c.data);
        EXPECT_EQ(amount.TestFlagBit(1), c.dirty);
    }
}

// Version 1 holds one rate and no switch date. Loading it must copy the first rate to the second
// and unset the switch date, so the amount grows at a single rate.
TEST(IndexedAmount, RoundTripsAndReadsVersion1) {
    CIndexedAmt amount(1500.0, CSDate(2010, 4), k10Percent, 100.0, 50.0);
    amount.SetRatesWithSwitch(k10Percent, RateSpec::Named(0), CSDate(2015, 1));
    CIndexedAmt loaded;
    EXPECT_TRUE(RoundTrips(amount, loaded));
    EXPECT_EQ(loaded.GetSecondRate(), RateSpec::Named(0));
    EXPECT_EQ(loaded.GetStep(), 100.0);

    const Bytes old = StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CIndexedAmt));
        CAmount().Serialize(ar);
        ar << CCell(800.0);
        CSDate(2001, 2).Serialize(ar);
        RateSpec rate = RateSpec::FixedThousandths(25);
        rate.Serialize(ar);
        ar << CCell(0.0) << CCell(0.0);
    });
    CIndexedAmt fromOld;
    // The target gets a second rate and a switch date beforehand, so the checks below fail if
    // loading merely leaves them as they were.
    fromOld.SetRatesWithSwitch(k10Percent, RateSpec::Named(0), CSDate(2015, 1));
    LoadBytes(old, [&](CArchive& ar) { fromOld.Serialize(ar); });
    EXPECT_EQ(fromOld.GetAmount(), 800.0);
    EXPECT_EQ(fromOld.GetStartDate(), CSDate(2001, 2));
    EXPECT_EQ(fromOld.GetFirstRate(), RateSpec::FixedThousandths(25));
    EXPECT_EQ(fromOld.GetSecondRate(), fromOld.GetFirstRate());
    EXPECT_TRUE(fromOld.GetSwitchDate().IsUnset());
}

TEST(IndexedAmount, StoresItsDatesAsDateBlocks) {
    // Plan files hold every month date in its own 14-byte block; a bare
    // 16-bit value would shift every field after it.
    CIndexedQuantity quantity(CSDate(2010, 4), k10Percent, RateSpec::Named(0), CSDate::MakeSymbolic(3));
    const Bytes stored = StoreBytes([&](CArchive& ar) { quantity.Serialize(ar); });
    const Bytes expected = StoreBytes([&](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CIndexedQuantity));
        // The qualified call writes just the base class part; a plain Serialize would write the
        // whole quantity, block and all, inside this one.
        CIndexedQuantity(quantity).CAmount::Serialize(ar);
        CSDate(2010, 4).Serialize(ar);
        RateSpec first = k10Percent;
        first.Serialize(ar);
        RateSpec second = RateSpec::Named(0);
        second.Serialize(ar);
        CSDate::MakeSymbolic(3).Serialize(ar);
    });
    EXPECT_TRUE(SameBytes(expected, stored));
    CIndexedQuantity loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetStartDate(), CSDate(2010, 4));
    EXPECT_EQ(loaded.GetSwitchDate().GetRaw(), CSDate::MakeSymbolic(3).GetRaw()) << "a reference stays unresolved";
}

TEST(PredefinedThenIndexedAmount, UsesTheScheduleThenIndexes) {
    CPredefinedThenIndexedAmt amount(100.0, CSDate(2010, 1), RateSpec::FixedThousandths(0), 0.0, 0.0);
    // The last number is a rise per year: 500 in 2010, 510 in 2011, 520 in 2012. The indexing rate
    // of 0 % adds nothing to that.
    amount.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(2010, 1), 500.0, 10.0));
    EXPECT_EQ(amount.ValueAt(CSDate(2012, 1)), 520.0);
    EXPECT_EQ(amount.ValueAt(CSDate(2009, 1)), 0.0) << "before the schedule and the as-of date: no amount";
    EXPECT_EQ(amount.AmountAtAsOf(), 100.0);

    CPredefinedThenIndexedAmt copy(amount);
    copy.GetPredefinedValues().RemoveAll();
    EXPECT_EQ(amount.GetPredefinedValues().GetSize(), 1) << "the copy's schedule is its own";
    CPredefinedThenIndexedAmt loaded;
    EXPECT_TRUE(RoundTrips(amount, loaded));
    EXPECT_EQ(loaded.ValueAt(CSDate(2011, 1)), 510.0);
}

TEST(PredefinedThenIndexedAmount, SeriesAgreesWithTheValueAtADate) {
    FakePlan plan;
    // A table of 2010-2011, then 1000 from 2012 growing 10 % a year.
    CPredefinedThenIndexedAmt amount(1000.0, CSDate(2012, 1), k10Percent, 0.0, 0.0);
    amount.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(2010, 1), 500.0, 0.0));
    amount.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(2011, 1), 800.0, 0.0));
    amount.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(2012, 1), 1000.0, 0.0));
    // The starts lie at the schedule's first year, at the as-of year and after it; from 2014 the
    // first cell must already hold two years of growth, 1210.
    for (int start : {2010, 2012, 2014}) {
        SCOPED_TRACE(start);
        CCellA series = Years(start, 2016);
        amount.FillSeries(plan, series);
        for (int year = start; year <= 2016; ++year)
            EXPECT_NEAR(series.GetAtOrZero(year - start).Get(), amount.ValueAt(CSDate(year, 1)).Get(), 1e-9) << year;
    }
    CCellA series = Years(2010, 2014);
    amount.FillSeries(plan, series);
    EXPECT_TRUE(CellsNear(series, {500.0, 800.0, 1000.0, 1100.0, 1210.0}));
}

// A year's value, worked out alone or with the years after it, is the cell a
// series of that one year holds, to the bit: the schedule's lines taking a
// year over from a start within it, a schedule starting within a year, the
// years past its last line, the as-of year, steps and a switch of rates.
TEST(PredefinedThenIndexedAmount, ValueOfAYearIsTheOneYearSeriesCell) {
    // Takes the amount by value and returns it with the same five lines added. Two of them start
    // in 2015, in March and September, so one line follows another within that year.
    const auto scheduled = [](CPredefinedThenIndexedAmt amount) {
        CNumbFctA& lines = amount.GetPredefinedValues();
        lines.Add(std::make_unique<CNumbFct>(CSDate(2010, 6), 500.0, 10.3));
        lines.Add(std::make_unique<CNumbFct>(CSDate(2012, 1), 700.0, 0.7));
        lines.Add(std::make_unique<CNumbFct>(CSDate(2013, 7), 900.0, 1.1));
        lines.Add(std::make_unique<CNumbFct>(CSDate(2015, 3), 950.0, 0.0));
        lines.Add(std::make_unique<CNumbFct>(CSDate(2015, 9), 990.0, 3.3));
        return amount;
    };
    CPredefinedThenIndexedAmt twoRates(100.0, CSDate(2013, 4), k10Percent, 0.0, 0.0);
    twoRates.SetRatesWithSwitch(RateSpec::FixedThousandths(27), RateSpec::FixedThousandths(-13), CSDate(2016, 5));
    const struct {
        CPredefinedThenIndexedAmt amount;
        const char* why;
    } cases[] = {
        {scheduled(CPredefinedThenIndexedAmt(100.0, CSDate(2012, 7), k10Percent, 0.0, 0.0)), "as of mid-year"},
        {scheduled(CPredefinedThenIndexedAmt(100.0, CSDate(2011, 1), RateSpec::FixedThousandths(37), 25.0, 600.0)),
         "stepped above a threshold"},
        {scheduled(twoRates), "two rates"},
    };
    for (const auto& c : cases) {
        // The years worked out together, past the schedule's last line too.
        CCell together[12];
        // Twelve cells from 2008 reach 2019; the cell of a year has the index year - 2008.
        c.amount.ValuesOfYears(2008, together);
        for (int year = 2008; year <= 2019; ++year) {
            SCOPED_TRACE(::testing::Message() << c.why << ", " << year);
            CCellA series(CSDate(year, 1), CSDate(year, 1));
            c.amount.FillValues(series);
            // The comparison is exact, so the routes must do their sums in the same order; a
            // regrouped multiplication could already differ in the last bit.
            EXPECT_EQ(c.amount.ValueOfYear(year).Get(), series[0].Get());
            EXPECT_EQ(together[year - 2008].Get(), series[0].Get());
        }
    }
}

// A factor is built without an amount of its own, so it has no value until its schedule holds a
// line. That line is then grown from the as-of year: 100 * 1.21 = 121 in 2012.
TEST(IndexedFactor, GrowsItsScheduleFromTheAsOfYear) {
    FakePlan plan;
    CIndexedFct factor(CSDate(2010, 1), k10Percent);
    EXPECT_FALSE(factor.HasValue());
    factor.GetValues().Add(std::make_unique<CNumbFct>(CSDate(2010, 1), 100.0, 0.0));
    EXPECT_TRUE(factor.HasValue());
    EXPECT_EQ(factor.AmountAt(CSDate(2008, 6)), 0.0) << "before the schedule: no amount";
    EXPECT_NEAR(factor.AmountAt(CSDate(2012, 6)).Get(), 121.0, 1e-9);
    CCellA series = Years(2008, 2011);
    factor.FillSeries(plan, series);
    EXPECT_TRUE(CellsNear(series, {0.0, 0.0, 100.0, 110.0})) << "years before the schedule hold 0";

    CIndexedFct loaded;
    EXPECT_TRUE(RoundTrips(factor, loaded));
    EXPECT_EQ(loaded.GetValues().GetSize(), 1);
}

// As of 2010 at 10 %, with a schedule that starts only in 2012: before its
// first entry there is no amount, in the value at a date as in the series.
TEST(ScheduledAmounts, NoAmountBeforeTheScheduleStarts) {
    FakePlan plan;
    auto schedule = [](CNumbFctA& values) { values.Add(std::make_unique<CNumbFct>(CSDate(2012, 1), 100.0, 10.0)); };
    CIndexedFct factor(CSDate(2010, 1), k10Percent);
    schedule(factor.GetValues());
    // The stated 50 must not show through in the years before the schedule; they give 0.
    CPredefinedThenIndexedAmt amount(50.0, CSDate(2010, 1), k10Percent, 0.0, 0.0);
    schedule(amount.GetPredefinedValues());

    EXPECT_EQ(factor.AmountAt(CSDate(2011, 6)), 0.0) << "not -1 grown to -1.10";
    EXPECT_EQ(amount.ValueAt(CSDate(2011, 6)), 0.0);
    EXPECT_EQ(amount.ValueAt(CSDate(2009, 6)), 0.0);

    CCellA factorSeries = Years(2009, 2015);
    factor.FillSeries(plan, factorSeries);
    // The predefined amount grows its series from the series' first year, so
    // it matches its values at dates from its as-of year on.
    CCellA amountSeries = Years(2010, 2015);
    amount.FillSeries(plan, amountSeries);
    for (int year = 2009; year <= 2015; ++year) {
        SCOPED_TRACE(year);
        const CSDate june(year, 6);
        EXPECT_NEAR(factor.AmountAt(june).Get(), factorSeries.GetAtDate(june).Get(), 1e-9);
        if (year >= 2010) {
            EXPECT_NEAR(amount.ValueAt(june).Get(), amountSeries.GetAtDate(june).Get(), 1e-9);
        }
    }
    // Growth counts from the as-of year 2010, not from the schedule's start: 2013 holds 100 + 10 =
    // 110, times three years of 10 %, which makes 146.41.
    EXPECT_NEAR(factor.AmountAt(CSDate(2013, 6)).Get(), 110.0 * 1.21 * 1.1, 1e-9);
}

// Fixture for the salary shares. AddSalary files an inflow that runs to the end of 2024, past the
// years tested; bits 0, 6 and 8 make it a salary and `owner` adds the person, bit 4 for the first
// and bit 5 for the spouse.
class PctOfSalary : public CurrentPlanTest {
protected:
    void AddSalary(const CFlagSet& owner, CSDate start, double value) {
        plan.GetInflowList().Add(MakeEffect(owner | CFlagSet::Of({0, 6, 8}), start, CSDate(2024, 12), value));
    }
};

// One person's salaries are summed before the share is taken: 10 % of 50000 in 2020, of 60000 in
// 2022. Asking for both persons at once does not add their salaries up but gives 0.
TEST_F(PctOfSalary, TakesTheShareOfItsPersonsSalaries) {
    AddSalary(CFlagSet::Of({4}), CSDate(2020, 1), 50000.0);
    AddSalary(CFlagSet::Of({4}), CSDate(2022, 1), 10000.0);
    AddSalary(CFlagSet::Of({5}), CSDate(2020, 1), 40000.0);
    struct Case {
        CFlagSet persons;
        std::initializer_list<double> cells;
        const char* why;
    };
    const Case cases[] = {
        {CFlagSet::Of({4}), {5000.0, 5000.0, 6000.0}, "the first person's salaries"},
        {CFlagSet::Of({5}), {4000.0, 4000.0, 4000.0}, "the spouse's"},
        {CFlagSet::Of({4, 5}), {0.0, 0.0, 0.0}, "both owner bits select no salary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CPctOfSalary amount(0.10, c.persons);
        CCellA series = Years(2020, 2022);
        amount.FillSeries(plan, series);
        EXPECT_EQ(series.GetStart(), CSDate(2020, 1));
        EXPECT_TRUE(CellsNear(series, c.cells));
    }
}

// Within a hold a share reads the salaries summed first for its persons,
// unless the hold's build may file one of their salaries or the sum does not
// span the share's years; once the hold goes, the salaries are summed anew.
TEST_F(PctOfSalary, HeldSumsServeOnlyTheirHold) {
    AddSalary(CFlagSet::Of({4}), CSDate(2020, 1), 50000.0);
    // Plays a build that may file one set of kinds. {0, 4, 6, 8} is what AddSalary gives person 4,
    // while {0, 4, 7, 27} lacks the salary bits 6 and 8.
    struct Files final : CFiledKinds {
        CFlagSet kinds;
        explicit Files(const CFlagSet& kinds) : kinds(kinds) {}
        bool MaySelect(const CKindFilter& filter) const override { return filter.Selects(kinds); }
    };
    // The second share's years end in 2022, one cell a year.
    struct Case {
        CFlagSet mayFile;
        std::initializer_list<double> inHold;
        const char* why;
    };
    const Case cases[] = {
        {CFlagSet::Of({0, 4, 7, 27}), {5000.0, 5000.0, 5000.0}, "the build files no salary: the sum held"},
        {CFlagSet::Of({0, 4, 6, 8}), {6000.0, 6000.0, 6000.0}, "it may file a salary of the persons"},
        {CFlagSet::Of({0, 4, 7, 27}), {0.0, 6000.0, 6000.0, 6000.0}, "years before the sum held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int firstYear = 2023 - static_cast<int>(c.inHold.size());
        CPctOfSalary share(0.10, CFlagSet::Of({4}));
        {
            // `filed` is declared before `hold`, so it is destroyed after it and stays valid for
            // as long as the hold may ask it.
            const Files filed(c.mayFile);
            const CHeldSalarySums hold(plan, filed);
            CCellA first = Years(2020, 2022);
            share.FillSeries(plan, first);
            EXPECT_TRUE(CellsNear(first, {5000.0, 5000.0, 5000.0}));
            // Filed against the hold's word: what a share reads shows which sum it took.
            AddSalary(CFlagSet::Of({4}), CSDate(2020, 1), 10000.0);
            // From here 5000 shows the held sum and 6000 a new one over 50000 + 10000. The held
            // sum starts in 2020, so a span from 2019 is summed anew, with 0 in its first year.
            CCellA again = Years(firstYear, 2022);
            share.FillSeries(plan, again);
            EXPECT_EQ(again.GetStart(), CSDate(firstYear, 1));
            EXPECT_TRUE(CellsNear(again, c.inHold));
        }
        CCellA after = Years(2020, 2022);
        share.FillSeries(plan, after);
        EXPECT_TRUE(CellsNear(after, {6000.0, 6000.0, 6000.0})) << "the hold's sums went with it";
        // Takes out the 10000 added last, so the next case starts from 50000 again.
        CEffectA& inflows = plan.GetInflowList();
        inflows.RemoveAt(inflows.GetUpperBound());
    }
}

// A salary event concerns a share if the owner is among its persons; the spouse setting concerns
// only the share with bit 5. SetPlan comes first, because the shares report to their plan.
TEST_F(PctOfSalary, ReactsToSpouseAndSalaryEvents) {
    CPctOfSalary self(0.05, CFlagSet::Of({4}));
    CPctOfSalary spouse(0.05, CFlagSet::Of({5}));
    self.SetPlan(&plan);
    spouse.SetPlan(&plan);
    EXPECT_TRUE(self.TestFlagBit(0)) << "always reports itself dirty";
    const CFlagSet spouseOwner = CFlagSet::Of({5});
    plan.dirty = 0;
    self.OnPlanEvent(kSalaryChanged, SalaryOwner{spouseOwner});
    EXPECT_FALSE((plan.dirty & kDirtyRecalc)) << "another person's salary";
    spouse.OnPlanEvent(kSalaryChanged, SalaryOwner{spouseOwner});
    EXPECT_TRUE((plan.dirty & kDirtyRecalc));
    plan.dirty = 0;
    self.OnPlanEvent(kSpouseIncludedChanged, SpouseSetting{false});
    EXPECT_FALSE((plan.dirty & kDirtyRecalc));
    spouse.OnPlanEvent(kSpouseIncludedChanged, SpouseSetting{false});
    EXPECT_TRUE((plan.dirty & kDirtyRecalc));
}

// Bit 100 would not fit the 32-bit word in which version 1 keeps the persons, so the round trip
// covers the wider form too. In the old block 0x20 is 1 << 5, which must load as bit 5.
TEST(PctOfSalaryStorage, RoundTripsAndReadsVersion1) {
    CPctOfSalary amount(0.08, CFlagSet::Of({5, 100}));
    CPctOfSalary loaded;
    EXPECT_TRUE(RoundTrips(amount, loaded));
    EXPECT_EQ(loaded.GetPersons(), CFlagSet::Of({5, 100}));
    const Bytes old = StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPctOfSalary));
        CAmount().Serialize(ar);
        ar << CCell(0.03) << uint32_t{0x20};
    });
    CPctOfSalary fromOld;
    LoadBytes(old, [&](CArchive& ar) { fromOld.Serialize(ar); });
    EXPECT_EQ(fromOld.GetPercent(), 0.03);
    EXPECT_EQ(fromOld.GetPersons(), CFlagSet::Of({5}));
}

// An As method returns the object itself if it is of that kind, otherwise null. A predefined
// amount also counts as an indexed amount; a factor is an indexed quantity but no indexed amount.
TEST(AmountKinds, AnswerTheirOwnViews) {
    CAmount plain;
    CIndexedAmt indexed;
    CPredefinedThenIndexedAmt predefined;
    CIndexedFct factor;
    CPctOfSalary share;
    EXPECT_EQ(plain.GetKinds(), CFlagSet::Of({11}));
    EXPECT_EQ(plain.AsIndexedQuantity(), nullptr);
    EXPECT_EQ(indexed.AsIndexedAmt(), &indexed);
    EXPECT_EQ(predefined.AsIndexedAmt(), &predefined);
    EXPECT_EQ(predefined.AsIndexedFct(), nullptr);
    EXPECT_EQ(factor.AsIndexedQuantity(), &factor);
    EXPECT_EQ(factor.AsIndexedAmt(), nullptr);
    EXPECT_EQ(share.AsPctOfSalary(), &share);
    EXPECT_EQ(share.AsIndexedQuantity(), nullptr);
}

}  // namespace
