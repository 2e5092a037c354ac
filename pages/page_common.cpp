/*
 * Small helpers the pages share: the plan's expense list, a control's place on the screen and the
 * trimming of import instructions.
 */
#include "pages/page_common.h"

#include "document/moxdoc.h"
#include "pages/model/import_sentence.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/wnd.h"
#include "platform/win/window.h"
#include "shell/model/outside_settings.h"

CGenPtrA* PlanExpenses(CMoxDoc* doc) { return doc ? &doc->GetExpenseArray() : nullptr; }

RECT ControlScreenRect(const CWnd& dialog, int id) {
    RECT rect{};
    if (HWND control = ::GetDlgItem(dialog.m_hWnd, id)) ::GetWindowRect(control, &rect);
    return rect;
}

// The text is read from the control and written back, so the page's window must already exist.
void FitImportSentence(HWND page) {
    if (GetOutsideSettings().IsFinanceProgramInstalled()) return;
    const std::string text = GetDlgItemString(page, kRegisterInstructionsId);
    ::SetDlgItemText(page, kRegisterInstructionsId, DropImportSentence(text).c_str());
}
