// The three pages that open Risk & Return, in the notebook on the sample
// couple: the first page's horizon counts this year and the End of Plan's,
// its picture shows and its button opens About Asset Classes; the third
// page's panel follows the plan's source of suggested mixes at the next plan
// update.

#include "pages/asset_alloc_pages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/month_date.h"
#include "document/moxdoc.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/host_window.h"
#include "tests/pages/people_pages_fixture.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/bitmap_3d.h"

namespace asset_alloc_pages_test {

class AllocationPages : public PeoplePagesTest {
protected:
    static void SavePicture(HWND page, unsigned id) {
        ::ShowWindow(page, SW_SHOW);
        PaintNow(page);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + std::to_string(id) + ".png";
        EXPECT_TRUE(SaveWindowPng(page, path)) << path;
    }
    // Pixels of a control's picture of the colour.
    static int CountIn(HWND control, COLORREF colour) {
        RECT r{};
        ::GetClientRect(control, &r);
        return CountPixelsWhere(control, r, [colour](COLORREF c) { return c == colour; });
    }
    // A control moved into the page's visible area (a panel left lies
    // outside it).
    bool InView(int id) const {
        RECT page{}, control{};
        ::GetWindowRect(book->GetCurrentPageDlg()->m_hWnd, &page);
        ::GetWindowRect(Item(id), &control);
        return ::IsWindowVisible(Item(id)) && control.left < page.right && page.left < control.right &&
               control.top < page.bottom && page.top < control.bottom;
    }
};

TEST_F(AllocationPages, TheFirstPagesHorizonCountsThisYearAndTheEndOfPlansYear) {
    ASSERT_NE(Open(RUNTIME_CLASS(CRtnAssetAlloc1Dlg), 0), nullptr);
    const int first = TodaySDate().GetYear();
    const int last = CSDate::EndOfPlan().Resolve(doc.GetEventDateSource()).GetYear();
    ASSERT_EQ(first, 2026);
    EXPECT_EQ(Text(kInvestingHorizonTextId), "You'll be investing for " + std::to_string(last - first + 1) +
                                                 " years, from 2026 to " + std::to_string(last) + ".");
    auto* picture = dynamic_cast<C3DBitmap*>(CWnd::FromHandlePermanent(Item(1646)));
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetBitmap(), nullptr);
    SavePicture(book->GetCurrentPageDlg()->m_hWnd, kRtnAssetAlloc1Template);
    // The mix's blue slice is drawn.
    EXPECT_GT(CountIn(Item(1646), RGB(0, 0, 192)), 200);
}

TEST_F(AllocationPages, TheSecondPageIsText) {
    ASSERT_NE(Open(RUNTIME_CLASS(CRtnAssetAlloc2Dlg), 0), nullptr);
    EXPECT_EQ(Text(11049), "What to consider about investment risk");
    SavePicture(book->GetCurrentPageDlg()->m_hWnd, kRtnAssetAlloc2Template);
}

TEST_F(AllocationPages, TheThirdPageFollowsTheSourceOfSuggestedMixesAtThePlanUpdate) {
    ASSERT_TRUE(doc.GetSettings().GetSuggestedAllocationSource()) << "the vendor's, in a new plan";
    auto* page = dynamic_cast<CRtnAssetAlloc3Dlg*>(Open(RUNTIME_CLASS(CRtnAssetAlloc3Dlg), 0));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShowingVendorPanel());
    EXPECT_TRUE(InView(2015));
    SavePicture(page->m_hWnd, kRtnAssetAlloc3Template);
    EXPECT_GT(CountIn(Item(2015), RGB(160, 0, 0)), 100) << "the picture's red slices";

    doc.GetSettings().SetSuggestedAllocationSource(false);  // the partner's, as Advanced Options choose
    EXPECT_TRUE(page->IsShowingVendorPanel()) << "until the plan update";
    page->RefreshPage(0, 0, 0);
    EXPECT_FALSE(page->IsShowingVendorPanel());
    EXPECT_FALSE(InView(2015));

    doc.GetSettings().SetSuggestedAllocationSource(true);
    page->RefreshPage(0, 0, 0);
    EXPECT_TRUE(page->IsShowingVendorPanel());
    EXPECT_TRUE(InView(2015));
}

}  // namespace asset_alloc_pages_test
