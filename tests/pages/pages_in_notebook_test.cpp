// The choosing and last pages inside the notebook: RapidoPlan drops the
// Assets and Loans tabs from the tab column at once, a refused RapidoPlan
// keeps them; the last page follows the mode and Start Full Plan opens the
// Choosing a Plan page.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "interview/go_to_book_page.h"
#include "pages/choose_plan_page.h"
#include "pages/last_page.h"
#include "plan/info.h"
#include "tests/pages/pages_notebook_fixture.h"

namespace {

// What the main frame installs: the plan's notebook shown, here the one
// of the test frame.
class CShownNotebook {
public:
    explicit CShownNotebook(std::unique_ptr<CBookWnd>& book)
        : m_previous(SetShowNotebookHook([&book](CMoxDoc*) { return book.get(); })) {}
    ~CShownNotebook() { SetShowNotebookHook(m_previous); }
    CShownNotebook(const CShownNotebook&) = delete;
    CShownNotebook& operator=(const CShownNotebook&) = delete;

private:
    ShowNotebookHook m_previous;
};

class PagesInNotebook : public PagesNotebookTest {
protected:
    // The section tabs down the tab column, less the selected one: each
    // other tab's top edge is a black line over a white one, looked for
    // left of the captions.
    int CountSectionTabs() {
        PaintNow(frame.m_hWnd);
        const RECT& strip = book->GetStrip()->GetStripRect();
        const int x = book->GetStrip()->GetTab(0)->m_rect.left + 6;
        int edges = 0;
        for (int y = strip.top; y + 1 < strip.bottom; ++y) {
            const COLORREF p = GetWindowPicturePixel(book->m_hWnd, x, y) & 0xFFFFFF;
            const COLORREF below = GetWindowPicturePixel(book->m_hWnd, x, y + 1) & 0xFFFFFF;
            if (p == RGB(0, 0, 0) && below == RGB(255, 255, 255)) ++edges;
        }
        return edges;
    }
    void Click(HWND button) {
        ASSERT_NE(button, nullptr);
        DeliverClick(button, 4, 4);
        PumpMessages();
    }

    CShownNotebook shown{book};
};

TEST_F(PagesInNotebook, RapidoPlanDropsAssetsAndLoansTabsAtOnce) {
    doc.GetChanges().SetMaySwitchToRapidoPlan(true);
    OpenNotebook();
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CIntroChoosePlanDlg), 0));
    auto* page = dynamic_cast<CIntroChoosePlanDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(page, nullptr);
    const int fullPlanTabs = CountSectionTabs();
    EXPECT_EQ(fullPlanTabs, 11) << "every section but Web Links, less the selected Introduction";
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("choose_plan_full_plan.png")));

    Click(::GetDlgItem(page->m_hWnd, kRapidoPlanRadioId));
    EXPECT_TRUE(doc.IsRapidoPlan());
    EXPECT_EQ(CountSectionTabs(), fullPlanTabs - 2) << "Assets and Loans are gone";
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("choose_plan_rapido_plan.png")));
    EXPECT_EQ(book->GetCurrentPageDlg(), page) << "the user stays on the page";

    Click(::GetDlgItem(page->m_hWnd, kFullPlanRadioId));
    EXPECT_EQ(CountSectionTabs(), fullPlanTabs);

    // After a Full Plan edit the switch is refused: 3146, Full Plan again.
    ASSERT_TRUE(doc.GetInfo().SetYourName("Robin"));
    std::string shown;
    std::function<void()> answer = [&] {
        const HWND active = ::GetActiveWindow();
        if (!active || active == frame.m_hWnd || !::GetDlgItem(active, IDOK)) return ScheduleInput(10, answer);
        char caption[64] = {};
        ::GetWindowText(active, caption, sizeof caption);
        shown = caption;
        DeliverClick(::GetDlgItem(active, IDOK), 5, 5);
    };
    ScheduleInput(10, answer);
    Click(::GetDlgItem(page->m_hWnd, kRapidoPlanRadioId));
    EXPECT_EQ(shown, "Changing to RapidoPlan");
    EXPECT_FALSE(doc.IsRapidoPlan());
    EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, kFullPlanRadioId), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, kRapidoPlanRadioId), BST_UNCHECKED);
    EXPECT_EQ(CountSectionTabs(), fullPlanTabs);
}

TEST_F(PagesInNotebook, LastPageFollowsTheModeAndStartsTheFullPlan) {
    doc.GetChanges().SetMaySwitchToRapidoPlan(true);
    doc.GetChanges().SetRapidoPlanFlag(true);
    OpenNotebook();
    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CLastPageDlg), 0));
    auto* last = dynamic_cast<CLastPageDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetTemplateId(), kLastPageRapidoPlanTemplate);
    PaintNow(frame.m_hWnd);
    EXPECT_TRUE(SaveWindowPng(book->m_hWnd, Picture("last_page_in_notebook.png")));

    Click(::GetDlgItem(last->m_hWnd, kStartFullPlanButtonId));
    EXPECT_EQ(Where(), (NotebookAt{0, 4, 1})) << "Introduction, Choosing a Plan";
    auto* choose = dynamic_cast<CIntroChoosePlanDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(choose, nullptr);
    Click(::GetDlgItem(choose->m_hWnd, kFullPlanRadioId));
    EXPECT_FALSE(doc.IsRapidoPlan());

    ASSERT_TRUE(book->GoToPage(RUNTIME_CLASS(CLastPageDlg), 0));
    last = dynamic_cast<CLastPageDlg*>(book->GetCurrentPageDlg());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetTemplateId(), kLastPageFullPlanTemplate) << "the page made anew after switching";
    EXPECT_EQ(::GetDlgItem(last->m_hWnd, kStartFullPlanButtonId), nullptr);
}

}  // namespace
