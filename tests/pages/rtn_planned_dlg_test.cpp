// The planned-return pages in the notebook on the sample couple (January
// 2026, both retiring in 2056, every portfolio planned at 5 %, one overall
// mix): where a typed rate goes, which portfolios each page offers, the
// warning picture outside the suggested mixes, the horizon sentence, the
// view and portfolio kept between visits and through the plan file, the
// growth start year, and the rate field's bounds.

#include "pages/rtn_planned_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "portfolio/child_port.h"
#include "portfolio/inv_port.h"
#include "portfolio/tax_def_port.h"
#include "portfolio/taxable_port.h"
#include "tests/pages/people_pages_fixture.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"

namespace rtn_planned_dlg_test {

constexpr int kRate = 1652;
constexpr int kYear = 1654;
constexpr int kCombo = 1651;
constexpr int kInstruction = 2013;
constexpr int kPicture = 1647;
constexpr int kGauge = 1535;
// Ordered like the page's own view constants, which index this array in the tests; the names below
// follow the same order. A view that is moved or added has to be changed in both.
constexpr int kViewButtons[] = {1414, 1544, 1547, 1708};
constexpr const char* kViewNames[] = {"mix", "growth", "historical", "return_analysis"};

// Sets up what the pages need beyond the notebook: a running graph engine for their graphs and a
// desktop book for the choices they remember. The helpers read the controls as a user would see
// them, so the tests can compare them with the stored plan.
class PlannedReturnPages : public PeoplePagesTest {
protected:
    void SetUp() override {
        PeoplePagesTest::SetUp();
        // The engine has to run before a page opens. TearDown goes the other way round, closing
        // the notebook first and ending the engine after it.
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
        // The notebook's book of a plan opened in a window: where the pages
        // keep their views and portfolios (the joint taxable one at first).
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
    }
    void TearDown() override {
        PeoplePagesTest::TearDown();
        GraphEngineTerm();
    }

