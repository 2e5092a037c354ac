/*
 * Stores online access records into byte vectors, searches those bytes for the texts that went in,
 * then loads them back and compares field by field. One helper builds a filled record and another
 * does the byte search, so a test can tell what reached the file from what stayed in memory. The
 * later tests take a hand-written block with the second text in it, a clone, and lists that are
 * empty, cut short or hold the wrong type.
 */
#include "document/online_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/archive_block.h"
#include "tests/core/archive_test_util.h"

namespace {

const std::string kName = "robin.lee@example.ca";
const std::string kSecret = "Maple-Leaf-4417";
const std::string kAddress = "https://bank.example.ca/sign-in";
constexpr int32_t kStamp = 1'735'689'600;

// Finds the text as one unbroken run of bytes. An empty text would count as found, so the callers
// pass texts with content.
bool Holds(const Bytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

COnlineAccess Record(bool keepFirst, bool keepSecond) {
    COnlineAccess record;
    record.SetFirstText(kName);
    record.SetSecondText(kSecret);
    record.SetThirdText(kAddress);
    record.SetKeepFirst(keepFirst);
    record.SetKeepSecond(keepSecond);
    record.SetTimeStamp(kStamp);
    record.SetKinds(CFlagSet::Of({0, 33, 127}));
    return record;
}

TEST(OnlineAccess, TheSecretNeverReachesTheFile) {
    struct Case {
        const char* why;
        bool keepFirst;
        bool keepSecond;
    };
    const Case cases[] = {
        {"keeps both", true, true},
        {"keeps the first only", true, false},
        {"keeps the second only", false, true},
        {"keeps neither", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        COnlineAccessA list;
        list.Add(std::make_unique<COnlineAccess>(Record(c.keepFirst, c.keepSecond)));
        const Bytes bytes = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
        EXPECT_FALSE(Holds(bytes, kSecret));
        EXPECT_EQ(Holds(bytes, kName), c.keepFirst);
        // The address is stored whatever the flags say. Finding it also shows that the search can
        // see a text in this archive, so a missing secret is not just a matter of its stored form.
        EXPECT_TRUE(Holds(bytes, kAddress));

        COnlineAccessA loaded;
        ASSERT_TRUE(RoundTrips(list, loaded));
        ASSERT_EQ(loaded.GetSize(), 1);
        const COnlineAccess& read = *loaded.GetRecord(0);
        EXPECT_EQ(read.GetFirstText(), c.keepFirst ? kName : "");
        // The second text comes back empty even where its keep flag is set, while the flag itself
        // survives the trip.
        EXPECT_EQ(read.GetSecondText(), "");
        EXPECT_EQ(read.GetThirdText(), kAddress);
        EXPECT_EQ(read.GetKeepFirst(), c.keepFirst);
        EXPECT_EQ(read.GetKeepSecond(), c.keepSecond);
        EXPECT_EQ(read.GetTimeStamp(), kStamp);
        EXPECT_EQ(read.GetKinds(), CFlagSet::Of({0, 33, 127}));
        EXPECT_TRUE(read.IsInUse());
    }
}

TEST(OnlineAccess, ASecretFromAnOlderFileIsDroppedAtTheNextSave) {
    // An older writer put the kept second text into the file.
    const Bytes old = StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(COnlineAccess));
        CModelObj().Serialize(ar);
        // The order must match what the record's own Serialize reads: three texts, the two keep
        // flags, the stamp, then the kinds.
        ar << kName << kSecret << kAddress << uint32_t{1} << uint32_t{1} << kStamp;
        ar << CFlagSet::Of({2});
    });
    COnlineAccess record;
    LoadBytes(old, [&](CArchive& ar) { record.Serialize(ar); });
    EXPECT_EQ(record.GetSecondText(), kSecret) << "kept in memory while the plan is open";
    EXPECT_EQ(record.GetKinds(), CFlagSet::Of({2}));

    const Bytes saved = StoreBytes([&](CArchive& ar) { record.Serialize(ar); });
    EXPECT_FALSE(Holds(saved, kSecret));
    // The secret has 15 characters, so the new block is 15 bytes shorter. The first text stays
    // because its flag was written as 1.
    EXPECT_EQ(saved.size(), old.size() - kSecret.size()) << "the same layout with an empty text";
}

TEST(OnlineAccess, ACloneKeepsBothTexts) {
    // Both flags are off here, so a clone that went by them would lose the texts.
    const COnlineAccess record = Record(false, false);
    const std::unique_ptr<CModelObj> clone = record.Clone();
    const auto& copy = dynamic_cast<const COnlineAccess&>(*clone);
    EXPECT_EQ(copy.GetFirstText(), kName);
    EXPECT_EQ(copy.GetSecondText(), kSecret);
    EXPECT_FALSE(copy.GetKeepFirst());
}

TEST(OnlineAccess, ListsHoldRecordsOnlyAndFailWhole) {
    COnlineAccessA empty;
    const Bytes emptyBytes = StoreBytes([&](CArchive& ar) { empty.Serialize(ar); });
    // The length 14 counts the whole block, markers included, and 0x87, 1 is 391 with the low byte
    // first.
    const Bytes expected = {0x28, 0x24, 14, 0, 0, 0, 1, 0x87, 1, 1, 0, 0, 0x24, 0x5D};
    EXPECT_TRUE(SameBytes(expected, emptyBytes)) << "schema 391, version 1, a count of 0";

    COnlineAccessA list;
    list.Add(std::make_unique<COnlineAccess>(Record(true, true)));
    list.Add(std::make_unique<COnlineAccess>());
    EXPECT_TRUE(EveryCutFails(StoreBytes([&](CArchive& ar) { ar.WriteObject(&list); })));

    COnlineAccessA other;
    // Add and the store accept a plain CModelObj; the refusal comes at loading.
    other.Add(std::make_unique<CModelObj>());
    const Bytes otherBytes = StoreBytes([&](CArchive& ar) { other.Serialize(ar); });
    COnlineAccessA refused;
    refused.Add(std::make_unique<COnlineAccess>());
    EXPECT_THROW(LoadBytes(otherBytes, [&](CArchive& ar) { refused.Serialize(ar); }), CArchiveException);
    // The record that was in the list before the load is gone too, so a failed load leaves neither
    // old nor partial content.
    EXPECT_EQ(refused.GetSize(), 0);
}

}  // namespace
