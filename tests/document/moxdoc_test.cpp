#include "document/moxdoc.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/kind_sets.h"
#include "core/text_string_table.h"
#include "tests/core/effect_fixtures.h"

namespace {

// A document made the current plan for the test, and no longer current after it.
class MoxDoc : public ::testing::Test {
protected:
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(MoxDoc, SetDirtyAddsTheBitsThatFollow) {
    struct Case {
        DocDirtyFlags bits;
        DocDirtyFlags word;
        bool rapido;
        bool maySwitch;
        const char* why;
    };
    const Case cases[] = {
        {kDirtyRecalc, kDirtyRecalc | kDirtyViews | kDirtyInsurance, false, false, "recalculation brings 2 and 16"},
        {kDirtySetting, kDirtySetting, false, false, "a setting alone"},
        {kDirtySetting, kDirtySetting, true, true, "a RapidoPlan keeps the way back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc.GetChanges().SetDirtyFlags(0);
        doc.GetChanges().SetModified(false);
        doc.GetChanges().SetMaySwitchToRapidoPlan(true);
        doc.GetChanges().SetRapidoPlanFlag(c.rapido);
        doc.SetDirty(c.bits);
        EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), c.word);
        EXPECT_TRUE(doc.GetChanges().GetModified());
        EXPECT_EQ(doc.GetChanges().GetMaySwitchToRapidoPlan(), c.maySwitch);
    }
    doc.GetChanges().ClearDirty(kDirtyViews);
    EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyViews));
}

TEST_F(MoxDoc, RemovingByGeneratorKeepsTheDocumentsSeries) {
    CSumEff& oas = doc.GetSeries(DocSeries::OasSelf);
    CSumEff& tax = doc.GetSeries(DocSeries::IncomeTaxSelf);
    doc.GetProjection().InitComputedSeries();
    oas.SetStart(CSDate(2030, 1));
    oas.SetEnd(CSDate(2031, 12));
    tax.SetStart(CSDate(2030, 1));
    tax.SetEnd(CSDate(2031, 12));
    doc.GetEffectList(EffectList::Inflows).AddDocumentSeries(oas);
    doc.GetEffectList(EffectList::Outflows).AddDocumentSeries(tax);
    CEffGen expense("Rent", CFlagSet::Of({1, 8}));
    doc.GetEffectList(EffectList::Outflows)
        .Add(MakeEffect(CFlagSet::Of({1, 8}), CSDate(2030, 1), CSDate(2031, 12), 100.0, &expense));
    doc.GetEffectList(EffectList::Inflows)
        .Add(MakeEffect(CFlagSet::Of({0, 6, 8}), CSDate(2030, 1), CSDate(2031, 12), 100.0));

    // The document's own effect, as the surplus sweep makes it.
    doc.GetEffectList(EffectList::Outflows)
        .Add(MakeEffect(CFlagSet::Of({1, 32}), CSDate(2030, 1), CSDate(2031, 12), 5.0,
                        doc.GetProjection().GetDocumentEffectOwner()));
    doc.GetProjection().RemoveDocumentEffects(doc.GetEffectList(EffectList::Outflows));
    ASSERT_EQ(doc.GetEffectList(EffectList::Outflows).GetSize(), 2) << "only the document's own effect goes";
    EXPECT_EQ(doc.GetEffectList(EffectList::Outflows).GetEffect(1)->GetGenerator(), &expense);

    doc.GetEffectList(EffectList::Inflows).RemoveByGenerator(nullptr);
    doc.GetEffectList(EffectList::Outflows).RemoveByGenerator(nullptr);
    EXPECT_EQ(doc.GetEffectList(EffectList::Inflows).GetSize(), 0);
    EXPECT_EQ(oas.GetCount(), 2) << "the OAS series lives on";
    EXPECT_EQ(tax.GetCount(), 2) << "and so does the tax series";
    EXPECT_EQ(oas.GetKinds(), CFlagSet::Of({0, 4, 6, 31}));
    EXPECT_EQ(tax.GetKinds(), CFlagSet::Of({1, 4, 36}));
}