    // The variant does double duty: its number is the row that opens the page and also the index
    // of the planned return it edits, 0 before retirement and 1 after. The result is null when
    // another kind of page opens.
    CRtnPlannedDlg* OpenPage(ReturnVariant variant) {
        return dynamic_cast<CRtnPlannedDlg*>(Open(RUNTIME_CLASS(CRtnPlannedDlg), static_cast<DWORD>(variant)));
    }
    // The plan's portfolios in list order, read afresh at each call so that one added by a test is
    // included. Entries of other kinds are skipped.
    std::vector<CInvPort*> Portfolios() {
        std::vector<CInvPort*> all;
        for (int i = 0; i < doc.GetPortfolioList().GetSize(); ++i)
            if (auto* p = dynamic_cast<CInvPort*>(doc.GetPortfolioList().GetGenerator(i))) all.push_back(p);
        return all;
    }
    // The captions the combo box offers now, in its order. They can be fewer than the plan's
    // portfolios, which is what the dependant's test relies on.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        const auto count = ::SendMessage(Item(kCombo), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // CB_GETLBTEXT is given no buffer size, so a caption has to fit in 255 characters and
            // the closing zero.
            char text[256] = {};
            ::SendMessage(Item(kCombo), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            names.emplace_back(text);
        }
        return names;
    }
    // The list's item of the caption chosen with the arrow keys.
    void Choose(const std::string& caption) {
        ::SetFocus(Item(kCombo));
        // Lets the focus change finish before keys are sent to the list.
        PumpMessages();
        Press(kCombo, VK_HOME);
        // Walks down from the first item and takes at most as many steps as there are items, so a
        // missing caption ends the loop and fails the check below. That failure leaves this helper
        // only; the calling test runs on.
        for (size_t i = 0; i < Listed().size() && Text(kCombo) != caption; ++i) Press(kCombo, VK_DOWN);
        ASSERT_EQ(Text(kCombo), caption);
    }
    // False also when the id belongs to no picture button, so a wrong id fails a test instead of
    // crashing it.
    bool Pushed(int id) const {
        auto* button = dynamic_cast<C3DPicBtn*>(CWnd::FromHandlePermanent(Item(id)));
        return button && button->m_pushed;
    }
    std::string Caption(const CInvPort* p) {
        // The caption is asked for with this document as the current plan, which is set just for
        // the length of the call.
        ScopedCurrentPlan current(&doc);
        return p->GetCaption();
    }
    void SaveView(const std::string& name) {
        HWND page = book->GetCurrentPageDlg()->m_hWnd;
        // Painted first, so the picture shows the page's present state and not what was last
        // drawn.
        PaintNow(page);
        const std::string path = std::string(MOX_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(SaveWindowPng(page, path)) << path;
    }
    // The top byte is masked off so that the result compares directly with an RGB value.
    COLORREF PixelOf(int id, int x, int y) const { return GetWindowPicturePixel(Item(id), x, y) & 0xFFFFFF; }
};

// The passes build on each other. The first puts 6 % in entry 0 and finds 5 % still in entry 1;
// the second puts 4 % in entry 1 and must find the 6 % from the first pass in entry 0.
TEST_F(PlannedReturnPages, WithOneOverallMixATypedRateReachesEveryPortfoliosEntryOfThePage) {
    ASSERT_TRUE(doc.GetSettings().GetOneOverallMix());
    for (const ReturnVariant variant : {ReturnVariant::Before, ReturnVariant::After}) {
        const int entry = static_cast<int>(variant);
        SCOPED_TRACE(entry);
        CRtnPlannedDlg* page = OpenPage(variant);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(::IsWindowVisible(Item(kCombo))) << "no portfolio choice";
        EXPECT_FALSE(::IsWindowVisible(Item(1653)));
        // Holds in the second pass too, because the rate typed on the first page went to the other
        // entry.
        EXPECT_EQ(Text(kRate), "5.0");
        Enter(kRate, variant == ReturnVariant::Before ? "6" : "4");
        const double typed = variant == ReturnVariant::Before ? 0.06 : 0.04;
        for (CInvPort* p : Portfolios()) {
            EXPECT_NEAR(p->GetPlannedReturn(entry).Get(), typed, 1e-12) << Caption(p);
            // The expected value depends on the pass: 5 % while the Before page is tested, 6 %
            // from its entry once the After page is.
            EXPECT_NEAR(p->GetPlannedReturn(1 - entry).Get(), entry == 0 ? 0.05 : 0.06, 1e-12) << "the other entry";
        }
        LeavePage();
    }
}

// The opposite of the test before: with separate mixes, 3.5 % goes to one portfolio's entry before
// retirement, while its entry after retirement and the other portfolios stay at 5 %.
TEST_F(PlannedReturnPages, WithSeparateMixesOnlyTheChosenPortfolioTakesTheRate) {
    doc.GetSettings().SetOneInvestmentMix(false);
    CRtnPlannedDlg* page = OpenPage(ReturnVariant::Before);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(::IsWindowVisible(Item(kCombo)));
    CInvPort* spouseRrsp = doc.GetSpouseTaxDefPort();
    Choose(Caption(spouseRrsp));
    EXPECT_EQ(Caption(page->GetCurrentPortfolio()), Caption(spouseRrsp));
    Enter(kRate, "3.5");
    for (CInvPort* p : Portfolios()) {
        // Compared by pointer, so two portfolios with the same caption could not be taken for each
        // other.
        const double expected = p == spouseRrsp ? 0.035 : 0.05;
        EXPECT_NEAR(p->GetPlannedReturn(0).Get(), expected, 1e-12) << Caption(p);
        EXPECT_NEAR(p->GetPlannedReturn(1).Get(), 0.05, 1e-12) << Caption(p);
    }
    // Another portfolio shows its own rate.
    Choose(Caption(doc.GetJointTaxablePort()));
    EXPECT_EQ(Text(kRate), "5.0");
    // The page's own rate is checked beside the text, since the field could show the new
    // portfolio's rate while the page still held the old one.
    EXPECT_DOUBLE_EQ(page->GetPlannedRate().Get(), 0.05);
}

// The setting changes while the page is open, so nothing may depend on reopening it; the refresh
// alone shows or hides the list.
TEST_F(PlannedReturnPages, AtThePlanUpdateThePortfolioChoiceFollowsThePlansMixSetting) {
    CRtnPlannedDlg* page = OpenPage(ReturnVariant::After);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(::IsWindowVisible(Item(kCombo)));
    doc.GetSettings().SetOneInvestmentMix(false);  // as Advanced Options store it
    // A rate found in no other portfolio, so the 4.5 read later proves that the list's choice
    // decides which one is shown.
    doc.GetSelfTaxablePort()->SetPlannedReturn(1, 0.045);
    page->RefreshPage(0, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(Item(kCombo)));
    EXPECT_TRUE(::IsWindowVisible(Item(1653)));
    EXPECT_EQ(Text(kCombo), Caption(doc.GetJointTaxablePort())) << "the portfolio shown so far";
    Choose(Caption(doc.GetSelfTaxablePort()));
    EXPECT_EQ(Text(kRate), "4.5");
    doc.GetSettings().SetOneInvestmentMix(true);
    page->RefreshPage(0, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(Item(kCombo)));
    // Going back to one mix also drops the portfolio chosen meanwhile: the page returns to the
    // joint taxable one and so from 4.5 to 5.0.
    EXPECT_EQ(Caption(page->GetCurrentPortfolio()), Caption(doc.GetJointTaxablePort()));
    EXPECT_EQ(Text(kRate), "5.0");
}

// The two lists are compared with each other: the one after retirement has to be shorter by
// exactly the child's portfolio.
TEST_F(PlannedReturnPages, TheAfterRetirementListHoldsNoDependantsPortfolio) {
    doc.GetSettings().SetOneInvestmentMix(false);
    doc.GetPortfolioList().Add(std::make_unique<CChildPort>(0.04, "Sky"));
    // The new portfolio is expected at the end of the list, where it was just added.
    const std::string child = Caption(Portfolios().back());
    ASSERT_NE(OpenPage(ReturnVariant::Before), nullptr);
    const std::vector<std::string> before = Listed();
    EXPECT_EQ(before.size(), Portfolios().size()) << "nobody has retired: every portfolio before retirement";
    EXPECT_NE(std::find(before.begin(), before.end(), child), before.end());
    LeavePage();
    ASSERT_NE(OpenPage(ReturnVariant::After), nullptr);
    const std::vector<std::string> after = Listed();
    EXPECT_EQ(after.size(), before.size() - 1);
    EXPECT_EQ(std::find(after.begin(), after.end(), child), after.end());
}

// A rate outside the suggested mixes is stored all the same; just the panel changes, from the
// view's own to a picture whose name joins the direction (OVER or UNDER) and the view's letter.
TEST_F(PlannedReturnPages, ARateOutsideTheSuggestedMixesShowsTheWarningPictureOfTheView) {
    CRtnPlannedDlg* page = OpenPage(ReturnVariant::Before);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetShownPanel(), CRtnPlannedDlg::kMixPanel);
    // The two checks below fix the range that the typed rates rely on. If the frontier's top moved
    // to 7 % or more, typing 7 would no longer be outside, and the test stops here with a clear
    // reason.
    const double highest = doc.GetFrontierUpperBound().Get();
    ASSERT_GT(highest, 0.06);
    ASSERT_LT(highest, 0.07);
    Enter(kRate, "7");  // just above the highest suggested mix
    EXPECT_EQ(page->GetShownPanel(), CRtnPlannedDlg::kPicturePanel);
    // The quotation marks are part of the name the page returns.
    EXPECT_EQ(page->GetPictureName(), "\"IDB_OVERM\"");
    auto* picture = dynamic_cast<C3DBitmap*>(CWnd::FromHandlePermanent(Item(kPicture)));
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->GetBitmap(), nullptr);
    for (CInvPort* p : Portfolios()) EXPECT_NEAR(p->GetPlannedReturn(0).Get(), 0.07, 1e-12) << "kept";
    SaveView("3077_over");
    // The sign's yellow.
    RECT r;
    ::GetClientRect(Item(kPicture), &r);
    // A wide margin instead of an exact count: it proves that the sign is really drawn without
    // tying the test to the picture's size.
    EXPECT_GT(CountPixelsWhere(Item(kPicture), r, [](COLORREF c) { return c == RGB(255, 220, 0); }), 1000);

    Click(kViewButtons[CRtnPlannedDlg::kHistorical]);
    EXPECT_EQ(page->GetPictureName(), "\"IDB_OVERH\"") << "only the view's letter changes";
    EXPECT_EQ(page->GetShownPanel(), CRtnPlannedDlg::kPicturePanel);

    // Too low a rate is typed while the historical view is chosen, so the letter stays H and just
    // the direction changes.
    Enter(kRate, "1");
    EXPECT_EQ(page->GetPictureName(), "\"IDB_UNDERH\"");

    // The panel that comes back is the historical one chosen while the picture was up, not the mix
    // panel the page opened with.
    Enter(kRate, "5");
    EXPECT_EQ(page->GetShownPanel(), CRtnPlannedDlg::kHistoricalPanel) << "back in range: the graph";
}

