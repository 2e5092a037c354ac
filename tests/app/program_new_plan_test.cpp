// A new plan as a household makes it: the front cover opened, Next through
// the Introduction to Choosing a Plan, a RapidoPlan or a Full Plan chosen,
// then Next page by page. The Spouse page's question comes before any page
// beyond the people; answering No there leaves no spouse figure in the
// projection mox-project makes of the saved file; a salary entered on the
// Salaries page is taxed at its own bracket though the Income Taxes page was
// never opened, and a retired couple at the bracket of their pensions, CPP
// and OAS whether the page was opened or not, before the pensions were
// typed or after them, and again once a pension changes in the reopened
// plan.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/moxdoc.h"
#include "interview/book_bar.h"
#include "interview/book_wnd.h"
#include "interview/detail_bar.h"
#include "interview/fo_reg_dlg.h"
#include "interview/mox_view.h"
#include "interview/rp_pension_dlg.h"
#include "interview/rp_tax_dlg.h"
#include "pages/choose_plan_page.h"
#include "pages/cover_pages.h"
#include "pages/salaries_page.h"
#include "pages/salary_detail_dlg.h"
#include "pages/spouse_info_page.h"
#include "pages/taxes_after_page.h"
#include "pages/taxes_page.h"
#include "plan/info.h"
#include "plan/pension.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "results/results_dlg.h"
#include "shell/main_frame.h"
#include "shell/plan_template_doc.h"
#include "tax/cpp_benefits.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"
#include "tests/app/program_fixture.h"
#include "tests/support/csv_table.h"

namespace program_new_plan_test {

// The notebook's sections by tab: the cover, the Introduction, the people.
constexpr int kPersonalTab = 2;
// The projection's columns of the spouse: taxable income, OAS, income tax,
// CPP and EI, then the second of each pair of RRSP and pension columns.
constexpr size_t kSpouseColumns[] = {13, 14, 15, 16, 17, 19, 21, 23, 25};
constexpr size_t kSpouseOasColumn = 14;
constexpr size_t kTaxableIncomeSelf = 8;
constexpr size_t kIncomeTaxSelf = 10;
constexpr size_t kTaxableIncomeSpouse = 13;
constexpr size_t kIncomeTaxSpouse = 15;

class ProgramNewPlan : public ProgramTest {
protected:
    CBookWnd* Book() { return NotebookView(Plans()[0])->GetBookWnd(); }
    CMoxDoc& Plan() { return Plans()[0]->GetPlan(); }
    static void Click(HWND button) {
        ASSERT_NE(button, nullptr);
        DeliverClick(button, 4, 4);
        PumpMessages();
    }
    void ClickOnPage(int id) { Click(::GetDlgItem(Book()->GetCurrentPageDlg()->m_hWnd, id)); }
    void Next() { ClickOnPage(kBookNextId); }

    // The front cover opened, Next to Choosing a Plan and the plan chosen
    // with its radio button.
    void ChoosePlan(int radio) {
        ASSERT_TRUE(Start());
        ChooseOnTheCover(radio);
    }
    void ChooseOnTheCover(int radio) {
        auto* cover = dynamic_cast<CCoverFrontDlg*>(Book()->GetCurrentWindow());
        ASSERT_NE(cover, nullptr) << "a new plan opens on the front cover";
        Click(::GetDlgItem(cover->m_hWnd, kOpenButtonId));
        for (int next = 0; next < 2; ++next) Next();
        ASSERT_NE(dynamic_cast<CIntroChoosePlanDlg*>(Book()->GetCurrentPageDlg()), nullptr);
        ClickOnPage(radio);
    }

    // Next until the Spouse page shows; fails when a page of a later
    // section comes first.
    void NextToTheSpousePage() {
        for (int step = 0; step < 12; ++step) {
            Next();
            CBookDlg* page = Book()->GetCurrentPageDlg();
            ASSERT_NE(page, nullptr);
            if (dynamic_cast<CSpsInfoDlg*>(page) != nullptr) return;
            ASSERT_LE(Book()->GetCurrentTab(), kPersonalTab)
                << "page " << page->GetTemplateId() << " shows before the household said whether there is a spouse";
        }
        FAIL() << "Next never reached the Spouse page";
    }

