// The scroll bar control: range, page and position held as Windows holds
// them, the WM_VSCROLL requests its arrows, track and thumb send, horizontal
// bars and size boxes, the aligned placements; and ScrollWindow moving a
// window's pixels.

#include "platform/win/scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "tests/platform/win/window_test_support.h"

namespace {

// Bar of 16 x 100 pixels: arrows 0-15 and 84-99, track 16-83 (68 pixels).
class ScrollBar : public testing::Test {
protected:
    // The bar is made with id 100 at (100, 10) in the frame. What creation sent is cleared at the
    // end, so a test sees just the messages it causes.
    void SetUp() override {
        frame_ = MakeFrame(200, 120);
        bar_ = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_VERT, 100, 10, 16, 100, frame_, 100,
                              nullptr, nullptr);
        ASSERT_NE(bar_, nullptr);
        ClearRecorded();
    }
    // Destroying the frame takes the bar with it, as the bar is its child.
    void TearDown() override { DestroyWindow(frame_); }

    // Range, page and position go in with one call, so the bar fits the position to the new range
    // and page and not to the old ones.
    void SetBar(int min, int max, UINT page, int pos) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = min;
        info.nMax = max;
        info.nPage = page;
        info.nPos = pos;
        SetScrollInfo(bar_, SB_CTL, &info, TRUE);
    }
    // SIF_ALL asks for the track position too, which differs from the position during a drag.
    SCROLLINFO Info() const {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        GetScrollInfo(bar_, SB_CTL, &info);
        return info;
    }
    // The requests the frame got, as (code, position) pairs.
    std::vector<std::pair<int, int>> Requests() const {
        std::vector<std::pair<int, int>> out;
        // The low word of wParam is the request and the high word the position; lParam is the bar
        // that asks, checked here for every message.
        for (const auto& m : RecordedOf(WM_VSCROLL)) {
            EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), bar_);
            out.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
        }
        return out;
    }

    HWND frame_ = nullptr;
    HWND bar_ = nullptr;
};

