#pragma once
// CFrameWnd: a window that holds views. It keeps the active view and tells it
// when it changes (OnActivateView) and when the frame itself is activated or
// deactivated (OnActivateFrame), and routes commands to the active view (and
// through it the document) before handling them itself and passing them on
// to the application.

#include "platform/win/framework/wnd.h"

class CDocument;
class CView;
struct CPrintPreviewState;

// The id of the view a template puts in its frame: the pane that fills it.
constexpr int AFX_IDW_PANE_FIRST = 0xE900;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // A top-level frame (or, with WS_CHILD, a child of parent).
    BOOL Create(const char* className, const char* title, DWORD style, const RECT& rect, CWnd* parent = nullptr);
    using CWnd::Create;

    CView* GetActiveView() const { return m_pViewActive; }
    // The old view hears it lost, the new one that it gained.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    CDocument* GetActiveDocument() const;
    // The frame whose view is active: this one, or an MDI frame's active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Shows the frame and brings it forward (command -1: SW_SHOW).
    virtual void ActivateFrame(int showCommand = -1);
    // OnInitialUpdate for each view inside this frame, once; the first
    // becomes the active view when there is none.
    void InitialUpdateFrame(BOOL makeVisible);

    // True while the user picks a window to get help on.
    BOOL m_bHelpMode = FALSE;

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;
    // A frame a template made lives as long as its window.
    void SetAutoDelete() { m_autoDelete = true; }
    // Where the pane (AFX_IDW_PANE_FIRST) lies: the client area, less what
    // the frame draws around it.
    virtual RECT GetInsideRect() const;
    // A print preview takes (preview true) or gives back the frame's pane:
    // on entering before the preview is placed in the inside, on leaving
    // once the printing view is back. Nothing by default.
    virtual void OnSetPreviewMode(BOOL preview, CPrintPreviewState* state);

protected:
    void OnActivate(UINT state, CWnd* other, BOOL minimized) override;
    void OnDestroy() override;
    // The pane (AFX_IDW_PANE_FIRST) fills the inside.
    void OnSize(UINT type, int cx, int cy) override;
    // Closing asks the document first (CanCloseFrame); the frame that holds
    // a document's last view closes the document with it.
    void OnClose() override;
    void PostNcDestroy() override;
    // The active view hears that this frame was activated or deactivated.
    void NotifyActiveView(BOOL active);

    CView* m_pViewActive = nullptr;
    bool m_autoDelete = false;
    friend class CView;
};
