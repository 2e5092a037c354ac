// Print commands in the program: each opens the desktop's print dialog the
// program installs at start-up (the test's answer stands in for the user at
// the dialog) and prints where the dialog says, or nothing on Cancel. Print
// Plan's preview opens large enough to read a page, fills the plan's window,
// also after Window > Tile, and zooms.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/framework/view.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "results/print_plan_dlg.h"
#include "results/result_view.h"
#include "shell/main_frame.h"
#include "shell/mdi_child_windows.h"
#include "shell/mox_app.h"
#include "tests/app/program_print_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/when_shown.h"

namespace program_print_test {

TEST_F(ProgramPrint, TheProgramInstallsTheDesktopsPrintDialog) {
    const PrintDialogProc installed = SetPrintDialog(nullptr);
    SetPrintDialog(installed);
    EXPECT_EQ(installed, &PrintDlg);
}

TEST_F(ProgramPrint, PrintPlansPrintButtonPrintsThePlanWhereThePrintDialogSays) {
    PrintTo(pdf);
    WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPrintButton), BM_CLICK, 0, 0);
    });
    app->GetMainFrame()->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);

    ASSERT_EQ(printDialogs.size(), 1u);
    const PrintDialogOffer& offer = printDialogs[0];
    EXPECT_EQ(offer.fileEntry, "Print to File (PDF)");
    EXPECT_TRUE(offer.selected == offer.fileEntry ||
                std::find(offer.printers.begin(), offer.printers.end(), offer.selected) != offer.printers.end())
        << "the dialog opens on a printer it offers, or the file";
    EXPECT_TRUE(offer.pageRange);
    const std::string text = PdfText(pdf.string());
    const int pages = Pages(text);
    ASSERT_GT(pages, 2) << "a cover and the plan's sections";
    EXPECT_NE(text.find("Personal Financial Plan"), std::string::npos) << "the cover page";
    EXPECT_NE(text.find("Page " + std::to_string(pages)), std::string::npos) << "every page the plan counts";
    EXPECT_EQ(Shown(61702), 0);
}

// Ctrl+P on a year-by-year table's window, as the user presses it.
TEST_F(ProgramPrint, CtrlPOnATableWindowPrintsTheChosenPagesOrNothingOnCancel) {
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_TRUE(frame->OnCmdMsg(kForecastTablesCommand, CN_COMMAND, nullptr));
    auto* view = dynamic_cast<CResultView*>(frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* why;
        bool ok;
        std::optional<std::pair<int, int>> pages;
        int printed;  // pages in the file; 0: no file
    };
    // Cancel follows a print to the same file: a program that printed on
    // with the choice before would write the file again.
    const Case cases[] = {
        {"the whole table", true, std::nullopt, -1},
        {"Cancel", false, std::nullopt, 0},
        {"its first page only", true, std::pair{1, 1}, 1},
    };
    int whole = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(pdf);
        PrintTo(c.ok ? pdf : fs::path(), c.pages);
        printDialogs.clear();
        DeliverKey(::GetFocus() ? ::GetFocus() : view->m_hWnd, 'P', "", MK_CONTROL);
        PumpMessages();
        EXPECT_EQ(printDialogs.size(), 1u);
        if (!c.ok) {
            EXPECT_FALSE(fs::exists(pdf)) << "Cancel prints nothing";
            continue;
        }
        const std::string text = PdfText(pdf.string());
        EXPECT_NE(text.find("Page 1"), std::string::npos);
        if (c.printed < 0) {
            whole = Pages(text);
            EXPECT_GT(whole, 1) << "a table of the plan's years";
        } else {
            EXPECT_EQ(Pages(text), c.printed);
        }
    }
    EXPECT_EQ(Shown(61702), 0);
}

