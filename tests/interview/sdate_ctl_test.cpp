// The date field and its calendar on the sample couple (today January 2026;
// born January 1991 and 1993; both retire in 2056; the plan ends in 2086):
// typing and leaving the field, the notices to the parent, the calendar's
// keys, paging, clicks and pictures.

#include "interview/sdate_ctl.h"

#include <utility>

#include "interview/date_calendar.h"
#include "interview/date_rate_exchange.h"
#include "interview/entry_popdowns.h"
#include "plan/info.h"
#include "tests/interview/date_entry_ui_fixture.h"
#include "tests/toolkit/controls/entry_test_support.h"

namespace {

// Exercises the date field and the calendar it opens, using real keys, clicks and focus changes on
// a plan with known birth years and events. Load puts the field in one of its modes with a date; a
// test then types and leaves, or opens the calendar and moves about in it, and reads back the
// text, the shown date or the notices to the parent. The calendar shows months of one year or, for
// a year-only field, ten years, with a list of events beside the months where the field offers
// them. The plan and the parent's record are shared by the steps of a test, so a changed
// retirement age carries on to later steps.
class DateField : public DateEntryUiTest {
protected:
    void SetUp() override {
        DateEntryUiTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
        ASSERT_TRUE(
            field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{20, 20, 180, 42}, &parent, 5));
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{20, 60, 180, 82}, &parent, 6));
    }
    // Both controls go before the pop-downs, and the base fixture is taken down last.
    void TearDown() override {
        field.DestroyWindow();
        other.DestroyWindow();
        DestroyEntryPopdowns();
        DateEntryUiTest::TearDown();
    }
    // Prepares the field as a page's exchange would, with its stored date.
    void Load(CSDate date, bool offersEvents, bool startDate = false, bool yearOnly = false) {
        // Both flags are set on each call, so a year-only or start-date mode from an earlier Load
        // in the same test does not linger.
        field.m_startDateMode = startDate;
        field.m_yearOnly = yearOnly;
        field.SetDate(date, offersEvents);
        if (yearOnly)
            SetWindowYear(field.m_hWnd, date);
        else
            SetWindowSDate(field.m_hWnd, date);
        // Notices raised while loading are dropped, so Changes counts only what follows.
        parent.Clear();
    }
    // Types the text into the field and leaves it.
    std::string TypeAndLeave(const std::string& text) {
        Type(field.m_hWnd, text);
        other.SetFocus();
        PumpMessages();
        return TextOf(field.m_hWnd);
    }
    int Changes() const { return static_cast<int>(parent.Of(C3DM_VALUECHANGED).size()); }
    C3DPopdownDateCalndr& Calendar() const { return *field.m_popdown; }
    // Whether the calendar's paging buttons can be clicked, back and forward.
    std::pair<bool, bool> PagingEnabled() const {
        // Comparing with FALSE turns the Windows BOOL into a true bool, which the pairs in the
        // tests need.
        return {IsWindowEnabled(GetDlgItem(Calendar().m_hWnd, kGridPopdownBack)) != FALSE,
                IsWindowEnabled(GetDlgItem(Calendar().m_hWnd, kGridPopdownForward)) != FALSE};
    }
    void Key(UINT key) {
        // The target is the window with the focus, so keys reach the calendar or its event list
        // while one of them has it.
        HWND target = GetFocus();
        DeliverKey(target, key, key == VK_RETURN ? "\r" : key == VK_ESCAPE ? "\x1b" : "");
        PumpMessages();
    }

    // How many dark pixels a cell's caption leaves inside its edges.
    static int Ink(HWND window, RECT cell) {
        int dark = 0;
        for (int y = cell.top + 2; y < cell.bottom - 2; ++y) {
            for (int x = cell.left + 2; x < cell.right - 2; ++x) {
                const COLORREF c = GetWindowPicturePixel(window, x, y);
                // The limit is a sum of 384. Black text (0) counts, while the grey face (576), the
                // selected white (765) and an edge of 128 grey (exactly 384) do not.
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) ++dark;
            }
        }
        return dark;
    }

    CPlanRecordingParent parent{400, 300, doc};
    RecordedAlerts alerts;
    CSDateCtl field;
    C3DEdit other;
};

TEST_F(DateField, TypedYearsBecomeTheEventTheyFallOn) {
    Load(CSDate(2040, 1), true);
    EXPECT_EQ(TypeAndLeave("2056"), "2056 You Retire") << "first in order though both retire in 2056";
    EXPECT_GE(Changes(), 1);
    // Born in 1991, the client reaches 66 in 2057, a year later than the retirement loaded with
    // the sample plan.
    doc.GetInfo().SetYourRetireAge(66);
    // The event itself is written here, not a fixed month, so its year is worked out from the
    // changed plan.
    SetWindowSDate(field.m_hWnd, CSDate::YouRetire());
    EXPECT_EQ(TextOf(field.m_hWnd), "2057 You Retire") << "the field follows the plan";

    // The event's name is still understood when typed, but the field keeps only the month it falls
    // on, here under the new retirement age.
    Load(CSDate(2040, 1), false);
    EXPECT_EQ(TypeAndLeave("retire"), "1/2057") << "a field without events shows the plain month";
}

