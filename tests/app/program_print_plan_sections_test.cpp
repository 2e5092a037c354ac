// Print Plan's sections in the program, for the shipped couple and for a plan
// an earlier release saved without any: Customize lists every section of the
// plan's defaults, a click on an entry's mark and Space turn it (a click on
// its description does not), and Print prints the sections chosen, the
// year tables left out as the defaults have them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "results/customize_plan_dlg.h"
#include "results/print_plan_dlg.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/when_shown.h"

namespace program_print_plan_sections_test {

class ProgramPrintPlanSections : public ProgramTest {};

// What the Customize dialog showed and what its list did with the input.
struct Customized {
    bool shown = false;
    bool enabled = false;
    int entries = 0;
    std::vector<bool> afterMarkClick, afterSpace, afterDescriptionClick;
};

std::vector<bool> Marks(const CCustomizePlanDlg& dialog) {
    std::vector<bool> marks;
    for (const CCustomizePlanModel::Entry& entry : dialog.GetModel().GetEntries()) marks.push_back(entry.selected);
    return marks;
}

TEST_F(ProgramPrintPlanSections, EveryPlansCustomizeListsItsSectionsAndPrintPlanPrintsThem) {
    struct Case {
        std::string file;
        LocalTime today;
    };
    const Case cases[] = {
        {fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp", LocalTime{2026, 1, 15}},
        // Made in December 2026 by an earlier release, which kept no desk tops.
        {std::string(MOX_OLDER_PLANS) + "/older-release-single.bvp", LocalTime{2026, 12, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetToday(c.today);
        const fs::path plan = documents / fs::path(c.file).filename();
        fs::copy_file(c.file, plan, fs::copy_options::overwrite_existing);
        fs::permissions(plan, fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(Start(plan.string()));
        const fs::path pdf = folder / (plan.stem().string() + ".pdf");
        answerPrint = [pdf](const PrintDialogOffer&) { return PrintToFileChoice(pdf.string()); };

        Customized seen;
        const std::string picture = "print_plan_sections_" + plan.stem().string();
        WhenShown<CPrintPlanDlg>([&](CPrintPlanDlg& printPlan) {
            WhenShown<CCustomizePlanDlg>([&](CCustomizePlanDlg& customize) {
                seen.shown = true;
                const HWND list = ::GetDlgItem(customize.m_hWnd, CCustomizePlanDlg::kSectionList);
                seen.enabled = ::IsWindowEnabled(list) != 0;
                seen.entries = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
                RECT second{}, third{};
                ::SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
                ::SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
                // The second entry's mark, twice: by the mouse, then Space.
                DeliverClick(list, second.left + 6, (second.top + second.bottom) / 2);
                PumpMessages();
                seen.afterMarkClick = Marks(customize);
                DeliverKey(list, VK_SPACE, " ");
                PumpMessages();
                seen.afterSpace = Marks(customize);
                // The third's description, then its mark.
                DeliverClick(list, (third.left + third.right) / 2, (third.top + third.bottom) / 2);
                PumpMessages();
                seen.afterDescriptionClick = Marks(customize);
                DeliverClick(list, third.left + 6, (third.top + third.bottom) / 2);
                PumpMessages();
                SavePicture(customize.m_hWnd, picture);
                WhenShown<CPrintPlanDlg>([](CPrintPlanDlg& again) {
                    ::SendMessage(::GetDlgItem(again.m_hWnd, CPrintPlanDlg::kPrintButton), BM_CLICK, 0, 0);
                });
                customize.PostMessage(WM_COMMAND, IDOK, 0);
            });
            ::PostMessage(::GetDlgItem(printPlan.m_hWnd, CPrintPlanDlg::kCustomizeButton), BM_CLICK, 0, 0);
        });
        app->GetMainFrame()->SendMessage(WM_COMMAND, kPrintPlanCommand, 0);
        PumpMessages();

        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.enabled);
        EXPECT_EQ(seen.entries, 25) << "the default sections";
        ASSERT_GE(seen.afterMarkClick.size(), 3u);
        EXPECT_FALSE(seen.afterMarkClick[1]) << "the alerts left out by a click on their mark";
        EXPECT_TRUE(seen.afterSpace[1]) << "and back in by Space";
        EXPECT_EQ(seen.afterDescriptionClick, seen.afterSpace) << "a click on a description turns nothing";
        const CDeskTopBook* book = Plans()[0]->GetPlan().GetDeskTopBook();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetSection(1), 100);
        EXPECT_EQ(book->GetSection(2), -106) << "the action steps left out by a click on their mark";

        const std::string text = PdfText(pdf.string());
        EXPECT_NE(text.find("Personal Financial Plan"), std::string::npos) << "the cover";
        EXPECT_EQ(text.find("Years from now"), std::string::npos) << "no year table";
        EXPECT_EQ(text.find("Step 1"), std::string::npos) << "no action steps";
        Stop();
    }
}

}  // namespace program_print_plan_sections_test
