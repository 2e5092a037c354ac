// The Web Links page: the rows its partner links fill, their pictures and
// texts, the focus on the first link, and clicks that reach the desktop's
// open action only with a checked web address.

#include "import/web_dlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "import/import_resources.h"
#include "interview/interview_resources.h"
#include "platform/win/input.h"
#include "platform/win/shell_open.h"
#include "tests/import/model/web_links_partner.h"
#include "tests/shell/shell_ui_fixture.h"

namespace web_dlg_test {

constexpr COLORREF kFaceColour = RGB(240, 120, 0);

// A bitmap file of one colour, as a partner's link picture.
void WriteBitmap(const std::string& path, int width, int height, COLORREF colour) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 100 takes 300 bytes and needs
    // no padding, while a width of 10 takes 30 and is rounded up to 32.
    const int rowBytes = (width * 3 + 3) & ~3;
    const uint32_t pixels = static_cast<uint32_t>(rowBytes * height);
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. The
    // vector starts zeroed, so the header fields not put below, the compression among them, and
    // the row padding are already right.
    std::vector<uint8_t> bytes(54 + pixels);
    // Stores a number lowest byte first, as the bitmap format wants, whatever the byte order or
    // alignment of the host.
    const auto put = [&](size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    // A positive height means the rows are stored bottom up, which makes no difference to a
    // picture of one colour.
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, pixels, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * rowBytes + x * 3);
            bytes[at] = GetBValue(colour);
            bytes[at + 1] = GetGValue(colour);
            bytes[at + 2] = GetRValue(colour);
        }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a page is made that reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Text and button ids interleave, two apart for each slot. Slots count from 0, so slot 2 is the
// third row.
int TextId(int slot) { return kWebLinkFirstTextId + 2 * slot; }
int ButtonId(int slot) { return kWebLinkFirstButtonId + 2 * slot; }

class WebLinksPage : public ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        std::string error;
        // Built by the first test and kept for the later ones, since a static local is initialised
        // only once in the process.
        static const HINSTANCE module = ImportProgramModule(&error);
        ASSERT_NE(module, nullptr) << error;
        SetProgramModule(module);
        AfxSetResourceHandle(module);
        host = MakeHostFrame(640, 480);
        // Records each address instead of opening it, and answers TRUE as a successful open would.
        // The hook holds this fixture's pointer, so TearDown has to put the previous one back
        // before the fixture goes.
        previousOpen = SetShellOpenHook([this](const std::string& address) {
            opened.push_back(address);
            return TRUE;
        });
    }
    void TearDown() override {
        SetShellOpenHook(std::move(previousOpen));
        // SetUp can stop at its assertion before the host is made, which leaves this null.
        if (host) ::DestroyWindow(host);
        ShellUiTest::TearDown();
    }
    static HINSTANCE ImportProgramModule(std::string* error) {
        std::vector<EmbeddedFile> files = ShellResourceFiles();
        for (const auto* more : {&InterviewResourceFiles(), &ImportResourceFiles(), &ToolkitResourceFiles()})
            files.insert(files.end(), more->begin(), more->end());
        return CreateResourceModule(
            "mox", ShellResourceScript() + InterviewResourceScript() + ImportResourceScript() + ToolkitResourceScript(),
            files, error);
    }
    // Creates the page inside the host, fits the host to the page's size without moving it, and
    // paints. With a null picture name no image is saved. The assertion on creation leaves only
    // this method, not the test that called it.
    void Show(CWebDlg& page, const char* picture) {
        ASSERT_TRUE(page.CreateSieve(CWnd::FromHandle(host)));
        RECT r{};
        ::GetWindowRect(page.GetSafeHwnd(), &r);
        ::SetWindowPos(host, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        ::ShowWindow(page.GetSafeHwnd(), SW_SHOW);
        PaintNow(page.GetSafeHwnd());
        if (picture) {
            EXPECT_TRUE(SaveWindowPng(page.GetSafeHwnd(), std::string(MOX_TEST_OUTPUT_DIR) + "/" + picture));
        }
    }
    static HWND Item(const CWnd& page, int id) { return ::GetDlgItem(page.GetSafeHwnd(), id); }
    // Lists the slots whose button is visible, checking on the way that each text is visible
    // exactly when its button is. IsWindowVisible also asks the parents, so the page must have
    // gone through Show first.
    static std::vector<int> ShownRows(const CWnd& page) {
        std::vector<int> rows;
        for (int slot = 0; slot < kWebLinkSlotCount; ++slot) {
            const bool button = ::IsWindowVisible(Item(page, ButtonId(slot)));
            EXPECT_EQ(button, ::IsWindowVisible(Item(page, TextId(slot)))) << "a row shows whole, slot " << slot;
            if (button) rows.push_back(slot);
        }
        return rows;
    }

    CWebLinksPartner links;
    HWND host = nullptr;
    ShellOpenHook previousOpen;
    std::vector<std::string> opened;
};

