// What the advanced planning options read and store on the sample couple,
// and the tab they open on.

#include "pages/model/advanced_options.h"

#include <gtest/gtest.h>

#include "document/moxdoc.h"
#include "portfolio/inv_port.h"
#include "portfolio/taxable_port.h"
#include "tests/interview/model/sample_couple_plan.h"

namespace advanced_options_test {

using AdvancedOptions = SampleCouplePlan;

// Takes the plan's advanced choices out as a plain struct, edits that copy, stores it back and
// checks the plan through its settings and portfolios. Storing unedited choices must leave the
// modified flag down. Edited choices must reach the settings, the planned returns of the
// portfolios and the taxed share of the taxable ones. The tab choice needs no plan and is checked
// from a table.
TEST_F(AdvancedOptions, StoringWhatWasReadChangesNothing) {
    const AdvancedPlanningChoices read = ReadAdvancedPlanningChoices(doc);
    // Cleared after the read and not before it, since reading can itself write to the settings, as
    // the foreign content case shows; only the store is measured here.
    doc.GetChanges().SetModified(false);
    StoreAdvancedPlanningChoices(doc, read);
    EXPECT_FALSE(doc.GetChanges().GetModified()) << "every setter compares first";
    const AdvancedPlanningChoices again = ReadAdvancedPlanningChoices(doc);
    EXPECT_EQ(again.sellIndex, read.sellIndex);
    EXPECT_EQ(again.mixIndex, read.mixIndex);
    EXPECT_EQ(again.foreignIndex, read.foreignIndex);
    EXPECT_EQ(again.sourceIndex, read.sourceIndex);
    EXPECT_DOUBLE_EQ(again.taxedShare, read.taxedShare);
    EXPECT_DOUBLE_EQ(again.sweepFraction, read.sweepFraction);
}

TEST_F(AdvancedOptions, OneOverallMixCopiesTheJointTaxableReturnsAndTheTaxedShareReachesEveryTaxablePortfolio) {
    AdvancedPlanningChoices choices = ReadAdvancedPlanningChoices(doc);
    // Index 1 keeps separate mixes. It is stored first so that the returns set next on the joint
    // portfolio stay there until the switch to one overall mix.
    choices.mixIndex = 1;
    StoreAdvancedPlanningChoices(doc, choices);
    CTaxablePort* joint = doc.GetJointTaxablePort();
    ASSERT_NE(joint, nullptr);
    joint->SetPlannedReturn(0, 0.071);
    joint->SetPlannedReturn(1, 0.043);
    CEffGenA& portfolios = doc.GetPortfolioList();
    int others = 0;
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        auto* portfolio = dynamic_cast<CInvPort*>(portfolios.GetGenerator(i));
        // Counts portfolios that do not yet have the joint return. Without at least one of them
        // the check after the switch would prove nothing.
        if (portfolio != nullptr && portfolio != joint && portfolio->GetPlannedReturn(0) != 0.071) ++others;
    }
    ASSERT_GT(others, 0) << "separate mixes keep their own returns";

    choices.mixIndex = 0;
    choices.taxedShare = 0.35;
    choices.sweepFraction = 0.25;
    // Index 1 is the choice not to sell investments for shortfalls, so the setting must read
    // false.
    choices.sellIndex = 1;
    StoreAdvancedPlanningChoices(doc, choices);
    EXPECT_TRUE(doc.GetSettings().GetOneOverallMix());
    EXPECT_FALSE(doc.GetSettings().GetSellInvestmentsForShortfalls());
    EXPECT_DOUBLE_EQ(doc.GetSettings().GetSweepFraction().Value(), 0.25);
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        auto* portfolio = dynamic_cast<CInvPort*>(portfolios.GetGenerator(i));
        if (portfolio == nullptr) continue;
        SCOPED_TRACE(portfolio->GetName());
        EXPECT_DOUBLE_EQ(portfolio->GetPlannedReturn(0).Value(), 0.071);
        EXPECT_DOUBLE_EQ(portfolio->GetPlannedReturn(1).Value(), 0.043);
    }
    for (CTaxablePort* taxable : {joint, doc.GetSelfTaxablePort(), doc.GetSpouseTaxablePort()}) {
        if (taxable == nullptr) continue;
        for (int entry = 0; entry < taxable->GetPlannedCount(); ++entry)
            EXPECT_DOUBLE_EQ(taxable->GetPlannedTaxedShare(entry).Value(), 0.35);
    }
}

TEST_F(AdvancedOptions, TheForeignOptionPassesThroughAndResetsItsCopy) {
    // The two settings are made to disagree, so the read has to bring the second in line with the
    // first.
    doc.GetSettings().SetForeignContentOption(true);
    doc.GetSettings().SetUnlimitedForeignContent(false);
    const AdvancedPlanningChoices read = ReadAdvancedPlanningChoices(doc);
    EXPECT_EQ(read.foreignIndex, 0);
    EXPECT_TRUE(doc.GetSettings().GetUnlimitedForeignContent()) << "the copy follows the plan's option";
    StoreAdvancedPlanningChoices(doc, read);
    EXPECT_TRUE(doc.GetSettings().GetForeignContentOption());
}

TEST(AdvancedOptionsTab, TheTabOpenedOn) {
    struct Case {
        int asked, last;
        bool offered;
        int expected;
    };
    // An asked tab of -1 falls back to the last one, so -1 with last 3 gives 3. Tab 4 counts only
    // when offered: -1 with last 4 gives 0 or 4 by the flag. Tabs out of range give 0, and so does
    // -3, which does not fall back to the last tab 1.
    const Case cases[] = {
        {-1, 3, false, 3}, {-1, 4, false, 0}, {-1, 4, true, 4}, {4, 0, false, 0},
        {2, 4, false, 2},  {5, 0, true, 0},   {-1, 7, true, 0}, {-3, 1, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseAdvancedOptionsTab(c.asked, c.last, c.offered), c.expected)
            << c.asked << " " << c.last << " " << c.offered;
}

}  // namespace advanced_options_test
