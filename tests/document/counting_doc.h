#pragma once
// A plan document whose own recalculation, as the what-if searches call it,
// is counted.

#include "document/moxdoc.h"

class CountingDoc : public CMoxDoc {
public:
    void RecalcPlan(bool updateViews) override {
        ++recalcs;
        CMoxDoc::RecalcPlan(updateViews);
    }
    int recalcs = 0;
};
