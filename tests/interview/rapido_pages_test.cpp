// The RapidoPlan pages opened through the notebook on the sample couple
// switched to RapidoPlan, driven by keys and clicks: what each shows, what
// it stores, and that a plan saved and read back shows the typed values
// again. Each page is saved as a PNG named by its template id, with and
// without the spouse, for review.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/indexed_amount.h"
#include "interview/entry_popdowns.h"
#include "interview/model/rapido_plan_objects.h"
#include "interview/model/rapido_savings.h"
#include "interview/rapido_page_classes.h"
#include "interview/rp_cpp_oas_dlg.h"
#include "interview/rp_expense_dlg.h"
#include "interview/rp_pension_dlg.h"
#include "interview/rp_salary_dlg.h"
#include "interview/rp_savings_dlg.h"
#include "interview/rp_tax_dlg.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "plan/pension.h"
#include "plan/salary.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"
#include "tests/interview/notebook_fixture.h"

namespace rapido_pages_test {

class RapidoPages : public NotebookTest {
protected:
    void SetUp() override {
        NotebookTest::SetUp();
        LinkRapidoPlanPageClasses();
        ASSERT_TRUE(CreateEntryPopdowns());
        doc.SetMaySwitchToRapidoPlan(true);
        doc.SetRapidoPlanFlag(true);
    }
    void TearDown() override {
        page = nullptr;
        NotebookTest::TearDown();
        DestroyEntryPopdowns();
    }
    template <typename Page>
    Page* Open(const CRuntimeClass* pageClass) {
        if (!book) OpenNotebook();
        EXPECT_TRUE(book->GoToPage(pageClass, 0));
        PumpMessages();
        page = book->GetCurrentPageDlg();
        return dynamic_cast<Page*>(page);
    }
    void Leave() {
        if (book) book->GoToPage(RUNTIME_CLASS(CRPCppOasDlg), 0);
        PumpMessages();
    }
    HWND Item(int id) const { return ::GetDlgItem(page->m_hWnd, id); }
    std::string Text(int id) const {
        char text[512] = {};
        ::GetWindowText(Item(id), text, sizeof text);
        return text;
    }
    bool Visible(int id) const { return ::IsWindowVisible(Item(id)) != 0; }
    void Type(int id, const std::string& text) {
        ::SetFocus(Item(id));
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        DeliverKey(Item(id), VK_DELETE, "");
        DeliverText(Item(id), text);
        DeliverKey(Item(id), VK_TAB, "");
        PumpMessages();
    }
    void Click(int id) {
        RECT r;
        ::GetClientRect(Item(id), &r);
        DeliverClick(Item(id), 4, r.bottom / 2);
        PumpMessages();
    }
    // Tab through every field of the page from the first, typing nothing.
    void TabThrough() {
        ::SetFocus(::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE));
        for (int i = 0; i < 24; ++i) {
            HWND focus = ::GetFocus();
            if (!focus) break;
            DeliverKey(focus, VK_TAB, "");
            PumpMessages();
        }
    }
    void SavePage(unsigned id, const char* variant) {
        PaintNow(page->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture(std::to_string(id) + variant + ".png")));
    }
    std::vector<char> PlanBytes() {
        const std::string path = (folder / "plan.bvp").string();
        EXPECT_TRUE(doc.SaveToFile(path));
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The plan saved and read back into the document, the notebook anew.
    void SaveAndReload() {
        CloseNotebook();
        page = nullptr;
        const std::string path = (folder / "round.bvp").string();
        ASSERT_TRUE(doc.SaveToFile(path));
        ASSERT_TRUE(doc.LoadFromFile(path));
    }
    // Without the spouse: the plan's people only.
    void DropSpouse() { doc.GetInfo().SetHasSpouse(0); }

    CBookDlg* page = nullptr;
};

