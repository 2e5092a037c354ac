#pragma once
// The plan document with a verdict the test scripts, for tests of the search's
// mechanics: the plan works while Result (the surplus when 0 or more, a
// shortfall below) allows, a recalculation only counts and calls OnRecalc, and
// the retirement goal's measures are Result.

#include "document/moxdoc.h"
#include "forwarding_what_if_plan.h"

class WhatIfDoc : public CMoxDoc {
public:
    WhatIfDoc() { m_facets.whatIf = &m_scripted; }
    const PlanFacets& GetFacets() const override { return m_facets; }
    PlanStatus GetPlanStatus() const override { return Result() >= 0.0 ? 0 : 4; }

    virtual double Result() const = 0;

    int recalcs = 0;

protected:
    virtual void OnRecalc() {}

private:
    class Scripted : public ForwardingWhatIfPlan {
    public:
        explicit Scripted(WhatIfDoc& doc) : ForwardingWhatIfPlan(doc), m_doc(doc) {}
        void RecalcPlan(bool) override {
            ++m_doc.recalcs;
            m_doc.OnRecalc();
        }
        CCell GetResourceTotal() const override { return m_doc.Result(); }
        CCell GetShortfallTotal() const override { return m_doc.Result(); }

    private:
        WhatIfDoc& m_doc;
    };

    Scripted m_scripted{*this};
    PlanFacets m_facets = CMoxDoc::GetFacets();
};
