// Resource modules from scripts, strings, bitmaps and icons by id or name,
// raw resources, the font table and global memory.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/device_context.h"
#include "platform/win/font_faces.h"
#include "platform/win/global_memory.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace resources_test {

// A 24-bit .BMP file of one colour with a differently coloured top-left pixel.
std::vector<unsigned char> BmpFile(int width, int height, COLORREF fill, COLORREF corner) {
    // Rows in a .BMP file are padded to a multiple of four bytes: at width 5 the 15 colour bytes
    // take (15 + 3) / 4 * 4 = 16, at width 4 the 12 bytes need no padding.
    const int stride = (width * 3 + 3) / 4 * 4;
    // The pixels start at byte 54, after the 14-byte file header and the 40-byte info header.
    const int size = 54 + stride * height;
    std::vector<unsigned char> f(static_cast<size_t>(size), 0);
    // The 32-bit header fields lie at offsets that are no multiple of four, so each is copied as
    // bytes and not stored through an integer pointer. The bytes go in the machine's own order,
    // which is the format's order on a little-endian machine.
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(&f[static_cast<size_t>(at)], &v, 4); };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<std::uint32_t>(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A positive height means that the bottom row comes first; the loop below relies on this when
    // it places the corner pixel.
    put32(22, static_cast<std::uint32_t>(height));
    // One plane and 24 bits a pixel. Both fields are two bytes wide, and their high bytes keep the
    // zero the vector was filled with, as does the compression field, where zero stands for plain
    // pixels.
    f[26] = 1;
    f[28] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = (x == 0 && y == height - 1) ? corner : fill;  // rows are stored bottom-up
            unsigned char* p = &f[static_cast<size_t>(54 + y * stride + x * 3)];
            // The format stores blue first, while a COLORREF has red in its low byte, so the
            // channels are written one by one.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    return f;
}

// The file names are looked up among the embedded files that SetUp passes along with the script,
// so both sides must agree. The numbers and names are the ones the tests below ask for, and the
// text "#30100" of the second control refers to the ICON statement.
const char* const kScript = R"(// resources of a test module
STRING 30001 "Cannot find the runtime file %1."
STRING 30002 "Québec"
BITMAP 214 "check.bmp"
BITMAP "PARTNERLOGO" "logo.bmp"
ICON 30100 "icon.bmp"
CURSOR 30150 "icon.bmp" 16 16
DATA "HTML_RESOURCE" "HOME" "page.html"
DIALOG 300 0 0 100 50 "Test"
  CONTROL "OK" 1 "BUTTON" BS_DEFPUSHBUTTON|WS_TABSTOP 10 10 40 14
  CONTROL "#30100" 5 "STATIC" SS_ICON 60 10 0 0
END
)";

// GoogleTest makes a new fixture object for each test, so every test builds its own pictures and
// its own module from kScript.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Width and height differ, so a mix-up of the two would show, and the red corner on blue
        // tells a picture that is upside down or has red and blue exchanged.
        check_ = BmpFile(4, 3, RGB(0, 0, 255), RGB(255, 0, 0));
        logo_ = BmpFile(2, 2, RGB(0, 255, 0), RGB(0, 255, 0));
        icon_ = BmpFile(32, 32, RGB(255, 255, 0), RGB(255, 255, 0));
        // Each entry carries a pointer and a length into bytes that the fixture owns or that are
        // static, so they outlast the call that makes the module. The length of the page leaves
        // out the terminating null.
        const std::vector<EmbeddedFile> files = {
            {"check.bmp", check_.data(), check_.size()},
            {"logo.bmp", logo_.data(), logo_.size()},
            {"icon.bmp", icon_.data(), icon_.size()},
            {"page.html", reinterpret_cast<const unsigned char*>(kPage), std::strlen(kPage)},
        };
        std::string error;
        module_ = CreateResourceModule("test", kScript, files, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use module_
        // without checking it.
        ASSERT_NE(module_, nullptr) << error;
    }

    static constexpr const char* kPage = "<html></html>";
    std::vector<unsigned char> check_, logo_, icon_;
    HINSTANCE module_ = nullptr;
};

