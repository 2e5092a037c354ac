#include "pages/page_classes.h"

#include "pages/bitmap_page.h"
#include "pages/choose_plan_page.h"
#include "pages/cover_pages.h"
#include "pages/dependents_page.h"
#include "pages/ins_needs_page.h"
#include "pages/ins_policy_page.h"
#include "pages/last_page.h"
#include "pages/life_expectancy_page.h"
#include "pages/spouse_info_page.h"
#include "pages/you_info_page.h"

void LinkPageClasses() {
    // Naming each class's record is enough to keep its code.
    static const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CCoverFrontDlg),
        RUNTIME_CLASS(CCoverBackDlg),
        RUNTIME_CLASS(CBitmapPageDlg),
        RUNTIME_CLASS(CIntroChoosePlanDlg),
        RUNTIME_CLASS(CLastPageDlg),
        // The people, their health and their children.
        RUNTIME_CLASS(CYouInfoDlgC),
        RUNTIME_CLASS(CSpsInfoDlg),
        RUNTIME_CLASS(CPLifeExpDlg),
        RUNTIME_CLASS(CDependentsDlg),
        // Insurance.
        RUNTIME_CLASS(CInsPolicyDlg),
        RUNTIME_CLASS(CInsNeedsBookDlg),
    };
    static_cast<void>(classes);
}
