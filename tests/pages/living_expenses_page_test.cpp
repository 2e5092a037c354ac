// The living expenses page in the notebook. Rough estimates on a new plan
// of the couple (the sample couple itself has no rough estimates): the
// summary of this year's effects, the estimate on its own line while the
// amounts show the plan's 0 and a visit stores nothing, a
// negative estimate, an amount above what a field shows kept. Itemized on
// the sample couple: the averages and their years, deleting and committing
// rows, switching to rough with its question, the import button offered
// with the finance program. Both panels saved for review; a round trip
// through a saved plan.

#include "pages/living_expenses_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/effect_selector.h"
#include "core/format_amount.h"
#include "core/kind_sets.h"
#include "interview/entry_popdowns.h"
#include "interview/model/living_estimate.h"
#include "pages/page_common.h"
#include "plan/expense.h"
#include "plan/info.h"
#include "plan/loan.h"
#include "sample/sample_households.h"
#include "tests/interview/model/new_couple_plan.h"
#include "tests/pages/register_page_fixture.h"
#include "tests/shell/model/fake_outside_settings.h"

namespace living_expenses_page_test {

class LivingExpensesPage : public RegisterPageTest {
protected:
    void SetUp() override {
        RegisterPageTest::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
    }
    void TearDown() override {
        page = nullptr;
        RegisterPageTest::TearDown();
        DestroyEntryPopdowns();
    }
    CFORegDlg* Register() override { return page; }
    CLivingExpDlg* OpenPage() {
        page = static_cast<CLivingExpDlg*>(Open(RUNTIME_CLASS(CLivingExpDlg), 0));
        return page;
    }
    // A new plan of the couple in rough mode, both amounts 0.
    void MakeNewPlan() {
        MakeNewCouplePlan(doc);
        doc.SelectLivingExpenseMode(true);
    }
    CExpense* AddItem(const std::string& name, CSDate start, CSDate end, double amount) {
        auto item = std::make_unique<CExpense>(name, EffKindsLivingExpenses(), start, end, nullptr, nullptr, amount);
        CExpense* added = item.get();
        doc.GetExpenseArray().Add(std::move(item));
        return added;
    }
    CCell Before() const { return LivingAmountToday(doc.GetLivingExpenses()); }
    CCell After() const { return LivingAmountToday(doc.GetLivingExpensesAfter()); }
    // The effects of the kinds over the twelve months from today's.
    CCell ThisYear(CEffectA& list, const CFlagSet& kinds) {
        return SumNextTwelveMonths(list, kinds, TodaySDate(), nullptr);
    }
    // The sample family (today January 2026) in place of the couple, in
    // rough mode, its notebook anew.
    void UseRoughSampleFamily() {
        UseSampleFamily([](CMoxDoc& plan) { plan.SelectLivingExpenseMode(true); });
    }
    double Figure(int id) const {
        std::string digits;
        for (char c : Text(id))
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? 0.0 : std::stod(digits);
    }
    static std::string Money(double amount) { return FormatAmount(amount, 0, true, false); }
    int Year(int event) const { return CSDate::MakeSymbolic(event).Resolve(&doc.GetEventDates()).GetYear(); }

    void SavePage(const std::string& name) {
        PaintNow(page->m_hWnd);
        EXPECT_TRUE(SaveWindowPng(page->m_hWnd, Picture(name)));
    }
    // How many pixels of the page's picture inside the control are the colour.
    int CountIn(int id, COLORREF colour) {
        return CountPixels(page->m_hWnd, RectInWindow(page->m_hWnd, Item(id)), colour);
    }
    int Area(int id) {
        RECT r{};
        ::GetWindowRect(Item(id), &r);
        return (r.right - r.left) * (r.bottom - r.top);
    }

