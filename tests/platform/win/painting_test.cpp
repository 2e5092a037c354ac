// The paint cycle, the device context's drawing, text layout, blits with
// masks, and the frame's picture saved as PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/paint.h"
#include "tests/platform/win/window_test_support.h"

namespace {

// The drawing and the expected pixels share these colours, and comparisons are exact, so shapes
// need solid colours without blended edges.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);

// Paints a fixed picture whose coordinates are repeated in the probe table of the next test, so
// the two must change together.
LRESULT PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    // BeginPaint also has the background erased, which gives the pixels outside the shapes their
    // face colour.
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT red{10, 10, 30, 20};
    HBRUSH b = CreateSolidBrush(kRed);
    FillRect(hdc, &red, b);
    // FillRect takes the brush as an argument and never selects it, so it can be deleted at once.
    // The pen and brush below are selected and have to be swapped out before they are deleted.
    DeleteObject(b);
    HPEN pen = CreatePen(PS_SOLID, 1, kBlue);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    MoveToEx(hdc, 40, 5, nullptr);
    LineTo(hdc, 60, 5);
    HBRUSH green = CreateSolidBrush(kGreen);
    HGDIOBJ oldBrush = SelectObject(hdc, green);
    Rectangle(hdc, 70, 10, 90, 30);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(green);
    DeleteObject(pen);
    // A negative height asks for a character height of 24, leaving out the internal leading that a
    // positive height would include.
    HFONT font = CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetTextColor(hdc, kBlack);
    // Without this the text would fill its cells with the background colour instead of leaving the
    // erased background visible between the strokes.
    SetBkMode(hdc, TRANSPARENT);
    RECT text{10, 40, 190, 80};
    DrawText(hdc, "Hello", -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    EndPaint(hwnd, &ps);
    return 0;
}

TEST(Painting, APaintedWindowSavedAsPngHasItsPixels) {
    HWND frame = MakeFrame(200, 100);
    HWND child = MakeChild(frame, 1, 0, 0, 200, 100);
    SubclassWindowProc(child, PictureProc);
    InvalidateRect(child, nullptr, TRUE);
    std::string path = TestOutputPath("painted_window.png");
    // Removing an earlier run's picture first means that opening the file below proves this run
    // wrote it.
    std::remove(path.c_str());
    ASSERT_TRUE(SaveWindowPng(frame, path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    struct Probe {
        int x, y;
        COLORREF color;
        const char* why;
    };
    // Right and bottom edges are exclusive: the rectangle from 10 to 30 ends at pixel 29, and a
    // line to 60 ends at 59. The probes sit in pairs on both sides of these limits, so an error of
    // one pixel shows.
    const Probe probes[] = {
        {10, 10, kRed, "filled rectangle, top-left"},
        {29, 19, kRed, "filled rectangle, last pixel inside"},
        {30, 19, kFace, "right edge lies outside"},
        {40, 5, kBlue, "line start"},
        {59, 5, kBlue, "line, last pixel drawn"},
        {60, 5, kFace, "line end point left out"},
        {70, 10, kBlue, "outline in the pen colour"},
        {80, 20, kGreen, "inside filled with the brush"},
        {89, 29, kBlue, "outline, bottom-right inside"},
        {90, 29, kFace, "rectangle's right edge outside"},
        {150, 90, kFace, "background erased with the class brush"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.why);
        EXPECT_EQ(GetWindowPicturePixel(child, p.x, p.y), p.color);
    }
    // Nothing else in this area is black, so each black pixel belongs to the text. The threshold
    // is far below the 30 x 70 pixels searched and does not tie the test to exact letter shapes.
    int dark = 0;
    for (int y = 40; y < 70; ++y) {
        for (int x = 10; x < 80; ++x) dark += GetWindowPicturePixel(child, x, y) == kBlack;
    }
    EXPECT_GT(dark, 50) << "the text was drawn";
    DestroyWindow(frame);
}

TEST(Painting, InvalidationErasesThenPaintsParentsBeforeChildren) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 10, 10, 20, 20);
    // Painting everything once beforehand means that the messages recorded later come from the
    // invalidation alone.
    UpdateWindow(frame);
    ClearRecorded();
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& m : Recorded()) {
        if (m.message == WM_PAINT || m.message == WM_ERASEBKGND) order.emplace_back(m.hwnd, m.message);
    }
    // Only the frame is invalidated, yet the child paints too, because a parent without
    // WS_CLIPCHILDREN draws over it. WM_PAINT is recorded ahead of the erase that its BeginPaint
    // causes.
    std::vector<std::pair<HWND, UINT>> expected = {
        {frame, WM_PAINT}, {frame, WM_ERASEBKGND}, {child, WM_PAINT}, {child, WM_ERASEBKGND}};
    EXPECT_EQ(order, expected) << "erasing happens inside BeginPaint";
    ClearRecorded();
    UpdateWindow(frame);
    EXPECT_TRUE(RecordedOf(WM_PAINT).empty()) << "nothing is invalid any more";
    DestroyWindow(frame);
}

