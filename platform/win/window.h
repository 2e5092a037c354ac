#pragma once
// Window classes and the window tree. A top-level window (no WS_CHILD) lives
// in a frame that the desktop shows; its children are our own lightweight
// windows, drawn and fed by this layer. Texts are UTF-8.

#include <string>

#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/win_types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;  // bytes of per-window storage, addressed by GetWindowLongPtr(n >= 0)
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;  // a brush, or (COLOR_xxx + 1) for a system colour
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// WM_CREATE and WM_NCCREATE carry a pointer to this record in lParam.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    UINT_PTR hMenu = 0;  // the control id for child windows
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// WM_WINDOWPOSCHANGED carries a pointer to this record in lParam: the
// window's place after the change (children: in the parent's client area)
// and SWP_ flags saying what stayed (SWP_NOMOVE, SWP_NOSIZE, SWP_NOZORDER,
// with SWP_NOCLIENTMOVE and SWP_NOCLIENTSIZE for the client area) and what
// happened (SWP_SHOWWINDOW, SWP_HIDEWINDOW, SWP_FRAMECHANGED). The default
// answer sends WM_MOVE and WM_SIZE for what moved and what changed size.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// Registers a class by name (case-insensitive). Returns 0 when the name is
// taken or the record is incomplete.
WORD RegisterClass(const WNDCLASS* wc);
// FALSE for a name not registered or a class that windows still use.
BOOL UnregisterClass(const char* className, HINSTANCE instance);
// A class's settings, to register a class cloned from it (the names of the
// system classes: "STATIC", "BUTTON", "EDIT", in any case). A clone that
// keeps the original's extra bytes finds its own after them, at the
// original's cbWndExtra.
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
std::string GetClassNameText(HWND hwnd);
// The window's class is the named one; class names ignore case.
BOOL IsWindowOfClass(HWND hwnd, const char* className);
LONG_PTR GetClassLongPtr(HWND hwnd, int index);

// Position or size "let the system choose" for top-level windows.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Creates a window of a registered class. For children, menuOrId is the
// control id. WM_NCCREATE and WM_CREATE are sent; a procedure that refuses
// either (FALSE, or -1) leaves no window and the result is null. Then
// WM_SIZE and WM_MOVE, and the window is shown when its style says so.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, UINT_PTR menuOrId, HINSTANCE instance, void* param);
inline HWND CreateWindow(const char* className, const char* text, DWORD style, int x, int y, int width, int height,
                         HWND parent, UINT_PTR menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, text, style, x, y, width, height, parent, menuOrId, instance, param);
}
// Called with every new window before its first message (WM_NCCREATE), so
// that an application framework can bind its object to the window from the
// start. Returns the hook it replaces.
using WindowCreationHook = void (*)(HWND);
WindowCreationHook SetWindowCreationHook(WindowCreationHook hook);
// Destroys the window and its descendants. A visible window is hidden first
// (a child through ShowWindow, so that a focus inside it goes to the parent);
// then WM_DESTROY goes to the window before its children, the mouse capture
// held inside is released (WM_CAPTURECHANGED), and WM_NCDESTROY goes to the
// children before the window.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// The default answer to every message a window procedure does not handle.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// GWLP_WNDPROC replaces the window procedure (subclassing) and returns the old
// one; GWL_STYLE, GWL_EXSTYLE, GWLP_ID, GWLP_USERDATA, GWLP_HINSTANCE and the
// class's extra bytes (index n >= 0, 8 bytes a word) are read and written the
// same way. An index outside the extra bytes returns 0 and changes nothing.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline WNDPROC GetWindowProc(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)); }
inline WNDPROC SubclassWindowProc(HWND hwnd, WNDPROC proc) {
    return reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

// Text through WM_SETTEXT / WM_GETTEXT, so subclassed controls answer.
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
std::string GetWindowTextString(HWND hwnd);

// The icon a top-level window shows in its caption and the task bar, over
// the toolkit's window icon. SetWindowIcon answers the icon set before; the
// window does not own its icon, so the caller keeps it alive and destroys
// it. A child window or an unknown handle has none and takes none.
HICON SetWindowIcon(HWND hwnd, HICON icon);
HICON GetWindowIcon(HWND hwnd);

// Geometry: window rectangles are in screen coordinates (a frame's client
// origin is its top-left on the screen), client rectangles start at (0, 0).
BOOL GetClientRect(HWND hwnd, RECT* r);
BOOL GetWindowRect(HWND hwnd, RECT* r);
// Both send WM_WINDOWPOSCHANGED when anything changed. SWP_SHOWWINDOW and
// SWP_HIDEWINDOW change the visibility without WM_SHOWWINDOW and leave the
// focus where it is.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ClientToScreen(HWND hwnd, POINT* p);
BOOL ScreenToClient(HWND hwnd, POINT* p);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// Visibility and enabled state. ShowWindow sends WM_SHOWWINDOW, then shows
// or hides as SetWindowPos does; hiding moves a focus inside the window to
// its parent. EnableWindow(FALSE) sends WM_CANCELMODE, takes the focus and
// the capture from the window, then sends WM_ENABLE; it returns whether the
// window was disabled before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);  // the window and all its ancestors are visible
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);

// Minimised and maximised windows. A maximised window fills its parent's
// client area (a top-level one the screen); a minimised one shrinks to a bar
// of 160 x 24 at its minimised position. Both keep their normal rectangle.
// ShowWindow's SW_MINIMIZE, SW_SHOWMINIMIZED and SW_SHOWMINNOACTIVE
// minimise (a maximised window remembers to come back maximised),
// SW_MAXIMIZE maximises, SW_RESTORE brings a minimised window back as it
// was before and a maximised one to normal, SW_SHOWNORMAL makes any window
// normal. SW_MINIMIZE and SW_SHOWMINNOACTIVE do not activate.
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;  // a minimised window comes back maximised
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;         // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED when read
    POINT ptMinPosition{};    // the minimised window's corner
    POINT ptMaxPosition{};    // kept only: a maximised window fills its area
    RECT rcNormalPosition{};  // in the parent's client area (top-level: the screen)
};
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
// Sets the normal rectangle and the minimised position, then shows the
// window with showCmd.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
BOOL IsIconic(HWND hwnd);  // minimised
BOOL IsZoomed(HWND hwnd);  // maximised

// The tree. Children are kept in z-order, the top one first.
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a top-level window
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetAncestorFrame(HWND hwnd);  // the top-level window that holds hwnd
// Calls proc for every descendant of the parent, parents before their
// children, until it answers FALSE.
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// Activation sends WM_ACTIVATE to the frame going inactive, whose default
// answer saves the focus inside it, then to the one becoming active, whose
// default answer gives the saved focus back when that window can still take
// input (visible and enabled), else focuses the frame. A frame left active
// without the focus inside it then takes the focus itself.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
