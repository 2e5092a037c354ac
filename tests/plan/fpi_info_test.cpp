/*
 * Checks that a record stored with a plan survives reading and writing, in the current layout and
 * in the older one. The blocks are written by hand, field by field, so Serialize is measured
 * against fixed layouts and not just against itself. The remaining tests cover the owned reference
 * to a record, damaged data, and setters that report to the current plan.
 */
#include "plan/fpi_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/archive_block.h"
#include "core/utilities_time.h"
#include "tests/core/archive_test_util.h"
#include "tests/core/fake_plan.h"

namespace {

// The two stamps differ, so a record that swapped them would fail.
constexpr int32_t kSaved = 1'700'000'000;
constexpr int32_t kOpened = 1'600'000'000;

// A record as a plan file holds it, with every field set.
Bytes VersionTwoBlock() {
    // Order and width are the format: base object, first text, number, 16-bit number, two texts,
    // then two 32-bit stamps. Types are spelled out because operator<< chooses the stored size by
    // type.
    return StoreBytes([](CArchive& ar) {
        CArchiveBlock block(ar, 2, RUNTIME_CLASS(CFPIInfo));
        CModelObj().Serialize(ar);
        ar << std::string("Québec plan") << 1234.5 << int16_t{-7} << std::string("second") << std::string("third")
           << kOpened << kSaved;
    });
}

TEST(FPIInfo, ANewRecordStartsAtTheLocalEpoch) {
    const CFPIInfo info;
    // The start value is compared with MakeTime, not with a literal 0.
    EXPECT_EQ(CFPIInfo::InitialTimeStamp(), MakeTime(1970, 1, 1, 0, 0, 0, true));
    EXPECT_EQ(info.GetFirstTimeStamp(), CFPIInfo::InitialTimeStamp());
    EXPECT_EQ(info.GetSecondTimeStamp(), CFPIInfo::InitialTimeStamp());
    EXPECT_EQ(info.GetFirstText(), "");
    EXPECT_EQ(info.GetNumber(), 0.0);
    EXPECT_EQ(info.GetShortNumber(), 0);
}

TEST(FPIInfo, ARecordReadSavesBackByteForByte) {
    const Bytes stored = VersionTwoBlock();
    CFPIInfo info;
    LoadBytes(stored, [&](CArchive& ar) { info.Serialize(ar); });
    EXPECT_EQ(info.GetFirstText(), "Québec plan");
    EXPECT_EQ(info.GetNumber(), 1234.5);
    EXPECT_EQ(info.GetShortNumber(), -7);
    EXPECT_EQ(info.GetSecondText(), "second");
    EXPECT_EQ(info.GetThirdText(), "third");
    EXPECT_EQ(info.GetFirstTimeStamp(), kOpened);
    EXPECT_EQ(info.GetSecondTimeStamp(), kSaved);
    // Comparing bytes also shows that version 2 is what gets written, and catches a field that is
    // read but not saved.
    EXPECT_TRUE(SameBytes(stored, StoreBytes([&](CArchive& ar) { info.Serialize(ar); })));
}

TEST(FPIInfo, AVersionOneBlockIsReadInItsOwnLayout) {
    // Second text, a word always 0, third text, and one time stamp: the
    // second. Read in the newer layout the word would be taken for the
    // start of the third text and the stamps would run past the block.
    const Bytes old = StoreBytes([](CArchive& ar) {
        // The block's version number is what makes Serialize choose the older layout.
        CArchiveBlock block(ar, 1, RUNTIME_CLASS(CFPIInfo));
        CModelObj().Serialize(ar);
        ar << std::string("old plan") << 99.25 << int16_t{3} << std::string("second") << uint16_t{0}
           << std::string("third") << kSaved;
    });
    CFPIInfo info;
    LoadBytes(old, [&](CArchive& ar) { info.Serialize(ar); });
    EXPECT_EQ(info.GetFirstText(), "old plan");
    EXPECT_EQ(info.GetNumber(), 99.25);
    EXPECT_EQ(info.GetShortNumber(), 3);
    EXPECT_EQ(info.GetSecondText(), "second");
    EXPECT_EQ(info.GetThirdText(), "third");
    // Version 1 has no first stamp, so the record keeps its start value; the one stored stamp goes
    // to the second.
    EXPECT_EQ(info.GetFirstTimeStamp(), CFPIInfo::InitialTimeStamp());
    EXPECT_EQ(info.GetSecondTimeStamp(), kSaved);

    // Saved in the current layout, it reads back the same.
    CFPIInfo again;
    EXPECT_TRUE(RoundTrips(info, again));
    EXPECT_EQ(again.GetThirdText(), "third");
    EXPECT_EQ(again.GetSecondTimeStamp(), kSaved);
}

TEST(FPIInfo, TheReferenceIsNullOrARecord) {
    // A plan without a record stores a null reference and reads it back null.
    const Bytes none = StoreBytes([](CArchive& ar) { ar.WriteObject(nullptr); });
    LoadBytes(none, [](CArchive& ar) { EXPECT_EQ(ar.ReadOwnedObject(RUNTIME_CLASS(CFPIInfo)), nullptr); });

    const CModelObj other;
    const Bytes wrong = StoreBytes([&](CArchive& ar) { ar.WriteObject(&other); });
    LoadBytes(wrong, [](CArchive& ar) {
        try {
            // ReadOwnedObject hands the object to its caller, so one accepted by mistake is
            // deleted before the failure is recorded.
            delete ar.ReadOwnedObject(RUNTIME_CLASS(CFPIInfo));
            ADD_FAILURE() << "another class was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass);
        }
    });
}

TEST(FPIInfo, DamagedBlocksRaiseTheArchiveError) {
    CFPIInfo info;
    LoadBytes(VersionTwoBlock(), [&](CArchive& ar) { info.Serialize(ar); });
    // Stored through WriteObject, the bytes include the class reference ahead of the block, not
    // just the fields.
    EXPECT_TRUE(EveryCutFails(StoreBytes([&](CArchive& ar) { ar.WriteObject(&info); })));
}

TEST(FPIInfo, SettersMarkTheSettingsChangedOnlyOnAChange) {
    FakePlan plan;
    // The setters get no plan passed in; they report to the current one, which this sets for the
    // length of the test.
    ScopedCurrentPlan current(&plan);
    CFPIInfo info;
    struct Case {
        const char* why;
        std::function<bool()> set;
    };
    // Values must differ from a new record's, or the first call would already count as no change.
    const Case cases[] = {
        {"first text", [&] { return info.SetFirstText("a"); }},
        {"number", [&] { return info.SetNumber(2.5); }},
        {"short number", [&] { return info.SetShortNumber(4); }},
        {"second text", [&] { return info.SetSecondText("b"); }},
        {"third text", [&] { return info.SetThirdText("c"); }},
        {"first time stamp", [&] { return info.SetFirstTimeStamp(kOpened); }},
        {"second time stamp", [&] { return info.SetSecondTimeStamp(kSaved); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        plan.dirty = 0;
        EXPECT_TRUE(c.set());
        // Equality, not a bit test: a setter that raised a further dirty bit would fail. Clearing
        // afterwards lets the repeated call show that it adds nothing.
        EXPECT_EQ(plan.dirty, kDirtySetting);
        plan.dirty = 0;
        EXPECT_FALSE(c.set()) << "the same value again";
        EXPECT_EQ(plan.dirty, 0);
    }
}

}  // namespace
