#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "import/model/liv_exp_import_model.h"
#include "interview/model/living_estimate.h"
#include "plan/expense.h"
#include "platform/base/clock.h"
#include "tests/import/model/dialog_model_fixture.h"

namespace liv_exp_import_model_test {

// Spent from March to May 2024: Auto 250, Épicerie 295.75 (with its
// restaurants), Housing 1,620 (with its utilities), Gifts 200.
const CSDate kFrom(2024, 3);
const CSDate kThrough(2024, 5);

class LivExpImport : public DialogModelTest {
protected:
    CLivExpImportModel& Make() {
        model = std::make_unique<CLivExpImportModel>(plan, *connection, profile, &progress, questions);
        model->Open();
        return *model;
    }
    CExpense& AddLiving(const std::string& name, double amount) {
        auto expense = std::make_unique<CExpense>(name, EffKindsLivingExpenses(), TodaySDate(), CSDate::EndOfPlan(),
                                                  nullptr, nullptr, CCell(amount));
        CExpense& added = *expense;
        plan.GetExpenseArray().Add(std::move(expense));
        return added;
    }
    CExpense* Named(const std::string& name) {
        CExpenseA& list = plan.GetExpenseArray();
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* e = dynamic_cast<CExpense*>(list.GetAt(i)); e && e->GetName() == name) return e;
        return nullptr;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const ImportRow& row : model->GetRows()) names.push_back(row.cells[CLivExpImportModel::kNameColumn]);
        return names;
    }
    std::vector<std::string> Amounts() const {
        std::vector<std::string> amounts;
        for (const ImportRow& row : model->GetRows()) amounts.push_back(row.cells[CLivExpImportModel::kAmountColumn]);
        return amounts;
    }

    std::unique_ptr<CLivExpImportModel> model;
};

TEST_F(LivExpImport, TheDefaultRangeIsTheTwelveMonthsBeforeThisOne) {
    const ScopedFixedTime march{{2001, 3, 10}};
    Make();
    EXPECT_EQ(model->GetStart(), CSDate(2000, 3));
    EXPECT_EQ(model->GetEnd(), CSDate(2001, 2));
    EXPECT_EQ(model->GetMinimum(), 100.0);
    model->AskAnnualise();
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_FALSE(model->GetAnnualise());
    EXPECT_FALSE(model->StoreRange(CSDate(2001, 3), CSDate(2001, 2), 100.0)) << "a start after the end";
    EXPECT_EQ(model->GetStart(), CSDate(2000, 3));
}

// A range typed as an event ("You retire") is the month the event stands for
// in the dialog's plan, whichever plan is current.
TEST_F(LivExpImport, ARangeNamingAnEventIsTheMonthItStandsForInThePlan) {
    plan.SetEventDate(event_date::kYouRetire, CSDate(2024, 5));
    Make();
    const ScopedCurrentPlan none{nullptr};
    ASSERT_TRUE(model->StoreRange(CSDate(2024, 3), CSDate::YouRetire(), 100.0));
    EXPECT_EQ(model->GetEnd(), CSDate(2024, 5));
    EXPECT_EQ(model->RangeMonths(), 3);
    EXPECT_FALSE(model->StoreRange(CSDate::YouRetire(), CSDate(2024, 4), 100.0)) << "a start after the end";
}

TEST_F(LivExpImport, RowsAreInNameOrderAndAShortRangeMayBeMadeYearly) {
    struct Case {
        bool answer;
        std::vector<std::string> amounts;
    };
    for (const Case& c : {Case{false, {"250.00", "200.00", "1,620.00", "295.75"}},
                          Case{true, {"1,000.00", "800.00", "6,480.00", "1,183.00"}}}) {
        questions.answer = c.answer;
        questions.asked.clear();
        Make();
        ASSERT_TRUE(model->StoreRange(kFrom, kThrough, 100.0));
        model->AskAnnualise();
        EXPECT_EQ(questions.asked, std::vector<uint32_t>{kImportAnnualiseText});
        EXPECT_EQ(questions.arguments, std::vector<std::string>(questions.asked.size(), "less"));
        ASSERT_TRUE(model->GetData(nullptr));
        EXPECT_EQ(Names(), (std::vector<std::string>{"Auto", "Gifts", "Housing", "Épicerie"}))
            << "by name, not by category id";
        EXPECT_EQ(Amounts(), c.amounts);
        questions.arguments.clear();
    }
    Make();
    ASSERT_TRUE(model->StoreRange(CSDate(2023, 3), kThrough, 100.0));
    questions.asked.clear();
    model->AskAnnualise();
    EXPECT_EQ(questions.arguments.back(), "more");
}

