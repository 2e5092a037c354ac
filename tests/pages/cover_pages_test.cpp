// The covers in the notebook: the front cover's rings, pictures and open
// button (which opens the first section), with and without the front
// picture; the back cover with and without its picture, and its Back.

#include "pages/cover_pages.h"

#include <gtest/gtest.h>

#include "pages/bitmap_page.h"
#include "platform/win/dialog.h"
#include "tests/pages/cover_faces_placement.h"
#include "tests/pages/pages_notebook_fixture.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/style_services.h"
#include "toolkit/controls/toolkit_resources.h"

namespace {

constexpr COLORREF kHoleGrey = RGB(128, 128, 128);
constexpr COLORREF kFrameGrey = RGB(192, 192, 192);

class Covers : public PagesNotebookTest {
protected:
    RECT ClientOf(HWND window) const {
        RECT r{};
        ::GetClientRect(window, &r);
        return r;
    }
    // The rings down the cover: runs of the holes' grey, as tall as a hole
    // (2h + 5 = 29 pixels), in the column just left of the notebook page's
    // edge, where the ring picture is clear; the frame's dark bottom edge,
    // of the same grey, is one pixel tall.
    int CountRings(HWND cover) const {
        POINT column{book->GetPageRect().left - 1, 0};
        ::MapWindowPoints(book->m_hWnd, cover, &column, 1);
        int rings = 0;
        int run = 0;
        const RECT r = ClientOf(cover);
        for (int y = r.top; y <= r.bottom; ++y) {
            if (y < r.bottom && (GetWindowPicturePixel(cover, column.x, y) & 0xFFFFFF) == kHoleGrey) {
                ++run;
                continue;
            }
            if (run == 29) ++rings;
            run = 0;
        }
        return rings;
    }
    // The rectangle of a template's place, in pixels of the dialog.
    static RECT TemplatePlace(HWND dialog, RECT units) {
        ::MapDialogRect(dialog, &units);
        return units;
    }
};

TEST_F(Covers, FrontCoverShowsRingsPicturesAndOpensTheFirstSection) {
    struct Case {
        bool frontPicture;
        const char* picture;
        const char* why;
    };
    const Case cases[] = {
        {true, "3053.png", "the shipped front picture, the open button beside it"},
        {false, "3053_without_front_picture.png", "no front picture: the open button keeps its template place"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(folder / "coverfrt.bmp");
        if (c.frontPicture) ShipPicture("coverfrt.bmp");
        OpenNotebook();
        auto* cover = dynamic_cast<CCoverFrontDlg*>(book->GetCurrentWindow());
        ASSERT_NE(cover, nullptr);
        PaintNow(frame.m_hWnd);
        EXPECT_TRUE(SaveWindowPng(cover->m_hWnd, Picture(c.picture)));

        // Rings: (frame height - 2 Vy(7) + 9) / (2h + 14), h = 12 for the
        // drawn ring: the cover is 271 units of font 3 less the notebook's
        // margins, worked out from its height.
        const RECT client = ClientOf(cover->m_hWnd);
        const int frameHeight = client.bottom - client.top - 1;
        const int expected = (frameHeight - 2 * DlgUnitsToPixelsY(7, 3) + 9) / (2 * 12 + 14);
        EXPECT_GE(expected, 8);
        EXPECT_EQ(CountRings(cover->m_hWnd), expected);

        // The band, the plate and (when shipped) the front picture, left to
        // right at 12, 32 and 80 % of the free width.
        EXPECT_LT(cover->m_bandRect.left, cover->m_plateRect.left);
        EXPECT_EQ(cover->HasFrontPicture(), c.frontPicture);
        const RECT button = RectInWindow(cover->m_hWnd, ::GetDlgItem(cover->m_hWnd, kOpenButtonId));
        EXPECT_EQ(button.right - button.left, 40) << "sized to its picture";
        if (c.frontPicture) {
            EXPECT_LT(cover->m_plateRect.right, cover->m_frontRect.left);
            EXPECT_EQ(button.left, cover->m_frontRect.right + 16);
            EXPECT_EQ((button.top + button.bottom) / 2, (cover->m_frontRect.top + cover->m_frontRect.bottom) / 2);
            // The front picture's sky, blue, where the cloth is dark teal.
            const COLORREF sky =
                GetWindowPicturePixel(cover->m_hWnd, cover->m_frontRect.left + 20, cover->m_frontRect.top + 10);
            EXPECT_GT(GetBValue(sky), 200);
        } else {
            const RECT place = TemplatePlace(cover->m_hWnd, RECT{250, 116, 277, 143});
            EXPECT_EQ(button.left, place.left);
            EXPECT_EQ(button.top, place.top);
        }
        // The open button's gold face.
        const COLORREF face = GetWindowPicturePixel(cover->m_hWnd, button.left + 20, button.top + 8);
        EXPECT_GT(GetRValue(face), 180);
        EXPECT_GT(GetRValue(face), GetBValue(face) + 80);

        DeliverClick(::GetDlgItem(cover->m_hWnd, kOpenButtonId), 20, 20);
        PumpMessages();
        EXPECT_EQ(Where(), (NotebookAt{0, 2, 1})) << "the Introduction's Welcome";
        auto* welcome = dynamic_cast<CBitmapPageDlg*>(book->GetCurrentPageDlg());
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->GetTemplateId(), 8006u);
        PaintNow(frame.m_hWnd);
        EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("welcome_in_notebook.png")));
        CloseNotebook();
    }
}

