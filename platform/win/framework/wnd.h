#pragma once
// CWnd: the C++ object of a window. An object is bound to its window either
// from the start (Create/CreateEx) or later (SubclassWindow, Attach); while
// bound, every message of the window reaches WindowProc, which hands it to
// the virtual handler named after it (OnPaint, OnSize, OnCommand, ...).
// A handler that is not overridden, and every message without a handler,
// gets the default processing: the procedure the window had before it was
// subclassed, or DefWindowProc.
//
// Notifications that a control sends its parent (WM_COMMAND, WM_DRAWITEM,
// WM_MEASUREITEM, WM_CTLCOLOR*) first go to the control's own object,
// OnChildNotify; only when it declines do they reach the parent's handler.

#include <string>

#include "platform/win/framework/cmd_target.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

class CDataExchange;
class CDC;
class CFont;
class CFrameWnd;
class CScrollBar;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys a window that is still bound to the object.
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The bound object of a window, else a temporary object that lives until
    // the next idle processing (null for no window).
    static CWnd* FromHandle(HWND hwnd);
    // The bound object of a window, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Deletes the temporary objects; idle processing calls it.
    static void DeleteTempMap();
    // How many temporary objects exist, for diagnostics.
    static int TempMapSize();

    // Binds the object to a window without taking its messages.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Binds the object and routes the window's messages through it; the
    // window's previous procedure does the default processing. False when the
    // object or the window is bound already.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Gives the window its previous procedure back and lets go of it.
    HWND UnsubclassWindow();

    // Creates a window of the class (null: AfxFrameworkWindowClass), bound
    // to this object before its first message (so OnCreate runs here).
    virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, UINT_PTR idOrMenu, void* param = nullptr);
    virtual BOOL DestroyWindow();

    // The tree.
    CWnd* GetParent() const;
    // The window that gets this one's notifications when not its parent.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    // The nearest frame window above this one (null when none).
    CFrameWnd* GetParentFrame() const;
    // The top-level window that holds this one.
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;

    // State and geometry.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL ShowWindow(int command);
    void SetWindowText(const char* text);
    std::string GetWindowText() const;
    void GetClientRect(RECT* r) const;
    void GetWindowRect(RECT* r) const;
    void ClientToScreen(POINT* p) const;
    void ScreenToClient(POINT* p) const;
    void MoveWindow(const RECT& r, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    // Centres the window on its owner (or the given window, or the screen).
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* r, BOOL erase = TRUE);
    void UpdateWindow();
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void SetFont(CFont* font, BOOL redraw = TRUE);
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // A message box owned by this window (see message_box.h).
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);
    // Help for a context id (see message_box.h).
    virtual void WinHelp(UINT_PTR data, UINT command = 1);

    // Data exchange: UpdateData(TRUE) moves the controls' values into the
    // members, UpdateData(FALSE) the other way; false when a check failed
    // (the user has been told and the focus is on the control).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    // Called for a message before it is dispatched, from the window it is for
    // up through its parents to the top-level window, then the application;
    // the first true ends it there.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The window rectangle that gives the client rectangle r.
    virtual void CalcWindowRect(RECT* r, UINT adjust = 0);

    // The message handler entry; overriding it takes the whole message
    // handling, passing on what it leaves to the base.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    // Dispatches to the handlers below; false for a message without one.
    virtual BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The default processing of a message.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();
    // Called when the object is bound to its window, to take over what the
    // window already has: on SubclassWindow before the window's messages
    // reach the object, on Create once WM_CREATE is through.
    virtual void PreSubclassWindow() {}
    // After the window's last message (WM_NCDESTROY); an object that lives
    // on the heap for its window's lifetime deletes itself here.
    virtual void PostNcDestroy() {}

    // WM_COMMAND: runs the command through OnCmdMsg; false when nobody
    // handled it (then the default processing runs).
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // A notification this window sent its parent, handed back first: true
    // when handled here (result in *result), so the parent never sees it.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    virtual int OnCreate(CREATESTRUCT* cs);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnEnable(BOOL enable);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnActivate(UINT state, CWnd* other, BOOL minimized);
    virtual int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnTimer(UINT_PTR id);
    virtual UINT OnGetDlgCode();
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnMouseMove(UINT flags, POINT p);
    virtual void OnLButtonDown(UINT flags, POINT p);
    virtual void OnLButtonUp(UINT flags, POINT p);
    virtual void OnLButtonDblClk(UINT flags, POINT p);
    virtual void OnRButtonDown(UINT flags, POINT p);
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // After the control's own object declined them.
    virtual void OnDrawItem(int id, DRAWITEMSTRUCT* dis);
    virtual void OnMeasureItem(int id, MEASUREITEMSTRUCT* mis);
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType);

    // Binds this object to the next window made, before its first message;
    // EndCreating after the window was made (or not).
    void BeginCreating();
    void EndCreating();

    WNDPROC m_pfnSuper = nullptr;  // the procedure the window had before
    HWND m_hWndOwner = nullptr;

private:
    struct CurrentMessage {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT defaultResult = 0;
    };
    CurrentMessage* m_current = nullptr;
    CWnd* m_outerCreating = nullptr;

    BOOL ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // OnWndMsg's groups of messages, each false for a message of another:
    // a child's notifications and colours, the window's life and state,
    // keyboard and mouse input.
    BOOL OnControlMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL OnStateMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL OnInputMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A group's answer for a handler without an answer of its own: OnWndMsg
    // answers what the default gave. The handler may have destroyed the
    // window and the object with it, so OnWndMsg takes that answer from the
    // message's own record, not from the object.
    static constexpr BOOL kAnswerDefault = 2;
    static BOOL AnswerDefault() { return kAnswerDefault; }
    friend LRESULT FrameworkWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    friend void BindCreatingWindow(HWND hwnd);
    void BindSubclassed(HWND hwnd);
    void BindCreating(HWND hwnd);
    bool m_preSubclassPending = false;
};

// The plain window class of frames, views and other windows made without a
// class name: double clicks, the arrow cursor, the window colour behind.
const char* AfxFrameworkWindowClass();

// The window procedure of every window bound to a CWnd.
LRESULT FrameworkWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Installs the framework's pre-translation in the message loop (once).
void InstallFrameworkMessageFilter();
