#pragma once
// Multiple-document frames: CMDIFrameWnd holds child frames (CMDIChildWnd)
// inside its client area, one of them active. Activating a child sends
// WM_NCACTIVATE and WM_MDIACTIVATE (wParam the child losing, lParam the one
// gaining) to the child losing, then to the one gaining, through their window
// procedures, and their views hear of it.

#include "platform/win/framework/frame_wnd.h"

class CMDIChildWnd;
class CMultiDocTemplate;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CWnd* child);
    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

    // The window that holds the child frames, made with the frame.
    HWND m_hWndMDIClient = nullptr;

protected:
    // The active child changed (null: none is left).
    virtual void OnMDIActiveChanged(CMDIChildWnd*) {}
    int OnCreate(CREATESTRUCT* cs) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    HWND m_hWndActiveChild = nullptr;
    friend class CMDIChildWnd;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // A child frame in the MDI frame's client area; it becomes the active one.
    BOOL Create(const char* className, const char* title, DWORD style, const RECT& rect, CMDIFrameWnd* parent);
    using CFrameWnd::Create;

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    // The template that made the frame; null for one made by hand.
    CMultiDocTemplate* m_pTemplate = nullptr;
    void ActivateFrame(int showCommand = -1) override;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // WM_MDIACTIVATE: the view of this frame hears of it.
    virtual void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd);
    void OnDestroy() override;

private:
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
