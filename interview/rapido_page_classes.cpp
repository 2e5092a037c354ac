#include "interview/rapido_page_classes.h"

#include "interview/rp_cpp_oas_dlg.h"
#include "interview/rp_expense_dlg.h"
#include "interview/rp_pension_dlg.h"
#include "interview/rp_salary_dlg.h"
#include "interview/rp_savings_dlg.h"
#include "interview/rp_tax_dlg.h"
#include "platform/base/keep_classes.h"

void LinkRapidoPlanPageClasses() {
    KeepClassesLinked({
        RUNTIME_CLASS(CRPSalaryDlg),
        RUNTIME_CLASS(CRPTaxDlgC),
        RUNTIME_CLASS(CRPExpDlg),
        RUNTIME_CLASS(CRPSavDlg),
        RUNTIME_CLASS(CRPCppOasDlg),
        RUNTIME_CLASS(CRPPensionDlg),
    });
}
