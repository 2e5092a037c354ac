/*
 * Adapts three modal import dialogs to the interfaces the pages call, and registers the adapters
 * while a CImportDialogs lives. Each Run builds a new dialog on the stack, so the adapters keep no
 * state between calls. Loans and living expenses report whether OK closed the dialog; investments
 * report nothing.
 */
#include "import/import_dialogs.h"

#include "import/import_liv_exp_dlg.h"
#include "import/import_loans_dlg.h"
#include "import/invest_import_dlg.h"
#include "pages/investment_import.h"
#include "pages/living_expense_import.h"
#include "pages/loan_import.h"

namespace {

class CInvestmentImportDialog : public CInvestmentImport {
public:
    void Run(CMoxDoc& doc, CAccount* target, CWnd* parent, const RECT& from) override {
        CInvestImportDlg dialog(doc, parent);
        dialog.SetAccount(target);
        dialog.SetAnchorRect(from);
        dialog.DoModal();
    }
};

class CLoanImportDialog : public CLoanImport {
public:
    bool Run(CMoxDoc& plan, CLoan* target, CWnd* parent, const RECT& from) override {
        // A null target means importing into the loans list; a given loan switches the dialog to
        // mortgage mode.
        CImportLoansDlg dialog(plan, target ? CImportLoansDlg::kMortgageMode : CImportLoansDlg::kLoansMode, parent);
        dialog.SetMortgage(target);
        dialog.SetAnchorRect(from);
        return dialog.DoModal() == IDOK;
    }
};

class CLivingExpenseImportDialog : public ILivingExpenseImport {
public:
    bool Run(CMoxDoc& doc, CWnd* parent, const RECT& from) override {
        CImportLivExpDlg dialog(doc, parent);
        dialog.SetAnchorRect(from);
        return dialog.DoModal() == IDOK;
    }
};

}  // namespace

CImportDialogs::CImportDialogs()
    : m_investments(std::make_unique<CInvestmentImportDialog>()), m_loans(std::make_unique<CLoanImportDialog>()),
      m_livingExpenses(std::make_unique<CLivingExpenseImportDialog>()) {
    // Each install call returns the entry it displaces, kept for the destructor.
    m_previousInvestments = InstallInvestmentImport(m_investments.get());
    m_previousLoans = InstallLoanImport(m_loans.get());
    m_previousLivingExpenses = InstallLivingExpenseImport(m_livingExpenses.get());
}

CImportDialogs::~CImportDialogs() {
    // Runs before the members are destroyed, so no entry is left pointing at a deleted adapter.
    // Nested objects must go in reverse order of creation, or an entry already gone would be put
    // back.
    InstallLivingExpenseImport(m_previousLivingExpenses);
    InstallLoanImport(m_previousLoans);
    InstallInvestmentImport(m_previousInvestments);
}
