#pragma once
// The loan import dialog's controller, in its two modes: the loans mode
// (the liabilities page) takes any number of the finance program's loans
// into the plan, refreshing a plan loan whose import name matches instead
// of adding a second; the mortgage mode (the home dialog) copies the first
// selected loan into the home's new mortgage. Loans shorter than a year
// cannot stay selected.

#include <string>

#include "import/model/import_dialog_model.h"

class CLoan;

class CLoanImportModel : public CImportDialogModel {
public:
    enum Column { kNameColumn, kBalanceColumn, kRateColumn, kColumnCount };

    enum class Mode { mortgage, loans };

    CLoanImportModel(CMoxDoc& plan, Mode mode, ITConnect& library, const COutsideSettings& settings,
                     IImportProgress* progress, IImportQuestions& questions);

    bool IsMortgageMode() const { return m_mode == Mode::mortgage; }
    // The loan the mortgage mode fills.
    void SetMortgage(CLoan* mortgage) { m_mortgage = mortgage; }
    void Open() { OpenPath(); }
    // Connects to the path, fills the rows and disconnects; 6224 when none
    // came, 6159 when the fetch failed. False when the connection failed.
    bool GetData(void* parent);
    // The rows from the import's fetch (connected); false when it failed.
    bool FillList();
    ImportDone Done();
    void ImportSelected() override;
    void StoreSettings() override;

protected:
    // Selected loans under a year lose their mark, with 6160 once.
    void CheckSelection() override;

private:
    // The plan loan index each row refreshes, -1 for a new loan.
    std::vector<int> m_planLoans;
    Mode m_mode;
    CLoan* m_mortgage = nullptr;
};

// A fetched loan's values into a plan loan, whose name, end month, owner and
// kinds stay (its start month too).
void CopyImportedLoan(const CLoan& fetched, CLoan& loan);
