// Every detail dialog opened on a row of the sample family's plan (a loan
// also from the home or asset that holds it): its fields typed over, its
// boxes and radios clicked and its entries walked, then cancelled, the
// plan's saved bytes are what they were before it opened; renamed and ended
// with OK, the plan keeps the new name. A dialog with no plan to hand a new
// object to ends as cancelled.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "interview/detail_bar.h"
#include "interview/detail_dlg.h"
#include "interview/fo_reg_dlg.h"
#include "interview/plan_window.h"
#include "pages/account_detail_dlg.h"
#include "pages/accounts_page.h"
#include "pages/asset_detail_dlg.h"
#include "pages/asset_pages.h"
#include "pages/education_detail.h"
#include "pages/education_page.h"
#include "pages/home_detail_dlg.h"
#include "pages/ins_policy_dtl_dlg.h"
#include "pages/ins_policy_page.h"
#include "pages/investment_dtl_dlg.h"
#include "pages/liability_page.h"
#include "pages/loan_detail_dlg.h"
#include "pages/pension_detail_dlg.h"
#include "pages/pensions_page.h"
#include "pages/salaries_page.h"
#include "pages/salary_detail_dlg.h"
#include "pages/special_expense_detail.h"
#include "pages/special_income_detail.h"
#include "pages/special_pages.h"
#include "pages/stock_opt_detail_dlg.h"
#include "plan/asset.h"
#include "plan/investment.h"
#include "platform/win/styles.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace detail_dialog_edits_test {

// The page whose register's first row the dialog opens on (the page
// selects it when it opens); a loan a home or asset holds opens from the
// button of its holder's dialog's second entry (where an owned one's loans
// are).
struct Row {
    const char* dialog;
    const CRuntimeClass* page;
    int nameField = 0;
    int loanButton = 0;
};

