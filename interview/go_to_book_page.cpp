#include "interview/go_to_book_page.h"

#include <utility>

#include "document/moxdoc.h"
#include "interview/book_dlg.h"
#include "interview/book_wnd.h"
#include "interview/interview_messages.h"

namespace {

ShowNotebookHook& Hook() {
    static ShowNotebookHook hook;
    return hook;
}

}  // namespace

ShowNotebookHook SetShowNotebookHook(ShowNotebookHook hook) { return std::exchange(Hook(), std::move(hook)); }

BOOL GoToBookPage(CMoxDoc* plan, const CRuntimeClass* pageClass, DWORD parameter, CObject* item) {
    CBookWnd* book = Hook() ? Hook()(plan) : nullptr;
    if (!book || !book->GoToPage(pageClass, parameter)) return FALSE;
    if (item) {
        if (CBookDlg* page = book->GetCurrentPageDlg())
            page->SendMessage(kSelectItemMessage, 0, reinterpret_cast<LPARAM>(item));
    }
    return TRUE;
}
