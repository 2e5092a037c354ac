#include "pages/page_classes.h"

#include "pages/bitmap_page.h"
#include "pages/choose_plan_page.h"
#include "pages/last_page.h"

void LinkPageClasses() {
    // Naming each class's record is enough to keep its code.
    static const CRuntimeClass* const classes[] = {
        RUNTIME_CLASS(CBitmapPageDlg),
        RUNTIME_CLASS(CIntroChoosePlanDlg),
        RUNTIME_CLASS(CLastPageDlg),
    };
    static_cast<void>(classes);
}
