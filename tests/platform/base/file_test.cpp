/*
 * Checks CFile on real files in a temporary folder, and CMemFile as its counterpart in memory.
 * Open reports failure by returning false and filling in a CFileException, while failed writes,
 * seeks, removals, renames and folder flushes throw one; ThrownCause turns a throw into a value
 * that can be compared. Positions and lengths are followed step by step through short texts, and
 * disk contents are read back by path to see what was really written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/base/file.h"
#include "tests/platform/base/temp_folder.h"

namespace {

// Returns none when the action does not throw, so a missing exception shows up as a wrong cause.
// Other exception types pass through and fail the test in gtest.
CFileException::Cause ThrownCause(const std::function<void()>& action) {
    try {
        action();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return CFileException::none;
}

struct OpenCase {
    std::string path;
    unsigned flags;
    CFileException::Cause cause;
    const char* why;
};

TEST(File, OpenFailuresReportTheirCause) {
    TempFolder folder;
    WriteText(folder / "plain", "x");
    // The 300-character name is over the 255 bytes that common file systems allow for one name,
    // and the last path is the temporary folder itself.
    const OpenCase cases[] = {
        {folder / "missing.bvp", CFile::modeRead, CFileException::fileNotFound, "missing file"},
        {folder / "none/plan.bvp", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound,
         "missing folder"},
        {folder / "plain/plan.bvp", CFile::modeRead, CFileException::badPath, "a file used as a folder"},
        {folder / std::string(300, 'n'), CFile::modeRead, CFileException::badPath, "name too long"},
        {folder / "", CFile::modeRead, CFileException::accessDenied, "a folder is not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_strFileName, c.path);
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST(File, WritesReadsAndSeeks) {
    TempFolder folder;
    const std::string path = folder / "data.bin";
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeReadWrite));
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.Seek(0, CFile::begin), 0u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(file.GetPosition(), 5u);
    // Five back from the end of 11 bytes is 6, where "world" starts. The read then asks for 16
    // bytes, gets 5 and leaves the position at 11, so two back gives 9.
    EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u) << "short only at the end";
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(file.Seek(-2, CFile::current), 9u);
    EXPECT_EQ(ThrownCause([&] { file.Seek(-100, CFile::begin); }), CFileException::badSeek);
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(ReadText(path), "hello world");
}

TEST(File, CreateTruncatesUnlessAskedNotTo) {
    TempFolder folder;
    const std::string path = folder / "keep.txt";
    WriteText(path, "old bytes");
    {
        // The file object goes out of scope before the contents are read back; there is no
        // explicit Close, so the write must reach the file without one.
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
        file.Write("OLD", 3);
    }
    EXPECT_EQ(ReadText(path), "OLD bytes");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    }
    EXPECT_EQ(ReadText(path), "");
}

TEST(File, WriteErrorsThrow) {
    TempFolder folder;
    const std::string path = folder / "ro.txt";
    WriteText(path, "x");
    CFile reader;
    ASSERT_TRUE(reader.Open(path, CFile::modeRead));
    EXPECT_EQ(ThrownCause([&] { reader.Write("y", 1); }), CFileException::accessDenied) << "opened for reading";

    // On Linux a write to /dev/full fails with no space left, which gives a full disk without
    // filling one.
    CFile full;
    if (!full.Open("/dev/full", CFile::modeWrite)) GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(ThrownCause([&] { full.Write("data", 4); }), CFileException::diskFull);
}

TEST(File, RemoveRenameAndExists) {
    TempFolder folder;
    const std::string a = folder / "a.bvp";
    const std::string b = folder / "b.bvp";
    WriteText(a, "new plan");
    WriteText(b, "old plan");
    EXPECT_TRUE(CFile::Exists(a));
    EXPECT_TRUE(CFile::Exists(folder / "")) << "a folder takes its name too";
    EXPECT_FALSE(CFile::Exists(folder / "c.bvp"));

    CFile::Rename(a, b);
    EXPECT_FALSE(CFile::Exists(a));
    EXPECT_EQ(ReadText(b), "new plan") << "the target is replaced";

    // The first rename has used up a, so the same call again finds no source; in the next one it
    // is the target's folder that is missing.
    EXPECT_EQ(ThrownCause([&] { CFile::Rename(a, b); }), CFileException::fileNotFound);
    EXPECT_EQ(ThrownCause([&] { CFile::Rename(b, folder / "none/b.bvp"); }), CFileException::fileNotFound);
    EXPECT_TRUE(CFile::Exists(b)) << "a failed rename keeps the file";

    CFile::Remove(b);
    EXPECT_FALSE(CFile::Exists(b));
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(b); }), CFileException::fileNotFound);
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(folder / ""); }), CFileException::accessDenied);
}

TEST(File, ReadOnlyFilesAreNeitherWrittenRemovedNorReplaced) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const std::string plan = folder / "plan.bvp";
    const std::string temp = folder / "plan.tmp";
    WriteText(plan, "old plan");
    WriteText(temp, "new plan");
    // Removing or renaming over a file needs write permission on the folder, not on the file, so
    // the system alone would let both through. CFile must look at the file's own mark.
    fs::permissions(plan, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    EXPECT_EQ(ThrownCause([&] { CFile::Remove(plan); }), CFileException::accessDenied);
    EXPECT_EQ(ThrownCause([&] { CFile::Rename(temp, plan); }), CFileException::accessDenied);
    CFile file;
    CFileException error;
    // modeCreate would empty the file, so the refusal has to come before anything is truncated.
    EXPECT_FALSE(file.Open(plan, CFile::modeCreate | CFile::modeReadWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_EQ(ReadText(plan), "old plan") << "the read-only mark holds, even for root";
    EXPECT_TRUE(CFile::Exists(temp));
    ASSERT_TRUE(file.Open(plan, CFile::modeRead)) << "reading is allowed";
    file.Close();

    const std::string link = folder / "link.bvp";
    fs::create_symlink(plan, link);
    CFile::Remove(link);
    EXPECT_FALSE(CFile::Exists(link)) << "a link goes; the read-only file it names stays";
    EXPECT_EQ(ReadText(plan), "old plan");
}

// A positioned write leaves the position where reading and writing were,
// on a disk file as in memory.
void CheckWriteAtKeepsThePosition(CFile& file) {
    file.Write("hello world", 11);
    file.WriteAt(0, "J", 1);
    file.WriteAt(6, "W", 1);
    EXPECT_EQ(file.GetPosition(), 11u);
    // Lands at 11, directly after "World", which shows that the two positioned writes did not move
    // the position. The length is then 12, so writing at 14 leaves bytes 12 and 13 as zeros and
    // makes the length 15.
    file.Write("!", 1);
    file.WriteAt(14, "?", 1);
    EXPECT_EQ(file.GetPosition(), 12u) << "past the end too";
    EXPECT_EQ(file.GetLength(), 15u);
    EXPECT_EQ(file.Seek(0, CFile::begin), 0u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 15u);
    EXPECT_EQ(std::string(buffer, 15), std::string("Jello World!\0\0?", 15)) << "a gap reads as zeros";
    EXPECT_EQ(file.GetPosition(), 15u);
}

TEST(File, WriteAtKeepsThePosition) {
    TempFolder folder;
    CFile file;
    ASSERT_TRUE(file.Open(folder / "data.bin", CFile::modeCreate | CFile::modeReadWrite));
    CheckWriteAtKeepsThePosition(file);
    CMemFile memory;
    CheckWriteAtKeepsThePosition(memory);
}

TEST(File, FlushesTheFolderOfAPath) {
    TempFolder folder;
    EXPECT_NO_THROW(CFile::FlushFolderOf(folder / "plan.bvp")) << "the file itself need not exist";
    EXPECT_EQ(ThrownCause([&] { CFile::FlushFolderOf(folder / "none/plan.bvp"); }), CFileException::fileNotFound);
}

TEST(MemFile, BehavesLikeADiskFile) {
    CMemFile file;
    file.Write("abc", 3);
    // A position past the end is allowed; the write at 5 takes the file from 3 bytes to 6 and
    // leaves bytes 3 and 4 as the gap.
    file.Seek(5, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.Bytes(), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 'z'})) << "a gap reads as zeros";
    file.Seek(-2, CFile::end);
    char buffer[8];
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    // Seven back from the end of 6 bytes would be -1; a position before the start is refused.
    EXPECT_EQ(ThrownCause([&] { file.Seek(-7, CFile::end); }), CFileException::badSeek);
}

}  // namespace
