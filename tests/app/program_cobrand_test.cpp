// The co-branding library at start-up: the main frame's icon is the
// library's icon 101 when the library lies beside the program, else the
// program's own; without it the program starts as before.

#include <filesystem>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "platform/win/partner_module.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "shell/about_dialog.h"
#include "shell/main_frame.h"
#include "tests/app/program_fixture.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/engines/html_view_control.h"

namespace program_cobrand_test {

class ProgramCobrand : public ProgramTest {
protected:
    void TearDown() override {
        ProgramTest::TearDown();
        // The next test starts without the partner's module.
        RegisterPartnerImage(nullptr, 0, nullptr);
    }
};

// A pixel of an icon drawn at its own size into a memory picture.
COLORREF IconPixel(HICON icon, int x, int y) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    COLORREF pixel = 0;
    {
        const CSelectedObject drawn(memory, picture, CSelectedObject::kOwned);
        DrawIcon(memory, 0, 0, icon);
        pixel = GetPixel(memory, x, y) & 0xFFFFFF;
    }
    DeleteDC(memory);
    return pixel;
}

TEST_F(ProgramCobrand, TheMainFrameShowsTheLibrarysIconWhenItLiesBesideTheProgram) {
    HICON own = LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(kProductIcon));
    ASSERT_NE(own, nullptr);
    const COLORREF ownMiddle = IconPixel(own, 15, 15);
    DestroyIcon(own);
    ASSERT_NE(ownMiddle, RGB(255, 255, 255));

    ASSERT_TRUE(Start()) << "no library beside the program: it starts all the same";
    EXPECT_EQ(GetPartnerModule(), nullptr);
    EXPECT_EQ(C3DHtmlView::ResourceModule(), AfxGetResourceHandle()) << "the HTML views read the program's pages";
    HICON shown = GetWindowIcon(app->GetMainFrame()->m_hWnd);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(IconPixel(shown, 15, 15), ownMiddle) << "the program's own icon";
    Stop();

    fs::copy_file(MOX_COBRAND_LIBRARY, runtime / kPartnerLibraryName);
    ASSERT_TRUE(Start());
    ASSERT_NE(GetPartnerModule(), nullptr);
    EXPECT_EQ(C3DHtmlView::ResourceModule(), GetPartnerModule()) << "the HTML views read the library's pages";
    shown = GetWindowIcon(app->GetMainFrame()->m_hWnd);
    ASSERT_NE(shown, nullptr);
    // The library's white diamond on maroon, where the program's has green bars on navy.
    EXPECT_EQ(IconPixel(shown, 15, 15), RGB(255, 255, 255));
    EXPECT_EQ(IconPixel(shown, 4, 4), RGB(128, 0, 32));
}

}  // namespace program_cobrand_test
