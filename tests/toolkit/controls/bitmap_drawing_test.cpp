// Bitmaps fitted into rectangles, the etched look of text and the zoom
// animation, checked pixel by pixel on memory bitmaps.

#include "toolkit/controls/bitmap_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/paint.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"

namespace bitmap_drawing_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// Face, white and shadow are the three colours handed to the etched text; the first etched test
// accepts no other colour on its canvas.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);

// A 32-bit bitmap whose pixels come from color(x, y); the caller deletes it.
HBITMAP MakeBitmap(int width, int height, const std::function<COLORREF(int, int)>& color) {
    // Without initial data the pixels are undefined, so the loops below have to set each one.
    HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    {
        // The inner block ends the selection before the context is deleted. A bitmap still
        // selected into a context cannot be deleted or selected into another one.
        const CSelectedObject drawn(dc, bitmap);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) SetPixel(dc, x, y, color(x, y));
        }
    }
    DeleteDC(dc);
    return bitmap;
}

// 4 x 2, blue at its top-left pixel and red elsewhere, so a copy shows where it starts.
HBITMAP MarkedBitmap() {
    // The single blue pixel also serves as a counter: unscaled tiling leaves one blue pixel for
    // each copy.
    return MakeBitmap(4, 2, [](int x, int y) { return x == 0 && y == 0 ? kBlue : kRed; });
}

int CountColor(const MemoryCanvas& canvas, COLORREF color) {
    int n = 0;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) n += canvas.Pixel(x, y) == color ? 1 : 0;
    }
    return n;
}

// Right and bottom edges are exclusive, so columns 4 to 13 and rows 4 to 11 belong to it, 80
// pixels in all.
const RECT kTarget{4, 4, 14, 12};  // 10 x 8 on a 20 x 20 canvas

struct PlacementCase {
    UINT flags;
    int x, y;  // where the copy's top-left lands
    const char* why;
};

TEST(DrawBitmapFitted, PlacesOneUnscaledCopyByTheAxisFlags) {
    // For the 4 x 2 bitmap, right and bottom give 14 - 4 = 10 and 12 - 2 = 10. Centring gives 9 -
    // 2 = 7 across and 8 - 1 = 7 down. An axis without a flag stays at 0.
    const PlacementCase cases[] = {
        {0, 0, 0, "no flag: at 0 of the context, not at the rectangle"},
        {kFitTop | kFitLeft, 4, 4, "top-left corner of the rectangle"},
        {kFitBottom | kFitRight, 10, 10, "bottom-right corner"},
        {kFitVCenter | kFitHCenter, 7, 7, "centred: centre less half the size"},
        {kFitTop | kFitVCenter | kFitLeft, 4, 7, "the later flag of an axis wins"},
        {kFitLeft | kFitRight, 10, 0, "right wins over left; no vertical flag"},
    };
    HBITMAP bitmap = MarkedBitmap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MemoryCanvas canvas(20, 20, kWhite);
        DrawBitmapFitted(bitmap, canvas.dc(), kTarget, c.flags);
        EXPECT_EQ(canvas.Pixel(c.x, c.y), kBlue);
        // The opposite corner of the copy; together with the count below it shows that the bitmap
        // was not scaled.
        EXPECT_EQ(canvas.Pixel(c.x + 3, c.y + 1), kRed);
        EXPECT_EQ(CountColor(canvas, kWhite), 400 - 8) << "one copy of 4 x 2 pixels";
    }
    DeleteObject(bitmap);
}