TEST_F(MoxDoc, EventDatesBroadcastTheirMove) {
    ProgramStringTable().Set(6633, "You Retire");
    doc.InitEventDates();
    ProgramStringTable().Clear();
    EXPECT_EQ(doc.GetEventDates().GetTextAt(0), "You Retire");
    doc.GetObjectLists().pensions.Add(
        std::make_unique<CTestGen>("Pension", CFlagSet::Of({0, 6, 12}), CSDate::MakeSymbolic(1), CSDate(2040, 1), 1.0));

    struct Spy : CEffGen {
        void OnPlanEvent(int event, PlanEventData data) override {
            lastEvent = event;
            lastData = data;
        }
        int lastEvent = 0;
        PlanEventData lastData;
    };
    auto owned = std::make_unique<Spy>();
    Spy* spy = owned.get();
    doc.GetObjectLists().GetGeneratorList(GenList::Portfolios).Add(std::move(owned));
    ASSERT_TRUE(doc.SetEventDate(1, CSDate(2031, 6)));
    doc.GetChanges().SetDirtyFlags(0);
    ASSERT_TRUE(doc.SetEventDate(1, CSDate(2032, 1)));
    EXPECT_EQ(spy->lastEvent, kEventDateMoved);
    EXPECT_EQ(EventDateNumber(spy->lastData), 1);
    EXPECT_EQ(EventDateOldMonth(spy->lastData), CSDate(2031, 6));
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc));
    EXPECT_EQ(CSDate::MakeSymbolic(1).Resolve(&doc.GetEventDates()), CSDate(2032, 1)) << "references follow the event";

    spy->lastEvent = 0;
    EXPECT_FALSE(doc.SetEventDate(1, CSDate(2032, 1)));
    EXPECT_EQ(spy->lastEvent, 0) << "an unchanged date broadcasts nothing";
    EXPECT_FALSE(doc.SetEventDate(18, CSDate(2032, 1)));
}

TEST_F(MoxDoc, SettersBroadcastOnlyOnAChange) {
    ProgramStringTable().Set(50077, "Inflation");
    ProgramStringTable().Set(50078, "0.033");
    doc.GetNamedRates().CreateDefaults();
    ProgramStringTable().Clear();
    ASSERT_EQ(doc.GetNamedRates().GetCount(), 1);
    EXPECT_EQ(doc.GetNamedRates().GetRates().At(0).GetText(), "Inflation");
    EXPECT_DOUBLE_EQ(RateSpec::Named(0).GetRate(), 0.033);

    auto owned = std::make_unique<CTestGen>("Car", CFlagSet::Of({1, 8}), CSDate(2020, 1), CSDate(2021, 1), 1.0);
    CTestGen* generator = owned.get();
    doc.GetExpenseArray().Add(std::move(owned));
    generator->ClearFlags(CEffGen::kAllFlags);
    doc.GetChanges().SetDirtyFlags(0);
    EXPECT_FALSE(doc.GetNamedRates().SetInflationRate(0.033));
    EXPECT_FALSE(generator->TestFlagBit(1));
    EXPECT_TRUE(doc.GetNamedRates().SetInflationRate(0.02));
    EXPECT_TRUE(generator->TestFlagBit(1)) << "inflation dirties every generator";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc));

    const CFlagSet previous = doc.GetSettings().SetExcludedKinds(CFlagSet::Of({121}));
    EXPECT_EQ(previous, CFlagSet::Of({120}));
    EXPECT_EQ(doc.GetSettings().SetExcludedKinds(CFlagSet::Of({121})), CFlagSet::Of({121}));

    doc.GetChanges().SetDirtyFlags(0);
    EXPECT_FALSE(doc.GetSettings().SetRetirementExpenseFactor(1.0));
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), 0);
    EXPECT_TRUE(doc.GetSettings().SetRetirementExpenseFactor(0.7));
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), kDirtySetting);
}

// Two open plans whose retirement differs: each resolves "You Retire" through
// its own dates while it is current, and the previous plan comes back after.
class TwoPlans : public ::testing::Test {
protected:
    TwoPlans() {
        ProgramStringTable().Set(6633, "You Retire");
        for (CMoxDoc* doc : {&first, &second}) doc->InitEventDates();
        ProgramStringTable().Clear();
        first.SetEventDate(1, CSDate(2031, 6));
        second.SetEventDate(1, CSDate(2045, 2));
    }

    // The event's name is read against the current plan's own events.
    static CSDate YouRetire() {
        const auto& current = static_cast<const CMoxDoc&>(*CurrentPlan());
        return CSDate::FromText("You Retire", 1, nullptr, &current.GetEventDates()).Resolve(&current.GetEventDates());
    }

    CMoxDoc first;
    CMoxDoc second;
};

