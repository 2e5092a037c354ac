// The entry fields and pop-downs as they are drawn, checked at pixels and
// saved as pictures to look at: entry_fields.png, calculator.png,
// calendar.png.

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/win/controls.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "tests/toolkit/controls/entry_test_support.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/calc_edit.h"
#include "toolkit/controls/combo_3d.h"
#include "toolkit/controls/popdown_calc.h"
#include "toolkit/controls/popdown_calendar.h"
#include "toolkit/controls/toolkit_globals.h"
#include "toolkit/controls/up_down_edit.h"

namespace entry_pictures_test {

// The pixel checks compare these colours exactly. A sunken edge has kShadow at the top left and
// kWhite at the bottom right, and a raised edge has kWhite at the top left. Text and symbols are
// looked for in kBlack.
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class EntryPictures : public EntryFieldTest {
protected:
    // A client rectangle starts at 0, 0, so it can be passed on as the area to count in without
    // any shift.
    int Count(HWND hwnd, COLORREF color) {
        RECT r;
        GetClientRect(hwnd, &r);
        return CountPixels(hwnd, r, color);
    }
    RecordingParent parent_{420, 260};
};

TEST_F(EntryPictures, FieldsDrawTheirFramesButtonsAndSpins) {
    C3DEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, WC_EDIT, "Plain text", WS_CHILD | WS_VISIBLE, 20, 20, 120, 22,
                              parent_.m_hWnd, 1));
    C3DCalcEdit amount;
    ASSERT_TRUE(
        amount.CreateEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 20, 60, 120, 22, parent_.m_hWnd, 2));
    amount.SetDecimals(2);
    amount.SetAmount(1234.5);
    C3DUpDownEdit middle;
    ASSERT_TRUE(
        middle.CreateEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 20, 100, 80, 22, parent_.m_hWnd, 3));
    // At 5 in a range of 0 to 10 both directions are open, so both halves of this spin are live.
    // The next edit stands at 10, the upper bound, where only the down half can still act.
    middle.SetRange(0, 10);
    middle.SetWindowText("5");
    C3DUpDownEdit top;
    ASSERT_TRUE(top.CreateEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 20, 140, 80, 22, parent_.m_hWnd, 4));
    top.SetRange(0, 10);
    top.SetWindowText("10");
    C3DCombo combo;
    ASSERT_TRUE(
        combo.Create(WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{200, 20, 360, 200}, &parent_, 5));
    for (const char* item : {"Alberta", "British Columbia", "Manitoba", "Ontario"}) {
        combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    // Index 3 is "Ontario", the last of the four items. A selection is needed for the dropped list
    // to have a highlighted row to count.
    combo.SendMessage(CB_SETCURSEL, 3);
    combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
    PaintNow(parent_.m_hWnd);
    ASSERT_FALSE(parent_.Of(WM_CTLCOLORLISTBOX).empty()) << "the list asked for its colours";
    // The dropped list is a window of its own, and its handle is not asked for directly: a list
    // box passes it in lParam when it asks its parent for colours. That happens while painting, so
    // PaintNow has to come first.
    const HWND dropped = reinterpret_cast<HWND>(parent_.Of(WM_CTLCOLORLISTBOX).back().lParam);
    EXPECT_TRUE(SaveWindowPng(dropped, ToolkitTestOutput("combo_list.png")));
    EXPECT_GT(Count(dropped, GetSysColor(COLOR_HIGHLIGHT)), 50) << "the selected item highlighted";
    // The middle spin's upper half held down.
    middle.GetSpinButton()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 2));
    // The second paint brings the pressed spin half into the picture. The button stays down until
    // the pixel checks are over.
    PaintNow(parent_.m_hWnd);
    EXPECT_TRUE(SaveWindowPng(parent_.m_hWnd, ToolkitTestOutput("entry_fields.png")));

    RECT r;
    edit.GetClientRect(&r);
    EXPECT_EQ(GetWindowPicturePixel(edit.m_hWnd, 0, 0), kShadow) << "sunken: shadow top-left";
    // The right and bottom of a rectangle lie just outside it, so the last pixel is one less in
    // each direction.
    EXPECT_EQ(GetWindowPicturePixel(edit.m_hWnd, r.right - 1, r.bottom - 1), kWhite) << "highlight bottom-right";
    combo.GetClientRect(&r);
    EXPECT_EQ(GetWindowPicturePixel(combo.m_hWnd, 0, 0), kShadow) << "the combo box is sunken too";
    EXPECT_EQ(GetWindowPicturePixel(combo.m_hWnd, r.right - 1, r.bottom - 1), kWhite);
    RECT list{};
    combo.SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
    RECT field;
    combo.GetWindowRect(&field);
    // Both rectangles are in screen coordinates and can be compared as they are.
    EXPECT_EQ(list.top, field.bottom) << "the list drops under the field";
    // Four items were added and the list is exactly four item heights tall, with nothing added for
    // a frame.
    EXPECT_EQ(list.bottom - list.top, 4 * static_cast<int>(combo.SendMessage(CB_GETITEMHEIGHT, 0)));

    RECT amountRect;
    RECT button;
    amount.GetWindowRect(&amountRect);
    amount.Button().GetWindowRect(&button);
    EXPECT_EQ(button.left, amountRect.right + 1) << "the mini button at the edit's right";
    EXPECT_GT(Count(amount.Button().m_hWnd, kBlack), 20) << "with the calculator picture";

    C3DUpDown& held = *middle.GetSpinButton();
    held.GetClientRect(&r);
    EXPECT_EQ(GetWindowPicturePixel(held.m_hWnd, 0, 0), kShadow) << "the pressed upper half is sunken";
    // The row at r.bottom / 2 is the first of the lower half, where its own top edge is drawn.
    // White there means that only the upper half went down.
    EXPECT_EQ(GetWindowPicturePixel(held.m_hWnd, 0, r.bottom / 2), kWhite) << "the lower half raised";
    C3DUpDown& bound = *top.GetSpinButton();
    bound.GetClientRect(&r);
    // Both areas are drawn in from the edges of their half, so that the white and dark lines of
    // the button's border are not counted as part of the triangle.
    const RECT upper{1, 1, r.right - 2, r.bottom / 2 - 1};
    const RECT lower{1, r.bottom / 2 + 1, r.right - 2, r.bottom - 2};
    EXPECT_EQ(CountPixels(bound.m_hWnd, upper, kBlack), 0) << "at the bound the up triangle is embossed";
    // An embossed triangle leaves white from its highlight but no black, which is how the test
    // tells a disabled direction from a live one.
    EXPECT_GT(CountPixels(bound.m_hWnd, upper, kWhite), 6);
    EXPECT_GT(CountPixels(bound.m_hWnd, lower, kBlack), 6) << "the down triangle in the text colour";
    // The spin is released and the list closed before the controls go out of scope, so neither is
    // destroyed while held down or dropped.
    held.SendMessage(WM_LBUTTONUP, 0, 0);
    combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
}

