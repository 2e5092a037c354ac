// The tabbed window in push-button mode and its next and previous tabs; the
// tabbed dialog's panels chosen by tabs and pages, its keys and requests, and
// its bar under the display frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "tests/toolkit/panels/panels_test_support.h"
#include "toolkit/controls/page_control.h"
#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/panels/control_bar.h"
#include "toolkit/panels/tab_ctl.h"
#include "toolkit/panels/tab_dialog.h"
#include "toolkit/panels/tab_window.h"

namespace tab_hosts_test {

constexpr WORD T = kTabRowIsTab;
constexpr WORD P = kTabRowIsPage;

class CPushTabs : public CTabWnd {
public:
    const TabEntry* GetTabTable() override { return m_table; }
    const TabLayoutRecord* GetLayout() override { return &m_layout; }
    BOOL ActivatePage(int tab, int) override {
        activated.push_back(tab);
        return TRUE;
    }
    TabEntry m_table[5] = {{T}, {T}, {T | kTabRowDisabled}, {T}, {}};
    TabLayoutRecord m_layout{kTabPushButtons, 3, 20, 0};
    std::vector<int> activated;
};

// Tabs 0, 1, 3 over (1, 1, 399, 119): 99 or 100 pixels each, 20 high.
POINT TabCentre(int tab) { return POINT{1 + tab * 99 + 50, 10}; }

bool AnyPressed(const CTabStrip& strip) {
    for (const auto& tab : strip.m_tabs)
        if (tab->m_pressed) return true;
    return false;
}

TEST(TabWindow, APressDraggedOffSelectsNothingAndReleasedOnAnotherTabSelectsIt) {
    CRequestHost host(420, 140);
    CPushTabs tabs;
    tabs.LoadTabTable();
    EXPECT_EQ(tabs.m_tabCount, 4);
    ASSERT_TRUE(tabs.Create(RECT{0, 0, 400, 120}, &host, 9));
    tabs.ShowWindow(SW_SHOW);
    EXPECT_EQ(tabs.activated, std::vector<int>{0});

    DeliverMouseDown(tabs.m_hWnd, TabCentre(1).x, TabCentre(1).y);
    EXPECT_EQ(tabs.GetStrip()->GetTab(1)->m_pressed, 1);
    EXPECT_EQ(GetCapture(), tabs.m_hWnd);
    DeliverMouseMove(tabs.m_hWnd, 200, 80);
    EXPECT_FALSE(AnyPressed(*tabs.GetStrip())) << "off the tabs the tab is drawn released";
    DeliverMouseUp(tabs.m_hWnd, 200, 80);
    EXPECT_EQ(tabs.GetCurrentTab(), 0) << "released off the tabs: nothing selected";
    EXPECT_FALSE(AnyPressed(*tabs.GetStrip()));
    EXPECT_EQ(GetCapture(), nullptr);

    DeliverMouseDown(tabs.m_hWnd, TabCentre(1).x, TabCentre(1).y);
    DeliverMouseMove(tabs.m_hWnd, TabCentre(3).x, TabCentre(3).y);
    EXPECT_EQ(tabs.GetStrip()->GetTab(3)->m_pressed, 1);
    EXPECT_EQ(tabs.GetStrip()->GetTab(1)->m_pressed, 0);
    DeliverMouseUp(tabs.m_hWnd, TabCentre(3).x, TabCentre(3).y);
    EXPECT_EQ(tabs.GetCurrentTab(), 3) << "the tab under the release is chosen";
    EXPECT_FALSE(AnyPressed(*tabs.GetStrip()));
    EXPECT_EQ(tabs.activated, (std::vector<int>{0, 3}));

    EXPECT_FALSE(tabs.NextTab()) << "no next tab after the last";
    EXPECT_EQ(tabs.GetCurrentTab(), 3);
    EXPECT_TRUE(tabs.PreviousTab());
    EXPECT_EQ(tabs.GetCurrentTab(), 1) << "the disabled tab is passed over";
    EXPECT_EQ(tabs.FindSelectableTab(2, TRUE), 3) << "forward from a disabled tab";
    EXPECT_EQ(tabs.FindSelectableTab(2, FALSE), 1);
    EXPECT_FALSE(tabs.GoToTab(4));
}

// Visible area 100 with the display frame 101; rows: tab "Income" with two
// pages, tab "Savings", tab "Taxes"; every row a panel with a source frame.
const char kScript[] = R"(
DIALOG 720 0 0 460 200 "Tabs" STYLE WS_POPUP|WS_VISIBLE|DS_SETFONT
  CONTROL "" 100 "STATIC" NOT WS_VISIBLE 0 0 300 160
  CONTROL "" 101 "STATIC" NOT WS_VISIBLE 10 25 280 95
  CONTROL "" 110 "STATIC" NOT WS_VISIBLE 310 0 100 20
  CONTROL "Income" 111 "STATIC" 0 315 5 50 10
  CONTROL "" 120 "STATIC" NOT WS_VISIBLE 310 25 100 20
  CONTROL "Income page 1" 121 "STATIC" 0 315 30 60 10
  CONTROL "" 130 "STATIC" NOT WS_VISIBLE 310 50 100 20
  CONTROL "Income page 2" 131 "STATIC" 0 315 55 60 10
  CONTROL "" 140 "STATIC" NOT WS_VISIBLE 310 75 100 20
  CONTROL "Savings" 141 "STATIC" 0 315 80 50 10
  CONTROL "" 150 "STATIC" NOT WS_VISIBLE 310 100 100 20
  CONTROL "Taxes" 151 "STATIC" 0 315 105 50 10
END
)";

