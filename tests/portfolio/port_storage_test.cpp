// The portfolio blocks: every kind written, read and written again gives the
// same bytes; entry 0 reads as January 1900; a portfolio without planned
// entries is a damaged file.

#include <memory>

#include <gtest/gtest.h>

#include "platform/base/archive_exception.h"
#include "portfolio/child_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "portfolio_fixture.h"
#include "tests/core/archive_test_util.h"

namespace {

// Holdings name built-in classes, which a plan file may only reference
// when the application has them.
class PortStorage : public PortfolioTest {
protected:
    // The ids run downwards from 0 to -3, four classes in total; the tests below put holdings of
    // classes -2 and 0 into their portfolios.
    void SetUp() override {
        for (int16_t id = 0; id >= -3; --id) tables.classes.Add(MakeClass(id, 0.05));
    }
};

TEST_F(PortStorage, EveryKindRoundTripsInTheList) {
    CPortA list;
    list.Add(std::make_unique<CPort>("base", CFlagSet::Of({0, 1})));
    list.Add(std::make_unique<CInvPort>("investments", 0.07));
    // The taxable portfolio gets its holding and its second planned value before it is moved into
    // the list, because the local pointer is empty afterwards.
    auto taxable = std::make_unique<CTaxablePort>("Your taxable", 0.08, CSDate::EventDate14());
    taxable->GetHoldings().InsertValue({1500.5, AssetClassRef(-2)});
    taxable->SetPlannedSecondValue(1, 0.4);
    list.Add(std::move(taxable));
    auto deferred = std::make_unique<CTaxDefPort>("Your Tax-deferred", 0.06, CSDate::YouRetire());
    list.Add(std::move(deferred));
    list.Add(std::make_unique<CChildPort>(0.05, "Sam"));
    CPortA loaded;
    EXPECT_TRUE(RoundTrips(list, loaded));
    ASSERT_EQ(loaded.GetSize(), 5);
    // The cast succeeds only if reading rebuilt the concrete kind from the archive, not just some
    // portfolio with the same name.
    const auto* readTaxable = dynamic_cast<const CTaxablePort*>(loaded.GetPort(2));
    ASSERT_NE(readTaxable, nullptr);
    EXPECT_EQ(readTaxable->GetPlannedTaxedShare(1), 0.4);
    // Raw values are compared so that the date must come back as the same event, not merely as a
    // date in the same month.
    EXPECT_EQ(readTaxable->GetPlannedDate(1).GetRaw(), CSDate::EventDate14().GetRaw());
    EXPECT_EQ(readTaxable->GetHoldings().At(0).value, 1500.5);
    EXPECT_NE(dynamic_cast<const CTaxDefPort*>(loaded.GetPort(3)), nullptr);
    const auto* child = dynamic_cast<const CChildPort*>(loaded.GetPort(4));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetChildName(), "Sam");
    EXPECT_EQ(child->GetName(), "Sam's RESP");
    loaded.RemoveAll();
    list.RemoveAll();
}

TEST_F(PortStorage, FirstEntryAlwaysStartsInJanuary1900) {
    CTaxablePort port("Your taxable", 0.08, CSDate::EventDate14());
    // May 2001 differs from the expected result on purpose: January 1900 must come back whatever
    // entry 0 was given, and the second entry must survive beside it.
    port.SetPlannedDate(0, CSDate(2001, 5));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { port.Serialize(ar); });
    CTaxablePort loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetPlannedDate(0), CSDate(1900, 1));
    EXPECT_EQ(loaded.GetPlannedCount(), 2);
}

TEST_F(PortStorage, APortfolioWithoutPlannedEntriesIsDamaged) {
    // A default-built portfolio has no planned entries. It can still be written, holding included,
    // so the refusal comes from reading.
    CTaxDefPort empty;
    empty.GetHoldings().InsertValue({20.0, AssetClassRef(0)});
    const Bytes bytes = StoreBytes([&](CArchive& ar) { empty.Serialize(ar); });
    CTaxDefPort loaded;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loaded.GetPlannedCount(), 0);

    // Inside a list: the list keeps nothing of what it read.
    CPortA list;
    // The intact child comes first, so it precedes the damaged portfolio in the archive; a size of
    // 0 afterwards shows that it was dropped too.
    list.Add(std::make_unique<CChildPort>(0.05, "Sam"));
    list.Add(std::make_unique<CTaxDefPort>());
    const Bytes listBytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    CPortA loadedList;
    EXPECT_THROW(LoadBytes(listBytes, [&](CArchive& ar) { loadedList.Serialize(ar); }), CArchiveException);
    EXPECT_EQ(loadedList.GetSize(), 0);
    list.RemoveAll();
}

}  // namespace
