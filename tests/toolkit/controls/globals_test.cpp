/*
 * Checks that the toolkit's globals start up and shut down as a pair, and that the display counts
 * as a colour one. The first test depends on its order: Startup installs the user's regional
 * settings and fills the font table, the first Shutdown empties the table, and the second must
 * leave a font made since then alone.
 */
#include "toolkit/controls/toolkit_globals.h"

#include <gtest/gtest.h>

#include "core/regional.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/toolkit_fonts.h"

namespace {

TEST(ToolkitGlobals, StartsOnceAndShutsDownOnce) {
    CToolkitGlobals& g = ToolkitGlobals();
    CRegionalSettings odd;
    // Signs no user is likely to have, so settings that Startup failed to replace would show.
    odd.decimal = "#";
    odd.dateSeparator = "~";
    SetProgramRegionalSettings(odd);
    g.Startup(kRadioFacesBitmapId, kCheckFacesBitmapId);
    const CRegionalSettings user = ReadUserRegionalSettings();
    EXPECT_EQ(ProgramRegionalSettings().decimal, user.decimal) << "the user's regional settings are installed";
    EXPECT_EQ(ProgramRegionalSettings().dateSeparator, user.dateSeparator);
    EXPECT_EQ(g.m_oldWindows, 0) << "our window system has the 3D look";
    EXPECT_EQ(g.m_colorDisplay, 1) << "true-colour surfaces show pure colours exactly";
    EXPECT_EQ(ToolkitFontTable().GetSize(), kToolkitFontCount);
    EXPECT_EQ(g.m_radioFaces, nullptr) << "a missing face bitmap is tolerated";
    ASSERT_NE(GetToolkitFont(3), nullptr);

    g.Shutdown();
    EXPECT_EQ(ToolkitFontTable().GetSize(), 0) << "fonts freed";

    // Asking for a font after the shut-down makes it afresh.
    HFONT later = GetToolkitFont(0);
    ASSERT_NE(later, nullptr);
    g.Shutdown();
    EXPECT_EQ(GetToolkitFont(0), later) << "a second shut-down does nothing";
}

TEST(ToolkitGlobals, ColourDisplayTest) {
    EXPECT_EQ(GetNearColor(RGB(0, 0, 255)), RGB(0, 0, 255));
    EXPECT_EQ(IsColorDisplay(), 1);
}

}  // namespace
