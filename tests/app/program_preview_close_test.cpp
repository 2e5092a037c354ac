// A print preview open while its window, its plan or the program ends, or
// while a drill-down opens another page of the notebook it stands over: the
// preview ends its job while what it prints still stands, and the program
// goes on, or ends, cleanly (the sanitizer build sees any read of what is
// gone).

#include <ostream>
#include <string>

#include "interview/book_dlg.h"
#include "interview/book_wnd.h"
#include "interview/mox_view.h"
#include "pages/invest_summary_page.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/mdi_frame_parts.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "results/act_print_plan_dlg.h"
#include "results/asset_alloc_rep_ctl.h"
#include "results/print_plan_dlg.h"
#include "results/res_assumptions_dlg.h"
#include "results/result_page_dlg.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "tests/app/program_print_fixture.h"
#include "tests/support/when_shown.h"

namespace program_preview_close_test {

// Where the preview comes from: a notebook page's own button (the page's
// report control is printed), the Print Plan command's dialog (the view
// owns the printed plan for the job), or a table window's button.
enum class Opened { AssumptionsPage, PrintPlanPage, PrintPlanCommand, TableWindow };
// How it ends: with the program (File > Exit, the main window's close), or
// with the window that shows the preview (its close box).
enum class Ended { FileExit, MainWindowClosed, CloseBox };

struct Case {
    const char* name;
    Opened opened;
    Ended ended;
    size_t plansLeft;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class ProgramPreviewClose : public ProgramPrint {
protected:
    CMDIChildWnd* ActiveChild() const { return app->GetMainFrame()->MDIGetActive(); }
    CPreviewView* ActivePreview() const {
        CMDIChildWnd* child = ActiveChild();
        return child ? dynamic_cast<CPreviewView*>(child->GetActiveView()) : nullptr;
    }
    static void Click(HWND window, int id) {
        HWND button = ::GetDlgItem(window, id);
        ASSERT_NE(button, nullptr);
        DeliverClick(button, 4, 4);
        PumpMessages();
    }
    void OpenPreview(Opened opened) {
        CMainFrame* frame = app->GetMainFrame();
        switch (opened) {
        case Opened::AssumptionsPage: {
            CBookDlg* page = ShowPage(*Plans()[0], RUNTIME_CLASS(CResAssumptionsDlg));
            ASSERT_NE(page, nullptr);
            Click(page->m_hWnd, result_page::kPreview);
            break;
        }
        case Opened::PrintPlanPage: {
            CBookDlg* page = ShowPage(*Plans()[0], RUNTIME_CLASS(CActPrintPlanDlg));
            ASSERT_NE(page, nullptr);
            Click(page->m_hWnd, CPrintPlanDlg::kPreviewButton);
            break;
        }
        case Opened::PrintPlanCommand:
            WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
                ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPreviewButton), BM_CLICK, 0, 0);
            });
            frame->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);
            PumpMessages();
            break;
        case Opened::TableWindow:
            frame->SendMessage(WM_COMMAND, kForecastTablesCommand, 0);
            PumpMessages();
            ASSERT_NE(ActiveResultPage(), nullptr);
            Click(ActiveResultPage()->m_hWnd, result_page::kPreview);
            break;
        }
    }
    void End(Ended ended) {
        CMainFrame* frame = app->GetMainFrame();
        switch (ended) {
        case Ended::FileExit: frame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0); break;
        case Ended::MainWindowClosed: frame->PostMessage(WM_CLOSE); break;  // as the desktop's close button
        case Ended::CloseBox: {
            CMDIChildWnd* child = ActiveChild();
            RECT inner;
            child->GetClientRect(&inner);
            const RECT box =
                MdiFrameButton(SIZE{inner.right, inner.bottom}, child->GetFrameMetrics(), MdiFramePart::CloseButton);
            DeliverClick(child->m_hWnd, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
            break;
        }
        }
        PumpMessages();
    }
};

