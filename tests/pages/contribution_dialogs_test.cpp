// The contribution periods and limits dialogs, opened from the account
// dialog's More and Limits buttons on the sample couple with an RPP of
// Avery's added ($6,000 a year from 2026 to 2029), each run on a copy of
// the plan's account as the account dialog's working account: a period
// typed as a percent, the limits' checks and sections.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/capped_amount.h"
#include "core/kind_sets.h"
#include "core/pct_of_salary.h"
#include "pages/account_detail_dlg.h"
#include "pages/contrib_limits_dlg.h"
#include "pages/contrib_periods_dlg.h"
#include "pages/model/account_entry.h"
#include "plan/dependent.h"
#include "plan/expense.h"
#include "plan/registered_contribution.h"
#include "sample/sample_plan_parts.h"
#include "tax/tax_def_contrib.h"
#include "tests/pages/accounts_pages_fixture.h"

namespace contribution_dialogs_test {

using Detail = CAccountDtlDlg;
using Periods = CContribPeriodsDlg;
using Limits = CContribLimitsDlg;

class ContributionDialogs : public AccountsPagesTest {
protected:
    void SetUp() override {
        AccountsPagesTest::SetUp();
        pension = &sample::AddAccount(doc, "Avery's pension", CAccount::kTaxDeferred, kPlanRppDefinedContribution,
                                      EffKindsOwnerSelf());
        auto* contribution = dynamic_cast<CTaxDefContrib*>(pension->GetLatestSource());
        contribution->SetIndexedAmount(6000.0, RateSpec());
        contribution->SetStartDate(CSDate(2026, 1));
        contribution->SetEndDate(CSDate(2029, 1));
    }
    // The dialog run modally over the accounts page on the caller's
    // account; the steps run once it shows and must end it.
    template <typename Dialog>
    INT_PTR RunOwn(CAccount& account, std::function<void(Dialog&)> steps) {
        if (!Page()) {
            EXPECT_NE(OpenAccounts(), nullptr);
        }
        Dialog dialog(&account, Page());
        ranDialog = false;
        WhenShown<Dialog>(
            [&](Dialog& shown) {
                ranDialog = true;
                steps(shown);
                if (!ModalOpen()) return;
                ADD_FAILURE() << "the steps left the dialog open: " << (boxes.empty() ? "" : boxes.back());
                ::EndDialog(shown.m_hWnd, IDCANCEL);
            },
            200);
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ranDialog);
        return result;
    }
    // In the periods dialog: a new row typed and committed.
    void TypePeriod(Periods& periods, const std::string& start, const std::string& end, const std::string& amount) {
        ClickIn(kDtlRegNewButtonId);
        TypeInto(periods.GetColumnControl(0, 1)->GetSafeHwnd(), start);
        TypeInto(periods.GetColumnControl(0, 2)->GetSafeHwnd(), end);
        TypeInto(periods.GetColumnControl(0, 3)->GetSafeHwnd(), amount);
        // Back to the start column, then Enter: the row commits.
        ::SetFocus(periods.GetColumnControl(0, 1)->GetSafeHwnd());
        PumpMessages();
        DeliverKey(::GetFocus(), VK_RETURN, "");
        PumpMessages();
    }
    // The periods dialog saved for review; its list's rows are grey.
    void SavePicture(const std::string& name) {
        PumpMessages();
        PaintNow(modal);
        EXPECT_TRUE(SaveWindowPng(modal, Picture(name)));
        EXPECT_EQ(PagePixel(modal, In(Periods::kList), 30), 0xFFFFFFu) << name;
    }
    static size_t SourcesOf(const CAccount* account) { return account->GetSources().size(); }

    CAccount* pension = nullptr;
};

