/*
 * Directs a view's print, preview and copy commands to printable windows beneath it, and gives the
 * keyboard focus back to the child that last held it. A print command first collects the
 * printables, then the print callbacks forward to a single one: the owned printable if there is
 * one, else the first collected. The collected list must therefore last from the command until
 * OnEndPrinting, which empties it.
 */
#include "toolkit/engines/core_view.h"

#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/framework/preview_view.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/input.h"
#include "platform/win/window.h"
#include "toolkit/engines/ofc_preview_view.h"

IMPLEMENT_DYNAMIC(CCoreView, CView)

namespace {

// FromHandlePermanent finds just windows that already have a lasting CWnd object; for others it
// gives null, which the cast passes on.
C3DPrintableObject* PrintableOf(HWND window) {
    return dynamic_cast<C3DPrintableObject*>(CWnd::FromHandlePermanent(window));
}

// A window comes before its children, and siblings follow in Z order, which decides the printable
// at index 0 that JobPrintable picks. The test here is m_printable, not whether the window is
// enabled.
void Collect(HWND window, C3DPrnObjA& list) {
    if (C3DPrintableObject* printable = PrintableOf(window); printable && printable->m_printable) list.Add(printable);
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        Collect(child, list);
}

}  // namespace

C3DPrintableObject* FindEnabledPrintable(HWND window, UINT acceptingCommand) {
    // A disabled window hides its whole subtree from the search.
    if (!window || !::IsWindowEnabled(window)) return nullptr;
    if (C3DPrintableObject* printable = PrintableOf(window)) {
        // Command 0 accepts the first printable met. One that declines the command is passed over,
        // but its children are still searched.
        if (!acceptingCommand || printable->AcceptsCommand(acceptingCommand)) return printable;
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (C3DPrintableObject* found = FindEnabledPrintable(child, acceptingCommand)) return found;
    }
    return nullptr;
}

CCoreView::CCoreView() : m_previewViewClass(RUNTIME_CLASS(COFCPreviewView)) {}
CCoreView::~CCoreView() = default;

void CCoreView::CollectPrintables(C3DPrnObjA* list) {
    C3DPrnObjA& target = list ? *list : m_printables;
    target.RemoveAll();
    if (m_hWnd) Collect(m_hWnd, target);
}

BOOL CCoreView::HasPrintable() { return FindEnabledPrintable(m_hWnd) != nullptr; }

BOOL CCoreView::SaveFocus() {
    const HWND focus = ::GetFocus();
    // IsChild is false for the view itself, so focus on the view is not recorded and an earlier
    // saved handle stays.
    if (!focus || !m_hWnd || !::IsChild(m_hWnd, focus)) return FALSE;
    m_savedFocus = focus;
    return TRUE;
}

int CCoreView::PreparePrintables() {
    CollectPrintables(nullptr);
    // Clears the flag left from an earlier job before the new one starts.
    for (int i = 0; i < m_printables.GetSize(); ++i)
        static_cast<C3DPrintableObject*>(m_printables.GetAt(i))->m_hasAssignedRect = 0;
    return static_cast<int>(m_printables.GetSize());
}

void CCoreView::DeletePrintable() { m_ownedPrintable.reset(); }

C3DPrintableObject* CCoreView::JobPrintable() {
    if (m_ownedPrintable) return m_ownedPrintable.get();
    return m_printables.GetSize() > 0 ? static_cast<C3DPrintableObject*>(m_printables.GetAt(0)) : nullptr;
}

BOOL CCoreView::OnPreparePrinting(CPrintInfo* info) {
    C3DPrintableObject* printable = JobPrintable();
    return printable ? printable->OnPreparePrinting(this, info) : FALSE;
}

void CCoreView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    // Marks the owned printable for deletion once this job ends; OnEndPrinting checks the mark.
    if (m_ownedPrintable) m_deleteOwnedPrintable = 1;
    if (C3DPrintableObject* printable = JobPrintable()) printable->OnBeginPrinting(dc, info);
}

void CCoreView::OnPrint(CDC* dc, CPrintInfo* info) {
    if (C3DPrintableObject* printable = JobPrintable()) printable->OnPrint(dc, info);
}

void CCoreView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    if (m_ownedPrintable) {
        m_ownedPrintable->OnEndPrinting(dc, info);
        if (m_deleteOwnedPrintable) DeletePrintable();
        return;
    }
    // JobPrintable reads the list, so the printable must be told before the list is emptied.
    if (C3DPrintableObject* printable = JobPrintable()) printable->OnEndPrinting(dc, info);
    m_printables.RemoveAll();
}

BOOL CCoreView::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (code == CN_COMMAND && (id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW)) {
        // With a query the command is merely enabled or greyed, and nothing is collected or
        // printed.
        if (query) {
            query->Enable(m_ownedPrintable || HasPrintable());
            return TRUE;
        }
        MakeProgramDriveCurrent();
        // The list must be filled before printing starts, since the callbacks find their printable
        // in it. With nothing to print, the command still counts as handled.
        if (!m_ownedPrintable && PreparePrintables() == 0) return TRUE;
        if (id == ID_FILE_PRINT)
            OnFilePrint();
        else
            OnFilePrintPreview();
        return TRUE;
    }
    if (code == CN_COMMAND && id == ID_EDIT_COPY && !query) {
        if (C3DPrintableObject* printable = FindEnabledPrintable(m_hWnd, ID_EDIT_COPY))
            printable->DoCommand(ID_EDIT_COPY);
        // Answers TRUE even when no printable accepts the copy, so the command goes no further; a
        // query for its state goes to the base.
        return TRUE;
    }
    return CView::OnCmdMsg(id, code, query);
}

void CCoreView::OnFilePrintPreview() {
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, m_previewViewClass, std::make_unique<CPrintPreviewState>()))
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK);
}

void CCoreView::ActivateParentFrame() {
    if (CFrameWnd* frame = GetParentFrame()) frame->ActivateFrame();
}

void CCoreView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    // The base would move the focus to the view on activation, so it is skipped while a child
    // holds the focus.
    if (SaveFocus()) return;
    CView::OnActivateView(activate, activateView, deactiveView);
}

void CCoreView::OnActivateFrame(UINT state, CFrameWnd*) {
    if (state == WA_INACTIVE) SaveFocus();
}

void CCoreView::OnSetFocus(CWnd* oldWnd) {
    // The handle is kept after use, so later activations return to the same child. One whose
    // window is gone is forgotten, and the view takes the focus itself.
    if (m_savedFocus && ::IsWindow(m_savedFocus)) {
        ::SetFocus(m_savedFocus);
        return;
    }
    m_savedFocus = nullptr;
    CView::OnSetFocus(oldWnd);
}

int CCoreView::OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message) {
    const int answer = CView::OnMouseActivate(topParent, hitTest, message);
    if (answer == MA_NOACTIVATE || answer == MA_NOACTIVATEANDEAT) return answer;
    CWinApp* app = AfxGetApp();
    auto* mdi = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr;
    // In an MDI program a click activates the parent frame just when another child frame is
    // active; with any other main window mdi is null and nothing is added.
    if (mdi && static_cast<CFrameWnd*>(mdi->MDIGetActive()) != GetParentFrame()) ActivateParentFrame();
    return answer;
}