constexpr PanelFrameRecord kFrames{101, 100};
const TabEntry kRows[] = {
    {T, 31001, 0, nullptr, 110, 0, 0}, {P, 0, 0, nullptr, 120, 1, 0},     {P, 0, 0, nullptr, 130, 1, 0},
    {T, 31002, 0, nullptr, 140, 1, 0}, {T, 31003, 0, nullptr, 150, 3, 0}, {},
};

class CTabsDlg : public CTabDlg {
public:
    explicit CTabsDlg(WORD options) : CTabDlg(720, nullptr) { m_options = options; }
    const PanelFrameRecord* GetFrameRecord() override { return &kFrames; }
    const TabEntry* GetPanelTable() override { return kRows; }
};

class TabDialog : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(module_.module(), nullptr) << module_.error();
        SetTestTexts();
    }
    void TearDown() override { ClearTestTexts(); }
    ScopedTestModule module_{"tab-dialog-tests", kScript};
};

TEST_F(TabDialog, TabsAndPagesChooseThePanels) {
    CTabsDlg d(0);
    ASSERT_TRUE(d.Create(720, nullptr));
    CTabStrip* strip = d.GetStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetTabCount(), 3);
    EXPECT_EQ(d.GetCurrentPanel(), 1) << "the first tab's first page";
    ASSERT_NE(strip->GetTab(1)->m_tabWindow, nullptr) << "the dialog owns the tab windows";

    d.NextPanel();
    EXPECT_EQ(d.GetCurrentPanel(), 2) << "the next page";
    d.NextPanel();
    EXPECT_EQ(d.GetCurrentPanel(), 3) << "then the next tab";
    d.NextPanel();
    EXPECT_EQ(d.GetCurrentPanel(), 4);
    d.NextPanel();
    EXPECT_EQ(d.GetCurrentPanel(), 2) << "wrapping to the first tab's current page";

    SetFocus(GetDlgItem(d.m_hWnd, strip->GetTab(0)->m_tabWindow->GetDlgCtrlID()));
    DeliverKey(d.m_hWnd, VK_TAB, "", MK_CONTROL | MK_SHIFT);
    PumpMessages();
    EXPECT_EQ(d.GetCurrentPanel(), 1) << "Ctrl+Shift+Tab: back a page";
    DeliverKey(d.m_hWnd, VK_TAB, "", MK_CONTROL | MK_SHIFT);
    PumpMessages();
    EXPECT_EQ(d.GetCurrentPanel(), 4) << "then to the previous tab, wrapping";
    DeliverKey(d.m_hWnd, VK_TAB, "", MK_CONTROL | MK_SHIFT);
    PumpMessages();
    EXPECT_EQ(d.GetCurrentPanel(), 3);
    DeliverKey(d.m_hWnd, VK_TAB, "", MK_CONTROL | MK_SHIFT);
    PumpMessages();
    EXPECT_EQ(d.GetCurrentPanel(), 1) << "the previous tab's current page";

    d.SendMessage(kTabSelectMessage, 2);
    EXPECT_EQ(strip->GetCurrentTab(), 2);
    d.SendMessage(kTabSelectMessage, 7);
    EXPECT_EQ(strip->GetCurrentTab(), 2) << "no such tab";
    d.DestroyWindow();
}

TEST_F(TabDialog, TheBarUnderTheDisplayFrameAndItsPageControl) {
    CTabsDlg d(kTabDialogBar | kTabDialogBarInStrip);
    ASSERT_TRUE(d.Create(720, nullptr));
    CDlgCtrlBar* bar = d.GetBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(CTabBar)));
    EXPECT_TRUE(bar->m_options & kBarNoBackground);
    EXPECT_TRUE(SaveWindowPng(d.m_hWnd, ToolkitTestOutput("tab_dialog.png")));

    RECT display, barRect;
    d.GetControlRect(101, &display);
    bar->GetWindowRect(&barRect);
    POINT corner{barRect.left, barRect.top};
    d.ScreenToClient(&corner);
    EXPECT_EQ(corner.x, display.left) << "as wide as the display frame";
    EXPECT_EQ(barRect.right - barRect.left, display.right - display.left);
    EXPECT_GT(corner.y, display.bottom) << "below it";
    EXPECT_LT(corner.y + bar->GetHeight(), d.GetStripRect().bottom);
    EXPECT_EQ(GetWindowPicturePixel(d.m_hWnd, display.left + 5, display.bottom - 1), RGB(128, 128, 128))
        << "the shadow line along the frame's bottom";
    EXPECT_EQ(GetWindowPicturePixel(d.m_hWnd, display.left + 5, display.bottom), RGB(255, 255, 255))
        << "the highlight line below it";

    // Page 3 chosen on the bar's page control: the tab bar asks for the third tab.
    auto* pages = static_cast<C3DPageCtl*>(bar->FindControl(RUNTIME_CLASS(C3DPageCtl)));
    ASSERT_NE(pages, nullptr);
    pages->SetCurrentPage(3);
    bar->SendMessage(WM_COMMAND, kBarPageControlId);
    PumpMessages();
    EXPECT_EQ(d.GetStrip()->GetCurrentTab(), 2);
    EXPECT_EQ(bar->m_state, 3) << "the bar follows the panel value";
    EXPECT_NE(bar->FindControl(RUNTIME_CLASS(C3DOk)), nullptr);
    d.DestroyWindow();
}

}  // namespace tab_hosts_test
