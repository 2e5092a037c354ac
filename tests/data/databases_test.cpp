/*
 * Builds two kinds of binary database in memory, texts looked up by number and records looked up
 * by key, and reads them back. Source text is parsed into entries, a writer turns these into
 * bytes, and the reader gets the bytes directly or through a file in a scratch folder. The damage
 * tests take a good image, spoil one spot and expect a refusal. The program-wide databases and
 * substitutions are shared, so the tests that use them close or clear them again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/record_db.h"
#include "core/string_db.h"
#include "core/text_substitution.h"
#include "platform/base/file.h"
#include "tests/platform/base/temp_folder.h"
#include "tools/dbc/db_source.h"
#include "tools/dbc/db_writer.h"

namespace databases_test {

dbc::TextEntries Parse(const char* source) {
    dbc::TextEntries entries;
    dbc::SourceError error;
    // The helpers use EXPECT because ASSERT returns without a value and so works only in void
    // functions. After a failure the test goes on with whatever entries were parsed.
    EXPECT_TRUE(dbc::ParseDbSource(source, "test", entries, error)) << error.what;
    return entries;
}

std::vector<uint8_t> StringDbBytes(const dbc::TextEntries& entries) {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_TRUE(dbc::BuildStringDb(entries, bytes, why)) << why;
    return bytes;
}

std::vector<uint8_t> RecordDbBytes(const dbc::TextEntries& entries) {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_TRUE(dbc::BuildRecordDb(entries, bytes, why)) << why;
    return bytes;
}

// Takes the bytes by value, so a caller can keep its image and damage further copies of it.
bool AttachBytes(CStringDb& db, std::vector<uint8_t> bytes) {
    return db.Attach(std::make_unique<CMemFile>(std::move(bytes)));
}

// Leaves out 1, 4, 5 and 6 so that gaps are covered, and gives 2 an empty text, which must not be
// mistaken for a gap.
const char* const kSource =
    "0 = \"first\"\n"
    "2 = \"\"\n"
    "3 = \"Welcome to PRODUCTNAME, %1.\"\n"
    "7 = \"last\"\n";

TEST(StringDb, ReadsEveryTextAndReportsMissingOnes) {
    CStringDb db;
    ASSERT_TRUE(AttachBytes(db, StringDbBytes(Parse(kSource))));
    // The count is the highest number plus one, not the number of texts: four texts ending at 7
    // give 8.
    EXPECT_EQ(db.Count(), 8u);
    EXPECT_EQ(db.Read(0), "first");
    EXPECT_EQ(db.Read(2), "") << "an empty text is there";
    EXPECT_EQ(db.Read(3), "Welcome to PRODUCTNAME, %1.");
    EXPECT_EQ(db.Read(7), "last");
    EXPECT_EQ(db.Read(1), std::nullopt) << "a number without a text";
    EXPECT_EQ(db.Read(8), std::nullopt) << "beyond the table";
    EXPECT_EQ(db.Read(0xFFFFFFFF), std::nullopt);
}

TEST(StringDb, ProgramDatabaseSubstitutesAndFills) {
    const TempFolder scratch;
    const std::filesystem::path path = scratch.Path() / "strings.sdb";
    {
        std::vector<uint8_t> bytes = StringDbBytes(Parse(kSource));
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before it is opened for reading.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_TRUE(OpenStringDb(path.string()));
    // Added after the database was opened and still applied to the text loaded below, so the
    // replacement does not depend on being registered first.
    ProgramSubstitutions().Add("PRODUCTNAME", "Planner");
    std::string text;
    EXPECT_TRUE(LoadDbFormat(text, 3, "Ann"));
    EXPECT_EQ(text, "Welcome to Planner, Ann.");
    EXPECT_FALSE(LoadDbString(text, 1));
    // The text still held the greeting, so a failed load has to empty it.
    EXPECT_EQ(text, "");
    CloseStringDb();
    EXPECT_FALSE(LoadDbString(text, 0)) << "closed";
    ProgramSubstitutions().Clear();
    std::filesystem::remove(path);
    EXPECT_FALSE(OpenStringDb(path.string())) << "missing file";
}

TEST(StringDb, RefusesDamagedFiles) {
    const std::vector<uint8_t> good = StringDbBytes(Parse(kSource));
    struct Case {
        std::vector<uint8_t> bytes;
        const char* why;
    };
    // Offsets take four bytes with the low byte first, and the first offset also tells the size of
    // the table, since the texts follow it. A first value of 64 thus claims a table far larger
    // than the 8 bytes given.
    std::vector<Case> cases = {
        {{}, "empty file"},
        {{8, 0, 0}, "shorter than one offset"},
        {{6, 0, 0, 0, 6, 0, 0, 0}, "table size not a multiple of 4"},
        {{64, 0, 0, 0, 64, 0, 0, 0}, "table larger than the file"},
        {std::vector<uint8_t>(good.begin(), good.end() - 3), "truncated: last offset beyond the end"},
    };
    std::vector<uint8_t> backwards = good;
    // Byte 8 is the low byte of the third offset. The image is much shorter than 255 bytes, so the
    // new offset points past its end.
    backwards[8] = 0xFF;  // offset 2 far beyond the file
    cases.push_back({backwards, "offset beyond the end"});
    std::vector<uint8_t> descending = good;
    descending[4] = 0;  // offset 1 before the end of the table
    cases.push_back({descending, "offset inside the table"});
    for (auto& c : cases) {
        CStringDb db;
        EXPECT_FALSE(AttachBytes(db, c.bytes)) << c.why;
        EXPECT_EQ(db.Read(0), std::nullopt) << c.why;
    }

    std::vector<uint8_t> noNul = good;
    // The offsets are still in order, so the database attaches, and the missing end is noticed
    // only when this text is read. The other texts stay readable.
    noNul[good.size() - 1] = 'x';  // "last" loses its NUL
    CStringDb db;
    ASSERT_TRUE(AttachBytes(db, noNul));
    EXPECT_EQ(db.Read(7), std::nullopt) << "a text without its NUL is not read";
    EXPECT_EQ(db.Read(0), "first");
}

TEST(RecordDb, FindsEveryRecordIncludingTheFirst) {
    CRecordDb db;
    // The entries are out of order on purpose. The writer has to sort them, as the reader requires
    // ascending keys and finds key 1 at index 0.
    ASSERT_TRUE(db.LoadBytes(RecordDbBytes(Parse("5 = \"five\"\n1 = \"one\"\n900000 = \"big\"\n42 = \"\"\n"))));
    EXPECT_EQ(db.Count(), 4u);
    // Find gives a position in the index, so 0 is a hit and only an empty optional means that the
    // key is absent.
    EXPECT_EQ(db.Find(1), 0u) << "index entry 0 is found";
    EXPECT_EQ(db.Record(1), "one");
    EXPECT_EQ(db.Record(5), "five");
    EXPECT_EQ(db.Record(42), "");
    EXPECT_EQ(db.Record(900000), "big");
    // These keys lie before the first, between two others, right beside the largest and at the
    // upper limit, where a search by halves is easiest to get wrong.
    for (uint32_t missing : {0u, 2u, 43u, 899999u, 900001u, 0xFFFFFFFFu})
        EXPECT_EQ(db.Find(missing), std::nullopt) << missing;

    CRecordDb empty;
    ASSERT_TRUE(empty.LoadBytes(RecordDbBytes({})));
    EXPECT_EQ(empty.Find(0), std::nullopt);
}

TEST(RecordDb, RefusesDamagedFiles) {
    const std::vector<uint8_t> good = RecordDbBytes(Parse("1 = \"one\"\n2 = \"two\"\n"));
    struct Case {
        std::vector<uint8_t> bytes;
        const char* why;
    };
    std::vector<Case> cases = {
        {{0, 0, 1}, "shorter than the header"},
        {std::vector<uint8_t>(good.begin(), good.end() - 1), "truncated inside the last record"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 12), "truncated inside the index"},
    };
    // The image has a four-byte header and then eight bytes per record, a key and an offset. Byte
    // 12 therefore begins the second key, and byte 11 is the highest byte of the first offset.
    std::vector<uint8_t> unsorted = good;
    unsorted[12] = 1;  // second key equal to the first
    cases.push_back({unsorted, "keys not ascending"});
    std::vector<uint8_t> farOffset = good;
    farOffset[11] = 0x7F;  // first record's offset far beyond the file
    cases.push_back({farOffset, "record offset beyond the end"});
    std::vector<uint8_t> longRecord = good;
    // The last record is a two-byte length followed by "two" and its NUL, so its length begins six
    // bytes before the end.
    longRecord[good.size() - 6] = 200;  // second record's length runs past the end
    cases.push_back({longRecord, "record length beyond the end"});
    std::vector<uint8_t> noNul = good;
    noNul.pop_back();
    noNul.push_back('x');
    cases.push_back({noNul, "record without its NUL"});
    for (auto& c : cases) {
        CRecordDb db;
        // One bad record is enough to refuse the whole file, whereas the string database gives up
        // only the text that lacks its NUL.
        EXPECT_FALSE(db.LoadBytes(c.bytes)) << c.why;
        EXPECT_EQ(db.Record(1), std::nullopt) << c.why;
    }
}

TEST(RecordDb, ProgramDatabase) {
    const TempFolder scratch;
    const std::filesystem::path path = scratch.Path() / "records.rdb";
    {
        std::vector<uint8_t> bytes = RecordDbBytes(Parse("3 = \"IDD_PAGE\"\n"));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_TRUE(LoadRecordDb(path.string()));
    std::string text;
    EXPECT_TRUE(LoadDbRecord(text, 3));
    EXPECT_EQ(text, "IDD_PAGE");
    EXPECT_FALSE(LoadDbRecord(text, 4));
    EXPECT_EQ(text, "");
    CloseRecordDb();
    EXPECT_FALSE(LoadDbRecord(text, 3));
}

TEST(DbWriter, RefusesWhatTheFormatsCannotHold) {
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_FALSE(dbc::BuildStringDb({{dbc::kLargestStringNumber + 1, "x"}}, bytes, why));
    // The length of a record is stored in two bytes, which hold at most 65535, so 70000 characters
    // cannot be written.
    EXPECT_FALSE(dbc::BuildRecordDb({{1, std::string(70000, 'x')}}, bytes, why));
    EXPECT_NE(why.find("longer"), std::string::npos);
}

}  // namespace databases_test