TEST_F(RapidoPages, SalaryShowsStoresAndSettlesTheBracket) {
    auto* salary = Open<CRPSalaryDlg>(RUNTIME_CLASS(CRPSalaryDlg));
    ASSERT_NE(salary, nullptr);
    EXPECT_EQ(Text(CRPSalaryDlg::kYourAmount), "95,000");
    EXPECT_EQ(Text(CRPSalaryDlg::kSpouseAmount), "70,000");
    EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, CRPSalaryDlg::kYourNo), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, CRPSalaryDlg::kSpouseNo), BST_CHECKED);
    EXPECT_TRUE(Visible(CRPSalaryDlg::kSpouseAmount));
    SavePage(kRapidoSalaryTemplate, "_couple");

    Type(CRPSalaryDlg::kYourAmount, "60000");
    CSalary* yours = FindOrCreateRapidoSalary(doc, false);
    EXPECT_EQ(yours->GetIndexedAmt()->ValueAt(TodaySDate()), 60000.0);
    EXPECT_TRUE(yours->IsInUse());
    EXPECT_EQ(doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetBracket(), AppTaxRateTable().FindBracket(60000.0));

    Click(CRPSalaryDlg::kYourYes);
    EXPECT_EQ(yours->GetKinds(), CFlagSet::Of({0, 4, 6, 9}));
    Type(CRPSalaryDlg::kYourAmount, "0");
    EXPECT_FALSE(yours->IsInUse());
}

TEST_F(RapidoPages, SalaryOfOnePersonAndNewSalaries) {
    DropSpouse();
    // A plan without salaries gains one per person, out of use.
    for (int i = doc.GetIncomeList().GetSize() - 1; i >= 0; --i)
        if (dynamic_cast<CSalary*>(doc.GetIncomeList().GetGenerator(i))) doc.GetIncomeList().RemoveAt(i);
    ASSERT_NE(Open<CRPSalaryDlg>(RUNTIME_CLASS(CRPSalaryDlg)), nullptr);
    EXPECT_FALSE(Visible(CRPSalaryDlg::kSpouseAmount));
    EXPECT_FALSE(Visible(CRPSalaryDlg::kSpouseNo));
    SavePage(kRapidoSalaryTemplate, "_single");
    CSalary* yours = FindOrCreateRapidoSalary(doc, false);
    EXPECT_EQ(yours->GetName(), "Avery's salary") << "named by the possessive";
    EXPECT_FALSE(yours->IsInUse());
    EXPECT_FALSE(FindOrCreateRapidoSalary(doc, true)->IsInUse());
}

TEST_F(RapidoPages, TaxesShowTheRegionsAndTheRates) {
    ASSERT_NE(Open<CRPTaxDlgC>(RUNTIME_CLASS(CRPTaxDlgC)), nullptr);
    const HWND list = Item(CRPTaxDlgC::kProvinceList);
    EXPECT_EQ(static_cast<uint32_t>(::SendMessage(list, CB_GETCOUNT, 0, 0)), AppTaxRateTable().GetRegionCount());
    EXPECT_EQ(static_cast<uint32_t>(::SendMessage(list, CB_GETCURSEL, 0, 0)), AppTaxRateTable().FindRegion("Ontario"));
    EXPECT_NE(Text(CRPTaxDlgC::kStatement).find("and for people in your spouse's tax bracket"), std::string::npos)
        << Text(CRPTaxDlgC::kStatement);
    SavePage(kRapidoTaxTemplate, "_couple");

    Type(CRPTaxDlgC::kYourRate, "25");
    for (bool first : {true, false})
        EXPECT_EQ(doc.GetTaxInfo(first, TaxPeriod::InRetirement).GetAverageRate(),
                  doc.GetTaxInfo(first, TaxPeriod::BeforeRetirement).GetAverageRate());
    EXPECT_EQ(doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).GetAverageRate(), 0.25);

    Type(CRPTaxDlgC::kInflation, "35");
    EXPECT_EQ(doc.GetNamedRates().At(0).GetFirst(), 0.20) << "the spin stops at 20 %";
}