TEST_F(EntryPictures, TheCalculatorsKeys) {
    C3DCalcEdit amount;
    ASSERT_TRUE(
        amount.CreateEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 20, 20, 140, 22, parent_.m_hWnd, 2));
    amount.SetWindowText("1234");
    amount.OnButton();
    C3DPopdownCalc& calc = *ToolkitGlobals().m_calculator;
    ASSERT_TRUE(calc.IsWindowVisible());
    PaintNow(calc.m_hWnd);
    // Visibility is checked again after painting, since a calculator that had closed in the
    // meantime would give no picture to measure.
    ASSERT_TRUE(calc.IsWindowVisible());
    EXPECT_TRUE(SaveWindowPng(calc.m_hWnd, ToolkitTestOutput("calculator.png")));

    RECT client;
    calc.GetClientRect(&client);
    RECT enter;
    RECT zero;
    RECT one;
    ::GetClientRect(calc.Key(kCalcEnter)->m_hWnd, &enter);
    ::GetClientRect(calc.Key(kCalcDigit0)->m_hWnd, &zero);
    ::GetClientRect(calc.Key(kCalcDigit0 + 1)->m_hWnd, &one);
    // Each key's client rectangle starts at its own corner, so its right is the key's width. Enter
    // may fall short of the calculator's width by 8 pixels at most, which leaves room for margins
    // but not for another key.
    EXPECT_GE(enter.right, client.right - 8) << "Enter across the bottom row";
    EXPECT_EQ(zero.right, 2 * one.right) << "0 is a double-width key";
    RECT enterWindow;
    RECT zeroWindow;
    calc.Key(kCalcEnter)->GetWindowRect(&enterWindow);
    calc.Key(kCalcDigit0)->GetWindowRect(&zeroWindow);
    // The positions of two different windows can be compared only in screen coordinates, hence
    // GetWindowRect here and not the client rectangles used for the widths.
    EXPECT_GT(enterWindow.top, zeroWindow.top) << "Enter is the bottom row";
    // The digit keys' codes follow on from kCalcDigit0, so adding 7 gives the key for 7.
    EXPECT_GT(Count(calc.Key(kCalcDigit0 + 7)->m_hWnd, RGB(127, 0, 0)), 3) << "digits in dark red";
    EXPECT_GT(Count(calc.Key(kCalcPlus)->m_hWnd, RGB(0, 0, 127)), 3) << "operators in dark blue";
    calc.HidePopup();
}

