// Worksheets on the sample couple: the tab strip of a RapidoPlan's Personal
// section, Back out of it, the page strip's markers, and a go-to for the
// page shown. The first person's and the spouse's pages are test pages.

#include "interview/worksheet_wnd.h"

#include <gtest/gtest.h>

#include "interview/book_bar.h"
#include "interview/book_dlg.h"
#include "interview/interview_messages.h"
#include "interview/page_strip.h"
#include "interview/page_tables.h"
#include "tests/interview/notebook_fixture.h"

// The spouse's page and the life-expectancy page of the Personal section;
// only this test links classes of those names.
class CSpsInfoDlg : public CBookDlg {
    DECLARE_DYNCREATE(CSpsInfoDlg)
public:
    CSpsInfoDlg() : CBookDlg(kTestPageTemplate, nullptr) { ++made; }
    BOOL Validate() override { return valid; }
    static inline int made = 0;
    static inline BOOL valid = TRUE;
};
IMPLEMENT_DYNCREATE(CSpsInfoDlg, CBookDlg)

class CPLifeExpDlg : public CBookDlg {
    DECLARE_DYNCREATE(CPLifeExpDlg)
public:
    CPLifeExpDlg() : CBookDlg(kTestPageTemplate, nullptr) {}
};
IMPLEMENT_DYNCREATE(CPLifeExpDlg, CBookDlg)

namespace worksheet_wnd_test {

constexpr int kYouTab = 2;
constexpr int kSpouseTab = 3;

class Worksheets : public NotebookTest {
protected:
    void Open(bool rapidoPlan) {
        doc.GetChanges().SetRapidoPlanFlag(rapidoPlan);
        OpenNotebook();
        Key(VK_HOME);
        Key(VK_NEXT);  // Personal
    }
    CWorksheetWnd& Sheet() const { return *book->GetWorksheet(); }
    void Post(UINT message, LPARAM lParam = 0) {
        Sheet().PostMessage(message, 0, lParam);
        PumpMessages();
    }
    CRapidoPlanPageCtrl& Strip() const {
        CBookDlg* page = book->GetCurrentPageDlg();
        return *static_cast<CRapidoPlanPageCtrl*>(page->GetBar()->FindControl(RUNTIME_CLASS(CRapidoPlanPageCtrl)));
    }
    // A click on marker n (from 1, left to right) of the page strip.
    void ClickMarker(int n) {
        CRapidoPlanPageCtrl& strip = Strip();
        PaintNow(frame.m_hWnd);
        const RECT& r = strip.m_strip;
        const int x = r.left + (n - 1) * strip.m_symbolWidth + strip.m_symbolWidth / 2;
        DeliverClick(strip.m_hWnd, x, (r.top + r.bottom) / 2);
        PumpMessages();
    }
};

TEST_F(Worksheets, ARapidoPlansPersonalSectionShowsYouAndSpouseAtTheRightOfItsStrip) {
    Open(true);
    EXPECT_EQ(Where(), (NotebookAt{1, kYouTab, 3})) << "You opens at page 125, 68 and 69 being Full Plan pages";
    PaintNow(frame.m_hWnd);
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("rapidoplan_personal.png")));
    RECT client;
    Sheet().GetClientRect(&client);
    const int stripHeight = Sheet().GetPageRect().top;
    const int width = client.right;
    // The tabs share the width five ways; the two offered take the right two fifths.
    const RECT left{1, 1, width * 3 / 5 - 2, stripHeight - 1};
    const RECT right{width * 3 / 5 + 2, 1, width - 2, stripHeight - 1};
    EXPECT_EQ(CountPixels(Sheet().m_hWnd, left, RGB(0, 0, 0)), 0) << "no tab drawn at the left";
    EXPECT_GT(CountPixels(Sheet().m_hWnd, right, RGB(0, 0, 0)), 100) << "two tabs with captions at the right";
    const RECT you = Sheet().GetStrip()->GetTab(kYouTab)->m_rect;
    const RECT spouse = Sheet().GetStrip()->GetTab(kSpouseTab)->m_rect;
    EXPECT_EQ(you.right, spouse.left);
    EXPECT_GE(spouse.right, width - 3);
}

TEST_F(Worksheets, BackFromTheFirstPersonsRapidoPlanPageLeavesTheSection) {
    Open(true);
    Post(kPrevPageMessage);
    EXPECT_EQ(Where(), (NotebookAt{0, 4, 1})) << "About is not offered either: Choosing a Plan of the Introduction";
}

struct MarkerCase {
    bool rapidoPlan;
    int tab;
    int startPage;
    int markers;
    int click;
    int shown;
    const char* why;
};
const MarkerCase kMarkers[] = {
    {true, kSpouseTab, 3, 1, 1, 3, "the spouse's only marker in a RapidoPlan is page 126"},
    {false, kYouTab, 2, 2, 1, 1, "the first marker of You in a Full Plan is page 68"},
    {false, kYouTab, 1, 2, 2, 2, "the second is page 69 (page 125 has none)"},
};

TEST_F(Worksheets, TheStripShowsOneMarkerPerOfferedPageAndGoesToTheOneClicked) {
    for (const MarkerCase& c : kMarkers) {
        SCOPED_TRACE(c.why);
        Open(c.rapidoPlan);
        Post(kGoToPageMessage, MAKELPARAM(c.tab, c.startPage));
        ASSERT_EQ(Where(), (NotebookAt{1, c.tab, c.startPage}));
        EXPECT_EQ(Strip().m_availableCount, c.markers);
        ClickMarker(c.click);
        EXPECT_EQ(Where(), (NotebookAt{1, c.tab, c.shown}));
        CloseNotebook();
    }
}

TEST_F(Worksheets, GoingToThePageShownDoesNothing) {
    Open(false);
    Post(kGoToPageMessage, MAKELPARAM(kSpouseTab, 1));
    const int made = CSpsInfoDlg::made;
    Post(kGoToPageMessage, MAKELPARAM(kSpouseTab, 1));
    EXPECT_EQ(CSpsInfoDlg::made, made) << "the page is not made again";
    EXPECT_EQ(Where(), (NotebookAt{1, kSpouseTab, 1}));
}

}  // namespace worksheet_wnd_test

namespace worksheet_wnd_test {

TEST_F(Worksheets, HelpAndTheExpertWaitForThePageToValidate) {
    Open(false);
    Post(kGoToPageMessage, MAKELPARAM(kSpouseTab, 1));
    frame.commands.clear();
    CSpsInfoDlg::valid = FALSE;
    Post(kPageHelpMessage);
    Post(kExpertTopicsMessage);
    Post(kNextPageMessage);
    EXPECT_TRUE(frame.commands.empty());
    EXPECT_EQ(Where(), (NotebookAt{1, kSpouseTab, 1})) << "nor does Next go on";
    CSpsInfoDlg::valid = TRUE;
    Post(kPageHelpMessage);
    Post(kExpertTopicsMessage);
    EXPECT_EQ(frame.commands, (std::vector<UINT>{57670, 32795}));
}

}  // namespace worksheet_wnd_test
