#pragma once
// CCoreView: the base of the program's document views. It knows the
// printable controls among its descendants, or one printable it owns for a
// print job, and routes Print, Copy and the job's steps to one of them; it
// keeps the focus on the child that had it when the view or its frame is
// activated again.

#include <memory>

#include "platform/win/framework/view.h"
#include "toolkit/engines/printable_object.h"

class CCoreView : public CView {
    DECLARE_DYNAMIC(CCoreView)
public:
    CCoreView();
    ~CCoreView() override;

    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnActivateFrame(UINT state, CFrameWnd* frame) override;
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

    // Every printable control with its printable flag set among the view
    // and its descendants, depth first, into list (null: the view's own).
    virtual void CollectPrintables(C3DPrnObjA* list);
    // True when an enabled printable control lies in the view.
    virtual BOOL HasPrintable();
    // Remembers the focused window when it lies inside the view.
    virtual BOOL SaveFocus();
    // Collects the printables for a job, each to lay itself out on its own
    // page; how many there are.
    int PreparePrintables();
    void DeletePrintable();
    // The frame around the view becomes the active one.
    void ActivateParentFrame();
    // Drive letters do not exist here: nothing to make current.
    void MakeProgramDriveCurrent() {}

    // Printed instead of the children (the printed plan sets one).
    std::unique_ptr<C3DPrintableObject> m_ownedPrintable;
    BOOL m_deleteOwnedPrintable = 1;  // at the end of the print job
    C3DPrnObjA m_printables;
    HWND m_savedFocus = nullptr;
    // The view the framework makes for print preview.
    const CRuntimeClass* m_previewViewClass;

protected:
    void OnSetFocus(CWnd* oldWnd) override;
    int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message) override;

private:
    // Print preview of the view's printable in its frame; a preview that
    // cannot start says "Command failed.".
    void OnFilePrintPreview();
    // The printable of the job: the owned one, else the first collected.
    C3DPrintableObject* JobPrintable();
};

// The first printable control among window and its descendants, depth first,
// skipping a disabled window with all it holds, that passes accept.
C3DPrintableObject* FindEnabledPrintable(HWND window, UINT acceptingCommand = 0);
