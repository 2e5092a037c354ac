// The options dialog on the program's module: the controls a report id's
// mask offers, the years read and checked over the dialog's own plan, a
// refused range keeping the dialog open with the options untouched, and the
// offered fields written on OK.

#include "results/range_options_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/model/date_entry.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "tests/results/results_ui_fixture.h"

namespace range_options_dlg_test {

using Dlg = CRangeOptionsDlg;

class RangeOptionsDlg : public ResultsUiTest {
protected:
    void TearDown() override {
        dialog.reset();
        ResultsUiTest::TearDown();
    }
    Dlg& Open(CMoxDoc& plan, int16_t reportId) {
        dialog = std::make_unique<Dlg>(plan, reportId, options, CWnd::FromHandle(host));
        EXPECT_TRUE(dialog->Create(Dlg::kTemplateId, CWnd::FromHandle(host)));
        ::ShowWindow(dialog->m_hWnd, SW_SHOW);
        PumpMessages();
        window = dialog->m_hWnd;
        return *dialog;
    }
    HWND Item(int id) const { return ::GetDlgItem(window, id); }
    bool Shown(int id) const { return ::IsWindowVisible(Item(id)) != 0; }
    bool Open() const { return ::IsWindow(window) != 0; }
    // Types over the field's text as the user does.
    void Type(int id, const std::string& text) {
        ::SetFocus(Item(id));
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        DeliverKey(Item(id), VK_DELETE, "");
        DeliverText(Item(id), text);
        PumpMessages();
    }
    void PressOk() {
        ::SendMessage(Item(IDOK), BM_CLICK, 0, 0);
        PumpMessages();
    }
    std::string LastBox() const { return boxes.empty() ? std::string() : boxes.back().text; }

    CDisplayOptions options{CSDate(2026, 1), CSDate(2040, 1)};
    std::unique_ptr<Dlg> dialog;
    HWND window = nullptr;
};

TEST_F(RangeOptionsDlg, ShowsTheControlsTheReportsMaskOffers) {
    struct Case {
        int16_t reportId;
        int control;
        bool shown;
        const char* why;
    };
    const Case cases[] = {
        {3, Dlg::kGains, true, "table 3 offers investment gains"},
        {4, Dlg::kGains, false, "table 4 does not"},
        {4, Dlg::kStep, true, "tables offer the step"},
        {4, Dlg::kStepLabel, true, "with its label"},
        {30, Dlg::kTotalsOnly, false, "no graph offers totals only"},
        {33, Dlg::kTotalsOnly, false, "no graph offers totals only"},
        {40, Dlg::kStartYear, true, "one-year graphs offer a start year"},
        {40, Dlg::kEndYear, false, "and no end year"},
        {40, Dlg::kEndLabel, false, "nor its label"},
        {52, Dlg::kTotalsOnly, true, "the rebalancing report offers totals only"},
        {52, Dlg::kStartYear, false, "and nothing else"},
        {52, Dlg::kStep, false, "and nothing else"},
        {52, Dlg::kStepLabel, false, "and nothing else"},
        {105, Dlg::kTodaysDollars, true, "the plan summary offers today's dollars"},
    };
    for (const Case& c : cases) {
        Open(doc, c.reportId);
        EXPECT_EQ(Shown(c.control), c.shown) << c.reportId << ": " << c.why;
        EXPECT_FALSE(Shown(Dlg::kMonthly)) << c.reportId << ": no report offers monthly amounts";
        dialog.reset();
    }
}

TEST_F(RangeOptionsDlg, TitlesTheCaptionAndHeadingWithThePresentation) {
    Open(doc, 1);
    EXPECT_EQ(::GetWindowTextString(window), doc.GetPlanFile().GetTitle() + " - Cash Flow Table");
    EXPECT_EQ(::GetWindowTextString(Item(Dlg::kHeading)), "Customize Cash Flow Table");
    EXPECT_EQ(::GetWindowTextString(Item(Dlg::kStartYear)), "2026");
    EXPECT_EQ(::GetWindowTextString(Item(Dlg::kEndYear)), "2040");
    EXPECT_EQ(::SendMessage(Item(Dlg::kStep), CB_GETCURSEL, 0, 0), 0);
    SavePng(window, "3051");
}

TEST_F(RangeOptionsDlg, AStartAfterTheEndKeepsTheDialogOpenOnTheStart) {
    const CDisplayOptions before = options;
    Open(doc, 1);
    Type(Dlg::kStartYear, "2035");
    Type(Dlg::kEndYear, "2030");
    ::SendMessage(Item(Dlg::kTodaysDollars), BM_CLICK, 0, 0);
    PressOk();
    ASSERT_TRUE(Open()) << "the dialog stays";
    EXPECT_EQ(LastBox(), ResText(range_message::kStartAfterEnd));
    EXPECT_EQ(::GetFocus(), Item(Dlg::kStartYear));
    EXPECT_EQ(options, before) << "nothing changes";

    Type(Dlg::kStartYear, "2028");
    PressOk();
    EXPECT_FALSE(Open()) << "a valid range closes it";
    EXPECT_EQ(options.start, CSDate(2028, 1));
    EXPECT_EQ(options.end, CSDate(2030, 1));
    EXPECT_TRUE(options.todaysDollars);
}

TEST_F(RangeOptionsDlg, AGraphsMaskLeavesTheFieldsItDoesNotOffer) {
    options.totalsOnly = false;
    options.hideDetails = true;
    Open(doc, 30);
    ::SendMessage(Item(Dlg::kTotalsOnly), BM_CLICK, 0, 0);
    ::SendMessage(Item(Dlg::kStep), CB_SETCURSEL, 2, 0);
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(Dlg::kStep, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(Item(Dlg::kStep)));
    PressOk();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(options.totalsOnly) << "a hidden box writes nothing";
    EXPECT_TRUE(options.hideDetails);
    EXPECT_EQ(options.step, 5);
}

// The years are the dialog's plan's: a plan ending in 2060 refuses 2070
// while the current plan (the couple, to 2086) is another; and the couple's
// dialog takes 2070 while the short plan is current.
TEST_F(RangeOptionsDlg, YearsAreCheckedAgainstTheDialogsPlan) {
    CMoxDoc shortPlan;
    shortPlan.InitPlanDefaults();
    shortPlan.SetEventDate(event_date::kEndOfPlan, CSDate(2060, 1));
    ASSERT_EQ(CurrentPlan(), &doc);

    Open(shortPlan, 1);
    Type(Dlg::kEndYear, "2070");
    PressOk();
    ASSERT_TRUE(Open());
    EXPECT_EQ(LastBox(), ResText(date_message::kAfterPlanEnd));
    EXPECT_EQ(::GetFocus(), Item(Dlg::kEndYear));
    EXPECT_EQ(options.end, CSDate(2040, 1));
    dialog.reset();

    const ScopedCurrentPlan other(&shortPlan);
    boxes.clear();
    Open(doc, 1);
    Type(Dlg::kEndYear, "2070");
    PressOk();
    EXPECT_FALSE(Open()) << LastBox();
    EXPECT_EQ(options.end, CSDate(2070, 1));
}

}  // namespace range_options_dlg_test
