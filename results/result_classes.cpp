/*
 * Refers to the runtime class of each listed control, view and page, so that the linker keeps
 * their object files when the library is linked statically. A class that is created only by name
 * has no other reference to hold it, so a new one must be added to this list.
 */
#include "results/result_classes.h"

#include "platform/base/keep_classes.h"
#include "results/act_print_plan_dlg.h"
#include "results/act_review_dlg.h"
#include "results/action_steps_dlg.h"
#include "results/asset_alloc_rep_ctl.h"
#include "results/ef_report_ctl.h"
#include "results/living_exp_gph_dlg.h"
#include "results/report_definition_ctl.h"
#include "results/res_assumptions_dlg.h"
#include "results/res_first_glance_dlg.h"
#include "results/result_view.h"
#include "results/results_dlg.h"

void LinkResultClasses() {
    KeepClassesLinked({
        RUNTIME_CLASS(CReportDefinitionCtl),
        RUNTIME_CLASS(CAuditReportCtl),
        RUNTIME_CLASS(CEFReportCtl),
        RUNTIME_CLASS(CAssetAllocRepCtl),
        RUNTIME_CLASS(CResultView),
        RUNTIME_CLASS(CLivingExpGphDlg),
        RUNTIME_CLASS(CRes1stGlanceDlg),
        RUNTIME_CLASS(CResAssumptionsDlg),
        RUNTIME_CLASS(CActReviewDlg),
        RUNTIME_CLASS(CActionStepsDlg),
        RUNTIME_CLASS(CResultsDlg),
        RUNTIME_CLASS(CActPrintPlanDlg),
    });
}
