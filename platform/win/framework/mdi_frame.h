#pragma once
// Multiple-document frames: CMDIFrameWnd holds child frames (CMDIChildWnd)
// inside its client area, one of them active. Activating a child sends
// WM_NCACTIVATE and WM_MDIACTIVATE (wParam the child losing, lParam the one
// gaining) to the child losing, then to the one gaining, through their window
// procedures, and their views hear of it.
//
// The frame answers the Window menu's commands (cascade, tile, arrange
// icons) by laying out its children in the client, enabled while a child is
// active, lists its children in that menu to activate them, and offers a
// command-help request (F1) to the active child first.

#include <optional>
#include <vector>

#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/mdi_frame_parts.h"
#include "platform/win/menu.h"

class CMDIChildWnd;
class CMultiDocTemplate;

// The Window menu's commands.
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
// The Window menu's list of the child frames: the first child's command,
// the others following in the order they were made.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
// MDITile's choices: tall windows side by side, or wide windows stacked.
constexpr UINT MDITILE_VERTICAL = 0;
constexpr UINT MDITILE_HORIZONTAL = 1;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CWnd* child);
    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI* query) override;

    // The visible children that are not minimised are laid out in the space
    // above the minimised ones (arranged first), a maximised one restored;
    // the order on screen stays. Cascade puts the frontmost child last, at
    // the bottom right; tiling puts it first, at the top left.
    void MDICascade();
    // FALSE, leaving the children where they are, when they cannot all lie
    // apart at their smallest sizes in the client.
    BOOL MDITile(UINT how);
    // The minimised children in rows along the client's bottom edge.
    void MDIIconArrange();
    // A maximised child sized to the client; every other child that is not
    // minimised moved, its size kept, to lie inside the client as far as it
    // fits: after the frame changes size, after cascade and tile (a child
    // larger than its place because of its own smallest size) and when a
    // child is shown.
    void KeepChildrenInside();
    // A pop-up holding the Window menu's Cascade gets, below a separator,
    // one item per visible child frame in the order they were made ("&1"
    // and its title), the active one checked; the items of the last time
    // go first. Choosing one activates that child.
    void UpdateWindowMenu(HMENU popup);

    // The window that holds the child frames, made with the frame.
    HWND m_hWndMDIClient = nullptr;

protected:
    // The active child changed (null: none is left).
    virtual void OnMDIActiveChanged(CMDIChildWnd*) {}
    // The Window menu's Tile found no room to lay the children apart and
    // cascaded them instead.
    virtual void OnTileCascaded() {}
    int OnCreate(CREATESTRUCT* cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    // WM_COMMANDHELP goes to the active child first; its answer is the frame's.
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The client's size less the rows of minimised children.
    SIZE ArrangeIconsAndMeasure();
    // The visible children, minimised or not, frontmost first.
    std::vector<HWND> VisibleChildren(bool minimised) const;

    // The window list's children: the item's command less the first one's.
    std::vector<HWND> WindowMenuChildren() const;

    HWND m_hWndActiveChild = nullptr;
    // Every child frame, in the order they were made.
    std::vector<HWND> m_childrenMade;
    friend class CMDIChildWnd;
};

// A child frame whose style has WS_CAPTION wears a caption bar with its
// title and the minimise, maximise (restore while maximised) and close
// buttons; WS_THICKFRAME adds a sizing border. Dragging the caption moves
// the frame, dragging the border or a corner sizes it (never below the size
// WM_GETMINMAXINFO allows), double-clicking the caption maximises or
// restores it, and the buttons send WM_SYSCOMMAND. A maximised frame fills
// the client without a border; a minimised one is its caption alone.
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
    // The caption and border the frame has now, by its style and state.
    MdiFrameMetrics GetFrameMetrics() const;
    // Those of a frame with a caption and a sizing border shown neither
    // minimised nor maximised: what a frame about to be made will have.
    static MdiFrameMetrics SizableFrameMetrics();
    RECT GetInsideRect() const override;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // WM_MDIACTIVATE: the view of this frame hears of it.
    virtual void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd);
    // WM_SYSCOMMAND: minimise, maximise, restore, close.
    virtual void OnSysCommand(UINT command);
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT p) override;
    void OnLButtonUp(UINT flags, POINT p) override;
    void OnLButtonDblClk(UINT flags, POINT p) override;
    void OnMouseMove(UINT flags, POINT p) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    // A press on the caption, a button or the border, followed until the
    // button is released.
    struct FrameDrag {
        MdiFramePart part;
        POINT startCursor;  // screen coordinates
        RECT startRect;     // in the MDI client
        bool pressed;       // a caption button: the mouse is over it
    };
    MdiFramePart PartAt(POINT p) const;
    void DragTo(POINT client);
    void EndDrag();
    void InvalidateCaption();
    void PaintFrame(CDC& dc);
    void PaintButton(CDC& dc, MdiFramePart button);

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    std::optional<FrameDrag> m_drag;
};
