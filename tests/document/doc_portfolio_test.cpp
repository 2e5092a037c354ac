// What the document gives the portfolio model: asset-class references
// resolved through the application's built-in classes and the plan's own,
// and the foreign-content option that chooses the frontier set.

#include <gtest/gtest.h>

#include "document/moxdoc.h"
#include "portfolio/planned_alloc.h"
#include "tests/portfolio/asset_tables_fake.h"

namespace {

class DocPortfolio : public ::testing::Test {
protected:
    void SetUp() override {
        tables.classes.Add(MakeClass(0, 0.0));
        tables.classes.Add(MakeClass(-1, 0.08));
        for (CAssetAllocA* set : {&tables.limited, &tables.unlimited}) {
            set->Add(MakeAlloc(0.0, {{0, 1.0}}, "Unknown"));
            set->Add(MakeAlloc(0.07, {{-1, 1.0}}));
            set->SetBounds(0.07, 0.07);
        }
    }
    FakeAssetTables tables;
    ScopedAppAssetTables installed{&tables};
    CMoxDoc doc;
    ScopedCurrentPlan current{&doc};
};

TEST_F(DocPortfolio, ReferencesResolveThroughTheBuiltInAndThePlanClasses) {
    doc.GetAssetClasses().Add(MakeClass(1, 0.04));
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(-1)), tables.classes.GetClass(1));
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(1)), doc.GetAssetClasses().GetClass(0));
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(2)), nullptr);
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(-2)), nullptr);
}

TEST_F(DocPortfolio, TheForeignContentOptionChoosesTheFrontierSet) {
    const CPlannedAlloc entry(CSDate(2020, 1), 0.07, 0.5);
    EXPECT_EQ(entry.FindFrontierAllocation(true), tables.limited.GetAlloc(1));
    doc.SetDirtyFlags(0);
    EXPECT_TRUE(doc.SetForeignContentOption(true));
    EXPECT_TRUE(doc.TestDirty(kDirtyViews));
    EXPECT_EQ(entry.FindFrontierAllocation(true), tables.unlimited.GetAlloc(1));
    EXPECT_EQ(entry.FindFrontierAllocation(false), tables.limited.GetAlloc(1));
    EXPECT_FALSE(doc.SetForeignContentOption(true)) << "unchanged";
}

}  // namespace