class DetailEdits : public IncomesPagesTest {
protected:
    // The dialog's controls that take input, in the order of its children.
    std::vector<HWND> Inputs() const {
        std::vector<HWND> found;
        ::EnumChildWindows(
            modal,
            [](HWND child, LPARAM into) -> BOOL {
                if (!::IsWindowVisible(child) || !::IsWindowEnabled(child)) return TRUE;
                const std::string kind = GetClassNameText(child);
                const DWORD button = static_cast<DWORD>(::GetWindowLongPtr(child, GWL_STYLE)) & BS_TYPEMASK;
                if (kind == "EDIT" || (kind == "BUTTON" && (button == BS_AUTOCHECKBOX || button == BS_AUTORADIOBUTTON)))
                    reinterpret_cast<std::vector<HWND>*>(into)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // Each entry's edits typed over and its boxes clicked, then the next
    // entry, as far as the dialog lets the user go.
    void EditEveryEntry() {
        for (int entry = 0; entry < 16 && ModalOpen(); ++entry) {
            for (HWND input : Inputs()) {
                if (!ModalOpen()) return;
                if (GetClassNameText(input) == "EDIT") {
                    TypeInto(input, "12");
                } else {
                    ::SendMessage(input, BM_CLICK, 0, 0);
                    PumpMessages();
                }
            }
            if (!ModalOpen()) return;
            ::PostMessage(modal, kDetailNextMessage, 0, 0);
            PumpMessages();
        }
    }
    // A dialog the test made, run modally with the steps once it shows;
    // what it ended with.
    INT_PTR RunModal(CDetailDlg& dialog, const std::function<void()>& steps) {
        ran = false;
        WhenShown<CDetailDlg>([steps](CDetailDlg&) { steps(); }, 200);
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    bool PlanHolds(const std::string& text) {
        const std::vector<uint8_t> bytes = SaveBytes();
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }
    // OK in the modal dialog; it must end.
    void DoneEnds() {
        Done();
        if (!ModalOpen()) return;
        ADD_FAILURE() << "OK was refused" << (boxes.empty() ? std::string() : ": " + boxes.back());
        Cancel();
    }
    void RenameAndKeep(int nameField, const std::string& name) {
        TypeIn(nameField, name);
        DoneEnds();
    }
    // The row's dialog opened from its page's Edit, the steps run in it; a
    // holder's dialog then ends with OK, so that the plan gets whatever its
    // loan's dialog left in it.
    void InRowsDialog(const Row& r, const std::function<void()>& steps) {
        RunDialog<CDetailDlg>(kRegEditButtonId, [&](CDetailDlg&) {
            if (!r.loanButton) {
                steps();
                return;
            }
            const HWND holder = modal;
            ::PostMessage(holder, kDetailNextMessage, 0, 0);
            PumpMessages();
            WhenShown<CLoanDtlDlg>([&](CLoanDtlDlg&) { steps(); }, 200);
            ClickIn(r.loanButton);
            EXPECT_FALSE(ModalOpen()) << "the loan's dialog ended";
            modal = holder;
            DoneEnds();
        });
    }
};

TEST_F(DetailEdits, CancelAfterEditsLeavesThePlansBytesAsTheyWere) {
    UseSampleFamily();
    const Row rows[] = {
        {"account", RUNTIME_CLASS(CAcctsDlg)},
        {"salary", RUNTIME_CLASS(CJobsDlg)},
        {"pension", RUNTIME_CLASS(CRBPensionDlg)},
        {"loan", RUNTIME_CLASS(CLiabilityDlg)},
        {"loan of a home", RUNTIME_CLASS(CHomesDlg), 0, home_dlg::kMortgage},
        {"loan of a special asset", RUNTIME_CLASS(CAssetsDlg), 0, asset_dlg::kFirstLoan},
        {"insurance policy", RUNTIME_CLASS(CInsPolicyDlg)},
        {"education", RUNTIME_CLASS(CEducationExpDlg)},
        {"home", RUNTIME_CLASS(CHomesDlg)},
        {"special asset", RUNTIME_CLASS(CAssetsDlg)},
        {"stock option grant", RUNTIME_CLASS(CStockDlg)},
        {"special income", RUNTIME_CLASS(CSpecIncDlg)},
        {"special expense", RUNTIME_CLASS(CSpecExpDlg)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dialog);
        auto* page = dynamic_cast<CFORegDlg*>(Open(r.page, 0));
        ASSERT_NE(page, nullptr);
        ASSERT_GT(page->GetList().GetCount(), 0) << "the family has one";
        const std::vector<uint8_t> before = SaveBytes();
        InRowsDialog(r, [this] {
            EditEveryEntry();
            if (ModalOpen()) Cancel();
        });
        EXPECT_FALSE(ModalOpen());
        EXPECT_TRUE(SaveBytes() == before) << "the plan changed";
        LeavePage();
    }
    // The holding's dialog, which no notebook page of a plan with accounts
    // opens, run over the accounts page as the investments page runs it.
    ASSERT_NE(Open(RUNTIME_CLASS(CAcctsDlg), 0), nullptr);
    CInvestment* holding = doc.GetInvestmentList().GetInvestment(0);
    ASSERT_NE(holding, nullptr);
    const std::vector<uint8_t> before = SaveBytes();
    CInvestmentDtlDlg dialog(holding, nullptr, book->GetCurrentPageDlg());
    RunModal(dialog, [this] {
        EditEveryEntry();
        if (ModalOpen()) Cancel();
    });
    EXPECT_TRUE(SaveBytes() == before) << "the holding changed";
}

TEST_F(DetailEdits, OkAfterARenameKeepsTheNewName) {
    UseSampleFamily();
    const Row rows[] = {
        {"account", RUNTIME_CLASS(CAcctsDlg), CAccountDtlDlg::kName},
        {"salary", RUNTIME_CLASS(CJobsDlg), CSalaryDtlDlg::kName},
        {"pension", RUNTIME_CLASS(CRBPensionDlg), CPensionDtlDlg::kName},
        {"loan", RUNTIME_CLASS(CLiabilityDlg), loan_dlg::kName},
        {"loan of a home", RUNTIME_CLASS(CHomesDlg), loan_dlg::kName, home_dlg::kMortgage},
        {"loan of a special asset", RUNTIME_CLASS(CAssetsDlg), loan_dlg::kName, asset_dlg::kFirstLoan},
        {"insurance policy", RUNTIME_CLASS(CInsPolicyDlg), kPolicyNameId},
        {"education", RUNTIME_CLASS(CEducationExpDlg), CEducationDtlDlg::kDescription},
        {"home", RUNTIME_CLASS(CHomesDlg), home_dlg::kName},
        {"special asset", RUNTIME_CLASS(CAssetsDlg), asset_dlg::kName},
        {"stock option grant", RUNTIME_CLASS(CStockDlg), stock_dlg::kName},
        {"special income", RUNTIME_CLASS(CSpecIncDlg), CSpecIncDtlDlg::kName},
        {"special expense", RUNTIME_CLASS(CSpecExpDlg), CSpecExpDtlDlg::kName},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dialog);
        const std::string name = "Kept #" + std::to_string(++n);
        ASSERT_NE(Open(r.page, 0), nullptr);
        InRowsDialog(r, [&] { RenameAndKeep(r.nameField, name); });
        EXPECT_TRUE(PlanHolds(name)) << "the plan did not keep the edit";
        LeavePage();
    }
    ASSERT_NE(Open(RUNTIME_CLASS(CAcctsDlg), 0), nullptr);
    CInvestment* holding = doc.GetInvestmentList().GetInvestment(0);
    ASSERT_NE(holding, nullptr);
    CInvestmentDtlDlg dialog(holding, nullptr, book->GetCurrentPageDlg());
    EXPECT_EQ(RunModal(dialog, [this] { RenameAndKeep(CInvestmentDtlDlg::kName, "Kept holding"); }), IDOK);
    EXPECT_EQ(holding->GetName(), "Kept holding");
}

// A dialog opened where no window holds a plan: OK has no list to give a
// new object to (nor, for an asset, the list that replaces an edited one),
// so it ends as Cancel does rather than answering OK for a change nobody
// kept. A new policy or asset cannot pass its date checks without a plan's
// events; the asset is an edited one with dates of its own. A new loan is
// given the balance no loan may be without.
TEST_F(DetailEdits, OkWithoutAPlanEndsAsCancelled) {
    CAsset boat("Boat", CFlagSet(), CSDate(2020, 1), CSDate(2040, 1), 30000.0, CSDate(2026, 1), 20000.0);
    boat.SetKinds(EffKindsAssets());
    struct Row {
        const char* dialog;
        std::function<std::unique_ptr<CDetailDlg>()> make;
        std::function<void()> fill = {};
    };
    const Row rows[] = {
        {"salary", [] { return std::make_unique<CSalaryDtlDlg>(nullptr, nullptr); }},
        {"pension", [] { return std::make_unique<CPensionDtlDlg>(nullptr, nullptr); }},
        {"education", [] { return std::make_unique<CEducationDtlDlg>(nullptr, nullptr); }},
        {"holding", [] { return std::make_unique<CInvestmentDtlDlg>(nullptr, nullptr, nullptr); }},
        {"loan", [] { return std::make_unique<CLoanDtlDlg>(nullptr); },
         [this] { TypeIn(loan_dlg::kOriginal, "10,000"); }},
        {"special income", [] { return std::make_unique<CSpecIncDtlDlg>(nullptr, nullptr); }},
        {"special expense", [] { return std::make_unique<CSpecExpDtlDlg>(nullptr, nullptr); }},
        {"special asset", [&boat] { return std::make_unique<CAssetDtlDlg>(&boat, nullptr); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dialog);
        // No window is being made for the test's plan meanwhile.
        const ScopedWindowMaking noPlan(nullptr);
        const std::unique_ptr<CDetailDlg> dialog = r.make();
        ASSERT_EQ(dialog->GetPlan(), nullptr);
        EXPECT_EQ(RunModal(*dialog,
                           [this, &r] {
                               if (r.fill) r.fill();
                               DoneEnds();
                           }),
                  IDCANCEL);
    }
}

}  // namespace detail_dialog_edits_test