TEST(Painting, ParentsThatClipChildrenLeaveThemAlone) {
    // The frame is created directly here because it needs WS_CLIPCHILDREN, which keeps the
    // parent's painting out of the child's area.
    HWND frame = CreateWindowEx(0, RecorderClass(), "", WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, nullptr, 0,
                                nullptr, nullptr);
    HWND child = MakeChild(frame, 1, 10, 10, 20, 20);
    UpdateWindow(frame);
    ClearRecorded();
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    for (const auto& m : RecordedOf(WM_PAINT)) EXPECT_NE(m.hwnd, child);
    DestroyWindow(frame);
}

TEST(Painting, AChildThatPaintedBeforeItsParentPaintsAgainAfterIt) {
    HWND frame = MakeFrame();
    UpdateWindow(frame);
    // The frame's paint is left pending while the child is created and painted, which sets up the
    // wrong order on purpose.
    InvalidateRect(frame, nullptr, TRUE);
    HWND child = MakeChild(frame, 1, 10, 10, 20, 20);
    UpdateWindow(child);  // as a control does when its text changes
    ClearRecorded();
    UpdateWindow(frame);
    std::vector<HWND> painted;
    for (const auto& m : RecordedOf(WM_PAINT)) painted.push_back(m.hwnd);
    EXPECT_EQ(painted, (std::vector<HWND>{frame, child})) << "the parent's painting covered it";
    DestroyWindow(frame);
}

// Counts calls of the procedure below. It also decides which paint invalidates, so a test must
// reset it before using that procedure.
int g_selfInvalidatingPaints = 0;

// Fits itself once while painting, as a control sized to its text does.
LRESULT FitsOnFirstPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    // Only the first paint invalidates. If every paint did, each update would leave another one
    // pending and the window would never settle.
    if (++g_selfInvalidatingPaints == 1) {
        SetWindowPos(hwnd, nullptr, 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER);
        // BeginPaint has already validated the window, so this is a new request. EndPaint must
        // leave it in place for the next update.
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

TEST(Painting, WhatAWindowInvalidatesWhilePaintingIsPaintedNext) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 10, 10, 60, 20);
    SubclassWindowProc(child, FitsOnFirstPaint);
    g_selfInvalidatingPaints = 0;
    UpdateWindow(frame);
    // The update paints once and does not go round again for the new request. The second update
    // serves it, and the third finds nothing to do.
    EXPECT_EQ(g_selfInvalidatingPaints, 1);
    UpdateWindow(frame);
    EXPECT_EQ(g_selfInvalidatingPaints, 2) << "the invalidation made while painting was kept";
    UpdateWindow(frame);
    EXPECT_EQ(g_selfInvalidatingPaints, 2);
    DestroyWindow(frame);
}

// One action on the window with the number of frame paints expected from it. The action is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct FrameStep {
    const char* what;
    void (*act)(HWND);
    size_t ncPaintsAtOnce;  // WM_NCPAINT sent by the step itself
    size_t ncPaints;        // and with the paint that follows
};

TEST(Painting, TheFrameIsRedrawnOnShowResizeStyleChangeAndRedrawWithTheFrameFlag) {
    HWND frame = MakeFrame();
    HWND child = MakeChild(frame, 1, 0, 0, 40, 30, 0);
    UpdateWindow(frame);
    // The steps run in order on the same child, each starting from the state the previous one
    // left. The resize goes from 40 to 50 wide, so it is a real change. RedrawWindow only marks
    // the frame, which is why its paint comes with the update and not at once.
    const FrameStep steps[] = {
        {"shown", [](HWND h) { ShowWindow(h, SW_SHOW); }, 1, 1},
        {"resized", [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 50, 30, SWP_NOMOVE | SWP_NOZORDER); }, 1, 1},
        {"moved only", [](HWND h) { SetWindowPos(h, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, 0, 0},
        {"frame changed",
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED); }, 1, 1},
        {"redrawn with the frame",
         [](HWND h) { RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME); }, 0, 1},
    };
    for (const FrameStep& step : steps) {
        SCOPED_TRACE(step.what);
        ClearRecorded();
        step.act(child);
        // Counted before UpdateWindow, so these are the frame paints the step sent by itself. The
        // list built below covers the step and the update together.
        EXPECT_EQ(RecordedOf(WM_NCPAINT).size(), step.ncPaintsAtOnce);
        UpdateWindow(child);
        std::vector<UINT> order;
        for (const auto& m : Recorded()) {
            if (m.hwnd == child && (m.message == WM_NCPAINT || m.message == WM_ERASEBKGND || m.message == WM_PAINT)) {
                order.push_back(m.message);
            }
        }
        // Every step has to cause some painting, even the plain move, and front() below needs a
        // list that is not empty.
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(static_cast<size_t>(std::count(order.begin(), order.end(), WM_NCPAINT)), step.ncPaints);
        if (step.ncPaints) {
            EXPECT_EQ(order.front(), WM_NCPAINT) << "the frame before the background and the client";
        }
    }
    ClearRecorded();
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE);
    UpdateWindow(child);
    EXPECT_TRUE(RecordedOf(WM_NCPAINT).empty()) << "without the frame flag only the client is drawn";
    DestroyWindow(frame);
}

// A text is measured in a box of the given width. The expected height is the number of lines times
// the font's height, and the expected width is that of the widest line.
struct TextCase {
    const char* text;
    UINT format;
    int width;
    int lines;
    const char* widest;  // the line the rectangle's width comes to
    const char* why;
};

