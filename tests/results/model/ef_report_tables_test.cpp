// The tables over a few hand-filed effects: their sections, totals and
// grand totals, and what the person choice and the hidden gains change.

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "tests/results/model/ef_report_fixture.h"

namespace ef_report_tables_test {

// Effects with round yearly amounts are filed by hand into the document's effect lists, a table is
// built by its number, and its rows are compared as text: the row's kind, then the label and one
// amount for each of the three years, between slashes. Totals can therefore be worked out from the
// filed amounts alone. Most tests start from the shared household, while those on net worth and on
// the empty table file their own effects. Display options and the person choice must be set before
// the table is built, since they decide which rows and totals it gets.
class EFTables : public EFReportTest {
protected:
    // Each person's salary, a living expense, the first person's
    // taxable portfolio's gains and withdrawals, and the joint portfolio's
    // withdrawals (portfolio flows carry no owner).
    void FileHousehold() {
        // Bits 4 and 5 tell the owners apart: Pat's salary belongs to the first person and Sam's
        // to the spouse, so choosing one person can separate them.
        File(EffectList::Inflows, CFlagSet::Of({0, 4, 6, 8}), kPlanStart, CSDate(2040, 12), 1000.0).SetName("Pat");
        File(EffectList::Inflows, CFlagSet::Of({0, 5, 6, 8}), kPlanStart, CSDate(2040, 12), 500.0).SetName("Sam");
        File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), kPlanStart, CSDate(2040, 12), 300.0).SetName("Food");
        File(EffectList::Inflows, EffKindsInvestmentGains(), kPlanStart, CSDate(2040, 12), 70.0, SelfTaxable())
            .SetName("Growth");
        // Starting in January 2027 leaves the first shown year at 0, so a total that ignored an
        // effect's dates would show up there.
        File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), CSDate(2027, 1), CSDate(2040, 12), 40.0, SelfTaxable())
            .SetName("Own draw");
        File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), CSDate(2027, 1), CSDate(2040, 12), 20.0, Joint())
            .SetName("Joint draw");
    }
    CEffGen* SelfTaxable() { return doc.GetSelfTaxablePort(); }
    CEffGen* Joint() { return doc.GetJointTaxablePort(); }
};

// First year: 1,500 salaries + 0 withdrawals + 70 gains = 1,570, less 300 = 1,270. From the second
// year the 60 withdrawn raises both results by 60. Joint draw is expected before Own draw although
// it is filed after it.
TEST_F(EFTables, CashFlowIsTheInflowTotalLessTheOutflowTotalInEveryYear) {
    FileHousehold();
    EXPECT_TRUE(SameLines(
        {
            "3:Inflows////",
            "2:Salaries////",
            "6d:Pat/1,000/1,000/1,000/",
            "6d:Sam/500/500/500/",
            "7:Total Salaries/1,500/1,500/1,500/",
            "0:////",
            "2:Withdrawals////",
            "6d:Joint draw/0/20/20/",
            "6d:Own draw/0/40/40/",
            "7:Total Withdrawals/0/60/60/",
            "0:////",
            "2:Investment Gains////",
            "6d:Growth/70/70/70/",
            "7:Total Investment Gains/70/70/70/",
            "0:////",
            "8:Total Inflows/1,570/1,630/1,630/",
            "0:////",
            "3:Outflows////",
            "2:Living Expenses////",
            "6d:Food/300/300/300/",
            "7:Total Living Expenses/300/300/300/",
            "0:////",
            "8:Total Outflows/300/300/300/",
            "0:////",
            "9:CASH FLOW/1,270/1,330/1,330/",
            "0:////",
        },
        Table(1)));
}

// The 70 of gains must leave the total as well as the rows: 1,570 becomes 1,500 and 1,630 becomes
// 1,560.
TEST_F(EFTables, HiddenGainsLeaveOutTheirLineAndTheirCategoryFromTheTotal) {
    FileHousehold();
    options.investmentGains = false;
    const Lines lines = Table(2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "2:Investment Gains////"), 0);
    // A blank row closes the table, so the grand total is the last line but one.
    EXPECT_EQ(lines[lines.size() - 2], "8:Total Inflows/1,500/1,560/1,560/");
}

// Own draw has no owner bit and counts through the portfolio it is filed with. Sam's 500 and the
// joint 20 drop out, leaving 1,000 + 40 = 1,040 from the second year.
TEST_F(EFTables, TheFirstPersonsIncomeHoldsTheirInflowsAndTheirOwnPortfoliosWithdrawals) {
    FileHousehold();
    options.investmentGains = false;
    SetPersonChoice(1);
    EXPECT_TRUE(SameLines(
        {
            "3:Inflows////",
            "2:Salaries////",
            "6d:Pat/1,000/1,000/1,000/",
            "7:Total Salaries/1,000/1,000/1,000/",
            "0:////",
            "2:Withdrawals////",
            "6d:Own draw/0/40/40/",
            "7:Total Withdrawals/0/40/40/",
            "0:////",
            "8:Total Inflows/1,000/1,040/1,040/",
            "0:////",
        },
        Table(2)));
}

