#include "results/model/report_progress.h"

#include <utility>

#include "results/model/report_ids.h"

namespace {

CReportProgress* g_progress = nullptr;

}  // namespace

CReportProgress* GetReportProgress() { return g_progress; }

CReportProgress* InstallReportProgress(CReportProgress* progress) { return std::exchange(g_progress, progress); }

void ShowCreatingReport(int16_t reportId, const CMoxDoc* plan) {
    if (g_progress == nullptr) return;
    g_progress->SetProgressStep(kCreatingReportText, {GetReportTitle(reportId, true, plan)});
}
