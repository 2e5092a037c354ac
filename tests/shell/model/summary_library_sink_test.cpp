/*
 * Writes a plan summary through the library sink into a temporary profile folder and reads the
 * keys back from the ini file, with XDG_CONFIG_HOME pointed at that folder while the test runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "document/plan_summary.h"
#include "platform/base/profile.h"
#include "shell/model/summary_library_sink.h"
#include "tests/platform/base/temp_folder.h"
#include "tests/shell/model/shell_fixtures.h"

namespace {

TEST_F(ShellModelTest, SummaryReachesTheProfileLibrary) {
    TempFolder folder;
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> previous = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);

    PlanSummary summary;
    summary.self = {"Jeanne", "3/15/1970", 63, 91};
    summary.selfValues.taxableAtRetirement = 125000.5;
    summary.path = "/home/j/plan.bvp";
    summary.savedMonth = 3;
    summary.savedDay = 7;
    summary.savedYear = 2026;
    CSummaryLibrarySink sink;
    WritePlanSummary(summary, sink);

    const std::string file = folder / "config/mox/oprof32.ini";
    EXPECT_EQ(GetPrivateProfileString("MOX", "name1", "", file), "Jeanne");
    EXPECT_EQ(GetPrivateProfileString("MOX", "self_taxable_retirement", "", file), "125000.5");
    // Month 3 and day 7 are padded to two digits.
    EXPECT_EQ(GetPrivateProfileString("MOX", "date_saved", "", file), "2026-03-07");
    // No spouse was filled in above, and the key is still written, as FALSE.
    EXPECT_EQ(GetPrivateProfileString("MOX", "spouse_included", "", file), "FALSE");
    EXPECT_EQ(GetPrivateProfileString("MOX", "Plan_Status", "", file), "Your Plan is Working!");

    // A variable that was unset before is removed again, since an empty value is not the same as
    // none.
    if (previous)
        setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
