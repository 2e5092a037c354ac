#pragma once
// CTImport: one import from the finance program's data file through its
// connectivity library. A run connects, fetches one kind of data into the
// import's own lists (living-expense categories, loans or investments),
// disconnects, and lets its caller move the chosen items into the plan.
// Callers call Disconnect after every Connect, a failed one too.
//
// Every fetch closes the lists it opened on every path, except a list whose
// opening answered "empty" (-31); items appended before a failure stay. A
// fetch answers -1 on any error of the library.
//
// What it shows goes through the application's message sink: the library's
// own text for a failed connection, 6158 when the library is missing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/cell.h"
#include "core/month_date.h"
#include "import/model/import_progress.h"
#include "import/model/tconnect_api.h"
#include "plan/investment.h"
#include "plan/living_expense_import_category.h"
#include "plan/loan.h"
#include "platform/base/runtime_class.h"

class CMoxDoc;
class COutsideSettings;
struct TConAccount;
struct TConLoan;

class CTImport : public CObject {
    DECLARE_SERIAL(CTImport)
public:
    static constexpr uint16_t kSchema = 900;
    static constexpr uint8_t kVersion = 1;

    // Whether Connect may start the finance program when the library asks
    // for it: only an import the user started may.
    enum class Launch { allowed, never };

    // No library: every Connect fails (the form the archive creates).
    CTImport();
    // The library, the finance program's profile and the progress to show
    // (none when null); all outlive the import.
    CTImport(ITConnect& library, const COutsideSettings& settings, IImportProgress* progress = nullptr);
    ~CTImport() override;
    CTImport(const CTImport&) = delete;
    CTImport& operator=(const CTImport&) = delete;

    // The base part, then a block of schema 900, version 1: the
    // living-expense items, the loans and the investments.
    void Serialize(CArchive& ar) override;

    // 0 when the connection is open on the data file; -1 otherwise, with the
    // library's text shown, except when the handshake's first call fails.
    int16_t Connect(void* parent, const std::string& dataFile, Launch launch = Launch::allowed);
    int16_t Disconnect();
    // The data file to propose: the plan's linked file, else the one the
    // finance program has open, completed by the extension rule.
    std::string GetDataFilePath(const std::string& linkedFile);

    // 1 when a top-level category spent more than the minimum between the
    // first day of start and the last of end, 0 when none did, -1 on error.
    int16_t FetchLivingExpenses(CSDate start, CSDate end, CCell minimum);
    // 0 when the lists were read to their end, -1 on error.
    int16_t FetchLoans();
    // Investments of the investment accounts, counted in the plan's
    // retirement portfolios; 0 when read to the end, -1 on error.
    int16_t FetchInvestments(CMoxDoc& plan);
    // The type of the account with the id; none when no account has it.
    std::optional<uint16_t> GetAccountType(uint16_t accountId);
    static int DaysInMonth(CSDate month);
    // Starts the finance program on the data file (an argument list, no
    // shell) when its profile names an absolute path to an executable
    // regular file and the data file is an existing regular file with one of
    // the three extensions, free of control characters and quotes; then
    // waits until it is ready. Whether it was started.
    bool LaunchFinanceProgram(const std::string& dataFile);
    // The wait after a start, bounded; tests give their own.
    void SetReadinessWait(std::function<void()> wait) { m_readinessWait = std::move(wait); }

    CLvImDetA& GetLivingExpenseItems() { return m_livingExpenses; }
    CLoanA& GetLoans() { return m_loans; }
    CInvestmentA& GetInvestments() { return m_investments; }

private:
    class CList;
    enum class Figure { quantity, value, costBasis };

    // Reads a figure into the request's answer: the value, 0 for "no value",
    // none on any other status.
    std::optional<double> ReadFigure(Figure figure, uint16_t account, uint32_t security);
    std::unique_ptr<CLoan> BuildLoan(const TConLoan& record, const TConAccount& account) const;
    // The security type named by the type list; 8 when it names none. None
    // when the list failed.
    std::optional<int16_t> SecurityTypeOf(uint8_t typeId);
    void ShowLibraryText(int16_t status);

    ITConnect* m_library = nullptr;
    const COutsideSettings* m_settings = nullptr;
    IImportProgress* m_progress = nullptr;
    CNoImportProgress m_noProgress;
    std::function<void()> m_readinessWait;
    CLvImDetA m_livingExpenses;
    CLoanA m_loans;
    CInvestmentA m_investments;
    uint32_t m_connection = 0;
};

// The built-in asset class of a holding's asset kind (its low four bits).
int16_t ImportedAssetClass(uint16_t assetKind);
// The security type of a type name: "Stock" 1, "Bond" 2, "CD" 4, "Mutual
// Fund" 0 (the string table's words), any other 8.
int16_t ImportedSecurityType(const std::string& name);