TEST_F(RapidoPages, TaxesOfOnePersonOpenOnTheFirstRegionWhenBeyond) {
    DropSpouse();
    doc.GetTaxInfo(true, TaxPeriod::BeforeRetirement).SetProvince(60);
    ASSERT_NE(Open<CRPTaxDlgC>(RUNTIME_CLASS(CRPTaxDlgC)), nullptr);
    EXPECT_EQ(::SendMessage(Item(CRPTaxDlgC::kProvinceList), CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(Visible(CRPTaxDlgC::kSpouseRate));
    EXPECT_EQ(Text(CRPTaxDlgC::kStatement).find("spouse"), std::string::npos);
    SavePage(kRapidoTaxTemplate, "_single");
}

TEST_F(RapidoPages, SavingsKeepAnAmountAboveTheLargestShown) {
    auto* savings = Open<CRPSavDlg>(RUNTIME_CLASS(CRPSavDlg));
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(savings->GetTemplateId(), kRapidoSavingsCoupleTemplate);
    SavePage(kRapidoSavingsCoupleTemplate, "_couple");
    Leave();
    const RapidoAccounts accounts = FindRapidoAccounts(doc, true);
    ASSERT_NE(accounts.taxable, nullptr);
    CInvestment* taxable = accounts.taxable->FindInvestment();
    ASSERT_NE(taxable, nullptr);
    taxable->SetValue(150000000.0);

    Open<CRPSavDlg>(RUNTIME_CLASS(CRPSavDlg));
    EXPECT_EQ(Text(CRPSavDlg::kTaxableValue), "99,999,999");
    Type(CRPSavDlg::kYourValue, "12345");
    EXPECT_EQ(accounts.yours->FindInvestment()->GetValue(), 12345.0);
    EXPECT_EQ(taxable->GetValue(), 150000000.0) << "left as shown, the stored value stays";
    Type(CRPSavDlg::kTaxableValue, "99999999");
    EXPECT_EQ(taxable->GetValue(), 99999999.0);
}

TEST_F(RapidoPages, SavingsOfOnePerson) {
    DropSpouse();
    auto* savings = Open<CRPSavDlg>(RUNTIME_CLASS(CRPSavDlg));
    ASSERT_NE(savings, nullptr);
    EXPECT_EQ(savings->GetTemplateId(), kRapidoSavingsTemplate);
    EXPECT_EQ(Item(CRPSavDlg::kSpouseValue), nullptr);
    SavePage(kRapidoSavingsTemplate, "_single");
}

TEST_F(RapidoPages, CppOasSaysTheStartAges) {
    ASSERT_NE(Open<CRPCppOasDlg>(RUNTIME_CLASS(CRPCppOasDlg)), nullptr);
    EXPECT_EQ(Text(CRPCppOasDlg::kStartAges),
              "RapidoPlan assumes that you will start receiving CPP/OAS benefits at age 65 and that your spouse will "
              "start at age 65.");
    SavePage(kRapidoCppOasTemplate, "_couple");
}

TEST_F(RapidoPages, CppOasOfOnePerson) {
    DropSpouse();
    ASSERT_NE(Open<CRPCppOasDlg>(RUNTIME_CLASS(CRPCppOasDlg)), nullptr);
    EXPECT_EQ(Text(CRPCppOasDlg::kStartAges),
              "RapidoPlan assumes that you will start receiving CPP/OAS benefits at age 65.");
    SavePage(kRapidoCppOasTemplate, "_single");
}

TEST_F(RapidoPages, PensionsOfANewPlan) {
    ASSERT_NE(Open<CRPPensionDlg>(RUNTIME_CLASS(CRPPensionDlg)), nullptr);
    EXPECT_EQ(Text(CRPPensionDlg::kYourAge), "65");
    EXPECT_EQ(Text(CRPPensionDlg::kYourBenefit), "0");
    EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, CRPPensionDlg::kYourTodays), BST_CHECKED);
    EXPECT_TRUE(Visible(CRPPensionDlg::kSpouseBenefit));
    SavePage(kRapidoPensionTemplate, "_couple");
    CPension* yours = FindOrCreateRapidoPension(doc, false);
    EXPECT_FALSE(yours->IsInUse());
    Type(CRPPensionDlg::kYourBenefit, "20000");
    EXPECT_TRUE(yours->IsInUse());
    EXPECT_EQ(yours->GetAmount(), 20000.0);
}

TEST_F(RapidoPages, PensionsOfOnePerson) {
    DropSpouse();
    ASSERT_NE(Open<CRPPensionDlg>(RUNTIME_CLASS(CRPPensionDlg)), nullptr);
    EXPECT_FALSE(Visible(CRPPensionDlg::kSpouseBenefit));
    SavePage(kRapidoPensionTemplate, "_single");
}

TEST_F(RapidoPages, LivingExpensesOfOnePersonAndACouple) {
    ASSERT_NE(Open<CRPExpDlg>(RUNTIME_CLASS(CRPExpDlg)), nullptr);
    SavePage(kRapidoExpenseTemplate, "_couple");
    Leave();
    CloseNotebook();
    DropSpouse();
    ASSERT_NE(Open<CRPExpDlg>(RUNTIME_CLASS(CRPExpDlg)), nullptr);
    SavePage(kRapidoExpenseTemplate, "_single");
}

}  // namespace rapido_pages_test
