#pragma once
// A plan document whose own recalculation, as the what-if searches call it,
// is counted.

#include "document/moxdoc.h"
#include "forwarding_what_if_plan.h"

class CountingDoc : public CMoxDoc {
public:
    CountingDoc() { m_facets.whatIf = &m_counting; }
    const PlanFacets& GetFacets() const override { return m_facets; }

    int recalcs = 0;

private:
    class Counting : public ForwardingWhatIfPlan {
    public:
        explicit Counting(CountingDoc& doc) : ForwardingWhatIfPlan(doc), m_doc(doc) {}
        void RecalcPlan(bool updateViews) override {
            ++m_doc.recalcs;
            ForwardingWhatIfPlan::RecalcPlan(updateViews);
        }

    private:
        CountingDoc& m_doc;
    };

    Counting m_counting{*this};
    PlanFacets m_facets = CMoxDoc::GetFacets();
};
