#include "shell/model/plan_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/file.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace plan_backup_test {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A destination file whose writes fail once a few blocks are through.
class FailingFile : public CFile {
public:
    explicit FailingFile(CFileException::Cause cause) : m_cause(cause) {}
    void Write(const void* buffer, size_t count) override {
        if (++m_writes > 2) throw CFileException(m_cause, 0, GetFilePath());
        CFile::Write(buffer, count);
    }

private:
    CFileException::Cause m_cause;
    int m_writes = 0;
};

class PlanBackup : public ShellModelTest {
protected:
    void SetUp() override {
        ShellModelTest::SetUp();
        fs::create_directories(folder / "dir");
        plan = std::string(40000, 'p');
        WriteAll(folder / "Smith.bvp", plan);
        WriteAll(folder / "backup.bvp", "old backup");
    }
    std::vector<uint32_t> Ids() const {
        std::vector<uint32_t> ids;
        for (const auto& m : messages.shown) ids.push_back(m.id);
        return ids;
    }
    // Nothing but the two plans is left in the folder.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    TempFolder scratch{"mox-plan-backup"};
    fs::path folder = scratch.Path();
    std::string plan;
};

TEST_F(PlanBackup, TheDefaultNameGetsThePlanExtensionUnlessItHasOne) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Smith", "Smith.bvp"},
        {"Smith.", "Smith.bvp"},
        {"Smith.bvp", "Smith.bvp"},
        {"Smith.txt", "Smith.txt"},
        {"dir.x/Smith", "dir.x/Smith.bvp"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithPlanExtension(c.name), c.expected) << c.name;
}

TEST_F(PlanBackup, CopiesThePlanOverAnOldBackup) {
    ASSERT_TRUE(CopyPlanFile((folder / "backup.bvp").string(), (folder / "Smith.bvp").string()));
    EXPECT_EQ(ReadAll(folder / "backup.bvp"), plan);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(FileCount(), 3u);  // Smith, backup, dir
}

TEST_F(PlanBackup, RefusesTheSameFileUnderAnotherSpelling) {
    fs::create_symlink(folder / "Smith.bvp", folder / "link.bvp");
    const std::string spellings[] = {
        (folder / "Smith.bvp").string(),
        (folder / "link.bvp").string(),
        (folder / "dir" / ".." / "Smith.bvp").string(),
    };
    for (const std::string& target : spellings) {
        messages.shown.clear();
        EXPECT_FALSE(CopyPlanFile(target, (folder / "Smith.bvp").string())) << target;
        EXPECT_EQ(Ids(), std::vector<uint32_t>{4014}) << target;
        EXPECT_EQ(ReadAll(folder / "Smith.bvp"), plan) << target;
    }
}

TEST_F(PlanBackup, AFailedCopyLeavesTheOldBackupWhole) {
    const struct {
        CFileException::Cause cause;
        uint32_t message;
    } cases[] = {{CFileException::diskFull, 4004}, {CFileException::hardIO, 4003}};
    for (const auto& c : cases) {
        messages.shown.clear();
        EXPECT_FALSE(CopyPlanFile((folder / "backup.bvp").string(), (folder / "Smith.bvp").string(),
                                  [&] { return std::make_unique<FailingFile>(c.cause); }));
        EXPECT_EQ(Ids(), std::vector<uint32_t>{c.message});
        EXPECT_EQ(ReadAll(folder / "backup.bvp"), "old backup");
        EXPECT_EQ(FileCount(), 3u) << "the temporary file is removed";
    }
}

TEST_F(PlanBackup, AReadOnlyBackupOrFolderIsNotWritten) {
    fs::permissions(folder / "backup.bvp", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(CopyPlanFile((folder / "backup.bvp").string(), (folder / "Smith.bvp").string()));
    EXPECT_EQ(Ids(), std::vector<uint32_t>{4005});
    EXPECT_EQ(ReadAll(folder / "backup.bvp"), "old backup");

    if (::geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
    messages.shown.clear();
    fs::permissions(folder / "dir", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(CopyPlanFile((folder / "dir" / "new.bvp").string(), (folder / "Smith.bvp").string()));
    EXPECT_EQ(Ids(), std::vector<uint32_t>{4005});
    fs::permissions(folder / "dir", fs::perms::owner_all);
}

TEST_F(PlanBackup, AMissingSourceIsReported) {
    EXPECT_FALSE(CopyPlanFile((folder / "backup.bvp").string(), (folder / "none.bvp").string()));
    EXPECT_EQ(Ids(), std::vector<uint32_t>{4002});
    EXPECT_EQ(ReadAll(folder / "backup.bvp"), "old backup");
}

TEST_F(PlanBackup, CompanionFilesOnlyForPlainExtensions) {
    WriteAll(folder / "Smith.dat", "d");
    WriteAll(folder / "Smith.x", "x");
    const auto copies = CompanionCopies((folder / "Smith.bvp").string(), "/plans/Smith.bvp",
                                        {"dat", "../x", "x/..", "", "toolongext", "missing", "x"});
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].from, (folder / "Smith.dat").string());
    EXPECT_EQ(copies[0].to, "/plans/Smith.dat");
    EXPECT_EQ(copies[1].to, "/plans/Smith.x");
}

}  // namespace plan_backup_test
