// The printed plan's customisation dialog on the sample couple: the years
// checked over the dialog's plan with the focus back on the start, the move
// buttons at the list's ends, Defaults written at once whatever follows,
// every entry cleared, the Print Plan dialog's Customize then Print, and the
// printed plan's window page customised through it.

#include "results/customize_plan_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text_string_table.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "results/model/range_options.h"
#include "results/pp_report_ctl.h"
#include "results/print_plan.h"
#include "results/print_plan_dlg.h"
#include "results/report_dlg.h"
#include "results/result_page_dlg.h"
#include "shell/plan_template_doc.h"
#include "tests/results/printed_plan_ui_fixture.h"

namespace customize_plan_dlg_test {

using Dlg = CCustomizePlanDlg;

class CustomizePlanDlg : public PrintedPlanUiTest {
protected:
    void TearDown() override {
        if (dialog && ::IsWindow(window)) dialog->DestroyWindow();
        dialog.reset();
        PrintedPlanUiTest::TearDown();
    }
    Dlg& Open() {
        dialog = std::make_unique<Dlg>(doc, CWnd::FromHandle(host));
        EXPECT_TRUE(dialog->Create(Dlg::kTemplateId, CWnd::FromHandle(host)));
        ::ShowWindow(dialog->m_hWnd, SW_SHOW);
        PumpMessages();
        window = dialog->m_hWnd;
        return *dialog;
    }
    HWND Item(int id) const { return ::GetDlgItem(window, id); }
    bool IsOpen() const { return ::IsWindow(window) != 0; }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != 0; }
    void Type(int id, const std::string& text) {
        ::SetFocus(Item(id));
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        DeliverKey(Item(id), VK_DELETE, "");
        DeliverText(Item(id), text);
        PumpMessages();
    }
    void Press(int id) {
        ::SendMessage(Item(id), BM_CLICK, 0, 0);
        PumpMessages();
    }
    void Caret(int row) {
        ::SendMessage(Item(Dlg::kSectionList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::SendMessage(window, WM_COMMAND, MAKEWPARAM(Dlg::kSectionList, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(Item(Dlg::kSectionList)));
        PumpMessages();
    }
    std::vector<int16_t> Codes() {
        std::vector<int16_t> codes;
        for (int i = 0; i < CDeskTopBook::kSections && Book().GetSection(i) != 0; ++i)
            codes.push_back(Book().GetSection(i));
        return codes;
    }
    std::string LastBox() const { return boxes.empty() ? std::string() : boxes.back().text; }

    std::unique_ptr<Dlg> dialog;
    HWND window = nullptr;
};

TEST_F(CustomizePlanDlg, YearsAreCheckedOverTheDialogsPlanAndARefusedOkStoresNothing) {
    const int year = TodaySDate().GetYear();
    const struct {
        std::string start;
        std::string end;
        unsigned message;
    } cases[] = {
        {std::to_string(year - 1), std::to_string(year + 4), range_message::kStartBeforeToday},
        {std::to_string(year + 4), std::to_string(year + 2), range_message::kStartAfterEnd},
    };
    Book().SetOption(33, 0);
    const std::vector<int16_t> before = Codes();
    for (const auto& c : cases) {
        Open();
        Type(Dlg::kStartYear, c.start);
        Type(Dlg::kEndYear, c.end);
        Press(Dlg::kTodaysDollars);
        Press(Dlg::kClearAll);
        Press(IDOK);
        ASSERT_TRUE(IsOpen()) << c.start << "-" << c.end;
        EXPECT_EQ(LastBox(), ResText(c.message));
        EXPECT_EQ(::GetFocus(), Item(Dlg::kStartYear));
        EXPECT_EQ(Book().GetOption(33), 0);
        EXPECT_EQ(Codes(), before);
        dialog->DestroyWindow();
    }

    // A start equal to this year and to the end passes; so does a start
    // after an end that names an event (the first retirement), whose order
    // against the other year is not checked.
    Open();
    Type(Dlg::kStartYear, std::to_string(year));
    Type(Dlg::kEndYear, std::to_string(year));
    Press(IDOK);
    EXPECT_FALSE(IsOpen()) << LastBox();
    EXPECT_EQ(Book().GetOptionShort(30), CSDate(year, 1).GetRaw());

    Book().SetOptionRaw(31, CSDate::YouRetire().GetRaw());
    boxes.clear();
    Open();
    Type(Dlg::kStartYear, std::to_string(CSDate::YouRetire().Resolve(doc.GetEventDateSource()).GetYear() + 5));
    Press(IDOK);
    EXPECT_FALSE(IsOpen()) << LastBox();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CustomizePlanDlg, MoveButtonsAreOfferedOnlyWhereTheyMove) {
    WriteCodes({105, -100, 35});
    Dlg& dlg = Open();
    SavePng(window, "3127");
    for (int id : {Dlg::kIncludeAll, Dlg::kClearAll, Dlg::kDefaults}) EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(Dlg::kMoveUp)) << "the caret starts on the first entry";
    EXPECT_TRUE(Enabled(Dlg::kMoveDown));
    Press(Dlg::kMoveDown);
    EXPECT_EQ(dlg.GetModel().GetEntries()[1].id, 105);
    EXPECT_EQ(::SendMessage(Item(Dlg::kSectionList), LB_GETCURSEL, 0, 0), 1) << "the caret follows";
    Caret(2);
    EXPECT_FALSE(Enabled(Dlg::kMoveDown));
    EXPECT_TRUE(Enabled(Dlg::kMoveUp));
    Press(Dlg::kMoveDown);
    EXPECT_EQ(dlg.GetModel().GetEntries()[2].id, 35) << "the last stays last";
}

TEST_F(CustomizePlanDlg, DefaultsStayAfterCancelAndOkWithEveryEntryClearedLeavesEverySectionOut) {
    WriteCodes({-86, 35});
    Book().SetOption(37, 5);
    Open();
    Press(Dlg::kDefaults);
    ::SendMessage(Item(Dlg::kStep), CB_SETCURSEL, 0, 0);
    Press(IDCANCEL);
    EXPECT_EQ(Codes().size(), 25u) << "the default codes stay";
    EXPECT_EQ(Book().GetOption(37), 5) << "the options do not";

    Open();
    Press(Dlg::kClearAll);
    Press(IDOK);
    ASSERT_FALSE(IsOpen());
    for (int16_t code : Codes()) EXPECT_LT(code, 0);
}

TEST_F(CustomizePlanDlg, CustomizeThenPrintPrintsWithTheNewSettings) {
    CPlanTemplateDoc planDoc;
    CMoxDoc& plan = planDoc.GetPlan();
    plan.InitPlanDefaults();
    BuildSampleCouple(plan);
    plan.GetPlanFile().SetTitle("Template plan");
    pdfName = "print_plan_dialog.pdf";
    bool customized = false;
    WhenShown<CPrintPlanDlg>([&](CPrintPlanDlg& printPlan) {
        SavePng(printPlan.m_hWnd, "3150");
        WhenShown<Dlg>([&](Dlg& customize) {
            customized = true;
            SavePng(customize.m_hWnd, "3127_modal");
            ::SendMessage(::GetDlgItem(customize.m_hWnd, Dlg::kClearAll), BM_CLICK, 0, 0);
            ::SendMessage(::GetDlgItem(customize.m_hWnd, Dlg::kTodaysDollars), BM_CLICK, 0, 0);
            customize.PostMessage(WM_COMMAND, IDOK, 0);
            WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& again) {
                ::SendMessage(::GetDlgItem(again.m_hWnd, CPrintPlanDlg::kPrintButton), BM_CLICK, 0, 0);
            });
        });
        ::PostMessage(::GetDlgItem(printPlan.m_hWnd, CPrintPlanDlg::kCustomizeButton), BM_CLICK, 0, 0);
    });
    plan.GetDeskTopBook()->SetOption(33, 0);
    RunPrintPlan(planDoc, &view);
    EXPECT_TRUE(customized);
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 2u) << "the cover and the closing note only";
    EXPECT_NE(pages[0].find("File: Template plan"), std::string::npos);
    EXPECT_NE(pages[1].find("All amounts are reported in today's dollars."), std::string::npos);
}

