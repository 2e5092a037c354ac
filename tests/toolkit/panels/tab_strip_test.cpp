// The tab strip: layout with the width remainder spread one pixel at a time,
// settling the wanted selection, next and previous over tabs and pages, hit
// testing, hiding tabs, the tab windows and the strip's picture.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/text_string_table.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "tests/toolkit/panels/panels_test_support.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/panels/tab_ctl.h"
#include "toolkit/panels/tab_strip.h"

namespace {

constexpr WORD T = kTabRowIsTab;
constexpr WORD P = kTabRowIsPage;

std::vector<TabEntry> Table(std::initializer_list<WORD> flags) {
    std::vector<TabEntry> rows;
    WORD caption = 31001;
    for (WORD f : flags) rows.push_back(TabEntry{f, static_cast<WORD>(f & T ? caption++ : 0)});
    rows.push_back(TabEntry{});
    return rows;
}

// A strip laid out over (0, 0, width, 120) with tabs 20 high; it keeps its table.
struct LaidStrip {
    std::vector<TabEntry> table;
    std::unique_ptr<CTabStrip> strip;
    CTabStrip* operator->() const { return strip.get(); }
    CTabStrip& operator*() const { return *strip; }
    CTabStrip* get() const { return strip.get(); }
};

LaidStrip Strip(std::vector<TabEntry> table, int width, short wantedTab = 0, short wantedPage = -1,
                CWnd* owner = nullptr) {
    LaidStrip laid{std::move(table), nullptr};
    TabStripRecord record;
    record.tabHeight = 20;
    record.table = laid.table.data();
    record.wantedTab = wantedTab;
    record.wantedPage = wantedPage;
    record.ownerDialog = owner;
    laid.strip = std::make_unique<CTabStrip>(record);
    laid.strip->LayoutTabs(RECT{0, 0, width, 120});
    return laid;
}

std::vector<int> Widths(const CTabStrip& strip) {
    std::vector<int> widths;
    for (const auto& tab : strip.m_tabs) widths.push_back(tab->m_rect.right - tab->m_rect.left);
    return widths;
}

TEST(TabStrip, ShareTheWidthOnePixelAtATimeFromTheSecondTab) {
    auto strip = Strip(Table({T, T, T, T}), 403);
    EXPECT_EQ(Widths(*strip), (std::vector<int>{100, 101, 101, 101}));
    EXPECT_EQ(strip->m_tabs[3]->m_rect.right, 403);
    EXPECT_EQ(strip->GetPageArea().top, 20);
    EXPECT_EQ(strip->GetCurrentTab(), 0);

    strip->SetTabHidden(1, TRUE);
    strip->RefreshGeometry();
    EXPECT_EQ(Widths(*strip), (std::vector<int>{134, 0, 135, 134}));
    EXPECT_EQ(strip->CountShownTabs(), 3);
    EXPECT_EQ(strip->ShownTabToIndex(2), 2) << "tab rows are counted, hidden or not";
}

// A table without tab rows would divide the width by no tabs at all.
TEST(TabStrip, ATableWithoutTabsHasNoTabsAndSelectsNone) {
    auto strip = Strip(Table({P, P}), 300);
    EXPECT_EQ(strip->GetTabCount(), 0);
    EXPECT_EQ(strip->GetTab(0), nullptr);
    EXPECT_EQ(strip->GetCurrentTab(), -1);
    TabSpec next = 0;
    strip->NextSpec(&next, true);
    EXPECT_EQ(strip->PanelIndexOf(next), -1);
    strip->RefreshGeometry();

    CRequestHost host(300, 140);
    host.m_strip = strip.get();
    EXPECT_EQ(GetWindowPicturePixel(host.m_hWnd, 150, 60), RGB(192, 192, 192)) << "the page area is drawn";
    EXPECT_EQ(GetWindowPicturePixel(host.m_hWnd, 0, 60), RGB(0, 0, 0));
    host.m_strip = nullptr;
}

struct Settling {
    const char* why;
    std::vector<TabEntry> table;
    short wantedTab, wantedPage;
    int tab, page;
};

TEST(TabStrip, TheWantedSelectionSettlesOnWhatCanBeSelected) {
    const Settling cases[] = {
        {"a disabled wanted tab gives the next one", Table({T, T | kTabRowDisabled, T}), 1, -1, 2, -1},
        {"wrapping after the last", Table({T, T | kTabRowGreyed, T | kTabRowSkipped}), 2, -1, 0, -1},
        {"hidden tabs are passed over", Table({T | kTabRowHidden, T}), 0, -1, 1, -1},
        {"none selectable selects none", Table({T | kTabRowDisabled, T | kTabRowGreyed}), 0, -1, -1, -1},
        {"the wanted page of the wanted tab", Table({T, P, P, P}), 0, 2, 0, 2},
        {"a greyed wanted page gives the next page", Table({T, P | kTabRowGreyed, P}), 0, 0, 0, 1},
        {"pages wrap too", Table({T, P, P | kTabRowGreyed}), 0, 2, 0, 0},
        {"another tab starts at its first page", Table({T | kTabRowDisabled, P, T, P | kTabRowHidden, P}), 0, 0, 1, 1},
        {"a tab without pages has page -1", Table({T, T}), 1, 3, 1, -1},
    };
    for (const Settling& c : cases) {
        SCOPED_TRACE(c.why);
        auto strip = Strip(c.table, 300, c.wantedTab, c.wantedPage);
        EXPECT_EQ(strip->GetCurrentTab(), c.tab);
        if (CTab* tab = strip->GetTab(strip->GetCurrentTab())) {
            EXPECT_TRUE(tab->m_selected);
            EXPECT_EQ(tab->m_currentPage, c.page);
        }
    }
}

TEST(TabStrip, NextAndPreviousWalkPagesThenTabs) {
    // Rows: 0 tab A, 1-2 its pages, 3 tab B (disabled), 4 tab C, 5-6 its
    // pages (6 greyed).
    const auto table = Table({T, P, P, T | kTabRowDisabled, T, P, P | kTabRowGreyed});
    auto strip = Strip(table, 300, 0, 0);
    TabSpec spec = 0;
    strip->NextSpec(&spec, false);
    EXPECT_EQ(spec, MakeTabSpec(0, 1));
    EXPECT_EQ(strip->PanelIndexOf(spec), 2);
    strip->SelectTabPage(0, 1);
    strip->NextSpec(&spec, false);
    EXPECT_EQ(spec, MakeTabSpec(2, 0)) << "the disabled tab is passed over";
    EXPECT_EQ(strip->PanelIndexOf(spec), 5);

    strip->SelectTabPage(2, 0);
    strip->NextSpec(&spec, false);
    EXPECT_EQ(spec, MakeTabSpec(2, 0)) << "the greyed page is no next page, and without wrapping it stays";
    strip->NextSpec(&spec, true);
    EXPECT_EQ(spec, MakeTabSpec(0, 1)) << "wrapping goes to the first tab's current page";
    strip->PreviousSpec(&spec, false);
    EXPECT_EQ(spec, MakeTabSpec(0, 1)) << "back to tab A's current page";

    TabSpec current = MakeTabSpec(-1, -1);
    strip->SpecForTab(&current);
    EXPECT_EQ(current, MakeTabSpec(2, 0));
    EXPECT_EQ(strip->PanelIndexOf(MakeTabSpec(-1, -1)), -1);
    EXPECT_EQ(strip->PanelIndexOf(MakeTabSpec(2, -1)), 4);
}

TEST(TabStrip, TheCurrentTabAndAGreyedTabAreNoHit) {
    auto strip = Strip(Table({T, T | kTabRowGreyed, T}), 300);
    EXPECT_EQ(strip->HitTest(POINT{50, 10}), -1) << "the current tab";
    EXPECT_EQ(strip->HitTest(POINT{150, 10}), -1) << "a greyed tab";
    EXPECT_EQ(strip->HitTest(POINT{250, 10}), 2);
    EXPECT_EQ(strip->HitTest(POINT{250, 30}), -1) << "the page area";
    EXPECT_TRUE(strip->SetPressed(2, 1));
    EXPECT_FALSE(strip->SetPressed(2, 1));
}

TEST(TabStrip, TableFunctionsCountAndFindRows) {
    auto table = Table({T, P, T | kTabRowHidden, P, T});
    table[3].pageClass = RUNTIME_CLASS(CTabPage);
    table[3].value = 77;
    EXPECT_EQ(FindNthTabEntry(table.data(), 2, T, false), 4);
    EXPECT_EQ(FindNthTabEntry(table.data(), 1, T, true), 4) << "exactly the tab flag";
    EXPECT_EQ(FindNthTabEntry(table.data(), 3, T, false), kNoTabEntry);
    EXPECT_EQ(FindNthTabEntry(nullptr, 0, T, false), kNoTabEntry);
    EXPECT_EQ(CountTabEntries(table.data(), 3, T, false), 2);
    EXPECT_EQ(CountTabEntries(table.data(), 0, T, false), 0);
    EXPECT_EQ(CountMatchingEntries(table.data(), P), 2);
    EXPECT_EQ(CountMatchingEntries(nullptr, P), 0);
    EXPECT_EQ(FindTabEntry(table.data(), RUNTIME_CLASS(CTabPage), 77), 3);
    EXPECT_EQ(FindTabEntry(table.data(), RUNTIME_CLASS(CTabPage), 78), kNoTabEntry);
}

class TabStripWindows : public testing::Test {
protected:
    void SetUp() override {
        ProgramStringTable().Set(31001, "Income");
        ProgramStringTable().Set(31002, "Savings");
        ProgramStringTable().Set(31003, "Taxes");
        ProgramStringTable().Set(31004, "Goals");
    }
    void TearDown() override { ProgramStringTable().Clear(); }
};

TEST_F(TabStripWindows, EveryTabGetsAFocusableWindowOverItsCaption) {
    CRequestHost host(420, 160);
    const auto table = Table({T, T, T, T});
    auto strip = Strip(table, 403, 0, -1, &host);
    CTab* second = strip->GetTab(1);
    ASSERT_NE(second->m_tabWindow, nullptr);
    CTabCtl& window = *second->m_tabWindow;
    EXPECT_EQ(window.GetDlgCtrlID(), 2) << "id = row + 1";
    EXPECT_EQ(window.m_tabIndex, 1);
    EXPECT_EQ(window.GetWindowText(), "Savings");
    EXPECT_TRUE(strip->GetTab(0)->m_tabWindow->m_tabStop) << "the selected tab's window is the tab stop";
    EXPECT_FALSE(window.m_tabStop);

    window.SetFocus();
    auto requests = host.TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].msg, kTabSelectMessage);
    EXPECT_EQ(requests[0].wParam, 1u);
    DeliverKey(window.m_hWnd, VK_RIGHT, "");
    DeliverKey(window.m_hWnd, VK_LEFT, "");
    requests = host.TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].msg, kTabNextMessage);
    EXPECT_EQ(requests[1].msg, kTabPreviousMessage);

    strip->SetTabHidden(2, TRUE);
    strip->RefreshGeometry();
    const CTabCtl& hidden = *strip->GetTab(2)->m_tabWindow;
    EXPECT_FALSE(hidden.IsWindowVisible());
    EXPECT_FALSE(hidden.IsWindowEnabled());
    EXPECT_EQ(strip->GetTab(2)->m_rect.right, strip->GetTab(2)->m_rect.left);
}