TEST_F(Covers, BackCoverShowsItsPictureWhenShippedAndGoesBack) {
    struct Case {
        bool backPicture;
        const char* picture;
        const char* why;
    };
    const Case cases[] = {
        {true, "3052.png", "the shipped back picture in the middle"},
        {false, "3052_without_back_picture.png", "no back picture: only frame and rings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(folder / "coverbak.bmp");
        if (c.backPicture) ShipPicture("coverbak.bmp");
        OpenNotebook();
        Key(VK_END);
        Key(VK_NEXT);
        auto* cover = dynamic_cast<CCoverBackDlg*>(book->GetCurrentWindow());
        ASSERT_NE(cover, nullptr);
        PaintNow(frame.m_hWnd);
        EXPECT_TRUE(SaveWindowPng(cover->m_hWnd, Picture(c.picture)));
        EXPECT_EQ(cover->HasBackPicture(), c.backPicture);

        const RECT client = ClientOf(cover->m_hWnd);
        const int midX = (client.left + client.right) / 2, midY = (client.top + client.bottom) / 2;
        const RECT middle{midX - 60, midY - 40, midX + 60, midY + 40};
        const int grey = CountPixelsWhere(cover->m_hWnd, middle, [](COLORREF p) { return p == kFrameGrey; });
        if (c.backPicture) {
            EXPECT_EQ(grey, 0) << "the picture covers the middle";
        } else {
            EXPECT_EQ(grey, 120 * 80) << "the bare frame";
        }
        EXPECT_GT(CountRings(cover->m_hWnd), 0);
        // Loading again keeps the picture the cover holds.
        cover->UpdateData(FALSE);
        EXPECT_EQ(cover->HasBackPicture(), c.backPicture);

        DeliverClick(::GetDlgItem(cover->m_hWnd, kBackCoverButtonId), 5, 5);
        PumpMessages();
        EXPECT_EQ(Where().section, 11) << "Back opens the last section offered, the Action Plan";
        CloseNotebook();
    }
}

// The co-branding library, installed for the life of the object.
class CPartnerLibrary : public CStyleServices {
public:
    explicit CPartnerLibrary(HINSTANCE module) : m_module(module) { SetStyleServices(this); }
    ~CPartnerLibrary() override { SetStyleServices(nullptr); }
    CPartnerLibrary(const CPartnerLibrary&) = delete;
    CPartnerLibrary& operator=(const CPartnerLibrary&) = delete;
    HINSTANCE GetPartnerInstHdl() const override { return m_module; }

private:
    HINSTANCE m_module;
};

TEST_F(Covers, OpenButtonWearsThePartnersPairWhenItsLibraryHoldsBoth) {
    static const std::vector<std::uint8_t> red = MakeBmp32(30, 30, [](int, int) { return 0xFFE01010u; });
    static const std::vector<std::uint8_t> dark = MakeBmp32(30, 30, [](int, int) { return 0xFF601010u; });
    std::string error;
    static const HINSTANCE partnerModule = CreateResourceModule(
        "cobrand32",
        "BITMAP \"\\\"PARTNER_OPEN\\\"\" \"open.bmp\"\nBITMAP \"\\\"PARTNER_PRESSED\\\"\" \"pressed.bmp\"\n",
        {EmbeddedFile{"open.bmp", red.data(), red.size()}, EmbeddedFile{"pressed.bmp", dark.data(), dark.size()}},
        &error);
    ASSERT_NE(partnerModule, nullptr) << error;
    const CPartnerLibrary library(partnerModule);
    struct Case {
        const char* pressed;
        int width;
        bool partnerRed;
        const char* why;
    };
    const Case cases[] = {
        {"PARTNER_PRESSED", 30, true, "both pictures in the partner's library"},
        {"NO_SUCH_PICTURE", 40, false, "one missing: the program's own pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const CCoverFacesPlacement partner("PARTNER_OPEN", c.pressed);
        OpenNotebook();
        auto* cover = dynamic_cast<CCoverFrontDlg*>(book->GetCurrentWindow());
        ASSERT_NE(cover, nullptr);
        PaintNow(frame.m_hWnd);
        const HWND button = ::GetDlgItem(cover->m_hWnd, kOpenButtonId);
        RECT r{};
        ::GetClientRect(button, &r);
        EXPECT_EQ(r.right - r.left, c.width);
        const COLORREF face = GetWindowPicturePixel(button, 15, 8) & 0xFFFFFF;
        EXPECT_EQ(face == RGB(0xE0, 0x10, 0x10), c.partnerRed);
        CloseNotebook();
    }
}

}  // namespace
