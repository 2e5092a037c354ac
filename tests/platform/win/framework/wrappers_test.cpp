// The thin wrappers of window, control and drawing calls, each through a
// real window: what they answer and what they change.

#include <gtest/gtest.h>

#include "platform/win/controls.h"
#include "platform/win/framework/control_windows.h"
#include "platform/win/framework/dc.h"
#include "platform/win/framework/dialog_window.h"
#include "platform/win/framework/gdi_wrappers.h"
#include "platform/win/input.h"
#include "tests/platform/win/framework/framework_test_support.h"

namespace {

// Exercises the window, control and drawing wrappers against live windows and device contexts,
// often setting a state through one route and reading it back through another, wrapper or raw
// call. The fixture gives each test a fresh visible popup that is the parent of the test's
// controls and the source of its client context. Since SetUp asserts the creation, a test body
// does not run without the popup. The popup has no border and sits at (100, 100) with a size of
// 300 by 200, and the expected screen positions are worked out from that.
class Wrappers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top_.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, 0));
    }
    void TearDown() override { top_.DestroyWindow(); }
    CWnd top_;
};

TEST_F(Wrappers, WindowTreeStyleAndGeometry) {
    CStatic inner;
    ASSERT_TRUE(inner.Create("x", WS_VISIBLE, RECT{10, 20, 50, 40}, &top_, 7));
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    EXPECT_EQ(inner.GetTopLevelParent(), &top_);
    EXPECT_EQ(inner.GetOwner(), &top_) << "the parent, until an owner is set";
    inner.SetOwner(&other);
    EXPECT_EQ(inner.GetOwner(), &other);
    EXPECT_EQ(inner.GetDlgCtrlID(), 7);
    EXPECT_EQ(top_.GetDlgItem(7), &inner);

    EXPECT_TRUE(inner.ModifyStyle(0, WS_BORDER));
    EXPECT_FALSE(inner.ModifyStyle(0, WS_BORDER)) << "nothing to change";
    EXPECT_TRUE(inner.GetStyle() & WS_BORDER);
    EXPECT_EQ(inner.GetExStyle(), 0u);

    // The client origin is still the window's corner although WS_BORDER was just added: 100 + 10
    // across and 100 + 20 down.
    POINT p{0, 0};
    inner.ClientToScreen(&p);
    EXPECT_EQ(p.x, 110);
    EXPECT_EQ(p.y, 120);
    inner.ScreenToClient(&p);
    EXPECT_EQ(p.x, 0);

    inner.CenterWindow();
    RECT r;
    inner.GetWindowRect(&r);
    // The child is 40 by 20, so it lands at (300 - 40) / 2 = 130 and (200 - 20) / 2 = 90.
    // Subtracting the popup's corner turns screen into client positions, which works because the
    // popup has no frame.
    EXPECT_EQ(r.left - 100, (300 - 40) / 2) << "a child centres in its parent's client area";
    EXPECT_EQ(r.top - 100, (200 - 20) / 2);
    RECT calc{1, 2, 3, 4};
    inner.CalcWindowRect(&calc);
    EXPECT_EQ(calc.right, 3) << "no non-client area: the window rectangle is the client rectangle";

    inner.EnableWindow(FALSE);
    EXPECT_FALSE(inner.IsWindowEnabled());
    inner.EnableWindow(TRUE);
    inner.ShowWindow(SW_HIDE);
    EXPECT_FALSE(inner.IsWindowVisible());
    inner.ShowWindow(SW_SHOW);
    EXPECT_TRUE(inner.IsWindowVisible());
    // The flags make the call ignore the position and the insert-after window, so this is a pure
    // resize to 60 by 30.
    inner.SetWindowPos(nullptr, 0, 0, 60, 30, SWP_NOMOVE | SWP_NOZORDER);
    inner.GetClientRect(&r);
    EXPECT_EQ(r.right, 60);
    // Read before the call, since SetFocus changes it. It may be null, which is why the handles
    // are compared and not the objects.
    HWND before = GetFocus();
    CWnd* previous = inner.SetFocus();
    EXPECT_EQ(previous ? previous->m_hWnd : nullptr, before) << "SetFocus answers the window that had it";
    EXPECT_EQ(CWnd::GetFocus(), &inner);
    EXPECT_TRUE(inner.PostMessage(WM_SETTEXT, 0, 0));

    CFont font;
    LOGFONT lf;
    lf.lfHeight = -13;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    inner.SetFont(&font, FALSE);
    EXPECT_EQ(reinterpret_cast<HFONT>(inner.SendMessage(WM_GETFONT)), static_cast<HFONT>(font));
    other.DestroyWindow();
}

