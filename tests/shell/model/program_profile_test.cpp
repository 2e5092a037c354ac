#include <gtest/gtest.h>

#include <filesystem>

#include "shell/model/program_profile.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

class ProgramProfile : public ShellModelTest {
protected:
    TempFolder m_folder;
    // In a folder that does not exist yet: the first write makes it.
    CProgramProfile profile{m_folder / "config/mox/mox.ini"};
};

TEST_F(ProgramProfile, DefaultsWithoutAFile) {
    const SavedPlacement placement = profile.ReadPlacement();
    EXPECT_FALSE(placement.left || placement.top || placement.right || placement.bottom || placement.maximized);
    EXPECT_EQ(profile.GetBackupDrive(), 0);
    EXPECT_EQ(profile.GetEnterAsTab(), 2) << "ask, in the preferences dialog and the toolkit alike";
    EXPECT_FALSE(profile.GetBeepOnRecord());
    EXPECT_TRUE(profile.GetWarnBeforeDeleting());
    EXPECT_EQ(profile.GetPrintColorGraphs(), 0);
    EXPECT_FALSE(profile.GetMultiMediaExperts());
    EXPECT_EQ(profile.GetMultiMediaPath(), "");
    EXPECT_EQ(profile.GetPrintFontFace(), "Arial");
    EXPECT_EQ(profile.GetPrintFontPitchAndFamily(), 34);
    EXPECT_EQ(profile.GetPrintFontPointSize(), 8);
    EXPECT_TRUE(profile.GetCompanionFileExtensions().empty());
    EXPECT_EQ(profile.GetRecentFiles(), std::vector<std::string>(4));
    EXPECT_FALSE(std::filesystem::exists(profile.GetPath())) << "reading writes nothing";
}

TEST_F(ProgramProfile, EveryKeyReadsBackWhatWasWritten) {
    profile.WriteExePath("/opt/mox/MOX.EXE");
    profile.WriteVersion("Fourth Edition (4.4c) R1.1");
    profile.WritePlacement(10, 20, 810, 620, false, true);
    profile.SetBackupDrive(2);
    profile.SetEnterAsTab(1);
    profile.SetBeepOnRecord(true);
    profile.SetWarnBeforeDeleting(false);
    profile.SetPrintColorGraphs(2);
    profile.SetMultiMediaExperts(true);
    profile.SetMultiMediaPath("/opt/tutor");
    profile.SetPrintFont("Liberation Serif", 18, 10);
    profile.SetRecentFiles({"/home/a/one.bvp", "/home/a/two.bvp"});
    profile.SetPreviewPages(2);

    CProgramProfile again(profile.GetPath());
    const SavedPlacement placement = again.ReadPlacement();
    EXPECT_EQ(placement.left, 10);
    EXPECT_EQ(placement.top, 20);
    EXPECT_EQ(placement.right, 810);
    EXPECT_EQ(placement.bottom, 620);
    EXPECT_EQ(placement.maximized, 1);
    EXPECT_EQ(again.GetBackupDrive(), 2);
    EXPECT_EQ(again.GetEnterAsTab(), 1);
    EXPECT_TRUE(again.GetBeepOnRecord());
    EXPECT_FALSE(again.GetWarnBeforeDeleting());
    EXPECT_EQ(again.GetPrintColorGraphs(), 2);
    EXPECT_TRUE(again.GetMultiMediaExperts());
    EXPECT_EQ(again.GetMultiMediaPath(), "/opt/tutor");
    EXPECT_EQ(again.GetPrintFontFace(), "Liberation Serif");
    EXPECT_EQ(again.GetPrintFontPitchAndFamily(), 18);
    EXPECT_EQ(again.GetPrintFontPointSize(), 10);
    EXPECT_EQ(again.GetRecentFiles(), (std::vector<std::string>{"/home/a/one.bvp", "/home/a/two.bvp", "", ""}));
    EXPECT_EQ(again.GetPreviewPages(), 2);

    const std::string text = ReadText(profile.GetPath());
    EXPECT_NE(text.find("[PRODUCTSECTNAME]"), std::string::npos) << "the partner's section name";
    EXPECT_NE(text.find("ExePath=/opt/mox/MOX.EXE"), std::string::npos);
    EXPECT_NE(text.find("Version=Fourth Edition (4.4c) R1.1"), std::string::npos);
    EXPECT_NE(text.find("Iconic=0"), std::string::npos);
}

TEST_F(ProgramProfile, ThirtyThousandMeansNothingSaved) {
    std::filesystem::create_directories(std::filesystem::path(profile.GetPath()).parent_path());
    WriteText(profile.GetPath(),
              "[PRODUCTSECTNAME]\nLeft=30000\nTop=5\nRight=30000\nBottom=7\nMaximized=30000\n"
              "[Spendora]\nFileExt=tdt;;qif\n");
    const SavedPlacement placement = profile.ReadPlacement();
    EXPECT_FALSE(placement.left);
    EXPECT_EQ(placement.top, 5);
    EXPECT_FALSE(placement.right);
    EXPECT_EQ(placement.bottom, 7);
    EXPECT_FALSE(placement.maximized);
    EXPECT_EQ(profile.GetCompanionFileExtensions(), (std::vector<std::string>{"tdt", "qif"}));
}

TEST(ProgramProfilePath, LiesInTheUsersSettingsFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", "/tmp/settings", 1);
    EXPECT_EQ(DefaultProgramProfilePath(), "/tmp/settings/mox/mox.ini");
    if (saved != nullptr)
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
