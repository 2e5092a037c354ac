#include "import/model/invest_import_model.h"

#include "core/format_number.h"
#include "core/text_substitution.h"
#include "document/moxdoc.h"
#include "plan/account.h"
#include "plan/investment.h"
#include "shell/model/app_messages.h"

namespace {

// The account's holding with the key; null when none.
CInvestment* AccountHolding(const CAccount* account, const std::string& key) {
    if (account == nullptr || key.empty()) return nullptr;
    for (CInvestment* h = account->FindInvestment(); h != nullptr; h = account->FindNextInvestment(h))
        if (h->GetImportKey() == key) return h;
    return nullptr;
}

bool PlanHasKey(CMoxDoc& plan, const std::string& key) {
    if (key.empty()) return false;
    const CInvestmentA& list = plan.GetInvestmentList();
    for (int i = 0; i < list.GetSize(); ++i)
        if (const CInvestment* h = list.GetInvestment(i); h != nullptr && h->GetImportKey() == key) return true;
    return false;
}

}  // namespace

std::string ImportKeyAccount(const std::string& key) {
    const size_t colon = key.find_last_of(':');
    if (key.size() < 3 || colon == std::string::npos || colon == 0) return key;
    return key.substr(0, colon);
}

CInvestImportModel::CInvestImportModel(CMoxDoc& plan, CAccount* account, ITConnect& library,
                                       const COutsideSettings& settings, IImportProgress* progress,
                                       IImportQuestions& questions)
    : CImportDialogModel(plan, library, settings, progress, questions), m_account(account) {}

void CInvestImportModel::Open() {
    OpenPath();
    const CPlanSettings& settings = m_plan.GetSettings();
    const uint16_t period = settings.GetImportReminderMonths();
    m_noReminder = period < kReminderMonthsMin || period > kReminderMonthsMax;
    m_reminderMonths = m_noReminder ? kReminderMonthsShownOff : period;
    m_autoUpdate = settings.GetAutoUpdateInvestments();
}

void CInvestImportModel::StoreFields(bool noReminder, uint16_t months, bool autoUpdate) {
    if (noReminder != m_noReminder || months != m_reminderMonths || autoUpdate != m_autoUpdate) NoteSettingChanged();
    m_noReminder = noReminder;
    m_reminderMonths = months;
    m_autoUpdate = autoUpdate;
}

std::optional<InvestFill> CInvestImportModel::GetData(void* parent) {
    const std::optional<int16_t> filled = Fetch(parent, [this] { return static_cast<int16_t>(FillList()); });
    if (!filled) return std::nullopt;
    const auto result = static_cast<InvestFill>(*filled);
    switch (result) {
    case InvestFill::none: ShowAppMessage(kImportNoInvestmentsText, MessageIcon::information); break;
    case InvestFill::allImported: ShowAppMessage(kImportAllImportedText, MessageIcon::information); break;
    case InvestFill::failed: ShowAppMessage(kImportFetchFailedText, MessageIcon::information); break;
    case InvestFill::rows: break;
    }
    return result;
}

InvestFill CInvestImportModel::FillList() {
    m_rows.clear();
    CInvestmentA& fetched = m_import.GetInvestments();
    fetched.RemoveAll();
    // A fetch that failed lists nothing of what it read.
    if (m_import.FetchInvestments(m_plan) != 0) {
        fetched.RemoveAll();
        return InvestFill::failed;
    }
    bool leftOut = false;
    for (int i = 0; i < fetched.GetSize(); ++i) {
        CInvestment* item = fetched.GetInvestment(i);
        if (item == nullptr) continue;
        const std::string& key = item->GetImportKey();
        const CInvestment* own = AccountHolding(m_account, key);
        if (own == nullptr && PlanHasKey(m_plan, key)) {
            leftOut = true;
            continue;
        }
        if (own != nullptr) item->SetAssetClass(own->GetAssetClass());
        std::string name = item->GetName();
        ImportRow row{i,
                      {ImportKeyAccount(key), name, m_plan.GetAssetClassName(item->GetAssetClass()),
                       FormatMoney(item->GetValue().Get(), 0)},
                      own != nullptr};
        m_rows.push_back(std::move(row));
    }
    if (!m_rows.empty()) return InvestFill::rows;
    return leftOut ? InvestFill::allImported : InvestFill::none;
}

std::string CInvestImportModel::TotalText() const {
    double total = 0;
    const CInvestmentA& fetched = const_cast<CInvestImportModel*>(this)->m_import.GetInvestments();
    for (const ImportRow& row : m_rows)
        if (row.selected)
            if (const CInvestment* item = fetched.GetInvestment(row.item)) total += item->GetValue().Get();
    return std::string("$").append(FormatMoney(total, 0));
}

ImportDone CInvestImportModel::Done() {
    if (m_rows.empty()) {
        StoreSettings();
        return ImportDone::cancel;
    }
    if (!AnySelected()) return ConfirmNothingSelected() ? ImportDone::commit : ImportDone::stay;
    ImportSelected();
    StoreSettings();
    return ImportDone::commit;
}

void CInvestImportModel::ImportSelected() {
    CInvestmentA& fetched = m_import.GetInvestments();
    for (const ImportRow& row : m_rows) {
        CInvestment* item = row.selected ? fetched.GetInvestment(row.item) : nullptr;
        if (item == nullptr) continue;
        if (CInvestment* own = AccountHolding(m_account, item->GetImportKey())) {
            own->SetValue(item->GetValue());
            own->SetCostBasis(item->GetCostBasis());
            own->SetSymbol(item->GetSymbol());
            own->SetValueDate(item->GetValueDate());
            own->SetImportKey(item->GetImportKey());
            continue;
        }
        item->SetPort(m_account);
        m_plan.GetInvestmentList().Add(fetched.SetAt(row.item, nullptr));
    }
    m_plan.SetDirty(kDirtyRecalc);
    m_plan.GetSettings().SetLastImportDate(TodaySDate());
}

void CInvestImportModel::StoreSettings() {
    CPlanSettings& settings = m_plan.GetSettings();
    settings.SetLinkedDataFile(m_path);
    settings.SetImportReminderMonths(m_noReminder ? 0 : m_reminderMonths);
    settings.SetAutoUpdateInvestments(m_autoUpdate);
}