// The years count both ends: 2026 to 2055 is 30 years, the last full year before a retirement in
// January 2056.
TEST_F(PlannedReturnPages, TheInstructionSaysHowLongTheRateIsInEffect) {
    ASSERT_NE(OpenPage(ReturnVariant::Before), nullptr);
    EXPECT_EQ(Text(kInstruction),
              "Enter the average annual rate of return you and your spouse plan to achieve BEFORE retirement. \n"
              "It will be in effect for 30 years, from 2026 to 2055. (Your actual return can vary.) ");
    LeavePage();
    // Retiring next January: the earlier retirement leaves this year alone.
    doc.GetInfo().SetYourRetireAge(36);
    // Born in January 1991 and retiring at 36 means January 2027, so one year is left. A single
    // year changes the wording as well: "1 year, in 2026" in place of a span.
    ASSERT_NE(OpenPage(ReturnVariant::Before), nullptr);
    EXPECT_NE(Text(kInstruction).find("It will be in effect for 1 year, in 2026."), std::string::npos)
        << Text(kInstruction);
    LeavePage();
    ASSERT_NE(OpenPage(ReturnVariant::After), nullptr);
    // The period after retirement starts where the other ends, and 2027 to 2086 counted with both
    // ends is 60 years. The word BEFORE is gone from this page's sentence.
    EXPECT_NE(Text(kInstruction)
                  .find("you and your spouse plan to achieve.  It will be in effect for 60 years, from "
                        "2027 to 2086."),
              std::string::npos)
        << Text(kInstruction);
}