TEST_F(ScrollBar, HoldsThePageWithinTheRangeAndThePositionWhereAFullPageEnds) {
    struct Case {
        int min, max;
        UINT page;
        int pos;
        UINT wantPage;
        int wantPos;
        const char* why;
    };
    // The largest position is max - page + 1 when there is a page: 100 - 20 + 1 = 81, so 95
    // becomes 81. The range 0-100 holds 101 positions, so a page of 500 is cut to 101, and 100 -
    // 101 + 1 = 0 is then the one position left.
    const Case cases[] = {
        {0, 100, 20, 50, 20, 50, "inside the range"},
        {0, 100, 20, 95, 20, 81, "a full page ends at the maximum"},
        {0, 100, 0, 100, 0, 100, "without a page the maximum itself"},
        {0, 100, 500, 30, 101, 0, "a page beyond the range is cut to it"},
        {10, 20, 0, -5, 0, 10, "below the minimum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetBar(c.min, c.max, c.page, c.pos);
        const SCROLLINFO info = Info();
        EXPECT_EQ(info.nMin, c.min);
        EXPECT_EQ(info.nMax, c.max);
        EXPECT_EQ(info.nPage, c.wantPage);
        EXPECT_EQ(info.nPos, c.wantPos);
        EXPECT_EQ(info.nTrackPos, c.wantPos) << "no drag: the track position is the position";
    }
    SetBar(0, 100, 0, 40);
    EXPECT_EQ(SetScrollPos(bar_, SB_CTL, 70, TRUE), 40) << "answers the previous position";
    EXPECT_TRUE(SetScrollRange(bar_, SB_CTL, 0, 50, TRUE));
    // The position was 70 and lies beyond the new maximum. With no page it ends at the maximum
    // itself, 50.
    EXPECT_EQ(Info().nPos, 50) << "a narrower range takes the position with it";
    // The frame has no standard bar of its own, so there is no previous position to answer.
    EXPECT_EQ(SetScrollPos(frame_, SB_VERT, 3, TRUE), 0) << "only bar controls exist";
}

TEST_F(ScrollBar, ArrowsAndTrackAskForLinesAndPagesAndRepeatWhileHeld) {
    // At position 50 of 81 the 13-pixel thumb starts about 34 pixels down the track, near y = 50,
    // which leaves track to press on at both sides: y = 18 above it and y = 82 below.
    SetBar(0, 100, 20, 50);
    struct Case {
        int y;
        WORD request;
        const char* why;
    };
    const Case cases[] = {
        {5, SB_LINEUP, "upper arrow"},
        {95, SB_LINEDOWN, "lower arrow"},
        {18, SB_PAGEUP, "track above the thumb"},
        {82, SB_PAGEDOWN, "track below the thumb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClearRecorded();
        DeliverMouseDown(bar_, 8, c.y);
        // The bar holds the capture while pressed, so it hears of the release wherever the mouse
        // is by then.
        EXPECT_EQ(GetCapture(), bar_);
        // The repeat is driven by a timer message sent by hand, so the test neither waits nor
        // depends on the clock.
        SendMessage(bar_, WM_TIMER, 1, 0);
        DeliverMouseUp(bar_, 8, c.y);
        EXPECT_EQ(GetCapture(), nullptr);
        // The position is 0 in all three, since the bar fills in the high word for the thumb
        // requests and not for lines, pages or the end.
        const std::vector<std::pair<int, int>> want = {{c.request, 0}, {c.request, 0}, {SB_ENDSCROLL, 0}};
        EXPECT_EQ(Requests(), want) << "press, one repeat, release";
    }

    ClearRecorded();
    DeliverMouseDown(bar_, 8, 5);
    // The point lies outside the bar, which is 16 pixels wide. The timer message that follows must
    // then send nothing, yet the release still ends the scroll.
    DeliverMouseMove(bar_, 40, 50);
    SendMessage(bar_, WM_TIMER, 1, 0);
    DeliverMouseUp(bar_, 40, 50);
    const std::vector<std::pair<int, int>> away = {{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(Requests(), away) << "no repeat once the mouse has left the arrow";
}

// The track position the bar answers while its owner handles SB_THUMBPOSITION.
int g_trackPosAtRelease = -1;
// The frame's procedure from before the subclassing. The plain function below has no object to
// keep it in, so the test stores it here.
WNDPROC g_frameProc = nullptr;

// Stands in front of the frame's procedure and reads the bar from inside the notification, the
// moment at which an owner would ask where the thumb is. Every message is passed on, so the
// requests are still recorded.
LRESULT ReadsTheTrackPosition(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_VSCROLL && LOWORD(wParam) == SB_THUMBPOSITION) {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(reinterpret_cast<HWND>(lParam), SB_CTL, &info);
        g_trackPosAtRelease = info.nTrackPos;
    }
    return CallWindowProc(g_frameProc, hwnd, msg, wParam, lParam);
}

TEST_F(ScrollBar, DraggingTheThumbTracksItAndReportsWhereItWasLet) {
    g_frameProc = SubclassWindowProc(frame_, ReadsTheTrackPosition);
    // Page 20 of 101: thumb 68 * 20 / 101 = 13 pixels, 55 pixels of travel
    // for positions 0-81; at position 0 it stands at 16-28.
    SetBar(0, 100, 20, 0);
    // Pressed at y = 20, four pixels into the thumb. Positions follow from the distance moved
    // since the press, so the moves below are written as 20 plus a distance.
    DeliverMouseDown(bar_, 8, 20);
    EXPECT_TRUE(Requests().empty()) << "taking the thumb asks for nothing";
    DeliverMouseMove(bar_, 8, 20 + 55);
    EXPECT_EQ(Info().nTrackPos, 81) << "dragged to the end of the track";
    EXPECT_EQ(Info().nPos, 0) << "the position waits for the owner";
    // Goes far past the end. The track position stays at 81, and since it did not change, no
    // second SB_THUMBTRACK is sent for it.
    DeliverMouseMove(bar_, 8, 20 + 200);
    // 27 * 81 / 55 is 39.8, so position 40 shows that the result is rounded and not cut off.
    DeliverMouseMove(bar_, 8, 20 + 27);
    DeliverMouseUp(bar_, 8, 20 + 27);
    const std::vector<std::pair<int, int>> want = {
        {SB_THUMBTRACK, 81}, {SB_THUMBTRACK, 40}, {SB_THUMBPOSITION, 40}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(Requests(), want) << "a move past the end changes nothing; 27 of 55 pixels is position 40";
    EXPECT_EQ(g_trackPosAtRelease, 40) << "the owner can read where the thumb was let go";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBar, ADisabledBarOrOneWithNothingToScrollShowsNoThumb) {
    SetBar(0, 100, 20, 0);
    EnableWindow(bar_, FALSE);
    DeliverMouseDown(bar_, 8, 5);
    DeliverMouseUp(bar_, 8, 5);
    EXPECT_TRUE(Requests().empty()) << "a disabled bar takes no clicks";
    // Both points have the same column and an even row, so they fall on the same colour of the
    // checkered track. They would differ if a thumb stood at 16-28.
    EXPECT_EQ(GetWindowPicturePixel(bar_, 8, 20), GetWindowPicturePixel(bar_, 8, 50)) << "no thumb";
    EXPECT_EQ(GetWindowPicturePixel(bar_, 7, 7), RGB(128, 128, 128)) << "the arrow glyph greyed";

    EnableWindow(bar_, TRUE);
    EXPECT_EQ(GetWindowPicturePixel(bar_, 7, 7), RGB(0, 0, 0)) << "the arrow glyph black";
    EXPECT_EQ(GetWindowPicturePixel(bar_, 8, 20), RGB(192, 192, 192)) << "the thumb's face";
    // A page of 101 covers all positions from 0 to 100, so an enabled bar has nothing to scroll
    // either.
    SetBar(0, 100, 101, 0);
    EXPECT_EQ(GetWindowPicturePixel(bar_, 8, 20), GetWindowPicturePixel(bar_, 8, 50)) << "one page shows it all";
    EXPECT_NE(GetWindowPicturePixel(bar_, 8, 50), GetWindowPicturePixel(bar_, 9, 50)) << "the track's checker pattern";
    EXPECT_TRUE(SaveWindowPng(frame_, TestOutputPath("scroll_bar.png")));
}

TEST(ScrollBarPlacement, ARightAlignedBarTakesTheSystemWidthAtTheRightEdge) {
    HWND frame = MakeFrame(200, 120);
    HWND bar = CreateWindowEx(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, 20, 5, 100, 80,
                              frame, 100, nullptr, nullptr);
    ASSERT_NE(bar, nullptr) << "the class name is found in any case";
    RECT r;
    GetWindowRect(bar, &r);
    // GetWindowRect answers in screen coordinates; subtracting the frame's client origin turns
    // them into the coordinates the bar was created with.
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    // The rectangle asked for runs from x = 20 to 120. The bar keeps the right edge and the height
    // of 80 and gives up the rest of the width.
    EXPECT_EQ(r.left - origin.x, 120 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(r.right - origin.x, 120);
    EXPECT_EQ(r.bottom - r.top, 80);
    DestroyWindow(frame);
}

TEST(ScrollBarPlacement, BottomAlignedBarsAndTheSizeBoxTakeTheirEdgeAndCorner) {
    HWND frame = MakeFrame(200, 120);
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    HWND bar = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN, 20, 5, 100, 80,
                              frame, 100, nullptr, nullptr);
    HWND box = CreateWindowEx(0, WC_SCROLLBAR, "", WS_CHILD | WS_VISIBLE | SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                              130, 5, 60, 80, frame, 101, nullptr, nullptr);
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    RECT r;
    GetWindowRect(bar, &r);
    // Both controls were asked for at y = 5 with height 80, so their bottom edge is 85. The bar
    // keeps its full width of 100, while the box shrinks both ways into the corner at (190, 85).
    EXPECT_EQ(r.top - origin.y, 85 - cy);
    EXPECT_EQ(r.bottom - origin.y, 85);
    EXPECT_EQ(r.right - r.left, 100);
    GetWindowRect(box, &r);
    EXPECT_EQ(r.left - origin.x, 190 - cx);
    EXPECT_EQ(r.top - origin.y, 85 - cy);
    EXPECT_EQ(r.right - origin.x, 190);
    EXPECT_EQ(r.bottom - origin.y, 85);

    // A press on the size box asks for nothing; the horizontal bar's right
    // arrow asks its parent for a line to the right.
    ClearRecorded();
    DeliverMouseDown(box, 4, 4);
    DeliverMouseUp(box, 4, 4);
    EXPECT_TRUE(RecordedOf(WM_HSCROLL).empty());
    EXPECT_TRUE(RecordedOf(WM_VSCROLL).empty());
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    // The bar is 100 pixels wide, so x = 95 is on the right arrow, and half the bar's height is
    // its middle.
    DeliverMouseDown(bar, 95, cy / 2);
    DeliverMouseUp(bar, 95, cy / 2);
    const auto requests = RecordedOf(WM_HSCROLL);
    ASSERT_EQ(requests.size(), 2u);
    // SB_LINEDOWN and SB_LINERIGHT have the same value, so this is the step to the right.
    EXPECT_EQ(LOWORD(requests[0].wParam), SB_LINEDOWN);
    EXPECT_EQ(LOWORD(requests[1].wParam), SB_ENDSCROLL);
    EXPECT_TRUE(RecordedOf(WM_VSCROLL).empty());
    DestroyWindow(frame);
}

// Horizontal stripes of 10 pixels: red, green, blue, red ...
LRESULT StripesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Painting is the one message handled here; all others get the default treatment.
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    // Ten bands of 10 pixels fill the 100-pixel child. Band n starts at y = 10 * n, so red is at
    // 0, 30, 60 and 90.
    for (int band = 0; band < 10; ++band) {
        HBRUSH b = CreateSolidBrush(colours[band % 3]);
        RECT r{0, band * 10, 100, band * 10 + 10};
        FillRect(hdc, &r, b);
        DeleteObject(b);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

TEST(ScrollWindow, MovesThePixelsOfTheAreaAndInvalidatesWhatTheyUncover) {
    HWND frame = MakeFrame(200, 120);
    HWND child = MakeChild(frame, 1, 0, 0, 100, 100, WS_VISIBLE);
    SubclassWindowProc(child, StripesProc);
    // Paints the stripes now, before the procedure is exchanged below.
    UpdateWindow(frame);
    ASSERT_EQ(GetWindowPicturePixel(child, 5, 25), RGB(0, 0, 255));

    // Stop the repaint so that the moved pixels can be seen as they are.
    SubclassWindowProc(child, DefWindowProc);
    RECT area{0, 20, 100, 80};
    // Rows 30-79 move up to 20-69. Nothing moves into 70-79, so that band is what must be painted
    // again.
    ASSERT_TRUE(ScrollWindow(child, 0, -10, &area, &area));
    RECT update;
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_EQ(update.top, 70);
    EXPECT_EQ(update.bottom, 80) << "only the band the pixels left";
    EXPECT_EQ(GetWindowPicturePixel(child, 5, 25), RGB(255, 0, 0)) << "the band from 30-39 is now at 20-29";
    EXPECT_EQ(GetWindowPicturePixel(child, 5, 15), RGB(0, 255, 0)) << "outside the area nothing moved";

    // Added to the band 70-79 that still waits from the first scroll, so two separate areas are
    // pending when the second scroll starts.
    RECT waiting{0, 50, 100, 55};
    InvalidateRect(child, &waiting, TRUE);
    // Rows 50-54 move on to 60-64, and the pending band 70-79 moves to 80-89, out of the area, and
    // is dropped. With the uncovered rows 20-29 the bounds become 20 to 65.
    ScrollWindow(child, 0, 10, &area, nullptr);
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_EQ(update.top, 20) << "the uncovered band at the top";
    EXPECT_EQ(update.bottom, 65) << "the waiting area went down with its pixels";
    DestroyWindow(frame);
}

}  // namespace
