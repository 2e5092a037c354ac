/*
 * Checks the rows AddWithdrawalsAfterRetirementRows gives for filed withdrawals, and how
 * BuildWithdrawalsReport opens. The fixture puts retirement at January 2028; the row tests then
 * file taxable withdrawals against a portfolio and compare the section's text with the expected
 * rows. Consecutive years are expected as one range, a lone year by itself.
 */
#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "results/model/topic_reports.h"
#include "tests/results/model/topic_report_fixture.h"

namespace topic_withdrawals_test {

class WithdrawalsReport : public TopicReportTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so whatever it takes from dates already has the retirement
        // of January 2028.
        dates.youRetire = dates.firstRetirement = CSDate(2028, 1);
        TopicReportTest::SetUp();
    }
    void Withdraw(CEffGen* portfolio, int from, int to) {
        File(EffectList::Inflows, EffKindsWithdrawalsTaxable(), CSDate(from, 1), CSDate(to, 12), 100.0, portfolio);
    }
};

TEST_F(WithdrawalsReport, JointWithdrawalsListExactlyTheirYearsWhateverWasBuiltBefore) {
    SetSpouse(false);
    Withdraw(doc.GetJointTaxablePort(), 2030, 2035);
    Flag(1, {2041, 2050});  // left by another report
    const Lines expected = Row(352, {Db(122), Range(2030, 2035)});
    EXPECT_TRUE(SameLines(expected, Section(AddWithdrawalsAfterRetirementRows, kAlertTopic)));
}

TEST_F(WithdrawalsReport, EachPersonsTaxDeferredWithdrawalsAndTheReinvestedDistributions) {
    Withdraw(doc.GetSelfTaxDefPort(), 2030, 2031);
    Withdraw(doc.GetSpouseTaxDefPort(), 2033, 2033);
    // This falls in 2026, two years before retirement, and its row is still expected below.
    File(EffectList::Outflows, EffKindsInvestMinDistribution(), CSDate(2026, 1), CSDate(2026, 12), 10.0,
         doc.GetRetirementGoal());
    struct Case {
        bool spouse;
        Lines rows;
    };
    // The same filed effects serve both cases: without a spouse the 2033 row goes, and row 351
    // takes string 26 in place of 32.
    const Case cases[] = {
        {true, Join({Row(352, {Fill(121, {Db(30)}), Range(2030, 2031)}), Row(352, {Fill(121, {Db(31)}), "2033"}),
                     Row(351, {Db(32), "2026"})})},
        {false, Join({Row(352, {Fill(121, {Db(30)}), Range(2030, 2031)}), Row(351, {Db(26), "2026"})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spouse);
        SetSpouse(c.spouse);
        EXPECT_TRUE(SameLines(c.rows, Section(AddWithdrawalsAfterRetirementRows, kAlertTopic)));
    }
    EXPECT_TRUE(Section(AddWithdrawalsAfterRetirementRows, kAlertProblems).empty());
}

TEST_F(WithdrawalsReport, TheReportOpensWithItsTitleAndTheFundingIntro) {
    const Lines lines = Build(BuildWithdrawalsReport);
    EXPECT_EQ(title, Db(43));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "4:" + Db(347) + "/");
}

}  // namespace topic_withdrawals_test