TEST(Painting, DrawTextMeasuresLinesAsItsFormatSays) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(hdc, font);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(hdc, &tm));
    // The font asks for a character height of 11, and the cell adds the internal leading on top of
    // that.
    ASSERT_GT(tm.tmHeight, 11);
    SIZE word;
    GetTextExtentPoint32(hdc, "word", 4, &word);
    // The widths derive from the measured word, so the cases hold for whatever font is found. A
    // box of word.cx + 2 has room for one word but not for a second, which gives three lines.
    const TextCase cases[] = {
        {"word word word", DT_SINGLELINE, 10, 1, "word word word", "single line never wraps"},
        {"word word word", DT_WORDBREAK, word.cx + 2, 3, "word", "wraps at spaces"},
        {"word word word", DT_WORDBREAK, 1000, 1, "word word word", "a wide box narrows to the text"},
        {"word\nword", 0, 1000, 2, "word", "line breaks start lines"},
        {"wordwordword", DT_WORDBREAK, word.cx, 1, "wordwordword", "a long word stays whole"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.why);
        RECT r{0, 0, c.width, 0};
        // DT_CALCRECT draws nothing. It changes the rectangle to fit the text, widening the 10
        // pixel box for the single line and narrowing the 1000 pixel one, and returns the height.
        int h = DrawText(hdc, c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(h, c.lines * tm.tmHeight);
        EXPECT_EQ(r.bottom, h);
        SIZE widest;
        GetTextExtentPoint32(hdc, c.widest, static_cast<int>(std::strlen(c.widest)), &widest);
        EXPECT_EQ(r.right, widest.cx);
    }
    // An ampersand marks the next character for underlining and is not shown itself, unless
    // DT_NOPREFIX makes it an ordinary character.
    RECT prefixed{0, 0, 0, 0};
    DrawText(hdc, "&word", -1, &prefixed, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(prefixed.right, word.cx) << "the prefix takes no room";
    RECT literal{0, 0, 0, 0};
    DrawText(hdc, "&word", -1, &literal, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_GT(literal.right, word.cx);
    // The font is still selected, so the context goes first.
    DeleteDC(hdc);
    DeleteObject(font);
}

TEST(Painting, DrawTextAlignsAndUnderlinesThePrefixedCharacter) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateBitmap(100, 30, 1, 32, nullptr);
    SelectObject(hdc, bmp);
    RECT all{0, 0, 100, 30};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    DrawText(hdc, "&W", -1, &all, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // Both start at the value that means no black pixel was found. With nothing drawn, leftmost
    // would stay 100 and pass its check, but lowest would stay 0 and fail.
    int leftmost = 100, lowest = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (GetPixel(hdc, x, y) == kBlack) {
                leftmost = std::min(leftmost, x);
                lowest = std::max(lowest, y);
            }
        }
    }
    EXPECT_GT(leftmost, 80) << "right-aligned";
    EXPECT_GT(lowest, 15) << "vertically centred, with the underline below the letter";
    DeleteDC(hdc);
    DeleteObject(bmp);
}

TEST(Painting, AMaskMadeFromTheBackgroundColourDrawsABitmapTransparently) {
    // The bitmaps are made compatible with the screen because a new memory context holds a
    // monochrome bitmap, and one made compatible with that would have no colours.
    HDC screen = GetDC(nullptr);
    HDC image = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 8, 8);
    SelectObject(image, picture);
    RECT all{0, 0, 8, 8};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(image, &all, magenta);
    // The square covers pixels 2 to 5 both ways, so the probe at (3, 3) lies in the picture and
    // (0, 0) in the background.
    RECT square{2, 2, 6, 6};
    HBRUSH green = CreateSolidBrush(kGreen);
    FillRect(image, &square, green);

    HDC maskDC = CreateCompatibleDC(screen);
    HBITMAP mask = CreateBitmap(8, 8, 1, 1, nullptr);
    SelectObject(maskDC, mask);
    // When a colour image is copied to a monochrome bitmap, pixels equal to the source's
    // background colour become white and the others black. The colour set here is therefore the
    // one that turns transparent.
    SetBkColor(image, RGB(255, 0, 255));
    BitBlt(maskDC, 0, 0, 8, 8, image, 0, 0, SRCCOPY);  // background colour -> white
    EXPECT_EQ(GetPixel(maskDC, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(maskDC, 3, 3), kBlack);

    HDC target = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 8, 8);
    SelectObject(target, canvas);
    HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(target, &all, blue);
    // Image with its background blackened, destination holed by the mask, then OR.
    SetBkColor(image, kBlack);
    // Going from monochrome to colour, white bits take the destination's background colour and
    // black bits its text colour. With black and white set this way round, the AND clears the
    // magenta and keeps the green square.
    SetTextColor(image, kWhite);
    BitBlt(image, 0, 0, 8, 8, maskDC, 0, 0, SRCAND);  // white mask bits arrive black
    // The opposite colours keep the target outside the square and blacken it inside, leaving a
    // hole for the picture.
    SetBkColor(target, kWhite);
    SetTextColor(target, kBlack);
    BitBlt(target, 0, 0, 8, 8, maskDC, 0, 0, SRCAND);
    // Each pixel is now black in one of the two images, so OR takes the other: blue with black
    // gives blue at (0, 0), and black with green gives green at (3, 3).
    BitBlt(target, 0, 0, 8, 8, image, 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(target, 0, 0), kBlue) << "transparent where the background was";
    EXPECT_EQ(GetPixel(target, 3, 3), kGreen);

    // The bitmaps are still selected in these contexts, so the contexts are deleted first.
    for (HDC d : {image, maskDC, target}) DeleteDC(d);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(picture), mask, canvas, magenta, green, blue}) DeleteObject(o);
    ReleaseDC(nullptr, screen);
}