// The pages get different portfolios and views, so a choice shared between them, or stored for the
// wrong one, would show when both are reopened.
TEST_F(PlannedReturnPages, ReopeningShowsEachPagesLastViewAndPortfolioAlsoAfterTheFileRoundTrip) {
    doc.GetSettings().SetOneInvestmentMix(false);
    const std::string yourRrsp = Caption(doc.GetSelfTaxDefPort());
    const std::string spouseTaxable = Caption(doc.GetSpouseTaxablePort());
    ASSERT_NE(OpenPage(ReturnVariant::Before), nullptr);
    Choose(yourRrsp);
    Click(kViewButtons[CRtnPlannedDlg::kHistorical]);
    LeavePage();
    ASSERT_NE(OpenPage(ReturnVariant::After), nullptr);
    Choose(spouseTaxable);
    Click(kViewButtons[CRtnPlannedDlg::kReturnAnalysis]);
    LeavePage();

    // Run twice with the same expectations. It leaves each page again, so opening and closing must
    // not alter what is remembered.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const struct {
            ReturnVariant variant;
            int view;
            std::string portfolio;
            WORD panel;
        } pages[] = {
            {ReturnVariant::Before, CRtnPlannedDlg::kHistorical, yourRrsp, CRtnPlannedDlg::kHistoricalPanel},
            {ReturnVariant::After, CRtnPlannedDlg::kReturnAnalysis, spouseTaxable, CRtnPlannedDlg::kReturnPanel}};
        for (const auto& p : pages) {
            CRtnPlannedDlg* page = OpenPage(p.variant);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetView(), p.view);
            EXPECT_TRUE(Pushed(kViewButtons[p.view]));
            EXPECT_EQ(page->GetShownPanel(), p.panel);
            EXPECT_EQ(Text(kCombo), p.portfolio);
            LeavePage();
        }
    };
    check("reopened");
    const std::vector<uint8_t> saved = SaveBytes();
    // Two options of the book are overwritten after the save, so what the second check finds there
    // has to come from the loaded file and not from memory.
    doc.GetDeskTopBook()->SetOption(25, 0);
    doc.GetDeskTopBook()->SetOption(26, 0);
    LoadBytes(saved);
    check("after save and reload");
}

TEST_F(PlannedReturnPages, TheGrowthStartsAtTheDatasFirstYearAndAnEarlierYearIsRaisedToIt) {
    CRtnPlannedDlg* page = OpenPage(ReturnVariant::Before);
    ASSERT_NE(page, nullptr);
    Click(kViewButtons[CRtnPlannedDlg::kGrowth]);
    EXPECT_EQ(page->GetShownPanel(), CRtnPlannedDlg::kGrowthPanel);
    // Taken from the graph itself, so the test goes on working when the data begin in another
    // year.
    const int first = page->GetGraph(CRtnPlannedDlg::kGrowth).GetRangeStart().GetYear();
    EXPECT_EQ(page->GetGrowthStartYear(), first);
    EXPECT_EQ(Text(kYear), std::to_string(first));
    Enter(kYear, std::to_string(first + 2));
    EXPECT_EQ(page->GetGrowthStartYear(), first + 2);
    // A year before the data is accepted but raised to the first one, and the field's text is
    // corrected with it. The step to first + 2 matters: without it the start would already be
    // there and prove nothing.
    Enter(kYear, "1900");
    EXPECT_EQ(page->GetGrowthStartYear(), first);
    EXPECT_EQ(Text(kYear), std::to_string(first));
}

