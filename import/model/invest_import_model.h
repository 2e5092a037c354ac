#pragma once
// The investment import dialog's controller: the path and the three import
// settings (reminder, its months, the automatic update at open), the rows
// of the fetched holdings of the finance program's investment accounts,
// their total, and what Done does. Rows are matched to the plan by import
// key: a holding already imported into the receiving account is listed
// selected with the plan's asset class and refreshes that holding; one
// imported anywhere else is left out. Without a receiving account (the
// investments page) every holding already in the plan is left out and new
// ones join the plan in the portfolio the fetch gave them.

#include <cstdint>
#include <string>

#include "import/model/import_dialog_model.h"

class CAccount;

// The reminder's months: what the plan may keep, what the spin offers, and
// what is shown while no reminder is chosen.
constexpr uint16_t kReminderMonthsMin = 1;
constexpr uint16_t kReminderMonthsMax = 24;
constexpr uint16_t kReminderSpinMax = 12;
constexpr uint16_t kReminderMonthsShownOff = 3;

// What Get Data found: rows, nothing, only holdings imported elsewhere, or
// an error of the fetch.
enum class InvestFill { rows, none, allImported, failed };

class CInvestImportModel : public CImportDialogModel {
public:
    // The list's columns.
    enum Column { kAccountColumn, kNameColumn, kClassColumn, kValueColumn, kColumnCount };

    CInvestImportModel(CMoxDoc& plan, CAccount* account, ITConnect& library, const COutsideSettings& settings,
                       IImportProgress* progress, IImportQuestions& questions);

    // Opening values: the path, then the reminder from the plan's period (a
    // period of 1 to 24 months is kept; any other means no reminder, with 3
    // months shown) and the automatic update.
    void Open();
    void SetAccount(CAccount* account) { m_account = account; }
    CAccount* GetAccount() const { return m_account; }
    bool GetNoReminder() const { return m_noReminder; }
    uint16_t GetReminderMonths() const { return m_reminderMonths; }
    bool GetAutoUpdate() const { return m_autoUpdate; }
    // The exchange's store; a value different from before marks the
    // settings changed.
    void StoreFields(bool noReminder, uint16_t months, bool autoUpdate);

    // Connects to the path, fills the rows and disconnects; the messages of
    // an empty or failed result are shown. None when the connection failed.
    std::optional<InvestFill> GetData(void* parent);
    // The rows from the import's fetch (connected).
    InvestFill FillList();
    // "$" and the sum of the selected holdings' values, whole dollars.
    std::string TotalText() const override;
    ImportDone Done();
    // The selected holdings into the plan; then dirty for recalculation and
    // today's month as the last import.
    void ImportSelected() override;
    void StoreSettings() override;

private:
    CAccount* m_account;
    bool m_noReminder = false;
    uint16_t m_reminderMonths = kReminderMonthsShownOff;
    bool m_autoUpdate = false;
};

// The account part of an import key: the text before its last ":" (the
// whole key when it is shorter than 3 characters or has no ":" after its
// first character).
std::string ImportKeyAccount(const std::string& key);
