// The rate field and its pop-down on the sample couple, whose first named
// rate is Inflation (2 %).

#include "interview/rate_ctl.h"

#include "interview/date_rate_exchange.h"
#include "interview/entry_popdowns.h"
#include "interview/model/rate_entry.h"
#include "interview/rate_calendar.h"
#include "tests/interview/date_entry_ui_fixture.h"
#include "tests/toolkit/controls/entry_test_support.h"

namespace {

// Drives a live rate field and its pop-down grid through real key, click and focus messages, with
// a second edit control there to take the focus away. A test loads a rate, acts on the field or
// the open pop-down, then checks the field's text, the pop-down's title and cell, or the notices
// the parent recorded. Rates are counted in thousandths, so 20 is 2.0 %, and a page holds twelve
// cells half a point apart. The recorded notices are shared state: Load empties them, so counts
// start from the user's own actions.
class RateField : public DateEntryUiTest {
protected:
    // The base fixture comes first and the pop-downs exist before the field does. TearDown undoes
    // this in reverse, destroying both controls before the pop-downs and the base last.
    void SetUp() override {
        DateEntryUiTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
        field = std::make_unique<CRateCtl>();
        ASSERT_TRUE(
            field->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{20, 20, 180, 42}, &parent, 5));
        ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{20, 60, 180, 82}, &parent, 6));
    }
    void TearDown() override {
        field->DestroyWindow();
        field.reset();
        other.DestroyWindow();
        DestroyEntryPopdowns();
        DateEntryUiTest::TearDown();
    }
    // Clearing the parent comes last, so that notices raised by setting the rate are not counted
    // by Changes.
    void Load(const RateSpec& rate) {
        field->ClearList(rate);
        SetWindowRate(field->m_hWnd, rate);
        parent.Clear();
    }
    // Moving the focus to the other control is what makes the field judge and rewrite its text.
    // The messages are pumped before reading, so the result is the text after that.
    std::string TypeAndLeave(const std::string& text) {
        Type(field->m_hWnd, text);
        other.SetFocus();
        PumpMessages();
        return TextOf(field->m_hWnd);
    }
    int Changes() const { return static_cast<int>(parent.Of(C3DM_VALUECHANGED).size()); }
    C3DPopdownRateCalndr& Popdown() const { return *field->m_popdown; }
    // The key goes to whatever window has the focus, which lets the same helper serve the
    // pop-down's grid and its list. Return and Escape also carry their characters; other keys
    // carry none.
    void Key(UINT key) {
        DeliverKey(GetFocus(), key, key == VK_RETURN ? "\r" : key == VK_ESCAPE ? "\x1b" : "");
        PumpMessages();
    }

    CPlanRecordingParent parent{400, 300, doc};
    RecordedAlerts alerts;
    std::unique_ptr<CRateCtl> field;
    C3DEdit other;
};

TEST_F(RateField, LeavingRewritesValidRates) {
    Load(RateSpec::FixedThousandths(20));
    EXPECT_EQ(TypeAndLeave("inf"), "Inflation");
    EXPECT_GE(Changes(), 1);
    EXPECT_EQ(TypeAndLeave("5"), RateDisplayText(RateSpec::FixedThousandths(50), &doc));
    // Only the parent's record is emptied here. The beeps are counted from the start of the test,
    // so a total of one also shows that the two valid entries made no sound.
    parent.Clear();
    EXPECT_EQ(TypeAndLeave("-1"), "-1") << "a refused rate stays as typed";
    EXPECT_EQ(parent.Commands(kCalcCharRejected), 1);
    EXPECT_EQ(alerts.beeps.size(), 1u);
    EXPECT_EQ(field->SendMessage(C3DM_ISINVALID), 1);
}

TEST_F(RateField, PagesOfThePopdown) {
    // The last page starts at 945, as 945 + 11 x 5 = 1000. The cell of 990 is therefore (990 -
    // 945) / 5 = 9.
    Load(RateSpec::FixedThousandths(990));
    field->ShowPopdown();
    ASSERT_TRUE(Popdown().IsWindowVisible());
    EXPECT_EQ(Popdown().Title(), "94.5% through 100.0%") << "99 % opens on the last page";
    EXPECT_EQ(Popdown().ShownCell(), 9);
    Popdown().Page(1);
    EXPECT_EQ(Popdown().Title(), "94.5% through 100.0%");
    Key(VK_ESCAPE);
    EXPECT_EQ(TextOf(field->m_hWnd), RateDisplayText(RateSpec::FixedThousandths(990), &doc));

    field->SetWindowText("abc");
    field->ShowPopdown();
    EXPECT_EQ(Popdown().Title(), "2.0% through 7.5%") << "no rate: the page of Inflation's value";
    // A whole page back from 2.0 % would start at -4.0 %, so the page stops at 0 %.
    Popdown().Page(-1);
    EXPECT_EQ(Popdown().Title(), "0.0% through 5.5%");
    Popdown().HidePopup();
}