TEST(Painting, AMonochromePatternBrushTakesTheContextsColours) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(4, 4, 1, 32, nullptr);
    SelectObject(hdc, canvas);
    const unsigned char checker[] = {0xAA, 0, 0x55, 0};  // rows padded to 16 bits
    HBITMAP pattern = CreateBitmap(2, 2, 1, 1, checker);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern);  // the brush keeps its own copy
    // The colours belong to the context and not to the brush, so the same brush would paint
    // differently in another context.
    SetTextColor(hdc, kRed);
    SetBkColor(hdc, kBlue);
    RECT all{0, 0, 4, 4};
    FillRect(hdc, &all, brush);
    EXPECT_EQ(GetPixel(hdc, 0, 0), kBlue) << "white bits take the background colour";
    EXPECT_EQ(GetPixel(hdc, 1, 0), kRed) << "black bits take the text colour";
    EXPECT_EQ(GetPixel(hdc, 0, 1), kRed);
    // The pattern is 2 pixels wide and high, so (2, 2) shows the same bit as (0, 0).
    EXPECT_EQ(GetPixel(hdc, 2, 2), kBlue) << "the pattern repeats";
    DeleteDC(hdc);
    DeleteObject(brush);
    DeleteObject(canvas);
}

TEST(Painting, SelectingTheFirstBitmapBackLetsGoOfABitmap) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(4, 4, 1, 32, nullptr);
    // The answer is the bitmap the context was created with. It must be kept, since selecting it
    // back is the way to release the canvas while the context lives on.
    HGDIOBJ original = SelectObject(first, canvas);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(SelectObject(first, original), canvas) << "the context's own bitmap can be selected back";
    // A bitmap can be selected into one memory context at a time. This call would fail if the
    // first context still held the canvas.
    EXPECT_NE(SelectObject(second, canvas), nullptr) << "so another context may take the bitmap";
    RECT all{0, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(second, &all, red);
    EXPECT_EQ(GetPixel(second, 3, 3), kRed);
    DeleteDC(second);
    DeleteDC(first);
    DeleteObject(red);
    EXPECT_TRUE(DeleteObject(canvas));
    // A type of 0 means that the handle no longer names an object.
    EXPECT_EQ(GetObjectType(canvas), 0u);
}

TEST(Painting, DeletingAContextFreesObjectsItsSavedStatesHeld) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(hdc, pen);
    // The saved state records the pen as selected, so the pen stays in use after the next line
    // swaps it out.
    SaveDC(hdc);
    SelectObject(hdc, old);
    // The deletion is put off while the saved state holds the pen. The handle keeps its type until
    // DeleteDC drops the saved states.
    DeleteObject(pen);
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN)) << "a saved state still holds the pen";
    DeleteDC(hdc);
    EXPECT_EQ(GetObjectType(pen), 0u) << "freed with the context that held it";
}

TEST(Painting, RestoringAMemoryContextSelectsItsSavedBitmapBack) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP first = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(4, 4, 1, 32, nullptr);
    SelectObject(hdc, first);
    // The state is saved with the first bitmap selected, so restoring has to swap the bitmap as
    // well as the other settings.
    const int saved = SaveDC(hdc);
    ASSERT_NE(SelectObject(hdc, second), nullptr);
    ASSERT_TRUE(RestoreDC(hdc, saved));
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BITMAP), first);
    RECT all{0, 0, 4, 4};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(hdc, &all, red);
    HDC other = CreateCompatibleDC(nullptr);
    // A second context can take this bitmap only if the restore released it. Its black pixel then
    // shows that the red fill went elsewhere.
    EXPECT_NE(SelectObject(other, second), nullptr) << "the context let go of the bitmap it no longer has";
    EXPECT_EQ(GetPixel(other, 1, 1), kBlack) << "drawing went to the restored bitmap";
    EXPECT_EQ(GetPixel(hdc, 1, 1), kRed);
    SaveDC(hdc);
    // Deleting the other context frees the second bitmap, so the selection that follows can
    // succeed.
    DeleteDC(other);
    EXPECT_NE(SelectObject(hdc, second), nullptr);
    // The first bitmap is not selected at this point, but the state saved above still refers to
    // it. That hold must block other contexts and not the one that owns it.
    EXPECT_NE(SelectObject(hdc, first), nullptr) << "a bitmap its own saved state holds may be selected again";
    DeleteDC(hdc);
    DeleteObject(red);
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
}

struct EdgePixel {
    int x, y;
    COLORREF colour;
};

// One DrawEdge call on a blue canvas of 10 x 10, with sample pixels to check. Without BF_ADJUST
// the rectangle must come back unchanged.
struct EdgeCase {
    UINT edge;
    UINT flags;
    RECT after;  // the rectangle DrawEdge leaves
    std::vector<EdgePixel> pixels;
    const char* why;
};

