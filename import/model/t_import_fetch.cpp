// CTImport's fetches of living-expense categories with their totals and of
// loans, and the account-type look-up they use.

#include <memory>

#include "core/kind_sets.h"
#include "import/model/t_import.h"
#include "import/model/t_import_list.h"
#include "import/model/tconnect_records.h"
#include "platform/base/clock.h"

namespace {

// The kind of a category record (low four bits) and what it does to the
// take flag.
constexpr uint16_t kTakeCategory = 1;
// Leaves the flag as it was, so a run of such records is taken or skipped along with the last
// record of another kind.
constexpr uint16_t kAsCategoryBefore = 2;
constexpr uint16_t kLoanAccount = 4;
constexpr uint32_t kLivingExpensesText = 6189;
constexpr uint32_t kLoansText = 6269;
constexpr uint16_t kEveryAccount = 0xFFFF;
// A record's month and year; none for a month outside 1-12 or a year the
// plan cannot hold.
std::optional<CSDate> RecordMonth(int month, int year) {
    if (month < 1 || month > 12) return std::nullopt;
    // Months are counted with January 1900 as 1, so March 2024 is 124 * 12 + 3 = 1491.
    const CSDate date = CSDate::FromMonthNumber((year - 1900) * 12 + month);
    return date.IsValid() ? std::optional<CSDate>(date) : std::nullopt;
}

}  // namespace

// Opens and scans its own account list on each call, so the position of a caller's list is not
// disturbed. None also covers a list that could not be opened or read to the match.
std::optional<uint16_t> CTImport::GetAccountType(uint16_t accountId) {
    if (m_library == nullptr) return std::nullopt;
    CList accounts(*m_library, m_connection);
    if (accounts.Open([&](uint32_t* list) { return m_library->OpenAccounts(m_connection, list); }) != TCON_OK)
        return std::nullopt;
    TConAccountBuffer buffer{};
    while (accounts.Next(buffer) == TCON_OK) {
        const TConAccount account = DecodeAccount(buffer);
        if (account.id == accountId) return account.type;
    }
    return std::nullopt;
}

// Works in two passes: the categories are gathered first, then the transactions are added up on
// them. Both use a local list, and m_livingExpenses is touched only after the last read has
// succeeded, so an error adds nothing to it.
int16_t CTImport::FetchLivingExpenses(CSDate start, CSDate end, CCell minimum) {
    if (m_library == nullptr) return -1;
    CLvImDetA working;
    {
        // The enclosing block closes the category list before the transactions are opened.
        CList categories(*m_library, m_connection);
        if (categories.Open([&](uint32_t* list) { return m_library->OpenCategories(m_connection, list); }) != TCON_OK)
            return -1;
        m_progress->Begin(kLivingExpensesText);
        bool take = false;
        int32_t parent = 0;
        TConCategoryBuffer buffer{};
        int16_t status = TCON_OK;
        while ((status = categories.Next(buffer)) == TCON_OK) {
            const TConCategory category = DecodeCategory(buffer);
            const uint16_t kind = category.kind & 0x0F;
            if (kind != kAsCategoryBefore) take = kind == kTakeCategory;
            if (!take) continue;
            // Relies on subcategories following their top-level record. A record at any deeper
            // level gets that same top-level id as parent, so the result has just two levels and
            // one step up is enough later.
            if (category.level == 0) parent = category.id;
            // When an id comes twice, the first record stays.
            if (working.FindKey(category.id, true) >= 0) continue;
            const int after = working.FindKey(category.id, false);
            const CLvImDet item(category.name, category.id, category.level == 0 ? 0 : parent, 0.0);
            // The item goes directly behind the position the inexact search gave; -1 puts it at
            // the front.
            working.InsertAt(after + 1, &item);
        }
        if (status != TCON_END_OF_LIST) return -1;
    }

    const TConDate from{1, static_cast<uint8_t>(start.GetMonth()), static_cast<uint16_t>(start.GetYear())};
    // The range runs to the last day of the end month: an end in February 2024 gives the 29th.
    const TConDate to{static_cast<uint8_t>(DaysInMonth(end)), static_cast<uint8_t>(end.GetMonth()),
                      static_cast<uint16_t>(end.GetYear())};
    uint32_t state = 0;
    if (m_library->GetState(&state) == TCON_OK && state == kTConStateMayStart) {
        // No record of this list is read, and none of its statuses stops the fetch.
        uint32_t pending = 0;
        const int16_t status = m_library->OpenPendingList(m_connection, &pending);
        if (status == TCON_OK || status == TCON_EMPTY_LIST || status == TCON_NO_DATA)
            m_library->CloseList(m_connection, pending);
    }

    CList transactions(*m_library, m_connection);
    const int16_t opened = transactions.Open(
        [&](uint32_t* list) { return m_library->OpenTransactions(m_connection, from, to, kEveryAccount, list); });
    // A period without transactions is a valid answer with no spending, not an error.
    if (opened == TCON_EMPTY_LIST || opened == TCON_NO_DATA) return 0;
    if (opened != TCON_OK) return -1;
    m_progress->SetStep(ImportStepFor(transactions.Count()));
    TConTransactionBuffer buffer{};
    int16_t status = TCON_OK;
    while ((status = transactions.Next(buffer)) == TCON_OK) {
        const TConTransaction transaction = DecodeTransaction(buffer);
        m_progress->Step();
        // Transactions of investment accounts are left out. A look-up without a result compares
        // unequal to the type, so that transaction still counts.
        if (GetAccountType(transaction.account) == kTConInvestmentAccount) continue;
        int16_t at = working.FindKey(transaction.category, true);
        if (at < 0) continue;
        // Spending on a subcategory is added to its top-level category, the only kind listed at
        // the end.
        if (working.At(at).GetParentKey() != 0) at = working.FindKey(working.At(at).GetParentKey(), true);
        if (at < 0) continue;
        CLvImDet& item = working.At(at);
        // Outgoing money is negative in the records: -12550 cents adds 125.50, while a positive
        // amount such as a refund lowers the total.
        item.SetAnnualAmount(item.GetAnnualAmount() + CCell(-static_cast<double>(transaction.cents) / 100.0));
    }
    if (status != TCON_END_OF_LIST) return -1;

    bool any = false;
    for (int i = 0; i < working.GetCount(); ++i) {
        const CLvImDet& item = working.At(i);
        // The total must exceed the minimum; an equal one is left out. Subcategories are dropped
        // here too.
        if (item.GetParentKey() != 0 || !(item.GetAnnualAmount() > minimum)) continue;
        m_livingExpenses.Add(item);
        any = true;
    }
    return any ? 1 : 0;
}

