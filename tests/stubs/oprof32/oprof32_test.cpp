/*
 * Checks that the Oprof functions write a summary into an ini file under the user's settings
 * folder, and what they refuse. The fixture redirects XDG_CONFIG_HOME to a scratch folder, and the
 * tests write through the library's functions, then read the file back independently. Opening a
 * section comes first, since it makes the folder and drops earlier values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "platform/base/profile.h"
#include "stubs/oprof32/oprof32.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/stubs/exported_symbols.h"

namespace {

// Points the user's settings folder at a fresh folder for one test.
class Oprof32 : public ::testing::Test {
protected:
    void SetUp() override {
        const char* saved = std::getenv("XDG_CONFIG_HOME");
        // The value is copied because setenv may invalidate getenv's pointer. An empty optional
        // means the variable was unset, which TearDown restores with unsetenv rather than an empty
        // value.
        m_saved = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    }
    void TearDown() override {
        if (m_saved)
            setenv("XDG_CONFIG_HOME", m_saved->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // The fallback tells a missing key from one stored with empty text.
    std::string Read(const char* key) {
        return GetPrivateProfileString("MOX", key, "<none>", m_folder / "config/mox/oprof32.ini");
    }
    TempFolder m_folder;
    std::optional<std::string> m_saved;
};

TEST_F(Oprof32, KeepsTheLastSummary) {
    EXPECT_EQ(OprofOpenSection("MOX"), 1) << "makes the settings folder";
    EXPECT_EQ(OprofWriteText("MOX", "name1", "Jeanne"), 1);
    EXPECT_EQ(OprofWriteDouble("MOX", "self_taxable_retirement", 1234.5), 1);
    // The arguments are month, day, year: 3, 7, 2026 is stored as 2026-03-07.
    EXPECT_EQ(OprofWriteDate("MOX", "date_saved", 3, 7, 2026), 1);
    EXPECT_EQ(Read("name1"), "Jeanne");
    EXPECT_EQ(Read("self_taxable_retirement"), "1234.5");
    EXPECT_EQ(Read("date_saved"), "2026-03-07");

    EXPECT_EQ(OprofOpenSection("MOX"), 1);
    EXPECT_EQ(Read("name1"), "<none>") << "a new summary drops the last one's values";
}

TEST_F(Oprof32, RefusesWhatItCannotStore) {
    EXPECT_EQ(OprofWriteText(nullptr, "k", "v"), 0);
    EXPECT_EQ(OprofWriteText("MOX", "", "v"), 0);
    EXPECT_EQ(OprofWriteText("MOX", "k", "two\nlines"), 0);
    EXPECT_EQ(OprofWriteDate("MOX", "k", 13, 1, 2026), 0);
    EXPECT_EQ(OprofWriteText("MOX", "k", nullptr), 1) << "no text is an empty text";
    EXPECT_EQ(Read("k"), "");
}

TEST(Oprof32Library, ExportsOnlyItsOwnFunctions) {
    const std::set<std::string> own = {"OprofOpenSection", "OprofWriteDate", "OprofWriteDouble", "OprofWriteText"};
    EXPECT_EQ(ExportedSymbols(MOX_NM, MOX_OPROF32_LIBRARY), own);
}

}  // namespace
