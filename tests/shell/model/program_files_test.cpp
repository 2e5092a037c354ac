#include <gtest/gtest.h>

#include <filesystem>

#include "shell/model/program_files.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

constexpr uint32_t kFilesCorrupted = 50243;

class ProgramFiles : public ShellModelTest {
protected:
    // A copy of the runtime folder's checked files, to change at will.
    void CopyRuntimeFiles() {
        for (const char* name :
             {"files.ini", "signatur.txt", "moxstr.sdb", "mox.rdb", "moxres.rdb", "moxrodat.ini", "TAXRATES.TBL"})
            std::filesystem::copy_file(kRuntimeFolder + "/" + name, m_copy / name);
    }
    TempFolder m_copy;
};

TEST_F(ProgramFiles, TheBuildTreePasses) {
    EXPECT_TRUE(CheckProgramFiles(kRuntimeFolder));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramFiles, AChangedByteOrAMissingFileStopsTheProgram) {
    CopyRuntimeFiles();
    ASSERT_TRUE(CheckProgramFiles(m_copy / ""));

    std::string constants = ReadText(m_copy / "moxrodat.ini");
    constants[constants.size() / 2] ^= 1;
    WriteText(m_copy / "moxrodat.ini", constants);
    EXPECT_FALSE(CheckProgramFiles(m_copy / ""));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].id, kFilesCorrupted);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::information);

    std::filesystem::copy_file(kRuntimeFolder + "/moxrodat.ini", m_copy / "moxrodat.ini",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(CheckProgramFiles(m_copy / ""));
    std::filesystem::remove(m_copy / "mox.rdb");
    EXPECT_FALSE(CheckProgramFiles(m_copy / "")) << "a listed file is missing";
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST(ProgramFolder, IsTheRunningProgramsFolder) {
    std::string name = "moxrodat.ini";
    ASSERT_TRUE(MakeExePath(name));
    EXPECT_EQ(name, ProgramFolder() + "moxrodat.ini");
    EXPECT_TRUE(std::filesystem::equivalent(ProgramFolder(), kRuntimeFolder)) << "tests run beside the data";
}

}  // namespace