    CsvTable Project(const std::string& path) { return ParseCsv(ProjectText(path)); }

    // Adds a salary from the Salaries page's New button, its detail dialog
    // typed into and Done.
    void AddSalary(const std::string& gross) {
        ASSERT_TRUE(Book()->GoToPage(RUNTIME_CLASS(CJobsDlg), 0));
        bool ran = false;
        ScheduleInput(10, [&] {
            PumpMessages();
            HWND dialog = ::GetActiveWindow();
            ASSERT_NE(dynamic_cast<CSalaryDtlDlg*>(CWnd::FromHandlePermanent(dialog)), nullptr);
            ran = true;
            TypeInto(::GetDlgItem(dialog, CSalaryDtlDlg::kGross), gross);
            PostAndPump(dialog, kDetailDoneMessage);
        });
        ClickOnPage(kRegNewButtonId);
        PumpMessages();
        EXPECT_TRUE(ran);
    }

    void AnswerNoToTheSpouse(int radio, const std::string& file);

    // Born 1958 and 1959, both retired at 60: retired today.
    void MakeRetiredCouple() {
        CInfo& people = Plan().GetInfo();
        people.SetYourBirthDate("3/1958");
        people.SetSpouseBirthDate("6/1959");
        people.SetYourRetireAge(60);
        people.SetSpouseRetireAge(60);
    }
    // The notebook's page of the class, shown as Go To shows it.
    template <typename Page>
    Page* GoTo(const CRuntimeClass* page) {
        EXPECT_TRUE(Book()->GoToPage(page, 0));
        PumpMessages();
        return dynamic_cast<Page*>(Book()->GetCurrentPageDlg());
    }
    // Types the text into the field of the page shown and leaves it with Tab.
    void TypeOnPage(int id, const std::string& text) {
        ASSERT_NE(::GetDlgItem(Book()->GetCurrentPageDlg()->m_hWnd, id), nullptr);
        Enter(*Book()->GetCurrentPageDlg(), id, text);
    }
    // The region chosen on the RapidoPlan's Taxes and Inflation page with
    // the arrow keys, as a user steps through the list.
    void ChooseProvince(const std::string& region) {
        ASSERT_NE(GoTo<CRPTaxDlgC>(RUNTIME_CLASS(CRPTaxDlgC)), nullptr);
        const HWND list = ::GetDlgItem(Book()->GetCurrentPageDlg()->m_hWnd, CRPTaxDlgC::kProvinceList);
        ::SetFocus(list);
        PumpMessages();
        const auto wanted = static_cast<LRESULT>(AppTaxRateTable().FindRegion(region));
        for (int step = 0; step < 60 && ::SendMessage(list, CB_GETCURSEL, 0, 0) != wanted; ++step) {
            DeliverKey(list, ::SendMessage(list, CB_GETCURSEL, 0, 0) < wanted ? VK_DOWN : VK_UP, "");
            PumpMessages();
        }
        ASSERT_EQ(::SendMessage(list, CB_GETCURSEL, 0, 0), wanted);
    }
    // Each person's pension in today's dollars from 65 typed on the
    // RapidoPlan's pension page.
    void TypePensions(const std::string& yours, const std::string& spouses) {
        ASSERT_NE(GoTo<CRPPensionDlg>(RUNTIME_CLASS(CRPPensionDlg)), nullptr);
        TypeOnPage(CRPPensionDlg::kYourAge, "65");
        TypeOnPage(CRPPensionDlg::kYourBenefit, yours);
        TypeOnPage(CRPPensionDlg::kSpouseAge, "65");
        TypeOnPage(CRPPensionDlg::kSpouseBenefit, spouses);
    }
    // The plan shown closed, then File > New, its disclaimer accepted: a new
    // plan on its front cover.
    void NewPlanInstead() {
        Plans()[0]->OnCloseDocument();
        EndDialogWhenShown();
        app->OnFileNew();
        PumpMessages();
        ASSERT_EQ(Plans().size(), 1u);
    }
    // On the new plan shown, a RapidoPlan of the retired couple in Nova
    // Scotia with pensions of 42,000 and 20,000, the Taxes and Inflation page
    // visited before the pension page (the notebook's order) or after it;
    // between them the Results page looked at, which recalculates the plan
    // at the idle pause; saved under the name. The plan's path.
    std::string EnterRetiredCouple(bool taxesFirst, const std::string& name) {
        ChooseOnTheCover(kRapidoPlanRadioId);
        MakeRetiredCouple();
        if (taxesFirst) ChooseProvince(kProvince);
        TypePensions("42000", "20000");
        EXPECT_NE(ShowPage(*Plans()[0], RUNTIME_CLASS(CResultsDlg)), nullptr);
        PumpMessagesFor(50);
        if (!taxesFirst) {
            ChooseProvince(kProvince);
            SavePicture(Book()->GetCurrentPageDlg()->m_hWnd, "rapido_taxes_retired_couple");
        }
        return SaveAs(name);
    }