TEST(Painting, DrawEdgeDrawsItsRingsFillsTheMiddleAndShrinksByTheSidesDrawn) {
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    // An edge is two rings of one pixel: (0, 0) and (9, 9) lie on the outer ring, (1, 1) and (8,
    // 8) on the inner. With BF_ADJUST each drawn side moves in by 2, so the top edge alone gives
    // top 2, and left with bottom gives left 2 and bottom 8. Blue pixels are those the call must
    // not touch.
    const EdgeCase cases[] = {
        {EDGE_RAISED,
         BF_RECT,
         {0, 0, 10, 10},
         {{0, 0, kFace}, {1, 1, kWhite}, {9, 9, kBlack}, {8, 8, kGrey}, {5, 5, kBlue}},
         "raised: light and highlight over shadows; the middle left alone"},
        {EDGE_RAISED,
         BF_RECT | BF_MIDDLE,
         {0, 0, 10, 10},
         {{5, 5, kFace}, {2, 7, kFace}},
         "the middle takes the face colour"},
        {EDGE_RAISED,
         BF_RECT | BF_SOFT,
         {0, 0, 10, 10},
         {{0, 0, kWhite}, {1, 1, kFace}, {9, 9, kBlack}},
         "soft: the highlight goes outside"},
        {EDGE_SUNKEN,
         BF_RECT | BF_FLAT,
         {0, 0, 10, 10},
         {{0, 0, kGrey}, {9, 9, kGrey}, {1, 1, kFace}, {8, 8, kFace}},
         "flat: a shadow line, then the face"},
        {EDGE_ETCHED,
         BF_TOP | BF_ADJUST,
         {0, 2, 10, 10},
         {{9, 0, kGrey}, {0, 1, kWhite}, {9, 1, kWhite}, {0, 2, kBlue}},
         "a lone top edge keeps its width and only the top moves in"},
        {EDGE_SUNKEN,
         BF_LEFT | BF_BOTTOM | BF_ADJUST,
         {2, 0, 10, 8},
         {{0, 0, kGrey}, {0, 9, kWhite}, {9, 9, kWhite}, {1, 0, kBlack}, {5, 8, kFace}, {5, 5, kBlue}},
         "left and bottom only"},
    };
    HBRUSH blue = CreateSolidBrush(kBlue);
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets a fresh canvas, so edges drawn by an earlier case cannot satisfy its
        // probes.
        HDC hdc = CreateCompatibleDC(nullptr);
        HBITMAP canvas = CreateBitmap(10, 10, 1, 32, nullptr);
        SelectObject(hdc, canvas);
        RECT r{0, 0, 10, 10};
        FillRect(hdc, &r, blue);
        // The rectangle goes in as the area to draw and comes back with the adjustment, if the
        // flags ask for one.
        ASSERT_TRUE(DrawEdge(hdc, &r, c.edge, c.flags));
        EXPECT_EQ(r.left, c.after.left);
        EXPECT_EQ(r.top, c.after.top);
        EXPECT_EQ(r.right, c.after.right);
        EXPECT_EQ(r.bottom, c.after.bottom);
        for (const EdgePixel& p : c.pixels) EXPECT_EQ(GetPixel(hdc, p.x, p.y), p.colour) << p.x << "," << p.y;
        DeleteDC(hdc);
        DeleteObject(canvas);
    }
    DeleteObject(blue);
}

TEST(Painting, AClipRegionLimitsDrawing) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(10, 10, 1, 32, nullptr);
    SelectObject(hdc, canvas);
    // The right and bottom limits are exclusive, so the region covers pixels 2 to 4 and (5, 5) is
    // the first one outside.
    HRGN clip = CreateRectRgn(2, 2, 5, 5);
    SelectClipRgn(hdc, clip);
    // SelectClipRgn works with a copy of the region, so the original can go before any drawing is
    // done.
    DeleteObject(clip);
    RECT all{0, 0, 10, 10};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(hdc, &all, red);
    // The clip is removed before the pixels are read, because GetPixel gives no colour for a point
    // outside the clip region.
    SelectClipRgn(hdc, nullptr);
    EXPECT_EQ(GetPixel(hdc, 2, 2), kRed);
    EXPECT_EQ(GetPixel(hdc, 4, 4), kRed);
    EXPECT_EQ(GetPixel(hdc, 5, 5), kBlack);
    EXPECT_EQ(GetPixel(hdc, 1, 1), kBlack);
    DeleteDC(hdc);
    DeleteObject(red);
    DeleteObject(canvas);
}