TEST_F(TabStripWindows, TheSelectedTabOpensIntoThePageArea) {
    CRequestHost host(420, 160);
    // Tab 2 greyed; the strip from (8, 8), 400 wide, tabs 15 dialog units high.
    auto table = Table({T, T, T | kTabRowGreyed, T});
    TabStripRecord record;
    record.tabHeight = static_cast<WORD>(DlgUnitsToPixelsY(15, 3));
    record.table = table.data();
    record.wantedTab = 1;
    record.ownerDialog = &host;
    CTabStrip strip(record);
    strip.LayoutTabs(RECT{8, 8, 408, 148});
    host.m_strip = &strip;
    strip.GetTab(3)->m_tabWindow->SetFocus();  // asks for tab 3; the strip keeps tab 1
    host.TakeRequests();
    host.Invalidate(TRUE);
    EXPECT_TRUE(SaveWindowPng(host.m_hWnd, ToolkitTestOutput("tab_strip.png")));
    const auto at = [&](int x, int y) { return GetWindowPicturePixel(host.m_hWnd, x, y); };
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(128, 128, 128),
                   face = RGB(192, 192, 192);
    const int base = 8 + record.tabHeight;  // the page area's top row
    EXPECT_EQ(at(60, base), black) << "black base line under tab 0";
    EXPECT_EQ(at(60, base + 1), white) << "then two highlight rows";
    EXPECT_EQ(at(60, base + 2), white);
    EXPECT_EQ(at(160, base), face) << "none under the selected tab: it opens into the page area";
    EXPECT_EQ(at(160, base + 1), face);
    EXPECT_EQ(at(260, base), black) << "under the greyed tab";
    EXPECT_EQ(at(114, 8), black) << "the selected tab's black top";
    EXPECT_EQ(at(114, 9), white) << "and its two highlight lines";
    EXPECT_EQ(at(114, 10), white);
    EXPECT_EQ(at(8, 100), black) << "the page area's bevel: black";
    EXPECT_EQ(at(9, 100), white) << "highlight";
    EXPECT_EQ(at(10, 100), white);
    EXPECT_EQ(at(407, 100), black);
    EXPECT_EQ(at(406, 100), grey) << "shadow";
    EXPECT_EQ(at(405, 100), grey);
    EXPECT_EQ(at(200, 147), black);
    EXPECT_EQ(at(200, 146), grey);
    EXPECT_EQ(at(200, 80), face) << "the page area's face";

    // The greyed caption is etched: highlight and shadow pixels, no black.
    const RECT greyed{strip.GetTab(2)->m_rect.left + 5, 12, strip.GetTab(2)->m_rect.right - 5, base - 4};
    EXPECT_GT(CountPixels(host.m_hWnd, greyed, white), 0);
    EXPECT_GT(CountPixels(host.m_hWnd, greyed, grey), 0);
    EXPECT_EQ(CountPixels(host.m_hWnd, greyed, black), 0);
    // The focused tab window's focus rectangle.
    RECT focus;
    strip.GetTab(3)->m_tabWindow->GetWindowRect(&focus);
    POINT origin{focus.left, focus.top};
    host.ScreenToClient(&origin);
    EXPECT_NE(at(origin.x, origin.y), face) << "dotted focus rectangle over the caption";
    // The bold caption of the selected tab is wider than the same text plain.
    const RECT selectedCaption{strip.GetTab(1)->m_rect.left + 5, 12, strip.GetTab(1)->m_rect.right - 5, base - 4};
    EXPECT_GT(CountPixels(host.m_hWnd, selectedCaption, black), 0);
    host.m_strip = nullptr;
}