TEST_F(Wrappers, ButtonAndEditMessages) {
    CButton check;
    ASSERT_TRUE(check.Create("Smoker", WS_VISIBLE | BS_AUTOCHECKBOX, RECT{5, 5, 100, 20}, &top_, 1));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    // GetState packs the check state and the pushed bit into one value, so the result is masked
    // and not compared.
    check.SetState(TRUE);
    EXPECT_TRUE(check.GetState() & BST_PUSHED);
    CButton push;
    ASSERT_TRUE(push.Create("Go", WS_VISIBLE | BS_PUSHBUTTON, RECT{5, 30, 60, 50}, &top_, 2));
    push.SetButtonStyle(BS_DEFPUSHBUTTON);
    EXPECT_EQ(push.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, RECT{5, 60, 150, 80}, &top_, 3));
    edit.LimitText(5);
    edit.SetWindowText("abc");
    edit.SetSel(1, 2);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
    // Clears the flag first, so that the TRUE read further down can only come from ReplaceSel.
    edit.SetModify(FALSE);
    // Replacing the selected "b" leaves "a" and "c", two characters, so the limit of 5 has room
    // for three of the four: "XYZ".
    edit.ReplaceSel("XYZW");
    EXPECT_EQ(edit.GetWindowText(), "aXYZc") << "the limit of 5 cuts the replacement";
    EXPECT_TRUE(edit.GetModify());
    edit.SetReadOnly(TRUE);
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
}

TEST_F(Wrappers, DialogFocusMovesThroughItsControls) {
    TestResources resources;
    CDialog page;
    ASSERT_TRUE(page.Create(kChildDialog, &top_));
    CWnd* edit = page.GetDlgItem(kValueEdit);
    CWnd* check = page.GetDlgItem(kCheck);
    page.GotoDlgCtrl(edit);
    EXPECT_EQ(GetFocus(), edit->m_hWnd);
    // The edit and the check box are neighbours in the tab order, so one step forward and one back
    // end where they began.
    page.NextDlgCtrl();
    EXPECT_EQ(GetFocus(), check->m_hWnd);
    page.PrevDlgCtrl();
    EXPECT_EQ(GetFocus(), edit->m_hWnd);
    page.DestroyWindow();
}

TEST_F(Wrappers, PaletteSelectionIsPutBack) {
    // LOGPALETTE ends in an array of one entry. The member placed after it supplies the storage
    // for the second entry that palNumEntries announces.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } two{};
    two.header.palNumEntries = 2;
    two.header.palPalEntry[0].peRed = 255;
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&two.header));
    HDC memory = CreateCompatibleDC(nullptr);
    SelectPalette(memory, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    {
        // The scope ends the CDC before the last expectation: its destructor puts back the palette
        // it found and leaves the handle usable, so DeleteDC remains the test's job.
        CDC dc;
        dc.Attach(memory);
        EXPECT_EQ(dc.SelectPalette(&palette, FALSE), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
        dc.RealizePalette();
        EXPECT_EQ(GetCurrentObject(memory, OBJ_PAL), palette.GetSafeHandle());
    }
    EXPECT_EQ(GetCurrentObject(memory, OBJ_PAL), GetStockObject(DEFAULT_PALETTE));
    DeleteDC(memory);
}

TEST_F(Wrappers, ContextTextAndRegions) {
    CClientDC dc(&top_);
    HGDIOBJ before = GetCurrentObject(dc, OBJ_FONT);
    EXPECT_EQ(dc.SelectStockObject(SYSTEM_FONT), before);
    const SIZE extent = dc.GetTextExtent("Plan");
    EXPECT_GT(extent.cx, 0);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(extent.cy, tm.tmHeight);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.SetTextColor(RGB(0, 0, 0));
    EXPECT_TRUE(dc.TextOut(0, 0, "Plan"));
    // The last column of the extent in its top row lies above the lowercase "n", so only the
    // background can colour it.
    EXPECT_EQ(dc.GetPixel(extent.cx - 1, 0), RGB(255, 255, 0)) << "the opaque background behind the text";
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);

    const int saved = dc.SaveDC();
    dc.IntersectClipRect(RECT{0, 20, 10, 30});
    CBrush green(RGB(0, 255, 0));
    dc.SelectObject(&green);
    dc.Rectangle(RECT{0, 20, 40, 40});
    EXPECT_EQ(dc.GetPixel(5, 25), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(30, 25), CLR_INVALID) << "outside the clip";
    EXPECT_TRUE(dc.RestoreDC(saved));
    // While the clip holds, GetPixel cannot tell whether the rectangle leaked to (30, 25). Only
    // after the restore can the real colour be read there. The restore also takes the green brush
    // out of the context before it is destroyed.
    EXPECT_NE(dc.GetPixel(30, 25), CLR_INVALID) << "the clip ends with the restore";
    EXPECT_NE(dc.GetPixel(30, 25), RGB(0, 255, 0)) << "the rectangle stayed inside the clip";
    RECT box{0, 50, 200, 80};
    EXPECT_GT(dc.DrawText("Plan", &box, DT_SINGLELINE), 0);

    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(20, 0, 30, 10));
    // CombineRgn writes into a region that must already exist, so an empty one is made first.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    both.CombineRgn(&a, &b, RGN_OR);
    EXPECT_TRUE(both.PtInRegion(25, 5));
    // x = 15 falls in the gap between the two squares; a bounding box from 0 to 30 would wrongly
    // contain it.
    EXPECT_FALSE(both.PtInRegion(15, 5));
}

}  // namespace
