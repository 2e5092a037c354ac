// The About box (product name, memory figures, the partner's icon) and the
// rising credits, ticked by hand.

#include "shell/about_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/win/dialog.h"
#include "platform/win/global_memory.h"
#include "shell/credits_dialog.h"
#include "tests/shell/shell_ui_fixture.h"

namespace {

using AboutBox = ShellUiTest;

// Ranges rather than one exact shade, so neighbouring tones count too: red below 60, green below
// 90 and blue above 100. Black fails on blue and white on red. IsRed wants red above 200, so no
// pixel can pass both tests.
bool IsNavy(COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 90 && GetBValue(c) > 100; }
bool IsRed(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }

// Made-up memory figures are installed before the dialog is created, so the texts can be compared
// exactly on any machine.
TEST_F(AboutBox, NamesTheProductAndTheFreeMemoryAndKeepsTheProgramsIcon) {
    MEMORYSTATUS memory;
    // The fields are in bytes and the box shows KB: 2048 * 1024 / 1024 gives "2,048 KB", and 1536
    // * 1024 * 1024 / 1024 = 1,572,864 gives the second figure.
    memory.dwAvailPhys = 2048u * 1024u;
    memory.dwAvailPageFile = 1536u * 1024u * 1024u;
    SetMemoryStatusForTest(&memory);
    CAboutDlg about;
    ASSERT_TRUE(about.Create(kAboutTemplate, nullptr));
    SavePicture(about.GetSafeHwnd(), kAboutTemplate);
    const HWND d = about.GetSafeHwnd();
    EXPECT_EQ(about.GetWindowText(), std::string("About ") + kProductName);
    EXPECT_EQ(GetDlgItemString(d, kAboutProductNameId), kProductName);
    EXPECT_EQ(GetDlgItemString(d, kAboutPhysicalMemoryId), "2,048 KB");
    EXPECT_EQ(GetDlgItemString(d, kAboutPageFileId), "1,572,864 KB");
    // The second figure is the swap space: Linux has no page file.
    bool swapLabel = false;
    // The label is looked for by its text among the dialog's direct children. One match is enough
    // for swapLabel, while the old wording must be absent from them all.
    for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const std::string label = GetWindowTextString(c);
        EXPECT_EQ(label.find("Page File"), std::string::npos);
        swapLabel = swapLabel || label == "Available Swap Space:";
    }
    EXPECT_TRUE(swapLabel);
    EXPECT_FALSE(GetDlgItemString(d, kAboutVersionId).empty());
    // No partner library: the template's own icon, the program's.
    EXPECT_NE(SendDlgItemMessage(d, kAboutIconId, STM_GETICON, 0, 0), 0);
    // An icon handle alone would not show that anything was painted, so the navy pixels are
    // counted as well.
    EXPECT_GT(CountIn(GetDlgItem(d, kAboutIconId), IsNavy), 200);
    EXPECT_GT(CountIn(GetDlgItem(d, kAboutProductNameId), [](COLORREF c) { return c == RGB(0, 0, 0); }), 20)
        << "the product's name is drawn";
    about.DestroyWindow();
    // Undoes the call above before memory, whose address it was given, goes out of scope.
    SetMemoryStatusForTest(nullptr);
}

TEST_F(AboutBox, ShowsThePartnersIconWhenItsLibraryHasOne) {
    // Static, so the bytes outlive the test: the embedded file is handed a pointer and a size, not
    // the vector. The colour's channels are 0xE0, 0x10 and 0x10, that is 224, 16 and 16, which
    // IsRed accepts.
    static const std::vector<std::uint8_t> red =
        MakeBmp32(32, 32, [](int, int) -> std::uint32_t { return 0xFFE01010u; });
    std::string error;
    // The partner's library is built in memory and must be in place before the dialog is created.
    styles.partnerModule = CreateResourceModule("partner", "ICON 101 \"red.bmp\"\n",
                                                {EmbeddedFile{"red.bmp", red.data(), red.size()}}, &error);
    ASSERT_NE(styles.partnerModule, nullptr) << error;
    CAboutDlg about;
    ASSERT_TRUE(about.Create(kAboutTemplate, nullptr));
    ::ShowWindow(about.GetSafeHwnd(), SW_SHOW);
    PaintNow(about.GetSafeHwnd());
    HWND icon = GetDlgItem(about.GetSafeHwnd(), kAboutIconId);
    // The picture is solid red, 32 x 32 = 1,024 pixels, so 500 asks for about half of it. No navy
    // at all then shows that the program's icon was replaced, not drawn over.
    EXPECT_GT(CountIn(icon, IsRed), 500);
    EXPECT_EQ(CountIn(icon, IsNavy), 0);
    about.DestroyWindow();
}

