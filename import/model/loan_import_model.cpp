/*
 * Shows the loans fetched from the finance program's file as rows and brings the selected ones
 * into the plan. Filling builds two vectors in step: the rows and, at the same position, the index
 * of the plan loan that row refreshes. Importing reads both by position, so they must be cleared
 * and extended together. Rows also hold indexes into the fetched list, which therefore must keep
 * its order until the import is done.
 */
#include "import/model/loan_import_model.h"

#include "core/format_number.h"
#include "document/moxdoc.h"
#include "plan/loan.h"
#include "shell/model/app_messages.h"

CLoanImportModel::CLoanImportModel(CMoxDoc& plan, Mode mode, ITConnect& library, const COutsideSettings& settings,
                                   IImportProgress* progress, IImportQuestions& questions)
    : CImportDialogModel(plan, library, settings, progress, questions), m_mode(mode) {}

bool CLoanImportModel::GetData(void* parent) {
    // An empty result ends the call with false and no message from here. A failed fetch and an
    // empty list each show a text, yet still return true.
    const std::optional<int16_t> filled = Fetch(parent, [this] { return static_cast<int16_t>(FillList() ? 0 : -1); });
    if (!filled) return false;
    if (*filled != 0)
        ShowAppMessage(kImportFetchFailedText, MessageIcon::information);
    else if (m_rows.empty())
        ShowAppMessage(kImportNoLoansText, MessageIcon::information);
    return true;
}

bool CLoanImportModel::FillList() {
    m_rows.clear();
    m_planLoans.clear();
    CLoanA& fetched = m_import.GetLoans();
    fetched.RemoveAll();
    // A fetch that failed lists nothing of what it read.
    if (m_import.FetchLoans() != 0) {
        fetched.RemoveAll();
        return false;
    }
    const CSDate today = TodaySDate();
    CLoanA& planLoans = m_plan.GetLoanList();
    for (int i = 0; i < fetched.GetSize(); ++i) {
        const CLoan* loan = fetched.GetLoan(i);
        if (loan == nullptr) continue;
        int match = -1;
        // The search stops at the first plan loan with the same source name, so a later duplicate
        // in the plan is not refreshed.
        for (int p = 0; p < planLoans.GetSize() && match < 0; ++p)
            if (const CLoan* planLoan = planLoans.GetLoan(p);
                planLoan && planLoan->GetSourceName() == loan->GetSourceName())
                match = p;
        // A loan starting after today shows its opening amount. Rates are held as fractions, so
        // 0.065 is handed on as 6.5.
        const double balance =
            today < loan->GetStartDate() ? loan->GetOpeningAmount().Get() : loan->GetCurrentBalance().Get();
        // A row starts out selected only if it matches a plan loan and lasts at least a year; new
        // loans must be picked by the user.
        m_rows.push_back(
            ImportRow{i,
                      {loan->GetName(), FormatMoney(balance, 2), FormatDecimals(loan->GetFirstRate().Get() * 100, 2)},
                      match >= 0 && loan->GetTermYears() != 0});
        m_planLoans.push_back(match);
    }
    return true;
}

void CLoanImportModel::CheckSelection() {
    bool dropped = false;
    const CLoanA& fetched = m_import.GetLoans();
    for (ImportRow& row : m_rows) {
        const CLoan* loan = fetched.GetLoan(row.item);
        if (row.selected && loan && loan->GetTermYears() == 0) {
            row.selected = false;
            dropped = true;
        }
    }
    if (dropped) ShowAppMessage(kImportShortLoanText, MessageIcon::information);
}

ImportDone CLoanImportModel::Done() { return DoneStoringThePath(); }

void CLoanImportModel::ImportSelected() {
    CLoanA& fetched = m_import.GetLoans();
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const ImportRow& row = m_rows[r];
        CLoan* loan = row.selected ? fetched.GetLoan(row.item) : nullptr;
        if (loan == nullptr) continue;
        if (IsMortgageMode()) {
            if (m_mortgage != nullptr) {
                // Set here because CopyImportedLoan leaves the start date alone.
                m_mortgage->SetStartDate(loan->GetStartDate());
                CopyImportedLoan(*loan, *m_mortgage);
            }
            // Ends the loop after the first selected loan, even when no mortgage was set.
            break;
        }
        // A new loan moves from the fetched list into the plan. Null takes its slot, so the
        // indexes held by the other rows stay right.
        if (m_planLoans[r] < 0)
            m_plan.GetLoanList().Add(fetched.SetAt(row.item, nullptr));
        else if (CLoan* planLoan = m_plan.GetLoanList().GetLoan(m_planLoans[r]))
            CopyImportedLoan(*loan, *planLoan);
    }
    m_plan.SetDirty(kDirtyRecalc);
}

void CLoanImportModel::StoreSettings() { m_plan.GetSettings().SetLinkedDataFile(m_path); }

void CopyImportedLoan(const CLoan& fetched, CLoan& loan) {
    loan.SetOpeningBalance(fetched.GetOpeningAmount());
    loan.SetCurrentBalance(fetched.GetCurrentBalance());
    loan.SetBalanceDate(fetched.GetBalanceDate());
    loan.SetInitialRate(fetched.GetFirstRate());
    // The import dates a loan's first rate at its balance date.
    loan.SetRateDate(fetched.GetBalanceDate());
    loan.SetTermYears(fetched.GetTermYears());
    loan.SetPaymentsPerYear(fetched.GetPaymentsPerYear());
    loan.SetEarlyPayoff(fetched.GetEarlyPayoff() ? 1 : 0);
    loan.SetPayoffDate(fetched.GetPayoffDate());
    loan.SetFutureLoan(fetched.IsFutureLoan() ? 1 : 0);
    loan.SetFutureGrowthRate(fetched.GetFutureGrowthRate());
    loan.SetSourceName(fetched.GetSourceName());
}