    CLivingExpDlg* page = nullptr;
};

TEST_F(LivingExpensesPage, RoughSummaryIsThisYearsEffectsAndTheAmountsShowThePlans) {
    MakeNewPlan();
    ASSERT_EQ(Before(), 0.0);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_TRUE(page->IsRough());
    EXPECT_TRUE(Checked(CLivingExpDlg::kRoughRadio));

    const CCell income = ThisYear(doc.GetEffectList(EffectList::Inflows), CFlagSet::Of({0, 8, 9, 12, 14, 19, 30, 31}));
    const CCell taxes = ThisYear(doc.GetEffectList(EffectList::Outflows), CFlagSet::Of({1, 36, 44, 45, 46, 47}));
    const CCell savings = ThisYear(doc.GetEffectList(EffectList::Outflows), CFlagSet::Of({1, 9, 10, 17, 32}));
    const CCell payments =
        ThisYear(doc.GetEffectList(EffectList::Outflows), CFlagSet::Of({1, 20, 21, 22, 33, 51, 52, 16, 12, 14}));
    const double estimate = (income - taxes - savings - payments).Get();
    EXPECT_GT(income.Get(), 150000.0) << "the two salaries";
    EXPECT_GT(taxes.Get(), 0.0);
    EXPECT_EQ(Text(CLivingExpDlg::kIncome), "$" + Money(income.Get()));
    EXPECT_EQ(Text(CLivingExpDlg::kTaxes), "-$" + Money(taxes.Get()));
    EXPECT_EQ(Text(CLivingExpDlg::kSavings), "-$" + Money(savings.Get()));
    EXPECT_EQ(Text(CLivingExpDlg::kPayments), "-$" + Money(payments.Get()));
    ASSERT_GT(estimate, 0.0);
    EXPECT_EQ(Text(CLivingExpDlg::kEstimate), "$" + Money(estimate));

    EXPECT_EQ(Text(CLivingExpDlg::kRoughBefore), "0") << "the plan's 0, not the estimate as if entered";
    EXPECT_EQ(Text(CLivingExpDlg::kRoughAfter), "0");
    doc.GetChanges().SetModified(false);
    // Into each amount and out again without typing.
    for (int id : {CLivingExpDlg::kRoughBefore, CLivingExpDlg::kRoughAfter}) {
        ::SetFocus(Item(id));
        Key(VK_TAB);
    }
    LeavePage();
    EXPECT_EQ(Before(), 0.0) << "a visit stores no estimate";
    EXPECT_EQ(After(), 0.0);
    EXPECT_FALSE(doc.GetChanges().GetModified()) << "the page only looked";

    // An amount typed is stored; the other field's estimate still is not.
    ASSERT_NE(OpenPage(), nullptr);
    ::SetFocus(Item(CLivingExpDlg::kRoughBefore));
    ::SendMessage(Item(CLivingExpDlg::kRoughBefore), EM_SETSEL, 0, -1);
    DeliverKey(Item(CLivingExpDlg::kRoughBefore), VK_DELETE, "");
    DeliverText(Item(CLivingExpDlg::kRoughBefore), "60000");
    PumpMessages();
    LeavePage();
    EXPECT_EQ(Before(), 60000.0);
    EXPECT_EQ(After(), 0.0);

    doc.GetLivingExpenses()->SetLinkedAmount(5000.0);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(Before(), 5000.0) << "an amount given is kept";
    EXPECT_EQ(Text(CLivingExpDlg::kRoughBefore), "5,000");
    EXPECT_EQ(Text(CLivingExpDlg::kRoughAfter), "0");
}

// The family: its mortgage and loans are among the payments (the loans' own
// payments a year), in January as in December, when the loans' payments and
// the contributions of the projection start next January; Priya's
// employer's match and profit sharing are neither income nor the
// household's saving.
TEST_F(LivingExpensesPage, TheFamilysLoansCountAndTheEmployersDepositsDoNot) {
    for (const int month : {1, 12}) {
        SCOPED_TRACE(month == 1 ? "January" : "December");
        ScopedFixedTime today{LocalTime{2026, month, 16}};
        UseRoughSampleFamily();
        ASSERT_NE(OpenPage(), nullptr);
        SavePage("8053_family_" + std::to_string(month) + ".png");
        double loanPayments = 0;
        CLoanA& loans = doc.GetLoanList();
        for (int i = 0; i < loans.GetSize(); ++i) {
            const CLoan* loan = loans.GetLoan(i);
            if (loan && loan->IsInUse()) loanPayments += loan->GetPayment().Get() * loan->GetPaymentsPerYear();
        }
        EXPECT_GT(loanPayments, 39000.0) << "the mortgage and the loans";
        EXPECT_GE(Figure(CLivingExpDlg::kPayments), std::floor(loanPayments));

        const double employers = ThisYear(doc.GetEffectList(EffectList::Outflows), CFlagSet::Of({1, 18, 19, 34})).Get();
        const double deposits =
            ThisYear(doc.GetEffectList(EffectList::Outflows), CFlagSet::Of({1, 9, 10, 17, 18, 19, 32, 34})).Get();
        EXPECT_GT(employers, 0.0) << "the family's employer pays in";
        EXPECT_GT(Figure(CLivingExpDlg::kSavings), 0.0) << "the RRSP contributions, which also start next January";
        EXPECT_NEAR(Figure(CLivingExpDlg::kSavings), deposits - employers, 1.0);
        LeavePage();
    }
}

// A retired couple: the taxes of the pensions, CPP and OAS are subtracted,
// so those incomes are counted.
TEST_F(LivingExpensesPage, ARetiredCouplesBenefitsAreIncome) {
    MakeNewPlan();
    CInfo& people = doc.GetInfo();
    people.SetYourBirthDate("1/1/1955");
    people.SetSpouseBirthDate("1/1/1957");
    people.SetYourRetireAge(60);
    people.SetSpouseRetireAge(60);
    ASSERT_NE(OpenPage(), nullptr);
    SavePage("8053_retired.png");
    const double benefits = ThisYear(doc.GetEffectList(EffectList::Inflows), CFlagSet::Of({0, 12, 30, 31})).Get();
    ASSERT_GT(benefits, 20000.0) << "CPP and OAS of both";
    EXPECT_GT(ThisYear(doc.GetEffectList(EffectList::Outflows), CFlagSet::Of({1, 36})).Get(), 0.0) << "taxed";
    EXPECT_NEAR(Figure(CLivingExpDlg::kIncome), benefits, 1.0);
    EXPECT_EQ(Text(CLivingExpDlg::kEstimate).substr(0, 1), "$") << "not the taxes alone";
}

TEST_F(LivingExpensesPage, PaymentsAboveIncomeShowTheEstimateNegativeAndFillNothing) {
    MakeNewPlan();
    auto payment = std::make_unique<CExpense>("Boat", CFlagSet::Of({1, 12}), CSDate(2026, 1), CSDate(2040, 12), nullptr,
                                              nullptr, 10000000.0);
    doc.GetExpenseArray().Add(std::move(payment));
    ASSERT_NE(OpenPage(), nullptr);
    const std::string shown = Text(CLivingExpDlg::kEstimate);
    ASSERT_EQ(shown.substr(0, 2), "-$");
    EXPECT_NE(shown.find(','), std::string::npos) << shown;
    EXPECT_EQ(shown.find("-", 1), std::string::npos) << "the absolute value after the sign";
    EXPECT_EQ(Before(), 0.0);
    EXPECT_EQ(After(), 0.0);
}

TEST_F(LivingExpensesPage, AnAmountAboveTheLargestShownSurvivesTheOtherFieldsCommit) {
    MakeNewPlan();
    doc.GetLivingExpenses()->SetLinkedAmount(123456789.0);
    doc.GetLivingExpensesAfter()->SetLinkedAmount(30000.0);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_EQ(Text(CLivingExpDlg::kRoughBefore), "99,999,999");
    Enter(CLivingExpDlg::kRoughAfter, "40000");
    LeavePage();
    EXPECT_EQ(After(), 40000.0);
    EXPECT_EQ(Before(), 123456789.0) << "the field left as shown keeps the stored amount";

    ASSERT_NE(OpenPage(), nullptr);
    Enter(CLivingExpDlg::kRoughBefore, "70000");
    LeavePage();
    EXPECT_EQ(Before(), 70000.0) << "a typed amount is stored";
}

TEST_F(LivingExpensesPage, ItemsCountFromThisYearToThePlansLastYearSplitAtRetirement) {
    // The couple's own items out of the way: no amount counts nothing.
    for (int i = 0; i < doc.GetExpenseArray().GetSize(); ++i) {
        auto* expense = dynamic_cast<CExpense*>(doc.GetExpenseArray().GetAt(i));
        if (expense && expense->IsLivingExpense()) expense->SetLinkedAmount(0.0);
    }
    const int retire = Year(14);
    const int last = Year(13);
    ASSERT_GT(last, retire);
    ASSERT_GT(retire, 2026);
    AddItem("Long", CSDate(2010, 1), CSDate(2300, 12), 12000.0);
    AddItem("Working years", CSDate(2010, 1), CSDate(retire - 1, 12), 6000.0);
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_FALSE(page->IsRough());
    EXPECT_TRUE(Checked(CLivingExpDlg::kItemizedRadio));
    EXPECT_EQ(page->GetAverageBefore(), 18000.0);
    EXPECT_EQ(page->GetAverageAfter(), 12000.0);
    EXPECT_EQ(Text(CLivingExpDlg::kAverageBefore), "$18,000");

    // Deleting a row: at once.
    ClickRow(FindRow("Working years"));
    Click(kRegDeleteButtonId);
    EXPECT_EQ(page->GetAverageBefore(), 12000.0);
    EXPECT_EQ(Text(CLivingExpDlg::kAverageBefore), "$12,000");

    boxes.clear();
    // Committing a row: at once. "Long" for the years after retirement only
    // (a date after the plan is refused when typed).
    ClickRow(FindRow("Long"));
    TypeIn(2, std::to_string(retire));
    TypeIn(3, "12/" + std::to_string(last));
    TypeIn(4, "24000");
    Key(VK_TAB);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(page->GetAverageBefore(), 0.0);
    EXPECT_EQ(page->GetAverageAfter(), 24000.0);
    EXPECT_EQ(Text(CLivingExpDlg::kAverageAfter), "$24,000");
}

TEST_F(LivingExpensesPage, SwitchingToRoughAsksOnlyWhenAnAverageDiffers) {
    MakeNewPlan();
    doc.SelectLivingExpenseMode(false);
    AddItem("Groceries", CSDate(2010, 1), CSDate(2300, 12), 9000.0);
    ASSERT_NE(OpenPage(), nullptr);
    ASSERT_FALSE(page->IsRough());
    Click(CLivingExpDlg::kRoughRadio);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(CLivingExpDlg::kReplaceRoughQuestion)});
    EXPECT_TRUE(page->IsRough());
    EXPECT_TRUE(doc.RoughEstimatesInUse());
    EXPECT_EQ(Before(), 9000.0) << "Yes copies the averages";
    EXPECT_EQ(After(), 9000.0);
    EXPECT_EQ(Text(CLivingExpDlg::kRoughAfter), "9,000");

    boxes.clear();
    Click(CLivingExpDlg::kItemizedRadio);
    EXPECT_FALSE(page->IsRough());
    EXPECT_FALSE(doc.RoughEstimatesInUse());
    EXPECT_EQ(Rows(), 1);
    Click(CLivingExpDlg::kRoughRadio);
    EXPECT_TRUE(boxes.empty()) << "the averages equal the rough amounts";
    EXPECT_TRUE(page->IsRough());
}

