// What the pages show against what the plan holds, in the program, by the
// user's clicks and keys. The family's plan with rough living expenses and
// none entered: the Living Expenses page shows the plan's 0 in both amounts
// and the estimate on its own line, and looking through the amounts stores
// nothing. The single older plan: the account dialog offers no spouse for
// any plan type; an account of a spouse the plan lacks is listed and can be
// deleted; an employer match typed above the RPP's ceiling is refused with
// the range instead of cut to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/book_dlg.h"
#include "interview/detail_bar.h"
#include "interview/fo_reg_dlg.h"
#include "interview/model/living_estimate.h"
#include "pages/account_detail_dlg.h"
#include "pages/accounts_page.h"
#include "pages/living_expenses_page.h"
#include "pages/model/account_entry.h"
#include "plan/account.h"
#include "plan/expense.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "sample/sample_plan_parts.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "tests/support/when_shown.h"

namespace program_plan_pages_test {

using Detail = CAccountDtlDlg;

class ProgramPlanPages : public ProgramTest {
protected:
    CMoxDoc& Plan() { return Plans()[0]->GetPlan(); }
    // The older single plan opened, made in December 2026.
    void StartSingle() {
        SetToday(LocalTime{2026, 12, 15});
        const fs::path plan = documents / "older.bvp";
        fs::copy_file(std::string(MOX_OLDER_PLANS) + "/older-release-single.bvp", plan);
        fs::permissions(plan, fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(Start(plan.string()));
        ASSERT_EQ(Plans().size(), 1u);
        ASSERT_FALSE(Plan().GetInfo().HasSpouse());
    }
    CAcctsDlg* ShowAccounts() { return dynamic_cast<CAcctsDlg*>(ShowPage(*Plans()[0], RUNTIME_CLASS(CAcctsDlg))); }
    static void ClickControl(HWND control) {
        RECT r{};
        ::GetClientRect(control, &r);
        DeliverClick(control, 6, r.bottom / 2);
        PumpMessages();
    }
    static void ClickListEntry(HWND list, int index) {
        RECT r{};
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        DeliverClick(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    // New on the accounts page; the steps run in the account dialog and
    // must end it.
    void NewAccount(CAcctsDlg& page, const std::function<void(Detail&)>& steps) {
        bool ran = false;
        WhenShown<Detail>([&](Detail& detail) {
            ran = true;
            steps(detail);
        });
        DeliverClick(::GetDlgItem(page.m_hWnd, kRegNewButtonId), 4, 4);
        PumpMessages();
        EXPECT_TRUE(ran);
    }
    static int Row(CFORegDlg& page, const CEffGen* object) {
        for (int row = 0; row < page.GetList().GetCount(); ++row)
            if (page.GetItemObject(row) == object) return row;
        return -1;
    }
};

TEST_F(ProgramPlanPages, AFamilyWithoutLivingExpensesSeesNoneAndAVisitStoresNone) {
    ASSERT_FALSE(StartWithSample("sample_family.bvp", "family").empty());
    CMoxDoc& plan = Plan();
    plan.SelectLivingExpenseMode(true);
    for (CExpense* rough : {plan.GetLivingExpenses(), plan.GetLivingExpensesAfter()}) rough->SetLinkedAmount(0.0);
    // The surplus kept as cash, as an older plan may keep it: swept into
    // savings, it would leave no estimate to offer.
    plan.GetSettings().SetSweepFraction(0.0);
    SaveAs("family without living expenses.bvp");
    ASSERT_FALSE(plan.GetChanges().GetModified());

    auto* page = dynamic_cast<CLivingExpDlg*>(ShowPage(*Plans()[0], RUNTIME_CLASS(CLivingExpDlg)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsRough());
    const auto text = [&](int id) { return GetWindowTextString(::GetDlgItem(page->m_hWnd, id)); };
    EXPECT_EQ(text(CLivingExpDlg::kRoughBefore), "0") << "the plan projects no living expenses";
    EXPECT_EQ(text(CLivingExpDlg::kRoughAfter), "0");
    const std::string estimate = text(CLivingExpDlg::kEstimate);
    EXPECT_EQ(estimate.substr(0, 1), "$") << "the estimate still offered on its line: " << estimate;
    SavePicture(page->m_hWnd, "8053_family_without_living_expenses");

    // Through both amounts by click and Tab, without typing, and on to
    // another page.
    for (int id : {CLivingExpDlg::kRoughBefore, CLivingExpDlg::kRoughAfter}) {
        ClickControl(::GetDlgItem(page->m_hWnd, id));
        DeliverKey(::GetFocus(), VK_TAB, "");
        PumpMessages();
    }
    ASSERT_NE(ShowAccounts(), nullptr);
    EXPECT_EQ(LivingAmountToday(plan.GetLivingExpenses()), 0.0) << "no estimate stored";
    EXPECT_EQ(LivingAmountToday(plan.GetLivingExpensesAfter()), 0.0);
    EXPECT_FALSE(plan.GetChanges().GetModified()) << "nothing to save after a look";
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(ProgramPlanPages, ASinglePlansNewAccountIsOfferedToTheFirstPersonOnly) {
    StartSingle();
    CAcctsDlg* page = ShowAccounts();
    ASSERT_NE(page, nullptr);
    const int accounts = Plan().GetAccountList().GetSize();
    NewAccount(*page, [&](Detail& detail) {
        const HWND dialog = detail.m_hWnd;
        PostAndPump(dialog, kDetailNextMessage);
        EXPECT_EQ(detail.GetCurrentPanel(), kAcctPlanType);
        ClickListEntry(::GetDlgItem(dialog, Detail::kPlanTypeList), 1);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, Detail::kSpouse))) << "an RPP for nobody";
        // A click on the greyed button chooses nobody either.
        ClickControl(::GetDlgItem(dialog, Detail::kSpouse));
        EXPECT_TRUE(::IsDlgButtonChecked(dialog, Detail::kYou));
        SavePicture(dialog, "8056_single_plan_rpp_owner");
        PostAndPump(dialog, kDetailDoneMessage);
    });
    ASSERT_EQ(Plan().GetAccountList().GetSize(), accounts + 1);
    const CAccount* made = Plan().GetAccountList().GetAccount(accounts);
    EXPECT_TRUE(IsFirstPersonOwner(made->GetKinds()));
    EXPECT_GE(Row(*page, made), 0) << "listed, as every account made is";
}

// A file that holds an account of a spouse the plan lacks (an earlier
// release let one be made): the account is listed, and Delete takes it out
// of the file.
TEST_F(ProgramPlanPages, ASpousesAccountInASinglePlanIsListedAndCanBeDeleted) {
    StartSingle();
    CAccount& stray = sample::AddAccount(Plan(), "Nobody's RPP", CAccount::kTaxDeferred, kPlanRppDefinedContribution,
                                         EffKindsOwnerSpouse());
    stray.SetInUse(1);
    const std::string path = SaveAs("stray.bvp");
    const auto bytesWithStray = fs::file_size(path);
    Stop();
    app.reset();
    app = std::make_unique<CMoxProgram>();
    ASSERT_TRUE(Start(path));
    ASSERT_EQ(Plans().size(), 1u);

    CAcctsDlg* page = ShowAccounts();
    ASSERT_NE(page, nullptr);
    const CAccount* read = nullptr;
    CAccountA& accounts = Plan().GetAccountList();
    for (int i = 0; i < accounts.GetSize(); ++i)
        if (accounts.GetAccount(i)->GetName() == "Nobody's RPP") read = accounts.GetAccount(i);
    ASSERT_NE(read, nullptr) << "read back from the file";
    ASSERT_TRUE(ClickRegisterRow(*page, read)) << "listed, not hidden";
    SavePicture(page->m_hWnd, "3162_single_plan_with_a_spouses_account");
    answerBox = [](const MessageBoxRequest&) { return IDYES; };
    DeliverClick(::GetDlgItem(page->m_hWnd, kRegDeleteButtonId), 4, 4);
    PumpMessages();
    for (int i = 0; i < accounts.GetSize(); ++i) EXPECT_NE(accounts.GetAccount(i)->GetName(), "Nobody's RPP");
    const std::string saved = SaveAs("stray deleted.bvp");
    EXPECT_LT(fs::file_size(saved), bytesWithStray) << "the account gone from the file";
}

TEST_F(ProgramPlanPages, AMatchTypedAboveTheRppsCeilingIsRefusedWithItsRange) {
    StartSingle();
    CAcctsDlg* page = ShowAccounts();
    ASSERT_NE(page, nullptr);
    const int accounts = Plan().GetAccountList().GetSize();
    NewAccount(*page, [&](Detail& detail) {
        const HWND dialog = detail.m_hWnd;
        PostAndPump(dialog, kDetailNextMessage);
        ClickListEntry(::GetDlgItem(dialog, Detail::kPlanTypeList), 1);
        for (int i = 0; i < 3; ++i) PostAndPump(dialog, kDetailNextMessage);
        if (detail.GetCurrentPanel() != kAcctEmployer) {
            ADD_FAILURE() << "not on the employer's entry: " << detail.GetCurrentPanel();
            PostAndPump(dialog, kDetailCancelMessage);
            return;
        }
        const HWND match = ::GetDlgItem(dialog, Detail::kMatch);
        TypeInto(match, "100");
        DeliverKey(match, VK_TAB, "");
        PumpMessages();
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.empty() ? std::string() : boxes.back().text, "Please enter a number between 0 and 18.");
        EXPECT_EQ(GetWindowTextString(match), "100") << "the figure typed is not changed unseen";
        SavePicture(dialog, "8056_match_above_the_ceiling");
        PostAndPump(dialog, kDetailCancelMessage);
    });
    EXPECT_EQ(Plan().GetAccountList().GetSize(), accounts);
}

}  // namespace program_plan_pages_test
