// Two plans open side by side, each in its own notebook window: a page of
// the window that is not active edits its own plan only, and moving between
// the windows carries no figure from one plan to the other.

#include <string>

#include "core/cell.h"
#include "core/format_amount.h"
#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "pages/model/tax_rate_entry.h"
#include "pages/taxes_page.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_two_plans_test {

class ProgramTwoPlans : public ProgramTest {
protected:
    // The plan's notebook on the before-retirement taxes page, the tax
    // returns chosen. The window may lie behind another: the click is a
    // message to the button, not a mouse press where the other window is.
    static CBookDlg* OpenTaxesPage(CPlanTemplateDoc* doc) {
        CBookWnd* book = NotebookView(doc)->GetBookWnd();
        if (!book->GoToPage(RUNTIME_CLASS(CTaxesDlgCan), 0)) return nullptr;
        PumpMessages();
        CBookDlg* page = book->GetCurrentPageDlg();
        if (page == nullptr) return nullptr;
        ::SendMessage(::GetDlgItem(page->m_hWnd, CTaxesDlgCan::kReturns), BM_CLICK, 0, 0);
        PumpMessages();
        return page;
    }
    static double YourIncome(CPlanTemplateDoc* doc) { return LoadTaxRateEntry(doc->GetPlan()).you.totalIncome.Get(); }
    static std::string FieldText(const CBookDlg& page, int id) {
        return ::GetWindowTextString(::GetDlgItem(page.m_hWnd, id));
    }
};

TEST_F(ProgramTwoPlans, APageOfTheWindowBehindEditsItsOwnPlanOnly) {
    ASSERT_TRUE(Start());
    app->NewPlanNoDisclaimer();
    ASSERT_EQ(Plans().size(), 2u);
    CPlanTemplateDoc* behind = Plans()[0];
    CPlanTemplateDoc* active = Plans()[1];
    CMainFrame* frame = app->GetMainFrame();
    frame->MDIActivate(NotebookView(active)->GetParentFrame());
    PumpMessages();
    ASSERT_EQ(frame->ActivePlanDocument(), active);

    CBookDlg* activePage = OpenTaxesPage(active);
    ASSERT_NE(activePage, nullptr);
    Enter(*activePage, CTaxesDlgCan::kYourIncome, "61000");
    ASSERT_EQ(YourIncome(active), 61000.0);
    const double behindBefore = YourIncome(behind);
    ASSERT_NE(behindBefore, 61000.0);

    // The page of the plan behind is edited while the other plan's window
    // stays the active one.
    CBookDlg* behindPage = OpenTaxesPage(behind);
    ASSERT_NE(behindPage, nullptr);
    ASSERT_EQ(frame->ActivePlanDocument(), active) << "the window behind stays behind";
    EXPECT_NE(FieldText(*behindPage, CTaxesDlgCan::kYourIncome), FormatAmount(61000.0, 0, true, false))
        << "the page behind shows its own plan";
    Enter(*behindPage, CTaxesDlgCan::kYourIncome, "45000");
    // Only the active view commits as a field is left; the plan behind
    // takes the page's edits when it commits them, as before it is saved.
    ASSERT_TRUE(behind->CommitEdits(behind->GetPlan()));
    EXPECT_EQ(YourIncome(behind), 45000.0) << "the plan of the page edited";
    EXPECT_EQ(YourIncome(active), 61000.0) << "the active window's plan is left alone";

    // Moving between the windows moves no figure.
    frame->MDIActivate(NotebookView(behind)->GetParentFrame());
    PumpMessages();
    EXPECT_EQ(frame->ActivePlanDocument(), behind);
    frame->MDIActivate(NotebookView(active)->GetParentFrame());
    PumpMessages();
    EXPECT_EQ(frame->ActivePlanDocument(), active);
    EXPECT_EQ(YourIncome(behind), 45000.0);
    EXPECT_EQ(YourIncome(active), 61000.0);
    EXPECT_EQ(FieldText(*NotebookView(active)->GetBookWnd()->GetCurrentPageDlg(), CTaxesDlgCan::kYourIncome),
              FormatAmount(61000.0, 0, true, false));
    EXPECT_EQ(FieldText(*NotebookView(behind)->GetBookWnd()->GetCurrentPageDlg(), CTaxesDlgCan::kYourIncome),
              FormatAmount(45000.0, 0, true, false));
    SavePicture(frame->m_hWnd, "two_plans_side_by_side");
}

}  // namespace program_two_plans_test
