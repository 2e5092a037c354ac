/*
 * Names the runtime class of each listed page and control in one place, so that whatever links
 * LinkPageClasses also links the code that defines them. A linker takes an object file out of a
 * static library only when something refers to a symbol in it, and a class looked up by its name
 * in a table makes no such reference. RUNTIME_CLASS supplies it by naming the class's static
 * runtime record.
 */
#include "pages/page_classes.h"

#include "pages/accounts_page.h"
#include "pages/asset_alloc_pages.h"
#include "pages/asset_pages.h"
#include "pages/bitmap_page.h"
#include "pages/choose_plan_page.h"
#include "pages/cover_pages.h"
#include "pages/cpp_benefits_page.h"
#include "pages/cpp_pages.h"
#include "pages/dependents_page.h"
#include "pages/education_page.h"
#include "pages/ef_graph_ctl.h"
#include "pages/inflation_page.h"
#include "pages/ins_needs_page.h"
#include "pages/ins_policy_page.h"
#include "pages/invest_summary_page.h"
#include "pages/investments_page.h"
#include "pages/last_page.h"
#include "pages/liability_page.h"
#include "pages/life_expectancy_page.h"
#include "pages/living_expenses_page.h"
#include "pages/oas_adjustment_page.h"
#include "pages/pensions_page.h"
#include "pages/rapido_return_page.h"
#include "pages/rrsp_limit_page.h"
#include "pages/rtn_planned_dlg.h"
#include "pages/salaries_page.h"
#include "pages/special_pages.h"
#include "pages/spouse_info_page.h"
#include "pages/taxes_after_page.h"
#include "pages/taxes_page.h"
#include "pages/what_if_page.h"
#include "pages/you_info_page.h"
#include "platform/base/keep_classes.h"

// The program has to refer to this function itself, or the references below are dropped along with
// it. A new page that is made by name needs its header included above and a line in the list.
void LinkPageClasses() {
    // Classes that other code constructs directly need no line: CPensionDtlDlg is reached through
    // CRBPensionDlg, which names it in RunDetailDialog. CPersonInfoDlg has no line either, since
    // IMPLEMENT_DYNAMIC gives it a runtime class but no way to be created by name.
    KeepClassesLinked({
        RUNTIME_CLASS(CCoverFrontDlg),
        RUNTIME_CLASS(CCoverBackDlg),
        RUNTIME_CLASS(CBitmapPageDlg),
        RUNTIME_CLASS(CIntroChoosePlanDlg),
        RUNTIME_CLASS(CLastPageDlg),
        // Controls that report rows and pages make by name.
        RUNTIME_CLASS(CEFGraphCtl),
        // The people, their health and their children.
        RUNTIME_CLASS(CYouInfoDlgC),
        RUNTIME_CLASS(CSpsInfoDlg),
        RUNTIME_CLASS(CPLifeExpDlg),
        RUNTIME_CLASS(CDependentsDlg),
        // Expenses.
        RUNTIME_CLASS(CLivingExpDlg),
        RUNTIME_CLASS(CSpecIncDlg),
        RUNTIME_CLASS(CSpecExpDlg),
        RUNTIME_CLASS(CEducationExpDlg),
        // Risk and return.
        RUNTIME_CLASS(CRtnAssetAlloc1Dlg),
        RUNTIME_CLASS(CRtnAssetAlloc2Dlg),
        RUNTIME_CLASS(CRtnAssetAlloc3Dlg),
        RUNTIME_CLASS(CRtnPlannedDlg),
        RUNTIME_CLASS(CRPRetDlg),
        // Incomes.
        RUNTIME_CLASS(CJobsDlg),
        RUNTIME_CLASS(CRBPensionDlg),
        RUNTIME_CLASS(CRrspLimDlg),
        RUNTIME_CLASS(CRrspLimDlgS),
        RUNTIME_CLASS(COasBAdjDlg),
        RUNTIME_CLASS(CInflationDlg),
        RUNTIME_CLASS(CTaxesDlgCan),
        RUNTIME_CLASS(CTaxesP3Dlg),
        RUNTIME_CLASS(CCppBMthdDlg),
        RUNTIME_CLASS(CCppBenDlg),
        RUNTIME_CLASS(CCppBAdjDlg),
        RUNTIME_CLASS(CCppTaxesDlg),
        // The loans.
        RUNTIME_CLASS(CLiabilityDlg),
        // Insurance.
        RUNTIME_CLASS(CInsPolicyDlg),
        RUNTIME_CLASS(CInsNeedsBookDlg),
        // Special assets, homes and stock options.
        RUNTIME_CLASS(CAssetsDlg),
        RUNTIME_CLASS(CHomesDlg),
        RUNTIME_CLASS(CStockDlg),
        // Results.
        RUNTIME_CLASS(CSDRegDlg),
        // Savings.
        RUNTIME_CLASS(CAcctsDlg),
        // Savings: the investments.
        RUNTIME_CLASS(CInvestmentsDlg),
        RUNTIME_CLASS(CInvestSummaryDlg),
    });
}
