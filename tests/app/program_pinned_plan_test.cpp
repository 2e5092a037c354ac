// A plan kept current for an operation: activating another plan's window
// inside a pinned-plan scope leaves the pinned plan current, and the scope
// leaves the plan and the application's follow flag as they were when it
// ends, normally or by an exception.

#include <stdexcept>

#include "core/current_plan.h"
#include "interview/mox_view.h"
#include "platform/win/framework/frame_wnd.h"
#include "platform/win/message_loop.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/pinned_plan.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"

namespace program_pinned_plan_test {

class ProgramPinnedPlan : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(Start());
        app->NewPlanNoDisclaimer();
        ASSERT_EQ(Plans().size(), 2u);
        first = Plans()[0];
        second = Plans()[1];
        frame = app->GetMainFrame();
    }
    void Activate(CPlanTemplateDoc* doc) {
        frame->MDIActivate(NotebookView(doc)->GetParentFrame());
        PumpMessages();
        ASSERT_EQ(frame->ActivePlanDocument(), doc);
    }

    CPlanTemplateDoc* first = nullptr;
    CPlanTemplateDoc* second = nullptr;
    CMainFrame* frame = nullptr;
};

TEST_F(ProgramPinnedPlan, ActivatingAnotherWindowLeavesThePinnedPlan) {
    Activate(second);
    const ScopedCurrentPlan before(&second->GetPlan());
    {
        const ScopedPinnedPlan pinned(&first->GetPlan());
        EXPECT_EQ(CurrentPlan(), &first->GetPlan());
        EXPECT_EQ(app->GetFollowActiveWindow(), 0);
        Activate(second);
        Activate(first);
        Activate(second);
        EXPECT_EQ(CurrentPlan(), &first->GetPlan()) << "the pinned plan stays current";
    }
    EXPECT_EQ(CurrentPlan(), &second->GetPlan());
    EXPECT_EQ(app->GetFollowActiveWindow(), 1);
}

TEST_F(ProgramPinnedPlan, AnExceptionLeavesThePlanAndTheFlagAsTheyWere) {
    Activate(second);
    const ScopedCurrentPlan before(&second->GetPlan());
    EXPECT_THROW(
        {
            const ScopedPinnedPlan pinned(&first->GetPlan());
            Activate(second);
            throw std::runtime_error("operation failed");
        },
        std::runtime_error);
    EXPECT_EQ(CurrentPlan(), &second->GetPlan());
    EXPECT_EQ(app->GetFollowActiveWindow(), 1);
    {
        // Nested: the inner scope gives back the outer's plan and its flag.
        const ScopedPinnedPlan outer(&first->GetPlan());
        { const ScopedPinnedPlan inner(&second->GetPlan()); }
        EXPECT_EQ(CurrentPlan(), &first->GetPlan());
        EXPECT_EQ(app->GetFollowActiveWindow(), 0);
    }
    const ScopedPinnedPlan none(nullptr);
    EXPECT_EQ(CurrentPlan(), &second->GetPlan()) << "no plan: nothing changes";
    EXPECT_EQ(app->GetFollowActiveWindow(), 1);
}

}  // namespace program_pinned_plan_test