    static constexpr const char* kProvince = "Nova Scotia";
};

// The income tax over the taxable income of the first year of the
// projection, a whole year of what the person has today.
double FirstYearRate(const CsvTable& table, size_t taxableColumn, size_t taxColumn) {
    if (table.size() < 2) return 0.0;
    return CsvAmount(table[1][taxColumn]) / CsvAmount(table[1][taxableColumn]);
}

// Each person is taxed at the table's rate, in the region, of the bracket
// of the person's taxable income, the income of a retired person above the
// lowest brackets and the new plan's bracket.
void ExpectTaxedAtTheirBrackets(const CsvTable& table, uint32_t region) {
    ASSERT_GT(table.size(), 2u);
    for (const auto& [taxableColumn, taxColumn] :
         {std::pair{kTaxableIncomeSelf, kIncomeTaxSelf}, std::pair{kTaxableIncomeSpouse, kIncomeTaxSpouse}}) {
        SCOPED_TRACE(table[0][taxableColumn]);
        const double taxable = CsvAmount(table[1][taxableColumn]);
        ASSERT_GT(taxable, 40000.0) << "a pension, CPP and OAS";
        const uint32_t bracket = AppTaxRateTable().FindBracket(taxable);
        ASSERT_GT(bracket, CTaxInfo::kNewPlanBracket);
        const double rate = AppTaxRateTable().GetAverageRatePercent(region, bracket).Get() / 100.0;
        EXPECT_NEAR(FirstYearRate(table, taxableColumn, taxColumn), rate, 0.0005);
    }
}

// Every row of the table reads 0.00 in the spouse's columns.
void ExpectNoSpouseFigure(const CsvTable& table) {
    ASSERT_GT(table.size(), 2u);
    for (size_t row = 1; row < table.size(); ++row)
        for (size_t column : kSpouseColumns)
            EXPECT_EQ(table[row][column], "0.00") << table[0][column] << " in " << table[row][0];
}

bool AnySpouseOas(const CsvTable& table) {
    for (size_t row = 1; row < table.size(); ++row)
        if (table[row][kSpouseOasColumn] != "0.00") return true;
    return false;
}

// The walk of either plan: the default spouse's OAS in the projection of
// the plan saved as it starts, none once the household answered No.
void ProgramNewPlan::AnswerNoToTheSpouse(int radio, const std::string& file) {
    ChoosePlan(radio);
    EXPECT_EQ(Plan().IsRapidoPlan(), radio == kRapidoPlanRadioId);
    ASSERT_TRUE(Plan().GetInfo().HasSpouse()) << "a new plan holds a default spouse";
    EXPECT_TRUE(AnySpouseOas(Project(SaveAs("default_" + file))))
        << "the default spouse draws OAS: the check below means something";

    NextToTheSpousePage();
    SavePicture(Book()->GetCurrentPageDlg()->m_hWnd, "spouse_question_" + file.substr(0, file.find('.')));
    ClickOnPage(kSpouseExcludedId);
    Next();
    EXPECT_FALSE(Plan().GetInfo().HasSpouse());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    ExpectNoSpouseFigure(Project(SaveAs(file)));
}

TEST_F(ProgramNewPlan, ARapidoPlanAsksAboutTheSpouseFirstAndNoLeavesNoSpouseFigure) {
    AnswerNoToTheSpouse(kRapidoPlanRadioId, "Rapido.bvp");
}

TEST_F(ProgramNewPlan, AFullPlanAsksAboutTheSpouseFirstAndNoLeavesNoSpouseFigure) {
    AnswerNoToTheSpouse(kFullPlanRadioId, "Full.bvp");
}

// Each page shown takes the focus: Alt+X (Next) works on it before any click,
// on the Introduction's pages and on the RapidoPlan's.
TEST_F(ProgramNewPlan, EveryPageTakesTheFocusSoItsKeysWorkBeforeAClick) {
    ASSERT_TRUE(Start());
    const HWND frame = app->GetMainFrame()->m_hWnd;
    auto* cover = dynamic_cast<CCoverFrontDlg*>(Book()->GetCurrentWindow());
    ASSERT_NE(cover, nullptr);
    Click(::GetDlgItem(cover->m_hWnd, kOpenButtonId));
    const auto focusOnPage = [&] {
        CBookDlg* page = Book()->GetCurrentPageDlg();
        const HWND focus = ::GetFocus();
        return page && (focus == page->m_hWnd || ::IsChild(page->m_hWnd, focus));
    };
    std::vector<UINT> pages{Book()->GetCurrentPageDlg()->GetTemplateId()};
    const auto altX = [&] {
        DeliverKey(frame, 'X', "", MK_ALT);
        PumpMessages();
        CBookDlg* page = Book()->GetCurrentPageDlg();
        if (!page || page->GetTemplateId() == pages.back()) return false;
        pages.push_back(page->GetTemplateId());
        return true;
    };
    for (int step = 0; step < 2; ++step) {
        EXPECT_TRUE(focusOnPage()) << "page " << pages.back();
        ASSERT_TRUE(altX()) << "page " << pages.back();
    }
    ASSERT_NE(dynamic_cast<CIntroChoosePlanDlg*>(Book()->GetCurrentPageDlg()), nullptr);
    ClickOnPage(kRapidoPlanRadioId);
    // About you, the spouse, the salaries, the taxes.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(altX()) << "page " << pages.back();
        EXPECT_TRUE(focusOnPage()) << "page " << pages.back();
    }
    EXPECT_TRUE(boxes.empty());
}

