// Every portfolio record written, read and written again gives the same
// bytes; older versions read with defaults; damaged blocks are refused.

#include <gtest/gtest.h>

#include "asset_tables_fake.h"
#include "core/archive_block.h"
#include "platform/base/archive.h"
#include "portfolio/invest_perform.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/vendor_asset_class.h"
#include "tests/core/archive_test_util.h"

namespace {

// Eight built-in classes, ids 0 to -7, are registered before a test body runs, so the references
// to 0, -1, -2 and -3 used below name existing classes.
class Storage : public AssetTablesTest {
protected:
    void SetUp() override {
        for (int16_t id = 0; id >= -7; --id) tables.classes.Add(MakeClass(id, 0.05));
    }
};

TEST_F(Storage, AssetClassesRoundTrip) {
    CAssetClassA classes;
    // A built-in id with a history and a separately set average stands beside the positive id 2
    // without one, so both shapes pass through the same list.
    classes.Add(MakeClass(-1, 0.08, 1990, {0.1, -0.2, 0.3}));
    classes.GetClass(0)->SetHistoryAverage(0.066);
    classes.Add(MakeClass(2, 0.04));
    CAssetClassA loaded;
    EXPECT_TRUE(RoundTrips(classes, loaded));
    ASSERT_EQ(loaded.GetSize(), 2);
    const CAssetClass& first = *loaded.GetClass(0);
    EXPECT_EQ(first.GetId(), -1);
    EXPECT_EQ(first.GetName(), "class -1");
    EXPECT_EQ(first.GetExpectedReturn(), 0.08);
    EXPECT_EQ(first.GetSixthStatistic(), 0.5);
    EXPECT_EQ(first.GetHistory().GetCount(), 3);
    // Index 1 is the second year of the history, chosen because its sign must survive as well.
    EXPECT_EQ(first.GetHistory().GetAtOrZero(1), -0.2);
    EXPECT_EQ(first.GetHistoryAverage(), 0.066);
    EXPECT_EQ(first.GetLikelyHigh(), 0.09);
}

TEST_F(Storage, VersionOneAssetClassReadsItsStatisticsAsZero) {
    // The version 1 block is written by hand in the order the reader expects: model object, id,
    // name, two figures, history, average. Changing the order or the width of a field here would
    // make the reader take one field for another.
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CAssetClass));
        CModelObj().Serialize(ar);
        ar << int16_t{-3} << std::string("Bonds") << CCell(0.05) << CCell(0.7);
        // January 2000 to December 2001 spans two calendar years, which gives the two history
        // cells checked below.
        CCellA(CSDate(2000, 1), CSDate(2001, 12)).Serialize(ar);
        ar << CCell(0.04);
    });
    // The target starts with ones in its figures, so the zeros expected below prove that reading
    // an old version resets the missing statistics instead of leaving the previous ones.
    CAssetClass loaded(-9, "old", 1, 1, 1, 1, 1, 1);
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetId(), -3);
    EXPECT_EQ(loaded.GetName(), "Bonds");
    EXPECT_EQ(loaded.GetSixthStatistic(), 0.7);
    EXPECT_EQ(loaded.GetHistory().GetCount(), 2);
    EXPECT_EQ(loaded.GetHistoryAverage(), 0.04);
    EXPECT_EQ(loaded.GetMin1YearReturn(), 0.0);
    EXPECT_EQ(loaded.GetMax5YearReturn(), 0.0);
    EXPECT_EQ(loaded.GetLikelyLow(), 0.0);
    EXPECT_EQ(loaded.GetLikelyHigh(), 0.0);
}

