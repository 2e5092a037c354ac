// The plan summary over the hand-filled plan: its status paragraph and
// ages, which sections it has, the first withdrawal, the savings sentence
// with its reasons (the capped contributions end to end through the
// dispatcher's audit pass) and the net-worth texts.

#include "results/model/report_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/format_number.h"
#include "core/kind_sets.h"
#include "core/typed_values.h"
#include "core/utilities_growth.h"
#include "tax/tax_def_contrib.h"
#include "tests/results/model/topic_report_fixture.h"

namespace report_summary_test {

// Offers two ways to report 105. Summary() hands the plan straight to BuildSummaryReport, so the
// status, dates and flags a test has set by hand are what the builder finds; Dispatched() goes
// through BuildReport and suits the test that needs real audit results. Both return rows without
// looks, so a change of font or colour does not show here.
class SummaryReport : public TopicReportTest {
protected:
    Lines Summary(bool todaysDollars = false) {
        CReportDef report(105);
        report.GetOptions().todaysDollars = todaysDollars;
        report.Build([&](CReportDef& store) { BuildSummaryReport(doc, store); });
        title = report.GetTitle();
        return ReportLines(report);
    }
    // Through the dispatcher: a quiet recalculation and the audit pass first.
    Lines Dispatched() {
        CReportDef report(105);
        report.Build([&](CReportDef& store) { BuildReport(doc, store); });
        return ReportLines(report);
    }
    static std::string Heading(int entry) { return "2:" + Db(entry) + "/"; }
    static Lines First(const Lines& lines, size_t count) {
        return Lines(lines.begin(), lines.begin() + static_cast<long>(std::min(count, lines.size())));
    }
    std::string Age(int16_t age) { return std::to_string(age); }
};

TEST_F(SummaryReport, AWorkingPlanTellsWhoItProvidesForAndTheirAges) {
    doc.SetPlanStatus(0);
    CInfo& info = doc.GetInfo();
    struct Case {
        bool spouse;
        CSDate yours, spouses;
        // Whose life expectancy is not above the retirement age.
        bool youNever, spouseNever;
        int entry;
        const char* why;
    };
    // The entry fixes which values its text takes: 459 the death age, the retirement age and the
    // spouse's clause, 460 the death age and the clause, 624 the clause alone. In the 624 row the
    // clause still tells the spouse's ages, although you never retire.
    const Case cases[] = {
        {false, CSDate(2040, 1), CSDate(2042, 1), false, false, 459, "alone and working: the last placeholder empty"},
        {false, CSDate(2020, 1), CSDate(2042, 1), false, false, 460, "alone and retired: no retirement age"},
        {true, CSDate(2040, 1), CSDate(2042, 1), false, false, 459, "a working spouse's clause"},
        {true, CSDate(2020, 1), CSDate(2021, 1), false, false, 460, "a retired spouse's clause"},
        {true, CSDate(2040, 1), CSDate(2042, 1), true, false, 624, "you die before you would retire"},
        {true, CSDate(2040, 1), CSDate(2042, 1), false, true, 459, "your spouse dies before retiring"},
    };
    info.SetYourBirthDate("1/1975");
    info.SetSpouseBirthDate("1/1977");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        info.SetYourRetireAge(65);
        // 61 lies below the retirement age of 65, while the spouse's 63 equals the spouse's
        // retirement age. The second case shows that reaching the age exactly already counts as
        // not living to retire.
        info.SetYourDeathAge(c.youNever ? 61 : 90);
        info.SetSpouseRetireAge(63);
        info.SetSpouseDeathAge(c.spouseNever ? 63 : 92);
        dates.youRetire = dates.firstRetirement = c.yours;
        dates.spouseRetire = c.spouses;
        SetSpouse(c.spouse);
        std::string clause;
        // spouseNever comes first because it replaces the clause with ages altogether. Otherwise
        // the date against today decides: January 2021 lies before it and gives 462 with 92 and
        // 63, January 2042 gives 461 with the same ages.
        if (c.spouseNever)
            clause = Db(625);
        else if (c.spouse)
            clause = Fill(c.spouses < TodaySDate() ? 462 : 461,
                          {Age(info.GetSpouseDeathAge()), Age(info.GetSpouseRetireAge())});
        Lines ages;
        if (c.entry == 459)
            ages = Row(459, {Age(info.GetYourDeathAge()), Age(info.GetYourRetireAge()), clause});
        else if (c.entry == 460)
            ages = Row(460, {Age(info.GetYourDeathAge()), clause});
        else
            ages = Row(624, {clause});
        const Lines expected = Join({Row(454, {Db(c.spouse ? kBothOfYouText : kYouText)}), Row(505, {Db(506)}), ages});
        EXPECT_TRUE(SameLines(expected, First(Summary(), expected.size())));
        EXPECT_EQ(title, Db(47));
    }
}

