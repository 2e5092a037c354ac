/*
 * Checks an array of object pointers: inserting, removing, resizing and reading by index. The
 * items are local variables, so the array must not delete what it points to.
 */
#include "platform/base/ob_array.h"

#include <gtest/gtest.h>

namespace {

class Item : public CObject {};

TEST(ObArray, HoldsPointersWithoutOwningThem) {
    Item a, b, c;
    CObArray array;
    EXPECT_EQ(array.Add(&a), 0);
    EXPECT_EQ(array.Add(&c), 1);
    array.InsertAt(1, &b);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array.GetAt(1), &b);
    EXPECT_EQ(array.GetAt(2), &c);

    // Takes an index and a count, so a and b go and c moves to the front.
    array.RemoveAt(0, 2);
    ASSERT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array.GetAt(0), &c);
    array.RemoveAt(5);
    EXPECT_EQ(array.GetSize(), 1) << "an index past the end removes nothing";

    array.SetSize(4);
    EXPECT_EQ(array.GetAt(3), nullptr) << "growing adds empty slots";
    array.SetAt(3, &a);
    EXPECT_EQ(array.GetUpperBound(), 3);
    EXPECT_THROW(array.GetAt(4), std::out_of_range);
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_TRUE(RUNTIME_CLASS(CObArray)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
}

}  // namespace
