// A dialog built from a template whose statics, group box and icon are taken
// over by the toolkit's 3D controls: its picture is saved and its 3D edges
// and colours checked pixel by pixel.

#include <gtest/gtest.h>

#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/frame_3d.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/icon_3d.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/toolkit_resources.h"

namespace dialog_picture_test {

// Creates a dialog from an in-memory template and lets the toolkit's control objects take over its
// child windows while WM_INITDIALOG is handled. The objects live in one struct on the test's
// stack, and its address reaches the dialog procedure as the creation parameter. The test then
// paints the dialog, saves its picture and compares single pixels with a table. Last it types into
// the edit, which no toolkit object has taken over. These ids tie the template, the dialog
// procedure and the pixel table together.
enum : int { kRaised = 101, kSunken, kFrame, kIcon, kGauge, kEdit };

// Must outlive the dialog, because its windows are attached to these objects.
struct Controls {
    C3DStatic raised;
    C3DStatic sunken;
    C3DFrame frame;
    C3DIcon icon;
    C3DGauge gauge;
};

INT_PTR TestDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
    // Only WM_INITDIALOG carries the Controls pointer in lParam, so every other message must leave
    // before the cast. FALSE hands it to the default dialog handling.
    if (msg != WM_INITDIALOG) return FALSE;
    auto* c = reinterpret_cast<Controls*>(lParam);
    c->raised.SubclassWindow(GetDlgItem(dialog, kRaised));
    c->sunken.SubclassWindow(GetDlgItem(dialog, kSunken));
    // Passing the control's own text format back changes the frame alone. The raised label gets no
    // such call and is checked with the frame it starts with.
    c->sunken.SetStyle(kFrameSunken, c->sunken.m_textFormat);
    c->frame.SubclassWindow(GetDlgItem(dialog, kFrame));
    c->icon.SubclassWindow(GetDlgItem(dialog, kIcon));
    c->icon.LoadIconResource(kCalcButtonIcon);
    c->gauge.SubclassWindow(GetDlgItem(dialog, kGauge));
    // The pixel table depends on this position: the bar must be filled at x 12 and still empty 20
    // pixels from its right edge.
    c->gauge.SetPos(40);
    return TRUE;
}

DialogTemplate TestTemplate() {
    DialogTemplate t;
    // Positions and sizes in a template are dialog units, not pixels, so the checks find right and
    // bottom edges from the real client size.
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    t.cx = 240;
    t.cy = 110;
    t.caption = "3D controls";
    auto item = [&t](const char* cls, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
        DialogItemTemplate i;
        i.className = cls;
        i.text = text;
        i.id = id;
        i.style = WS_CHILD | WS_VISIBLE | style;
        i.x = x;
        i.y = y;
        i.cx = cx;
        i.cy = cy;
        t.items.push_back(i);
    };
    item("STATIC", "Raised label", kRaised, SS_LEFT, 8, 8, 100, 14);
    item("STATIC", "Sunken label", kSunken, SS_LEFT, 8, 26, 100, 14);
    item("EDIT", "", kEdit, WS_BORDER | WS_TABSTOP, 8, 46, 100, 12);
    item("BUTTON", "Frame", kFrame, BS_GROUPBOX, 120, 4, 110, 60);
    item("STATIC", "", kIcon, SS_LEFT, 134, 20, 20, 20);
    item("STATIC", "", kGauge, SS_LEFT, 8, 68, 220, 34);
    return t;
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(192, 192, 192);

struct PixelCheck {
    int id;
    int x, y;  // negative: from the right or bottom edge (-1 is the last pixel)
    COLORREF color;
    const char* why;
};

TEST(DialogPicture, ShowsThe3DControlsWithTheirEdgesAndColours) {
    Controls c;
    const DialogTemplate tmpl = TestTemplate();
    HWND dialog =
        CreateDialogIndirectParam(AfxGetInstanceHandle(), &tmpl, nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&c));
    ASSERT_NE(dialog, nullptr);
    PaintNow(dialog);
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_TRUE(SaveWindowPng(dialog, ToolkitTestOutput("toolkit_dialog.png")));

    RECT frameClient;
    GetClientRect(c.frame.GetSafeHwnd(), &frameClient);
    // The frame's top line runs through the middle of the caption's height. With a caption bottom
    // of 16, the shadow is expected in row 8 and the highlight in row 9.
    const int groove = c.frame.GetCaptionRect().bottom / 2;
    const PixelCheck checks[] = {
        {kRaised, 0, 0, kWhite, "raised: highlight top-left"},
        {kRaised, -1, -1, kGrey, "raised: shadow bottom-right"},
        {kRaised, -1, 0, kGrey, "raised: the top-right corner belongs to the shadow"},
        {kRaised, 1, 1, kLight, "light grey face"},
        {kSunken, 0, 0, kGrey, "sunken: shadow top-left"},
        {kSunken, -1, -1, kWhite, "sunken: highlight bottom-right"},
        {kFrame, -10, groove, kGrey, "groove: shadow line"},
        {kFrame, -10, groove + 1, kWhite, "groove: highlight line under it"},
        {kFrame, 0, groove + 10, kGrey, "groove: left shadow"},
        {kFrame, 1, groove + 10, kWhite, "groove: left highlight"},
        {kFrame, 10, -1, kWhite, "groove: bottom highlight"},
        {kFrame, 10, -2, kGrey, "groove: bottom shadow of the inner edge"},
        {kFrame, c.frame.GetCaptionRect().right - 1, groove, kLight, "caption box cuts the line"},
        {kIcon, 11, 15, RGB(0, 0, 0), "the icon's outline"},
        {kIcon, 1, 1, kLight, "icon background"},
        {kGauge, 12, 8, RGB(0, 255, 0), "filled part of the bar"},
        {kGauge, -20, 8, kGrey, "unfilled part without remainder colour"},
    };
    for (const PixelCheck& p : checks) {
        SCOPED_TRACE(p.why);
        HWND control = GetDlgItem(dialog, p.id);
        RECT r;
        GetClientRect(control, &r);
        // A client rectangle starts at 0, so right equals the width: at a width of 150, -1 becomes
        // 149 and -20 becomes 130.
        const int x = p.x < 0 ? r.right + p.x : p.x;
        const int y = p.y < 0 ? r.bottom + p.y : p.y;
        EXPECT_EQ(GetWindowPicturePixel(control, x, y), p.color) << "at " << x << "," << y;
    }

    HWND edit = GetDlgItem(dialog, kEdit);
    SetFocus(edit);
    DeliverText(edit, "42");
    // Handles messages still waiting in the queue before the text is read back.
    PumpMessages();
    EXPECT_EQ(GetWindowTextString(edit), "42");
    // The dialog has to go while the control objects are still in scope.
    DestroyWindow(dialog);
}

}  // namespace dialog_picture_test
