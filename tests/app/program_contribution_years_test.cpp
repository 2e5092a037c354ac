// The until year of a registered contribution is the last year it pays in,
// on the account dialog and in its periods dialog, in the program. The
// sample family's RESP for Leo (born August 2011) pays until 2028, his last
// grant year (the grant ends in January 2029, the year he turns 18), and
// the dialog shows those years, not his whole RESP window (until 2041);
// typed until 2027, it pays in and gets its grant in 2027 and no more, its
// periods dialog shows the same years, the dialog opened again and
// confirmed keeps them, and the plan saved then keeps them.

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
        TypeInto(until, "2027");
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
    EXPECT_EQ(shownUntil, "2028") << "the years it pays in, not the child's whole RESP window";
    EXPECT_EQ(periodShown, "2026-2027");

    resp = AccountNamed("Leo's RESP");
    ASSERT_NE(resp, nullptr);
    auto* contribution = dynamic_cast<CMatchingContrib*>(resp->GetFirstSource());
    ASSERT_NE(contribution, nullptr);
    EXPECT_EQ(contribution->GetEndDate(), CSDate(2028, 1));
    Plan().SetDirty(kDirtyRecalc);
    Plan().Recalc(nullptr, false, false);
    EXPECT_NEAR(Made(contribution->GetPreTaxExpense(), 2027), 2500.0, 0.005);
    EXPECT_NEAR(Made(contribution->GetEmployerMatch(), 2027), 500.0, 0.005) << "the grant of the last year";
    EXPECT_EQ(Made(contribution->GetPreTaxExpense(), 2028), 0.0);
    EXPECT_EQ(Made(contribution->GetEmployerMatch(), 2028), 0.0);

    // Opened again and confirmed without a date touched, it keeps its years.
    ASSERT_TRUE(ClickRegisterRow(*page, resp));
    std::string reopenedUntil;
    WhenShown<Detail>([&](Detail& detail) {
        const HWND dialog = detail.m_hWnd;
        for (int i = 0; i < 4 && detail.GetCurrentPanel() != kAcctResp; ++i) PostAndPump(dialog, kDetailNextMessage);
        reopenedUntil = TextOf(::GetDlgItem(dialog, Detail::kRespUntil));
        PostAndPump(dialog, kDetailDoneMessage);
    });
    DeliverClick(::GetDlgItem(page->m_hWnd, kRegEditButtonId), 4, 4);
    PumpMessages();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(reopenedUntil, "2027");
    resp = AccountNamed("Leo's RESP");
    ASSERT_NE(resp, nullptr);
    EXPECT_EQ(resp->GetFirstSource()->GetEndDate(), CSDate(2028, 1)) << "OK stores the years the dialog showed";

    const CsvTable table = ParseCsv(ProjectText(SaveAs("family saved.bvp"), "2026-01"));
    ASSERT_GT(table.size(), 4u);
    ASSERT_EQ(table[2][0], "2027");
    EXPECT_NEAR(CsvAmount(table[2][4]), Plan().GetSeries(DocSeries::PortfolioValue).GetAtDate(CSDate(2027, 12)).Get(),
                0.005)
        << "the saved plan's portfolios, with 2027's deposit and grant";
}

}  // namespace program_contribution_years_test
