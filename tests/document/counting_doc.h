#pragma once
// A plan document with the tax series' calculations whose own
// recalculation, as the what-if searches call it, is counted.

#include "document/moxdoc.h"
#include "tax/tax_series.h"

class CountingDoc : public CMoxDoc {
public:
    CountingDoc() : CMoxDoc(TaxSeriesCalculations()) {}
    void RecalcPlan(bool updateViews) override {
        ++recalcs;
        CMoxDoc::RecalcPlan(updateViews);
    }
    int recalcs = 0;
};
