// The Welcome page of the Introduction with the page bar, as the user first
// sees the notebook open: Next, Back and Help, one marker in the page
// strip, and no Online button without its picture. Saved for review.

#include <gtest/gtest.h>

#include "interview/book_bar.h"
#include "interview/book_dlg.h"
#include "interview/page_strip.h"
#include "tests/pages/pages_notebook_fixture.h"
#include "toolkit/controls/button_styles.h"

namespace welcome_page_test {

using WelcomePage = PagesNotebookTest;

TEST_F(WelcomePage, ShowsItsBarWithOneMarker) {
    OpenNotebook();
    Key(VK_HOME);
    ASSERT_EQ(Where(), (NotebookAt{0, 2, 1}));
    CBookDlg* welcome = book->GetCurrentPageDlg();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->GetTemplateId(), 8006u);
    CDlgCtrlBar& bar = *welcome->GetBar();
    PaintNow(frame.m_hWnd);
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("welcome_page.png")));

    EXPECT_NE(bar.FindControl(RUNTIME_CLASS(C3DBtnNext)), nullptr);
    EXPECT_NE(bar.FindControl(RUNTIME_CLASS(C3DBtnBack)), nullptr);
    EXPECT_NE(bar.FindControl(RUNTIME_CLASS(C3DBtnHelp)), nullptr);
    EXPECT_EQ(bar.FindControl(RUNTIME_CLASS(C3DBtnOnline)), nullptr) << "no onlibtn.bmp, no Online button";
    EXPECT_EQ(::GetDlgItem(welcome->m_hWnd, kBookNextId), bar.FindControl(RUNTIME_CLASS(C3DBtnNext))->m_hWnd);

    auto& strip = *static_cast<CRapidoPlanPageCtrl*>(bar.FindControl(RUNTIME_CLASS(CRapidoPlanPageCtrl)));
    EXPECT_EQ(strip.m_availableCount, 1);
    const RECT markers = strip.m_strip;
    EXPECT_EQ(markers.right - markers.left, strip.m_symbolWidth) << "one marker wide";
    // The marker of the page shown is lit: white inside a navy outline.
    const int lit = CountPixelsWhere(strip.m_hWnd, markers, [](COLORREF c) { return c == RGB(255, 255, 255); });
    const int outline = CountPixelsWhere(strip.m_hWnd, markers, [](COLORREF c) { return c == RGB(0, 0, 128); });
    EXPECT_GT(lit, 20);
    EXPECT_GT(outline, 10);
    // Left of it the strip is bare.
    const RECT bare{markers.left - 3 * strip.m_symbolWidth, markers.top + 2, markers.left - 1, markers.bottom - 2};
    EXPECT_EQ(CountPixelsWhere(strip.m_hWnd, bare, [](COLORREF c) { return c == RGB(0, 0, 128); }), 0);
}

}  // namespace welcome_page_test