TEST(Painting, GetBitmapBitsGivesThePixelsInCreateBitmapsFormat) {
    // A colour bitmap: blue, green, red and an unused byte a pixel; a
    // monochrome one: a bit a pixel, white set, rows padded to 16 bits.
    const unsigned char colour[] = {0x10, 0x20, 0x30, 0, 0xFF, 0, 0x80, 0, 0, 0, 0, 0, 1, 2, 3, 0};
    const unsigned char mono[] = {0xA0, 0, 0x40, 0};
    struct Case {
        UINT bits;
        const unsigned char* data;
        size_t size;
    };
    for (const Case& c : {Case{32, colour, sizeof colour}, Case{1, mono, sizeof mono}}) {
        SCOPED_TRACE(c.bits);
        // Both bitmaps have two rows. The colour one takes 2 x 2 x 4 = 16 bytes, and the
        // monochrome one is 3 pixels wide with each row padded to 2 bytes, so 4 in total.
        HBITMAP bitmap = CreateBitmap(c.bits == 32 ? 2 : 3, 2, 1, c.bits, c.data);
        // Four spare bytes with a marker value follow the pixels, so a write past the end shows.
        // The expected answer is the number of bytes copied, not the size of the buffer.
        std::vector<unsigned char> read(c.size + 4, 0xEE);
        EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(read.size()), read.data()), static_cast<LONG>(c.size));
        EXPECT_TRUE(std::equal(c.data, c.data + c.size, read.begin())) << "the same bytes come back";
        EXPECT_EQ(read[c.size], 0xEE) << "nothing past the pixels";
        EXPECT_EQ(GetBitmapBits(bitmap, 3, read.data()), 3) << "at most the size asked for";
        DeleteObject(bitmap);
    }
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(2, 1, 1, 32, nullptr);
    SelectObject(hdc, canvas);
    SetPixel(hdc, 1, 0, RGB(1, 2, 3));
    unsigned char drawn[8] = {};
    GetBitmapBits(canvas, sizeof drawn, drawn);
    // The second pixel starts at byte 4 in the order blue, green, red, so red is at index 6, green
    // at 5 and blue at 4.
    EXPECT_EQ(RGB(drawn[6], drawn[5], drawn[4]), GetPixel(hdc, 1, 0)) << "what is drawn on a selected bitmap";
    DeleteDC(hdc);
    DeleteObject(canvas);
    EXPECT_EQ(GetBitmapBits(nullptr, 4, drawn), 0);
}

TEST(Painting, ARegionFromRectanglesIsTheirUnion) {
    // Runs of two rows, one pair touching, one overlapping, one empty.
    const RECT runs[] = {{0, 0, 2, 1}, {4, 0, 6, 1}, {2, 0, 3, 1}, {1, 1, 5, 2}, {3, 1, 4, 2}, {7, 1, 7, 2}};
    HRGN region = CreateRectListRgn(runs, static_cast<int>(std::size(runs)));
    ASSERT_NE(region, nullptr);
    // In the first row 0-2 and 2-3 join to three pixels, and 4-6 adds two after a gap. In the
    // second, 3-4 lies inside 1-5, and 7-7 has no width and adds nothing.
    const char* const expected[] = {"###.##..", ".####..."};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(PtInRegion(region, x, y) != FALSE, expected[y][x] == '#') << x << "," << y;
        }
    }
    DeleteObject(region);
    // An empty list must still give a valid region, so callers can tell it from a failure, which
    // would be null.
    HRGN none = CreateRectListRgn(nullptr, 0);
    ASSERT_NE(none, nullptr) << "no rectangles: an empty region";
    EXPECT_FALSE(PtInRegion(none, 0, 0));
    DeleteObject(none);
}

TEST(Painting, APolygonFillsInsideItsOutline) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(20, 20, 1, 32, nullptr);
    SelectObject(hdc, canvas);
    HBRUSH green = CreateSolidBrush(kGreen);
    SelectObject(hdc, green);
    SelectObject(hdc, GetStockObject(WHITE_PEN));
    // The long side runs from (18, 0) to (0, 18), so points whose x and y add up to more than 18
    // lie outside, as (17, 17) does. The left side is not listed: Polygon closes the figure
    // itself, and the probe at (0, 10) lies on that closing line.
    const POINT triangle[] = {{0, 0}, {18, 0}, {0, 18}};
    Polygon(hdc, triangle, 3);
    EXPECT_EQ(GetPixel(hdc, 3, 3), kGreen);
    EXPECT_EQ(GetPixel(hdc, 0, 10), kWhite);
    EXPECT_EQ(GetPixel(hdc, 17, 17), kBlack);
    // The green brush is swapped for a stock one so that it is free to be deleted.
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    DeleteDC(hdc);
    DeleteObject(green);
    DeleteObject(canvas);
}

TEST(Painting, FontsFollowTheirDescription) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT regular = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    // A positive height means the cell with its internal leading, while the negative heights above
    // mean the characters alone.
    HFONT cell = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SIZE r, b;
    SelectObject(hdc, regular);
    GetTextExtentPoint32(hdc, "Wages", -1, &r);
    SelectObject(hdc, bold);
    GetTextExtentPoint32(hdc, "Wages", -1, &b);
    EXPECT_GT(b.cx, r.cx);
    // Metrics and the face name are read from whichever font is selected, so this has to come
    // before both calls.
    SelectObject(hdc, cell);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    EXPECT_NEAR(tm.tmHeight, 20, 1) << "a positive height is the whole cell";
    char face[LF_FACESIZE];
    GetTextFace(hdc, sizeof face, face);
    EXPECT_STREQ(face, "Arial");
    DeleteDC(hdc);
    for (HGDIOBJ f : {regular, bold, cell}) DeleteObject(f);
}