TEST_F(TwoPlans, EachResolvesItsOwnEventDatesWhileCurrent) {
    EXPECT_EQ(CurrentPlan(), nullptr);
    {
        ScopedCurrentPlan outer(&first);
        EXPECT_EQ(YouRetire(), CSDate(2031, 6));
        {
            ScopedCurrentPlan inner(&second);
            EXPECT_EQ(CurrentPlan(), static_cast<CPlanContext*>(&second));
            EXPECT_EQ(YouRetire(), CSDate(2045, 2));
            EXPECT_EQ(CSDate::MakeSymbolic(1).Resolve(&first.GetEventDates()), CSDate(2031, 6)) << "the plan named";
        }
        EXPECT_EQ(CurrentPlan(), static_cast<CPlanContext*>(&first)) << "the outer plan is current again";
        EXPECT_EQ(YouRetire(), CSDate(2031, 6));
    }
    EXPECT_EQ(CurrentPlan(), nullptr);
}

TEST_F(TwoPlans, WorkOnOnePlanReadsOnlyItsOwnDates) {
    SetCurrentPlan(&second);
    first.GetIncomeList().Add(std::make_unique<CTestGen>("Salary", CFlagSet::Of({0, 4, 6, 8}), CSDate(2030, 1),
                                                         CSDate::MakeSymbolic(1), 1.0));
    first.GetChanges().SetDirtyFlags(0);
    second.GetChanges().SetDirtyFlags(0);

    first.GetObjectLists().RebuildDirtyGenerators(first);
    ASSERT_EQ(first.GetEffectList(EffectList::Inflows).GetSize(), 1);
    EXPECT_EQ(first.GetEffectList(EffectList::Inflows).GetEffect(0)->GetEnd(), CSDate(2031, 6))
        << "its own retirement, not 2045";
    EXPECT_EQ(second.GetEffectList(EffectList::Inflows).GetSize(), 0);

    first.BroadcastEvent(kInflationChanged, {});
    EXPECT_TRUE(first.GetChanges().TestDirty(kDirtyRecalc)) << "its generators report their change to it";
    EXPECT_EQ(second.GetChanges().GetDirtyFlags(), 0) << "and not to the plan that is current around the work";
    EXPECT_EQ(CurrentPlan(), static_cast<CPlanContext*>(&second));
    SetCurrentPlan(nullptr);
}

TEST(MoxDocSeries, CalculationsComeWithTheDocument) {
    struct Totals {
        static void TotalIncome(CSumEff& series, CPlanContext&) {
            series.SetStart(CSDate(2030, 1));
            series.SetEnd(CSDate(2030, 12));
            series.Fill(42.0);
        }
    };
    DocSeriesCalculations calculations{};
    calculations[static_cast<size_t>(DocSeries::TotalIncome)] = &Totals::TotalIncome;
    CMoxDoc withCalculations(calculations);
    CMoxDoc without(DocSeriesCalculations{});
    for (CMoxDoc* doc : {&withCalculations, &without}) doc->GetProjection().InitComputedSeries();
    EXPECT_EQ(withCalculations.GetSeries(DocSeries::TotalIncome).GetCompute(), &Totals::TotalIncome);
    withCalculations.GetSeries(DocSeries::TotalIncome).RecalcIfDirty();
    EXPECT_EQ(withCalculations.GetSeries(DocSeries::TotalIncome).GetAtDate(CSDate(2030, 6)), 42.0);
    EXPECT_EQ(without.GetSeries(DocSeries::TotalIncome).GetCompute(), nullptr) << "one document's table is its own";
}

TEST(MoxDocLifetime, StopsBeingCurrentAndFreesItsObjects) {
    {
        auto doc = std::make_unique<CMoxDoc>();
        SetCurrentPlan(doc.get());
        doc->GetIncomeList().Add(
            std::make_unique<CTestGen>("Salary", CFlagSet::Of({0, 6, 8}), CSDate(2020, 1), CSDate(2021, 1), 1.0));
        doc->GetObjectLists().RebuildDirtyGenerators(*doc);
        EXPECT_EQ(doc->GetEffectList(EffectList::Inflows).GetSize(), 1);
    }
    EXPECT_EQ(CurrentPlan(), nullptr);
    CMoxDoc other;
    EXPECT_EQ(CurrentPlan(), nullptr) << "constructing a document makes no plan current";
}

}  // namespace