TEST_F(LivingExpensesPage, NoQuestionAnsweredNoKeepsTheRoughAmounts) {
    MakeNewPlan();
    doc.GetLivingExpenses()->SetLinkedAmount(1000.0);
    doc.GetLivingExpensesAfter()->SetLinkedAmount(2000.0);
    doc.SelectLivingExpenseMode(false);
    AddItem("Groceries", CSDate(2010, 1), CSDate(2300, 12), 9000.0);
    answer = IDNO;
    ASSERT_NE(OpenPage(), nullptr);
    Click(CLivingExpDlg::kRoughRadio);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(page->IsRough());
    EXPECT_EQ(Before(), 1000.0);
    EXPECT_EQ(After(), 2000.0);
}

TEST_F(LivingExpensesPage, ImportIsOfferedOnlyWithTheFinanceProgram) {
    {
        ASSERT_NE(OpenPage(), nullptr);
        EXPECT_FALSE(::IsWindowEnabled(Item(kRegImportButtonId))) << "ExePath 99999: no finance program";
        EXPECT_EQ(Text(kRegisterInstructionsId), "To enter an annual living expense, click New.");
        LeavePage();
    }
    CFakeOutsideSettings settings;
    settings.financeInstalled = true;
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(Item(kRegImportButtonId)));
    EXPECT_EQ(Text(kRegisterInstructionsId),
              "To enter an annual living expense, click New.  To import from Tovanta, click Import.");
}

