// The shared bitmap resource: one device bitmap while users hold it, made
// again after the last one lets go; its palette by the flags.

#include "toolkit/controls/bitmap_resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/toolkit_resources.h"

namespace {

// 2 x 2, red at the top-left, blue elsewhere; 8 bits with a 2-colour table.
const std::vector<std::uint8_t>& PalettedFile() {
    // The file is built once and kept for the whole run, since TestModule passes on pointers into
    // its bytes. Pixel value 0 is the red entry of the table and 1 the blue one.
    static const auto file =
        MakeBmp8(2, 2, {0xFF0000, 0x0000FF}, [](int x, int y) -> std::uint8_t { return x == 0 && y == 0 ? 0 : 1; });
    return file;
}

// 1 x 1 green, 24 bits: no colour table.
const std::vector<std::uint8_t>& TrueColourFile() {
    static const std::vector<std::uint8_t> file = [] {
        // A BMP file has 14 bytes of file header and 40 of info header; the one row of 3 colour
        // bytes is padded to 4, which makes 58.
        std::vector<std::uint8_t> f(58, 0);
        const std::uint32_t fields[][2] = {{2, 58}, {10, 54}, {14, 40}, {18, 1}, {22, 1}};
        // The fields are copied with memcpy because offsets such as 2 and 10 are not aligned for a
        // 32-bit write.
        for (const auto& [at, value] : fields) std::memcpy(&f[at], &value, 4);
        f[0] = 'B';
        f[1] = 'M';
        f[26] = 1;
        f[28] = 24;
        f[55] = 0xFF;  // blue, green, red
        return f;
    }();
    return file;
}

HINSTANCE TestModule() {
    // The module is made on first use and shared by the tests. Number 500 and the name NAMED lead
    // to the same paletted file, 501 to the one without a colour table.
    static HINSTANCE module = [] {
        const std::vector<EmbeddedFile> files = {
            {"paletted.bmp", PalettedFile().data(), PalettedFile().size()},
            {"true.bmp", TrueColourFile().data(), TrueColourFile().size()},
        };
        std::string error;
        HINSTANCE m = CreateResourceModule("bitmap-resource-tests",
                                           "BITMAP 500 \"paletted.bmp\"\n"
                                           "BITMAP \"NAMED\" \"paletted.bmp\"\n"
                                           "BITMAP 501 \"true.bmp\"\n",
                                           files, &error);
        EXPECT_NE(m, nullptr) << error;
        return m;
    }();
    return module;
}

// GetObjectType gives 0 for a handle that is no longer valid, so this can also be asked about a
// bitmap already deleted.
bool IsLiveBitmap(HBITMAP bitmap) { return bitmap && GetObjectType(bitmap) == OBJ_BITMAP; }

TEST(BitmapResource, OneBitmapWhileUsersHoldIt) {
    HWND frame = MakeHostFrame(40, 40);
    CBitmapResource shared(TestModule(), MAKEINTRESOURCE(500));
    EXPECT_EQ(shared.GetBitmap(), nullptr) << "nothing is made before the first user";

    // Follows the user count through 1, 2, 1 and 0: the first Acquire makes the bitmap, the second
    // returns the same handle, and only the Release that reaches 0 deletes it.
    HBITMAP first = shared.Acquire(frame);
    ASSERT_TRUE(IsLiveBitmap(first));
    EXPECT_EQ(GetBitmapPixel(first, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetBitmapPixel(first, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(shared.Acquire(frame), first) << "the second user shares it";
    EXPECT_EQ(shared.GetUserCount(), 2);

    shared.Release();
    EXPECT_TRUE(IsLiveBitmap(first)) << "one user still holds it";
    shared.Release();
    EXPECT_EQ(shared.GetUserCount(), 0);
    EXPECT_FALSE(IsLiveBitmap(first)) << "the last user deletes it";
    EXPECT_EQ(shared.GetBitmap(), nullptr);
    EXPECT_EQ(shared.GetPalette(), nullptr);

    // The count must stop at 0. If it went to -1, the next user would bring it back to 0 and would
    // hold a bitmap nobody is counted for.
    shared.Release();
    EXPECT_EQ(shared.GetUserCount(), 0) << "a release too many changes nothing";
    EXPECT_TRUE(IsLiveBitmap(shared.Acquire(frame))) << "made again for a new user";
    shared.Release();
    DestroyWindow(frame);
}

// A caller that gets nullptr has not become a user and so must not call Release.
TEST(BitmapResource, FailuresCountNoUser) {
    HWND frame = MakeHostFrame(40, 40);
    CBitmapResource missing(TestModule(), "NOSUCH");
    EXPECT_EQ(missing.Acquire(frame), nullptr);
    EXPECT_EQ(missing.GetUserCount(), 0);

    CBitmapResource noWindow(TestModule(), MAKEINTRESOURCE(500));
    // Acquire starts from a window and AcquireFor from a device context; both refuse null before a
    // user is counted.
    EXPECT_EQ(noWindow.Acquire(nullptr), nullptr) << "no window, no context to make it on";
    EXPECT_EQ(noWindow.AcquireFor(nullptr), nullptr);
    EXPECT_EQ(noWindow.GetUserCount(), 0);
    EXPECT_TRUE(IsLiveBitmap(noWindow.Acquire(frame))) << "a failed attempt does not spoil the next";
    noWindow.Release();
    DestroyWindow(frame);
}

TEST(BitmapResource, KeepsItsOwnCopyOfTheName) {
    std::string name = "NAMED";
    CBitmapResource named(TestModule(), name.c_str(), 1);
    // The new text has the same length, so it overwrites the old characters in place. A resource
    // that had kept only the pointer would now look for XXXXX.
    name = "XXXXX";
    MemoryCanvas canvas(4, 4, RGB(0, 0, 0));
    // Remembered before the bitmap is made, to show that a palette selected for the drawing is
    // taken out of the caller's context again.
    const HGDIOBJ palette = GetCurrentObject(canvas.dc(), OBJ_PAL);
    HBITMAP bitmap = named.AcquireFor(canvas.dc());
    ASSERT_TRUE(IsLiveBitmap(bitmap));
    EXPECT_STREQ(named.GetName(), "NAMED");
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PAL), palette) << "the caller's context is left as it came";
    named.Release();
}

struct PaletteCase {
    const char* why;
    UINT id;
    BOOL makePalette;
    BOOL keepPalette;
    UINT entries;  // of the kept palette; 0: none kept
};

TEST(BitmapResource, KeepsAPaletteOnlyWhenAskedAndThereIsATable) {
    // A palette is left only when it is both made and kept and the file has a colour table. The
    // first case gives 2 entries, one for each colour of the table.
    const PaletteCase cases[] = {
        {"made and kept", 500, 1, 1, 2},
        {"made for the drawing, then deleted", 500, 1, 0, 0},
        {"not made", 500, 0, 1, 0},
        {"no colour table", 501, 1, 1, 0},
    };
    HWND frame = MakeHostFrame(40, 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CBitmapResource resource(TestModule(), MAKEINTRESOURCE(c.id), 0, c.makePalette, 0, c.keepPalette);
        ASSERT_TRUE(IsLiveBitmap(resource.Acquire(frame)));
        HPALETTE palette = resource.GetPalette();
        EXPECT_EQ(palette != nullptr, c.entries > 0);
        if (palette) {
            // There is room for 4 entries, and the call returns how many it found, so a palette
            // with more than the table's 2 colours would be noticed.
            PALETTEENTRY entries[4];
            EXPECT_EQ(GetPaletteEntries(palette, 0, 4, entries), c.entries);
            EXPECT_EQ(entries[0].peRed, 255);
            EXPECT_EQ(entries[1].peBlue, 255);
        }
        EXPECT_EQ(resource.MakePalette(), nullptr) << "the resource is let go once the bitmap is made";
        // Each pass gives back its one user before the resource goes out of scope; the window is
        // shared by all cases and destroyed after the loop.
        resource.Release();
    }
    DestroyWindow(frame);
}

}  // namespace