class ProgramPreviewEnded : public ProgramPreviewClose, public testing::WithParamInterface<Case> {};

TEST_P(ProgramPreviewEnded, ThePreviewsJobEndsBeforeWhatItPrintsGoes) {
    const Case& c = GetParam();
    OpenPreview(c.opened);
    ASSERT_NE(ActivePreview(), nullptr) << "the preview shows";
    answerBox = [](const MessageBoxRequest&) { return IDNO; };
    End(c.ended);
    EXPECT_EQ(Plans().size(), c.plansLeft);
    if (c.plansLeft > 0) {
        EXPECT_EQ(ActivePreview(), nullptr) << "the plan's notebook is what shows";
        ASSERT_NE(ActiveChild(), nullptr);
        EXPECT_NE(ActiveChild()->GetActiveView(), nullptr);
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(
    WhileAPreviewIsOpen, ProgramPreviewEnded,
    testing::Values(Case{"AssumptionsPageThenFileExit", Opened::AssumptionsPage, Ended::FileExit, 0},
                    Case{"PrintPlanPageThenMainWindowClosed", Opened::PrintPlanPage, Ended::MainWindowClosed, 0},
                    Case{"PrintPlanCommandThenFileExit", Opened::PrintPlanCommand, Ended::FileExit, 0},
                    Case{"PrintPlanPageThenCloseBox", Opened::PrintPlanPage, Ended::CloseBox, 0},
                    Case{"TableWindowThenFileExit", Opened::TableWindow, Ended::FileExit, 0},
                    Case{"TableWindowThenCloseBox", Opened::TableWindow, Ended::CloseBox, 1}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A double-click on a holding of the rebalancing report opens its page in
// the notebook, whose window shows a preview of another page: the preview
// ends first, and the page opened is what shows.
TEST_F(ProgramPreviewClose, ADrillDownIntoAPreviewedNotebookEndsThePreview) {
    CMainFrame* frame = app->GetMainFrame();
    frame->SendMessage(WM_COMMAND, kBalanceScheduleCommand, 0);
    PumpMessages();
    ASSERT_NE(ActiveResultPage(), nullptr);
    auto* report = dynamic_cast<CAssetAllocRepCtl*>(ActiveResultPage()->GetControl());
    ASSERT_NE(report, nullptr);
    OpenPreview(Opened::AssumptionsPage);
    CMDIChildWnd* notebook = ActiveChild();
    ASSERT_NE(ActivePreview(), nullptr);
    // Brought forward as the Window menu does: the notebook grew over it.
    frame->MDIActivate(report->GetParentFrame());
    PumpMessages();
    int line = -1;
    for (int i = 0; i < report->m_visibleLines && line < 0; ++i) {
        const int row = report->m_lineMap[static_cast<size_t>(i)];
        if (row >= 0 && (report->m_rows[static_cast<size_t>(row)].kind & kReportDrillDown)) line = i;
    }
    ASSERT_GE(line, 0) << "a holding on the report's first screen";
    const POINT at{40, report->m_headerHeight + line * report->m_lineHeight + report->m_lineHeight / 2};
    DeliverClick(report->m_hWnd, at.x, at.y);
    DeliverMouseDoubleClick(report->m_hWnd, at.x, at.y);
    DeliverMouseUp(report->m_hWnd, at.x, at.y);
    PumpMessages();

    EXPECT_EQ(ActiveChild(), notebook);
    EXPECT_EQ(ActivePreview(), nullptr) << "the notebook shows in its window";
    CBookDlg* shown = NotebookView(Plans()[0])->GetBookWnd()->GetCurrentPageDlg();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsKindOf(RUNTIME_CLASS(CInvestSummaryDlg))) << shown->GetRuntimeClass()->m_lpszClassName;
    SavePicture(frame->m_hWnd, "drill_down_over_a_preview");
}

}  // namespace program_preview_close_test
