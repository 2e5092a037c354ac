/*
 * Installs a desktop entry and a plan file type into a scratch data folder, then asks the system's
 * own desktop tools whether they accept and recognise them. The fixture gives each test a fresh
 * folder with a plans subfolder. The install is repeated with the same and with changed arguments,
 * and the list each call returns shows which files it wrote. Shell commands then judge the files
 * through their printed output, while the entry's text is also checked directly, without any
 * install.
 */
#include "shell/model/desktop_integration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace desktop_integration_test {

namespace fs = std::filesystem;

// What a command prints, its last line break cut; empty when it cannot run.
std::string Output(const std::string& command) {
    // The deleter closes the pipe on every way out, and unique_ptr does not call it for a null
    // pointer, so a failed popen needs no cleanup.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return {};
    std::string text;
    // fgets stores at most 255 characters and a terminator per call, so longer output is joined
    // from pieces.
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) text += buffer.data();
    // Only one break goes, so "0\n" from echo compares equal to "0", while earlier lines stay in
    // the text.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The shell prints where it finds the tool and nothing on standard output otherwise, so empty
// output means absent.
bool Installed(const char* tool) { return !Output(std::string("command -v ") + tool).empty(); }

class DesktopIntegration : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder / "plans"); }
    // Must stay above folder: members are initialised in the order declared, and folder reads
    // scratch.
    TempFolder scratch{"mox-desktop"};
    fs::path folder = scratch.Path();
    const std::vector<unsigned char> icon{0x89, 'P', 'N', 'G', 1, 2, 3};
};

TEST_F(DesktopIntegration, WritesTheEntryAndTheTypeOnceAndTheDesktopKnowsThem) {
    const std::string program = "/opt/my \"mox\"/bin/mox";
    const auto first = InstallDesktopIntegration((folder / "data").string(), "Maple Planner", program, icon);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_TRUE(InstallDesktopIntegration((folder / "data").string(), "Maple Planner", program, icon).empty())
        << "a second start writes nothing";
    const auto changed = InstallDesktopIntegration((folder / "data").string(), "Maple Planner", "/usr/bin/mox", icon);
    ASSERT_EQ(changed.size(), 1u) << "a moved program rewrites its entry alone";
    EXPECT_EQ(fs::path(changed[0]).filename(), "mox.desktop");

    const fs::path entry = folder / "data" / "applications" / "mox.desktop";
    if (!Installed("desktop-file-validate") || !Installed("xdg-mime"))
        GTEST_SKIP() << "desktop-file-utils and xdg-utils come with scripts/setup.sh";
    // Complaints join the captured text through 2>&1 and echo adds the exit status, so a bare "0"
    // means success without a single message.
    EXPECT_EQ(Output("desktop-file-validate '" + entry.string() + "' 2>&1; echo $?"), "0");
    // The entry on disk still names /usr/bin/mox from the third call, so the path with quotes and
    // a space has to be installed again before it can be validated.
    InstallDesktopIntegration((folder / "data").string(), "Maple Planner", program, icon);
    EXPECT_EQ(Output("desktop-file-validate '" + entry.string() + "' 2>&1; echo $?"), "0")
        << "quotes in the program's path are escaped";

    // The couple's plan, by its extension and, under another name, by its header.
    fs::copy_file(kRuntimeFolder + "/sample_couple.bvp", folder / "plans" / "Smith.bvp");
    fs::copy_file(kRuntimeFolder + "/sample_couple.bvp", folder / "plans" / "Smith.data");
    // The data home points the query at the type just installed, not at whatever the user's own
    // account holds.
    const std::string env = "XDG_DATA_HOME='" + (folder / "data").string() + "' XDG_DATA_DIRS=/usr/share ";
    EXPECT_EQ(Output(env + "xdg-mime query filetype '" + (folder / "plans" / "Smith.bvp").string() + "'"),
              kPlanMimeType);
    EXPECT_EQ(Output(env + "xdg-mime query filetype '" + (folder / "plans" / "Smith.data").string() + "'"),
              kPlanMimeType);
}

TEST_F(DesktopIntegration, TheEntryOpensThePlanFilesHandedToIt) {
    // A line break would end the Name key early, so it becomes a space. In Exec a percent sign
    // starts a field code, so the path's own is doubled while %f stays single.
    const std::string text = DesktopEntryText("Maple\nPlanner", "/opt/50%/mox", "/icons/mox.png");
    EXPECT_NE(text.find("Name=Maple Planner\n"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"/opt/50%%/mox\" %f\n"), std::string::npos);
    EXPECT_NE(text.find("MimeType=application/x-mox-plan;\n"), std::string::npos);
}

}  // namespace desktop_integration_test
