#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/kind_sets.h"
#include "import/model/loan_import_model.h"
#include "plan/loan.h"
#include "tests/import/model/dialog_model_fixture.h"

namespace loan_import_model_test {

// The finance data's loans built into the plan's form: the car loan (15
// years, started 4/2022), the line of credit (half a year), the boat loan
// (starts 3/2027) and the renovation loan (10 years); the tiny one is
// below a dollar and never built.
constexpr int kFetched = 4;

class LoanImport : public DialogModelTest {
protected:
    CLoanImportModel& Make(CLoanImportModel::Mode mode, CLoan* mortgage = nullptr) {
        model = std::make_unique<CLoanImportModel>(plan, mode, *connection, profile, &progress, questions);
        model->SetMortgage(mortgage);
        model->Open();
        return *model;
    }
    // A loan of the plan, appended.
    CLoan& AddLoan(const std::string& name, const std::string& importName) {
        auto loan =
            std::make_unique<CLoan>(name, CSDate(2023, 1), CSDate(2038, 1), nullptr, nullptr, EffKindsPersonalLoans());
        loan->SetSourceName(importName);
        CLoan& added = *loan;
        plan.GetLoanList().Add(std::move(loan));
        return added;
    }
    int RowOf(const std::string& name) const {
        for (size_t i = 0; i < model->GetRows().size(); ++i)
            if (model->GetRows()[i].cells[CLoanImportModel::kNameColumn] == name) return static_cast<int>(i);
        return -1;
    }
    std::vector<bool> Marks(std::initializer_list<const char*> names) const {
        std::vector<bool> marks(model->GetRows().size(), false);
        for (const char* name : names) marks[static_cast<size_t>(RowOf(name))] = true;
        return marks;
    }
    void Replace(const std::string& from, const std::string& to) {
        std::string text = ReadText(folder / "tconnect.txt");
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        UseText(text);
    }
    int Selected() const {
        int n = 0;
        for (const ImportRow& row : model->GetRows()) n += row.selected ? 1 : 0;
        return n;
    }