TEST_F(LivingExpensesPage, BothPanelsSavedForReview) {
    ASSERT_NE(OpenPage(), nullptr);
    SavePage("8053_itemized.png");
    EXPECT_GT(CountIn(CLivingExpDlg::kAverageBefore, RGB(128, 128, 128)), Area(CLivingExpDlg::kAverageBefore) / 2)
        << "the averages on dark grey";
    EXPECT_GT(CountIn(CLivingExpDlg::kAverageBefore, RGB(255, 255, 255)), 10) << "in white";
    RECT r{};
    ::GetClientRect(page->GetList().m_hWnd, &r);
    const int ink = CountPixelsWhere(page->GetList().m_hWnd, r, [](COLORREF c) { return c == RGB(0, 0, 0); });
    EXPECT_GT(ink, 100) << "the rows' texts drawn";
    RECT away{};
    ::GetWindowRect(Item(CLivingExpDlg::kRoughBefore), &away);
    RECT shown{};
    ::GetWindowRect(page->m_hWnd, &shown);
    EXPECT_GE(away.left, shown.right) << "the rough panel waits outside the page";
    LeavePage();

    MakeNewPlan();
    ASSERT_NE(OpenPage(), nullptr);
    SavePage("8053_rough.png");
    RECT field{};
    ::GetWindowRect(Item(CLivingExpDlg::kRoughBefore), &field);
    RECT pageRect{};
    ::GetWindowRect(page->m_hWnd, &pageRect);
    EXPECT_LT(field.right, pageRect.right) << "the rough panel moved in";
    EXPECT_GT(CountIn(CLivingExpDlg::kRoughBefore, RGB(255, 255, 255)), Area(CLivingExpDlg::kRoughBefore) / 2)
        << "the amount field's white";
}

