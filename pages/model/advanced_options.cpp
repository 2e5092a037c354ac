/*
 * Moves the plan-wide options between the plan's settings and the dialog's button indexes, where 0
 * stands for a true setting and 1 for a false one. Reading takes the taxed share from the joint
 * taxable portfolio, while storing writes it to the joint, self and spouse ones. Storing writes
 * the settings first, then the portfolios.
 */
#include "pages/model/advanced_options.h"

#include "document/moxdoc.h"
#include "portfolio/inv_port.h"
#include "portfolio/taxable_port.h"

namespace {

// The planned-return entries one overall mix shares: before and after
// retirement.
constexpr int kSharedReturnEntries = 2;

// The joint portfolio is skipped by address, as are list entries that are not investment
// portfolios.
void CopyReturnsFromJointTaxable(CMoxDoc& doc, const CTaxablePort& joint) {
    CEffGenA& portfolios = doc.GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i) {
        auto* portfolio = dynamic_cast<CInvPort*>(portfolios.GetGenerator(i));
        if (portfolio == nullptr || portfolio == &joint) continue;
        for (int entry = 0; entry < kSharedReturnEntries; ++entry)
            portfolio->SetPlannedReturn(entry, joint.GetPlannedReturn(entry));
    }
}

// A missing portfolio is passed over, so callers need no check of their own.
void StoreTaxedShare(CTaxablePort* portfolio, double share) {
    if (portfolio == nullptr) return;
    for (int entry = 0; entry < portfolio->GetPlannedCount(); ++entry) portfolio->SetPlannedSecondValue(entry, share);
}

}  // namespace

AdvancedPlanningChoices ReadAdvancedPlanningChoices(CMoxDoc& doc) {
    CPlanSettings& settings = doc.GetSettings();
    // Must come before the copy is read for foreignIndex below, or the dialog would show a
    // leftover value of the copy.
    settings.SetUnlimitedForeignContent(settings.GetForeignContentOption());
    AdvancedPlanningChoices choices;
    choices.sellIndex = settings.GetSellInvestmentsForShortfalls() ? 0 : 1;
    choices.mixIndex = settings.GetOneOverallMix() ? 0 : 1;
    choices.foreignIndex = settings.GetUnlimitedForeignContent() ? 0 : 1;
    choices.sourceIndex = settings.GetSuggestedAllocationSource() ? 0 : 1;
    const CTaxablePort* joint = doc.GetJointTaxablePort();
    // Entry 0 is read only when it exists; otherwise the share shown is 0.
    choices.taxedShare =
        joint != nullptr && joint->GetPlannedCount() > 0 ? joint->GetPlannedTaxedShare(0).Value() : 0.0;
    choices.sweepFraction = settings.GetSweepFraction().Value();
    return choices;
}

void StoreAdvancedPlanningChoices(CMoxDoc& doc, const AdvancedPlanningChoices& choices) {
    // Stays in force until the function returns, covering every setter below.
    ScopedCurrentPlan current(&doc);
    CPlanSettings& settings = doc.GetSettings();
    settings.SetSellInvestmentsForShortfalls(choices.sellIndex == 0);
    settings.SetOneInvestmentMix(choices.mixIndex == 0);
    settings.SetForeignContentOption(choices.foreignIndex == 0);
    // Reads back the option just set, so it has to follow that setter.
    settings.SetUnlimitedForeignContent(settings.GetForeignContentOption());
    // The plan reads its own source's frontier sets; no other plan's change.
    settings.SetSuggestedAllocationSource(choices.sourceIndex == 0);
    CTaxablePort* joint = doc.GetJointTaxablePort();
    // With separate mixes the other portfolios keep their own returns.
    if (choices.mixIndex == 0 && joint != nullptr) CopyReturnsFromJointTaxable(doc, *joint);
    StoreTaxedShare(joint, choices.taxedShare);
    StoreTaxedShare(doc.GetSelfTaxablePort(), choices.taxedShare);
    StoreTaxedShare(doc.GetSpouseTaxablePort(), choices.taxedShare);
    settings.SetSweepFraction(choices.sweepFraction);
}

// A remembered tab passes the same checks as a requested one: asked -1 with lastUsed 4 gives 0
// when the allocation tab is not offered.
int ChooseAdvancedOptionsTab(int asked, int lastUsed, bool allocationTabOffered) {
    const int tab = asked == -1 ? lastUsed : asked;
    if (tab < 0 || tab >= kAdvancedOptionsTabs) return 0;
    if (tab == kAllocationSourceTab && !allocationTabOffered) return 0;
    return tab;
}