    std::unique_ptr<CLoanImportModel> model;
};

TEST_F(LoanImport, AMatchingLoanIsListedSelectedAndRefreshedKeepingItsNameAndStart) {
    CLoan& car = AddLoan("My car", "Car Loan");
    AddLoan("Credit line", "Line of Credit");
    const int loans = plan.GetLoanList().GetSize();
    Make(CLoanImportModel::Mode::loans);
    ASSERT_TRUE(model->GetData(nullptr));
    ASSERT_EQ(static_cast<int>(model->GetRows().size()), kFetched);
    const ImportRow& carRow = model->GetRows()[static_cast<size_t>(RowOf("Car Loan"))];
    EXPECT_TRUE(carRow.selected);
    EXPECT_EQ(carRow.cells[CLoanImportModel::kBalanceColumn], "18,000.00");
    EXPECT_EQ(carRow.cells[CLoanImportModel::kRateColumn], "6.50");
    EXPECT_FALSE(model->GetRows()[static_cast<size_t>(RowOf("Line of Credit"))].selected)
        << "a match under a year stays unselected";
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(model->GetRows()[static_cast<size_t>(RowOf("Boat Loan"))].cells[CLoanImportModel::kBalanceColumn],
              "30,000.00")
        << "a loan starting after today shows its opening balance";
    EXPECT_EQ(model->BarState(1), kImportBarDone);

    EXPECT_EQ(model->Done(), ImportDone::commit);
    EXPECT_EQ(plan.GetLoanList().GetSize(), loans) << "refreshed, not added";
    EXPECT_EQ(car.GetName(), "My car");
    EXPECT_EQ(car.GetStartDate(), CSDate(2023, 1));
    EXPECT_EQ(car.GetCurrentBalance(), 18000.0);
    EXPECT_EQ(car.GetTermYears(), 15);
    EXPECT_EQ(car.GetOpeningAmount(), 25000.0);
    EXPECT_EQ(plan.GetChanges().GetDirtyFlags() & kDirtyRecalc, kDirtyRecalc);
    EXPECT_EQ(plan.GetSettings().GetLinkedFilePath(), dataFile);

    // The others join the plan as new loans.
    Make(CLoanImportModel::Mode::loans);
    ASSERT_TRUE(model->GetData(nullptr));
    model->SetSelection(Marks({"Boat Loan", "Renovation Loan"}));
    EXPECT_EQ(model->Done(), ImportDone::commit);
    EXPECT_EQ(plan.GetLoanList().GetSize(), loans + 2);
    EXPECT_EQ(plan.GetLoanList().GetLoan(loans + 1)->GetSourceName(), "Renovation Loan");
}

TEST_F(LoanImport, LoansUnderAYearCannotStaySelected) {
    // The renovation loan made half a year long too.
    Replace("10 | 1000000 | 1000 |", "10 | 1000000 | 50 |");
    Make(CLoanImportModel::Mode::loans);
    ASSERT_TRUE(model->GetData(nullptr));
    model->SetSelection(Marks({"Line of Credit"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Shown(), std::vector<uint32_t>{kImportShortLoanText});
    messages.shown.clear();
    model->SelectAll(true);
    EXPECT_EQ(Selected(), kFetched - 2);
    EXPECT_EQ(Shown(), std::vector<uint32_t>{kImportShortLoanText}) << "once for both";
}

TEST_F(LoanImport, TheMortgageModeCopiesTheFirstSelectedLoanWithItsStart) {
    CLoan& mortgage = AddLoan("Mortgage loan for House", "");
    const int loans = plan.GetLoanList().GetSize();
    Make(CLoanImportModel::Mode::mortgage, &mortgage);
    ASSERT_TRUE(model->GetData(nullptr));
    EXPECT_EQ(model->BarState(1), kImportBarDoneDisabled);
    model->SetSelection(Marks({"Car Loan", "Renovation Loan"}));
    EXPECT_EQ(model->Done(), ImportDone::commit);
    EXPECT_EQ(plan.GetLoanList().GetSize(), loans);
    EXPECT_EQ(mortgage.GetName(), "Mortgage loan for House");
    EXPECT_EQ(mortgage.GetStartDate(), CSDate(2022, 4));
    EXPECT_EQ(mortgage.GetCurrentBalance(), 18000.0);
    EXPECT_EQ(mortgage.GetSourceName(), "Car Loan");
}

TEST_F(LoanImport, DoneWithoutASelectionStoresThePathAndCancels) {
    Make(CLoanImportModel::Mode::loans);
    ASSERT_TRUE(model->GetData(nullptr));
    model->StorePath(folder / "Other.tdb");
    questions.answer = false;
    EXPECT_EQ(model->Done(), ImportDone::stay);
    EXPECT_EQ(plan.GetSettings().GetLinkedFilePath(), dataFile);
    questions.answer = true;
    const int loans = plan.GetLoanList().GetSize();
    EXPECT_EQ(model->Done(), ImportDone::cancel);
    EXPECT_EQ(plan.GetSettings().GetLinkedFilePath(), folder / "Other.tdb");
    EXPECT_EQ(plan.GetLoanList().GetSize(), loans);
}

TEST_F(LoanImport, AnEmptyOrFailedFetchListsNothingAndSaysWhy) {
    struct Case {
        std::vector<std::string> faults;
        bool loanAccounts;
        uint32_t message;
    };
    for (const Case& c : {Case{{}, false, kImportNoLoansText}, Case{{"23 | 2 | -9"}, true, kImportFetchFailedText}}) {
        UseData(c.faults);
        if (!c.loanAccounts)
            for (const char* id : {"6", "7", "8", "9", "10"})
                Replace(std::string(id) + " | 4 |", std::string(id) + " | 1 |");
        messages.shown.clear();
        Make(CLoanImportModel::Mode::loans);
        EXPECT_TRUE(model->GetData(nullptr));
        EXPECT_FALSE(model->HasRows());
        EXPECT_EQ(model->GetImport().GetLoans().GetSize(), 0);
        EXPECT_EQ(Shown(), std::vector<uint32_t>{c.message});
    }
}

}  // namespace loan_import_model_test
