// The sunken frame controls draw around themselves on systems without the 3D
// look, checked on the picture of the parent window.

#include "toolkit/controls/draw_3d.h"

#include <gtest/gtest.h>

#include "platform/win/host_window.h"
#include "platform/win/styles.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/toolkit_globals.h"

namespace draw_3d_test {

// Draws the sunken frame around a real control and checks it on the parent's picture. For each
// table row the test builds a host frame, a panel and a control, paints them and notes the colours
// at six points. It then switches the toolkit's global system flag for one drawing call and
// compares the same points again, either with a fixed colour or with the colour noted before.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(192, 192, 192);

struct Probe {
    int x, y;        // in the panel's client area
    COLORREF color;  // 0xFFFFFFFF: as it was before
};
// RGB() leaves the top byte 0, so this value can't be mistaken for a colour a row expects.
constexpr COLORREF kUnchanged = 0xFFFFFFFFu;

struct FrameCase {
    const char* why;
    BOOL oldWindows;
    // Right and bottom are exclusive: {20, 20, 100, 60} covers columns 20 to 99 and rows 20 to 59,
    // so a probe at x 100 or y 60 lies just outside the control.
    RECT control;  // in the panel, which is 180 x 130
    DWORD style;
    // The loops read all six. A row with fewer would be filled with zeros and so expect black at
    // 0,0.
    Probe probes[6];
};

// The control {20, 20, 100, 60}: outer ring {19, 19, 101, 61}, inner ring its own edge.
const FrameCase kCases[] = {
    {"plain control: black and light grey inside, grey and white around",
     1,
     {20, 20, 100, 60},
     0,
     {{19, 30, kGrey}, {50, 19, kGrey}, {100, 30, kWhite}, {50, 60, kWhite}, {20, 30, kBlack}, {99, 30, kLight}}},
    {"vertical scroll bar: the outer ring and a light line left of the bar",
     1,
     {20, 20, 100, 60},
     WS_VSCROLL,
     {{19, 30, kGrey},
      {100, 30, kWhite},
      {30, 59, kLight},
      {83, 59, kLight},
      {84, 59, kUnchanged},
      {20, 30, kUnchanged}}},
    {"a control touching its parent's edge gets no frame",
     1,
     {0, 20, 100, 60},
     0,
     {{100, 30, kUnchanged},
      {50, 60, kUnchanged},
      {50, 19, kUnchanged},
      {0, 30, kUnchanged},
      {99, 30, kUnchanged},
      {50, 59, kUnchanged}}},
    {"systems with the 3D look draw nothing",
     0,
     {20, 20, 100, 60},
     0,
     {{19, 30, kUnchanged},
      {100, 30, kUnchanged},
      {50, 60, kUnchanged},
      {20, 30, kUnchanged},
      {99, 30, kUnchanged},
      {50, 19, kUnchanged}}},
};

TEST(Draw3DControlFrame, DrawsTheOldSunkenFrameOnlyWhereItFits) {
    CToolkitGlobals& globals = ToolkitGlobals();
    const BOOL saved = globals.m_oldWindows;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.why);
        HWND frame = MakeHostFrame(200, 150);
        // A parent that does not clip its children, as dialogs are made.
        HWND panel = CreateWindowEx(0, "ToolkitTestHost", "", WS_CHILD | WS_VISIBLE, 10, 10, 180, 130, frame, 1,
                                    nullptr, nullptr);
        HWND control = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | c.style, c.control.left, c.control.top,
                                      c.control.right - c.control.left, c.control.bottom - c.control.top, panel, 2,
                                      nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        // The noted colours must come from a finished picture, otherwise "unchanged" would be
        // compared with unpainted windows.
        PaintNow(frame);
        COLORREF before[6];
        for (int i = 0; i < 6; ++i) before[i] = GetWindowPicturePixel(panel, c.probes[i].x, c.probes[i].y);

        // The flag is shared by the whole toolkit, so it is changed for this one call and put back
        // before any check runs.
        globals.m_oldWindows = c.oldWindows;
        Draw3DControlFrame(control, FALSE);
        globals.m_oldWindows = saved;

        for (int i = 0; i < 6; ++i) {
            const Probe& p = c.probes[i];
            const COLORREF expected = p.color == kUnchanged ? before[i] : p.color;
            EXPECT_EQ(GetWindowPicturePixel(panel, p.x, p.y), expected) << "at " << p.x << "," << p.y;
        }
        // True for the first row alone: the second has a style, the third starts at x 0 and the
        // fourth has the flag off. The picture is therefore written once and not overwritten.
        if (c.oldWindows && c.control.left > 0 && !c.style) {
            EXPECT_TRUE(SaveWindowPng(frame, ToolkitTestOutput("control_frame.png")));
        }
        // Takes the panel and the control with it, so the next row starts with new windows.
        DestroyWindow(frame);
    }
}

}  // namespace draw_3d_test
