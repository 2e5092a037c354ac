/*
 * Drives the toolkit's labels, frames and gauges the way a dialog does, mostly through window
 * messages, and reads back texts, fields, update regions and painted pixels. The window tests put
 * a control on a host frame, send it text or a request, and paint before looking at pixels or
 * update regions. Text limits, number formats and the gauge's clamping are checked at their edges,
 * with null, overlong and non-finite input. The last test covers creation by class name, where the
 * run-time class record makes the object and the object then takes over an existing window.
 */
#include "toolkit/controls/static_3d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <cmath>
#include <limits>

#include "core/format_packed_date.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/entry_pictures.h"
#include "toolkit/controls/frame_3d.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/icon_3d.h"
#include "toolkit/controls/text_copy.h"
#include "toolkit/controls/toolkit_resources.h"

namespace {

// The control objects are locals of the test bodies, so they are gone before TearDown destroys the
// frame that is their parent.
class StaticControls : public testing::Test {
protected:
    void SetUp() override { frame_ = MakeHostFrame(300, 200); }
    void TearDown() override { DestroyWindow(frame_); }
    HWND frame_ = nullptr;
};

TEST_F(StaticControls, StaticKeepsABoundedCopyOfItsText) {
    C3DStatic label;
    ASSERT_TRUE(
        label.Create(StaticWndClassName(), "start", WS_VISIBLE, RECT{10, 10, 110, 30}, CWnd::FromHandle(frame_), 5));
    EXPECT_EQ(label.GetText(), "start") << "the window's text is taken over";

    // A text over the limit is cut to 252 characters plus three dots, 255 in all, and the window
    // reports that same length.
    const std::string longText(300, 'x');
    SetWindowText(label.GetSafeHwnd(), longText.c_str());
    EXPECT_EQ(label.GetText(), std::string(252, 'x') + "...");
    EXPECT_EQ(GetWindowTextLength(label.GetSafeHwnd()), 255);

    // Ten bytes hold nine characters and the terminator, and the answer counts the nine.
    char small[10];
    EXPECT_EQ(SendMessage(label.GetSafeHwnd(), WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 9);
    EXPECT_EQ(std::string(small), std::string(9, 'x'));
    // The size of 0 leaves no room even for a terminator, so the answer is 0 although the label
    // has text.
    EXPECT_EQ(SendMessage(label.GetSafeHwnd(), C3DM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);

    SendMessage(label.GetSafeHwnd(), C3DM_SETTEXT, 0, 0);
    EXPECT_EQ(label.GetText(), "") << "null means empty";
}

TEST_F(StaticControls, SameTextTwiceDoesNotRepaint) {
    C3DStatic label;
    ASSERT_TRUE(label.Create(StaticWndClassName(), "", WS_VISIBLE, RECT{10, 10, 110, 30}, CWnd::FromHandle(frame_), 5));
    SetWindowText(label.GetSafeHwnd(), "amount");
    // Painting clears the update region left by the creation and the first text. Without it the
    // checks below could not tell a new repaint request from an old one.
    PaintNow(frame_);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(label.GetSafeHwnd(), &update, FALSE));
    SetWindowText(label.GetSafeHwnd(), "amount");
    EXPECT_FALSE(GetUpdateRect(label.GetSafeHwnd(), &update, FALSE));
    SetWindowText(label.GetSafeHwnd(), "other");
    EXPECT_TRUE(GetUpdateRect(label.GetSafeHwnd(), &update, FALSE));
}

TEST_F(StaticControls, StaticsAnswerTheControlProtocol) {
    C3DStatic label;
    ASSERT_TRUE(label.Create(StaticWndClassName(), "", WS_VISIBLE, RECT{10, 10, 110, 30}, CWnd::FromHandle(frame_), 5));
    HWND h = label.GetSafeHwnd();
    EXPECT_EQ(SendMessage(h, C3DM_ISREADONLY, 0, 0), 1);
    EXPECT_EQ(SendMessage(h, C3DM_VALIDATE, 0, 0), 1);
    EXPECT_EQ(SendMessage(h, C3DM_SELECTALL, 0, 0), 0) << "unknown requests answer 0";
    ValueRecord value{1234.5, ""};
    // Format 0 groups the thousands and writes two decimals, so 1234.5 becomes 1,234.50. Format 3
    // writes the bare number.
    label.m_numberFormat = 0;
    EXPECT_NE(SendMessage(h, C3DM_FORMATVALUE, 0, reinterpret_cast<LPARAM>(&value)), 0);
    EXPECT_EQ(value.text, "1,234.50");
    label.m_numberFormat = 3;
    SendMessage(h, C3DM_FORMATVALUE, 0, reinterpret_cast<LPARAM>(&value));
    EXPECT_EQ(value.text, "1234.5");
    // Editor mode changes the look at once: a white background, no frame and a margin of 3.
    SendMessage(h, C3DM_SETEDITORMODE, 0, 0);
    EXPECT_EQ(label.m_backColor, RGB(255, 255, 255));
    EXPECT_EQ(label.m_frameStyle, kFrameNone);
    EXPECT_EQ(label.m_marginX, 3);
}

struct DateValueCase {
    double value;
    std::string text;
    const char* why;
};

TEST_F(StaticControls, DateFormatTakesTheIntegerPartAndSurvivesAnyNumber) {
    C3DStatic label;
    ASSERT_TRUE(label.Create(StaticWndClassName(), "", WS_VISIBLE, RECT{10, 10, 110, 30}, CWnd::FromHandle(frame_), 5));
    // Format 1 reads the number as a packed date.
    label.m_numberFormat = 1;
    const PackedDate june15 = PackedDate::Make(2005, 6, 15);
    // Casting a double to an integer that cannot hold it is undefined in C++, which is what 1e300,
    // the NaN and the infinity probe. Each of them must give an empty text.
    const DateValueCase cases[] = {
        {static_cast<double>(june15.value) + 0.75, *FormatPackedDate(june15), "the fraction is dropped"},
        {0, "", "the empty date"},
        {-1, "", "an invalid date writes nothing"},
        {1e300, "", "far beyond any integer"},
        {std::numeric_limits<double>::quiet_NaN(), "", "not a number"},
        {-std::numeric_limits<double>::infinity(), "", "minus infinity"},
    };
    for (const DateValueCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The old text shows that an invalid date empties the field instead of leaving it alone.
        // The answer is 1 in either case.
        ValueRecord value{c.value, "stale"};
        EXPECT_EQ(SendMessage(label.GetSafeHwnd(), C3DM_FORMATVALUE, 0, reinterpret_cast<LPARAM>(&value)), 1);
        EXPECT_EQ(value.text, c.text);
    }
}

TEST_F(StaticControls, IconStandsLeftOfTheFrameAndEtchesWhenDisabled) {
    C3DStatic label;
    ASSERT_TRUE(
        label.Create(StaticWndClassName(), "Badge", WS_VISIBLE, RECT{10, 10, 170, 50}, CWnd::FromHandle(frame_), 5));
    label.SetIcon(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kCalcButtonIcon)), 1);
    HWND h = label.GetSafeHwnd();
    // Counts the navy pixels right of the 32 pixel icon. It reads the window afresh on each call,
    // so the same count serves before and after disabling.
    auto navyPixels = [h] {
        int count = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 32; x < 160; ++x) count += GetWindowPicturePixel(h, x, y) == RGB(0, 0, 128) ? 1 : 0;
        }
        return count;
    };
    PaintNow(frame_);
    EXPECT_TRUE(SaveWindowPng(frame_, ToolkitTestOutput("static_icon.png")));
    EXPECT_EQ(GetWindowPicturePixel(h, 0, 0), RGB(192, 192, 192)) << "no frame around the icon";
    EXPECT_EQ(GetWindowPicturePixel(h, 32, 0), RGB(255, 255, 255)) << "the raised frame starts right of it";
    EXPECT_EQ(GetWindowPicturePixel(h, 32, 20), RGB(255, 255, 255));
    // The label is 160 by 40, so this is its bottom right corner, on the shadow side of the raised
    // frame.
    EXPECT_EQ(GetWindowPicturePixel(h, 159, 39), RGB(128, 128, 128));
    EXPECT_EQ(GetWindowPicturePixel(h, 11, 15), RGB(0, 0, 0)) << "the icon's outline";
    EXPECT_GT(navyPixels(), 0) << "navy text";

    EnableWindow(h, FALSE);
    PaintNow(frame_);
    EXPECT_EQ(GetWindowPicturePixel(h, 11, 15), RGB(128, 128, 128)) << "the icon etched in the shadow colour";
    EXPECT_EQ(navyPixels(), 0) << "the text etched too";
}

