#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/archive_exception.h"
#include "platform/base/clock.h"
#include "tax/rrsp_limit_info.h"
#include "tests/core/archive_test_util.h"

namespace {

TEST(RrspLimitInfoTest, NewRecordHasThisYearAndTheEstimate) {
    ScopedFixedTime fixed({2026, 3, 15});
    const CRrspLimitInfo info;
    EXPECT_EQ(info.GetStartingLimit(), CCell(0.0));
    EXPECT_EQ(info.GetAmount2(), CCell(2026.0));
    EXPECT_EQ(info.GetAmount3(), CCell(0.0));
    EXPECT_EQ(info.GetAmount4(), CCell(0.0));
    EXPECT_EQ(info.GetAmount5(), CCell(0.0));
    EXPECT_EQ(info.GetEstimate(), 1u);
}

// Five 8-byte amounts then a 32-bit flag, without a block around them, so
// that the document's block holds the two records back to back.
TEST(RrspLimitInfoTest, StoresItsFieldsBareAndReadsThemBack) {
    CRrspLimitInfo info;
    info.SetStartingLimit(13000.5);
    info.SetAmount2(2025.0);
    info.SetAmount3(1.0);
    info.SetAmount4(2.0);
    info.SetAmount5(3.0);
    info.SetEstimate(0);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { info.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 5 * sizeof(double) + sizeof(uint32_t));
    double first = 0.0;
    std::memcpy(&first, bytes.data(), sizeof first);
    EXPECT_EQ(first, 13000.5);

    CRrspLimitInfo loaded;
    EXPECT_TRUE(RoundTrips(info, loaded));
    EXPECT_EQ(loaded.GetStartingLimit(), CCell(13000.5));
    EXPECT_EQ(loaded.GetAmount2(), CCell(2025.0));
    EXPECT_EQ(loaded.GetAmount5(), CCell(3.0));
    EXPECT_EQ(loaded.GetEstimate(), 0u);

    CRrspLimitInfo copy;
    copy.CopyFrom(loaded);
    EXPECT_EQ(copy.GetAmount3(), CCell(1.0));
    EXPECT_EQ(copy.GetAmount4(), CCell(2.0));
    EXPECT_EQ(copy.GetEstimate(), 0u);
}

// A limit counts as entered once any figure the page stores differs from a
// new record's; the year alone is no entry.
TEST(RrspLimitInfoTest, EnteredOnceAFigureDiffersFromANewRecords) {
    struct Case {
        const char* why;
        void (*change)(CRrspLimitInfo&);
        bool entered;
    };
    const Case cases[] = {
        {"a new record", [](CRrspLimitInfo&) {}, false},
        {"another year only", [](CRrspLimitInfo& r) { r.SetAmount2(2019.0); }, false},
        {"a notice's limit", [](CRrspLimitInfo& r) { r.SetStartingLimit(12000.0); }, true},
        {"an estimate from nothing", [](CRrspLimitInfo& r) { r.SetEstimate(0); }, true},
        {"last year's earned income", [](CRrspLimitInfo& r) { r.SetAmount4(60000.0); }, true},
        {"a pension adjustment", [](CRrspLimitInfo& r) { r.SetAmount5(3000.0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CRrspLimitInfo record;
        c.change(record);
        EXPECT_EQ(record.IsEntered(), c.entered);
        CRrspLimitInfo loaded;
        ASSERT_TRUE(RoundTrips(record, loaded));
        EXPECT_EQ(loaded.IsEntered(), c.entered) << "read back from a file";
    }
}

TEST(RrspLimitInfoTest, CutRecordIsAnArchiveError) {
    CRrspLimitInfo info;
    Bytes bytes = StoreBytes([&](CArchive& ar) { info.Serialize(ar); });
    bytes.resize(bytes.size() - 2);
    CRrspLimitInfo loaded;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

}  // namespace