// The stock System font, which a window draws with until it is given
// another (the register's column headings), is as tall and as wide as the
// desktop's: 16 pixels, letters 7 wide on average, so a heading sized for it
// fits its column.
TEST(Painting, TheSystemFontHasTheDesktopsCellAndAverageWidth) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    EXPECT_NEAR(tm.tmHeight, 16, 1);
    SIZE letters;
    GetTextExtentPoint32(hdc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    // The average is taken over 52 letters and rounded: the total is divided by 26, then halved
    // after adding 1. A total of 364 gives 14, then 15 / 2 = 7. Totals from 338 to 389 pass.
    EXPECT_EQ((letters.cx / 26 + 1) / 2, 7) << letters.cx;
    SIZE heading;
    GetTextExtentPoint32(hdc, "Start Age", -1, &heading);
    EXPECT_LE(heading.cx, 58) << "the pension register's 40-unit column is 60 pixels";
    DeleteDC(hdc);
}

// Each pixel its own colour, so a pixel read back tells where it came from.
COLORREF Numbered(int x, int y) { return RGB(20 * x, 40 * y, 100); }

TEST(Painting, ABlitCopiesItsPartOfTheSourceWhereverItLies) {
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP sourceBits = CreateBitmap(8, 4, 1, 32, nullptr);
    HBITMAP targetBits = CreateBitmap(8, 4, 1, 32, nullptr);
    SelectObject(source, sourceBits);
    SelectObject(target, targetBits);
    // Resets the viewport origin before numbering, so the colours match device positions even
    // after a test has moved the origin. The largest values, 20 x 7 = 140 and 40 x 3 = 120, fit in
    // a byte, so no two pixels share a colour.
    const auto number = [source] {
        SetViewportOrgEx(source, 0, 0, nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) SetPixel(source, x, y, Numbered(x, y));
    };
    number();
    SetPixel(target, 0, 0, kWhite);
    // Source and destination start at different points, so mixing up the two offsets gives wrong
    // numbers.
    BitBlt(target, 1, 1, 3, 2, source, 4, 1, SRCCOPY);
    EXPECT_EQ(GetPixel(target, 0, 0), kWhite) << "outside the rectangle";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(target, 1 + x, 1 + y), Numbered(4 + x, 1 + y)) << x << "," << y;

    // The source's viewport origin moves the part read.
    SetViewportOrgEx(source, -2, 0, nullptr);
    // With the origin at -2, the logical x of 5 is device column 3, so the copy reads columns 3
    // and 4 of the last row.
    BitBlt(target, 0, 0, 2, 1, source, 5, 3, SRCCOPY);
    EXPECT_EQ(GetPixel(target, 0, 0), Numbered(3, 3));
    EXPECT_EQ(GetPixel(target, 1, 0), Numbered(4, 3));

    // Onto itself, overlapping: every pixel arrives as it was before the copy.
    number();
    // The picture moves two columns to the right over itself. Copying in place from left to right
    // would overwrite column 2 before it was read for column 4 and repeat the first two columns.
    BitBlt(source, 2, 0, 6, 4, source, 0, 0, SRCCOPY);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(source, 2 + x, y), Numbered(x, y)) << x << "," << y;

    DeleteDC(source);
    DeleteDC(target);
    DeleteObject(sourceBits);
    DeleteObject(targetBits);
}

}  // namespace