// Captions as wide as their tabs: each tab still shows its outline, the
// selected one too, whichever tab window has the focus.
TEST_F(TabStripWindows, EveryTabKeepsItsOutlineUnderALongCaption) {
    ProgramStringTable().Set(31001, "Cash Shortfalls");
    ProgramStringTable().Set(31002, "Investment Mixes");
    ProgramStringTable().Set(31003, "Realized Gains");
    ProgramStringTable().Set(31004, "Asset Allocation");
    CRequestHost host(420, 160);
    auto table = Table({T, T, T, T});
    TabStripRecord record;
    record.tabHeight = static_cast<WORD>(DlgUnitsToPixelsY(15, 3));
    record.table = table.data();
    record.ownerDialog = &host;
    CTabStrip strip(record);
    strip.LayoutTabs(RECT{8, 8, 328, 148});  // 80 pixels a tab
    host.m_strip = &strip;
    strip.GetTab(2)->m_tabWindow->SetFocus();
    host.TakeRequests();
    host.Invalidate(TRUE);
    EXPECT_TRUE(SaveWindowPng(host.m_hWnd, ToolkitTestOutput("tab_strip_long_captions.png")));
    const auto at = [&](int x, int y) { return GetWindowPicturePixel(host.m_hWnd, x, y); };
    const COLORREF black = RGB(0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const RECT r = strip.GetTab(i)->m_rect;
        RECT window;
        strip.GetTab(i)->m_tabWindow->GetWindowRect(&window);
        ASSERT_GT(window.right - window.left, 0);
        const int middleX = (r.left + r.right) / 2, middleY = (r.top + r.bottom) / 2;
        EXPECT_EQ(at(r.left, middleY), black) << "left side";
        EXPECT_EQ(at(r.right, middleY), black) << "right side";
        EXPECT_EQ(at(middleX, r.top), black) << "top";
    }
    host.m_strip = nullptr;
}

}  // namespace
