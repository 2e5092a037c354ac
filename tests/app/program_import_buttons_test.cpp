// In the program, with the finance program installed and the plan linked to
// its data file: each page's Import, clicked as a user clicks it, opens its
// import dialog on that plan, and a home's new mortgage offers the import
// of the mortgage, which Done keeps filled from the chosen loan and Cancel
// drops.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "import/import_liv_exp_dlg.h"
#include "import/import_loans_dlg.h"
#include "import/invest_import_dlg.h"
#include "interview/book_wnd.h"
#include "interview/detail_bar.h"
#include "interview/fo_reg_dlg.h"
#include "interview/mox_view.h"
#include "interview/plan_window.h"
#include "pages/account_detail_dlg.h"
#include "pages/accounts_page.h"
#include "pages/asset_pages.h"
#include "pages/home_detail_dlg.h"
#include "pages/investments_page.h"
#include "pages/liability_page.h"
#include "pages/living_expenses_page.h"
#include "pages/model/account_entry.h"
#include "plan/home.h"
#include "plan/loan.h"
#include "platform/base/user_config.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "shell/plan_template_doc.h"
#include "tests/app/program_fixture.h"
#include "tests/support/when_shown.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

namespace program_import_buttons_test {

class ProgramImportButtons : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const fs::path data = folder / "tconnect.txt";
        fs::copy_file(fs::path(MOX_SOURCE_DIR) / "tests/stubs/tconnect/household.txt", data);
        setenv("MOX_TCONNECT_DATA", data.c_str(), 1);
        dataFile = documents / "Household.tdb";
        std::ofstream(dataFile) << "";
        std::ofstream(folder / "tovanta") << "";
        fs::create_directories(UserConfigFolder());
        std::ofstream(UserConfigFolder() + "/tovanta.ini")
            << "[Tovanta]\nExePath=" << (folder / "tovanta").string() << "\n";
        // Every question Yes.
        answerBox = [](const MessageBoxRequest& r) { return (r.type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK; };
    }
    void TearDown() override {
        unsetenv("MOX_TCONNECT_DATA");
        ProgramTest::TearDown();
    }

