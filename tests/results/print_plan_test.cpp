// Printing and previewing the printed plan through a view, and the Action
// Plan's Print Plan page: its buttons, its customisation, a plan update,
// the full-window command and the plan it prints.

#include "results/print_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/current_plan.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/host_window.h"
#include "results/act_print_plan_dlg.h"
#include "results/customize_plan_dlg.h"
#include "results/model/results_window_hooks.h"
#include "results/pp_report_ctl.h"
#include "results/print_plan_dlg.h"
#include "tests/results/printed_plan_ui_fixture.h"

namespace print_plan_test {

using PrintPlan = PrintedPlanUiTest;

TEST_F(PrintPlan, ThePreviewShowsTheCoverAndPrintsFromItsToolbar) {
    IncludeOnly({86});
    PreviewPlan(doc, view);
    auto* preview = dynamic_cast<CPreviewView*>(frame.GetActiveView());
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(view.m_ownedPrintable, nullptr) << "the preview goes on using it";
    SavePng(frame.m_hWnd, "printed_plan_preview");

    const RECT sheet = preview->GetPaperRect();
    const HWND window = preview->m_hWnd;
    const int y = (sheet.top + sheet.bottom) / 2;
    EXPECT_EQ(GetWindowPicturePixel(window, sheet.left - 3, y), GetSysColor(COLOR_BTNSHADOW)) << "background";
    EXPECT_EQ(GetWindowPicturePixel(window, sheet.left, y), RGB(0, 0, 0)) << "the sheet's edge";
    // The cover's names and title, in the middle third of the page.
    const int third = (sheet.bottom - sheet.top) / 3;
    int dark = 0;
    for (int py = sheet.top + third; py < sheet.bottom - third; ++py)
        for (int px = sheet.left + 3; px < sheet.right - 3; ++px)
            if (GetRValue(GetWindowPicturePixel(window, px, py)) < 128) ++dark;
    EXPECT_GT(dark, 20);

    pdfName = "printed_plan_from_preview.pdf";
    preview->OnCmdMsg(AFX_ID_PREVIEW_PRINT, CN_COMMAND, nullptr);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Personal Financial Plan"), std::string::npos);
    EXPECT_NE(pages[1].find("Portfolio Value Analysis"), std::string::npos);
    EXPECT_EQ(view.m_ownedPrintable, nullptr) << "printing lets it go";
}

class PrintPlanPage : public PrintedPlanUiTest {
protected:
    // The page in the view, as the notebook's page sits in its view.
    CActPrintPlanDlg& Open(CMoxDoc& plan) {
        page = std::make_unique<CActPrintPlanDlg>(&plan);
        EXPECT_TRUE(page->CreateSieve(&view));
        ::ShowWindow(page->m_hWnd, SW_SHOW);
        PumpMessages();
        return *page;
    }
    void Click(int id) {
        ::SendMessage(::GetDlgItem(page->m_hWnd, id), BM_CLICK, 0, 0);
        PumpMessages();
    }
    void TearDown() override {
        if (page && page->GetSafeHwnd()) page->DestroyWindow();
        page.reset();
        PrintedPlanUiTest::TearDown();
    }
    std::unique_ptr<CActPrintPlanDlg> page;
};

TEST_F(PrintPlanPage, PrintSendsTheViewItsPrintCommandForThePagesOwnPlan) {
    IncludeOnly({});
    Book().SetOption(33, 0);
    CActPrintPlanDlg& shown = Open(doc);
    SavePicture(shown.m_hWnd, CActPrintPlanDlg::kTemplateId);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(shown.m_hWnd, CActPrintPlanDlg::kHiddenReport)));
    CMoxDoc other;
    other.InitPlanDefaults();
    other.GetPlanFile().SetTitle("Another plan");
    const ScopedCurrentPlan current(&other);
    pdfName = "print_plan_page.pdf";
    Click(CPrintPlanDlg::kPrintButton);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("File: Avery and Jordan"), std::string::npos);
    EXPECT_NE(pages[0].find("Avery & Jordan's"), std::string::npos);
}

TEST_F(PrintPlanPage, CustomizeWithOkAndAPlanUpdateMarkThePrintedPlanForAFreshBuild) {
    CActPrintPlanDlg& shown = Open(doc);
    CPPReportCtl& printed = shown.GetPrintedPlan();
    printed.m_layoutInvalid = 0;
    WhenShown<CCustomizePlanDlg>([](CCustomizePlanDlg& customize) {
        ::SendMessage(::GetDlgItem(customize.m_hWnd, CCustomizePlanDlg::kClearAll), BM_CLICK, 0, 0);
        customize.PostMessage(WM_COMMAND, IDOK, 0);
    });
    Click(CPrintPlanDlg::kCustomizeButton);
    EXPECT_TRUE(printed.m_layoutInvalid);
    for (int i = 0; i < printed.GetSectionCount(); ++i) EXPECT_FALSE(printed.IsSectionIncluded(i)) << i;

    printed.m_layoutInvalid = 0;
    shown.RefreshPage(0, 0, 0);
    EXPECT_TRUE(printed.m_layoutInvalid);
}

TEST_F(PrintPlanPage, TheFullWindowCommandAsksForAPrintedPlanWindowOfThePagesPlan) {
    std::vector<std::pair<CMoxDoc*, CPrintedPlanWindowRequest>> opened;
    SetPrintedPlanWindowOpener(
        [&](CMoxDoc& plan, const CPrintedPlanWindowRequest& request) { opened.emplace_back(&plan, request); });
    CActPrintPlanDlg& shown = Open(doc);
    shown.SendMessage(WM_COMMAND, CActPrintPlanDlg::kFullWindowCommand, 0);
    SetPrintedPlanWindowOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, &doc);
    EXPECT_EQ(opened[0].second.templateId, 3059u);
    EXPECT_TRUE(opened[0].second.keepOptions);
}

}  // namespace print_plan_test
