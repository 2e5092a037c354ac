#include "core/gen_ptr_array.h"

#include <gtest/gtest.h>

#include <string>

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

// Elements named by a letter kept in their first cell.
std::unique_ptr<CCellA> Named(char name) {
    auto series = std::make_unique<CCellA>(CSDate(2005, 1), CSDate(2005, 12));
    series->SetAt(0, CCell(static_cast<double>(name)));
    return series;
}

char NameOf(const CModelObj* item) {
    return static_cast<char>(static_cast<const CCellA*>(item)->GetAtOrZero(0).Value());
}

std::string Names(const CGenPtrA& list) {
    std::string names;
    for (int i = 0; i < list.GetSize(); ++i) names += NameOf(list.GetAt(i));
    return names;
}

// Taking elements from the front leaves the rest in order, and the array
// goes on adding, inserting, finding, copying and saving as before.
TEST(GenPtrArray, DetachFirstTakesMatchesAndKeepsTheRestInOrder) {
    struct Case {
        const char* before;
        int most;
        const char* taken;
        const char* after;
        const char* why;
    };
    constexpr Case kCases[] = {
        {"XXab", 2, "XX", "ab", "a run at the front"},
        {"aXbXc", 5, "XX", "abc", "between others"},
        {"XaXbX", 2, "XX", "abX", "no more than asked for"},
        {"ab", 3, "", "ab", "none there"},
        {"XX", 2, "XX", "", "every element"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        CGenPtrA list;
        for (const char* name = c.before; *name != 0; ++name) list.Add(Named(*name));
        std::string taken;
        const int count = list.DetachFirst(
            c.most, [](const CModelObj& item) { return NameOf(&item) == 'X'; },
            [&](std::unique_ptr<CModelObj> item) { taken += NameOf(item.get()); });
        EXPECT_EQ(count, static_cast<int>(taken.size()));
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(Names(list), c.after);

        list.Add(Named('z'));
        list.InsertAt(0, Named('y'));
        const std::string expected = std::string("y") + c.after + "z";
        EXPECT_EQ(Names(list), expected);
        EXPECT_EQ(list.Find(list.GetAt(list.GetUpperBound())), list.GetUpperBound());
        EXPECT_EQ(Names(CGenPtrA(list)), expected);
        CGenPtrA loaded;
        EXPECT_TRUE(RoundTrips(list, loaded));
        EXPECT_EQ(Names(loaded), expected);
        list.RemoveAll();
        EXPECT_EQ(list.GetSize(), 0);
        list.Add(Named('w'));
        EXPECT_EQ(Names(list), "w");
    }
}

// Elements taken from the front leave slots that later additions reuse; the
// elements stay where the array says they are while it grows.
TEST(GenPtrArray, GrowsAfterTakingFromTheFront) {
    CGenPtrA list;
    std::string expected;
    for (int round = 0; round < 40; ++round) {
        list.Add(Named('X'));
        list.Add(Named(static_cast<char>('a' + round % 26)));
        expected += static_cast<char>('a' + round % 26);
        list.DetachFirst(
            1, [](const CModelObj& item) { return NameOf(&item) == 'X'; }, [](std::unique_ptr<CModelObj>) {});
    }
    EXPECT_EQ(Names(list), expected);
}

}  // namespace