TEST(DrawBitmapFitted, FillsStretchesAndTiles) {
    HBITMAP small = MarkedBitmap();
    // 5 x 2 stretches over the 10 x 8 rectangle by exactly 2 x 4.
    HBITMAP even = MakeBitmap(5, 2, [](int x, int y) { return x == 0 && y == 0 ? kBlue : kRed; });
    // Larger than the rectangle: red where a 10-wide cut reaches, green beyond.
    HBITMAP large = MakeBitmap(16, 16, [](int x, int) { return x < 10 ? kRed : kGreen; });
    struct Case {
        HBITMAP bitmap;
        UINT flags;
        int blue;    // pixels of the blue mark
        bool green;  // some of the large bitmap's green part shows
        const char* why;
    };
    // Stretching 5 x 2 to 10 x 8 turns the blue pixel into 2 x 4 = 8. Tiles start at columns 4, 8
    // and 12, the last cut to 2 pixels, and in 4 rows, which gives 12 blue pixels. The large
    // bitmap shows green only when it is shrunk, since a cut ends at its column 10.
    const Case cases[] = {
        {even, kFitFill, 2 * 4, false, "fill stretches a smaller bitmap"},
        {large, kFitFill, 0, false, "fill cuts a larger bitmap, never shrinks it"},
        {even, kFitStretch, 2 * 4, false, "stretch"},
        {large, kFitStretch, 0, true, "stretch shrinks a larger bitmap"},
        {small, kFitTile, 3 * 4, false, "tile: 3 columns (the last cut) x 4 rows"},
        {small, kFitTile | kFitVCenter | kFitHCenter, 3 * 4, false, "tile ignores the axis flags"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MemoryCanvas canvas(20, 20, kWhite);
        DrawBitmapFitted(c.bitmap, canvas.dc(), kTarget, c.flags);
        EXPECT_EQ(CountColor(canvas, kWhite), 400 - 80) << "exactly the rectangle is covered";
        // Column 14 is the first one outside the rectangle; an inclusive right edge would colour
        // it.
        EXPECT_EQ(canvas.Pixel(14, 4), kWhite) << "right edge lies outside";
        EXPECT_EQ(CountColor(canvas, kBlue), c.blue);
        EXPECT_EQ(CountColor(canvas, kGreen) > 0, c.green);
    }
    MemoryCanvas canvas(20, 20, kWhite);
    DrawBitmapFitted(nullptr, canvas.dc(), kTarget, kFitFill);
    EXPECT_EQ(CountColor(canvas, kWhite), 400) << "no bitmap, no drawing";
    DeleteObject(small);
    DeleteObject(even);
    DeleteObject(large);
}

// Draws etched "Hi" in the 8-point bold toolkit font on a light grey canvas.
void DrawEtchedHi(const MemoryCanvas& canvas, const RECT& r) {
    // The font stays selected until the function returns, so it is in force for the drawing and
    // out of the context afterwards.
    const CSelectedObject font(canvas.dc(), GetToolkitFont(3));
    DrawTextInRect(canvas.dc(), "Hi", -1, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, kFace, kWhite, kShadow);
}

TEST(EtchedText, PaintsTheTextInShadowWithAHighlightBelowRight) {
    MemoryCanvas canvas(40, 24, kFace);
    // A shadow-coloured line inside the rectangle is background, not content.
    for (int x = 0; x < 40; ++x) SetPixel(canvas.dc(), x, 20, kShadow);
    DrawEtchedHi(canvas, RECT{2, 2, 38, 22});
    int shadow = 0;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            // Smoothed text would bring in shades between these colours, so this also requires
            // hard-edged glyphs.
            ASSERT_TRUE(c == kFace || c == kWhite || c == kShadow) << "only the three colours, at " << x << "," << y;
            if (c == kWhite) {
                EXPECT_EQ(canvas.Pixel(x - 1, y - 1), kShadow)
                    << "a highlight sits below-right of the text, at " << x << "," << y;
            }
            // Row 20 holds the line drawn above and is left out, as its pixels are not text.
            if (c == kShadow && y != 20) {
                ++shadow;
                EXPECT_GE(x, 2);
                EXPECT_GE(y, 2);
                // One pixel down and right there is either the highlight or more of the text,
                // which is painted over the highlight.
                const COLORREF after = canvas.Pixel(x + 1, y + 1);
                EXPECT_TRUE(after == kShadow || after == kWhite)
                    << "the text's pixel has its highlight, at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(shadow, 10) << "the text is drawn";
    // This pixel lies one down and right of the line's pixel at 29,20, just where a highlight
    // would fall if the line were taken for text.
    EXPECT_EQ(canvas.Pixel(30, 21), kFace) << "the shadow-coloured line gets no highlight";
}

TEST(EtchedText, OnAnotherBackgroundOnlyTheTextIsEtched) {
    // A disabled label over a white page: the page's white is not text.
    MemoryCanvas canvas(40, 24, kWhite);
    DrawEtchedHi(canvas, RECT{2, 2, 38, 22});
    const int shadow = CountColor(canvas, kShadow);
    EXPECT_GT(shadow, 10) << "the text is drawn";
    // The rectangle has 36 x 20 = 720 pixels, so the text must stay below 240. Taking the white
    // page for text would fill far more.
    EXPECT_LT(shadow, 36 * 20 / 3) << "not the whole rectangle";
    EXPECT_EQ(canvas.Pixel(36, 20), kWhite) << "the page shows beside the text";
}

TEST(EtchedText, RectangleLeftOfZeroIsCutNotMoved) {
    MemoryCanvas whole(40, 24, kFace);
    MemoryCanvas cut(40, 24, kFace);
    DrawEtchedHi(whole, RECT{0, 2, 38, 22});
    // Both rectangles are 38 wide, the second moved 4 to the left, so column x here must match
    // column x + 4 of the whole text.
    DrawEtchedHi(cut, RECT{-4, 2, 34, 22});
    int differences = 0;
    for (int y = 0; y < 24; ++y) {
        // Column 0 would hold the highlight of the last hidden column, which is cut off too.
        for (int x = 1; x + 4 < 40; ++x) differences += cut.Pixel(x, y) != whole.Pixel(x + 4, y) ? 1 : 0;
    }
    EXPECT_EQ(differences, 0) << "the same text, its first 4 columns hidden";
    // Makes sure the comparison above means something: if the first 4 columns were empty, cutting
    // them off would prove nothing.
    EXPECT_NE(CountColor(cut, kShadow), CountColor(whole, kShadow)) << "the hidden columns held text";

    // A picture to look at: the etched text on a frame.
    HWND frame = MakeHostFrame(80, 40);
    // Painting comes first, so that a paint still pending does not cover the text drawn directly
    // afterwards.
    PaintNow(frame);
    HDC dc = GetDC(frame);
    {
        const CSelectedObject font(dc, GetToolkitFont(3));
        const RECT r{6, 6, 74, 34};
        DrawTextInRect(dc, "Etched", -1, r, DT_LEFT | DT_SINGLELINE, kFace, kWhite, kShadow);
    }
    ReleaseDC(frame, dc);
    EXPECT_TRUE(SaveWindowPng(frame, ToolkitTestOutput("etched_text.png")));
    DestroyWindow(frame);
}

struct ZoomCase {
    RECT from, to;
    int step;
    RECT expected;
    const char* why;
};

TEST(ZoomRectAnimation, StepsMoveAFractionOfTheWayAndTruncate) {
    const RECT a{0, 0, 10, 10};
    // A step is a fiftieth of the way. Position and size are worked out and truncated separately,
    // and the right edge is left plus width. At step 25 the left edge is 0 + 50 / 2 = 25 and the
    // width 10 + 90 / 2 = 55, so the right edge is 80.
    const ZoomCase cases[] = {
        {a, RECT{50, 100, 150, 300}, 0, a, "the first step is the start"},
        {a, RECT{50, 100, 150, 300}, 25, RECT{25, 50, 80, 155}, "half way: width 55, height 105"},
        {a, RECT{50, 100, 150, 300}, 49, RECT{49, 98, 147, 294}, "width 98.2 and height 196.2 truncated"},
        {a, RECT{-50, -50, -40, -40}, 25, RECT{-25, -25, -15, -15}, "moving up and left"},
        {a, RECT{-1, 0, 9, 10}, 25, RECT{0, 0, 10, 10}, "-0.5 truncates toward 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const RECT r = ZoomStepRect(c.from, c.to, c.step);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
    // Steps 0 to 10 are all drawn, later ones with gaps of 2 to 5. The last is step 45, so the
    // target rectangle itself is not drawn.
    std::vector<int> drawn;
    for (int i = 0; i < 50; ++i) {
        if (ZoomStepDrawn(i)) drawn.push_back(i);
    }
    EXPECT_EQ(drawn.size(), 22u);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 21, 24, 27, 32, 36, 40, 45}));
}

TEST(ZoomRectAnimation, TheSecondPassErasesTheFirst) {
    MemoryCanvas before(120, 120, kFace);
    MemoryCanvas canvas(120, 120, kFace);
    const RECT from{10, 10, 30, 20};
    // At step 45 nine tenths of the way is done: left 10 + 27 = 37, top 10 + 36 = 46, width 20 +
    // 45 = 65 and height 10 + 45 = 55. The right edge is therefore 102, and column 101 is the last
    // one drawn. Two pixels are tested there because one of them may fall on a gap of the dotted
    // edge.
    const RECT to{40, 50, 110, 110};
    DrawZoomSteps(canvas.dc(), from, to);
    EXPECT_GT(canvas.CountDifferences(before), 0) << "one pass shows the steps";
    // Only the step 45 rectangle {37, 46, 102, 101} reaches column 101; its edge is dotted.
    EXPECT_TRUE(canvas.Pixel(101, 80) != kFace || canvas.Pixel(101, 81) != kFace) << "the last drawn step";
    // Drawing by XOR restores a pixel when it is repeated, so the second pass needs exactly the
    // same rectangles as the first.
    DrawZoomSteps(canvas.dc(), from, to);
    EXPECT_EQ(canvas.CountDifferences(before), 0) << "the second pass leaves the picture as it was";

    // With equal ends each step is the same rectangle. It vanishes within one pass only because
    // the number of drawn steps is even; an odd number would leave it visible.
    DrawZoomSteps(canvas.dc(), from, from);
    EXPECT_EQ(canvas.CountDifferences(before), 0) << "22 identical rectangles drawn by XOR cancel out";
    ZoomRectAnimation(from, to);  // on the screen: must simply come back
}

}  // namespace bitmap_drawing_test
