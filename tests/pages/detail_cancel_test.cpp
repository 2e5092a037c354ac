// Every detail dialog opened on a row of the sample family's plan, its
// fields typed over, its boxes and radios clicked and its entries walked,
// then cancelled: the plan's saved bytes are what they were before it
// opened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interview/detail_bar.h"
#include "interview/detail_dlg.h"
#include "interview/fo_reg_dlg.h"
#include "pages/accounts_page.h"
#include "pages/asset_pages.h"
#include "pages/education_page.h"
#include "pages/ins_policy_page.h"
#include "pages/investment_dtl_dlg.h"
#include "pages/liability_page.h"
#include "pages/pensions_page.h"
#include "pages/salaries_page.h"
#include "pages/special_pages.h"
#include "plan/investment.h"
#include "platform/win/styles.h"
#include "tests/pages/incomes_pages_fixture.h"

namespace detail_cancel_test {

class DetailCancel : public IncomesPagesTest {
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
};

// The page whose register's first row the dialog opens on (the page
// selects it when it opens).
struct Row {
    const char* dialog;
    const CRuntimeClass* page;
};

TEST_F(DetailCancel, CancelAfterEditsLeavesThePlansBytesAsTheyWere) {
    UseSampleFamily();
    const Row rows[] = {
        {"account", RUNTIME_CLASS(CAcctsDlg)},
        {"salary", RUNTIME_CLASS(CJobsDlg)},
        {"pension", RUNTIME_CLASS(CRBPensionDlg)},
        {"loan", RUNTIME_CLASS(CLiabilityDlg)},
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
        RunDialog<CDetailDlg>(kRegEditButtonId, [&](CDetailDlg&) {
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
    ran = false;
    WhenShown<CDetailDlg>(
        [&](CDetailDlg&) {
            EditEveryEntry();
            if (ModalOpen()) Cancel();
        },
        200);
    dialog.DoModal();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(SaveBytes() == before) << "the holding changed";
}

}  // namespace detail_cancel_test