TEST_F(Storage, ClassValuesRoundTripWithTheirReferenceBlocks) {
    CClassValueA values;
    values.InsertValue({99.5, AssetClassRef(0)});
    values.InsertValue({1500.25, AssetClassRef(-2)});
    CClassValueA loaded;
    EXPECT_TRUE(RoundTrips(values, loaded));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.At(1).value, 1500.25);
    EXPECT_EQ(loaded.At(1).assetClass, AssetClassRef(-2));

    // A list of one element is stored so that the block can be located by counting back from the
    // end of the bytes, without knowing the length of the list's own header.
    const Bytes element = StoreBytes([](CArchive& ar) {
        CClassValueA one;
        one.InsertValue({2.0, AssetClassRef(-1)});
        one.Serialize(ar);
    });
    // The last element's block (a 10-byte header, the value, the reference
    // block of 14 bytes, the end marker) ends just before the list's end
    // marker; a block's schema is at offset 7 of its header.
    const size_t elementBlock = element.size() - 2 - 34;
    // The 34 bytes are 10 for the header, 8 for the value, 14 for the reference block and 2 for
    // the end marker; the other 2 subtracted are the list's end marker.
    EXPECT_EQ(element[elementBlock + 7], 180);
    // The reference block starts 18 bytes into the element, after the 10-byte header and the
    // 8-byte value, and its schema is again 7 bytes further on.
    EXPECT_EQ(element[elementBlock + 18 + 7], 112);
}

TEST_F(Storage, AllocationsRoundTripAndVersionOneReadsStatisticsAsZero) {
    CAssetAllocA set;
    set.Add(MakeAlloc(0.0, {{0, 1.0}}, "Unknown"));
    set.Add(MakeAlloc(0.07, {{-1, 0.6}, {-3, 0.4}}, "Balanced"));
    // The bounds belong to the set and not to an allocation, so they have to be stored beside the
    // elements.
    set.SetBounds(0.05, 0.09);
    CAssetAllocA loadedSet;
    EXPECT_TRUE(RoundTrips(set, loadedSet));
    ASSERT_EQ(loadedSet.GetSize(), 2);
    EXPECT_EQ(loadedSet.GetLowerBound(), 0.05);
    EXPECT_EQ(loadedSet.GetUpperBound(), 0.09);
    EXPECT_EQ(loadedSet.GetAlloc(1)->GetName(), "Balanced");
    EXPECT_EQ(loadedSet.GetAlloc(1)->GetMix().GetCount(), 2);
    EXPECT_EQ(loadedSet.GetAlloc(1)->GetLikelyLow(), 0.02);

    // A version 1 allocation ends after its name: model object, expected return, an empty mix and
    // the name, with no statistics.
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CAssetAlloc));
        CModelObj().Serialize(ar);
        ar << CCell(0.06);
        CClassValueA().Serialize(ar);
        ar << std::string("Old");
    });
    // Ones and a different name are replaced or cleared by the read, so nothing checked below can
    // be left over from construction.
    CAssetAlloc loaded(1, 1, 1, 1, 1, "x");
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetExpectedReturn(), 0.06);
    EXPECT_EQ(loaded.GetName(), "Old");
    EXPECT_EQ(loaded.GetMin1YearReturn(), 0.0);
    EXPECT_EQ(loaded.GetLikelyHigh(), 0.0);
}

TEST_F(Storage, PlannedEntriesKeepTheirDatesAsDateBlocks) {
    CPlannedAllocA entries;
    entries.Add(std::make_unique<CPlannedAlloc>(CSDate(1900, 1), 0.06, 0.4));
    entries.Add(std::make_unique<CPlannedAlloc>(CSDate::YouRetire(), 0.045, 0.3));
    CPlannedAllocA loaded;
    EXPECT_TRUE(RoundTrips(entries, loaded));
    ASSERT_EQ(loaded.GetSize(), 2);
    // The raw comparison requires the event itself to be stored; the month it stands for may move
    // with the plan.
    EXPECT_EQ(loaded.GetEntry(1)->GetDate().GetRaw(), CSDate::YouRetire().GetRaw());
    EXPECT_EQ(loaded.GetEntry(1)->GetRate(), 0.045);
    EXPECT_EQ(loaded.GetEntry(1)->GetTaxedShare(), 0.3);

    const Bytes entry = StoreBytes([](CArchive& ar) { CPlannedAlloc(CSDate(2005, 3), 0, 0).Serialize(ar); });
    // After the entry's header (10 bytes) and its model-object block (16): a
    // date block.
    EXPECT_EQ(entry[26 + 7], CSDate::kSchema);
}