TEST_F(LivExpImport, AMatchingExpenseIsSelectedAndTakesTheAmount) {
    CExpense& housing = AddLiving("Housing", 5000.0);
    const int expenses = plan.GetExpenseArray().GetSize();
    Make();
    ASSERT_TRUE(model->StoreRange(kFrom, kThrough, 100.0));
    ASSERT_TRUE(model->GetData(nullptr));
    std::vector<bool> marks;
    for (const ImportRow& row : model->GetRows()) marks.push_back(row.selected);
    EXPECT_EQ(marks, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(model->TotalText(), "$1,620");
    EXPECT_EQ(model->Done(), ImportDone::commit);
    EXPECT_EQ(plan.GetExpenseArray().GetSize(), expenses) << "no expense added";
    EXPECT_EQ(LivingAmountToday(&housing), 1620.0);
    EXPECT_EQ(plan.GetChanges().GetDirtyFlags() & kDirtyRecalc, kDirtyRecalc);

    Make();
    ASSERT_TRUE(model->StoreRange(kFrom, kThrough, 100.0));
    ASSERT_TRUE(model->GetData(nullptr));
    model->SelectAll(true);
    EXPECT_EQ(model->Done(), ImportDone::commit);
    EXPECT_EQ(plan.GetExpenseArray().GetSize(), expenses + 3);
    ASSERT_NE(Named("Épicerie"), nullptr);
    EXPECT_EQ(LivingAmountToday(Named("Épicerie")), 295.75);
    EXPECT_TRUE(Named("Épicerie")->IsLivingExpense());
}

TEST_F(LivExpImport, OnlyExpensesTheImportSetToZeroAreRemoved) {
    AddLiving("Entered at zero", 0.0);
    AddLiving("Gifts", 500.0);
    Make();
    // In June 2024 only Housing spent; with a minimum below 0 the others
    // come with 0.
    ASSERT_TRUE(model->StoreRange(CSDate(2024, 6), CSDate(2024, 6), -1.0));
    ASSERT_TRUE(model->GetData(nullptr));
    model->SelectAll(true);
    EXPECT_EQ(model->Done(), ImportDone::commit);
    EXPECT_NE(Named("Entered at zero"), nullptr) << "the user's own zero stays";
    EXPECT_EQ(Named("Gifts"), nullptr) << "set to 0 by the import, removed";
    EXPECT_EQ(Named("Auto"), nullptr) << "created at 0, removed";
    ASSERT_NE(Named("Housing"), nullptr);
    EXPECT_EQ(LivingAmountToday(Named("Housing")), 777.0);
}

TEST_F(LivExpImport, AnEmptyOrFailedFetchListsNothingAndSaysWhy) {
    Make();
    EXPECT_TRUE(model->GetData(nullptr)) << "nothing spent in the last twelve months";
    EXPECT_FALSE(model->HasRows());
    EXPECT_EQ(Shown(), std::vector<uint32_t>{kImportNoExpensesText});
    EXPECT_EQ(model->Done(), ImportDone::cancel);

    UseData({"23 | 12 | -9"});
    messages.shown.clear();
    Make();
    ASSERT_TRUE(model->StoreRange(kFrom, kThrough, 100.0));
    EXPECT_TRUE(model->GetData(nullptr));
    EXPECT_FALSE(model->HasRows());
    EXPECT_EQ(model->GetImport().GetLivingExpenseItems().GetSize(), 0);
    EXPECT_EQ(Shown(), std::vector<uint32_t>{kImportFetchFailedText});
}

}  // namespace liv_exp_import_model_test
