#include "core/gen_ptr_array.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/cell_array.h"

namespace {

TEST(GenPtrArray, OwnsClonesAndDeletes) {
    CGenPtrA source;
    auto owned = std::make_unique<CCellA>(CSDate(2005, 1), CSDate(2006, 12));
    owned->SetAt(1, 5.0);
    const CCellA* series = owned.get();
    source.Add(std::move(owned));
    source.Add(std::make_unique<CModelObj>());
    EXPECT_EQ(source.Find(series), 0);
    EXPECT_EQ(source.Find(nullptr), -1);

    CGenPtrA copy(source);
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_NE(copy.GetAt(0), source.GetAt(0));
    EXPECT_EQ(copy.GetArrayElement<CCellA>(0)->GetAtOrZero(1), 5.0);
    copy.RemoveAll();
    EXPECT_EQ(source.GetArrayElement<CCellA>(0)->GetAtOrZero(1), 5.0) << "source untouched";

    source.RemoveAt(1);
    EXPECT_EQ(source.GetSize(), 1);
    const std::unique_ptr<CModelObj> detached = source.Detach(0);
    EXPECT_EQ(detached.get(), series);
    EXPECT_EQ(source.GetSize(), 0);
}

TEST(GenPtrArray, ElementsRoundTripByClass) {
    CGenPtrA list;
    auto series = std::make_unique<CCellA>(CSDate(2005, 1), CSDate(2005, 12));
    series->SetAt(0, 3.0);
    list.Add(std::move(series));
    list.Add(std::make_unique<CModelObj>());
    CGenPtrA loaded;
    EXPECT_TRUE(RoundTrips(list, loaded));
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_TRUE(loaded.GetAt(0)->IsKindOf(RUNTIME_CLASS(CCellA)));
    EXPECT_EQ(loaded.GetArrayElement<CCellA>(0)->GetAtOrZero(0), 3.0);
    list.RemoveAll();
    loaded.RemoveAll();
}

// A file cut inside the second element: the first one, already read, must not
// stay behind in a list nobody will empty (or be lost when the list goes).
TEST(GenPtrArray, ListCutShortKeepsNothingItRead) {
    CGenPtrA list;
    list.Add(std::make_unique<CModelObj>());
    list.Add(std::make_unique<CCellA>(CSDate(2005, 1), CSDate(2009, 12)));
    Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    list.RemoveAll();
    bytes.resize(bytes.size() - 4);

    CGenPtrA loaded;
    loaded.Add(std::make_unique<CModelObj>());
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetSize(), 0);
}

}  // namespace