// Neither the Income Taxes page nor the CPP page was opened: the income tax
// follows the person's income (each year at its own bracket, not at the new
// plan's), and the rough CPP estimate takes the salary's share of the YMPE
// (50,000 of 74,600), not the whole of it.
TEST_F(ProgramNewPlan, ASalaryOfANewFullPlanSetsItsTaxRateAndCppShareUnopened) {
    ChoosePlan(kFullPlanRadioId);
    NextToTheSpousePage();
    ClickOnPage(kSpouseExcludedId);
    Next();
    AddSalary("50000");
    const CsvTable table = Project(SaveAs("Salary.bvp"));
    ASSERT_GT(table.size(), 2u);
    const std::vector<std::string>& year = table[2];  // 2027, a whole year of salary
    const double taxable = CsvAmount(year[kTaxableIncomeSelf]);
    ASSERT_GE(taxable, 50000.0) << "the salary reached the projection";
    // The year's own taxable income (73,532.52 with what a new plan holds
    // besides the salary), in today's dollars, lies in the table's bracket
    // of 70,000 to 80,000: 18 % in the first region, the rate nobody chose.
    EXPECT_NEAR(CsvAmount(year[kIncomeTaxSelf]) / taxable, 0.18, 0.0005);
    EXPECT_TRUE(Plan().GetTaxInfo(true, TaxPeriod::BeforeRetirement).FollowsIncomes()) << "no page chose it";
    const CCppBenefits* cpp = Plan().GetCppBenefitsSelf();
    ASSERT_NE(cpp, nullptr);
    EXPECT_NEAR(cpp->GetEarningsPercent().Value(), 0.670241, 1e-6);
}

