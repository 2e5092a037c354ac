/*
 * Stores and reloads a list whose two entries share one object, checking that the sharing
 * survives.
 */
#include "core/percent_array.h"

#include <gtest/gtest.h>

#include "archive_test_util.h"

namespace {

TEST(PercentArray, SharesRoundTripWithTheirObjects) {
    CModelObj target;
    CPercentA links;
    links.Add(60, &target);
    links.Add(40, &target);
    CPercentA loaded;
    EXPECT_TRUE(RoundTrips(links, loaded)) << "the same object is stored once and referenced after";
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.At(0).percent, 60);
    ASSERT_NE(loaded.At(0).object, nullptr);
    EXPECT_EQ(loaded.At(0).object, loaded.At(1).object);
    // Both loaded entries point at this one object, so it is deleted once.
    delete loaded.At(0).object;
}

}  // namespace
