/*
 * Checks the frame that CArchiveBlock puts round an object's data, and the archive beneath it.
 * Opening a block writes or checks its header; closing it, in the destructor, completes the frame
 * when storing, and when loading passes over unread fields and checks the end marker. The tests
 * store to bytes, damage some of them, load them again and look at the values or at the
 * exception's cause.
 */
#include "core/archive_block.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "archive_test_util.h"
#include "core/model_obj.h"
#include "core/plan_archive.h"

namespace {

constexpr uint16_t kTestSchema = 0x300;

// A record whose reader knows fewer (or more) fields than its writer wrote.
struct Record {
    int fieldsWritten = 2;
    int fieldsRead = 2;
    std::vector<uint32_t> values;

    // Stores 100, 101 and so on, so a value read back tells which field it came from.
    void Serialize(CArchive& ar) {
        CArchiveBlock block(ar, 1, kTestSchema);
        if (ar.IsStoring()) {
            for (int i = 0; i < fieldsWritten; ++i) ar << static_cast<uint32_t>(100 + i);
        } else {
            values.assign(static_cast<size_t>(fieldsRead), 0);
            for (auto& v : values) ar >> v;
        }
    }
};

// Turns the outcome of a load into a value: the exception's cause, or `none` if the load ran to
// its end. An error found while a block closes counts too, since the end of the load raises it.
CArchiveException::Cause LoadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    try {
        LoadBytes(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// The frame takes 12 bytes and the object's own data 4; the stored length, 0x10 = 16, counts both.
TEST(ArchiveBlock, ModelObjectPartIsSixteenBytes) {
    CModelObj object;
    object.SetInUse(0);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
    EXPECT_TRUE(SameBytes({0x28, 0x24, 0x10, 0, 0, 0, 0x01, 0x64, 0x00, 0x02, 0, 0, 0, 0, 0x24, 0x5D}, bytes));

    CModelObj loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_FALSE(loaded.IsInUse());
    CModelObj again;
    EXPECT_TRUE(RoundTrips(loaded, again));
}

// A version 1 block is the bare 12-byte frame without an in-use field. Switching the object off
// beforehand shows that loading turns it on and does not just leave it alone.
TEST(ArchiveBlock, VersionOneModelObjectReadsAsInUse) {
    const Bytes versionOne = {0x28, 0x24, 0x0C, 0, 0, 0, 0x01, 0x64, 0x00, 0x01, 0x24, 0x5D};
    CModelObj loaded;
    loaded.SetInUse(0);
    LoadBytes(versionOne, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded.IsInUse());
}

// Three fields are stored and one is read. Closing the block must pass over the other two, or the
// next record would look for its header in the middle of the first.
TEST(ArchiveBlock, NewerFieldsAreSkipped) {
    Record newer{3, 0, {}};
    Record next{2, 2, {}};
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        newer.Serialize(ar);
        next.Serialize(ar);
    });
    Record olderReader{0, 1, {}};
    Record nextReader{0, 2, {}};
    LoadBytes(bytes, [&](CArchive& ar) {
        olderReader.Serialize(ar);
        nextReader.Serialize(ar);
        EXPECT_EQ(static_cast<CPlanArchive&>(ar).GetDepth(), 0u);
    });
    EXPECT_EQ(olderReader.values, std::vector<uint32_t>{100});
    EXPECT_EQ(nextReader.values, (std::vector<uint32_t>{100, 101}));
}

// Skipping does not bypass the check on closing: with the last byte changed the load fails,
// although no field was read.
TEST(ArchiveBlock, SkipToEndStillChecksTheEndMarker) {
    Record record{3, 0, {}};
    Bytes bytes = StoreBytes([&](CArchive& ar) { record.Serialize(ar); });
    const auto skipping = [](CArchive& ar) {
        CArchiveBlock block(ar, 1, kTestSchema);
        block.SkipToEnd();
    };
    EXPECT_EQ(LoadCause(bytes, skipping), CArchiveException::none);
    bytes[bytes.size() - 1] = 0;
    EXPECT_EQ(LoadCause(bytes, skipping), CArchiveException::generic);
}

TEST(ArchiveBlock, DamagedFramesRaiseTheArchiveError) {
    Record record;
    const Bytes good = StoreBytes([&](CArchive& ar) { record.Serialize(ar); });
    const auto read = [](CArchive& ar) {
        Record reader;
        reader.Serialize(ar);
    };
    const auto overRead = [](CArchive& ar) {
        Record reader{0, 3, {}};
        reader.Serialize(ar);
    };
    const auto otherClass = [](CArchive& ar) { CArchiveBlock block(ar, 1, uint16_t{kTestSchema + 1}); };

    // Offset 0 with byte 0 means no change; the intact case uses it, and so do the last two, where
    // the reader does not fit the bytes. The length case claims 4 bytes, less than the 12 of the
    // frame alone.
    struct Case {
        size_t offset;
        uint8_t byte;
        std::function<void(CArchive&)> reader;
        CArchiveException::Cause cause;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, read, CArchiveException::none, "intact"},
        {0, 0x29, read, CArchiveException::generic, "start marker"},
        {6, 2, read, CArchiveException::generic, "format"},
        {2, 4, read, CArchiveException::generic, "length below the frame"},
        {good.size() - 2, 0, read, CArchiveException::generic, "end marker"},
        {0, 0, overRead, CArchiveException::generic, "reader reads past the end"},
        {0, 0, otherClass, CArchiveException::badSchema, "another class's schema"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Bytes bytes = good;
        // Something follows the block, so an over-read stays inside the file.
        bytes.insert(bytes.end(), 8, 0);
        if (c.byte != 0 || c.offset != 0) bytes[c.offset] = c.byte;
        EXPECT_EQ(LoadCause(bytes, c.reader), c.cause);
    }
}

// The length is known only once the payload has been written, so it is put into the header
// afterwards: 20480 + 12 = 20492.
TEST(ArchiveBlock, LongBlockGetsItsLengthPatched) {
    const size_t payload = 20 * 1024;
    const Bytes bytes = StoreBytes([&](CArchive& ar) {
        ar << uint8_t{0xAB};  // the block starts off the buffer boundary
        CArchiveBlock block(ar, 3, kTestSchema);
        for (size_t i = 0; i < payload; ++i) ar << static_cast<uint8_t>(i);
    });
    ASSERT_EQ(bytes.size(), 1 + payload + 12);
    // Byte 0 is the 0xAB and bytes 1 and 2 are the start marker, so the length lies in bytes 3 to
    // 6, lowest byte first.
    const uint32_t length = bytes[3] | bytes[4] << 8 | bytes[5] << 16 | static_cast<uint32_t>(bytes[6]) << 24;
    EXPECT_EQ(length, payload + 12);
    EXPECT_EQ(bytes[bytes.size() - 2], 0x24);
    EXPECT_EQ(bytes[bytes.size() - 1], 0x5D);

    LoadBytes(bytes, [&](CArchive& ar) {
        uint8_t first = 0;
        ar >> first;
        CArchiveBlock block(ar, 3, kTestSchema);
        EXPECT_EQ(block.GetVersion(), 3);
        EXPECT_EQ(block.GetLength(), payload + 12);
        block.SkipToEnd();
    });
}

// The position counts what has gone through the archive, not where the file stands: flushing must
// not change it, and bytes read ahead into the buffer do not count.
TEST(ArchiveBlock, PositionCountsBufferedBytes) {
    for (size_t n : {size_t{0}, size_t{100}, CPlanArchive::kBufferSize - 1, CPlanArchive::kBufferSize,
                     CPlanArchive::kBufferSize * 2 + 17}) {
        SCOPED_TRACE(n);
        CMemFile file;
        CPlanArchive ar(&file, CArchive::store);
        for (size_t i = 0; i < n; ++i) ar << uint8_t{1};
        EXPECT_EQ(ar.GetPosition(), n);
        ar.Flush();
        EXPECT_EQ(ar.GetPosition(), n);
        ar.Close();
    }
    CMemFile file(Bytes(10000, 7));
    CPlanArchive ar(&file, CArchive::load);
    uint8_t byte = 0;
    for (int i = 0; i < 5000; ++i) ar >> byte;
    EXPECT_EQ(ar.GetPosition(), 5000u);
}

// With kBufferSize + 10 bytes written, the start is in the file and the tail still in memory, so
// the patches meet both and the seam between them. The last byte shows that writing then goes on
// at the end, not behind a patch.
TEST(ArchiveBlock, WriteAtPatchesFlushedAndBufferedBytes) {
    const Bytes bytes = StoreBytes([](CArchive& ar) {
        auto& plan = static_cast<CPlanArchive&>(ar);
        for (size_t i = 0; i < CPlanArchive::kBufferSize + 10; ++i) ar << uint8_t{0};
        const uint8_t patch[2] = {0xAA, 0xBB};
        plan.WriteAt(1, patch, 2);                              // already in the file
        plan.WriteAt(CPlanArchive::kBufferSize + 5, patch, 2);  // still buffered
        plan.WriteAt(CPlanArchive::kBufferSize - 1, patch, 2);  // one byte in the file, one buffered
        ar << uint8_t{0xCC};
    });
    ASSERT_EQ(bytes.size(), CPlanArchive::kBufferSize + 11);
    EXPECT_EQ(bytes[1], 0xAA);
    EXPECT_EQ(bytes[2], 0xBB);
    EXPECT_EQ(bytes[CPlanArchive::kBufferSize - 1], 0xAA);
    EXPECT_EQ(bytes[CPlanArchive::kBufferSize], 0xBB);
    EXPECT_EQ(bytes[CPlanArchive::kBufferSize + 5], 0xAA);
    EXPECT_EQ(bytes[CPlanArchive::kBufferSize + 6], 0xBB);
    EXPECT_EQ(bytes.back(), 0xCC);
}

TEST(ArchiveBlock, ErrorInsideNestedBlocksIsReportedOnce) {
    Record record;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        CArchiveBlock outer(ar, 1, uint16_t{0x301});
        record.Serialize(ar);
    });
    bytes[12] = 0x29;  // inner start marker
    const auto cause = LoadCause(bytes, [](CArchive& ar) {
        CArchiveBlock outer(ar, 1, uint16_t{0x301});
        Record reader;
        reader.Serialize(ar);
    });
    EXPECT_EQ(cause, CArchiveException::generic);
}