TEST_F(SummaryReport, AFailingPlanCountsTheYearsShortFromItsStatusYear) {
    dates.planEnd = CSDate(2041, 1);
    ApplyDates();
    doc.SetStatusDate(CSDate(2030, 6));
    struct Case {
        PlanStatus status;
        Lines rows;
    };
    // The years short are the difference of the calendar years, 2041 - 2030 = 11, although June
    // 2030 to January 2041 is under eleven years. Statuses 3 and 4 name the year and the count;
    // status 1 names neither.
    const Case cases[] = {
        {1, Join({Row(455), Row(505, {Db(506)})})},
        {3, Join({Row(507), Row(457, {"2030", "11", Db(506)})})},
        {4, Join({Row(456), Row(458, {"2030", "11"})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        doc.SetPlanStatus(c.status);
        EXPECT_TRUE(SameLines(c.rows, First(Summary(), c.rows.size())));
    }
}

TEST_F(SummaryReport, ARetirementAfterThePlansEndFallsShortWithoutAnAfterRetirementSection) {
    dates.youRetire = dates.firstRetirement = CSDate(2065, 1);
    ApplyDates();
    // Status 0 opens with entry 454 in the test of the ages. Here the same status has to give 456
    // and 458, because the retirement in 2065 comes after the plan's end.
    doc.SetPlanStatus(0);
    doc.SetStatusDate(CSDate(2050, 1));
    const Lines lines = Summary();
    EXPECT_TRUE(SameLines(Join({Row(456), Row(458, {"2050", "10"})}), First(lines, 4)));
    EXPECT_TRUE(Has(lines, Heading(255)));
    EXPECT_TRUE(Has(lines, "4:" + Fill(486, {Fill(500, {"$0"})}) + "/")) << "the net worth at the plan's end";
    EXPECT_FALSE(HasEntry(lines, 488));
    EXPECT_FALSE(Has(lines, Heading(256)));
    // A Row() text takes up two rows, which is why four are compared at the start for two texts
    // and two at the end for one.
    EXPECT_TRUE(SameLines(Row(501), Lines(lines.end() - 2, lines.end()))) << "the closing sentence last";
}

TEST_F(SummaryReport, TheSectionsFollowWhoIsRetiredToday) {
    SetSpouse(true);
    struct Case {
        CSDate yours, spouses;
        bool before, after;
        const char* why;
    };
    const Case cases[] = {
        {CSDate(2040, 1), CSDate(2042, 1), true, true, "both still working"},
        {CSDate(2020, 1), CSDate(2042, 1), false, true, "one retired today"},
        {CSDate(2020, 1), CSDate(2021, 1), false, true, "both retired today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The first retirement is kept equal to yours, which is the earlier date in each of the
        // three cases. One person already retired is enough to drop the section under heading 255.
        dates.youRetire = dates.firstRetirement = c.yours;
        dates.spouseRetire = c.spouses;
        ApplyDates();
        const Lines lines = Summary();
        EXPECT_EQ(Has(lines, Heading(255)), c.before);
        EXPECT_EQ(Has(lines, Heading(256)), c.after);
        EXPECT_TRUE(Has(lines, Heading(259))) << "the plan-end summary closes every summary";
    }
}

TEST_F(SummaryReport, AfterThePlansPeriodOnlyTheRedRow) {
    dates.planEnd = CSDate(2026, 1);
    dates.youRetire = dates.firstRetirement = CSDate(2025, 1);
    ApplyDates();
    // The whole report is compared, without First(), so one row more than the red one fails the
    // test.
    EXPECT_TRUE(SameLines({Red(596)}, Summary()));
    EXPECT_TRUE(title.empty()) << "no name or heading";
}

TEST_F(SummaryReport, TheFirstWithdrawalIsTheFirstYearFromRetirementThatPaysOut) {
    CEffect& withdrawals =
        File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), CSDate(2040, 1), CSDate(2059, 12), 0);
    EXPECT_FALSE(HasEntry(Summary(), 493)) << "nothing above 0 after the retirement";
    // 2046 pays more, so the expected 2045 shows that the first year counts and not the largest.
    // The taxable 5,000 and the tax-free 250 of that year make the $5,250.
    withdrawals.SetAtDate(CSDate(2045, 1), 5000.0);
    withdrawals.SetAtDate(CSDate(2046, 1), 7000.0);
    File(EffectList::Inflows, EffKindsWithdrawalsTaxFree(), CSDate(2045, 1), CSDate(2045, 12), 250.0);
    EXPECT_TRUE(Has(Summary(), "4:" + Fill(493, {"2045", "$5,250"}) + "/")) << "both kinds summed";
    const std::string today = ShowCurrency(ToTodaysDollars(5250.0, CSDate(2045, 1)), 0);
    EXPECT_TRUE(Has(Summary(true), "4:" + Fill(493, {"2045", today}) + "/")) << "in today's dollars when asked";
}

TEST_F(SummaryReport, SavingsYearsWithTheirReasonsAndTheEmptyContributionNote) {
    // Nothing saved and no registered deposit: the reasons are empty.
    EXPECT_TRUE(Has(Summary(), "4:" + Fill(469, {Range(2026, 2039), "", ""}) + "/"));
    File(EffectList::Outflows, EffKindsSavingsDeposits(), CSDate(2026, 1), CSDate(2039, 12), 100.0,
         &AddExpense("Savings", EffKindsSavingsDeposits()));
    EXPECT_TRUE(Has(Summary(), "4:" + Fill(470, {"", ""}) + "/")) << "every year saved";

    // A registered contribution without any amount adds the note.
    auto contribution =
        std::make_unique<CTaxDefContrib>(CTaxDefContrib::DollarForm{}, CFlagSet::Of({4}), kPlanStart, CSDate(2039, 12),
                                         nullptr, 0.0, EffKindsEmploymentIncome(), CFlagSet::Of({6}), 0);
    // Taken before the move, which leaves the unique_ptr empty. The array owns the contribution
    // from then on, and the reference is used to change it there.
    CTaxDefContrib& rrsp = *contribution;
    doc.GetExpenseArray().Add(std::move(contribution));
    EXPECT_TRUE(Has(Summary(), "4:" + Fill(470, {"", Db(508)}) + "/"));
    rrsp.SetAmount(1000.0);
    EXPECT_TRUE(Has(Summary(), "4:" + Fill(470, {"", ""}) + "/")) << "an amount in its pre-tax part";
    // Back to 0 first: with the 1,000 still in place the note would be absent for that reason, and
    // the in-use flag would not be tested.
    rrsp.SetAmount(0.0);
    rrsp.SetInUse(0);
    EXPECT_TRUE(Has(Summary(), "4:" + Fill(470, {"", ""}) + "/")) << "a contribution out of use is not asked";
}

TEST_F(SummaryReport, SurplusSweptIntoThePortfoliosIsSaving) {
    // No savings of any plan object: the years the projection swept cash
    // into the portfolios are the years saved, before and after retirement.
    Flag(kReasonSurplusSwept, {2026, 2027, 2028, 2045, 2046});
    // 2026 to 2028 are swept, so 2029 to 2039 are left as the years without savings before the
    // retirement in 2040. The later pair goes into its own sentence, 492.
    const Lines lines = Summary();
    EXPECT_TRUE(Has(lines, "4:" + Fill(469, {Range(2029, 2039), "", ""}) + "/"));
    EXPECT_TRUE(Has(lines, "4:" + Fill(492, {Range(2045, 2046)}) + "/"));
    // These eleven years add to the three flagged before; together they fill 2026 to 2039, so the
    // sentence changes from 469 to 470.
    Flag(kReasonSurplusSwept, {2029, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2038, 2039});
    EXPECT_TRUE(Has(Summary(), "4:" + Fill(470, {"", ""}) + "/")) << "every year swept";
}

TEST_F(SummaryReport, TheYearsThePortfoliosPayTheNeedNameWhatTheyPayFor) {
    CExpense& university = AddExpense("University", EffKindsEducationCosts());
    CEffect& paid =
        File(EffectList::Outflows, EffKindsEducationCosts(), CSDate(2030, 1), CSDate(2031, 12), 900.0, &university);
    Flag(kReasonNeedFunded, {2030, 2031});
    struct Case {
        bool sell;
        bool paidByGoal;
        Lines row;
        const char* why;
    };
    const Case cases[] = {
        {false, true, Row(478, {"University", Range(2030, 2031)}), "they pay only what the plan takes from them"},
        {true, true, Row(480, {"University", Range(2030, 2031)}), "they are sold for that and for shortfalls"},
        {false, false, Row(479, {Range(2030, 2031)}), "nothing named: the years alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.GetSettings().SetSellInvestmentsForShortfalls(c.sell);
        // The link to the retirement goal is what lets the expense be named. Without it the
        // flagged years stay, and the text falls back to 479 with the years alone.
        paid.SetLink(c.paidByGoal ? doc.GetRetirementGoal() : nullptr);
        const Lines lines = Summary();
        EXPECT_NE(std::search(lines.begin(), lines.end(), c.row.begin(), c.row.end()), lines.end());
        EXPECT_EQ(Has(lines, "4:" + Fill(468, {"University"}) + "/"), c.paidByGoal) << "what they pay, by name";
    }
}

TEST_F(SummaryReport, ContributionsCutToTheirLimitsEndToEnd) {
    const CFlagSet self = CFlagSet::Of({4});
    CExpense& first = AddExpense("RRSP", EffKindsRegisteredContributions() | self);
    CExpense& second = AddExpense("DPSP", EffKindsRegisteredContributions() | self);
    const CFlagSet deposits = EffKindsPreTaxDeposits() | self;
    FileAudited(EffectList::Outflows, deposits, CSDate(2026, 1), CSDate(2039, 12), 1000.0, &first);
    // Runs to 2045, past the retirement, so that 2041 is a year that can be capped. The first
    // contribution stops in 2039 and is not capped in these cases.
    CAuditEffect& capped =
        FileAudited(EffectList::Outflows, deposits, CSDate(2026, 1), CSDate(2045, 12), 2000.0, &second);
    struct Case {
        int cappedYear;
        std::string reasons;
        const char* why;
    };
    const Case cases[] = {
        {2030, Fill(476, {"2030"}), "only the second contribution is capped, in 2030"},
        {2039, Fill(476, {"2039"}), "the year before the retirement counts"},
        {2041, Db(477), "a year after the retirement does not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Writes true or false for each year, so the year capped in the case before is cleared:
        // the second pass resets 2030 as it marks 2039.
        for (int year = 2026; year <= 2045; ++year)
            capped.SetYearReason(capped.YearIndex(CSDate(year, 1)), kReasonCapped, year == c.cappedYear);
        doc.GetProjection().GetAuditCells().SetRange(kPlanStart, kPlanEnd);
        doc.GetProjection().GetAuditCells().KeepOnly(CFlagSet());
        Settle();
        EXPECT_TRUE(Has(Dispatched(), "4:" + Fill(470, {c.reasons, ""}) + "/"));
    }
}

TEST_F(SummaryReport, NetWorthAtRetirementAndAtThePlansEnd) {
    // Retired in July 2040: half of the end of 2039, half of the end of 2040,
    // as the net-worth analysis's table at the retirement shows it.
    dates.youRetire = dates.firstRetirement = CSDate(2040, 7);
    ApplyDates();
    CEffect& balance = File(EffectList::Balances, EffKindsDrillA(), CSDate(2026, 1), CSDate(2059, 12), 1000.0);
    balance.SetAtDate(CSDate(2039, 1), 2000.0);
    balance.SetAtDate(CSDate(2040, 1), 2500.0);
    // One flagged year on each side of the retirement: 2030 opens the sentence with the net worth
    // at the retirement, 2050 the one at the plan's end.
    Flag(2, {2030, 2050});
    const Lines lines = Summary();
    // Half of 2,000 and half of 2,500 make 1,000 + 1,250 = 2,250. The $1,000 at the plan's end is
    // the amount the balance was filed with, untouched by the two changes.
    EXPECT_TRUE(Has(lines, "4:" + Fill(487, {"2030", Fill(488, {"$2,250"})}) + "/"));
    EXPECT_TRUE(Has(lines, "4:" + Fill(499, {"2050", Fill(500, {"$1,000"})}) + "/"));
}

}  // namespace report_summary_test
