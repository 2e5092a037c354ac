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
#include "toolkit/controls/gauge_3d.h"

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

// A value typed and then given up leaves the plan as it was: refused and
// abandoned with Escape, or typed over with the value it already held, it
// marks nothing to save, and the gauge and Recalc show the plan unchanged.
TEST_F(ProgramWhatIf, AValueRefusedOrUnchangedLeavesThePlanUnmarked) {
    ASSERT_TRUE(Start());
    CPlanTemplateDoc* plan = OpenCouple();
    ASSERT_NE(plan, nullptr);
    auto* page = dynamic_cast<CSDRegDlg*>(ShowPage(*plan, RUNTIME_CLASS(CSDRegDlg)));
    ASSERT_NE(page, nullptr);
    CMoxDoc& doc = plan->GetPlan();
    ASSERT_FALSE(doc.GetChanges().GetModified());
    const int16_t before = doc.GetInfo().GetYourRetireAge();
    const HWND age = page->GetList().GetColumnObject(kWhatIfValueColumn)->GetSafeHwnd();
    auto* gauge = dynamic_cast<C3DGauge*>(CWnd::FromHandlePermanent(::GetDlgItem(page->m_hWnd, 1535)));
    ASSERT_NE(gauge, nullptr);
    const HWND recalc = ::GetDlgItem(page->m_hWnd, 1765);
    const COLORREF green = gauge->m_barColor;
    ASSERT_FALSE(::IsWindowEnabled(recalc));

    const struct {
        const char* name;
        std::string typed;
        UINT leave;  // the key after Tab
        bool refused;
    } cases[] = {
        {"refused, then Escape", "651", VK_ESCAPE, true},
        {"the same value, then Tab", std::to_string(before), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetFocus(age);
        ::SendMessage(age, EM_SETSEL, 0, -1);
        DeliverText(age, c.typed);
        PumpMessages();
        EXPECT_TRUE(doc.GetChanges().GetModified()) << "typing marks the plan at once";
        EXPECT_NE(gauge->m_barColor, green);
        boxes.clear();
        DeliverKey(age, VK_TAB, "");
        PumpMessages();
        EXPECT_EQ(boxes.size(), c.refused ? 1u : 0u);
        if (c.leave) {
            DeliverKey(::GetFocus(), c.leave, "");
            PumpMessages();
        }
        SavePicture(page->m_hWnd, "what_if_value_given_up");
        EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), before);
        EXPECT_FALSE(doc.GetChanges().GetModified()) << "nothing to save";
        EXPECT_FALSE(doc.GetChanges().TestDirty(kDirtyRecalc));
        EXPECT_EQ(gauge->m_barColor, green) << "the gauge shows the plan as it is";
        EXPECT_FALSE(::IsWindowEnabled(recalc));
        EXPECT_EQ(page->GetList().GetCellText(0, kWhatIfValueColumn), std::to_string(before));
    }

    // A value the plan takes still marks it.
    ::SetFocus(age);
    ::SendMessage(age, EM_SETSEL, 0, -1);
    DeliverText(age, std::to_string(before + 1));
    DeliverKey(age, VK_TAB, "");
    PumpMessages();
    EXPECT_EQ(doc.GetInfo().GetYourRetireAge(), before + 1);
    EXPECT_TRUE(doc.GetChanges().GetModified());
    EXPECT_TRUE(::IsWindowEnabled(recalc));
}

}  // namespace program_what_if_test