// The print dialog's PDF file is the plan's own name in the plan's folder,
// as Save As offers it: after a Save As elsewhere, the new place and name;
// for a plan never saved, Save As's folder and name. Cancel writes nothing.
TEST_F(ProgramPrint, ThePrintDialogOffersAPdfWhereSaveAsWouldPutThePlan) {
    CMainFrame* frame = app->GetMainFrame();
    const fs::path moved = folder / "moved";
    fs::create_directories(moved);
    PrintTo(fs::path());
    struct Case {
        const char* why;
        std::function<void()> step;
        fs::path offered;
    };
    const Case cases[] = {
        {"the plan opened", [] {}, documents / "Family.pdf"},
        {"the plan saved elsewhere under another name",
         [&] {
             answerDialog = [&](const FileDialogRequest&) { return (moved / "Jones.bvp").string(); };
             frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
             answerDialog = nullptr;
             ASSERT_TRUE(fs::exists(moved / "Jones.bvp"));
         },
         moved / "Jones.pdf"},
        {"a plan never saved", [&] { app->NewPlanNoDisclaimer(); }, documents / "Untitled.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.step();
        ASSERT_TRUE(frame->OnCmdMsg(kForecastTablesCommand, CN_COMMAND, nullptr));
        auto* view = dynamic_cast<CResultView*>(frame->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        printDialogs.clear();
        DeliverKey(::GetFocus() ? ::GetFocus() : view->m_hWnd, 'P', "", MK_CONTROL);
        PumpMessages();
        ASSERT_EQ(printDialogs.size(), 1u);
        EXPECT_EQ(printDialogs[0].file, c.offered.string());
        EXPECT_FALSE(fs::exists(c.offered)) << "Cancel prints nothing";
    }
    // What Save As offers the plan never saved, for the same place.
    dialogs.clear();
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(fs::path(dialogs[0].folder) / dialogs[0].fileName, documents / "Untitled.bvp");
}

// The plan's window grows for the preview as a result window opens, from
// where it stands to the frame's far corner, and gives the notebook back its
// own size when the preview closes.
TEST_F(ProgramPrint, PrintPlansPreviewOpensLargeEnoughToReadAPage) {
    CMainFrame* frame = app->GetMainFrame();
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    const auto placed = [&] {
        RECT r;
        child->GetWindowRect(&r);
        ::MapWindowPoints(nullptr, frame->m_hWndMDIClient, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    const RECT notebook = placed();
    RECT client;
    ::GetClientRect(frame->m_hWndMDIClient, &client);
    ASSERT_LT(notebook.bottom - notebook.top, client.bottom - notebook.top) << "room to grow";

    WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPreviewButton), BM_CLICK, 0, 0);
    });
    frame->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);
    auto* preview = dynamic_cast<CPreviewView*>(child->GetActiveView());
    ASSERT_NE(preview, nullptr);
    const RECT grown = placed();
    EXPECT_EQ(grown.left, notebook.left);
    EXPECT_EQ(grown.top, notebook.top);
    EXPECT_EQ(grown.right, std::max<LONG>(client.right, notebook.left + CMDIReportWnd::kMinimumSize.cx));
    EXPECT_EQ(grown.bottom, std::max<LONG>(client.bottom, notebook.top + CMDIReportWnd::kMinimumSize.cy));
    const RECT paper = preview->GetPaperRect();
    RECT bar;
    preview->GetToolBar()->GetWindowRect(&bar);
    const RECT inside = child->GetInsideRect();
    EXPECT_EQ(paper.bottom - paper.top, inside.bottom - inside.top - (bar.bottom - bar.top) - 19) << "the whole sheet";
    SavePicture(frame->m_hWnd, "print_plan_preview_opened");

    ::SendMessage(::GetDlgItem(preview->GetToolBar()->m_hWnd, AFX_ID_PREVIEW_CLOSE), BM_CLICK, 0, 0);
    PumpMessages();
    ASSERT_EQ(dynamic_cast<CPreviewView*>(child->GetActiveView()), nullptr) << "the notebook is back";
    const RECT back = placed();
    EXPECT_EQ(back.left, notebook.left);
    EXPECT_EQ(back.top, notebook.top);
    EXPECT_EQ(back.right, notebook.right);
    EXPECT_EQ(back.bottom, notebook.bottom);
}

TEST_F(ProgramPrint, PrintPlansPreviewFillsThePlansWindowAfterTilingZoomsAndPrints) {
    WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& dialog) {
        ::SendMessage(::GetDlgItem(dialog.m_hWnd, CPrintPlanDlg::kPreviewButton), BM_CLICK, 0, 0);
    });
    CMainFrame* frame = app->GetMainFrame();
    frame->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* preview = dynamic_cast<CPreviewView*>(child->GetActiveView());
    ASSERT_NE(preview, nullptr) << "the plan's window shows the preview";
    const auto paperFillsTheWindow = [&] {
        // The window's inside: below its caption, within its sizing border.
        const RECT window = child->GetInsideRect();
        RECT shown;
        preview->GetWindowRect(&shown);
        ::MapWindowPoints(nullptr, child->m_hWnd, reinterpret_cast<POINT*>(&shown), 2);
        EXPECT_EQ(shown.left, window.left);
        EXPECT_EQ(shown.top, window.top);
        EXPECT_EQ(shown.right, window.right);
        EXPECT_EQ(shown.bottom, window.bottom);
        const RECT paper = preview->GetPaperRect();
        // The whole sheet, 8 pixels of blank above and 11 below it (its
        // shadow), under the toolbar.
        RECT bar;
        preview->GetToolBar()->GetWindowRect(&bar);
        EXPECT_EQ(paper.bottom - paper.top, window.bottom - window.top - (bar.bottom - bar.top) - 19);
        return paper.bottom - paper.top;
    };
    const int before = paperFillsTheWindow();
    frame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    PumpMessages();
    EXPECT_GT(paperFillsTheWindow(), before) << "the lone window tiled fills the frame, and the sheet with it";
    SavePicture(frame->m_hWnd, "print_plan_preview_tiled");

    const RECT paper = preview->GetPaperRect();
    DeliverClick(preview->m_hWnd, (paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2);
    EXPECT_EQ(preview->GetZoom(), 1);
    EXPECT_GT(preview->GetPaperRect().right - preview->GetPaperRect().left, paper.right - paper.left);
    SavePicture(frame->m_hWnd, "print_plan_preview_zoomed");

    // The preview's Print... ends it and prints the plan it showed through
    // the print dialog.
    PrintTo(pdf);
    ::SendMessage(::GetDlgItem(preview->GetToolBar()->m_hWnd, AFX_ID_PREVIEW_PRINT), BM_CLICK, 0, 0);
    PumpMessages();
    CView* notebook = child->GetActiveView();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(dynamic_cast<CPreviewView*>(notebook), nullptr) << "the notebook is back";
    // In the middle of the window it grew to meanwhile.
    RECT window, book;
    child->GetClientRect(&window);
    notebook->GetWindowRect(&book);
    POINT corner{book.left, book.top};
    ScreenToClient(child->m_hWnd, &corner);
    EXPECT_NEAR(corner.x, (window.right - (book.right - book.left)) / 2, 1);
    EXPECT_EQ(printDialogs.size(), 1u);
    const std::string text = PdfText(pdf.string());
    EXPECT_NE(text.find("Personal Financial Plan"), std::string::npos) << "the printed plan, cover first";
    EXPECT_GT(Pages(text), 2);
}

}  // namespace program_print_test