TEST_F(ContributionDialogs, APercentContributionIsTypedAsAPercent) {
    CAccount& investments = *Accounts().GetAccount(2);
    CFinObj* saving = investments.CreateSavingsExpense(true);
    saving->GetCappedAmt()->SetPctOfSalary(0.05, EffKindsOwnerSelf());
    saving->SetStartDate(CSDate(2026, 1));
    saving->SetEndDate(CSDate(2030, 1));
    CAccount working(investments);
    EXPECT_EQ(RunOwn<Periods>(working,
                              [this](Periods& periods) {
                                  EXPECT_FALSE(periods.IsAmountMode());
                                  EXPECT_EQ(TextIn(Periods::kContributionHeader), "Contribution (%)");
                                  TypePeriod(periods, "2031", "2034", "7");
                                  EXPECT_TRUE(boxes.empty());
                                  SavePicture("3164-percent.png");
                                  Done();
                              }),
              IDOK);
    const CFinObj* added = working.GetLatestSource();
    EXPECT_EQ(added->GetStartDate(), CSDate(2031, 1));
    EXPECT_DOUBLE_EQ(added->GetCappedAmt()->AsPctOfSalary()->GetPercent().Get(), 0.07);
}

TEST_F(ContributionDialogs, APercentLimitBelowThePlannedOrTheGiftIsRefused) {
    pension->SetEmployerMatching(0.0, 0.0, 0.0, 0.0, true, EffKindsOwnerSelf(), 0.03);
    // In percent form the planned 5 % counts; in dollar form only the gift.
    struct Case {
        bool percentForm;
        const char* typed;
        uint32_t message;
    };
    for (const Case c : {Case{true, "4", 6134}, Case{false, "2", 6135}, Case{false, "4", 0}}) {
        auto* contribution = dynamic_cast<CTaxDefContrib*>(pension->GetLatestSource());
        if (c.percentForm) {
            contribution->SetPercentOfSalary(0.05, EffKindsOwnerSelf());
        } else {
            contribution->SetIndexedAmount(6000.0, RateSpec());
        }
        boxes.clear();
        CAccount working(*pension);
        RunOwn<Limits>(working, [this, c](Limits&) {
            const std::string before = TextIn(Limits::kRppPercent);
            TypeIn(Limits::kRppPercent, c.typed);
            Done();
            if (c.message == 0) {
                EXPECT_TRUE(boxes.empty()) << c.typed;
                EXPECT_FALSE(ModalOpen());
                return;
            }
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back(), Filled(c.message, c.message == 6134 ? "5.0%" : "3.0%"));
            EXPECT_EQ(TextIn(Limits::kRppPercent), before) << "the old value back";
            Cancel();
        });
        if (c.message == 0) {
            EXPECT_DOUBLE_EQ(working.GetCombinedPercentLimit().Get(), 0.04);
        }
    }
}

TEST_F(ContributionDialogs, AnRespShowsItsLimitsAndChangesNothing) {
    doc.GetDependents().Add(std::make_unique<CDependent>("Sam", "1/1/2015"));
    CAccount& resp = sample::AddAccount(doc, "Sam's RESP", CAccount::kTaxDeferred, kPlanResp, EffKindsOwnerSelf());
    CAccount copy(resp);
    const std::vector<uint8_t> before = SaveBytes();
    EXPECT_EQ(RunOwn<Limits>(copy,
                             [this](Limits& shown) {
                                 EXPECT_EQ(shown.GetSection(), Limits::kRespSection);
                                 PumpMessages();
                                 PaintNow(modal);
                                 EXPECT_TRUE(SaveWindowPng(modal, Picture("8081-resp.png")));
                                 // The limits are shown, not typed into: the field is grey.
                                 RECT r;
                                 ::GetWindowRect(In(Limits::kRespAnnual), &r);
                                 POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                                 ::ScreenToClient(modal, &middle);
                                 EXPECT_EQ(GetWindowPicturePixel(modal, middle.x, middle.y) & 0xFFFFFF, 0xC0C0C0u);
                                 Done();
                             }),
              IDOK);
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(ContributionDialogs, TheDpspSectionShowsItsLimits) {
    CAccount& dpsp = sample::AddAccount(doc, "Avery's DPSP", CAccount::kTaxDeferred, kPlanDpsp, EffKindsOwnerSelf());
    CAccount copy(dpsp);
    RunOwn<Limits>(copy, [this](Limits& shown) {
        EXPECT_EQ(shown.GetSection(), Limits::kDpspSection);
        SaveDialog("8081-dpsp.png", Limits::kDpspDollars);
        Cancel();
    });
}

}  // namespace contribution_dialogs_test
