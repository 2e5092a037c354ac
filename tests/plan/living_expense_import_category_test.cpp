/*
 * Exercises a list of expense categories held in ascending key order, from lookup and insertion to
 * storage and copying. FindKey gives either an exact match or the position after which a new key
 * belongs, and the import relies on the second form to keep the list sorted without duplicates.
 * The storage tests pin down the bytes of a single item and then send a whole list through an
 * archive.
 */
#include "plan/living_expense_import_category.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/core/archive_test_util.h"

namespace {

// The keys have to be passed in ascending order, because FindKey halves the list and nothing here
// sorts it.
CLvImDetA ListOfKeys(std::initializer_list<int32_t> keys) {
    CLvImDetA list;
    for (int32_t key : keys) list.Add(CLvImDet("Category " + std::to_string(key), key, 0));
    return list;
}

TEST(LvImDet, FindKeyHalvesOverTheAscendingKeys) {
    struct Case {
        const char* why;
        int32_t key;
        bool exact;
        int16_t expected;
    };
    // Without exact, the result is the last item whose key is not above the one sought, or -1 if
    // there is none, so result + 1 is where a new item goes. Key 5 gives 1 and would be inserted
    // at 2, between 4 and 9.
    const Case cases[] = {
        {"present, exact", 4, true, 1},
        {"present, not exact", 4, false, 1},
        {"first present", 2, true, 0},
        {"last present", 9, false, 2},
        {"between: none exact", 5, true, -1},
        {"between: the item below", 5, false, 1},
        {"below all: a new item goes first", 1, false, -1},
        {"below all, exact", 1, true, -1},
        {"above all, exact", 12, true, -1},
        {"above all: a new item goes last", 12, false, 2},
        {"negative keys compare as signed", -5, false, -1},
    };
    const CLvImDetA list = ListOfKeys({2, 4, 9});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(list.FindKey(c.key, c.exact), c.expected);
    }
    const CLvImDetA empty;
    EXPECT_EQ(empty.FindKey(4, true), -1);
    EXPECT_EQ(empty.FindKey(4, false), -1);
}

TEST(LvImDet, LookupThenInsertKeepsTheOrderAndOneItemPerKey) {
    // How the import gathers categories: look up without exact, insert after
    // the position found unless that item has the key already.
    CLvImDetA list;
    // 9 and then 2 both find -1 and go in at 0; 4 finds the 2 at position 0 and goes in at 1. The
    // second 4 and the second 2 find their own key and are skipped, 12 goes last and 1 first.
    for (int32_t key : {9, 2, 4, 4, 12, 2, 1}) {
        const int16_t at = list.FindKey(key, false);
        // The sign is tested first, since -1 is no position to read an item from.
        if (at >= 0 && list.At(at).GetCategoryKey() == key) continue;
        const CLvImDet item("Category", key, 0);
        // The item lives only for this pass of the loop, so the list has to hold a copy of its
        // own.
        list.InsertAt(at + 1, &item);
    }
    ASSERT_EQ(list.GetCount(), 5);
    const int32_t expected[] = {1, 2, 4, 9, 12};
    for (int i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.At(i).GetCategoryKey(), expected[i]);
}

TEST(LvImDet, AnItemIsStoredWithoutItsModelObjectPart) {
    CLvImDet item("Food", 7, -1, 12.5);
    item.SetInUse(0);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { item.Serialize(ar); });
    // The bytes are spelled out because a round trip would not notice a field that changed its
    // place or width in both storing and loading.
    const Bytes expected = {
        0x28, 0x24, 33,  0,   0,    0,    1,    0x78, 0, 1,  // block of schema 0x78, version 1
        4,    'F',  'o', 'o', 'd',                           // name
        7,    0,    0,   0,   0xFF, 0xFF, 0xFF, 0xFF,        // category key, parent key
        0,    0,    0,   0,   0,    0,    0x29, 0x40,        // 12.5
        0x24, 0x5D,
    };
    EXPECT_TRUE(SameBytes(expected, bytes));
    CLvImDet loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsInUse()) << "the in-use flag is not stored";
    EXPECT_EQ(loaded.GetParentKey(), -1);
}

TEST(LvImDet, ListsRoundTripAndCopyEveryItem) {
    CLvImDetA list;
    list.Add(CLvImDet("Groceries", 3, 0, 6200.0));
    list.Add(CLvImDet("Dining", 8, 3, 1450.75));
    list.Add(CLvImDet("Café", 11, 0, 0.0));
    CLvImDetA loaded;
    ASSERT_TRUE(RoundTrips(list, loaded));
    const CLvImDetA copy(loaded);
    for (const CLvImDetA* found : {static_cast<const CLvImDetA*>(&loaded), &copy}) {
        ASSERT_EQ(found->GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(found->At(i).GetName(), list.At(i).GetName());
            EXPECT_EQ(found->At(i).GetCategoryKey(), list.At(i).GetCategoryKey());
            EXPECT_EQ(found->At(i).GetParentKey(), list.At(i).GetParentKey());
            EXPECT_EQ(found->At(i).GetAnnualAmount(), list.At(i).GetAnnualAmount());
        }
    }
    EXPECT_TRUE(EveryCutFails(StoreBytes([&](CArchive& ar) { ar.WriteObject(&list); })));
}

TEST(LvImDet, AssignmentKeepsTheTargetsInUseFlag) {
    CLvImDet source("Rent", 5, 1, 900.0);
    // The source is out of use and the new target in use, so a flag copied along with the other
    // fields would show.
    source.SetInUse(0);
    CLvImDet target;
    target = source;
    EXPECT_TRUE(target.IsInUse());
    EXPECT_EQ(target.GetName(), "Rent");
    EXPECT_EQ(target.GetCategoryKey(), 5);
    EXPECT_EQ(target.GetParentKey(), 1);
    EXPECT_EQ(target.GetAnnualAmount(), 900.0);
}

}  // namespace
