/*
 * Checks that a signed index resolves to one asset class and survives storage. Zero and negative
 * numbers select built-in classes, positive ones the plan's, and the fake source supplies both
 * through the current plan.
 */
#include "core/asset_class_ref.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "fake_plan.h"

class CAssetClass {};

namespace {

class FakeAssetClasses : public CAssetClassSource {
public:
    int GetBuiltInCount() const override { return 3; }
    CAssetClass* GetBuiltIn(int i) const override { return const_cast<CAssetClass*>(&m_builtIn[i]); }
    int GetPlanCount() const override { return 2; }
    CAssetClass* GetPlanClass(int i) const override { return const_cast<CAssetClass*>(&m_plan[i]); }

    CAssetClass m_builtIn[3];
    CAssetClass m_plan[2];
};

TEST(AssetClassRef, ResolvesBuiltInAndPlanClasses) {
    FakeAssetClasses classes;
    FakePlan plan(nullptr, nullptr, &classes);
    ScopedCurrentPlan current(&plan);
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef()), &classes.m_builtIn[0]);
    // -2 is built-in index 2 and 1 is plan index 0; 3 and -3 each lie one past the end of their
    // list.
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(-2)), &classes.m_builtIn[2]);
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(1)), &classes.m_plan[0]);
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(3)), nullptr);
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(-3)), nullptr);
    EXPECT_EQ(ResolveAssetClassRef(AssetClassRef(1), nullptr), nullptr);
}

TEST(AssetClassRef, BlockRoundTripsAndRefusesUnknownBuiltIns) {
    AssetClassRef ref(-2);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { SerializeAssetClassRef(ar, ref); });
    // Pins the stored image itself, since a round trip would still agree if storing and loading
    // changed together.
    EXPECT_TRUE(SameBytes({0x28, 0x24, 0x0E, 0, 0, 0, 0x01, 0x70, 0x00, 0x01, 0xFE, 0xFF, 0x24, 0x5D}, bytes));
    AssetClassRef loaded;
    EXPECT_TRUE(RoundTrips(ref, loaded));
    EXPECT_EQ(loaded, ref);

    FakeAssetClasses classes;
    FakePlan plan(nullptr, nullptr, &classes);
    ScopedCurrentPlan current(&plan);
    // Storing -7 succeeds; loading it throws, because the current plan's source has only three
    // built-ins.
    AssetClassRef beyond(-7);
    const Bytes bad = StoreBytes([&](CArchive& ar) { beyond.Serialize(ar); });
    EXPECT_THROW(LoadBytes(bad, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

}  // namespace