    // The couple's plan linked to the data file, with a house owned since
    // 2015 and no mortgage, opened in the program.
    CPlanTemplateDoc* OpenCouple() {
        if (!Start()) return nullptr;
        const fs::path path = documents / "Couple.bvp";
        {
            CMoxDoc plan;
            EXPECT_TRUE(plan.OnOpenDocument((fs::path(MOX_RUNTIME_DIR) / "sample_couple.bvp").string()));
            plan.GetSettings().SetLinkedDataFile(dataFile.string());
            plan.GetHomeList().Add(std::make_unique<CHome>("House", CFlagSet(), CSDate(2015, 1), CSDate(2030, 6),
                                                           500000.0, CSDate(2026, 1), 300000.0));
            EXPECT_TRUE(plan.OnSaveDocument(path.string()));
        }
        CPlanTemplateDoc* opened = app->OpenDocumentFile(path.string());
        PumpMessages();
        return opened;
    }
    CBookWnd* Book(CPlanTemplateDoc* doc) { return NotebookView(doc)->GetBookWnd(); }
    CBookDlg* GoTo(CPlanTemplateDoc* doc, const CRuntimeClass* page) {
        EXPECT_TRUE(Book(doc)->GoToPage(page, 0));
        PumpMessages();
        return Book(doc)->GetCurrentPageDlg();
    }
    static void Click(HWND button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(::IsWindowEnabled(button));
        RECT r{};
        ::GetClientRect(button, &r);
        DeliverClick(button, 6, r.bottom / 2);
        PumpMessages();
    }
    static void ClickIn(CWnd& window, int id) { Click(::GetDlgItem(window.m_hWnd, id)); }
    static void Request(CWnd& dialog, UINT request) {
        dialog.SendMessage(request, 0, 0);
        PumpMessages();
    }
    // A click on the register's row.
    static void ClickRow(CFORegDlg& page, int row) {
        CFinObjRegCtl& list = page.GetList();
        RECT r{};
        list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        DeliverClick(list.m_hWnd, list.ItemArea().left + list.m_widths[0] / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    // A click in the middle of a row of a list.
    static void ClickListRow(HWND list, int row) {
        RECT r{};
        ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        DeliverClick(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        PumpMessages();
    }
    fs::path dataFile;
};

TEST_F(ProgramImportButtons, EachPagesImportOpensItsDialogOnThePlan) {
    CPlanTemplateDoc* doc = OpenCouple();
    ASSERT_NE(doc, nullptr);
    CMoxDoc* plan = &doc->GetPlan();
    std::vector<std::string> opened;

    // The liabilities page: the loans mode.
    CBookDlg* page = GoTo(doc, RUNTIME_CLASS(CLiabilityDlg));
    ASSERT_NE(dynamic_cast<CLiabilityDlg*>(page), nullptr);
    WhenShown<CImportLoansDlg>([&](CImportLoansDlg& dialog) {
        opened.push_back("loans");
        EXPECT_FALSE(dialog.GetModel().IsMortgageMode());
        EXPECT_EQ(&dialog.GetModel().GetPlan(), plan);
        Request(dialog, kDetailCancelMessage);
    });
    ClickIn(*page, kRegImportButtonId);

    // The investments page, which no notebook page table holds, made as the
    // pages' tests make it, in a window of its own: no receiving account.
    {
        const HWND host = MakeHostFrame(720, 560);
        // The page looks for its plan in the making for as long as it lives.
        const ScopedWindowMaking making(plan);
        CInvestmentsDlg investments;
        ASSERT_TRUE(investments.CreateSieve(CWnd::FromHandle(host)));
        investments.ShowWindow(SW_SHOW);
        PumpMessages();
        WhenShown<CInvestImportDlg>([&](CInvestImportDlg& dialog) {
            opened.push_back("investments");
            EXPECT_EQ(dialog.GetModel().GetAccount(), nullptr);
            EXPECT_EQ(&dialog.GetModel().GetPlan(), plan);
            Request(dialog, kDetailCancelMessage);
        });
        ClickIn(investments, kRegImportButtonId);
        investments.DestroyWindow();
        ::DestroyWindow(host);
    }

    // The living-expense page, itemized or rough.
    auto* living = dynamic_cast<CLivingExpDlg*>(GoTo(doc, RUNTIME_CLASS(CLivingExpDlg)));
    ASSERT_NE(living, nullptr);
    WhenShown<CImportLivExpDlg>([&](CImportLivExpDlg& dialog) {
        opened.push_back("living expenses");
        EXPECT_EQ(&dialog.GetModel().GetPlan(), plan);
        Request(dialog, kDetailCancelMessage);
    });
    ClickIn(*living, living->IsRough() ? kRoughImportButtonId : kRegImportButtonId);

    // An account's dialog, on its investments: that account's working copy.
    auto* accounts = dynamic_cast<CAcctsDlg*>(GoTo(doc, RUNTIME_CLASS(CAcctsDlg)));
    ASSERT_NE(accounts, nullptr);
    ClickRow(*accounts, 0);
    WhenShown<CAccountDtlDlg>([&](CAccountDtlDlg& account) {
        for (int step = 0; step < 10 && account.GetCurrentPanel() != kAcctInvestments; ++step)
            Request(account, kDetailNextMessage);
        EXPECT_EQ(account.GetCurrentPanel(), kAcctInvestments);
        WhenShown<CInvestImportDlg>([&](CInvestImportDlg& dialog) {
            opened.push_back("account");
            EXPECT_EQ(dialog.GetModel().GetAccount(), account.GetWorkingAccount());
            Request(dialog, kDetailCancelMessage);
        });
        ClickIn(account, CAccountDtlDlg::kImport);
        Request(account, kDetailCancelMessage);
    });
    ClickIn(*accounts, kRegEditButtonId);

    EXPECT_EQ(opened, (std::vector<std::string>{"loans", "investments", "living expenses", "account"}));
}

TEST_F(ProgramImportButtons, AHomesNewMortgageIsImportedOrDropped) {
    CPlanTemplateDoc* doc = OpenCouple();
    ASSERT_NE(doc, nullptr);
    auto* homes = dynamic_cast<CHomesDlg*>(GoTo(doc, RUNTIME_CLASS(CHomesDlg)));
    ASSERT_NE(homes, nullptr);
    CHome* house = doc->GetPlan().GetHomeList().GetSize() > 0 ? doc->GetPlan().GetHomeList().GetHome(0) : nullptr;
    ASSERT_NE(house, nullptr);

    // The mortgage field's question answered Yes, the renovation loan (the
    // fourth) chosen, Done in both.
    const auto editHome = [&](int field, bool done) {
        int imports = 0;
        ClickRow(*homes, 0);
        WhenShown<CHomeDtlDlg>([&, field, done](CHomeDtlDlg& home) {
            Request(home, kDetailNextMessage);
            EXPECT_EQ(home.GetCurrentPanel(), home_dlg::kOwned);
            WhenShown<CImportLoansDlg>([&, done](CImportLoansDlg& dialog) {
                ++imports;
                EXPECT_TRUE(dialog.GetModel().IsMortgageMode());
                Request(dialog, kDetailNextMessage);
                ClickIn(dialog, CImportLoansDlg::kGetMortgage);
                if (done) {
                    ClickListRow(::GetDlgItem(dialog.m_hWnd, CImportLoansDlg::kMortgageList), 3);
                    SavePicture(dialog.m_hWnd, "3166_program_mortgage");
                }
                Request(dialog, done ? kDetailDoneMessage : kDetailCancelMessage);
            });
            ClickIn(home, field);
            Request(home, kDetailDoneMessage);
        });
        ClickIn(*homes, kRegEditButtonId);
        EXPECT_EQ(imports, 1);
    };
    editHome(home_dlg::kMortgage, true);
    EXPECT_EQ(Shown(6213), 1) << "the question asked";
    CLoan* mortgage = house->GetFirstLoan();
    ASSERT_NE(mortgage, nullptr) << "kept, not deleted";
    EXPECT_EQ(mortgage->GetSourceName(), "Renovation Loan");
    EXPECT_EQ(mortgage->GetPaymentsPerYear(), 4);

    editHome(home_dlg::kSecondMortgage, false);
    EXPECT_EQ(Shown(6213), 2);
    EXPECT_EQ(house->GetSecondLoan(), nullptr) << "Cancel drops the new mortgage";
    EXPECT_EQ(house->GetFirstLoan(), mortgage);
}

}  // namespace program_import_buttons_test
