#include "results/result_classes.h"

#include "platform/base/keep_classes.h"
#include "results/act_print_plan_dlg.h"
#include "results/asset_alloc_rep_ctl.h"
#include "results/ef_report_ctl.h"
#include "results/report_definition_ctl.h"

void LinkResultClasses() {
    KeepClassesLinked({
        RUNTIME_CLASS(CReportDefinitionCtl),
        RUNTIME_CLASS(CAuditReportCtl),
        RUNTIME_CLASS(CEFReportCtl),
        RUNTIME_CLASS(CAssetAllocRepCtl),
        RUNTIME_CLASS(CActPrintPlanDlg),
    });
}