// Blocks also close while an exception unwinds the stack, and a destructor that threw then would
// end the program.
static_assert(std::is_nothrow_destructible_v<CArchiveBlock>, "a frame closes without throwing");

// A damaged end marker is found while the frame closes, in its destructor:
// the error waits in the archive until the reader can be told.
TEST(ArchiveBlock, AnErrorFoundOnCloseStillReachesTheReader) {
    Record record;
    Bytes bytes = StoreBytes([&](CArchive& ar) {
        CArchiveBlock outer(ar, 1, uint16_t{0x301});
        record.Serialize(ar);
        ar << uint32_t{7};
    });
    bytes[bytes.size() - 8] = 0;  // the record's end marker, before the word and the outer marker
    struct Case {
        bool readsOn;
        const char* why;
    };
    for (const Case& c : {Case{true, "the next read raises it"}, Case{false, "the end of the load raises it"}}) {
        SCOPED_TRACE(c.why);
        bool readPastTheDamage = false;
        const auto cause = LoadCause(bytes, [&](CArchive& ar) {
            CArchiveBlock outer(ar, 1, uint16_t{0x301});
            Record reader;
            reader.Serialize(ar);
            if (!c.readsOn) return;
            uint32_t word = 0;
            ar >> word;
            // Reached only if the read above returns, so the flag shows whether the waiting error
            // stopped the reader at that read.
            readPastTheDamage = true;
        });
        EXPECT_EQ(cause, CArchiveException::generic);
        EXPECT_FALSE(readPastTheDamage);
    }

    CModelObj object;
    Bytes pointed = StoreBytes([&](CArchive& ar) { ar << &object; });
    // The last byte belongs to the end marker of the object's frame, so the damage shows only
    // after the object's data has been read.
    pointed.back() = 0;
    CModelObj* loaded = nullptr;
    EXPECT_EQ(LoadCause(pointed, [&](CArchive& ar) { ar >> loaded; }), CArchiveException::generic);
    EXPECT_EQ(loaded, nullptr) << "an object whose frame is damaged is not handed out";
}

TEST(ArchiveBlock, ObjectPointersMustBeModelObjects) {
    CModelObj object;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &object; });
    CModelObj* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsInUse());
    // Loading created this object, and the caller has to delete it.
    delete loaded;
}

}  // namespace
