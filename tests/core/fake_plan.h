#pragma once
// A plan for the tests of the model below the document: the five effect
// lists, one list of generators (which hears the plan's broadcasts), the
// change word its objects report to, the excluded kinds, the computed series,
// and the event dates, named rates and asset classes a test hands it (none by
// default).

#include <array>
#include <iterator>

#include "core/current_plan.h"
#include "core/eff_gen.h"
#include "core/effect.h"
#include "core/recalc_context.h"
#include "core/sum_eff.h"

class FakePlan : public CPlanContext {
public:
    explicit FakePlan(const CStrDateA* events = nullptr, const CNamedRateSource* rates = nullptr,
                      const CAssetClassSource* classes = nullptr)
        : events(events), rates(rates), classes(classes) {
        generators.SetPlan(this);
        m_context.SetPlan(this);
        for (EffectList which : kEffectLists) {
            CEffectA& list = GetEffectList(which);
            list.SetRecalcContext(&m_context);
            list.SetPlanList(which);
        }
        for (CSumEff& series : m_series) series.MakeDocumentMember(*this, nullptr);
    }

    // Its generators go while its effect lists are still there.
    ~FakePlan() override { generators.RemoveAll(); }

    const CStrDateA* GetEventDateSource() const override { return events; }
    const CNamedRateSource* GetNamedRateSource() const override { return rates; }
    const CAssetClassSource* GetAssetClassSource() const override { return classes; }
    void SetDirty(DocDirtyFlags bits) override {
        dirty = static_cast<DocDirtyFlags>(dirty | bits);
        ++changes;
    }
    const CFlagSet& GetExcludedKinds() const override { return excluded; }
    CEffectA& GetEffectList(EffectList list) override { return m_lists[static_cast<size_t>(list)]; }
    CSumEff& GetSeries(DocSeries series) override { return m_series[static_cast<size_t>(series)]; }
    void BroadcastEvent(int event, PlanEventData data) override { generators.BroadcastEvent(event, data); }
    const PlanFacets& GetFacets() const override { return facets; }
    CRecalcContext& GetRecalcContext() override { return m_context; }

    CEffectA& GetBalanceList() { return GetEffectList(EffectList::Balances); }
    CEffectA& GetDebtList() { return GetEffectList(EffectList::Debts); }
    CEffectA& GetInflowList() { return GetEffectList(EffectList::Inflows); }
    CEffectA& GetOutflowList() { return GetEffectList(EffectList::Outflows); }

    const CStrDateA* events;
    const CNamedRateSource* rates;
    const CAssetClassSource* classes;
    // The bits reported through SetDirty, and how many reports there were.
    DocDirtyFlags dirty = 0;
    int changes = 0;
    CFlagSet excluded = DefaultExcludedKinds();
    CEffGenA generators;
    // The typed parts a fake of a further side fills with itself.
    PlanFacets facets;

private:
    // Before the lists, which keep the effects they drop in it.
    CRecalcContext m_context;
    std::array<CSumEff, kDocSeriesCount> m_series;
    std::array<CEffectA, std::size(kEffectLists)> m_lists;
};
