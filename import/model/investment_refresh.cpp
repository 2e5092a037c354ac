#include "import/model/investment_refresh.h"

#include <sys/stat.h>

#include "document/moxdoc.h"
#include "import/model/t_import.h"
#include "shell/model/app_messages.h"
#include "shell/model/outside_settings.h"

namespace {

constexpr uint32_t kFetchFailedText = 6159;

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool ShouldRefreshInvestments(CMoxDoc& plan, const COutsideSettings& settings) {
    if (!plan.GetSettings().GetAutoUpdateInvestments()) return false;
    const std::string program = settings.GetFinanceProgramPath();
    if (program.empty() || !Exists(program)) return false;
    return plan.GetInvestmentList().GetSize() > 0 && !plan.GetSettings().GetLinkedFilePath().empty();
}

std::vector<ImportedInvestment> ToImportedInvestments(const CInvestmentA& fetched) {
    std::vector<ImportedInvestment> records;
    for (int i = 0; i < fetched.GetSize(); ++i) {
        const CInvestment* item = fetched.GetInvestment(i);
        if (item == nullptr) continue;
        records.push_back(
            {item->GetImportKey(), item->GetValue(), item->GetCostBasis(), item->GetSymbol(), item->GetValueDate()});
    }
    return records;
}

bool RefreshInvestmentsAtOpen(CMoxDoc& plan, ITConnect& library, const COutsideSettings& settings,
                              IImportProgress& progress, void* parent) {
    if (!ShouldRefreshInvestments(plan, settings)) return false;
    const std::string dataFile = plan.GetSettings().GetLinkedFilePath();
    const bool shown = progress.Show();
    // The fetched holdings are made for the plan's portfolios, which marks
    // them changed; the plan changes only through the merge below.
    const DocDirtyFlags dirty = plan.GetChanges().GetDirtyFlags();
    const bool modified = plan.GetChanges().GetModified();
    CTImport import(library, settings, &progress);
    const bool connected = import.Connect(parent, dataFile, CTImport::Launch::never) == 0;
    // The import is new, so its list of investments starts empty.
    const int16_t fetched = connected ? import.FetchInvestments(plan) : -1;
    import.Disconnect();
    if (shown) progress.Close();
    plan.GetChanges().SetDirtyFlags(dirty);
    plan.GetChanges().SetModified(modified);
    if (fetched == -1) {
        // A connection that failed has said why; a fetch that failed has not.
        if (connected) ShowAppMessage(kFetchFailedText, MessageIcon::information);
        return false;
    }
    return plan.MergeImportedInvestments(dataFile, ToImportedInvestments(import.GetInvestments()));
}
