// The page control: its framed band of page symbols checked at pixels, and
// choosing a page with the mouse in both track modes.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/page_control.h"

namespace page_control_test {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBand = RGB(255, 255, 192);  // the control's background, told from the dialog's

// With a client area of 120 x 24 the inside is (1, 1, 119, 23); the symbols
// (11 x 14) stand from y = 5, the last one ending at x = 119 - 11 = 108.
constexpr int kTop = 5;
// Left edge of a page's symbol, for five pages in a control 120 wide only. Page 1 gives 108 - 11 *
// 5 = 53, page 2 gives 64 and page 5 gives 108 - 11 = 97.
int SymbolLeft(int page) { return 108 - 11 * (5 - page + 1); }

class PageControl : public testing::Test {
protected:
    void SetUp() override {
        dialog_ = MakeRecordingDialog(300, 120);
        ASSERT_NE(dialog_, nullptr);
    }
    // The control object goes first, while its parent window still exists; the dialog is destroyed
    // after it.
    void TearDown() override {
        pages_.reset();
        DestroyWindow(dialog_);
    }
    // Builds a control of the given width and a height of 24, with id 77, and paints it once so
    // that pixels can be read straight away. The pointer returned belongs to the fixture and lasts
    // until pages_ is replaced or reset.
    C3DPageCtl* Make(int width, int count, int current) {
        pages_ = std::make_unique<C3DPageCtl>();
        pages_->m_backColor = kBand;
        pages_->Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 10 + width, 34}, CWnd::FromHandle(dialog_), 77);
        pages_->SetPageCount(count);
        pages_->SetCurrentPage(current);
        PaintNow(dialog_);
        return pages_.get();
    }
    COLORREF At(int x, int y) { return GetWindowPicturePixel(pages_->GetSafeHwnd(), x, y); }
    // Counts the commands with id 77 and code 0 after emptying the queue, so that posted ones are
    // included. Nothing is cleared here: the count runs on through a test, and an unchanged number
    // means that no new notice came.
    int Notices() {
        PumpMessages();
        int n = 0;
        for (const RecordedCommand& c : RecordedCommands()) n += c.id == 77 && c.code == 0 ? 1 : 0;
        return n;
    }

    HWND dialog_ = nullptr;
    std::unique_ptr<C3DPageCtl> pages_;
};

struct Pixel {
    int x, y;
    COLORREF colour;
    const char* why;
};

TEST_F(PageControl, FivePagesStandAtTheRightEndOfTheFramedBand) {
    Make(120, 5, 2);
    EXPECT_TRUE(SaveWindowPng(dialog_, ToolkitTestOutput("page_control.png")));
    // These are 53, 64 and 97. The expectations below are offsets from them, so page5 + 11 is x =
    // 108, the last column of the outline, and the shadow takes 109 and 110.
    const int page1 = SymbolLeft(1), page2 = SymbolLeft(2), page5 = SymbolLeft(5);
    const Pixel pixels[] = {
        {0, 0, kBlack, "the frame in the text colour"},
        {119, 12, kBlack, ""},
        {60, 23, kBlack, ""},
        {5, 12, kBand, "the background left of the symbols"},
        {114, 12, kBand, "and right of them"},
        {60, 2, kBand, "above them"},
        {page1, 12, kBlack, "page 1 first, outlined in the text colour"},
        {page1 + 3, 12, kGrey, "an ordinary page is grey"},
        {page2 + 3, 12, kWhite, "the current page is light"},
        {page2 + 11, 12, kNavy, "with a navy outline"},
        {page2 + 5, kTop + 13, kNavy, ""},
        {page1 + 7, kTop + 4, kWhite, "the folded corner"},
        {page1 + 10, kTop + 1, kBand, "its cut-off tip shows the background"},
        {page5 + 11, 12, kBlack, "page 5 ends 11 pixels inside the frame"},
        {page5 + 12, 12, kGrey, "the drop shadow's column"},
        {page5 + 13, 12, kGrey, ""},
        {page5 + 14, 12, kBand, ""},
        {page5 + 12, kTop + 6, kBand, "the column starts below the corner"},
        {80, kTop + 14, kGrey, "the drop shadow's band under the symbols"},
        {80, kTop + 15, kGrey, ""},
        {80, kTop + 16, kBand, ""},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(At(p.x, p.y), p.colour) << "at " << p.x << "," << p.y;
    }
}

TEST_F(PageControl, ANarrowControlShowsTheLastSymbolsButHitsAllOfThem) {
    // The inside ends at x = 39, so the last symbol ends at 39 - 11 = 28 and starts at 17. Page 4
    // starts at 6 and page 3 would start at -5, before the inside begins at 1, so it is not drawn.
    C3DPageCtl* pages = Make(40, 5, 5);
    // Inside (1, 1, 39, 23): page 5 from 17, page 4 from 6, page 3 would
    // start left of the inside.
    EXPECT_EQ(At(17 + 3, 12), kWhite) << "page 5, current";
    EXPECT_EQ(At(6 + 3, 12), kGrey) << "page 4";
    // The control's own background is kBand, so finding kFace shows that the band is not filled
    // here either.
    EXPECT_EQ(At(3, 12), kFace) << "nothing of page 3: the dialog shows";
    // Page 3 would cover x from -5 up to 6, so x = 3 falls within it although nothing is painted
    // there.
    EXPECT_EQ(pages->PageFromPoint(POINT{3, 12}), 3) << "its hit area is still there";
    EXPECT_EQ(pages->PageFromPoint(POINT{3, 2}), -1) << "above the strip";
}

