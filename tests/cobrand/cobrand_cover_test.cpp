// The co-branding libraries end to end on the front cover: the open
// button's faces named by the partner's placement, and the background the
// partner's cover document names through the HTML background notice.

#include <gtest/gtest.h>

#include <string>

#include "pages/cover_pages.h"
#include "tests/cobrand/partner_edition.h"
#include "tests/pages/cover_faces_placement.h"
#include "tests/pages/pages_notebook_fixture.h"
#include "toolkit/engines/html_view_control.h"

namespace cobrand_cover_test {

// Both are compared for exact equality with pixels read back from the window, so a blended or
// dithered shade does not count.
constexpr COLORREF kPartnerOrange = RGB(255, 128, 0);
constexpr COLORREF kPartnerViolet = RGB(128, 64, 192);

// Each test puts its edition and placement in place before OpenCover and closes the notebook while
// both are still in scope.
class CobrandCover : public PagesNotebookTest {
protected:
    // Gives null when the notebook's current page is not the front cover, which the tests must
    // check first. The frame is painted here so that pixels can be read straight away.
    CCoverFrontDlg* OpenCover() {
        OpenNotebook();
        auto* cover = dynamic_cast<CCoverFrontDlg*>(book->GetCurrentWindow());
        if (cover) PaintNow(frame.m_hWnd);
        return cover;
    }
    // The open button's normal face at a pixel inside it.
    COLORREF OpenFace(const CCoverFrontDlg& cover) const {
        // The mask drops the top byte, which RGB() leaves zero, so the result compares equal to a
        // colour constant.
        return GetWindowPicturePixel(::GetDlgItem(cover.m_hWnd, kOpenButtonId), 15, 8) & 0xFFFFFF;
    }
    int CountColour(const CCoverFrontDlg& cover, COLORREF colour) const {
        RECT r{};
        ::GetClientRect(cover.m_hWnd, &r);
        return CountPixelsWhere(cover.m_hWnd, r, [colour](COLORREF c) { return c == colour; });
    }
};

TEST_F(CobrandCover, TheDeliveredLibraryLeavesTheProgramsOpenButton) {
    const CPartnerEdition delivered(folder, kDeliveredLibrary);
    const CCoverFacesPlacement placement("PartnerOpen", "PartnerPressed");
    CCoverFrontDlg* cover = OpenCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(OpenFace(*cover), kPartnerOrange);
    // The notice answers 0 when the library has no such picture; the test edition answers 1 to the
    // same name.
    EXPECT_EQ(cover->SendMessage(kHtmlBackgroundMessage, 0, reinterpret_cast<LPARAM>("PartnerCloth")), 0);
    CloseNotebook();
}

TEST_F(CobrandCover, TheOpenButtonWearsThePartnersFacesOnlyWhenTheLibraryHoldsBoth) {
    const CPartnerEdition edition(folder, kTestEditionLibrary);
    const struct {
        const char* first;
        const char* second;
        bool partners;
        const char* why;
    } cases[] = {
        {"PartnerOpen", "PartnerPressed", true, "both faces in the library"},
        {"PartnerOpen", "", false, "one face named: the program's pair"},
        {"PartnerOpen", "NoSuchFace", false, "a second face the library lacks: the program's pair"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The notebook is opened anew for each case, after its placement, so the button is made
        // with that case's names.
        const CCoverFacesPlacement placement(c.first, c.second);
        CCoverFrontDlg* cover = OpenCover();
        ASSERT_NE(cover, nullptr);
        // Comparing the two truths checks both directions. In the refused cases the first name is
        // one the library does hold, so orange would show if the faces were taken singly.
        EXPECT_EQ(OpenFace(*cover) == kPartnerOrange, c.partners);
        CloseNotebook();
    }
}

TEST_F(CobrandCover, TheBackgroundNoticePaintsThePartnersPictureWhenTheLibraryHasIt) {
    const CPartnerEdition edition(folder, kTestEditionLibrary);
    const CCoverFacesPlacement placement("PartnerOpen", "PartnerPressed");
    CCoverFrontDlg* cover = OpenCover();
    ASSERT_NE(cover, nullptr);
    // The page may have violet of its own, so later counts are measured against this one.
    const int ownViolet = CountColour(*cover, kPartnerViolet);
    // The missing name goes first, while the page still has its own background; after the
    // successful notice the unchanged count could not be checked.
    EXPECT_EQ(cover->SendMessage(kHtmlBackgroundMessage, 0, reinterpret_cast<LPARAM>("NoSuchCloth")), 0);
    PaintNow(frame.m_hWnd);
    EXPECT_EQ(CountColour(*cover, kPartnerViolet), ownViolet) << "a picture the library lacks: the page's own";

    EXPECT_EQ(cover->SendMessage(kHtmlBackgroundMessage, 0, reinterpret_cast<LPARAM>("PartnerCloth")), 1);
    PaintNow(frame.m_hWnd);
    const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/cover_partner_edition.png";
    EXPECT_TRUE(SaveWindowPng(cover->m_hWnd, path)) << path;
    // The margin asks for a large painted area: from a starting count of 0, at least 2,001 violet
    // pixels must appear.
    EXPECT_GT(CountColour(*cover, kPartnerViolet), ownViolet + 2000) << "the partner's cloth fills the frame";
    EXPECT_EQ(OpenFace(*cover), kPartnerOrange);
    CloseNotebook();
}

}  // namespace cobrand_cover_test