TEST_F(EFTables, AStoredPersonChoiceOutOfRangeShowsBothPersons) {
    FileHousehold();
    const Lines both = Table(2);
    // Valid choices run from 0 for both persons to 2 for the spouse; -1 and 3 lie just outside
    // that range.
    for (int choice : {-1, 3, 70}) {
        SetPersonChoice(choice);
        EXPECT_TRUE(SameLines(both, Table(2))) << choice;
    }
}

TEST_F(EFTables, NetWorthIsTheAssetsLessTheLoansWhenBothPersonsAreShown) {
    File(EffectList::Balances, EffKindsDrillA(), kPlanStart, CSDate(2040, 12), 9000.0, SelfTaxable()).SetName("Cash");
    File(EffectList::Debts, CFlagSet::Of({2, 4, 8}), kPlanStart, CSDate(2040, 12), 100.0).SetName("Car loan");
    const Lines both = Table(7);
    // 9,000 less the 100 loan. The space before NET WORTH is part of the label and must match.
    EXPECT_EQ(both[both.size() - 2], "9: NET WORTH/8,900/8,900/8,900/");
    EXPECT_NE(std::find(both.begin(), both.end(), "8:Total Loans/100/100/100/"), both.end());
    struct Case {
        int choice;
        bool rapido;
        const char* loanHeading;
        const char* netWorth;
        const char* why;
    };
    // One person's net worth is that person's assets, as the asset lines
    // list them: the cash is in the first person's taxable portfolio.
    const Case cases[] = {
        {1, false, "3:Loans////", "9: NET WORTH/9,000/9,000/9,000/",
         "one person: the loans are listed without a total"},
        {2, false, "3:Loans////", "9: NET WORTH/0/0/0/", "the spouse alike, who holds none of the assets"},
        {0, true, nullptr, "9: NET WORTH/9,000/9,000/9,000/", "a RapidoPlan has no loan section"},
    };
    // Each case sets both the choice and the plan flag, so nothing carries over from the case
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetPersonChoice(c.choice);
        doc.GetChanges().SetRapidoPlanFlag(c.rapido);
        const Lines lines = Table(7);
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "8:Total Loans/100/100/100/"), lines.end());
        // loanHeading only tells whether the heading is expected: a null means it must be absent.
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "3:Loans////") != lines.end(), c.loanHeading != nullptr);
        EXPECT_EQ(lines[lines.size() - 2], c.netWorth);
    }
}

TEST_F(EFTables, SavingsResetOnlyTheShownPlansPersonChoice) {
    CMoxDoc other;
    other.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    // Option 70 holds the person choice. The two plans start with different values, 1 here and 2
    // in the shown plan, so a reset of the wrong one is noticed.
    other.GetDeskTopBook()->SetOption(70, 1);
    SetPersonChoice(2);
    {
        // The other plan is current only while the shown plan's table is built; a reset that went
        // through the current plan would clear the wrong choice.
        ScopedCurrentPlan otherCurrent(&other);
        Build(4);
    }
    EXPECT_EQ(PersonChoice(), 0);
    EXPECT_EQ(other.GetDeskTopBook()->GetOption(70), 1);
}

TEST_F(EFTables, AnEmptyTableSaysSoAndTodaysDollarsAddTheirNote) {
    EXPECT_TRUE(SameLines({"3:No Items////", "0:////"}, Table(8)));
    File(EffectList::Outflows, CFlagSet::Of({1, 4, 8}), kPlanStart, CSDate(2040, 12), 1000.0).SetName("Food");
    // The first year keeps its 1,000 and later years are deflated; the figures fit 2 % inflation:
    // 1,000 / 1.02 = 980 and 1,000 / 1.02² = 961.
    options.todaysDollars = true;
    EXPECT_TRUE(SameLines(
        {
            "3:Outflows////",
            "2:Living Expenses////",
            "6d:Food/1,000/980/961/",
            "7:Total Living Expenses/1,000/980/961/",
            "0:////",
            "8:Total Outflows/1,000/980/961/",
            "0:////",
            // A note's text lies in the amount columns, from the first on.
            "4:/All amounts are reported in today's dollars.///",
            "0:////",
        },
        Table(3)));
    auto embedded = std::make_unique<CEFReportModel>(doc, options);
    embedded->SetReportId(3);
    // Must be set before BuildReport, which decides whether the note's row is added.
    embedded->SetEmbedded(true);
    embedded->BuildReport();
    // The nine lines above less the note and the blank row after it.
    EXPECT_EQ(RowLines(*embedded).size(), 7u) << "no note inside another report";
}

}  // namespace ef_report_tables_test
