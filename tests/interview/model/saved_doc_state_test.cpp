// What a detail dialog's Cancel gives back to the sample couple's plan: the
// flags as they were while the plan's bytes are unchanged, a modified plan
// marked for recalculation once they differ.

#include "interview/model/saved_doc_state.h"

#include <gtest/gtest.h>

#include "tests/interview/model/sample_couple_plan.h"

namespace saved_doc_state_test {

using SavedDocState = SampleCouplePlan;

TEST_F(SavedDocState, AnUnchangedPlanGetsItsFlagsBack) {
    doc.GetChanges().SetModified(false);
    doc.GetChanges().SetDirtyFlags(kDirtyInsurance);
    doc.GetChanges().SetMaySwitchToRapidoPlan(true);
    CSavedDocState saved(doc);
    saved.TakePlanBytes(doc);
    // A setter that stored the value it already had still marks the plan.
    doc.GetInfo().SetYourName(doc.GetInfo().GetYourName());
    doc.SetDirty(kDirtyRecalc);
    saved.StoreInto(doc);
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), kDirtyInsurance);
    EXPECT_TRUE(doc.GetChanges().GetMaySwitchToRapidoPlan());
}

TEST_F(SavedDocState, AChangedPlanStaysModifiedAndMarkedForRecalculation) {
    doc.GetChanges().SetModified(false);
    doc.GetChanges().SetDirtyFlags(0);
    CSavedDocState saved(doc);
    saved.TakePlanBytes(doc);
    const std::string name = doc.GetInfo().GetYourName();
    doc.GetInfo().SetYourName(name + "e");
    saved.StoreInto(doc);
    EXPECT_TRUE(doc.GetChanges().GetModified()) << "a changed plan never looks saved";
    EXPECT_TRUE(doc.GetChanges().TestDirty(kDirtyRecalc));

    // Changed back before Cancel: the bytes are the same again.
    doc.GetInfo().SetYourName(name);
    saved.StoreInto(doc);
    EXPECT_FALSE(doc.GetChanges().GetModified());
    EXPECT_EQ(doc.GetChanges().GetDirtyFlags(), 0);
}

TEST_F(SavedDocState, WithoutBytesTakenTheFlagsAreNeverGivenBack) {
    doc.GetChanges().SetModified(false);
    CSavedDocState saved(doc);
    saved.StoreInto(doc);
    EXPECT_TRUE(doc.GetChanges().GetModified());
}

}  // namespace saved_doc_state_test