TEST_F(LivingExpensesPage, TypedRowsSurviveASavedPlanAndTabbingChangesNothing) {
    ASSERT_NE(OpenPage(), nullptr);
    const std::vector<uint8_t> before = SaveBytes();
    for (int i = 0; i < 8; ++i) Key(VK_TAB);
    LeavePage();
    EXPECT_TRUE(SaveBytes() == before) << "tabbing through changed the plan file";

    ASSERT_NE(OpenPage(), nullptr);
    Click(kRegNewButtonId);
    TypeIn(1, "Travel");
    TypeIn(2, "3/2027");
    TypeIn(3, "12/2035");
    TypeIn(4, "4500");
    Key(VK_TAB);
    LeavePage();
    LoadBytes(SaveBytes());
    ASSERT_NE(OpenPage(), nullptr);
    const int row = FindRow("Travel");
    ASSERT_GE(row, 0);
    EXPECT_EQ(page->GetCellText(row, 2), "3/2027");
    EXPECT_EQ(page->GetCellText(row, 3), "12/2035");
    EXPECT_EQ(page->GetCellText(row, 4), "4,500");
}

// A row typed into and left for another page, by Tab into its next column
// and then the page change, is committed as Enter would commit it.
TEST_F(LivingExpensesPage, ARowLeftForAnotherPageIsKept) {
    ASSERT_NE(OpenPage(), nullptr);
    Click(kRegNewButtonId);
    TypeIn(1, "Gym");
    TypeIn(2, "1/2027");
    TypeIn(4, "600");
    TypeIn(3, "12/2030");
    Key(VK_TAB);
    LeavePage();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    ASSERT_NE(OpenPage(), nullptr);
    const int row = FindRow("Gym");
    ASSERT_GE(row, 0) << "the row was lost";
    EXPECT_EQ(page->GetCellText(row, 4), "600");
}

}  // namespace living_expenses_page_test
