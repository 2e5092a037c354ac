#include "pages/page_common.h"

#include "document/moxdoc.h"
#include "pages/model/import_sentence.h"
#include "platform/win/dialog.h"
#include "shell/model/outside_settings.h"

CGenPtrA* PlanExpenses(CMoxDoc* doc) { return doc ? &doc->GetExpenseArray() : nullptr; }

void FitImportSentence(HWND page) {
    if (GetOutsideSettings().IsFinanceProgramInstalled()) return;
    const std::string text = GetDlgItemString(page, kRegisterInstructionsId);
    ::SetDlgItemText(page, kRegisterInstructionsId, DropImportSentence(text).c_str());
}
