// Minimised and maximised windows: the state is in the window's style
// (WS_MINIMIZE, WS_MAXIMIZE); the rectangle to restore and the positions are
// kept beside it.

#include "platform/win/qt/window_system.h"
#include "platform/win/styles.h"

namespace winsys {

namespace {

QRect RectOf(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The area a maximised window fills.
QRect MaximisedRect(const Window* w) {
    if (w->parent) return QRect(QPoint(0, 0), w->parent->rect.size());
    return QRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void MoveTo(HWND hwnd, const QRect& r) {
    SetWindowPos(hwnd, nullptr, r.x(), r.y(), r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Entering a minimised or maximised state from the normal one keeps the
// normal rectangle.
void LeaveNormal(Window* w) {
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->rect;
}

void Minimise(HWND hwnd, Window* w) {
    if (w->style & WS_MINIMIZE) return;
    LeaveNormal(w);
    w->restoreToMaximized = (w->style & WS_MAXIMIZE) != 0;
    w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    MoveTo(hwnd, QRect(w->minPosition, QSize(GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED))));
}

void Maximise(HWND hwnd, Window* w) {
    LeaveNormal(w);
    w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    w->restoreToMaximized = false;
    MoveTo(hwnd, MaximisedRect(w));
}

void MakeNormal(HWND hwnd, Window* w) {
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    w->restoreToMaximized = false;
    MoveTo(hwnd, w->normalRect);
}

}  // namespace

void ApplyShowState(HWND hwnd, int command) {
    Window* w = Lookup(hwnd);
    if (!w) return;
    switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: Minimise(hwnd, w); break;
    case SW_MAXIMIZE: Maximise(hwnd, w); break;
    case SW_SHOWNORMAL: MakeNormal(hwnd, w); break;
    case SW_RESTORE:
        if ((w->style & WS_MINIMIZE) && w->restoreToMaximized)
            Maximise(hwnd, w);
        else
            MakeNormal(hwnd, w);
        break;
    default: break;
    }
}

}  // namespace winsys

using namespace winsys;

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Window* w = Lookup(hwnd);
    if (!w || !placement) return FALSE;
    const bool minimised = w->style & WS_MINIMIZE, maximised = w->style & WS_MAXIMIZE;
    const QRect normal = minimised || maximised ? w->normalRect : w->rect;
    placement->flags = minimised && w->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = minimised ? SW_SHOWMINIMIZED : maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{w->minPosition.x(), w->minPosition.y()};
    placement->ptMaxPosition = POINT{w->maxPosition.x(), w->maxPosition.y()};
    placement->rcNormalPosition = RECT{normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
    Window* w = Lookup(hwnd);
    if (!w || !placement) return FALSE;
    w->minPosition = QPoint(placement->ptMinPosition.x, placement->ptMinPosition.y);
    w->maxPosition = QPoint(placement->ptMaxPosition.x, placement->ptMaxPosition.y);
    const QRect normal = RectOf(placement->rcNormalPosition);
    const int command = static_cast<int>(placement->showCmd);
    const bool minimising = command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE;
    if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->normalRect = normal;
        // Already in the state asked for: a new normal rectangle is all.
        if (!minimising && command != SW_MAXIMIZE) MakeNormal(hwnd, w);
    } else {
        MoveTo(hwnd, normal);
        if (!(w = Lookup(hwnd))) return FALSE;
    }
    ShowWindow(hwnd, command);
    // A minimised window comes back as the placement says, whatever it was
    // before.
    if ((w = Lookup(hwnd)) && minimising) w->restoreToMaximized = placement->flags & WPF_RESTORETOMAXIMIZED;
    return TRUE;
}

BOOL IsIconic(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w && (w->style & WS_MAXIMIZE);
}
