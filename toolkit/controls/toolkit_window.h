#pragma once
// The C++ side of a toolkit control: an object bound to one window whose
// messages it receives through the window-subclass chain, so that it can sit
// on a dialog's own control or on a window it creates itself. Messages it
// does not handle go to Default, the procedure it replaced.

#include <string>

#include "platform/win/window.h"

class CToolkitWnd {
public:
    CToolkitWnd() = default;
    CToolkitWnd(const CToolkitWnd&) = delete;
    CToolkitWnd& operator=(const CToolkitWnd&) = delete;
    // Destroys a window that is still bound.
    virtual ~CToolkitWnd();

    HWND GetSafeHwnd() const { return m_hWnd; }
    // Creates a child window of the class and binds to it.
    bool Create(const char* className, const char* text, DWORD style, const RECT& r, HWND parent,
                UINT id);
    // Binds to an existing window; false when it is bound already, the
    // window does not exist or the subclass chain is full.
    bool SubclassWindow(HWND hwnd);
    // Lets go of the window and gives it back its procedure.
    HWND UnsubclassWindow();
    // The bound object of a window, or null.
    static CToolkitWnd* FromHandle(HWND hwnd);

protected:
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called once the window is bound, to take over what it already has.
    virtual void OnAttached() {}
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd = nullptr;

private:
    static LRESULT HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Detach();
};

// A window's text as its class keeps it (the toolkit's controls keep their own).
std::string WindowClassText(HWND hwnd);
