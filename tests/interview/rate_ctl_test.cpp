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

class RateField : public DateEntryUiTest {
protected:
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
    void Load(const RateSpec& rate) {
        field->ClearList(rate);
        SetWindowRate(field->m_hWnd, rate);
        parent.Clear();
    }
    std::string TypeAndLeave(const std::string& text) {
        Type(field->m_hWnd, text);
        other.SetFocus();
        PumpMessages();
        return TextOf(field->m_hWnd);
    }
    int Changes() const { return static_cast<int>(parent.Of(C3DM_VALUECHANGED).size()); }
    C3DPopdownRateCalndr& Popdown() const { return *field->m_popdown; }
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
    parent.Clear();
    EXPECT_EQ(TypeAndLeave("-1"), "-1") << "a refused rate stays as typed";
    EXPECT_EQ(parent.Commands(kCalcCharRejected), 1);
    EXPECT_EQ(alerts.beeps.size(), 1u);
    EXPECT_EQ(field->SendMessage(C3DM_ISINVALID), 1);
}

TEST_F(RateField, PagesOfThePopdown) {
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
    Popdown().Page(-1);
    EXPECT_EQ(Popdown().Title(), "0.0% through 5.5%");
    Popdown().HidePopup();
}

TEST_F(RateField, ChoosingACellOrANamedRate) {
    Load(RateSpec::FixedThousandths(30));
    field->ShowPopdown();
    const RECT cell = Popdown().CellRect(3);
    DeliverClick(Popdown().m_hWnd, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_TRUE(Popdown().IsWindowVisible()) << "shown during the pause";
    PumpMessagesFor(300);
    EXPECT_FALSE(Popdown().IsWindowVisible());
    EXPECT_EQ(TextOf(field->m_hWnd), RateDisplayText(RateSpec::FixedThousandths(45), &doc)) << "3 + 3 x 0.5";
    EXPECT_EQ(Changes(), 1);

    parent.Clear();
    field->ShowPopdown();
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
    const RECT shown = Popdown().CellRect(0);
    EXPECT_EQ(GetWindowPicturePixel(popdown, shown.left + 3, shown.top + 3), RGB(255, 255, 255)) << "5.0 selected";
    const RECT other = Popdown().CellRect(1);
    EXPECT_EQ(GetWindowPicturePixel(popdown, other.left + 3, other.top + 3), RGB(192, 192, 192)) << "grey";
    EXPECT_EQ(GetWindowPicturePixel(popdown, 4, 4), RGB(192, 192, 192)) << "grey background";
    Popdown().HidePopup();
}

}  // namespace