// A retired couple's new plan (born 1958 and 1959, retired at 60, pensions
// of 30,000 and 20,000 besides their CPP and OAS, no salary): the projection
// of the plan saved before the Income Taxes page was ever opened and after a
// visit of it are the same to the byte, the visit leaves nothing to save, and
// each person is taxed at the table's rate of the bracket of that income (the
// first year is a whole year: its taxable income is today's twelve months).
TEST_F(ProgramNewPlan, ARetiredCouplesTaxesDoNotDependOnOpeningTheIncomeTaxesPage) {
    ChoosePlan(kFullPlanRadioId);
    MakeRetiredCouple();
    CPensionA& pensions = Plan().GetObjectLists().pensions;
    for (int i = 0; i < pensions.GetSize(); ++i) {
        CPension* pension = pensions.GetPension(i);
        pension->SetStartAge(60);
        pension->SetAmount(IsFirstPersonOwner(pension->GetKinds()) ? 30000.0 : 20000.0);
        pension->SetInUse(1);
    }
    PumpMessages();
    const std::string unopened = ProjectText(SaveAs("Retired.bvp"));

    ASSERT_TRUE(Book()->GoToPage(RUNTIME_CLASS(CTaxesDlgCan), 0));
    PumpMessages();
    ASSERT_NE(dynamic_cast<CTaxesDlgCan*>(Book()->GetCurrentPageDlg()), nullptr);
    SavePicture(Book()->GetCurrentPageDlg()->m_hWnd, "taxes_page_retired_couple");
    ASSERT_TRUE(Book()->GoToPage(RUNTIME_CLASS(CTaxesP3Dlg), 0));
    PumpMessages();
    EXPECT_FALSE(Plan().GetChanges().GetModified()) << "the page only looked: nothing to save";
    const std::string visited = ProjectText(SaveAs("Retired visited.bvp"));
    EXPECT_EQ(visited, unopened);

    ExpectTaxedAtTheirBrackets(ParseCsv(visited), 0);
}

// A retired couple's new RapidoPlan in Nova Scotia: the province chosen on
// the Taxes and Inflation page before the pensions are typed (the notebook's
// order) or after them gives the same projection, each person taxed in
// retirement at the bracket of the couple's incomes. Reopened, the first
// pension raised from 42,000 to 90,000 raises that person's rate; a rate
// typed on the Taxes and Inflation page stays whatever the pension.
TEST_F(ProgramNewPlan, ARetiredCouplesRatesFollowTheirPensionsInEitherOrderAndAfterASave) {
    ASSERT_TRUE(Start());
    const uint32_t region = AppTaxRateTable().FindRegion(kProvince);
    const std::string taxesFirst = EnterRetiredCouple(true, "Taxes first.bvp");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(NewPlanInstead());
    const std::string pensionsFirst = EnterRetiredCouple(false, "Pensions first.bvp");
    ASSERT_FALSE(HasFatalFailure());
    const std::string entered = ProjectText(taxesFirst);
    EXPECT_EQ(entered, ProjectText(pensionsFirst));
    const CsvTable before = ParseCsv(entered);
    ExpectTaxedAtTheirBrackets(before, region);

    Plans()[0]->OnCloseDocument();
    ASSERT_NE(app->OpenDocumentFile(taxesFirst), nullptr);
    PumpMessages();
    ASSERT_EQ(Plans().size(), 1u);
    TypePensions("90000", "20000");
    const CsvTable raised = ParseCsv(ProjectText(SaveAs("Raised.bvp")));
    ExpectTaxedAtTheirBrackets(raised, region);
    EXPECT_GT(FirstYearRate(raised, kTaxableIncomeSelf, kIncomeTaxSelf),
              FirstYearRate(before, kTaxableIncomeSelf, kIncomeTaxSelf) + 0.02);

    ASSERT_NE(GoTo<CRPTaxDlgC>(RUNTIME_CLASS(CRPTaxDlgC)), nullptr);
    TypeOnPage(CRPTaxDlgC::kYourRate, "25");
    TypePensions("42000", "20000");
    const CsvTable typed = ParseCsv(ProjectText(SaveAs("Typed.bvp")));
    ASSERT_GT(typed.size(), 2u);
    EXPECT_NEAR(FirstYearRate(typed, kTaxableIncomeSelf, kIncomeTaxSelf), 0.25, 0.0005);
    EXPECT_EQ(typed[1][kIncomeTaxSpouse], before[1][kIncomeTaxSpouse]) << "the spouse's rate still follows";
}

}  // namespace program_new_plan_test