TEST(Painting, EllipsesAndRoundedRectanglesAreFilledAndOutlined) {
    struct Case {
        const char* why;
        bool rounded;
    };
    const Case cases[] = {{"ellipse", false}, {"rounded rectangle", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        HDC hdc = CreateCompatibleDC(nullptr);
        HBITMAP canvas = CreateBitmap(20, 20, 1, 32, nullptr);
        SelectObject(hdc, canvas);
        RECT all{0, 0, 20, 20};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        HBRUSH brush = CreateSolidBrush(kBlue);
        HPEN pen = CreatePen(PS_SOLID, 1, kRed);
        SelectObject(hdc, brush);
        SelectObject(hdc, pen);
        // Both shapes fill the whole canvas, so the middle of the top edge, (10, 0), lies on the
        // outline in either case, while the corner is cut off by the curve.
        EXPECT_TRUE(c.rounded ? RoundRect(hdc, 0, 0, 20, 20, 4, 4) : Ellipse(hdc, 0, 0, 20, 20));
        EXPECT_EQ(GetPixel(hdc, 10, 10), kBlue) << "the brush inside";
        EXPECT_EQ(GetPixel(hdc, 10, 0), kRed) << "the pen on the edge";
        EXPECT_EQ(GetPixel(hdc, 0, 0), kWhite) << "the corner stays outside";
        // Stock objects replace the pen and brush, so both are free to be deleted below.
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        DeleteDC(hdc);
        DeleteObject(brush);
        DeleteObject(pen);
        DeleteObject(canvas);
    }
    EXPECT_FALSE(Ellipse(nullptr, 0, 0, 4, 4)) << "no context, nothing drawn";
}

// Under R2_NOP a drawing pass runs for what it measures or records; no call
// may change a pixel. Each call is first drawn with R2_COPYPEN to show that
// it would.
TEST(Painting, NoDrawingCallChangesAPixelUnderTheNopMix) {
    // A drawing call that must fit the 20 x 20 canvas and leave at least one pixel other than
    // white under an ordinary mix.
    struct Case {
        const char* why;
        void (*draw)(HDC hdc);
    };
    const Case cases[] = {
        {"line",
         [](HDC hdc) {
             MoveToEx(hdc, 0, 5, nullptr);
             LineTo(hdc, 20, 5);
         }},
        {"rectangle", [](HDC hdc) { Rectangle(hdc, 2, 2, 18, 18); }},
        {"polygon",
         [](HDC hdc) {
             const POINT p[] = {{0, 0}, {18, 0}, {0, 18}};
             Polygon(hdc, p, 3);
         }},
        {"ellipse", [](HDC hdc) { Ellipse(hdc, 0, 0, 20, 20); }},
        {"filled rectangle",
         [](HDC hdc) {
             RECT r{1, 1, 19, 19};
             FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
         }},
        {"focus rectangle",
         [](HDC hdc) {
             RECT r{1, 1, 19, 19};
             DrawFocusRect(hdc, &r);
         }},
        {"pixel", [](HDC hdc) { SetPixel(hdc, 3, 3, kBlue); }},
        {"text", [](HDC hdc) { TextOut(hdc, 0, 0, "Wm", -1); }},
        {"formatted text",
         [](HDC hdc) {
             RECT r{0, 0, 20, 20};
             DrawText(hdc, "Wm", -1, &r, DT_CENTER);
         }},
        {"blit",
         [](HDC hdc) {
             HDC black = CreateCompatibleDC(hdc);
             BitBlt(hdc, 0, 0, 20, 20, black, 0, 0, SRCCOPY);
             DeleteDC(black);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (int mix : {R2_COPYPEN, R2_NOP}) {
            // Each mix starts from a new white canvas, so pixels from the R2_COPYPEN pass cannot
            // be counted against R2_NOP.
            HDC hdc = CreateCompatibleDC(nullptr);
            HBITMAP canvas = CreateBitmap(20, 20, 1, 32, nullptr);
            SelectObject(hdc, canvas);
            RECT all{0, 0, 20, 20};
            FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            HBRUSH green = CreateSolidBrush(kGreen);
            HPEN red = CreatePen(PS_SOLID, 1, kRed);
            SelectObject(hdc, green);
            SelectObject(hdc, red);
            // Set after the white fill on purpose: FillRect obeys the mix too, and under R2_NOP
            // the canvas would never turn white.
            SetROP2(hdc, mix);
            c.draw(hdc);
            int changed = 0;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) changed += GetPixel(hdc, x, y) != kWhite;
            }
            // The ordinary mix proves that the call can change pixels at all; without it a call
            // that draws nothing would pass the R2_NOP check.
            if (mix == R2_NOP)
                EXPECT_EQ(changed, 0);
            else
                EXPECT_GT(changed, 0) << "the call draws with an ordinary mix";
            DeleteDC(hdc);
            for (HGDIOBJ o : {static_cast<HGDIOBJ>(green), red, canvas}) DeleteObject(o);
        }
    }
}

TEST(Painting, TheNotXorPenInvertsUnderABlackPenAndTwiceRestores) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(10, 10, 1, 32, nullptr);
    SelectObject(hdc, canvas);
    SetPixel(hdc, 3, 4, kRed);
    // The result is the inverse of pen XOR destination. A black pen is all zeros, so each pixel is
    // simply inverted: red becomes (0, 255, 255) and black becomes white, and a second pass brings
    // both back.
    SetROP2(hdc, R2_NOTXORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(hdc, 0, 4, nullptr);
        LineTo(hdc, 10, 4);
        EXPECT_EQ(GetPixel(hdc, 3, 4), pass == 0 ? RGB(0, 255, 255) : kRed) << pass;
        EXPECT_EQ(GetPixel(hdc, 5, 4), pass == 0 ? RGB(255, 255, 255) : kBlack) << pass;
    }
    DeleteDC(hdc);
    DeleteObject(canvas);
}

TEST(Painting, TheViewportOriginMovesDrawingAndTheClipBoxFollowsIt) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(20, 20, 1, 32, nullptr);
    SelectObject(hdc, canvas);
    // The clip is set while the origin is still 0, so it covers device columns 2 to 11.
    IntersectClipRect(hdc, 2, 2, 12, 12);
    SetViewportOrgEx(hdc, 5, 0, nullptr);
    RECT box;
    // The box is reported in logical units. With the origin at 5, the device limits 2 and 12
    // become 2 - 5 = -3 and 12 - 5 = 7; the vertical origin is 0, so the top stays 2.
    GetClipBox(hdc, &box);
    EXPECT_EQ(box.left, -3) << "the clip stays where it is on the device";
    EXPECT_EQ(box.right, 7);
    EXPECT_EQ(box.top, 2);
    // Logical x 1 falls on device column 6, and DPtoLP turns 6 back into 1.
    SetPixel(hdc, 1, 3, kRed);
    POINT points[1] = {{6, 3}};
    DPtoLP(hdc, points, 1);
    EXPECT_EQ(points[0].x, 1);
    // With the origin back at 0, logical and device positions agree, so the pixel can be looked up
    // at its device column.
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    EXPECT_EQ(GetPixel(hdc, 6, 3), kRed);
    DeleteDC(hdc);
    DeleteObject(canvas);
}
