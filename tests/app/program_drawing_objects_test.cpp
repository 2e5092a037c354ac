// Drawing frees what it makes: the couple's plan shown section by section,
// front cover to back cover, and in every result window the frame opens,
// twice over. The first pass fills the caches (shared fonts, pictures); the
// second must leave no more drawing objects alive than the first did,
// wherever a page, window, control or engine made them.

#include <cstddef>
#include <string>

#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "results/result_page_dlg.h"
#include "results/result_view.h"
#include "sample/sample_households.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

namespace program_drawing_objects_test {

using ProgramDrawingObjects = ProgramTest;
using ResultWindowDrawingObjects = ProgramTest;

TEST_F(ProgramDrawingObjects, DrawingEverySectionTwiceLeavesNoObjectBehind) {
    ASSERT_TRUE(Start(std::string(MOX_RUNTIME_DIR) + "/" + SamplePlanFileName(kSampleCouple)));
    ASSERT_EQ(Plans().size(), 1u);
    CBookWnd* book = NotebookView(Plans()[0])->GetBookWnd();
    ASSERT_NE(book, nullptr);
    const HWND frame = app->GetMainFrame()->m_hWnd;
    int sections = 0;
    // The second pass draws the same as the first; only the first keeps pictures.
    const auto drawEverySection = [&](bool savePictures) {
        const auto draw = [&](const std::string& picture) {
            if (savePictures)
                SavePicture(frame, picture);
            else
                PaintNow(frame);
        };
        ASSERT_TRUE(book->GoToFrontCover());
        PumpMessages();
        sections = 0;
        do {
            ++sections;
            draw("section_" + std::to_string(book->GetCurrentTab()));
        } while (book->GoNextTab() && sections < 100);
        ASSERT_TRUE(book->GoToFrontCover());
        draw("section_again");
    };
    drawEverySection(true);
    const int firstSections = sections;
    const std::size_t afterFirst = LiveGdiObjectCount();
    drawEverySection(false);
    EXPECT_EQ(sections, firstSections);
    EXPECT_GT(sections, 10) << "the notebook's sections were drawn";
    EXPECT_EQ(LiveGdiObjectCount(), afterFirst);
}

TEST_F(ResultWindowDrawingObjects, OpeningDrawingAndClosingEveryWindowTwiceLeavesNoObjectBehind) {
    ASSERT_TRUE(Start(std::string(MOX_RUNTIME_DIR) + "/" + SamplePlanFileName(kSampleCouple)));
    ASSERT_EQ(Plans().size(), 1u);
    CPlanTemplateDoc* plan = Plans()[0];
    CMainFrame* frame = app->GetMainFrame();
    const auto showEveryWindow = [&](bool savePictures) {
        for (UINT command :
             {kPlanSummaryCommand, kForecastGraphsCommand, kForecastTablesCommand, kForecastAnalysisCommand,
              kPlanAlertsCommand, kPlanAssumptionsCommand, kPlanActionStepsCommand, kInvestmentScheduleCommand}) {
            SCOPED_TRACE(command);
            ASSERT_TRUE(frame->OnCmdMsg(command, CN_COMMAND, nullptr));
            PumpMessages();
            CMDIChildWnd* child = frame->MDIGetActive();
            auto* view = child ? dynamic_cast<CResultView*>(child->GetActiveView()) : nullptr;
            ASSERT_NE(view, nullptr);
            if (savePictures)
                SavePicture(frame->m_hWnd, "result_window_" + std::to_string(command));
            else
                PaintNow(frame->m_hWnd);
            view->GetPage()->SendMessage(WM_COMMAND, result_page::kClose, 0);
            PumpMessages();
            ASSERT_EQ(plan->GetViews().size(), 1u) << "the window closed";
        }
    };
    showEveryWindow(true);
    const std::size_t afterFirst = LiveGdiObjectCount();
    showEveryWindow(false);
    EXPECT_EQ(LiveGdiObjectCount(), afterFirst);
}

}  // namespace program_drawing_objects_test
