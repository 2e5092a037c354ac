#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/platform/base/byte_compare.h"

namespace {

// Writes through a storing archive over a memory file and returns the bytes.
Bytes Store(const std::function<void(CArchive&)>& write, size_t bufferSize = 4096) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, bufferSize);
    write(ar);
    ar.Close();
    return file.Bytes();
}

CArchiveException::Cause LoadFailure(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// Exposes the position accessors a derived plan archive uses.
class CPositionArchive : public CArchive {
public:
    using CArchive::BufferedBytes;
    using CArchive::CArchive;
    using CArchive::ContinueReadingAt;
    using CArchive::LogicalPosition;
    using CArchive::PatchBuffered;
};

TEST(ArchiveValues, WordsAndDoublesAreLittleEndian) {
    const Bytes bytes = Store([](CArchive& ar) {
        ar << uint8_t{0x12} << uint16_t{0x3456} << uint32_t{0x789ABCDE} << int8_t{-1} << int16_t{-2} << int32_t{-3}
           << 1.5 << -0.0;
    });
    const Bytes expected = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFF, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80};
    EXPECT_TRUE(SameBytes(expected, bytes));

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    uint8_t u8;
    uint16_t u16;
    uint32_t u32;
    int8_t i8;
    int16_t i16;
    int32_t i32;
    double d1, d2;
    ar >> u8 >> u16 >> u32 >> i8 >> i16 >> i32 >> d1 >> d2;
    EXPECT_EQ(u8, 0x12);
    EXPECT_EQ(u16, 0x3456);
    EXPECT_EQ(u32, 0x789ABCDEu);
    EXPECT_EQ(i8, -1);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, -3);
    EXPECT_EQ(d1, 1.5);
    EXPECT_TRUE(d2 == 0.0 && std::signbit(d2)) << "the sign of zero survives";
}

struct StringLengthCase {
    size_t length;
    Bytes prefix;
    const char* why;
};
const StringLengthCase kStringLengths[] = {
    {0, {0x00}, "empty: one length byte"},
    {254, {0xFE}, "longest with a byte length"},
    {255, {0xFF, 0xFF, 0x00}, "0xFF escapes to a 16-bit length"},
    {65533, {0xFF, 0xFD, 0xFF}, "longest with a 16-bit length"},
    {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, "0xFFFE would mark a wide text: 32-bit length"},
    {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}, "beyond 16 bits"},
};

TEST(ArchiveValues, StringLengthPrefixes) {
    for (const auto& c : kStringLengths) {
        SCOPED_TRACE(c.why);
        const std::string text(c.length, 'x');
        const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
        EXPECT_TRUE(SameBytes(c.prefix, Bytes(bytes.begin(), bytes.begin() + c.prefix.size())));

        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadString(), text);
    }
}

TEST(ArchiveValues, TextsAreWindows1252InTheFile) {
    const Bytes bytes = Store([](CArchive& ar) { ar << std::string("Québec") << std::string("日本 €"); });
    EXPECT_TRUE(SameBytes({0x06, 'Q', 'u', 0xE9, 'b', 'e', 'c', 0x04, '?', '?', ' ', 0x80}, bytes));

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadString(), "Québec");
    EXPECT_EQ(ar.ReadString(), "?? €") << "characters outside the code page are lost as '?'";
}

struct WideCase {
    Bytes bytes;
    const char* text;
    const char* why;
};
const WideCase kWideTexts[] = {
    {{0xFF, 0xFE, 0xFF, 0x02, 'A', 0x00, 0xAC, 0x20}, "A€", "marker, byte count of code units, UTF-16LE"},
    {{0xFF, 0xFE, 0xFF, 0xFF, 0x02, 0x00, 0x3D, 0xD8, 0x00, 0xDE},
     "\xF0\x9F\x98\x80",
     "16-bit count; a surrogate pair is one character"},
    {{0xFF, 0xFE, 0xFF, 0x00}, "", "empty wide text"},
};

TEST(ArchiveValues, ReadsWideTextsAsUtf8) {
    for (const auto& c : kWideTexts) {
        SCOPED_TRACE(c.why);
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadString(), c.text);
        uint8_t extra;
        EXPECT_EQ(ar.Read(&extra, 1), 0u) << "the whole text was consumed";
    }
}

struct CountCase {
    uint32_t count;
    Bytes bytes;
    const char* why;
};
const CountCase kCounts[] = {
    {0, {0x00, 0x00}, "zero"},
    {0xFFFE, {0xFE, 0xFF}, "largest 16-bit count"},
    {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}, "0xFFFF escapes to 32 bits"},
    {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}, "large count"},
};

