// The document's setters: each compares first, so that its current value
// marks nothing and tells no plan object; a new value sets the setter's own
// change bits and sends its own plan event.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/moxdoc.h"
#include "tests/portfolio/asset_tables_fake.h"

namespace {

// Hears every plan event the document sends.
struct EventSpy : CEffGen {
    void OnPlanEvent(int event, PlanEventData) override { events.push_back(event); }
    std::vector<int> events;
};

// The vendor's and the partner's frontier sets, told apart by their bounds.
struct TwoSourceTables : FakeAssetTables {
    TwoSourceTables() {
        for (CAssetAllocA* set : {&unlimited, &limited}) set->SetBounds(0.03, 0.08);
        for (CAssetAllocA* set : {&partnerUnlimited, &partnerLimited}) set->SetBounds(0.04, 0.10);
    }
    const CAssetAllocA& GetPartnerFrontierSetUnlimitedForeign() override { return partnerUnlimited; }
    const CAssetAllocA& GetPartnerFrontierSetLimitedForeign() override { return partnerLimited; }
    CAssetAllocA partnerUnlimited;
    CAssetAllocA partnerLimited;
};

constexpr DocDirtyFlags kRecalc = kDirtyRecalc | kDirtyViews | kDirtyInsurance;

struct SetterCase {
    const char* name;
    // Sets the value the document already holds, then a new one; each
    // returns whether the setter saw a change.
    std::function<bool(CMoxDoc&)> keep;
    std::function<bool(CMoxDoc&)> change;
    DocDirtyFlags bits;
    int event;  // 0: none
};

const SetterCase kSetters[] = {
    {"excluded kinds",
     [](CMoxDoc& d) { return d.GetSettings().SetExcludedKinds(CFlagSet::Of({120})) != d.GetExcludedKinds(); },
     [](CMoxDoc& d) { return d.GetSettings().SetExcludedKinds(CFlagSet::Of({121})) != d.GetExcludedKinds(); }, kRecalc,
     kExcludedKindsChanged},
    {"living-expense stop date, compared resolved",
     [](CMoxDoc& d) { return d.GetSettings().SetLivingExpenseStopDate(CSDate::YouRetire()); },
     [](CMoxDoc& d) { return d.GetSettings().SetLivingExpenseStopDate(CSDate(2041, 1)); }, 0,
     kLivingExpenseStopChanged},
    // Inflation marks the plan through the objects it makes dirty (the CPP
    // benefits every plan holds).
    {"inflation", [](CMoxDoc& d) { return d.GetNamedRates().SetInflationRate(0.033); },
     [](CMoxDoc& d) { return d.GetNamedRates().SetInflationRate(0.02); }, kRecalc, kInflationChanged},
    {"retirement expense factor", [](CMoxDoc& d) { return d.GetSettings().SetRetirementExpenseFactor(1.0); },
     [](CMoxDoc& d) { return d.GetSettings().SetRetirementExpenseFactor(0.7); }, kDirtySetting,
     kRetirementFactorChanged},
    {"survivor expense factor", [](CMoxDoc& d) { return d.GetSettings().SetSurvivorExpenseFactor(0.8); },
     [](CMoxDoc& d) { return d.GetSettings().SetSurvivorExpenseFactor(0.6); }, kDirtySetting, kSurvivorFactorChanged},
    {"event date, compared resolved", [](CMoxDoc& d) { return d.SetEventDate(3, CSDate::YouRetire()); },
     [](CMoxDoc& d) { return d.SetEventDate(3, CSDate(2070, 1)); }, kRecalc, kEventDateMoved},
    {"sell investments for shortfalls",
     [](CMoxDoc& d) { return d.GetSettings().SetSellInvestmentsForShortfalls(false); },
     [](CMoxDoc& d) { return d.GetSettings().SetSellInvestmentsForShortfalls(true); }, kRecalc, 0},
    {"foreign-content option", [](CMoxDoc& d) { return d.GetSettings().SetForeignContentOption(false); },
     [](CMoxDoc& d) { return d.GetSettings().SetForeignContentOption(true); }, kDirtyViews, 0},
    {"one investment mix", [](CMoxDoc& d) { return d.GetSettings().SetOneInvestmentMix(true); },
     [](CMoxDoc& d) { return d.GetSettings().SetOneInvestmentMix(false); }, kRecalc, 0},
    {"sweep fraction", [](CMoxDoc& d) { return d.GetSettings().SetSweepFraction(0.0); },
     [](CMoxDoc& d) { return d.GetSettings().SetSweepFraction(1.0); }, kRecalc, 0},
    {"suggested allocation source", [](CMoxDoc& d) { return d.GetSettings().SetSuggestedAllocationSource(true); },
     [](CMoxDoc& d) { return d.GetSettings().SetSuggestedAllocationSource(false); }, kDirtyViews, 0},
    {"auto-update investments", [](CMoxDoc& d) { return d.GetSettings().SetAutoUpdateInvestments(false); },
     [](CMoxDoc& d) { return d.GetSettings().SetAutoUpdateInvestments(true); }, kDirtySetting, 0},
    {"import reminder months", [](CMoxDoc& d) { return d.GetSettings().SetImportReminderMonths(0); },
     [](CMoxDoc& d) { return d.GetSettings().SetImportReminderMonths(3); }, kDirtySetting, 0},
};

// A document at its construction values with inflation at 0.033, the first
// person retiring, the first person dying and the living expenses stopping
// in January 2040; a spy hears its events. Nothing is marked yet.
struct SetterPlan {
    SetterPlan() {
        doc.InitEventDates();
        doc.GetNamedRates().GetRates().Add(CDetail("Inflation", 0.033));
        doc.SetEventDate(1, CSDate(2040, 1));
        doc.SetEventDate(3, CSDate(2040, 1));
        doc.GetSettings().SetLivingExpenseStopDate(CSDate(2040, 1));
        auto owned = std::make_unique<EventSpy>();
        spy = owned.get();
        doc.GetPortfolioList().Add(std::move(owned));
        doc.GetChanges().SetDirtyFlags(0);
        doc.GetChanges().SetModified(false);
    }

