// The until year of a registered contribution is the last year it pays in,
// on the account dialog and in its periods dialog, in the program. The
// sample family's RESP for Leo (born August 2011) offers his whole RESP
// window, until 2041, the year before he turns 31; typed until 2028, his
// last grant year (the grant ends in January 2029, the year he turns 18),
// it pays in and gets its grant in 2028 and no more, its periods dialog
// shows the same years, and the plan saved then keeps them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/doc_dirty.h"
#include "core/effect.h"
#include "document/moxdoc.h"
#include "interview/detail_bar.h"
#include "interview/fo_reg_dlg.h"
#include "pages/account_detail_dlg.h"
#include "pages/accounts_page.h"
#include "pages/contrib_periods_dlg.h"
#include "pages/model/account_entry.h"
#include "plan/account.h"
#include "plan/employer_match.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "sample/sample_households.h"
#include "shell/plan_template_doc.h"
#include "tax/matching_contrib.h"
#include "tests/app/program_fixture.h"
#include "tests/support/csv_table.h"
#include "tests/support/when_shown.h"

namespace program_contribution_years_test {

using Detail = CAccountDtlDlg;

class ProgramContributionYears : public ProgramTest {
protected:
    CMoxDoc& Plan() { return Plans()[0]->GetPlan(); }
    static std::string TextOf(HWND window) {
        char text[64] = {};
        ::GetWindowText(window, text, sizeof text);
        return text;
    }
    CAccount* AccountNamed(const std::string& name) {
        CAccountA& accounts = Plan().GetAccountList();
        for (int i = 0; i < accounts.GetSize(); ++i)
            if (accounts.GetAccount(i)->GetName() == name) return accounts.GetAccount(i);
        return nullptr;
    }
    // The year's outflows of the plan that the object made.
    double Made(const CEffGen* generator, int year) {
        double total = 0.0;
        const CEffectA& effects = Plan().GetEffectList(EffectList::Outflows);
        for (int i = 0; i < effects.GetSize(); ++i)
            if (effects.GetEffect(i)->GetGenerator() == generator)
                total += effects.GetEffect(i)->GetAtDate(CSDate(static_cast<int16_t>(year), 12)).Get();
        return total;
    }
};

TEST_F(ProgramContributionYears, AnRespsUntilIsTheLastYearItPaysIn) {
    SetToday(SampleFamilyToday());
    const fs::path plan = documents / "family.bvp";
    fs::copy_file(std::string(MOX_RUNTIME_DIR) + "/" + SamplePlanFileName(kSampleFamily), plan);
    fs::permissions(plan, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(Start(plan.string()));
    ASSERT_EQ(Plans().size(), 1u);
    CAccount* resp = AccountNamed("Leo's RESP");
    ASSERT_NE(resp, nullptr);
    auto* page = dynamic_cast<CAcctsDlg*>(ShowPage(*Plans()[0], RUNTIME_CLASS(CAcctsDlg)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ClickRegisterRow(*page, resp)) << "the RESP is listed";

    std::string shownUntil;
    std::string periodShown;
    WhenShown<Detail>([&](Detail& detail) {
        const HWND dialog = detail.m_hWnd;
        for (int i = 0; i < 4 && detail.GetCurrentPanel() != kAcctResp; ++i) PostAndPump(dialog, kDetailNextMessage);
        if (detail.GetCurrentPanel() != kAcctResp) {
            ADD_FAILURE() << "no RESP entry: " << detail.GetCurrentPanel();
            PostAndPump(dialog, kDetailCancelMessage);
            return;
        }
        const HWND until = ::GetDlgItem(dialog, Detail::kRespUntil);
        shownUntil = TextOf(until);
        SavePicture(dialog, "account_dialog_resp_last_year");
        TypeInto(until, "2028");
        // More stores the entries first, then lists the periods.
        WhenShown<CContribPeriodsDlg>([&](CContribPeriodsDlg& periods) {
            CFinObjRegCtl& list = periods.GetRegister(0);
            // The cell texts come from one buffer: each is copied first.
            const std::string start = list.GetCellText(0, 1);
            const std::string end = list.GetCellText(0, 2);
            periodShown = start + "-" + end;
            SavePicture(periods.m_hWnd, "contribution_periods_resp_last_year");
            periods.EndDialog(IDCANCEL);
        });
        DeliverClick(::GetDlgItem(dialog, Detail::kRespMore), 4, 4);
        PumpMessages();
        PostAndPump(dialog, kDetailDoneMessage);
    });
    DeliverClick(::GetDlgItem(page->m_hWnd, kRegEditButtonId), 4, 4);
    PumpMessages();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(shownUntil, "2041") << "the child's RESP window ends in January 2042";
    EXPECT_EQ(periodShown, "2011-2028");

    resp = AccountNamed("Leo's RESP");
    ASSERT_NE(resp, nullptr);
    auto* contribution = dynamic_cast<CMatchingContrib*>(resp->GetFirstSource());
    ASSERT_NE(contribution, nullptr);
    EXPECT_EQ(contribution->GetEndDate(), CSDate(2029, 1));
    Plan().SetDirty(kDirtyRecalc);
    Plan().Recalc(nullptr, false, false);
    EXPECT_NEAR(Made(contribution->GetPreTaxExpense(), 2028), 2500.0, 0.005);
    EXPECT_NEAR(Made(contribution->GetEmployerMatch(), 2028), 500.0, 0.005) << "the grant of the last year";
    EXPECT_EQ(Made(contribution->GetPreTaxExpense(), 2029), 0.0);
    EXPECT_EQ(Made(contribution->GetEmployerMatch(), 2029), 0.0);

    const CsvTable table = ParseCsv(ProjectText(SaveAs("family saved.bvp"), "2026-01"));
    ASSERT_GT(table.size(), 4u);
    ASSERT_EQ(table[3][0], "2028");
    EXPECT_NEAR(CsvAmount(table[3][4]), Plan().GetSeries(DocSeries::PortfolioValue).GetAtDate(CSDate(2028, 12)).Get(),
                0.005)
        << "the saved plan's portfolios, with 2028's deposit and grant";
}

}  // namespace program_contribution_years_test
