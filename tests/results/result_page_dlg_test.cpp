// The report and graph pages on the sample couple: the switches and buttons
// each id offers, the layout (topic buttons along the bottom, buttons at the
// top right), the topic buttons with the caption and the person choice, RRSP
// only, the navigation buttons and the help of the shown id. Pages 8164 and
// 8166 are saved for review.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/display_options.h"
#include "core/string_db.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/ef_report_ctl.h"
#include "results/graph_dlg.h"
#include "results/model/desk_top_options.h"
#include "results/model/report_ids.h"
#include "results/report_definition_ctl.h"
#include "results/report_dlg.h"
#include "shell/mox_app.h"
#include "tests/results/results_ui_fixture.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/engines/report_control.h"

namespace result_page_dlg_test {

using namespace result_page;

class ResultPages : public ResultsUiTest {
protected:
    void SetUp() override {
        ResultsUiTest::SetUp();
        RegisterReportClass();
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
        if (doc.GetDeskTopBook() == nullptr) doc.GetDeskTops().Add(std::make_unique<CDeskTopBook>());
        ASSERT_TRUE(OpenStringDb(std::string(MOX_RUNTIME_DIR) + "/moxstr.sdb"));
        ::SetWindowPos(host, nullptr, 0, 0, 760, 520, SWP_NOMOVE | SWP_NOZORDER);
    }
    void TearDown() override {
        page.reset();
        GraphEngineTerm();
        CloseStringDb();
        ResultsUiTest::TearDown();
    }
    CResultPageDlg& Open(std::unique_ptr<CResultPageDlg> made) {
        page = std::move(made);
        page->SetPlan(&doc);
        EXPECT_TRUE(page->CreateSieve(CWnd::FromHandle(host)));
        RECT client;
        ::GetClientRect(host, &client);
        page->SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER);
        page->ShowWindow(SW_SHOW);
        PumpMessages();
        return *page;
    }
    CResultPageDlg& OpenReport(UINT templateId, std::unique_ptr<C3DReport> control, int16_t id) {
        control->SetSelection(id);
        return Open(std::make_unique<CReportDlg>(templateId, std::move(control), nullptr));
    }
    CResultPageDlg& OpenGraph(UINT templateId, int16_t id) {
        auto graph = std::make_unique<CEFGraphCtl>(&doc);
        graph->SetGraphId(id);
        return Open(std::make_unique<CGraphDlg>(templateId, std::move(graph), nullptr));
    }
    bool Shown(int id) const {
        const HWND item = ::GetDlgItem(page->GetSafeHwnd(), id);
        return item && ::IsWindowVisible(item);
    }
    RECT ItemRect(int id) const {
        RECT r{};
        EXPECT_NE(page->GetControlRect(id, &r), nullptr) << id;
        return r;
    }
    void Press(int id) {
        const RECT r = ItemRect(id);
        DeliverClick(::GetDlgItem(page->GetSafeHwnd(), id), (r.right - r.left) / 2, (r.bottom - r.top) / 2);
        PumpMessages();
    }
    CDeskTopBook& Book() { return *doc.GetDeskTopBook(); }

    std::unique_ptr<CResultPageDlg> page;
};

TEST_F(ResultPages, EachReportShowsOnlyTheSwitchesItOffers) {
    struct Case {
        int16_t id;
        bool totalsOnly;
        bool todaysDollars;
        bool customize;
    };
    for (const Case& c : {Case{106, true, false, false}, Case{105, false, true, false}, Case{100, false, false, false},
                          Case{101, false, false, false}}) {
        auto report = std::make_unique<CReportDefinitionCtl>(&doc);
        CReportDefinitionCtl& shown = *report;
        OpenReport(3059, std::move(report), c.id);
        EXPECT_EQ(Shown(kTotalsOnly), c.totalsOnly) << c.id;
        EXPECT_EQ(Shown(kTodaysDollars), c.todaysDollars) << c.id;
        EXPECT_EQ(Shown(kCustomize), c.customize) << c.id;
        EXPECT_EQ(page->GetWindowText(), page->GetCaption()) << c.id;
        // The caption is the report's own title, as its builder wrote it.
        std::string title;
        shown.GetTitle(title, -1);
        EXPECT_FALSE(title.empty()) << c.id;
        EXPECT_EQ(page->GetWindowText(), title) << c.id;
    }
    for (int16_t id : {81, 85}) {
        OpenReport(3044, std::make_unique<CAuditReportCtl>(&doc), id);
        EXPECT_FALSE(Shown(kTotalsOnly) || Shown(kTodaysDollars) || Shown(kCustomize)) << id;
    }
}

