#pragma once
// CView: a child window of a frame that shows a document. The document calls
// OnUpdate when it changed; the frame calls OnInitialUpdate once and
// OnActivateView / OnActivateFrame as the focus moves between views and
// frames. Commands reach the view first, then its document.

#include "platform/win/framework/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

struct CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    // A child of the frame showing doc (null: none yet).
    BOOL Create(CFrameWnd* frame, CDocument* doc, const RECT& rect, UINT id);
    using CWnd::Create;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnInitialUpdate();
    // The document changed (sender: the view that changed it); the base
    // repaints.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC* dc) = 0;
    // The base gives the focus to a view that becomes active.
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);

    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

    // The standard preparation of a print job: the print dialog, unless the
    // job previews or prints directly. There is no print dialog yet, so a job
    // that would need one does not go ahead (FALSE, as if cancelled).
    BOOL DoPreparePrinting(CPrintInfo* info);

protected:
    void OnPaint() override;
    int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message) override;

    CDocument* m_pDocument = nullptr;
    friend class CDocument;
};