TEST_F(RateField, PagingButtonsGreyAtTheLimitsAndTakeClicks) {
    const auto button = [&](UINT id) { return GetDlgItem(Popdown().m_hWnd, static_cast<int>(id)); };
    const auto click = [&](UINT id) {
        RECT r{};
        ::GetClientRect(button(id), &r);
        DeliverClick(button(id), r.right / 2, r.bottom / 2);
        PumpMessages();
    };
    Load(RateSpec::FixedThousandths(0));
    field->ShowPopdown();
    EXPECT_EQ(Popdown().Title(), "0.0% through 5.5%");
    EXPECT_FALSE(IsWindowEnabled(button(kGridPopdownBack))) << "no page below 0 %";
    EXPECT_TRUE(IsWindowEnabled(button(kGridPopdownForward)));
    PaintNow(Popdown().m_hWnd);
    EXPECT_TRUE(SaveWindowPng(Popdown().m_hWnd, MOX_TEST_OUTPUT_DIR "/rate_popdown_first_page.png"));
    // Each click moves on by twelve cells, or 6 points: 0.0 to 6.0 to 12.0.
    click(kGridPopdownForward);
    click(kGridPopdownForward);
    EXPECT_EQ(Popdown().Title(), "12.0% through 17.5%");
    EXPECT_TRUE(IsWindowEnabled(button(kGridPopdownBack)));
    click(kGridPopdownBack);
    EXPECT_EQ(Popdown().Title(), "6.0% through 11.5%") << "back a page by the mouse";
    Popdown().HidePopup();

    Load(RateSpec::FixedThousandths(990));
    field->ShowPopdown();
    EXPECT_TRUE(IsWindowEnabled(button(kGridPopdownBack)));
    EXPECT_FALSE(IsWindowEnabled(button(kGridPopdownForward))) << "no page above 100 %";
    Popdown().HidePopup();
}

// The arrows past a page's end turn the page as its button does and go on
// to the next rate; a page that stops at a limit turns by less.
struct ArrowCase {
    int thousandths;  // the field's rate as the pop-down opens on its page
    UINT key;
    const char* title;
    int shown;  // thousandths after the key
    const char* why;
};
// Half a page is six cells, or 30 thousandths. Up from 120 gives 90, on the page 60 to 115. Down
// from the last cell of the page at 900 gives 955 + 30 = 985; the next page would start at 960 and
// end at 1015, so it starts at 945 instead.
constexpr ArrowCase kArrows[] = {
    {120, VK_LEFT, "6.0% through 11.5%", 115, "Left at the first cell: the page back, its last cell"},
    {30, VK_LEFT, "0.0% through 5.5%", 25, "a page back that stops at 0 %"},
    {0, VK_LEFT, "0.0% through 5.5%", 0, "nothing below 0 %"},
    {120, VK_UP, "6.0% through 11.5%", 90, "Up: half a page back"},
    {150, VK_RIGHT, "21.0% through 26.5%", 210, "Right at the last cell: the next page, its first cell"},
    {900, VK_DOWN, "94.5% through 100.0%", 985, "Down from 95.5 %: a page that stops at 100 %, three points on"},
    {990, VK_RIGHT, "94.5% through 100.0%", 1000, "nothing above 100 %"},
};

TEST_F(RateField, ArrowsPastThePagesEnds) {
    for (const ArrowCase& c : kArrows) {
        SCOPED_TRACE(c.why);
        Load(RateSpec::FixedThousandths(static_cast<int16_t>(c.thousandths)));
        field->ShowPopdown();
        // Left and Up are tried from the cell the pop-down opens on, which has to be the page's
        // first to cross its start.
        if (c.key == VK_RIGHT || c.key == VK_DOWN) {
            // From the page's last cell.
            Popdown().ChooseCell(C3DPopdownRateCalndr::kCells - 1);
        }
        Key(c.key);
        EXPECT_EQ(Popdown().Title(), c.title);
        EXPECT_EQ(Popdown().m_shown, RateSpec::FixedThousandths(static_cast<int16_t>(c.shown)));
        Popdown().HidePopup();
    }
}

TEST_F(RateField, ChoosingACellOrANamedRate) {
    Load(RateSpec::FixedThousandths(30));
    field->ShowPopdown();
    const RECT cell = Popdown().CellRect(3);
    DeliverClick(Popdown().m_hWnd, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_TRUE(Popdown().IsWindowVisible()) << "shown during the pause";
    // The wait has to outlast the pause after a click, since the pop-down closes and the field
    // gets its text only then.
    PumpMessagesFor(300);
    EXPECT_FALSE(Popdown().IsWindowVisible());
    EXPECT_EQ(TextOf(field->m_hWnd), RateDisplayText(RateSpec::FixedThousandths(45), &doc)) << "3 + 3 x 0.5";
    EXPECT_EQ(Changes(), 1);

    parent.Clear();
    field->ShowPopdown();
    // Tab moves from the grid to the list of named rates, where Return takes the first entry.
    Key(VK_TAB);
    Key(VK_RETURN);
    EXPECT_EQ(TextOf(field->m_hWnd), "Inflation");
    EXPECT_EQ(Changes(), 1);
}

TEST_F(RateField, Picture) {
    Load(RateSpec::FixedThousandths(50));
    field->ShowPopdown();
    HWND popdown = Popdown().m_hWnd;
    PaintNow(popdown);
    EXPECT_TRUE(SaveWindowPng(popdown, MOX_TEST_OUTPUT_DIR "/rate_popdown.png"));
    // With no limit in the way, the page starts at the field's own rate, so 5.0 % is in cell 0.
    const RECT shown = Popdown().CellRect(0);
    // Three pixels in from the corner misses the cell's edge and reads its background.
    EXPECT_EQ(GetWindowPicturePixel(popdown, shown.left + 3, shown.top + 3), RGB(255, 255, 255)) << "5.0 selected";
    const RECT other = Popdown().CellRect(1);
    EXPECT_EQ(GetWindowPicturePixel(popdown, other.left + 3, other.top + 3), RGB(192, 192, 192)) << "grey";
    EXPECT_EQ(GetWindowPicturePixel(popdown, 4, 4), RGB(192, 192, 192)) << "grey background";
    Popdown().HidePopup();
}

}  // namespace
