// What If in the program, on the sample couple, driven by keys: a
// retirement age outside the people's pages' range is refused with that
// range and never reaches the plan, also when the notebook moves on.

#include <string>

#include "document/moxdoc.h"
#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "pages/what_if_page.h"
#include "plan/info.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_what_if_test {

using ProgramWhatIf = ProgramTest;

TEST_F(ProgramWhatIf, ARetirementAgeOutsideOneTo125IsRefusedAndNeverStored) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = OpenCouple();
    ASSERT_NE(plan, nullptr);
    auto* page = dynamic_cast<CSDRegDlg*>(ShowPage(*plan, RUNTIME_CLASS(CSDRegDlg)));
    ASSERT_NE(page, nullptr);
    const int16_t before = plan->GetPlan().GetInfo().GetYourRetireAge();
    const HWND age = page->GetList().GetColumnObject(kWhatIfValueColumn)->GetSafeHwnd();
    ASSERT_EQ(::GetFocus(), age) << "the first row, Your retirement age, has the focus";
    ::SendMessage(age, EM_SETSEL, 0, -1);
    DeliverText(age, "651000");
    EXPECT_EQ(GetWindowTextString(age), "651") << "three digits, as on the people's pages";
    boxes.clear();
    DeliverKey(age, VK_TAB, "");
    PumpMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please enter an integer between 1 and 125.");
    EXPECT_EQ(::GetFocus(), age) << "the field keeps the focus";
    SavePicture(page->m_hWnd, "what_if_refused_age");

    // The notebook does not leave the page with the age unmended.
    boxes.clear();
    NotebookView(plan)->GetBookWnd()->GoNextTab();
    PumpMessages();
    EXPECT_EQ(NotebookView(plan)->GetBookWnd()->GetCurrentPageDlg(), page);
    EXPECT_FALSE(boxes.empty());
    EXPECT_EQ(plan->GetPlan().GetInfo().GetYourRetireAge(), before);
}

}  // namespace program_what_if_test