std::unique_ptr<CLoan> CTImport::BuildLoan(const TConLoan& record, const TConAccount& account) const {
    // Dereferenced without a test, so the caller must have checked the start month, as FetchLoans
    // does.
    const CSDate start = *RecordMonth(record.startMonth, record.startYear);
    // The length holds whole years in its hundreds, and integer division drops the rest: 1506
    // gives 15 years, thus an end 180 months after the start.
    const CSDate end = start.PlusMonths(record.length / 100 * 12);
    auto loan = std::make_unique<CLoan>(account.name, start, end, nullptr, nullptr, EffKindsPersonalLoans());
    // Without a usable balance month, the balance and the rate are dated at the loan's start.
    const CSDate balanceDate = RecordMonth(record.balanceMonth, record.balanceYear).value_or(start);
    loan->SetOpeningBalance(record.openingCents / 100.0);
    loan->SetCurrentBalance(record.balanceCents / 100.0);
    loan->SetBalanceDate(balanceDate);
    loan->SetInitialRate(record.ratePercent / 100.0);
    loan->SetRateDate(balanceDate);
    // A length below 100 becomes a term of 0 years, the value by which the dialog refuses a loan.
    loan->SetTermYears(static_cast<uint16_t>(record.length < 100 ? 0 : record.length / 100));
    loan->SetPaymentsPerYear(record.paymentsPerYear);
    if (TodaySDate() < start) {
        loan->SetFutureLoan(1);
        // A future loan with no balance yet takes its opening amount, dated at the start; a
        // balance already recorded is kept.
        if (record.balanceCents == 0) {
            loan->SetCurrentBalance(record.openingCents / 100.0);
            loan->SetBalanceDate(start);
        }
    } else {
        loan->SetFutureLoan(0);
    }
    loan->SetFutureGrowthRate(RateSpec::FixedThousandths(0));
    // Coded like the length: 1006 means a payoff 10 years, or 120 months, after the start, and a
    // value below 100 means no early payoff.
    if (record.payoff / 100 > 0) {
        loan->SetEarlyPayoff(1);
        loan->SetPayoffDate(start.PlusMonths(record.payoff / 100 * 12));
    }
    // Later imports find this loan in the plan by this name, so a renamed account comes in as a
    // new loan.
    loan->SetSourceName(account.name);
    return loan;
}

int16_t CTImport::FetchLoans() {
    if (m_library == nullptr) return -1;
    CList accounts(*m_library, m_connection);
    if (accounts.Open([&](uint32_t* list) { return m_library->OpenAccounts(m_connection, list); }) != TCON_OK)
        return -1;
    m_progress->Begin(kLoansText);
    CList loans(*m_library, m_connection);
    if (loans.Open([&](uint32_t* list) { return m_library->OpenLoans(m_connection, list); }) != TCON_OK) return -1;
    m_progress->SetStep(ImportStepFor(loans.Count()));
    TConLoanBuffer loanBuffer{};
    int16_t status = TCON_OK;
    while ((status = loans.Next(loanBuffer)) == TCON_OK) {
        const TConLoan record = DecodeLoan(loanBuffer);
        // Each loan record is matched against all accounts, since the account supplies the name.
        // Without the rewind, the second loan would start at the end of the account list.
        accounts.Rewind();
        TConAccountBuffer accountBuffer{};
        int16_t accountStatus = TCON_OK;
        while ((accountStatus = accounts.Next(accountBuffer)) == TCON_OK) {
            const TConAccount account = DecodeAccount(accountBuffer);
            // A loan without a month it can start in cannot be built.
            if (account.type == kLoanAccount && account.id == record.account && record.openingCents >= 100 &&
                RecordMonth(record.startMonth, record.startYear))
                m_loans.Add(BuildLoan(record, account));
        }
        // The inner loop does not stop at a match, so any status but the end of the list is a read
        // error. Loans added before it stay in m_loans.
        if (accountStatus != TCON_END_OF_LIST) return -1;
        m_progress->Step();
    }
    return status == TCON_END_OF_LIST ? 0 : -1;
}