TEST_F(ResourcesTest, StringsAreFoundByIdAndCutToTheBuffer) {
    char buffer[64];
    // The result counts the characters copied without the terminating null: the text is 32 bytes
    // long.
    EXPECT_EQ(LoadString(module_, 30001, buffer, sizeof buffer), 32);
    EXPECT_STREQ(buffer, "Cannot find the runtime file %1.");
    // Four bytes leave room for three and the null. "Qu" takes two, and "é" needs two more in
    // UTF-8, so the text is cut before it and not in its middle.
    EXPECT_EQ(LoadString(module_, 30002, buffer, 4), 2) << "\"é\" does not fit in the last byte";
    EXPECT_STREQ(buffer, "Qu");
    // An unknown id also empties the buffer, which still held "Qu" from the call before.
    EXPECT_EQ(LoadString(module_, 12345, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST_F(ResourcesTest, BitmapsLoadByIdOrQuotedName) {
    HBITMAP byId = LoadBitmap(module_, MAKEINTRESOURCE(214));
    ASSERT_NE(byId, nullptr);
    BITMAP bm;
    ASSERT_EQ(GetObject(byId, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 3);
    // The corner is in the last row of the file but at y = 0 here, since pixel coordinates count
    // from the top.
    EXPECT_EQ(GetBitmapPixel(byId, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetBitmapPixel(byId, 1, 0), RGB(0, 0, 255));
    HBITMAP byName = LoadBitmap(module_, "partnerlogo");
    EXPECT_NE(byName, nullptr) << "names match without regard to case";
    EXPECT_NE(LoadBitmap(module_, "#214"), nullptr) << "\"#214\" names id 214";
    EXPECT_EQ(LoadBitmap(module_, "MISSING"), nullptr);
    DeleteObject(byId);
    DeleteObject(byName);
}

TEST_F(ResourcesTest, ABitmapResourceHoldsThePackedBitmap) {
    HRSRC found = FindResource(module_, MAKEINTRESOURCE(214), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    // The resource is the file without its 14-byte file header: 54 + 3 rows of 12 bytes are 90 in
    // the file and 76 here.
    EXPECT_EQ(SizeofResource(module_, found), check_.size() - 14);
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module_, found)));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 40) << "starts with the 40-byte header";
    // The call takes the name first and the type second, the reverse of the DATA statement in the
    // script.
    HRSRC page = FindResource(module_, "HOME", "HTML_RESOURCE");
    ASSERT_NE(page, nullptr);
    // The string is built with the resource's own size, so a stray terminating null counted into
    // it would make the comparison fail.
    EXPECT_EQ(
        std::string(static_cast<const char*>(LockResource(LoadResource(module_, page))), SizeofResource(module_, page)),
        kPage);
    EXPECT_EQ(FindResource(module_, "HOME", RT_BITMAP), nullptr) << "types are kept apart";
}

TEST_F(ResourcesTest, IconsAndDialogTemplatesAreResourcesToo) {
    HICON icon = LoadIcon(module_, MAKEINTRESOURCE(30100));
    ASSERT_NE(icon, nullptr);
    SIZE size;
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 32);
    DestroyIcon(icon);
    HCURSOR cursor = LoadCursor(module_, MAKEINTRESOURCE(30150));
    EXPECT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursor(module_, MAKEINTRESOURCE(30151)), nullptr);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_FALSE(DestroyCursor(cursor)) << "a cursor is freed once";
    EXPECT_FALSE(DestroyCursor(LoadCursor(nullptr, IDC_ARROW))) << "the standard shapes stay";
    const DialogTemplate* d = FindDialogTemplate(module_, MAKEINTRESOURCE(300));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "Test");
    // Fatal, because the next line indexes the items.
    ASSERT_EQ(d->items.size(), 2u);
    EXPECT_EQ(d->items[0].className, "BUTTON");

    HWND dialog = CreateDialogParam(module_, MAKEINTRESOURCE(300), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    HWND picture = GetDlgItem(dialog, 5);
    EXPECT_NE(SendMessage(picture, STM_GETICON, 0, 0), 0) << "\"#30100\" names the icon resource";
    RECT r;
    GetClientRect(picture, &r);
    // The script gives this control a size of 0 by 0, so the 32 can come from nothing but the
    // picture.
    EXPECT_EQ(r.right, 32) << "an icon static takes the icon's size";
    EXPECT_EQ(GetWindowPicturePixel(picture, 5, 5), RGB(255, 255, 0));
    DestroyWindow(dialog);
}

// A picture file turned into a PNG file keeps its size and its pixels, and
// reads back as a picture itself; what is no picture gives nothing.
TEST(Resources, PictureFilesConvertToPng) {
    // At width 5 each row carries one byte of padding, which the conversion must skip to keep the
    // later rows in place.
    const std::vector<unsigned char> bmp = BmpFile(5, 3, RGB(0, 128, 255), RGB(255, 0, 0));
    const std::vector<unsigned char> png = ConvertPictureToPng(bmp);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(ConvertPictureToPng(png), png) << "a PNG file reads back and writes the same";

    // The pixels are checked by way of an icon: it is made from the PNG bytes and drawn at its own
    // size of 5 by 3, so no scaling blurs the colours.
    HICON icon = CreateIconFromFileData(png.data(), png.size());
    ASSERT_NE(icon, nullptr);
    SIZE size;
    ASSERT_TRUE(GetIconSize(icon, &size));
    EXPECT_EQ(size.cx, 5);
    EXPECT_EQ(size.cy, 3);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 5, 3);
    HGDIOBJ old = SelectObject(memory, canvas);
    DrawIconEx(memory, 0, 0, icon, 5, 3, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 0, 0)) << "the corner";
    EXPECT_EQ(GetPixel(memory, 4, 2), RGB(0, 128, 255)) << "the fill";
    // The old bitmap goes back first, because a bitmap should not be deleted while a device
    // context has it selected.
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DestroyIcon(icon);

    const std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    EXPECT_TRUE(ConvertPictureToPng(gif).empty()) << "only BMP and PNG files are pictures here";
    EXPECT_TRUE(ConvertPictureToPng({}).empty());
}

