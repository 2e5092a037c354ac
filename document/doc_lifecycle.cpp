#include "document/doc_lifecycle.h"

#include "core/app_constants.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/doc_user_interface.h"
#include "document/imported_investment.h"
#include "document/moxdoc.h"

namespace {

constexpr uint16_t kMaxReminderMonths = 24;
constexpr uint16_t kLastOldVersion = 3;
// "Save changes to %1?"
constexpr uint32_t kSaveChangesId = 61699;
// "Some of your investment values were not automatically updated .."
constexpr uint32_t kNotUpdatedId = 7012;

// Answers as a plan with no windows and a plain start would: nothing to
// commit, nothing to capture, no other plan open.
class NoHooks : public CDocLifecycleHooks {
public:
    int CountOpenPlans() override { return 1; }
    bool IsTaxImportStart() override { return false; }
    void ImportTaxData(CMoxDoc&) override {}
    bool CommitEdits(CMoxDoc&) override { return true; }
    NewFrameMeasures MeasureNewFrame() override { return {}; }
    void CaptureWindowState(CMoxDoc&) override {}
    void ExportPlanSummary(CMoxDoc&, const std::string&) override {}
    void AutoUpdateInvestments(CMoxDoc&) override {}
};

}  // namespace

bool ShouldRemindImport(uint16_t periodMonths, CSDate lastImport, CSDate today) {
    if (periodMonths < 1 || periodMonths > kMaxReminderMonths) return false;
    if (lastImport.IsUnsetOrInvalid() || lastImport.IsNamedDate() || lastImport.GetRaw() >= today.GetRaw())
        return false;
    return today.GetRaw() - lastImport.GetRaw() >= periodMonths;
}

bool ShowsOldVersionNotice(uint16_t majorVersion) { return majorVersion <= kLastOldVersion; }

CDocLifecycleHooks& CMoxDoc::GetLifecycleHooks() const {
    static NoHooks none;
    return m_hooks != nullptr ? *m_hooks : none;
}

bool CMoxDoc::OnNewDocument() {
    CDocLifecycleHooks& hooks = GetLifecycleHooks();
    ScopedCurrentPlan current(this);
    DeleteContents();
    InitPlanDefaults();
    CreateDefaultObjects();
    const bool taxImport = hooks.IsTaxImportStart();
    if (taxImport) hooks.ImportTaxData(*this);
    SetDirty(kDirtyRecalc);
    Recalc(nullptr, false, true);
    m_changes.m_modified = 0;
    m_changes.m_maySwitchToRapidoPlan = 1;
    m_changes.m_rapidoPlan = taxImport ? 1 : 0;
    return true;
}

bool CMoxDoc::OnOpenDocument(const std::string& path) {
    CDocLifecycleHooks& hooks = GetLifecycleHooks();
    CDocUserInterface& ui = m_file.GetUserInterface();
    if (hooks.CountOpenPlans() >= kMaxOpenPlans) return false;
    ScopedCurrentPlan current(this);
    InitPlanDefaults();
    if (!m_file.LoadFromFile(path)) return false;
    if (!m_file.GetFileHeader().CheckPassword(ui)) {
        DeleteContents();
        return false;
    }
    AddMissingDeskTops();
    // The marking below would clear the value the file gave.
    const uint32_t maySwitch = m_changes.m_maySwitchToRapidoPlan;
    if (CAppConstants* constants = GetAppConstants()) constants->LoadConstants();
    m_objects.accounts.ConvertOldPlans();
    SetDirty(kDirtyRecalc);
    Recalc(nullptr, false, true);
    m_changes.m_maySwitchToRapidoPlan = maySwitch;
    m_changes.m_modified = 0;
    m_file.SetPathName(path);
    if (ShouldRemindImport(m_settings.GetImportReminderMonths(), m_settings.GetLastImportDate(), TodaySDate()))
        ui.ShowImportReminder(path);
    if (ShowsOldVersionNotice(m_file.GetFileHeader().GetMajorVersion())) ui.ShowOldVersionNotice(path);
    hooks.AutoUpdateInvestments(*this);
    return true;
}

bool CMoxDoc::OnSaveDocument(const std::string& path) {
    CDocLifecycleHooks& hooks = GetLifecycleHooks();
    if (!hooks.CommitEdits(*this)) return false;
    ScopedCurrentPlan current(this);
    // The file holds the brackets of today's incomes even if no
    // recalculation ran since an income was entered; the records that
    // follow the incomes go on following them, here and once reopened.
    m_taxSettings.SettleFromTodaysIncomes();
    hooks.CaptureWindowState(*this);
    if (!m_file.SafeSave(path)) return false;
    m_file.SetPathName(path);
    hooks.ExportPlanSummary(*this, path);
    return true;
}

bool CMoxDoc::DoFileSave() {
    std::optional<std::string> path;
    if (!m_file.GetPathName().empty())
        path = m_file.GetPathName();
    else
        path = m_file.GetUserInterface().AskSaveAsPath(m_file.GetTitle());
    return path && OnSaveDocument(*path);
}

bool CMoxDoc::SaveModified() {
    if (!GetLifecycleHooks().CommitEdits(*this)) return false;
    bool result = true;
    if (m_changes.GetModified()) {
        std::string text = ResText(kSaveChangesId);
        FormatInPlace(text, m_file.GetPathName().empty() ? m_file.GetTitle() : m_file.GetPathName());
        switch (m_file.GetUserInterface().AskYesNoCancel(text)) {
        case CDocUserInterface::Answer::cancel: result = false; break;
        case CDocUserInterface::Answer::yes: result = DoFileSave(); break;
        case CDocUserInterface::Answer::no: break;
        }
    }
    if (result) m_changes.m_modified = 0;
    return result;
}

bool CMoxDoc::MergeImportedInvestments(const std::string& dataFilePath,
                                       const std::vector<ImportedInvestment>& imported) {
    ScopedCurrentPlan current(this);
    std::vector<bool> updated(static_cast<size_t>(m_objects.investments.GetSize()), false);
    for (const ImportedInvestment& item : imported) {
        if (item.importKey.empty()) continue;
        for (int i = 0; i < m_objects.investments.GetSize(); ++i) {
            CInvestment* investment = m_objects.investments.GetInvestment(i);
            if (investment == nullptr || investment->GetImportKey() != item.importKey) continue;
            investment->SetValue(item.value);
            investment->SetCostBasis(item.costBasis);
            investment->SetSymbol(item.symbol);
            investment->SetValueDate(item.valueDate);
            investment->SetImportKey(item.importKey);
            updated[static_cast<size_t>(i)] = true;
            break;
        }
    }
    std::string lines;
    bool anyUpdated = false;
    for (int i = 0; i < m_objects.investments.GetSize(); ++i) {
        const CInvestment* investment = m_objects.investments.GetInvestment(i);
        if (updated[static_cast<size_t>(i)])
            anyUpdated = true;
        else if (investment != nullptr && !investment->GetImportKey().empty())
            lines += "\t" + investment->GetImportKey() + "\n";
    }
    if (anyUpdated) {
        SetDirty(kDirtyRecalc);
        m_settings.SetLastImportDate(TodaySDate());
        m_changes.m_modified = 1;
    }
    if (!lines.empty()) {
        std::string text = ResText(kNotUpdatedId);
        FormatInPlace(text, dataFilePath, lines);
        m_file.GetUserInterface().ShowWarning(text);
    }
    return anyUpdated;
}