TEST_F(ResultPages, TheTablesPageLaysOutItsButtonsAndSwitchesTopics) {
    Book().SetOption(kPersonChoiceOption, 2);
    OpenReport(8164, std::make_unique<CEFReportCtl>(&doc), 1);
    SavePng(page->GetSafeHwnd(), "result_page_8164");
    RECT client;
    page->GetClientRect(&client);
    const int width = (client.right - 10) / 7;
    for (int i = 0; i < 7; ++i) {
        const RECT r = ItemRect(1767 + i);
        EXPECT_EQ(r.left, 5 + i * width) << i;
        EXPECT_EQ(r.right - r.left, width) << i;
        EXPECT_EQ(r.bottom, client.bottom - 2) << i;
    }
    EXPECT_EQ(ItemRect(kClose).right, client.right - 5);
    EXPECT_EQ(ItemRect(kPrint).right, ItemRect(kClose).left - 2);
    EXPECT_EQ(ItemRect(kCustomize).right, ItemRect(kPreview).left - 2);
    EXPECT_EQ(ItemRect(kTodaysDollars).left, 5);
    const RECT report = ItemRect(kReportControl);
    EXPECT_EQ(report.bottom, ItemRect(1767).top - 2);
    // The picture: the report's frame on the page, the Close button at the top right.
    EXPECT_NE(GetWindowPicturePixel(page->GetSafeHwnd(), report.left + 40, report.top + 40) & 0xFFFFFF,
              GetWindowPicturePixel(page->GetSafeHwnd(), 2, client.bottom / 2) & 0xFFFFFF);

    // The cash-flow table does not split by person: the choice goes.
    EXPECT_FALSE(Shown(kPerson));
    EXPECT_EQ(Book().GetOption(kPersonChoiceOption), 0);
    Book().SetOption(kPersonChoiceOption, 1);
    Press(1768);  // Income
    EXPECT_EQ(page->GetShownId(), 2);
    EXPECT_EQ(page->GetWindowText(), "Avery's Income  2026 to 2085") << "the first person's figures";
    EXPECT_EQ(Book().GetOption(CDeskTopBook::kTopicOption), 3);
    EXPECT_TRUE(Shown(kPerson));
    Press(1772);  // Portfolio value
    EXPECT_EQ(page->GetShownId(), 6);
    EXPECT_TRUE(Shown(kPerson));
    EXPECT_EQ(Book().GetOption(kPersonChoiceOption), 1);
    Press(1769);  // Expenses
    EXPECT_EQ(page->GetShownId(), 3);
    EXPECT_EQ(page->GetWindowText(), "Expenses  2026 to 2085") << "both persons' figures, built again";
    EXPECT_FALSE(Shown(kPerson));
    EXPECT_EQ(Book().GetOption(kPersonChoiceOption), 0);
}

TEST_F(ResultPages, TodaysDollarsAndTotalsOnlyWriteThePlansOptionsWhenKept) {
    OpenReport(8164, std::make_unique<CEFReportCtl>(&doc), 1);
    const CDisplayOptions before = *page->GetOptions();
    Press(kTodaysDollars);
    Press(kTotalsOnly);
    EXPECT_NE(page->GetOptions()->todaysDollars, before.todaysDollars);
    EXPECT_EQ(Book().GetOption(8), page->GetOptions()->todaysDollars ? 1 : 0);
    EXPECT_EQ(Book().GetOption(7), page->GetOptions()->totalsOnly ? 1 : 0);

    // A drill-down window's page keeps its options to itself.
    auto own = std::make_unique<CEFReportCtl>(&doc);
    own->SetSelection(1);
    auto dialog = std::make_unique<CReportDlg>(3059, std::move(own), nullptr);
    dialog->SetKeepOptions(FALSE);
    Open(std::move(dialog));
    const int32_t stored = Book().GetOption(8);
    const bool shown = page->GetOptions()->todaysDollars;
    Press(kTodaysDollars);
    EXPECT_NE(page->GetOptions()->todaysDollars, shown);
    EXPECT_EQ(Book().GetOption(8), stored);
}

TEST_F(ResultPages, TheGraphsPageShowsNavigationWhereTheGraphOffersIt) {
    OpenGraph(8166, 37);
    EXPECT_TRUE(Shown(kEarlier) && Shown(kZoom) && Shown(kLater));
    EXPECT_FALSE(Shown(kRrspOnly));
    SavePng(page->GetSafeHwnd(), "result_page_8166");
    // The zoom icon's glass and rim are drawn on its button.
    const RECT zoom = ItemRect(kZoom);
    int ink = 0;
    for (int x = zoom.left + 2; x < zoom.right - 2; ++x)
        for (int y = zoom.top + 2; y < zoom.bottom - 2; ++y)
            if ((GetWindowPicturePixel(page->GetSafeHwnd(), x, y) & 0xFFFFFF) == RGB(0, 0, 128)) ++ink;
    EXPECT_GT(ink, 10);
    // The whole plan: nothing earlier or later.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), kEarlier)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), kLater)));
    Press(kZoom);
    EXPECT_FALSE(page->GetOptions()->end.IsNamedDate()) << "the first half of the years";
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), kLater)));
    Press(kLater);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), kEarlier)));

    OpenGraph(3058, 40);
    EXPECT_FALSE(Shown(kEarlier) || Shown(kZoom) || Shown(kLater));
}

TEST_F(ResultPages, RrspOnlyOffersThePersonAndTurnsDrillDownOff) {
    Book().SetOption(71, 0);
    OpenGraph(8166, 30);
    EXPECT_FALSE(Shown(kPerson));
    Press(1540);  // Savings
    EXPECT_EQ(page->GetShownId(), 33);
    EXPECT_TRUE(Shown(kRrspOnly));
    EXPECT_FALSE(Shown(kPerson));
    EXPECT_TRUE(page->GetOptions()->drillDown);
    Press(kRrspOnly);
    EXPECT_EQ(Book().GetOption(71), 1);
    EXPECT_TRUE(Shown(kPerson));
    EXPECT_FALSE(page->GetOptions()->drillDown);
    Press(kRrspOnly);
    EXPECT_FALSE(Shown(kPerson));
    EXPECT_EQ(Book().GetOption(kPersonChoiceOption), 0);
    EXPECT_TRUE(page->GetOptions()->drillDown);
    Press(1538);  // Income splits by person
    EXPECT_TRUE(Shown(kPerson));
}

TEST_F(ResultPages, HelpShowsTheContextOfTheShownId) {
    OpenReport(3059, std::make_unique<CReportDefinitionCtl>(&doc), 106);
    help.clear();
    page->SendMessage(WM_COMMANDHELP);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help.back().data, *GetReportHelpContext(106) + kPageHelpBase);
}

}  // namespace result_page_dlg_test
