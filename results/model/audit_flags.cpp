#include "results/model/audit_flags.h"

#include "core/audit_effect.h"
#include "core/class_cast.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"

namespace {

// The series as a reader takes it: computed when stale.
const CSumEff& UpToDate(CMoxDoc& doc, DocSeries series) {
    CSumEff& computed = doc.GetSeries(series);
    computed.RecalcIfDirty();
    return computed;
}

void MarkRisingYears(CMoxDoc& doc, CYearFlagsA& years) {
    const CSumEff& netWorth = UpToDate(doc, DocSeries::NetWorth);
    const CSumEff& portfolios = UpToDate(doc, DocSeries::PortfolioValue);
    for (int i = 0; i < years.GetCount(); ++i) {
        const CSDate date = years.DateOfIndex(i);
        const CSDate yearBefore = date.MinusMonths(12);
        CYearFlags& year = years.At(i);
        year.SetFlag(kReasonNetWorthRose, netWorth.GetAtDate(date) > netWorth.GetAtDate(yearBefore));
        year.SetFlag(kReasonPortfolioRose, portfolios.GetAtDate(date) > portfolios.GetAtDate(yearBefore));
    }
}

// Raises the bit in every year of the table in which the effect's own
// reasons say it was capped; years outside the table are left out.
void RaiseWhereCapped(const CAuditEffect& effect, CYearFlagsA& years, int bit) {
    const CYearFlagsA& reasons = effect.GetReasons();
    for (int j = 0; j < reasons.GetCount(); ++j) {
        if (!reasons.At(j).TestBit(kReasonCapped)) continue;
        const int i = years.YearIndex(reasons.DateOfIndex(j));
        if (i >= 0 && i < years.GetCount()) years.At(i).SetFlag(bit, true);
    }
}

// Every outflow of each contribution of the plan is looked at, and only
// its own: a person may have several contributions, each capped in other
// years. Only audit effects record why a year was cut.
void RaiseCappedContributions(CMoxDoc& doc, CYearFlagsA& years) {
    CExpenseA& expenses = doc.GetExpenseArray();
    for (int k = 0; k < expenses.GetSize(); ++k) {
        const CEffGen* contribution = expenses.GetGenerator(k);
        if (contribution == nullptr || !HasAllKinds(contribution->GetKinds(), EffKindsRegisteredContributions()))
            continue;
        const CFlagSet owner = contribution->GetKinds().OwnerBits();
        const int bit = IsFirstPersonOwner(owner) ? kReasonCappedSelf : kReasonCappedSpouse;
        EffectSelector selector;
        selector.AttachKinds(&doc.GetEffectList(EffectList::Outflows), owner | EffKindsPreTaxDeposits());
        for (selector.Reset(); !selector.AtEnd(); selector.Next()) {
            const CEffect* outflow = selector.Current();
            // The contribution itself or one of its parts made it.
            if (outflow->GetGenerator() == nullptr || !contribution->IsSame(outflow->GetGenerator())) continue;
            if (const CAuditEffect* audited = CLASS_CAST(CAuditEffect, outflow)) RaiseWhereCapped(*audited, years, bit);
        }
    }
}

}  // namespace

void UpdateAuditFlags(CMoxDoc& doc) {
    CYearFlagsA& years = doc.GetProjection().GetAuditCells();
    MarkRisingYears(doc, years);
    RaiseCappedContributions(doc, years);
}
