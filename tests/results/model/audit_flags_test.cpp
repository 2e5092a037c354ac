// The audit pass over the plan's year-flag table: the years in which the
// net worth and the portfolios rose, and the years in which a registered
// contribution was cut down to its limit, on hand-filed effects; and the
// rising years of the sample couple against its reviewed yearly table.

#include "results/model/audit_flags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "core/year_flags.h"
#include "tests/interview/model/sample_couple_plan.h"
#include "tests/results/model/results_plan_fixture.h"
#include "tests/sample/sample_couple_fixture.h"

namespace audit_flags_test {

using AuditFlags = ResultsPlanTest;

TEST_F(AuditFlags, RisingYearsOfTheNetWorthAndThePortfolios) {
    // An investment balance of 100 in 2026-2028, 150 in 2029, 150 in 2030,
    // 120 in 2031; a home of 50 from 2030 on; a loan of 10 from 2031 on.
    CEffect& investments = File(EffectList::Balances, EffKindsInvestments(), CSDate(2026, 1), CSDate(2031, 12), 100.0);
    investments.SetAtDate(CSDate(2029, 1), 150.0);
    investments.SetAtDate(CSDate(2030, 1), 150.0);
    investments.SetAtDate(CSDate(2031, 1), 120.0);
    File(EffectList::Balances, EffKindsHomes(), CSDate(2030, 1), CSDate(2031, 12), 50.0);
    File(EffectList::Debts, EffKindsPersonalLoans(), CSDate(2031, 1), CSDate(2031, 12), 10.0);
    Settle();
    // Bits a former pass left are rewritten.
    doc.GetProjection().GetAuditCells().SetBitAllYears(kReasonNetWorthRose, true);
    UpdateAuditFlags(doc);
    struct Year {
        int year;
        bool netWorthRose, portfolioRose;
        const char* why;
    };
    const Year kYears[] = {
        {2026, true, true, "from nothing the year before"},
        {2027, false, false, "equal to the year before is no rise"},
        {2029, true, true, "150 after 100"},
        {2030, true, false, "the home raises the net worth only"},
        {2031, false, false, "both fall"},
        {2032, false, false, "nothing after nothing"},
        {2060, false, false, "the table's last year"},
    };
    for (const Year& y : kYears) {
        SCOPED_TRACE(y.why);
        EXPECT_EQ(YearHas(y.year, kReasonNetWorthRose), y.netWorthRose) << y.year;
        EXPECT_EQ(YearHas(y.year, kReasonPortfolioRose), y.portfolioRose) << y.year;
    }
}

TEST_F(AuditFlags, EachContributionsOwnCappedYearsRaiseItsPersonsBit) {
    const CFlagSet self = CFlagSet::Of({4});
    const CFlagSet spouse = CFlagSet::Of({5});
    CExpense& first = AddExpense("RRSP", EffKindsRegisteredContributions() | self);
    CExpense& second = AddExpense("DPSP", EffKindsRegisteredContributions() | self);
    CExpense& spouses = AddExpense("Spousal RRSP", EffKindsRegisteredContributions() | spouse);
    const CFlagSet selfDeposits = EffKindsPreTaxDeposits() | self;
    // The first person's first contribution is never capped; the second is
    // capped in 2030 and in 2070, after the plan.
    FileAudited(EffectList::Outflows, selfDeposits, CSDate(2026, 1), CSDate(2039, 12), 1000.0, &first);
    CAuditEffect& capped =
        FileAudited(EffectList::Outflows, selfDeposits, CSDate(2026, 1), CSDate(2075, 12), 2000.0, &second);
    capped.SetYearReason(capped.YearIndex(CSDate(2030, 1)), kReasonCapped, true);
    capped.SetYearReason(capped.YearIndex(CSDate(2070, 1)), kReasonCapped, true);
    // A plain category-10 outflow made by the spouse's contribution records
    // no reasons and is passed over; its audited one capped in 2035 counts.
    File(EffectList::Outflows, EffKindsPreTaxDeposits() | spouse, CSDate(2026, 1), CSDate(2039, 12), 500.0, &spouses);
    CAuditEffect& spousal = FileAudited(EffectList::Outflows, EffKindsPreTaxDeposits() | spouse, CSDate(2026, 1),
                                        CSDate(2039, 12), 500.0, &spouses);
    spousal.SetYearReason(spousal.YearIndex(CSDate(2035, 1)), kReasonCapped, true);
    // A bit already raised stays.
    doc.GetProjection()
        .GetAuditCells()
        .At(doc.GetProjection().GetAuditCells().YearIndex(CSDate(2045, 1)))
        .SetFlag(kReasonCappedSelf, true);

    UpdateAuditFlags(doc);
    for (int year = 2026; year <= 2060; ++year) {
        SCOPED_TRACE(year);
        EXPECT_EQ(YearHas(year, kReasonCappedSelf), year == 2030 || year == 2045);
        EXPECT_EQ(YearHas(year, kReasonCappedSpouse), year == 2035);
    }
}

TEST_F(AuditFlags, AnOutflowThatIsNoAuditEffectIsSkipped) {
    // The contribution's only outflow is a plain effect: nothing says why
    // its years are what they are, so nothing is raised.
    CExpense& contribution = AddExpense("RRSP", EffKindsRegisteredContributions() | CFlagSet::Of({4}));
    File(EffectList::Outflows, EffKindsPreTaxDeposits() | CFlagSet::Of({4}), CSDate(2026, 1), CSDate(2039, 12), 1000.0,
         &contribution);
    UpdateAuditFlags(doc);
    for (int year = 2026; year <= 2060; ++year) {
        EXPECT_FALSE(YearHas(year, kReasonCappedSelf)) << year;
        EXPECT_FALSE(YearHas(year, kReasonCappedSpouse)) << year;
    }
}

// Overall Net Worth and Total Portfolio Value by year, as the reviewed
// table of the sample couple records them.
struct RecordedYears {
    std::map<int, double> netWorth;
    std::map<int, double> portfolios;
};

RecordedYears ReadSampleCoupleRecord() {
    std::ifstream file(std::string(MOX_SAMPLE_RECORDS) + "/sample_couple.csv");
    RecordedYears recorded;
    std::string line;
    std::getline(file, line);
    std::vector<std::string> heading;
    for (std::istringstream fields(line); std::getline(fields, line, ',');) heading.push_back(line);
    int netWorthColumn = -1;
    int portfoliosColumn = -1;
    for (int c = 0; c < static_cast<int>(heading.size()); ++c) {
        if (heading[c] == "Overall Net Worth") netWorthColumn = c;
        if (heading[c] == "Total Portfolio Value") portfoliosColumn = c;
    }
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        for (std::istringstream row(line); std::getline(row, line, ',');) fields.push_back(line);
        if (fields.size() < heading.size()) continue;
        const int year = std::stoi(fields[0]);
        recorded.netWorth[year] = std::stod(fields[netWorthColumn]);
        recorded.portfolios[year] = std::stod(fields[portfoliosColumn]);
    }
    return recorded;
}