TEST_F(DateField, NoticesOnlyForTheUsersChanges) {
    Load(CSDate(2040, 1), false);
    SetWindowSDate(field.m_hWnd, CSDate(2041, 3));
    field.SendMessage(C3DM_SETTEXT, 0, reinterpret_cast<LPARAM>("4/2042"));
    // Pumping first gives any posted notice the chance to arrive before the count is taken as
    // zero.
    PumpMessages();
    EXPECT_EQ(Changes(), 0) << "text set by code";
    TypeAndLeave("5/2043");
    EXPECT_GE(Changes(), 1);

    parent.Clear();
    TypeAndLeave("abc");
    EXPECT_EQ(parent.Commands(kCalcCharRejected), 1);
    EXPECT_EQ(alerts.beeps.size(), 1u);
    // With this answer from the parent the text is still refused but no beep follows, so the total
    // stays at the one that "abc" caused.
    parent.rejectAnswer = -1;
    TypeAndLeave("xyz");
    EXPECT_EQ(alerts.beeps.size(), 1u) << "the parent silenced the beep";
    EXPECT_EQ(field.SendMessage(C3DM_ISINVALID), 1);
    // The text is judged as it stands, without the field being left first.
    field.SetWindowText("2030");
    EXPECT_EQ(field.SendMessage(C3DM_ISINVALID), 0);
}

TEST_F(DateField, CalendarKeys) {
    Load(CSDate(2030, 12), false);
    field.ShowPopdown();
    ASSERT_TRUE(Calendar().IsWindowVisible());
    EXPECT_EQ(Calendar().m_mode, 0);
    // The ages are the shown year less the birth years: 2030 - 1991 = 39 and 2030 - 1993 = 37.
    EXPECT_EQ(Calendar().Title(), "2030 age 39, spouse 37");
    Key(VK_RIGHT);
    EXPECT_EQ(Calendar().m_shown.GetRaw(), CSDate(2031, 1).GetRaw()) << "Right from December";
    Key(VK_ESCAPE);
    EXPECT_FALSE(Calendar().IsWindowVisible());
    EXPECT_EQ(TextOf(field.m_hWnd), "12/2030") << "Esc puts the old text back";
    EXPECT_EQ(Changes(), 0);

    field.ShowPopdown();
    // Down moves by a row of six months, so December 2030 becomes June 2031 and the calendar turns
    // to the next year.
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(TextOf(field.m_hWnd), "6/2031");
    EXPECT_EQ(Changes(), 1);
}

TEST_F(DateField, TitleAndPagingLimits) {
    Load(CSDate(2026, 1), false);
    field.ShowPopdown();
    EXPECT_EQ(Calendar().Title(), "2026 age 35, spouse 33");
    SetWindowSDate(field.m_hWnd, CSDate(2085, 6));
    // Hiding and showing again makes the calendar open on the date just written to the field.
    Calendar().HidePopup();
    field.ShowPopdown();
    EXPECT_EQ(PagingEnabled(), std::make_pair(true, true));
    // Page tells whether it could turn. The first step reaches 2086, the plan's last year, and the
    // second has nowhere to go.
    EXPECT_TRUE(Calendar().Page(1));
    EXPECT_EQ(Calendar().m_shown.GetRaw(), CSDate(2086, 1).GetRaw()) << "paging selects January";
    EXPECT_FALSE(Calendar().Page(1)) << "not past the End of Plan year";
    EXPECT_EQ(PagingEnabled(), std::make_pair(true, false)) << "forward greyed in the End of Plan year";
    EXPECT_TRUE(Calendar().Page(-1));
    EXPECT_EQ(PagingEnabled(), std::make_pair(true, true)) << "and enabled again a year before";
    Calendar().HidePopup();
    SetWindowSDate(field.m_hWnd, CSDate(1900, 3));
    field.ShowPopdown();
    EXPECT_EQ(PagingEnabled(), std::make_pair(false, true)) << "back greyed in 1900";
    EXPECT_FALSE(Calendar().Page(-1)) << "not before 1900";
    // Six cells back from March 1900 would be September 1899, so the move is refused whole and
    // March stays shown.
    Calendar().MoveCells(-6);
    EXPECT_EQ(Calendar().m_shown.GetRaw(), CSDate(1900, 3).GetRaw()) << "no cell before January 1900";
    Calendar().HidePopup();

    Load(CSDate(1900, 1), false, false, true);
    field.ShowPopdown();
    EXPECT_EQ(Calendar().Title(), "1900 through 1909");
    EXPECT_EQ(PagingEnabled(), std::make_pair(false, true)) << "a year page starting at the limit";
    Calendar().HidePopup();

    Load(CSDate(2030, 1), false, false, true);
    // A year page opens five years before the field's year, here 2025 for 2030. For 1900 above
    // that would be 1895, so the page starts at the limit.
    field.ShowPopdown();
    EXPECT_EQ(Calendar().Title(), "2025 through 2034");
    EXPECT_TRUE(Calendar().Page(1));
    EXPECT_EQ(Calendar().Title(), "2035 through 2044");
    // Paging by years keeps the place on the page: 2030 becomes 2040, and Return takes that year.
    Key(VK_RETURN);
    EXPECT_EQ(TextOf(field.m_hWnd), "2040");
}