TEST_F(WebLinksPage, ThreeLinksWithAPictureATwoLineTextAndARefusedAddress) {
    links.SetPageOne("3", 3);
    // The doubled backslash puts a backslash and an "n" into the value, not a line break; the page
    // has to turn the pair into one, as the text read back below shows.
    links.values["Page1LinkText2"] = "Rates\\nand fees";
    links.values["Page1Link3"] = "file:///etc/passwd";
    WriteBitmap((folder / "p1link1.bmp").string(), 100, 36, kFaceColour);
    CWebDlg0 page;
    Show(page, "8369.png");

    // Three links leave slot 0 empty, so in this test link n happens to stand in slot n.
    EXPECT_EQ(ShownRows(page), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GetWindowTextString(Item(page, kWebLinksTitleId)), "Web Links ") << "no number on the notebook's page";
    EXPECT_EQ(GetWindowTextString(Item(page, TextId(2))), "Rates\nand fees");
    EXPECT_EQ(::GetFocus(), Item(page, ButtonId(1))) << "the first link's button";
    EXPECT_FALSE(::IsWindowEnabled(Item(page, ButtonId(3)))) << "an address the check refuses";

    // The first button's face is its picture; the second, without one,
    // keeps its caption; the two-line text is drawn on two lines.
    const auto count = [](HWND window, auto test) { return CountIn(window, test); };
    // The picture has 100 x 36 = 3600 pixels; asking for over 500 leaves room for whatever the
    // button draws over or cuts off.
    EXPECT_GT(count(Item(page, ButtonId(1)), [](COLORREF c) { return c == kFaceColour; }), 500);
    EXPECT_EQ(count(Item(page, ButtonId(2)), [](COLORREF c) { return c == kFaceColour; }), 0);
    // The digit follows the row, not the link: this is the second link but the third row, and a
    // lone link in the same slot reads "&3" too.
    EXPECT_EQ(GetWindowTextString(Item(page, ButtonId(2))), "&3");
    const HWND twoLines = Item(page, TextId(2));
    RECT text{};
    ::GetClientRect(twoLines, &text);
    // Counts runs of pixel rows that hold pure black. A run is counted where ink follows a blank
    // row, so blank, ink, ink, blank, ink gives 2. Lines that touched, without a blank row between
    // them, would count as one.
    int inkedRows = 0;
    bool inLine = false;
    for (int y = 0; y < text.bottom; ++y) {
        bool ink = false;
        for (int x = 0; x < text.right && !ink; ++x) ink = GetWindowPicturePixel(twoLines, x, y) == RGB(0, 0, 0);
        if (ink && !inLine) ++inkedRows;
        inLine = ink;
    }
    EXPECT_EQ(inkedRows, 2) << "two lines of text";

    // Sending the command straight to the page gets past the disabled third button, so the address
    // check itself is put to the test. Of these five requests only the first two may reach the
    // hook.
    for (int slot : {1, 2, 3}) page.SendMessage(WM_COMMAND, MAKEWPARAM(ButtonId(slot), BN_CLICKED), 0);
    page.OpenLink(3);
    page.OpenLink(0);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/1", "https://example.org/2"}));
    page.DestroyWindow();
}

TEST_F(WebLinksPage, OneLinkStandsInTheThirdRowAndTooManyFillSix) {
    links.SetPageOne("1", 1);
    CWebDlg0 one;
    Show(one, nullptr);
    EXPECT_EQ(ShownRows(one), std::vector<int>{2});
    EXPECT_EQ(GetWindowTextString(Item(one, ButtonId(2))), "&3");
    EXPECT_EQ(::GetFocus(), Item(one, ButtonId(2)));
    // A mouse click on the button itself, where the other test sends the command to the page.
    DeliverClick(Item(one, ButtonId(2)), 5, 5);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/1"});
    one.DestroyWindow();

    // The partner claims nine links, but the page has only six rows, and all of them must show.
    links.SetPageOne("9", 6);
    CWebDlg0 many;
    Show(many, nullptr);
    EXPECT_EQ(ShownRows(many), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    many.DestroyWindow();

    // Another variant reads its own page and numbers its title.
    links.values = {{"Page2NumLinks", "1"}, {"Page2LinkText1", "Two"}, {"Page2Link1", "https://example.org/two"}};
    CWebDlg2 two;
    Show(two, nullptr);
    EXPECT_EQ(GetWindowTextString(Item(two, kWebLinksTitleId)), "Web Links 2");
    EXPECT_EQ(GetWindowTextString(Item(two, TextId(2))), "Two");
    two.DestroyWindow();
}

}  // namespace web_dlg_test
