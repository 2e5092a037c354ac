// The contribution periods and limits dialogs, opened from the account
// dialog's More and Limits buttons on the sample couple with an RPP of
// Avery's added ($6,000 a year from 2026 through 2028), each run on a copy of
// the plan's account as the account dialog's working account: a period
// typed as a percent, the limits' checks and sections.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/capped_amount.h"
#include "core/format_amount.h"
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

// Typed in dollars on the RPP: the years typed are the first and the last
// year paid, stored as January of the first to January of the year after
// the last (the RPP's own period ends in January 2029 and shows 2028); the
// amount is cut to the account's maximum and the row shows what was stored;
// the blank row after a committed one is no period to check, so OK passes.
TEST_F(ContributionDialogs, ADollarPeriodStoresJanuaryYearsAndAtMostTheMaximum) {
    const double maximum = pension->GetMaxContribution().Get();
    ASSERT_GT(maximum, 0.0);
    ASSERT_LT(maximum, 999999.0);
    CAccount working(*pension);
    EXPECT_EQ(RunOwn<Periods>(working,
                              [&](Periods& periods) {
                                  EXPECT_TRUE(periods.IsAmountMode());
                                  TypePeriod(periods, "2031", "2034", "999999");
                                  EXPECT_TRUE(boxes.empty()) << boxes.front();
                                  ASSERT_EQ(periods.GetRegisterRowCount(0), 3) << "the new period and a blank row";
                                  EXPECT_EQ(Without(periods.GetRegister(0).GetCellText(1, 3), ','),
                                            FormatAmount(maximum, 0, false, false));
                                  EXPECT_EQ(std::string(periods.GetRegister(0).GetCellText(0, 2)), "2028");
                                  EXPECT_EQ(std::string(periods.GetRegister(0).GetCellText(1, 2)), "2034");
                                  SavePicture("3164.png");
                                  Done();
                                  EXPECT_TRUE(boxes.empty()) << boxes.front();
                              }),
              IDOK);
    ASSERT_EQ(SourcesOf(&working), 2u);
    const CFinObj* added = working.GetLatestSource();
    EXPECT_EQ(added->GetStartDate(), CSDate(2031, 1));
    EXPECT_EQ(added->GetEndDate(), CSDate(2035, 1));
    EXPECT_DOUBLE_EQ(AsRegisteredContribution(added)->GetAmount().Get(), maximum);
}

// A period starting inside 2026-2028 is refused on its start; Cancel then
// leaves the caller's account with its one period, though a valid one was
// typed before.
TEST_F(ContributionDialogs, AnOverlappingStartIsRefusedAndCancelAddsNoPeriod) {
    CAccount working(*pension);
    EXPECT_EQ(RunOwn<Periods>(working,
                              [&](Periods& periods) {
                                  TypePeriod(periods, "2035", "2038", "3000");
                                  ASSERT_TRUE(boxes.empty()) << boxes.front();
                                  TypePeriod(periods, "2028", "2032", "3000");
                                  ASSERT_FALSE(boxes.empty());
                                  EXPECT_EQ(boxes.back(), Message(6945));
                                  EXPECT_EQ(::GetFocus(), periods.GetColumnControl(0, 1)->GetSafeHwnd())
                                      << "back on Start";
                                  EXPECT_EQ(SourcesOf(periods.GetWorkingAccount()), 2u);
                                  Cancel();
                              }),
              IDCANCEL);
    ASSERT_EQ(SourcesOf(&working), 1u);
    EXPECT_EQ(working.GetLatestSource()->GetStartDate(), CSDate(2026, 1));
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

// In dollar form only the dollar limit changed: below the planned yearly
// amount it is refused naming that amount and the old limit comes back; a
// valid amount typed after the refusal is the one stored, rounded to whole
// dollars.
TEST_F(ContributionDialogs, ADollarLimitBelowThePlannedAmountIsRefusedAndTheNextOneStored) {
    struct Case {
        double planned;
        const char* refused;
        const char* typed;
        double stored;
    };
    for (const Case c : {Case{6000.0, "5000", "6500", 6500.0}, Case{1000.0, nullptr, "1234.56", 1235.0}}) {
        dynamic_cast<CTaxDefContrib*>(pension->GetLatestSource())->SetIndexedAmount(c.planned, RateSpec());
        boxes.clear();
        CAccount working(*pension);
        const double before = working.GetCombinedDollarLimit().Get();
        EXPECT_EQ(RunOwn<Limits>(working,
                                 [&](Limits&) {
                                     const std::string shown = TextIn(Limits::kRppDollars);
                                     if (c.refused) {
                                         TypeIn(Limits::kRppDollars, c.refused);
                                         Done();
                                         ASSERT_FALSE(boxes.empty());
                                         EXPECT_EQ(boxes.back(), Filled(6132, "$6,000"));
                                         EXPECT_EQ(TextIn(Limits::kRppDollars), shown) << "the old limit back";
                                         ASSERT_TRUE(ModalOpen());
                                         boxes.clear();
                                     }
                                     TypeIn(Limits::kRppDollars, c.typed);
                                     Done();
                                     EXPECT_TRUE(boxes.empty()) << boxes.front();
                                 }),
                  IDOK)
            << c.typed;
        EXPECT_NE(before, c.stored);
        EXPECT_DOUBLE_EQ(working.GetCombinedDollarLimit().Get(), c.stored) << c.typed;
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
