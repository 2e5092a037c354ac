#pragma once
// CImportDialogs: the import dialogs installed where the pages look for
// them (investments, loans, living expenses) for as long as the object
// lives; the ones installed before are put back when it goes. The program
// holds one for its run; tests make their own.

#include <memory>

class CInvestmentImport;
class CLoanImport;
class ILivingExpenseImport;

class CImportDialogs {
public:
    CImportDialogs();
    ~CImportDialogs();
    CImportDialogs(const CImportDialogs&) = delete;
    CImportDialogs& operator=(const CImportDialogs&) = delete;

private:
    std::unique_ptr<CInvestmentImport> m_investments;
    std::unique_ptr<CLoanImport> m_loans;
    std::unique_ptr<ILivingExpenseImport> m_livingExpenses;
    CInvestmentImport* m_previousInvestments = nullptr;
    CLoanImport* m_previousLoans = nullptr;
    ILivingExpenseImport* m_previousLivingExpenses = nullptr;
};