TEST_F(EntryPictures, TheCalendarsMonth) {
    C3DBtnEdit field;
    ASSERT_TRUE(
        field.CreateEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 20, 20, 140, 22, parent_.m_hWnd, 2));
    C3DPopdownCalndr& cal = *ToolkitGlobals().m_calendar;
    int bold = 0;
    int regular = 0;
    // The month is drawn twice with the clock on the 22nd and then on the 23rd. The cell of the
    // 22nd is measured both times, so the only thing that differs is whether it is today.
    for (int today : {22, 23}) {
        ScopedFixedTime clock(LocalTime{2005, 7, today});
        // The text stands for 4 July 2005. It decides both the month shown and the selected day,
        // which is not the day being measured, so the sunken frame stays out of the counts.
        field.SetWindowText("07/04'05");
        // Show takes no argument, so the field it works for has to be set beforehand.
        cal.m_owner = &field;
        cal.Show();
        ASSERT_TRUE(cal.IsWindowVisible());
        cal.Invalidate();
        PaintNow(cal.m_hWnd);
        const RECT cell = cal.CellRect(cal.CellOfDay(22));
        (today == 22 ? bold : regular) = CountPixels(cal.m_hWnd, cell, kBlack);
        if (today == 22) {
            EXPECT_TRUE(SaveWindowPng(cal.m_hWnd, ToolkitTestOutput("calendar.png")));
            // 1 July 2005 was a Friday. In weeks that begin on Sunday, five cells stand empty
            // before it, so the 31st is cell 5 + 30 = 35, the first cell of the sixth row.
            EXPECT_EQ(cal.m_weekRows, 6);
            const RECT selected = cal.CellRect(cal.CellOfDay(4));
            EXPECT_EQ(GetWindowPicturePixel(cal.m_hWnd, selected.left, selected.top), kShadow)
                << "the selected day sunken";
            EXPECT_EQ(GetWindowPicturePixel(cal.m_hWnd, selected.right - 1, selected.bottom - 1), kWhite);
            const RECT last = cal.CellRect(cal.CellOfDay(31));
            EXPECT_EQ(last.top, cal.CellRect(0).top + 5 * (last.bottom - last.top)) << "the 31st on the sixth row";
        }
        cal.HidePopup();
        PumpMessages();  // the desktop's news of the activation going back
    }
    // Bold strokes are wider, so the same two digits cover more black pixels.
    EXPECT_GT(bold, regular) << "today is bold";
}

}  // namespace entry_pictures_test
