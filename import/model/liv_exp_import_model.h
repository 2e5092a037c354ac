#pragma once
// The living-expense import dialog's controller: the range of months and
// the minimum a category's spending must pass, the rows of the finance
// program's top-level expense categories (in name order) with their totals,
// optionally made yearly, and what Done does. A category whose name is that
// of a plan living expense is listed selected and replaces that expense's
// amount; any other becomes a new living expense. Only expenses this import
// created or set are removed when their amount is 0.

#include <set>
#include <string>

#include "core/cell.h"
#include "core/month_date.h"
#include "import/model/import_dialog_model.h"

class CExpense;

// The minimum offered at opening.
constexpr double kLivingImportMinimum = 100.0;

class CLivExpImportModel : public CImportDialogModel {
public:
    enum Column { kNameColumn, kAmountColumn, kColumnCount };

    CLivExpImportModel(CMoxDoc& plan, ITConnect& library, const COutsideSettings& settings, IImportProgress* progress,
                       IImportQuestions& questions);

    // The path; the range is the twelve months before this one.
    void Open() { OpenPath(); }
    CSDate GetStart() const { return m_start; }
    CSDate GetEnd() const { return m_end; }
    CCell GetMinimum() const { return m_minimum; }
    // The exchange's store; false (nothing stored) for a start after the end.
    bool StoreRange(CSDate start, CSDate end, CCell minimum);
    int RangeMonths() const;

    // Asks whether a range of other than twelve months is made yearly; the
    // answer is kept.
    void AskAnnualise();
    bool GetAnnualise() const { return m_annualise; }
    // Connects to the path, fills the rows and disconnects; 6221 when none
    // came, 6159 when the fetch failed. False when the connection failed.
    bool GetData(void* parent);
    // The rows from the import's fetch (connected): 1 rows, 0 none, -1 error.
    int FillList();
    std::string TotalText() const override;
    ImportDone Done();
    void ImportSelected() override;
    // Expenses this import created or set whose amount is 0 leave the plan.
    void RemoveEmptyExpenses();
    void StoreSettings() override;

private:
    CExpense* PlanExpenseNamed(const std::string& name);
    double ItemAmount(int item) const;

    CSDate m_start;
    CSDate m_end;
    CCell m_minimum{kLivingImportMinimum};
    bool m_annualise = false;
    // The plan expense each row's category replaces, null for a new one.
    std::vector<CExpense*> m_planExpenses;
    std::set<const CExpense*> m_touched;
};
