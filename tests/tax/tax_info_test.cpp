/*
 * Checks the tax record of one person: an average rate in two parts, taken from the figures of a
 * tax return or from a bracket of the rate table, or typed by the user. TaxInfoTest puts a table
 * into the fake application constants, where the records look up their rates, so a test that needs
 * the shipped table calls UseShippedTable before it sets a bracket. TaxInfoInPlanTest adds a
 * current plan with a listener that counts its tax events. Whether the user chose the rate runs
 * through most of the tests, because it decides if the record may follow the person's incomes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "core/eff_gen.h"
#include "core/utilities_growth.h"
#include "platform/base/archive_exception.h"
#include "platform/base/clock.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"
#include "tax/tax_rate_table.h"
#include "tests/core/archive_test_util.h"
#include "tests/core/fake_app_constants.h"
#include "tests/tax/fake_tax_plan.h"
#include "tests/tax/shipped_data.h"

namespace {

constexpr uint32_t kReturnMode = 0;
constexpr uint32_t kTableMode = 1;

// Records on the built-in default table, or on the shipped 2026 table.
class TaxInfoTest : public ShippedStringTableTest {
protected:
    // The string table is loaded by the base before the rate tables are built. Both rate tables
    // are made here, and the records start on the built-in one.
    void SetUp() override {
        ShippedStringTableTest::SetUp();
        m_default = std::make_unique<CTaxRateTable>();
        m_shipped = std::make_unique<CTaxRateTable>(ShippedTaxRateTablePath());
        m_constants.taxRateTable = m_default.get();
    }
    // Only moves a pointer: a record made earlier keeps the rate it holds until one of its inputs
    // is set again.
    void UseShippedTable() { m_constants.taxRateTable = m_shipped.get(); }

    // A record in tax-return mode with the three figures of a return.
    static CTaxInfo FromReturn(double incomeTax, double quebecTax, double totalIncome) {
        CTaxInfo info;
        // Comes first because in table mode the setters below would only store their figures. In
        // this mode they recompute, and the last one leaves the rate of all three.
        info.SetMode(kReturnMode);
        info.SetIncomeTax(incomeTax);
        info.SetQuebecTax(quebecTax);
        info.SetTotalIncome(totalIncome);
        return info;
    }

private:
    FakeAppConstants m_constants;
    std::unique_ptr<CTaxRateTable> m_default;
    std::unique_ptr<CTaxRateTable> m_shipped;
};

// The parts are rounded up one by one, 10.38 to 11 and 3.09 to 4, and then added to 15 %. Rounding
// their sum of 13.47 would give 14.
TEST_F(TaxInfoTest, NewRecordHoldsTheTableRateOfANewPlan) {
    const CTaxInfo info;
    EXPECT_EQ(info.GetMode(), kTableMode);
    EXPECT_EQ(info.GetProvince(), 0);
    EXPECT_EQ(info.GetBracket(), 2);
    // A bracket that comes with a new record is not a choice, so the record stays free to follow
    // the incomes.
    EXPECT_FALSE(info.IsChosen());
    EXPECT_TRUE(info.FollowsIncomes());
    EXPECT_DOUBLE_EQ(info.GetAverageRate().Get(), 0.15) << "10.38 and 3.09 rounded up: 11 + 4 %";
    EXPECT_DOUBLE_EQ(info.GetPartRate1().Get(), 0.11);
    EXPECT_DOUBLE_EQ(info.GetPartRate2().Get(), 0.04);
}

// The rate is both taxes over the income, rounded up to a whole percent and held between 0 and 99
// %. The static AverageRateOf must give the same rate without a record.
TEST_F(TaxInfoTest, ReturnModeRoundsTheShareUpToAWholePercent) {
    struct Case {
        double incomeTax, quebecTax, totalIncome, rate, part1, part2;
        const char* why;
    };
    // For 6,000 and 3,000 on 45,000 the rate is 20 %, split 2 to 1 into 13.3 and 6.7 %. For 6,300
    // a plain rounding up of the floating-point quotient would turn 14 % into 15, and an income of
    // 0 must not be divided by.
    const Case kCases[] = {
        {10000, 0, 45000, 0.23, 0.23, 0, "22.2 % rounds up"},
        {11250, 0, 45000, 0.25, 0.25, 0, "exactly 25 % stays"},
        {6300, 0, 45000, 0.14, 0.14, 0, "exactly 14 %, though 100 x (6,300 / 45,000) is a little above"},
        {6000, 3000, 45000, 0.20, 0.20 * 6000 / 9000, 0.20 * 3000 / 9000, "parts in the share of each tax"},
        {5000, 0, 0, 0, 0, 0, "no income, no rate"},
        {60000, 0, 45000, 0.99, 0.99, 0, "taxes above the income stay below 100 %"},
        {-900, 0, 45000, 0, 0, 0, "negative taxes give no rate"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        const CTaxInfo info = FromReturn(c.incomeTax, c.quebecTax, c.totalIncome);
        // Compared exactly, because the rate must be the whole percent itself; the parts come out
        // of a multiplication and get a small tolerance.
        EXPECT_EQ(info.GetAverageRate(), c.rate);
        EXPECT_DOUBLE_EQ(info.GetPartRate1().Get(), c.part1);
        EXPECT_DOUBLE_EQ(info.GetPartRate2().Get(), c.part2);
        EXPECT_EQ(CTaxInfo::AverageRateOf(c.incomeTax, c.quebecTax, c.totalIncome), c.rate);
    }
}

// A typed rate is first brought within 0 and 99 % and then split, so the parts add up to the
// limited rate: 1.5 becomes 0.99, and that 0.7425 and 0.2475.
TEST_F(TaxInfoTest, TypedRatesAreSplitAndKeptWithinLimits) {
    struct Case {
        double typed, rate, part1, part2;
        const char* why;
    };
    // Not-a-number compares false with both limits, so limiting by comparisons alone would let it
    // through; it must end as 0.
    const Case kCases[] = {
        {0.30, 0.30, 0.225, 0.075, "no tax figures: three quarters and one quarter"},
        {1.5, 0.99, 0.7425, 0.2475, "above 99 %"},
        {-0.1, 0, 0, 0, "below 0"},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, "not a number"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        // With both taxes at 0 there is no proportion to split by, which leads to the fixed three
        // quarters and one quarter.
        CTaxInfo info = FromReturn(0, 0, 0);
        info.SetAverageRate(c.typed);
        EXPECT_EQ(info.GetAverageRate(), c.rate);
        EXPECT_DOUBLE_EQ(info.GetPartRate1().Get(), c.part1);
        EXPECT_DOUBLE_EQ(info.GetPartRate2().Get(), c.part2);
    }
}

// In table mode the proportion of the two parts comes from the table entry of the province and
// bracket.
TEST_F(TaxInfoTest, TableModeSplitsAsTheTableDoes) {
    UseShippedTable();
    CTaxInfo quebec;
    quebec.SetProvince(10);
    quebec.SetBracket(10);
    EXPECT_DOUBLE_EQ(quebec.GetAverageRate().Get(), 0.27);
    // Twice the table's 27 %, so both parts double, from 13 to 26 and from 14 to 28.
    quebec.SetAverageRate(0.54);
    EXPECT_DOUBLE_EQ(quebec.GetPartRate1().Get(), 0.26) << "13 of 27";
    EXPECT_DOUBLE_EQ(quebec.GetPartRate2().Get(), 0.28) << "14 of 27";

    // Bracket 0 taxes nothing: a typed rate is all first part.
    CTaxInfo low;
    // Both table parts are 0 here, and their proportion would be 0 divided by 0, so a rule of its
    // own is needed.
    low.SetBracket(0);
    EXPECT_EQ(low.GetAverageRate(), 0.0);
    low.SetAverageRate(0.12);
    EXPECT_EQ(low.GetPartRate1(), 0.12);
    EXPECT_EQ(low.GetPartRate2(), 0.0);
}

// Each mode has its own inputs. Those of the other mode are stored for later but leave the rate
// alone.
TEST_F(TaxInfoTest, OnlyTheInputsOfTheModeRecompute) {
    UseShippedTable();
    CTaxInfo info = FromReturn(10000, 0, 45000);
    info.SetProvince(8);
    info.SetBracket(10);
    EXPECT_EQ(info.GetAverageRate(), 0.23) << "the province is stored, the rate kept";
    EXPECT_EQ(info.GetProvince(), 8);
    // The return and the table both give 23 % here, so the move to bracket 5 below is what shows
    // the table at work.
    info.SetMode(kTableMode);
    EXPECT_DOUBLE_EQ(info.GetAverageRate().Get(), 0.23) << "Ontario at 100,000 from the table";
    info.SetBracket(5);
    EXPECT_DOUBLE_EQ(info.GetAverageRate().Get(), 0.15);
    info.SetIncomeTax(20000);
    EXPECT_DOUBLE_EQ(info.GetAverageRate().Get(), 0.15) << "return figures wait in table mode";
    EXPECT_EQ(info.GetIncomeTax(), 20000.0);

    // Setting the mode it already has must not count as a change, or a typed rate would be lost to
    // the table's.
    info.SetAverageRate(0.31);
    info.SetMode(kTableMode);
    EXPECT_EQ(info.GetAverageRate(), 0.31) << "the same mode again keeps a typed rate";
}

// CopyFrom and Clone have to carry the same fields. The values differ from those of a new record,
// so a field left out would show.
TEST_F(TaxInfoTest, CopiesHoldEveryField) {
    CTaxInfo info = FromReturn(6000, 3000, 45000);
    info.SetProvince(4);
    CTaxInfo copy;
    copy.CopyFrom(info);
    const std::unique_ptr<CModelObj> clone = info.Clone();
    // The clone comes back as a pointer to the base class and must be cast; both copies then go
    // through the same checks.
    for (const CTaxInfo* other : {static_cast<const CTaxInfo*>(&copy), dynamic_cast<const CTaxInfo*>(clone.get())}) {
        EXPECT_EQ(other->GetMode(), kReturnMode);
        EXPECT_EQ(other->GetProvince(), 4);
        EXPECT_EQ(other->GetQuebecTax(), 3000.0);
        EXPECT_EQ(other->GetAverageRate(), info.GetAverageRate());
        EXPECT_EQ(other->GetPartRate2(), info.GetPartRate2());
    }
}

// The bytes of a stored record as a program that knew only version 1 wrote
// them: the block without the user's choice at its end.
Bytes AsVersion1(const CTaxInfo& info) {
    // Works on a copy because the argument is const, while Serialize also serves for reading and
    // so may change its object.
    CTaxInfo copy(info);
    Bytes bytes = StoreBytes([&](CArchive& ar) { copy.Serialize(ar); });
    // The choice takes the last four bytes before a two-byte end marker. The length of the block
    // sits at offset 2, its version at offset 9.
    constexpr size_t kChoice = 4;
    constexpr size_t kEndMarker = 2;
    constexpr size_t kLengthAt = 2;
    constexpr size_t kVersionAt = 9;
    // Takes out the four bytes just before the end marker: of a block of 100 bytes, those at 94 to
    // 97.
    bytes.erase(bytes.end() - kEndMarker - kChoice, bytes.end() - kEndMarker);
    // Counted after the cut, since the length has to match the shortened block, 96 in that
    // example. It is copied byte by byte because offset 2 need not be aligned for a 32-bit number.
    const auto length = static_cast<uint32_t>(bytes.size());
    std::memcpy(&bytes[kLengthAt], &length, sizeof length);
    bytes[kVersionAt] = 1;
    return bytes;
}

// The file keeps whether the user chose the bracket or the rate; a record of
// an older file, which does not say, counts as chosen only with a bracket
// other than a new plan's, whatever its mode.
TEST_F(TaxInfoTest, StoredBlockKeepsTheUsersChoice) {
    struct Case {
        uint32_t mode;
        uint16_t bracket;
        bool typed;
        bool chosen;
        bool chosenInVersion1;
        const char* why;
    };
    // The last two flags differ where a rate was typed or a return used on bracket 2. Version 1
    // kept only the bracket, and 2 is what a new plan has, so those choices cannot be told from
    // none.
    const Case kCases[] = {
        {kTableMode, 2, false, false, false, "a new plan's record"},
        {kTableMode, 2, true, true, false, "a rate typed over a new plan's bracket"},
        {kTableMode, 3, true, true, true, "a bracket and a rate chosen"},
        {kReturnMode, 2, true, true, false, "tax-return mode on a new plan's bracket"},
        {kReturnMode, 3, true, true, true, "tax-return mode on another bracket"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        CTaxInfo info = FromReturn(6000, 3000, 45000);
        info.SetMode(c.mode);
        if (c.typed) {
            // The bracket goes in before the rate, because in table mode a new bracket would
            // replace the typed 0.31 with the table's rate.
            info.SetBracket(c.bracket);
            info.SetAverageRate(0.31);
        }
        ASSERT_EQ(info.IsChosen(), c.chosen);
        CTaxInfo loaded;
        ASSERT_TRUE(RoundTrips(info, loaded));
        EXPECT_EQ(loaded.IsChosen(), c.chosen);
        EXPECT_EQ(loaded.GetAverageRate(), info.GetAverageRate());
        // The 0.31 belongs to neither the return figures nor the table, so a load that recomputed
        // would give other parts.
        EXPECT_EQ(loaded.GetPartRate1(), info.GetPartRate1()) << "stored rates are read, not recomputed";

        CTaxInfo older;
        // The same record with the choice cut away: the rate must read the same, and only the
        // answer about the choice may differ.
        LoadBytes(AsVersion1(info), [&](CArchive& ar) { older.Serialize(ar); });
        EXPECT_EQ(older.IsChosen(), c.chosenInVersion1);
        EXPECT_EQ(older.GetAverageRate(), info.GetAverageRate());
    }
}

// The bytes of a stored record with its average rate replaced.
Bytes WithAverageRate(const CTaxInfo& info, double rate) {
    CTaxInfo copy(info);
    Bytes bytes = StoreBytes([&](CArchive& ar) { copy.Serialize(ar); });
    const double stored = info.GetAverageRate().Get();
    // Finds the rate by its byte pattern, so the test needs no fixed offset. The first match is
    // replaced; without a match the bytes come back unchanged. For the record used below the rate
    // is 0.20 and the parts about 0.133 and 0.067, so no part can be taken for it.
    for (size_t i = 0; i + sizeof stored <= bytes.size(); ++i) {
        if (std::memcmp(&bytes[i], &stored, sizeof stored) == 0) {
            std::memcpy(&bytes[i], &rate, sizeof rate);
            break;
        }
    }
    return bytes;
}

// A finite rate that is too high is brought down to 0.99 and split again; an infinite one means a
// damaged file and is refused.
TEST_F(TaxInfoTest, StoredRatesOutsideTheLimitsAreMendedOrRefused) {
    const CTaxInfo info = FromReturn(6000, 3000, 45000);
    CTaxInfo high;
    LoadBytes(WithAverageRate(info, 1.7), [&](CArchive& ar) { high.Serialize(ar); });
    EXPECT_EQ(high.GetAverageRate(), 0.99);
    EXPECT_DOUBLE_EQ((high.GetPartRate1() + high.GetPartRate2()).Get(), 0.99) << "split again";

    CTaxInfo damaged;
    EXPECT_THROW(LoadBytes(WithAverageRate(info, std::numeric_limits<double>::infinity()),
                           [&](CArchive& ar) { damaged.Serialize(ar); }),
                 CArchiveException);
}

// Counts the tax-settings events the plan broadcasts.
class TaxEventCounter : public CEffGen {
public:
    // Counts first and then hands every event on, so the object still behaves as an ordinary
    // generator of the plan.
    void OnPlanEvent(int event, PlanEventData data) override {
        if (event == kTaxDataChanged) ++heard;
        CEffGen::OnPlanEvent(event, data);
    }
    int heard = 0;
};

// Each year of a projection: a record nobody chose taxes it at the bracket
// of that year's income; a chosen bracket or rate, a tax return, and a year
// without income keep the rate the record holds.
TEST_F(TaxInfoTest, AYearsRateFollowsItsIncomeUnlessTheRateWasChosen) {
    const CTaxRateTable& table = AppTaxRateTable();
    const auto tableRate = [&](uint16_t bracket) { return table.GetAverageRatePercent(0, bracket).Get() / 100.0; };
    // One dollar above the threshold, so the income lies inside bracket 4 and not on its edge.
    const CCell inBracket4 = table.GetThreshold(4) + 1.0;
    // If both brackets had the same rate, following the income and keeping the held rate would
    // look alike.
    ASSERT_NE(tableRate(4), tableRate(CTaxInfo::kNewPlanBracket));
    const CTaxInfo follows;
    CTaxInfo typed;
    typed.SetAverageRate(0.30);
    CTaxInfo bracketChosen;
    bracketChosen.SetBracket(1);
    const CTaxInfo fromReturn = FromReturn(9000, 0, 45000);
    struct Case {
        const CTaxInfo* record;
        CCell income;
        double expected;
        const char* why;
    };
    // The first three rows use one record with different incomes, the others one income with rates
    // the user chose. An income of 0 tells nothing about a bracket, so the held rate stays,
    // whereas 1.0 already leads to the lowest one.
    const Case kCases[] = {
        {&follows, inBracket4, tableRate(4), "nobody chose it: the bracket of the year's income"},
        {&follows, 1.0, tableRate(0), "a small income: the lowest bracket"},
        {&follows, 0.0, tableRate(CTaxInfo::kNewPlanBracket), "no income: the rate held"},
        {&typed, inBracket4, 0.30, "a typed rate stays"},
        {&bracketChosen, inBracket4, tableRate(1), "a chosen bracket stays"},
        {&fromReturn, inBracket4, 0.20, "a tax return's rate stays"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        // Asked through a pointer to const: the rate is worked out for that year alone, and the
        // record keeps its own.
        EXPECT_DOUBLE_EQ(c.record->RateForIncome(c.income).Get(), c.expected);
    }
}

// The incomes the rates follow: the taxable income and the withdrawals
// added, the plan's first year (from today's month) as a whole year's, and
// later years in today's dollars, the dollars of the table's brackets.
TEST_F(TaxInfoTest, TheIncomesTheRatesFollowAreWholeYearsInTodaysDollars) {
    // The clock stands in December, so the plan's first year has a single month, the strongest
    // case for scaling it up.
    const ScopedFixedTime today({2026, 12, 18});
    CYearIncomes incomes;
    EXPECT_FALSE(incomes.Of(true, 2026).has_value()) << "nothing recorded: the records' own rates";
    CCellA taxable(CSDate(2026, 12), CSDate(2030, 12));
    taxable.Fill(5000.0);
    CCellA withdrawals(CSDate(2028, 1), CSDate(2030, 12));
    withdrawals.Fill(20000.0);
    incomes.SetTaxable(true, taxable);
    incomes.SetWithdrawals(true, withdrawals);
    // One month of twelve holds 5,000, so the whole year counts as 12 x 5,000 = 60,000.
    EXPECT_DOUBLE_EQ(incomes.Of(true, 2026)->Get(), 60000.0) << "December's 5,000 at that pace all year";
    // Taxable income and withdrawals make 5,000 + 20,000 = 25,000, not summed over the months, and
    // are then brought back to today's dollars from December of that year.
    EXPECT_DOUBLE_EQ(incomes.Of(true, 2028)->Get(), ToTodaysDollars(25000.0, CSDate(2028, 12)));
    // A year beyond the recorded span is an income of 0, which is something else than the missing
    // value before anything was recorded.
    EXPECT_DOUBLE_EQ(incomes.Of(true, 2031)->Get(), 0.0) << "past the taxable income's years";
    EXPECT_FALSE(incomes.Of(false, 2028).has_value()) << "each person's own";
    incomes.Clear();
    EXPECT_FALSE(incomes.Of(true, 2028).has_value());
}

// Puts the records beside a current plan, so that a change of rate can be seen from the plan's
// side: events heard, tax series marked stale, dirty bits set.
class TaxInfoInPlanTest : public TaxInfoTest {
protected:
    void SetUp() override {
        TaxInfoTest::SetUp();
        auto counter = std::make_unique<TaxEventCounter>();
        // The plan's list takes ownership of the counter in the next line. The raw pointer kept
        // here stays good as long as the plan, a member of this fixture, lives.
        m_counter = counter.get();
        plan.generators.Add(std::move(counter));
    }
    int Heard() const { return m_counter->heard; }
    // True only if the tax series of both persons are stale; one alone is not enough.
    bool IncomeTaxStale() {
        return plan.GetSeries(DocSeries::IncomeTaxSelf).TestFlag(CSumEff::kStale) &&
               plan.GetSeries(DocSeries::IncomeTaxSpouse).TestFlag(CSumEff::kStale);
    }
    void FreshIncomeTax() {
        plan.GetSeries(DocSeries::IncomeTaxSelf).ClearDirty(CSumEff::kStale);
        plan.GetSeries(DocSeries::IncomeTaxSpouse).ClearDirty(CSumEff::kStale);
    }

    FakeTaxPlan plan;
    // Declared after the plan, so it is destroyed first and the plan stops being current before it
    // goes away.
    ScopedCurrentPlan current{&plan};

private:
    TaxEventCounter* m_counter = nullptr;
};

// A typed rate changes two parts but must be told once. Telling it again for an equal rate would
// have the plan recalculate for nothing.
TEST_F(TaxInfoInPlanTest, ARateChangeTellsThePlanOnce) {
    CTaxInfo info = FromReturn(0, 0, 0);
    FreshIncomeTax();
    // Counted after the record is built and the series are refreshed, so that only the typed rate
    // shows in the difference.
    const int before = Heard();
    info.SetAverageRate(0.30);
    EXPECT_EQ(Heard(), before + 1) << "both parts changed, one event";
    EXPECT_TRUE(IncomeTaxStale());
    EXPECT_TRUE(plan.dirty & kDirtyRecalc);

    FreshIncomeTax();
    info.SetAverageRate(0.30);
    EXPECT_EQ(Heard(), before + 1) << "the same rate again";
    EXPECT_FALSE(plan.GetSeries(DocSeries::IncomeTaxSelf).TestFlag(CSumEff::kStale));

    // The same rate after the record was stored and read again.
    CTaxInfo loaded;
    ASSERT_TRUE(RoundTrips(info, loaded));
    // Counted after the load, which may raise events of its own; the point is that typing the rate
    // just read changes nothing.
    const int afterLoad = Heard();
    loaded.SetAverageRate(0.30);
    EXPECT_EQ(Heard(), afterLoad);
}

// On bracket 0 both parts start at 0 and only the first one moves, to 0.12. That single change
// must be enough to reach the plan.
TEST_F(TaxInfoInPlanTest, ATypedRateOnABracketWithoutTaxReachesThePlan) {
    UseShippedTable();
    CTaxInfo info;
    info.SetBracket(0);
    FreshIncomeTax();
    const int before = Heard();
    info.SetAverageRate(0.12);
    EXPECT_EQ(info.GetPartRate1(), 0.12);
    EXPECT_EQ(info.GetPartRate2(), 0.0);
    EXPECT_EQ(Heard(), before + 1);
    EXPECT_TRUE(IncomeTaxStale());
}

// The constructor looks up a rate as well, but a record just made, for instance as a local copy,
// must leave the plan alone.
TEST_F(TaxInfoInPlanTest, BuildingARecordTellsNoPlan) {
    const int before = Heard();
    plan.dirty = 0;
    const CTaxInfo info;
    EXPECT_EQ(Heard(), before);
    EXPECT_EQ(plan.dirty, 0);
}

TEST_F(TaxInfoInPlanTest, FindBracketChoosesFromTodaysSalaries) {
    const ScopedFixedTime today({2026, 3, 14});
    const CFlagSet self = CFlagSet::Of({0, 4, 6, 9});
    // Of the six incomes just the first two count, 40,000 + 5,000 = 45,000. Each of the others
    // brings 90,000 and would lift the bracket if it slipped in.
    plan.incomes = {
        {self, CSDate(2020, 1), CSDate(2040, 12), 40000.0},
        {self, CSDate(2026, 3), CSDate(2026, 3), 5000.0},                          // runs this month only
        {self, CSDate(2026, 4), CSDate(2040, 12), 90000.0},                        // starts next month
        {self, CSDate(2010, 1), CSDate(2026, 2), 90000.0},                         // ended last month
        {CFlagSet::Of({0, 5, 6, 9}), CSDate(2020, 1), CSDate(2040, 12), 90000.0},  // the spouse's
        {CFlagSet::Of({0, 4, 7}), CSDate(2020, 1), CSDate(2040, 12), 90000.0},     // not taxable
    };
    // A record read from a plan in tax-return mode with a new plan's bracket.
    CTaxInfo stored = FromReturn(9000, 0, 45000);
    CTaxInfo info;
    ASSERT_TRUE(RoundTrips(stored, info));
    // Table mode is needed before FindBracket, which does nothing in tax-return mode.
    info.SetMode(kTableMode);
    ASSERT_TRUE(info.FollowsIncomes());
    // The second argument asks for the first person, whose incomes carry flag 4; those of the
    // spouse carry 5.
    info.FindBracket(plan, true);
    EXPECT_EQ(info.GetBracket(), 2) << "45,000: bracket 2 of the default table";
    EXPECT_EQ(info.GetAverageRate(), 0.15);

    plan.incomes.front().amountToday = 1000000.0;
    info.FindBracket(plan, true);
    EXPECT_EQ(info.GetBracket(), 6) << "a raised salary moves a bracket nobody chose: the last one";
    // A bracket set by FindBracket is not a choice of the user, unlike one set with SetBracket, so
    // it can move again with the next salary.
    EXPECT_FALSE(info.IsChosen());

    info.SetBracket(0);
    info.FindBracket(plan, true);
    EXPECT_EQ(info.GetBracket(), 0) << "a bracket chosen stays";
}

TEST_F(TaxInfoInPlanTest, FindBracketKeepsABracketAlreadyChosen) {
    // A salary this high belongs to a bracket far above those tested, so any unwanted move would
    // be seen.
    plan.incomes = {{CFlagSet::Of({0, 4, 6, 9}), CSDate(2000, 1), CSDate(2099, 12), 500000.0}};
    struct Case {
        uint32_t mode;
        uint16_t bracket;
        const char* why;
    };
    const Case kCases[] = {
        {kTableMode, 3, "read in table mode"},
        {kReturnMode, 3, "read in tax-return mode"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        CTaxInfo stored = FromReturn(9000, 0, 45000);
        stored.SetBracket(c.bracket);
        stored.SetMode(c.mode);
        CTaxInfo info;
        // Goes through storage on purpose: the choice must still hold for a record that was read
        // from a file.
        ASSERT_TRUE(RoundTrips(stored, info));
        info.SetMode(kTableMode);
        info.FindBracket(plan, true);
        EXPECT_EQ(info.GetBracket(), c.bracket);
    }
    CTaxInfo returnMode = FromReturn(9000, 0, 45000);
    returnMode.FindBracket(plan, true);
    EXPECT_EQ(returnMode.GetBracket(), 2) << "tax-return mode chooses nothing";

    CTaxInfo chosen;
    chosen.SetBracket(1);
    chosen.FindBracket(plan, true);
    EXPECT_EQ(chosen.GetBracket(), 1) << "a bracket chosen by hand before any salary";

    // Typing a rate protects the bracket as well, although the bracket is still that of a new
    // plan.
    CTaxInfo typed;
    typed.SetAverageRate(0.3);
    typed.FindBracket(plan, true);
    EXPECT_EQ(typed.GetBracket(), CTaxInfo::kNewPlanBracket);
    EXPECT_EQ(typed.GetAverageRate(), 0.3) << "a rate typed over the table's stays";
}

// Without a salary today the bracket comes from the person's other taxable
// incomes running today, a retired couple's pensions, CPP and OAS, and
// follows them until the user chooses a bracket or a rate.
TEST_F(TaxInfoInPlanTest, WithoutASalaryTheBracketFollowsTheOtherTaxableIncomes) {
    const ScopedFixedTime today({2026, 3, 14});
    const CSDate past(2020, 1);
    const CSDate later(2060, 12);
    // Flag 6 marks the taxable incomes and 7 the insurance that is not. The rent has neither 4 nor
    // 5, which makes it the couple's joint income.
    const IncomeToday salary{CFlagSet::Of({0, 4, 6, 8}), past, later, 40000.0};
    const IncomeToday pension{CFlagSet::Of({0, 4, 6, 12}), past, later, 30000.0};
    const IncomeToday cpp{CFlagSet::Of({0, 4, 6, 30}), past, later, 12000.0};
    const IncomeToday oas{CFlagSet::Of({0, 4, 6, 31}), past, later, 8800.0};
    const IncomeToday spousePension{CFlagSet::Of({0, 5, 6, 12}), past, later, 20000.0};
    const IncomeToday jointRent{CFlagSet::Of({0, 6, 13}), past, later, 10000.0};
    const IncomeToday insurance{CFlagSet::Of({0, 4, 7, 16}), past, later, 50000.0};
    const IncomeToday cppNextMonth{CFlagSet::Of({0, 4, 6, 30}), CSDate(2026, 4), later, 12000.0};
    struct Case {
        std::vector<IncomeToday> incomes;
        bool spouse;
        double income;
        const char* why;
    };
    // The sums behind the figures: 30,000 + 12,000 + 8,800 = 50,800 for the pensioner, and 30,000
    // plus half of 10,000 = 35,000 with a joint rent. A single person gets the whole rent, 40,000.
    const Case kCases[] = {
        {{salary, pension}, true, 70000.0, "a salary and a pension"},
        {{pension, cpp, oas}, true, 50800.0, "pension, CPP and OAS"},
        {{pension, spousePension}, true, 30000.0, "the spouse's pension is the spouse's"},
        {{pension, jointRent}, true, 35000.0, "half of what the couple holds together"},
        {{pension, jointRent}, false, 40000.0, "all of it for a single person"},
        {{pension, insurance}, true, 30000.0, "an income that is not taxable"},
        {{pension, cppNextMonth}, true, 30000.0, "a CPP that starts next month"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        plan.incomes = c.incomes;
        plan.hasSpouse = c.spouse;
        EXPECT_EQ(TaxableIncomeToday(plan, true), c.income);
    }

    // Alberta on the shipped table: 50,000 to 60,000 is bracket 5, 15 %;
    // 30,000 to 40,000 bracket 3, 10 %; 40,000 to 50,000 bracket 4, 13 %.
    UseShippedTable();
    // Set again so that the steps below do not depend on what the last case of the loop left.
    plan.hasSpouse = true;
    plan.incomes = {insurance};
    CTaxInfo retired;
    // Only an income that is not taxable runs, so the sum is 0 and the bracket of a new plan
    // stays, not the lowest one.
    retired.FindBracket(plan, true);
    EXPECT_EQ(retired.GetBracket(), CTaxInfo::kNewPlanBracket) << "nothing taxable yet";
    plan.incomes = {pension, cpp, oas};
    retired.FindBracket(plan, true);
    EXPECT_EQ(retired.GetBracket(), 5);
    EXPECT_EQ(retired.GetAverageRate(), 0.15);
    EXPECT_FALSE(retired.IsChosen()) << "it follows the incomes";
    plan.incomes = {pension};
    retired.FindBracket(plan, true);
    // Exactly 30,000 is the lower edge of bracket 3 and belongs to it.
    EXPECT_EQ(retired.GetBracket(), 3);
    EXPECT_EQ(retired.GetAverageRate(), 0.10);

    CTaxInfo typed = retired;
    typed.SetAverageRate(0.12);
    plan.incomes = {pension, cpp, oas};
    // The incomes now add up to 50,800, where the table would give 15 %, so the 12 % shows that
    // the typed rate was respected.
    typed.FindBracket(plan, true);
    EXPECT_EQ(typed.GetAverageRate(), 0.12) << "a rate typed over it stays";

    CTaxInfo saved;
    // The record is stored with bracket 3, unlike that of a new plan, so this bracket alone must
    // not make it count as chosen after the load.
    ASSERT_TRUE(RoundTrips(retired, saved));
    plan.incomes = {pension, cpp, oas};
    saved.FindBracket(plan, true);
    EXPECT_EQ(saved.GetBracket(), 5) << "read back from the file, it follows the incomes still";

    plan.incomes = {salary, pension};
    retired.FindBracket(plan, true);
    // Salary and pension together are 70,000, but a running salary decides alone: 40,000 is the
    // lower edge of bracket 4.
    EXPECT_EQ(retired.GetBracket(), 4) << "a salary gives its own bracket";
    plan.incomes = {pension};
    retired.FindBracket(plan, true);
    EXPECT_EQ(retired.GetBracket(), 3) << "and the pension again once the salary ends";
}

}  // namespace