TEST_F(DateField, EventListByKeys) {
    Load(CSDate(2040, 1), true);
    field.ShowPopdown();
    ASSERT_EQ(Calendar().m_mode, 1);
    ASSERT_EQ(Calendar().m_events.size(), 5u);
    // Tab hands the focus to the event list, and the calendar has to treat this as staying within
    // itself.
    Key(VK_TAB);
    EXPECT_TRUE(Calendar().m_listFocus);
    EXPECT_EQ(Calendar().m_list.SendMessage(LB_GETCURSEL), 0) << "entering the list selects its first entry";
    EXPECT_TRUE(Calendar().IsWindowVisible()) << "focus lost to the list does not accept";
    Key(VK_RETURN);
    EXPECT_FALSE(Calendar().IsWindowVisible());
    EXPECT_EQ(TextOf(field.m_hWnd), "2056 You Retire");
    EXPECT_EQ(Changes(), 1);

    // The third argument makes this a start-date field, whose list must leave out deaths and the
    // End of Plan.
    Load(CSDate(2040, 1), true, true);
    field.ShowPopdown();
    for (const EventDateEntry& e : Calendar().m_events) {
        EXPECT_EQ(e.text.find("Death"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("End of Plan"), std::string::npos) << e.text;
    }
    Calendar().HidePopup();
}

TEST_F(DateField, AClickIsTakenAfterThePause) {
    Load(CSDate(2030, 1), false);
    field.ShowPopdown();
    // Cells count from 0, so cell 4 is May. The click selects it at once, while the field gets its
    // text only after the pause.
    const RECT cell = Calendar().CellRect(4);
    DeliverClick(Calendar().m_hWnd, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(Calendar().m_shown.GetRaw(), CSDate(2030, 5).GetRaw());
    EXPECT_TRUE(Calendar().IsWindowVisible()) << "shown during the pause";
    PumpMessagesFor(C3DPopdownDateCalndr::kClickPause + 100);
    EXPECT_FALSE(Calendar().IsWindowVisible());
    EXPECT_EQ(TextOf(field.m_hWnd), "5/2030");
}

TEST_F(DateField, Pictures) {
    Load(CSDate(2026, 3), true);
    field.ShowPopdown();
    HWND calendar = Calendar().m_hWnd;
    PaintNow(calendar);
    EXPECT_TRUE(SaveWindowPng(calendar, std::string(MOX_TEST_OUTPUT_DIR "/date_calendar_months.png").c_str()));
    // March is cell 2. Its corner pixel shows the edge, and a point three pixels in shows the
    // face.
    const RECT shown = Calendar().CellRect(2);
    EXPECT_EQ(GetWindowPicturePixel(calendar, shown.left, shown.top), RGB(128, 128, 128)) << "March drawn sunken";
    EXPECT_EQ(GetWindowPicturePixel(calendar, shown.left + 3, shown.top + 3), RGB(255, 255, 255)) << "and selected";
    const RECT other = Calendar().CellRect(7);
    EXPECT_EQ(GetWindowPicturePixel(calendar, other.left, other.top), RGB(255, 255, 255)) << "others raised";
    EXPECT_EQ(GetWindowPicturePixel(calendar, other.left + 3, other.top + 3), RGB(192, 192, 192)) << "grey";
    // January, this month, in the second font: more ink than the same caption
    // a year later, while February's stays the same.
    const int januaryNow = Ink(calendar, Calendar().CellRect(0));
    const int februaryNow = Ink(calendar, Calendar().CellRect(1));
    Calendar().HidePopup();
    Load(CSDate(2027, 3), true);
    field.ShowPopdown();
    PaintNow(calendar);
    EXPECT_GT(januaryNow, Ink(calendar, Calendar().CellRect(0))) << "the current month in the second font";
    EXPECT_EQ(februaryNow, Ink(calendar, Calendar().CellRect(1)));
    Calendar().HidePopup();

    Load(CSDate(2030, 1), false, false, true);
    field.ShowPopdown();
    calendar = Calendar().m_hWnd;
    PaintNow(calendar);
    EXPECT_TRUE(SaveWindowPng(calendar, std::string(MOX_TEST_OUTPUT_DIR "/date_calendar_years.png").c_str()));
    // The cell is asked for, not assumed, since the field's year need not be the first on its
    // page.
    const RECT year = Calendar().CellRect(Calendar().ShownCell());
    EXPECT_EQ(GetWindowPicturePixel(calendar, year.left + 3, year.top + 3), RGB(255, 255, 255));
    Calendar().HidePopup();
}

}  // namespace