TEST_F(StaticControls, FrameCaptionIsBoundedAndNeverOverruns) {
    C3DFrame group;
    ASSERT_TRUE(
        group.Create("BUTTON", "Group", WS_VISIBLE | BS_GROUPBOX, RECT{10, 10, 200, 100}, CWnd::FromHandle(frame_), 6));
    EXPECT_EQ(group.GetCaption(), "Group");
    const std::string partner(500, 'p');
    SetWindowText(group.GetSafeHwnd(), partner.c_str());
    EXPECT_EQ(group.GetCaption().size(), kFrameCaptionMax);
    EXPECT_EQ(GetWindowTextString(group.GetSafeHwnd()), std::string(kFrameCaptionMax, 'p'));
    // 130 letters and two characters of two bytes each make 134 bytes. 132 of them remain: the
    // last character goes as a whole and leaves no stray lead byte.
    const std::string accented = std::string(130, 'a') + "\xC3\xA9\xC3\xA9";
    SetWindowText(group.GetSafeHwnd(), accented.c_str());
    EXPECT_EQ(group.GetCaption(), std::string(130, 'a') + "\xC3\xA9") << "cut between characters";
}

TEST(TextCopy, CutsBetweenCharactersAndTerminates) {
    // Filled with z, so a missing terminator would show. Four bytes leave room for three and the
    // terminator. "ab" takes two, and the third could hold just half of the accented character, so
    // the copy stops at 2.
    char buffer[4] = {'z', 'z', 'z', 'z'};
    EXPECT_EQ(CopyTextToBuffer("ab\xC3\xA9", buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer), "ab");
    EXPECT_EQ(CopyTextToBuffer("abc", nullptr, 5), 0u);
    // A size of 1 has room for the terminator alone.
    EXPECT_EQ(CopyTextToBuffer("abc", buffer, 1), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

struct PosCase {
    double minimum, maximum, value, expected;
    const char* why;
};

TEST(Gauge, SetPosClampsIntoTheRange) {
    const PosCase cases[] = {
        {0, 100, 150, 100, "above the default range"},
        {0, 100, -5, 0, "below it"},
        {10, 0, 20, 10, "reversed bounds: the larger bounds from above"},
        {10, 0, -1, 0, "reversed bounds from below"},
        {7, 7, 3, 7, "equal bounds give the minimum"},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.why);
        C3DGauge gauge;
        gauge.SetRange(c.minimum, c.maximum);
        // Moves the gauge off its initial position first. 42 is clamped as well, to 10 in the
        // reversed range and 7 in the equal one, which is why the position is read back rather
        // than assumed.
        gauge.SetPos(42);
        const double before = gauge.GetPos();
        // SetPos answers with the position it replaces, not the new one.
        EXPECT_EQ(gauge.SetPos(c.value), before);
        EXPECT_EQ(gauge.GetPos(), c.expected);
    }
    C3DGauge gauge;
    // Starts at -1, so the 0 must have been written by GetRange. The null shows that a bound
    // nobody wants may be left out.
    double low = -1;
    gauge.GetRange(&low, nullptr);
    EXPECT_EQ(low, 0);
}

struct NumberCase {
    double number;
    int decimals;
    bool amount, percentage;
    const char* text;
};

TEST(Gauge, FormatsNumbers) {
    // A percentage is a fraction times 100, and zero loses its decimals. Halves round away from
    // zero: 12.5 gives 13, where printf would round to the even 12. Seven decimals are beyond what
    // is accepted and count as none, so 2.5 gives 3.
    const NumberCase cases[] = {
        {0.25, 1, false, true, "25.0%"},
        {0, 1, false, true, "0%"},
        {0, 3, false, false, "0"},
        {12.5, 0, false, false, "13"},
        {3.14159, 4, false, false, "3.1416"},
        {2.5, 7, false, false, "3"},
        {1234567, 0, true, false, "1,234,567"},
        {-1234.5, 2, true, false, "-1,234.50"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(FormatGaugeNumber(c.number, c.decimals, c.amount, c.percentage), c.text) << c.number;
    }
}

}  // namespace

namespace {

// Dialogs create their toolkit controls from run-time classes named in tables.
TEST_F(StaticControls, ControlsAreCreatedByClassName) {
    // Naming the records links their classes in, as the tables that name
    // them will.
    struct Case {
        const char* name;
        const CRuntimeClass* record;
        const CRuntimeClass* base;
    };
    const Case cases[] = {
        {"C3DStatic", RUNTIME_CLASS(C3DStatic), RUNTIME_CLASS(CStatic)},
        {"C3DIcon", RUNTIME_CLASS(C3DIcon), RUNTIME_CLASS(CStatic)},
        {"C3DBitmap", RUNTIME_CLASS(C3DBitmap), RUNTIME_CLASS(CStatic)},
        {"C3DGauge", RUNTIME_CLASS(C3DGauge), RUNTIME_CLASS(C3DStatic)},
        {"C3DFrame", RUNTIME_CLASS(C3DFrame), RUNTIME_CLASS(CButton)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRuntimeClass* record = CRuntimeClass::FromName(c.name);
        // The very same record must come back, not just one of the same name, and the test stops
        // before a null record could be used.
        ASSERT_EQ(record, c.record);
        // CreateObject hands over a new object, and the unique_ptr deletes it at the end of each
        // round.
        std::unique_ptr<CObject> object(record->CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsKindOf(c.base));
        EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CWnd)));
        // The counter-check: an IsKindOf that agreed to everything would fail here.
        EXPECT_FALSE(object->IsKindOf(RUNTIME_CLASS(CEdit)));
    }

    // The window exists before the toolkit object does. Subclassing has to enter the object in the
    // permanent handle map and take over the text the window already has.
    HWND plain = MakeStaticChild(frame_, 7, RECT{10, 10, 110, 30}, "Plan");
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("C3DStatic")->CreateObject());
    auto* label = static_cast<C3DStatic*>(made.get());
    ASSERT_TRUE(label->SubclassWindow(plain));
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), label);
    EXPECT_EQ(label->GetText(), "Plan");
}

}  // namespace