class Credits : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        credits = std::make_unique<CCreditsDlg>();
        ASSERT_TRUE(credits->Create(kCreditsTemplate, nullptr));
        // A test counting ticks drives them itself: on a loaded machine the
        // real 20 ms timer would slip ticks in while the window is painted.
        if (DrivenByHand()) KillTimer(credits->GetSafeHwnd(), kCreditsTimerId);
        ::ShowWindow(credits->GetSafeHwnd(), SW_SHOW);
        PaintNow(credits->GetSafeHwnd());
    }
    void TearDown() override {
        // A test may have closed the window itself, so the handle is checked first. The dialog
        // goes before the base fixture is torn down, the reverse of SetUp.
        if (credits->GetSafeHwnd()) credits->DestroyWindow();
        credits.reset();
        ShellUiTest::TearDown();
    }
    // Ticks until the next line of the table is taken; how many it took.
    int TicksToNextLine() {
        // The count includes the tick that takes the line. The limit of 1,000 ends the loop if the
        // table stops advancing, as it does once a picture is missing.
        const int next = credits->GetNextLine();
        int ticks = 0;
        while (credits->GetNextLine() == next && ticks < 1000) {
            credits->OnTimer(kCreditsTimerId);
            ++ticks;
        }
        return ticks;
    }
    // SetUp asks this. GoogleTest calls SetUp after the whole fixture is constructed, so an
    // override in a derived fixture is the one that answers.
    virtual bool DrivenByHand() const { return false; }
    std::unique_ptr<CCreditsDlg> credits;
};

class CreditsByHand : public Credits {
protected:
    bool DrivenByHand() const override { return true; }
};

// Each call below returns the ticks spent on the line already showing, and GetCurrentText then
// names the line just taken.
TEST_F(CreditsByHand, EachLineStaysAsManyTicksAsItsHeightAndTheTableLoops) {
    EXPECT_TRUE(credits->IsTimerRunning());
    EXPECT_EQ(TicksToNextLine(), 15) << "the first line after the opening line's height";
    EXPECT_EQ(credits->GetCurrentText(), "Credits");
    EXPECT_EQ(credits->GetLineHeight(), 17);
    EXPECT_EQ(TicksToNextLine(), 17) << "a heading takes 17 ticks";
    EXPECT_EQ(TicksToNextLine(), 15) << "a blank line 15";
    EXPECT_EQ(credits->GetCurrentText(), "CREDITS_LOGO") << "a picture line";
    // The picture rises whole (48 pixels, the first with the tick that took
    // it) before the next line's count starts.
    EXPECT_EQ(TicksToNextLine(), 47 + 15);
    // Through the rest of the table: after line 62 comes line 0 again.
    int lines = 0;
    while (credits->GetNextLine() != 0 && lines++ < kCreditsLineCount) TicksToNextLine();
    // Four lines were taken before the loop: the heading, the blank, the picture and the one after
    // it. When the next line is 0 the && stops before lines++, so lines is exactly the number of
    // passes.
    EXPECT_EQ(lines, kCreditsLineCount - 4);
    TicksToNextLine();
    EXPECT_EQ(credits->GetCurrentText(), "Credits");
}

TEST_F(Credits, AfterAHundredTicksTheFieldIsBlackWithACyanHeading) {
    // The real timer still runs in this fixture and may add ticks of its own, so the checks below
    // ask for a colour and a minimum count, not for exact positions.
    for (int i = 0; i < 100; ++i) credits->OnTimer(kCreditsTimerId);
    SavePicture(credits->GetSafeHwnd(), kCreditsTemplate);
    const HWND d = credits->GetSafeHwnd();
    RECT area{};
    GetWindowRect(GetDlgItem(d, kCreditsAreaId), &area);
    // ScreenToClient converts one point at a time. A RECT is laid out as two POINTs, so the first
    // call converts left and top, the second right and bottom.
    ScreenToClient(d, reinterpret_cast<POINT*>(&area));
    ScreenToClient(d, reinterpret_cast<POINT*>(&area) + 1);
    EXPECT_EQ(GetWindowPicturePixel(d, area.left + 2, area.bottom - 2), RGB(0, 0, 0)) << "the black field";
    int cyan = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (GetWindowPicturePixel(d, x, y) == RGB(0, 255, 255)) ++cyan;
    EXPECT_GT(cyan, 20) << "the heading";
}

TEST_F(Credits, AMissingPictureStopsTheTimerAndNamesIt) {
    // Swapped after SetUp has created the dialog, so the template was still found and it is the
    // picture that cannot be loaded. The picture is the third line taken, hence three calls.
    AfxSetResourceHandle(CreateToolkitResourceModule("toolkit only"));
    TicksToNextLine();
    TicksToNextLine();
    TicksToNextLine();
    EXPECT_FALSE(credits->IsTimerRunning());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("\"CREDITS_LOGO\""), std::string::npos) << boxes[0].text;
}

TEST_F(Credits, NoTickArrivesAfterOk) {
    // Sent, not posted: the OK handler has finished when this returns, so the timer can be checked
    // at once.
    credits->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(credits->IsTimerRunning());
    const int next = credits->GetNextLine();
    PumpMessagesFor(200);
    EXPECT_EQ(credits->GetNextLine(), next);
}

}  // namespace
