/*
 * Checks the array of values tagged by asset class: where an entry lands, how it is found again,
 * and how two arrays combine, normalise and sort. Values builds an array from literal pairs and
 * Elements turns one back into pairs, so a single comparison covers classes, amounts and order
 * together. The later tests run on the fixture's installed tables, because an expected return
 * needs the return of each class as well as its share.
 */
#include "portfolio/class_value_array.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "asset_tables_fake.h"

namespace {

using Element = std::pair<int, double>;

// Appends instead of using InsertValue, so the array keeps the order written in the test, even
// where a class is then away from its preferred position.
CClassValueA Values(std::initializer_list<Element> elements) {
    CClassValueA values;
    for (const auto& [assetClass, value] : elements) {
        const CClassValue element{value, AssetClassRef(static_cast<int16_t>(assetClass))};
        values.Append(&element);
    }
    return values;
}

std::vector<Element> Elements(const CClassValueA& values) {
    std::vector<Element> elements;
    for (int i = 0; i < values.GetCount(); ++i)
        elements.emplace_back(values.At(i).assetClass.GetRaw(), values.At(i).value.Get());
    return elements;
}

// A built-in class prefers the index that is its negated number, so -3 goes to 3. With two
// elements that index is out of range and the value lands at 2; with five, the entries from index
// 3 on move up by one.
TEST(ClassValues, InsertValueTakesThePreferredPositionWithinTheArray) {
    CClassValueA two = Values({{0, 1}, {-1, 2}});
    EXPECT_EQ(two.InsertValue({9, AssetClassRef(-3)}), 2) << "beyond the array: appended";
    CClassValueA five = Values({{0, 1}, {-1, 2}, {-2, 3}, {-4, 4}, {-5, 5}});
    EXPECT_EQ(five.InsertValue({9, AssetClassRef(-3)}), 3);
    EXPECT_EQ(Elements(five), (std::vector<Element>{{0, 1}, {-1, 2}, {-2, 3}, {-3, 9}, {-4, 4}, {-5, 5}}));
}

TEST(ClassValues, FindClassComparesTheStoredClass) {
    const CClassValueA values = Values({{-3, 1}, {2, 2}, {-1, 3}});
    EXPECT_EQ(values.FindClassRaw(AssetClassRef(-1)), 2) << "away from its preferred position 1";
    EXPECT_EQ(values.FindClassRaw(AssetClassRef(2)), 1) << "at its preferred position";
    // This -1 is an index meaning not found, not the class numbered -1.
    EXPECT_EQ(values.FindClassRaw(AssetClassRef(-2)), -1);
    EXPECT_EQ(values.FindClass(AssetClassRef(-3))->value, 1.0);
    EXPECT_EQ(values.FindClass(AssetClassRef(5)), nullptr);
}

// Add rounds both operands: 10.4 and 1.5 become 10 and 2, giving 12, and the missing 5.5 goes in
// as 6. Subtracting with no flags keeps fractions, 20 - 2.5 = 17.5. Assign replaces shared
// classes, inserts missing ones unrounded and keeps those the other array lacks.
TEST(ClassValues, CombineByClass) {
    CClassValueA added = Values({{0, 10.4}, {-1, 20}});
    added.Add(Values({{-2, 5.5}, {0, 1.5}}));
    EXPECT_EQ(Elements(added), (std::vector<Element>{{0, 12}, {-1, 20}, {-2, 6}}))
        << "a missing class is inserted with the other's value, operands rounded";

    CClassValueA subtracted = Values({{0, 10}, {-1, 20}});
    subtracted.SubtractWithFlags(Values({{-1, 2.5}, {-2, 1}}), 0);
    EXPECT_EQ(Elements(subtracted), (std::vector<Element>{{0, 10}, {-1, 17.5}})) << "no flags: nothing inserted";

    CClassValueA assigned = Values({{0, 10}, {-1, 20}});
    assigned.Assign(Values({{-1, 2.5}, {-2, 1.25}}));
    EXPECT_EQ(Elements(assigned), (std::vector<Element>{{0, 10}, {-1, 2.5}, {-2, 1.25}}));

    CClassValueA unchanged = Values({{0, 10}});
    unchanged.Subtract(CClassValueA());
    EXPECT_EQ(Elements(unchanged), (std::vector<Element>{{0, 10}}));

    CClassValueA scaled = Values({{0, 10}, {-1, 2.5}});
    scaled.Scale(2);
    scaled.DivideBy(4);
    EXPECT_EQ(Elements(scaled), (std::vector<Element>{{0, 5}, {-1, 1.25}}));
}

TEST(ClassValues, NormalizeMakesShares) {
    CClassValueA values = Values({{0, 30}, {-1, 70}});
    EXPECT_EQ(values.Total(), 100.0);
    values.Normalize();
    EXPECT_NEAR(values.At(0).value.Get(), 0.3, 1e-15);
    EXPECT_NEAR(values.At(1).value.Get(), 0.7, 1e-15);
    // A total of zero leaves the values as they are instead of dividing by it.
    CClassValueA zeros = Values({{0, 0}, {-1, 0}});
    zeros.Normalize();
    EXPECT_EQ(Elements(zeros), (std::vector<Element>{{0, 0}, {-1, 0}}));
}

TEST(ClassValues, SortByClassAscending) {
    CClassValueA values = Values({{2, 1}, {-1, 2}, {0, 3}, {-7, 4}});
    values.SortByClass();
    EXPECT_EQ(Elements(values), (std::vector<Element>{{-7, 4}, {-1, 2}, {0, 3}, {2, 1}}));
}

// Class 0 is the unclassified one and has to be added first, since a test below removes it by
// index 0.
class ExpectedReturns : public AssetTablesTest {
protected:
    void SetUp() override {
        tables.classes.Add(MakeClass(0, 0.02));
        tables.classes.Add(MakeClass(-1, 0.08));
        tables.classes.Add(MakeClass(-2, 0.06));
        tables.classes.Add(MakeClass(-3, 0.05));
    }
};

// The classified shares are scaled back up to a whole: (0.032 + 0.020) / 0.8 = 0.065, while the
// 0.2 left out comes back through the argument. Amounts of 2000, 4000 and 4000 make the same
// shares and so the same return.
TEST_F(ExpectedReturns, SharesCountByTheirClassAndLeaveOutTheUnclassified) {
    CCell unclassified;
    const CClassValueA mix = Values({{0, 0.2}, {-1, 0.4}, {-3, 0.4}});
    EXPECT_DOUBLE_EQ(mix.SharesExpectedReturn(unclassified).Get(), (0.4 * 0.08 + 0.4 * 0.05) / 0.8);
    EXPECT_DOUBLE_EQ(unclassified.Get(), 0.2);

    const CClassValueA withPlanClass = Values({{-1, 0.5}, {1, 0.5}});
    EXPECT_DOUBLE_EQ(withPlanClass.SharesExpectedReturn(unclassified).Get(), 0.5 * 0.08 + 0.5 * 0.02)
        << "a plan class counts with the unclassified class's return";
    EXPECT_DOUBLE_EQ(unclassified.Get(), 0.0);

    const CClassValueA amounts = Values({{0, 2000}, {-1, 4000}, {-3, 4000}});
    EXPECT_DOUBLE_EQ(amounts.ExpectedReturn(unclassified).Get(), (0.4 * 0.08 + 0.4 * 0.05) / 0.8);
    EXPECT_DOUBLE_EQ(amounts.At(0).value.Get(), 2000.0) << "the amounts stay";
}

// The unknown class adds nothing to the sum, yet its share is not taken out of the divisor: the
// result is 0.04, not 0.08, and depends on class 0 being gone from the tables.
TEST_F(ExpectedReturns, WithoutAnUnclassifiedClassAnUnknownClassCountsAsZero) {
    tables.classes.RemoveAt(0);
    CCell unclassified;
    EXPECT_DOUBLE_EQ(Values({{-1, 0.5}, {4, 0.5}}).SharesExpectedReturn(unclassified).Get(), 0.5 * 0.08);
}

}  // namespace