// The couple projected, today January 2026.
class SampleCoupleAudit : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        doc.Recalc(nullptr, false, false);
    }
};

TEST_F(SampleCoupleAudit, RisingYearsFollowTheRecordedTable) {
    const RecordedYears recorded = ReadSampleCoupleRecord();
    ASSERT_EQ(recorded.netWorth.size(), static_cast<size_t>(kLastYear - kFirstYear + 1));
    UpdateAuditFlags(doc);
    const CYearFlagsA& years = doc.GetProjection().GetAuditCells();
    ASSERT_EQ(years.GetStart().GetYear(), kFirstYear);
    ASSERT_EQ(years.GetEnd().GetYear(), kLastYear - 1) << "the plan's years end with December 2085's";
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        SCOPED_TRACE(year);
        // The plan's first year rises from the balances before it, which
        // the table does not record: it starts from nothing.
        const auto rose = [&](const std::map<int, double>& values) {
            const auto before = values.find(year - 1);
            return values.at(year) > (before == values.end() ? 0.0 : before->second);
        };
        EXPECT_EQ(years.TestBitAt(CSDate(year, 1), kReasonNetWorthRose), rose(recorded.netWorth));
        EXPECT_EQ(years.TestBitAt(CSDate(year, 1), kReasonPortfolioRose), rose(recorded.portfolios));
    }
    // Growing every year to the last before the plan ends, and emptied then.
    EXPECT_TRUE(years.TestBitAt(CSDate(kLastYear - 1, 1), kReasonNetWorthRose));
    EXPECT_FALSE(years.TestBitAt(CSDate(kLastYear, 1), kReasonNetWorthRose));
    EXPECT_FALSE(years.TestBitAt(CSDate(kLastYear, 1), kReasonPortfolioRose));
}

TEST_F(SampleCoupleAudit, TheRrspsCappedYearsRaiseTheirOwnersBits) {
    // The couple's RRSPs always fit their room. Each contribution's deposit
    // is made by a part of it; marked capped by hand, in 2030 for the first
    // person's and 2040 for the spouse's, they raise their owner's bit.
    CEffectA& outflows = doc.GetEffectList(EffectList::Outflows);
    int marked = 0;
    for (int k = 0; k < outflows.GetSize(); ++k) {
        auto* deposit = dynamic_cast<CAuditEffect*>(outflows.GetEffect(k));
        if (deposit == nullptr || !deposit->GetKinds().Test(10)) continue;
        const CSDate year = IsFirstPersonOwner(deposit->GetKinds()) ? CSDate(2030, 1) : CSDate(2040, 1);
        deposit->SetYearReason(deposit->YearIndex(year), kReasonCapped, true);
        ++marked;
    }
    ASSERT_EQ(marked, 2);
    UpdateAuditFlags(doc);
    const CYearFlagsA& years = doc.GetProjection().GetAuditCells();
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        EXPECT_EQ(years.TestBitAt(CSDate(year, 1), kReasonCappedSelf), year == 2030) << year;
        EXPECT_EQ(years.TestBitAt(CSDate(year, 1), kReasonCappedSpouse), year == 2040) << year;
    }
}

}  // namespace audit_flags_test