// The field takes -99.9 to 20.0 with the upper end included: 25 is above, -100 just below and -250
// far below, while 20 at the end is stored as 0.2.
TEST_F(PlannedReturnPages, ATypedRateBeyondWhatTheFieldTakesNeverReachesThePortfolios) {
    CRtnPlannedDlg* page = OpenPage(ReturnVariant::Before);
    ASSERT_NE(page, nullptr);
    for (const char* typed : {"25", "-100", "-250"}) {
        SCOPED_TRACE(typed);
        // Emptied in each round so that the count of one below speaks for this rate alone.
        boxes.clear();
        // Committed while the text is still as typed, as a save from the
        // menu commits the page.
        Type(kRate, typed);
        // UpdateData(TRUE) moves the typed text into the page and returns FALSE when a field
        // refuses it, so the portfolios must still hold 5 %.
        EXPECT_FALSE(page->UpdateData(TRUE));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Please enter a number between -99.9 and 20.0.");
        EXPECT_EQ(FocusId(), kRate);
        for (CInvPort* p : Portfolios()) EXPECT_NEAR(p->GetPlannedReturn(0).Get(), 0.05, 1e-12) << Caption(p);
    }
    Type(kRate, "20");
    EXPECT_TRUE(page->UpdateData(TRUE));
    EXPECT_NEAR(doc.GetJointTaxablePort()->GetPlannedReturn(0).Get(), 0.2, 1e-12) << "the top of the range is kept";
}

TEST_F(PlannedReturnPages, EachViewOfBothPagesIsLaidOutWithTheGaugeAndThePushedButton) {
    for (const ReturnVariant variant : {ReturnVariant::Before, ReturnVariant::After}) {
        // Used here just to name the pictures, which keeps those of the two pages apart.
        const unsigned id = variant == ReturnVariant::Before ? 3077 : 3078;
        CRtnPlannedDlg* page = OpenPage(variant);
        ASSERT_NE(page, nullptr);
        SaveView(std::to_string(id));
        // Must match the length of the button and name arrays.
        for (int view = 0; view < 4; ++view) {
            SCOPED_TRACE(kViewNames[view]);
            Click(kViewButtons[view]);
            EXPECT_TRUE(Pushed(kViewButtons[view]));
            SaveView(std::to_string(id) + "_" + kViewNames[view]);
        }
        // 5 % lies nearest the suggested mix of 4.99 %: its profile and range.
        EXPECT_EQ(Text(11130), "In 2 out of 3 years the return will likely fall between -2.3% and 12.3%.");
        // Back to the mix view, since the loop ended on the return analysis and the next three
        // texts belong to the mix. It also leaves button 0 pushed and button 3 raised for the
        // pixel comparison at the end.
        Click(kViewButtons[0]);
        EXPECT_EQ(Text(2143), "7 to 8 years");
        EXPECT_EQ(Text(2144), "Moderate");
        EXPECT_EQ(Text(2145), "Growth and income");
        // The gauge runs from one step below the lowest mix to the highest:
        // 5 % fills it in blue past its middle, white beyond.
        auto* gauge = dynamic_cast<C3DGauge*>(CWnd::FromHandlePermanent(Item(kGauge)));
        ASSERT_NE(gauge, nullptr);
        EXPECT_DOUBLE_EQ(gauge->GetPos(), 0.05);
        RECT g;
        ::GetClientRect(Item(kGauge), &g);
        // Pixels are compared by amount: more blue than white means the bar is past the middle,
        // and some white means it stops short of the end.
        const int blue = CountPixelsWhere(Item(kGauge), g, [](COLORREF c) { return c == RGB(0, 0, 255); });
        const int white = CountPixelsWhere(Item(kGauge), g, [](COLORREF c) { return c == RGB(255, 255, 255); });
        EXPECT_GT(blue, white) << "5 % lies in the upper part of the range";
        EXPECT_GT(white, 0);
        // The pushed button is drawn sunken: its face differs from a raised one.
        EXPECT_NE(PixelOf(kViewButtons[3], 2, 2), PixelOf(kViewButtons[0], 2, 2));
        LeavePage();
    }
}

}  // namespace rtn_planned_dlg_test