// The printed plan's window page shows the printed plan's own options;
// "C&ustomize..." runs this dialog, and on OK the plan keeps the choices and
// the page shows the printed plan built again from them.
TEST_F(CustomizePlanDlg, ThePrintedPlansPageCustomizesThroughThisDialog) {
    Book().SetDefaultSections();
    Book().SetOption(8, 0);
    Book().SetOption(33, 1);
    ::SetWindowPos(host, nullptr, 0, 0, 760, 520, SWP_NOMOVE | SWP_NOZORDER);
    CReportDlg page(3059, std::make_unique<CPPReportCtl>(&doc, true), nullptr);
    page.SetPlan(&doc);
    ASSERT_TRUE(page.CreateSieve(CWnd::FromHandle(host)));
    page.SetWindowPos(nullptr, 0, 0, 760, 520, SWP_NOZORDER);
    page.ShowWindow(SW_SHOW);
    PumpMessages();
    SavePng(page.m_hWnd, "3059_printed_plan");
    EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, result_page::kTodaysDollars), BST_CHECKED) << "option 33, not 8";
    auto& printedPlan = static_cast<CPPReportCtl&>(*page.GetReport());
    const int rowsBefore = printedPlan.m_rowCount;

    WhenShown<Dlg>([](Dlg& customize) {
        ::SendMessage(::GetDlgItem(customize.m_hWnd, Dlg::kClearAll), BM_CLICK, 0, 0);
        ::SendMessage(::GetDlgItem(customize.m_hWnd, Dlg::kTodaysDollars), BM_CLICK, 0, 0);
        customize.PostMessage(WM_COMMAND, IDOK, 0);
    });
    ::SendMessage(::GetDlgItem(page.m_hWnd, result_page::kCustomize), BM_CLICK, 0, 0);
    PumpMessages();
    for (int16_t code : Codes()) EXPECT_LT(code, 0);
    EXPECT_EQ(Book().GetOption(33), 0);
    EXPECT_EQ(Book().GetOption(8), 0) << "the screen's options stay";
    EXPECT_FALSE(printedPlan.GetTodaysDollars());
    EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, result_page::kTodaysDollars), BST_UNCHECKED);
    EXPECT_EQ(printedPlan.CountIncludedSections(), 0);
    EXPECT_LT(printedPlan.m_rowCount, rowsBefore) << "built again without its sections";
    SavePng(page.m_hWnd, "3059_printed_plan_customized");
    // The plan's title, blue, still stands across the top of the page, not
    // narrowed to the one column left.
    RECT client{};
    ::GetClientRect(printedPlan.m_hWnd, &client);
    int blueLeft = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < client.right / 2 - 40; ++x) {
            const COLORREF pixel = GetWindowPicturePixel(printedPlan.m_hWnd, x, y);
            if (GetBValue(pixel) > 160 && GetRValue(pixel) < 100) ++blueLeft;
        }
    EXPECT_GT(blueLeft, 20);
    page.DestroyWindow();
}

}  // namespace customize_plan_dlg_test
