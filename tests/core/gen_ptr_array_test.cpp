#include "core/gen_ptr_array.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"
#include "core/cell_array.h"

namespace {

TEST(GenPtrArray, OwnsClonesAndDeletes) {
    CGenPtrA source;
    auto* series = new CCellA(CSDate(2005, 1), CSDate(2006, 12));
    series->SetAt(1, 5.0);
    source.Add(series);
    source.Add(new CModelObj);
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
    CModelObj* detached = source.Detach(0);
    EXPECT_EQ(detached, series);
    delete detached;
}

TEST(GenPtrArray, ElementsRoundTripByClass) {
    CGenPtrA list;
    auto* series = new CCellA(CSDate(2005, 1), CSDate(2005, 12));
    series->SetAt(0, 3.0);
    list.Add(series);
    list.Add(new CModelObj);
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
    list.Add(new CModelObj);
    list.Add(new CCellA(CSDate(2005, 1), CSDate(2009, 12)));
    Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    list.RemoveAll();
    bytes.resize(bytes.size() - 4);

    CGenPtrA loaded;
    loaded.Add(new CModelObj);
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetSize(), 0);
}

}  // namespace