TEST_F(PageControl, WithoutBackgroundOnlyFrameShadowAndSymbolsAreDrawn) {
    // Built by hand instead of with Make, so that m_noBackground is already set when the window is
    // created and first painted.
    pages_ = std::make_unique<C3DPageCtl>();
    pages_->m_noBackground = 1;
    // The background colour is still set, so that a band drawn in spite of the flag would show up
    // as kBand and not pass for the dialog's face.
    pages_->m_backColor = kBand;
    pages_->Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 130, 34}, CWnd::FromHandle(dialog_), 77);
    pages_->SetPageCount(5);
    pages_->SetCurrentPage(1);
    PaintNow(dialog_);
    const Pixel pixels[] = {
        {0, 0, kBlack, "the frame"},
        {5, 12, kFace, "no background: the dialog shows"},
        {114, 12, kFace, ""},
        {SymbolLeft(5) + 12, 12, kGrey, "the drop shadow"},
        {SymbolLeft(1) + 3, 12, kWhite, "the symbols"},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(At(p.x, p.y), p.colour);
    }
}

TEST_F(PageControl, InTrackModeAPageIsChosenByReleasingOverIt) {
    C3DPageCtl* pages = Make(120, 5, 1);
    HWND hwnd = pages->GetSafeHwnd();
    EXPECT_EQ(pages->SendMessage(WM_NCHITTEST), HTCLIENT) << "the static takes the mouse";
    const int y = 12;
    // A point well inside a symbol: page 2 gives 64 + 5 = 69, away from the outline at its edges.
    auto middle = [](int page) { return SymbolLeft(page) + 5; };

    DeliverMouseDown(hwnd, middle(2), y);
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_EQ(At(middle(2), y), kWhite) << "the pressed page is drawn light";
    // The client area is only 24 high, so y = 60 lies below the window. The capture taken on the
    // press is what lets the control follow the pointer there.
    DeliverMouseMove(hwnd, middle(2), 60);
    EXPECT_EQ(At(middle(2), y), kGrey) << "off the strip it is not";
    DeliverMouseUp(hwnd, middle(2), 60);
    EXPECT_EQ(pages->GetCurrentPage(), 1) << "released off the strip: nothing";
    EXPECT_EQ(Notices(), 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // The press is on page 2 and the release on page 3, with a detour off the strip between them.
    // The page under the release decides, not the pressed one, and leaving the strip does not end
    // the tracking.
    DeliverMouseDown(hwnd, middle(2), y);
    DeliverMouseMove(hwnd, middle(2), 60);
    DeliverMouseMove(hwnd, middle(3), y);
    DeliverMouseUp(hwnd, middle(3), y);
    EXPECT_EQ(pages->GetCurrentPage(), 3) << "dragged onto page 3";
    EXPECT_EQ(Notices(), 1);
    ASSERT_FALSE(RecordedCommands().empty());
    EXPECT_EQ(RecordedCommands().back().control, hwnd);

    // Page 3 is already current, so a full click on it must leave the count at 1.
    DeliverClick(hwnd, middle(3), y);
    EXPECT_EQ(Notices(), 1) << "released over the current page: nothing";

    DeliverMouseDown(hwnd, middle(4), y);
    pages->SendMessage(WM_CANCELMODE);
    EXPECT_EQ(GetCapture(), nullptr) << "cancel mode ends the tracking";
    EXPECT_EQ(pages->m_pressedPage, -1);
    // With m_pressedPage back at -1 there is no press to finish, so this release over page 4 must
    // not choose it.
    DeliverMouseUp(hwnd, middle(4), y);
    EXPECT_EQ(pages->GetCurrentPage(), 3);
}

TEST_F(PageControl, WithoutTrackModeThePressChoosesThePage) {
    C3DPageCtl* pages = Make(120, 5, 1);
    // The tests above leave m_trackMode at its initial value, which tracks; zero makes the press
    // itself decide, without taking the capture.
    pages->m_trackMode = 0;
    HWND hwnd = pages->GetSafeHwnd();
    DeliverMouseDown(hwnd, SymbolLeft(4) + 5, 12);
    EXPECT_EQ(pages->GetCurrentPage(), 4);
    EXPECT_EQ(GetCapture(), nullptr);
    // The release must not send a second notice: the one counted next belongs to the press.
    DeliverMouseUp(hwnd, SymbolLeft(4) + 5, 12);
    EXPECT_EQ(Notices(), 1);
    // Page 1 starts at x = 53, so x = 5 is on the band and hits no page.
    DeliverClick(hwnd, 5, 12);
    EXPECT_EQ(Notices(), 1) << "a press beside the symbols is ignored";
}

}  // namespace page_control_test