    CMoxDoc doc;
    EventSpy* spy = nullptr;
};

class DocSetters : public ::testing::Test {
protected:
    TwoSourceTables tables;
    ScopedAppAssetTables installed{&tables};
};

TEST_F(DocSetters, TheCurrentValueMarksNothingAndANewOneItsBitsAndEvent) {
    for (const SetterCase& c : kSetters) {
        SCOPED_TRACE(c.name);
        SetterPlan plan;
        EXPECT_FALSE(c.keep(plan.doc));
        EXPECT_EQ(plan.doc.GetChanges().GetDirtyFlags(), 0);
        EXPECT_FALSE(plan.doc.GetChanges().GetModified());
        EXPECT_TRUE(plan.spy->events.empty());

        EXPECT_TRUE(c.change(plan.doc));
        EXPECT_EQ(plan.doc.GetChanges().GetDirtyFlags(), c.bits);
        EXPECT_EQ(plan.doc.GetChanges().GetModified(), c.bits != 0);
        EXPECT_EQ(plan.spy->events, c.event != 0 ? std::vector<int>{c.event} : std::vector<int>{});
    }
}

TEST_F(DocSetters, TheForeignContentOptionWritesBothCopies) {
    CMoxDoc doc;
    doc.GetSettings().SetUnlimitedForeignContent(true);  // the page showed a taxable portfolio
    EXPECT_FALSE(doc.GetSettings().SetForeignContentOption(false)) << "the option itself is unchanged";
    EXPECT_TRUE(doc.GetSettings().SetForeignContentOption(true));
    EXPECT_TRUE(doc.GetSettings().GetUnlimitedForeignContent());
    doc.GetSettings().SetUnlimitedForeignContent(false);  // a tax-deferred portfolio
    EXPECT_TRUE(doc.GetSettings().SetForeignContentOption(false));
    EXPECT_FALSE(doc.GetSettings().GetUnlimitedForeignContent());
    EXPECT_TRUE(doc.GetSettings().SetForeignContentOption(true));
    EXPECT_TRUE(doc.GetSettings().GetUnlimitedForeignContent());
}

TEST_F(DocSetters, EachPlanReadsTheFrontierSetsOfItsOwnAllocationSource) {
    CMoxDoc vendor;
    CMoxDoc partner;
    vendor.GetSettings().SetSuggestedAllocationSource(true);
    EXPECT_TRUE(partner.GetSettings().SetSuggestedAllocationSource(false));
    for (bool foreign : {false, true}) {
        vendor.GetSettings().SetForeignContentOption(foreign);
        partner.GetSettings().SetForeignContentOption(foreign);
        EXPECT_DOUBLE_EQ(vendor.GetFrontierUpperBound().Value(), 0.08) << "another plan's choice changes nothing here";
        EXPECT_DOUBLE_EQ(partner.GetFrontierUpperBound().Value(), 0.10);
        EXPECT_DOUBLE_EQ(partner.GetFrontierLowerBound().Value(), 0.04);
    }
    EXPECT_FALSE(partner.GetSettings().SetSuggestedAllocationSource(false)) << "unchanged";
    ScopedAppAssetTables none(nullptr);
    EXPECT_TRUE(partner.GetSettings().SetSuggestedAllocationSource(true)) << "without the application's tables";
    EXPECT_DOUBLE_EQ(partner.GetFrontierUpperBound().Value(), 0.0);
}

}  // namespace