struct BadScript {
    const char* script;
    const char* why;
};

TEST(Resources, MalformedScriptsAreRefusedWithTheirLine) {
    // The first case has a good statement ahead of the bad one, so it also shows that one bad line
    // refuses the whole script. The files list stays empty for all four, which is what makes
    // "absent.bmp" missing.
    const BadScript cases[] = {
        {"STRING 1 \"ok\"\nPICTURE 2 \"x\"", "unknown statement"},
        {"BITMAP 5 \"absent.bmp\"", "missing file"},
        {"STRING x \"text\"", "id is not a number"},
        {"STRING 1 \"open", "unterminated text"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.why);
        std::string error;
        EXPECT_EQ(CreateResourceModule("bad", c.script, {}, &error), nullptr);
        EXPECT_NE(error.find("line"), std::string::npos) << error;
    }
    std::string error;
    const unsigned char text[] = "not a bitmap at all, just words";
    // Here the file is found under its name, but its content is no bitmap.
    EXPECT_EQ(CreateResourceModule("bad", "BITMAP 1 \"x.bmp\"", {{"x.bmp", text, sizeof text}}, &error), nullptr);
}

// "#" and digits name a number; more digits than any number holds are a
// name like another, not a failure of the whole module.
TEST(Resources, NamesWithTooManyDigitsStayNames) {
    const unsigned char text[] = "note";
    std::string error;
    // Twenty nines exceed the largest unsigned 64-bit number, 18446744073709551615, so a plain
    // conversion of the digits would overflow.
    HINSTANCE module = CreateResourceModule("digits", "DATA \"TEXT\" #99999999999999999999 \"n.txt\"\n",
                                            {{"n.txt", text, sizeof text}}, &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_NE(FindResource(module, "#99999999999999999999", "TEXT"), nullptr);
    EXPECT_EQ(FindResource(module, "#7", "TEXT"), nullptr);
}

TEST(FontFaces, WindowsFacesMapToTheInstalledFonts) {
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"helv", "Liberation Sans"},
        {"Small Fonts", "DejaVu Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Wingdings", "Liberation Sans"},
    };
    for (const Case& c : cases) EXPECT_EQ(InstalledFamilyForFace(c.face), c.family) << c.face;
}

TEST(GlobalMemory, BlocksAreZeroedAndHandlesChecked) {
    // Counted first and compared by difference, so that blocks held from elsewhere do not matter.
    const std::size_t blocks = GlobalBlockCount();
    HGLOBAL block = GlobalAlloc(GHND, 100);
    EXPECT_EQ(GlobalBlockCount(), blocks + 1);
    ASSERT_NE(block, nullptr);
    auto* p = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[99], 0);
    EXPECT_EQ(GlobalHandle(p), block);
    EXPECT_EQ(GlobalSize(block), 100u);
    // FALSE is the success answer here: the one lock is gone and the count is back at zero.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
    // The pointer serves as a mere value to look up; its memory is not read after the free.
    EXPECT_EQ(GlobalHandle(p), nullptr) << "a freed block is found no more";
    EXPECT_EQ(GlobalLock(block), nullptr) << "a freed handle is refused";
    // GlobalFree answers null on success and the handle itself on failure. The second free must
    // fail and leave the count as the first one left it.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalBlockCount(), blocks);
    EXPECT_EQ(GlobalAlloc(GHND, 0), nullptr);
}

}  // namespace resources_test

// Declared between the two namespace blocks because the function belongs to the global namespace;
// inside resources_test the declaration would name another function.
HINSTANCE SampleResources();  // made by the resource compiler from data/sample.rc

namespace resources_test {

TEST(ResourceCompiler, EmbedsTheScriptAndItsFiles) {
    HINSTANCE module = SampleResources();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(SampleResources(), module) << "made once";
    std::string text;
    ASSERT_TRUE(LoadStringText(module, 30010, &text));
    EXPECT_EQ(text, "Plan saved.");
    HRSRC note = FindResource(module, "NOTE", "TEXT");
    ASSERT_NE(note, nullptr);
    // The comparison includes the newline that ends the file, and the explicit size shows that
    // nothing is added after it.
    EXPECT_EQ(
        std::string(static_cast<const char*>(LockResource(LoadResource(module, note))), SizeofResource(module, note)),
        "embedded at build time\n");
    ASSERT_NE(FindDialogTemplate(module, MAKEINTRESOURCE(400)), nullptr);
}

}  // namespace resources_test
