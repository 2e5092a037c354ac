#include "toolkit/engines/ofc_preview_view.h"

#include "toolkit/engines/core_view.h"

IMPLEMENT_DYNCREATE(COFCPreviewView, CPreviewView)

BOOL COFCPreviewView::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (id == AFX_ID_PREVIEW_PRINT && code == CN_COMMAND && !query) {
        // Ending the preview must not delete the printable; the print job's
        // begin sets the flag again.
        if (auto* view = dynamic_cast<CCoreView*>(GetPrintView())) view->m_deleteOwnedPrintable = 0;
        OnPreviewPrint();
        return TRUE;
    }
    return CPreviewView::OnCmdMsg(id, code, query);
}