TEST_F(Storage, VendorClassesRoundTripAndFindByExactName) {
    CVendorAssetClassA vendors;
    vendors.Add(std::make_unique<CVendorAssetClass>("Growth Fund", -1));
    vendors.Add(std::make_unique<CVendorAssetClass>("Bond Fund", -3));
    CVendorAssetClassA loaded;
    EXPECT_TRUE(RoundTrips(vendors, loaded));
    ASSERT_NE(loaded.FindByName("Bond Fund"), nullptr);
    EXPECT_EQ(loaded.FindByName("Bond Fund")->GetClassNumber(), -3);
    // Lookup is case-sensitive: a name that differs in its capital letters alone finds nothing.
    EXPECT_EQ(loaded.FindByName("bond fund"), nullptr);
}

TEST_F(Storage, PerformanceRecordsKeepEveryFigure) {
    CInvestPerform fresh;
    EXPECT_EQ(fresh.GetAssetClass(), AssetClassRef(0)) << "the first built-in class";
    EXPECT_EQ(fresh.GetFigure(2), 0.0);
    // A new record fills its figures from index 3 on with this large number, while figure 2 starts
    // at 0, so a zero there would be a real figure.
    for (int i = 3; i < CInvestPerform::kFigureCount; ++i) EXPECT_EQ(fresh.GetFigure(i), 99'999'999.99);

    CInvestPerformA records;
    records.Add(std::make_unique<CInvestPerform>());
    // The second record is a clone, and it is the one checked after loading, so the figures have
    // to survive both the copy and the archive.
    records.Add(fresh.Clone());
    CInvestPerformA loaded;
    EXPECT_TRUE(RoundTrips(records, loaded));
    ASSERT_EQ(loaded.GetSize(), 2);
    for (int i = 3; i < CInvestPerform::kFigureCount; ++i) EXPECT_EQ(loaded.GetRecord(1)->GetFigure(i), 99'999'999.99);
}

TEST_F(Storage, DamagedBlocksAreRefusedAndLeaveNothingBehind) {
    // The list block wraps a second block of its base class, which carries the model object and
    // the element count. Both are written by hand because a real list cannot produce a count of
    // -1.
    const Bytes negativeCount = StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CClassValueA));
        CArchiveBlock header(ar, 1, RUNTIME_CLASS(CGenObjA));
        CModelObj().Serialize(ar);
        ar << int16_t{-1} << int16_t{0};
    });
    CClassValueA values;
    EXPECT_THROW(LoadBytes(negativeCount, [&](CArchive& ar) { values.Serialize(ar); }), CArchiveException);

    // Adding accepts an object of another class, so a wrong list can be built and stored; the
    // element type is checked when the list is read.
    CAssetAllocA wrongElements;
    wrongElements.Add(MakeAlloc(0.05, {{-1, 1.0}}));
    wrongElements.Add(MakeClass(-1, 0.05));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { wrongElements.Serialize(ar); });
    CAssetAllocA loaded;
    // The exception is caught by hand because its cause matters as well: a wrong class must be
    // reported as such and not as some other archive error.
    try {
        LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        FAIL() << "an asset class is no allocation";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
    // The valid allocation in front of the wrong element is discarded too, so a failed read leaves
    // an empty list and not a partial one.
    EXPECT_EQ(loaded.GetSize(), 0);

    CInvestPerformA records;
    // The same rule holds for performance records: an effect generator in their list is refused on
    // reading.
    records.Add(std::make_unique<CEffGen>());
    const Bytes generators = StoreBytes([&](CArchive& ar) { records.Serialize(ar); });
    CInvestPerformA loadedRecords;
    EXPECT_THROW(LoadBytes(generators, [&](CArchive& ar) { loadedRecords.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loadedRecords.GetSize(), 0);
}

}  // namespace