TEST(ArchiveValues, CountsEscapeTo32Bits) {
    for (const auto& c : kCounts) {
        SCOPED_TRACE(c.why);
        const Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_TRUE(SameBytes(c.bytes, bytes));
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

struct FailureCase {
    Bytes bytes;
    std::function<void(CArchive&)> read;
    CArchiveException::Cause cause;
    const char* why;
};

TEST(ArchiveValues, ReadingPastTheEndRaisesEndOfFile) {
    const FailureCase cases[] = {
        {{0x01, 0x02, 0x03},
         [](CArchive& ar) {
             uint32_t v;
             ar >> v;
         },
         CArchiveException::endOfFile,
         "short word"},
        {{},
         [](CArchive& ar) {
             double v;
             ar >> v;
         },
         CArchiveException::endOfFile,
         "empty file"},
        {{0x0A, 'a', 'b'}, [](CArchive& ar) { ar.ReadString(); }, CArchiveException::endOfFile, "short text"},
        {{0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'},
         [](CArchive& ar) { ar.ReadString(); },
         CArchiveException::endOfFile,
         "a damaged 4 GB length ends at the file's end"},
        {{0xFF, 0xFF, 0x01}, [](CArchive& ar) { ar.ReadCount(); }, CArchiveException::endOfFile, "short count"},
        {{0x01, 0x02}, [](CArchive& ar) { ar << uint8_t{1}; }, CArchiveException::readOnly, "writing while loading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(LoadFailure(c.bytes, c.read), c.cause);
    }

    CMemFile file;
    CArchive ar(&file, CArchive::store);
    uint8_t v;
    try {
        ar >> v;
        FAIL() << "reading a storing archive must fail";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
}

TEST(ArchiveValues, ManyValuesAcrossSmallBuffers) {
    const Bytes bytes = Store(
        [](CArchive& ar) {
            for (uint32_t i = 0; i < 5000; ++i) {
                ar << i << static_cast<double>(i) / 3 << std::string(i % 300, static_cast<char>('a' + i % 26));
            }
        },
        16);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load, 16);
    for (uint32_t i = 0; i < 5000; ++i) {
        uint32_t n;
        double d;
        std::string s;
        ar >> n >> d >> s;
        ASSERT_EQ(n, i);
        ASSERT_EQ(d, static_cast<double>(i) / 3);
        ASSERT_EQ(s, std::string(i % 300, static_cast<char>('a' + i % 26)));
    }
}

TEST(ArchiveBuffer, LogicalPositionCountsBufferedBytes) {
    CMemFile file;
    CPositionArchive ar(&file, CArchive::store, 16);
    for (uint32_t i = 1; i <= 10; ++i) {
        ar << i;
        ASSERT_EQ(ar.LogicalPosition(), 4u * i) << "flushed or not";
    }
    EXPECT_EQ(file.GetPosition() + ar.BufferedBytes(), 40u);
}

TEST(ArchiveBuffer, PatchesOnlyBytesStillBuffered) {
    CMemFile file;
    CPositionArchive ar(&file, CArchive::store, 16);
    for (uint32_t i = 0; i < 6; ++i) ar << i;  // 24 bytes: 16 flushed, 8 buffered
    const uint32_t patch = 0xAABBCCDD;
    EXPECT_FALSE(ar.PatchBuffered(0, &patch, 4)) << "already in the file";
    EXPECT_FALSE(ar.PatchBuffered(14, &patch, 4)) << "straddles the flushed part";
    EXPECT_FALSE(ar.PatchBuffered(22, &patch, 4)) << "runs past what was written";
    EXPECT_TRUE(ar.PatchBuffered(16, &patch, 4));
    ar.Close();
    const Bytes& bytes = file.Bytes();
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_TRUE(SameBytes({0xDD, 0xCC, 0xBB, 0xAA, 5, 0, 0, 0}, Bytes(bytes.begin() + 16, bytes.end())));
}

TEST(ArchiveBuffer, LoadingPositionSkipAndGiveBack) {
    Bytes bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    CMemFile file(bytes);
    {
        CPositionArchive ar(&file, CArchive::load, 32);
        uint8_t b;
        ar >> b >> b >> b;
        EXPECT_EQ(ar.LogicalPosition(), 3u);
        EXPECT_EQ(ar.BufferedBytes(), 29u);
        ar.ContinueReadingAt(20);
        ar >> b;
        EXPECT_EQ(b, 20);
        EXPECT_EQ(ar.BufferedBytes(), 11u) << "within the buffer: nothing read again";
        ar.ContinueReadingAt(1);
        ar >> b;
        EXPECT_EQ(b, 1) << "back within the buffer";
        ar.ContinueReadingAt(70);
        ar >> b;
        EXPECT_EQ(b, 70);
        EXPECT_EQ(ar.LogicalPosition(), 71u);
        ar.Flush();
        EXPECT_EQ(file.GetPosition(), 71u) << "read-ahead given back to the file";
        ar >> b;
        EXPECT_EQ(b, 71);
    }
}

TEST(ArchiveBuffer, ASkipAfterALargeReadReadsTheFile) {
    Bytes bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    CMemFile file(bytes);
    CPositionArchive ar(&file, CArchive::load, 32);
    uint8_t b;
    ar >> b;
    uint8_t rest[31];
    ar.ReadExact(rest, sizeof rest);
    uint8_t large[40];
    ar.ReadExact(large, sizeof large);  // straight from the file, past the buffer
    EXPECT_EQ(large[0], 32);
    ar.ContinueReadingAt(50);
    ar >> b;
    EXPECT_EQ(b, 50) << "the buffer's old bytes are not those of the file here";
}

TEST(ArchiveBuffer, DroppedStoringArchiveStillWrites) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << uint16_t{0x0102};
    }
    EXPECT_TRUE(SameBytes({0x02, 0x01}, file.Bytes()));

    CMemFile aborted;
    {
        CArchive ar(&aborted, CArchive::store);
        ar << uint16_t{0x0102};
        ar.Abort();
    }
    EXPECT_TRUE(aborted.Bytes().empty()) << "an aborted archive writes nothing more";
}

}  // namespace
