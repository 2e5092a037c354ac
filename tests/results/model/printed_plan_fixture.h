#pragma once
// The sample couple with a new plan's desk-top book, whose printed-plan
// codes a test writes as a list (the rest 0).

#include <memory>
#include <vector>

#include "document/desk_top_book.h"
#include "document/desk_top_list.h"
#include "tests/interview/model/sample_couple_plan.h"

inline void WritePrintedPlanCodes(CDeskTopBook& book, const std::vector<int16_t>& codes) {
    for (int i = 0; i < CDeskTopBook::kSections; ++i)
        book.SetSection(i, i < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(i)] : int16_t{0});
}

class PrintedPlanBook : public SampleCouplePlan {
protected:
    void SetUp() override {
        SampleCouplePlan::SetUp();
        doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    CDeskTopBook& Book() { return *doc.GetDeskTopBook(); }
};
