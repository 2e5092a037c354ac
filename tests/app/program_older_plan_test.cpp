// A plan a household saved with an earlier release, opened in the program:
// the RRSP account, whose contribution the earlier release left out of use,
// is given a contribution of 3,000.75 a year on its dialog (the accounts
// page's Edit, the RRSP entry's amount, Done), and the projection of the
// plan saved then contributes it.

#include <gtest/gtest.h>

#include <string>

#include "document/moxdoc.h"
#include "interview/book_wnd.h"
#include "interview/detail_bar.h"
#include "interview/fo_reg_dlg.h"
#include "interview/mox_view.h"
#include "pages/account_detail_dlg.h"
#include "pages/accounts_page.h"
#include "pages/model/account_entry.h"
#include "plan/account.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "tests/support/csv_table.h"
#include "tests/support/when_shown.h"

namespace program_older_plan_test {

constexpr size_t kRrspContributionSelf = 20;

class ProgramOlderPlan : public ProgramTest {
protected:
    CBookWnd* Book() { return NotebookView(Plans()[0])->GetBookWnd(); }
    CMoxDoc& Plan() { return Plans()[0]->GetPlan(); }
};

TEST_F(ProgramOlderPlan, AContributionSetOnTheAccountsDialogReachesTheProjection) {
    // The plans were made in December 2026.
    SetToday(LocalTime{2026, 12, 15});
    const fs::path plan = documents / "older.bvp";
    fs::copy_file(std::string(MOX_OLDER_PLANS) + "/older-release-single.bvp", plan);
    fs::permissions(plan, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(Start(plan.string()));
    ASSERT_EQ(Plans().size(), 1u);
    CAccount* rrsp = Plan().GetAccountList().GetAccount(0);
    ASSERT_TRUE(rrsp->IsRrsp());

    ASSERT_TRUE(Book()->GoToPage(RUNTIME_CLASS(CAcctsDlg), 0));
    PumpMessages();
    auto* page = dynamic_cast<CAcctsDlg*>(Book()->GetCurrentPageDlg());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ClickRegisterRow(*page, rrsp)) << "the RRSP is listed";

    bool ran = false;
    WhenShown<CAccountDtlDlg>([&](CAccountDtlDlg& detail) {
        ran = true;
        const HWND dialog = detail.m_hWnd;
        PostAndPump(dialog, kDetailNextMessage);
        PostAndPump(dialog, kDetailNextMessage);
        if (detail.GetCurrentPanel() != kAcctRrsp) {
            // Left open, the dialog would hold the test for ever.
            ADD_FAILURE() << "the RRSP's panel is not two panels in: " << detail.GetCurrentPanel();
            PostAndPump(dialog, kDetailCancelMessage);
            return;
        }
        DeliverClick(::GetDlgItem(dialog, CAccountDtlDlg::kRrspAmountChoice), 4, 4);
        PumpMessages();
        TypeInto(::GetDlgItem(dialog, CAccountDtlDlg::kRrspAmount), "3000.75");
        SavePicture(dialog, "account_dialog_older_rrsp");
        PostAndPump(dialog, kDetailDoneMessage);
    });
    DeliverClick(::GetDlgItem(page->m_hWnd, kRegEditButtonId), 4, 4);
    PumpMessages();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    const CsvTable table = ParseCsv(ProjectText(SaveAs("older saved.bvp"), "2026-12"));
    ASSERT_GT(table.size(), 2u);
    ASSERT_EQ(table[2][0], "2027");
    // 3,000.75 of today, grown by the account's rate for one year at most.
    const double contributed = CsvAmount(table[2][kRrspContributionSelf]);
    EXPECT_GE(contributed, 3000.75);
    EXPECT_LT(contributed, 3000.75 * 1.05);
}

}  // namespace program_older_plan_test
