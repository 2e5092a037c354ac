// Window classes and the window tree: records behind handles, creation and
// destruction with their messages, the default window procedure, geometry,
// visibility, enabled state and z-order.

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QWindow>

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/win/controls.h"
#include "platform/win/device_context.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/host_widget.h"
#include "platform/win/qt/window_system.h"

namespace winsys {
namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::map<std::string, std::shared_ptr<WindowClass>>& Classes() {
    static std::map<std::string, std::shared_ptr<WindowClass>> classes;
    return classes;
}

std::unordered_map<std::uintptr_t, std::unique_ptr<Window>>& Windows() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows;
    return windows;
}

std::uintptr_t g_nextId = 0x1000;
HWND g_active = nullptr;
bool g_focusFollowsActivation = false;  // SetFocus is activating the frame of the window it focuses

// Asks the desktop to make the frame its active one, with the keyboard.
void ActivateOnDesktop(Window* frame) {
    frame->host->activateWindow();
    frame->host->setFocus();
}

// The active frame holds the focus: a focus outside it comes to the frame itself.
void TakeFocusIntoFrame(HWND frame) {
    Window* w = Lookup(frame);
    HWND focus = GetFocus();
    if (w && !g_focusFollowsActivation && !(w->style & WS_DISABLED) && focus != frame && !IsChild(frame, focus)) {
        SetFocus(frame);
    }
}

void SendNcPaint(HWND h) {
    if (Window* w = Lookup(h)) w->ncPaintPending = false;
    SendMessage(h, WM_NCPAINT, 1, 0);
}

// Children shown along with their parent draw their frames before their
// first paint.
void MarkFramesPending(Window* w) {
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE)) continue;
        c->ncPaintPending = true;
        MarkFramesPending(c);
    }
}

void RemoveFromParent(Window* w) {
    if (!w->parent) return;
    auto& list = w->parent->children;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

void SendDestroy(Window* w) {
    HWND h = Handle(w);
    w->destroying = true;
    // A focus the hiding did not move (the window was hidden already) ends here.
    if (GetFocus() == h || IsChild(h, GetFocus())) SetFocus(nullptr);
    SendMessage(h, WM_DESTROY, 0, 0);
    // Children may have gone while WM_DESTROY ran.
    std::vector<HWND> kids;
    if (Window* again = Lookup(h)) {
        for (Window* c : again->children) kids.push_back(Handle(c));
    }
    for (HWND k : kids) {
        if (Window* c = Lookup(k); c && !c->destroying) SendDestroy(c);
    }
}

void SendNcDestroyAndFree(HWND h) {
    Window* w = Lookup(h);
    if (!w) return;
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(Handle(c));
    for (HWND k : kids) SendNcDestroyAndFree(k);
    if (!Lookup(h)) return;
    ForgetWindowTimers(h);
    ForgetWindowInput(h);
    SendMessage(h, WM_NCDESTROY, 0, 0);
    w = Lookup(h);
    if (!w) return;
    DropQueuedMessages(h);
    if (g_active == h) g_active = nullptr;
    RemoveFromParent(w);
    for (auto& [id, other] : Windows()) {
        if (other->owner == h) other->owner = nullptr;
    }
    if (w->host) {
        CHostWidget* host = w->host;
        w->host = nullptr;
        host->Detach();
        host->deleteLater();
    }
    Windows().erase(w->id);
}

LPARAM PointParam(QPoint p) { return MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())); }
LPARAM SizeParam(QSize s) { return MAKELPARAM(static_cast<WORD>(s.width()), static_cast<WORD>(s.height())); }

// Puts a child in its new place in the z-order; false when it was there already.
bool Restack(Window* w, HWND insertAfter) {
    auto& list = w->parent->children;
    const std::vector<Window*> before = list;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (insertAfter == HWND_TOP) {
        list.insert(list.begin(), w);
    } else if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
    } else {
        Window* after = Lookup(insertAfter);
        auto pos = std::find(list.begin(), list.end(), after);
        list.insert(pos == list.end() ? list.end() : pos + 1, w);
    }
    return list != before;
}

// On the desktop a pop-up frame stands with the frame it belongs to. A
// captioned one (a dialog, a message box) is transient for its owner's
// frame: the desktop keeps it over that frame and places it with it. A
// caption-less one shown while a modal dialog runs (the list or calendar of
// one of the dialog's fields) belongs to that dialog: the desktop keeps it
// above the dialog and lets its mouse input through, which it holds back
// from every other frame while the dialog is modal.
void TieToOwner(Window* w) {
    if (!(w->style & WS_POPUP)) return;
    w->host->winId();  // the desktop's window exists from here on
    QWindow* window = w->host->windowHandle();
    if (!window) return;
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        Window* owner = Lookup(w->owner);
        if (!owner || !owner->host) return;
        owner->host->winId();
        if (QWindow* ownerWindow = owner->host->windowHandle(); ownerWindow && ownerWindow != window)
            window->setTransientParent(ownerWindow);
        return;
    }
    QWindow* modal = QGuiApplication::modalWindow();
    if (window != modal) window->setTransientParent(modal);
}

// What SetWindowPos does to show or hide: the style bit, the picture and the
// frame on the desktop; no WM_SHOWWINDOW, and the focus stays. A frame shown
// without activation does not take the desktop's focus either, which would
// deactivate the frame the user works in.
void ChangeVisibility(HWND hwnd, bool show, bool activate) {
    Window* w = Lookup(hwnd);
    if (show) {
        w->style |= WS_VISIBLE;
        InvalidateTree(w, QRegion(QRect(QPoint(0, 0), w->rect.size())));
        if (IsVisibleInTree(w)) {
            MarkFramesPending(w);
            SendNcPaint(hwnd);
            if (!(w = Lookup(hwnd))) return;
        }
    } else {
        w->style &= ~WS_VISIBLE;
        ExposeInParent(w, QRegion(w->rect));
    }
    if (w->host) {
        w->host->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        if (show) {
            TieToOwner(w);
            w->host->show();
        } else {
            w->host->hide();
        }
    }
}

COLORREF SysColorBackground(HBRUSH brush, bool* isColorIndex) {
    auto v = reinterpret_cast<std::uintptr_t>(brush);
    *isColorIndex = v > 0 && v <= 31;
    return *isColorIndex ? GetSysColor(static_cast<int>(v - 1)) : 0;
}

}  // namespace

Window* Lookup(HWND hwnd) {
    auto it = Windows().find(reinterpret_cast<std::uintptr_t>(hwnd));
    return it == Windows().end() ? nullptr : it->second.get();
}

HWND Handle(const Window* w) { return w ? reinterpret_cast<HWND>(w->id) : nullptr; }

Window* RootOf(Window* w) {
    while (w && w->parent) w = w->parent;
    return w;
}

QPoint OriginInRoot(const Window* w) {
    QPoint p;
    while (w && w->parent) {
        p += w->rect.topLeft();
        w = w->parent;
    }
    return p;
}

bool IsVisibleInTree(const Window* w) {
    for (; w; w = w->parent) {
        if (!(w->style & WS_VISIBLE)) return false;
    }
    return true;
}

QRegion VisibleRegionInRoot(const Window* w) {
    QRegion region(QRect(OriginInRoot(w), w->rect.size()));
    for (const Window* a = w->parent; a; a = a->parent) {
        region &= QRegion(QRect(OriginInRoot(a), a->rect.size()));
    }
    if (w->style & WS_CLIPCHILDREN) {
        QPoint origin = OriginInRoot(w);
        for (const Window* c : w->children) {
            if (c->style & WS_VISIBLE) region -= QRegion(c->rect.translated(origin));
        }
    }
    // Overlapping siblings that clip each other (the frames of an MDI
    // client): those in front, first in the list, cover this one.
    for (const Window* x = w; x->parent; x = x->parent) {
        if (!(x->style & WS_CLIPSIBLINGS)) continue;
        const QPoint origin = OriginInRoot(x->parent);
        for (const Window* s : x->parent->children) {
            if (s == x) break;
            if (s->style & WS_VISIBLE) region -= QRegion(s->rect.translated(origin));
        }
    }
    return region;
}

namespace {

// The window and, where it clips them, its children and theirs, each for its
// own part of the area (one that does not clip them has them invalidated
// with it).
void InvalidateTreeExcept(Window* w, const QRegion& area, const Window* skip) {
    InvalidateArea(w, area, true);
    if (!(w->style & WS_CLIPCHILDREN)) return;
    for (Window* c : w->children) {
        if (c == skip || !(c->style & WS_VISIBLE)) continue;
        const QRegion under = area & QRegion(c->rect);
        if (!under.isEmpty()) InvalidateTreeExcept(c, under.translated(-c->rect.topLeft()), nullptr);
    }
}

}  // namespace

void InvalidateTree(Window* w, const QRegion& area) { InvalidateTreeExcept(w, area, nullptr); }

void ExposeInParent(Window* w, const QRegion& area) {
    if (w->parent) InvalidateTreeExcept(w->parent, area, w);
}

void InvalidateArea(Window* w, const QRegion& area, bool erase) {
    if (w->redrawOff) {
        w->redrawPending = true;
        return;
    }
    QRegion clipped = area & QRegion(QRect(QPoint(0, 0), w->rect.size()));
    if (clipped.isEmpty()) return;
    w->update |= clipped;
    w->erase = w->erase || erase;
    if (!(w->style & WS_CLIPCHILDREN)) {
        for (Window* c : w->children) {
            if (!(c->style & WS_VISIBLE)) continue;
            QRegion under = clipped & QRegion(c->rect);
            if (!under.isEmpty()) InvalidateArea(c, under.translated(-c->rect.topLeft()), erase);
        }
    }
    RootChanged(RootOf(w));
}

std::vector<Window*> AllWindows() {
    std::vector<Window*> all;
    for (auto& [id, w] : Windows()) all.push_back(w.get());
    return all;
}

namespace {

// Whether the walk below would paint anything: a picture read pixel by pixel
// asks before every pixel, and most asks find the tree painted. Reads only,
// over the windows themselves, so it costs no lookups and no copies.
bool AnyPaintPending(const Window* w, int depth) {
    if (!(w->style & WS_VISIBLE) || depth > 64) return false;
    if (w->ncPaintPending || !w->update.isEmpty()) return true;
    return std::any_of(w->children.begin(), w->children.end(),
                       [depth](const Window* c) { return AnyPaintPending(c, depth + 1); });
}

void PaintTree(HWND h, int depth) {
    Window* w = Lookup(h);
    if (!w || !(w->style & WS_VISIBLE) || depth > 64) return;
    if (w->ncPaintPending) {
        SendNcPaint(h);
        if (!(w = Lookup(h))) return;
    }
    if (!w->update.isEmpty()) {
        w->beganPaint = false;
        SendMessage(h, WM_PAINT, 0, 0);
        // A procedure that never validates would be asked forever. One that
        // did keeps what it invalidated while painting (a control fitting
        // itself to its text), to be painted on the next pass.
        if ((w = Lookup(h)) != nullptr && !w->beganPaint) {
            w->update = QRegion();
            w->erase = false;
        }
    }
    w = Lookup(h);
    if (!w) return;
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(Handle(c));
    for (HWND k : kids) PaintTree(k, depth + 1);
}

}  // namespace

void PaintPending(Window* root) {
    if (!root || !AnyPaintPending(root, 0)) return;
    PaintTree(Handle(root), 0);
}

}  // namespace winsys

using namespace winsys;

WORD RegisterClass(const WNDCLASS* wc) {
    InitWindowSystem();
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
    if (wc->cbWndExtra < 0 || wc->cbClsExtra < 0) return 0;
    std::string key = Upper(wc->lpszClassName);
    if (Classes().count(key)) return 0;
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->wndExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    cls->classExtra.resize(static_cast<size_t>(wc->cbClsExtra + 7) / 8);
    Classes()[key] = cls;
    return static_cast<WORD>(0xC000 + Classes().size());
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
    if (!className) return FALSE;
    const auto it = Classes().find(Upper(className));
    if (it == Classes().end()) return FALSE;
    for (const Window* w : AllWindows()) {
        if (w->cls == it->second) return FALSE;
    }
    Classes().erase(it);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
    InitWindowSystem();
    if (!className || !out) return FALSE;
    auto it = Classes().find(Upper(className));
    if (it == Classes().end()) return FALSE;
    const WindowClass& c = *it->second;
    *out = WNDCLASS{};
    out->style = c.style;
    out->lpfnWndProc = c.proc;
    out->cbClsExtra = static_cast<int>(c.classExtra.size() * 8);
    out->cbWndExtra = c.wndExtra;
    out->hInstance = c.instance;
    out->hIcon = c.icon;
    out->hCursor = c.cursor;
    out->hbrBackground = c.background;
    out->lpszClassName = c.name.c_str();
    return TRUE;
}

std::string GetClassNameText(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w ? w->cls->name : std::string();
}

BOOL IsWindowOfClass(HWND hwnd, const char* className) {
    Window* w = Lookup(hwnd);
    return w && strcasecmp(w->cls->name.c_str(), className) == 0;
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    const WindowClass& c = *w->cls;
    switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<LONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<LONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<LONG_PTR>(c.icon);
    case GCLP_WNDPROC: return reinterpret_cast<LONG_PTR>(c.proc);
    case GCL_STYLE: return static_cast<LONG_PTR>(c.style);
    default:
        if (index >= 0 && index % 8 == 0 && static_cast<size_t>(index / 8) < c.classExtra.size()) {
            return c.classExtra[static_cast<size_t>(index / 8)];
        }
        return 0;
    }
}

namespace {
WindowCreationHook g_creationHook = nullptr;
}  // namespace

WindowCreationHook SetWindowCreationHook(WindowCreationHook hook) { return std::exchange(g_creationHook, hook); }

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, UINT_PTR menuOrId, HINSTANCE instance, void* param) {
    InitWindowSystem();
    if (!className) return nullptr;
    auto it = Classes().find(Upper(className));
    if (it == Classes().end()) return nullptr;
    Window* parentWindow = Lookup(parent);
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parentWindow) return nullptr;

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->id = g_nextId;
    g_nextId += 4;
    w->cls = it->second;
    w->proc = it->second->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->instance = instance;
    w->extra.assign(static_cast<size_t>(it->second->wndExtra), 0);
    if (x == CW_USEDEFAULT) x = 0;
    if (y == CW_USEDEFAULT) y = 0;
    if (width == CW_USEDEFAULT) width = 640;
    if (height == CW_USEDEFAULT) height = 480;
    w->rect = QRect(x, y, std::max(0, width), std::max(0, height));
    if (child) {
        w->parent = parentWindow;
        w->ctrlId = static_cast<int>(menuOrId);
        // New children go to the bottom of the z-order, so creation order is
        // the order of GW_HWNDNEXT (and of a dialog's tab order).
        parentWindow->children.push_back(w);
    } else {
        w->owner = parentWindow ? Handle(RootOf(parentWindow)) : nullptr;
    }
    HWND h = Handle(w);
    Windows()[w->id] = std::move(owned);
    if (!child) {
        w->host = new CHostWidget(h);
        w->host->SyncGeometry();
    }
    if (g_creationHook) g_creationHook(h);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = style;
    cs.lpszName = text;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !Lookup(h)) {
        if (Lookup(h)) DestroyWindow(h);
        return nullptr;
    }
    if (SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !Lookup(h)) {
        if (Lookup(h)) DestroyWindow(h);
        return nullptr;
    }
    w = Lookup(h);
    w->created = true;
    SendMessage(h, WM_SIZE, SIZE_RESTORED, SizeParam(w->rect.size()));
    if ((w = Lookup(h)) != nullptr) SendMessage(h, WM_MOVE, 0, PointParam(w->rect.topLeft()));
    if (!(w = Lookup(h))) return nullptr;
    if (w->style & WS_VISIBLE) {
        w->style &= ~WS_VISIBLE;
        ShowWindow(h, SW_SHOW);
    }
    return h;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    if (w->style & WS_VISIBLE) {
        // A child is hidden as ShowWindow does it, so that a focus inside it
        // goes to the parent instead of leaving the keyboard with no window.
        if (w->parent)
            ShowWindow(hwnd, SW_HIDE);
        else
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Windows owned by this one go first.
    std::vector<HWND> owned;
    for (Window* o : AllWindows()) {
        if (o->owner == hwnd) owned.push_back(Handle(o));
    }
    for (HWND o : owned) DestroyWindow(o);
    if (!(w = Lookup(hwnd))) return TRUE;
    SendDestroy(w);
    // The capture outlives WM_DESTROY, so that the window can still see it end.
    if (HWND capture = GetCapture(); capture == hwnd || IsChild(hwnd, capture)) ReleaseCapture();
    SendNcDestroyAndFree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Lookup(hwnd) != nullptr; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return CallProc(proc, hwnd, msg, wParam, lParam);
}

namespace {

// A frame's text is the title the desktop shows on it, from its creation on.
void ShowTitle(Window* w) {
    if (w->host) w->host->setWindowTitle(QString::fromStdString(w->text));
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName) w->text = cs->lpszName;
        ShowTitle(w);
        return TRUE;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        ShowTitle(w);
        return TRUE;
    case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0) return 0;
        size_t n = std::min<size_t>(wParam - 1, w->text.size());
        // Never cut a character in half.
        while (n > 0 && n < w->text.size() && (static_cast<unsigned char>(w->text[n]) & 0xC0) == 0x80) --n;
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_SETREDRAW:
        w->redrawOff = wParam == 0;
        if (!w->redrawOff && std::exchange(w->redrawPending, false))
            InvalidateArea(w, QRegion(QRect(QPoint(0, 0), w->rect.size())), true);
        return 0;
    case WM_ERASEBKGND: return EraseWithClassBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_NCACTIVATE: return TRUE;
    case WM_ACTIVATE:
        if (w->parent) return 0;
        if (LOWORD(wParam) == WA_INACTIVE)
            SaveFrameFocus(hwnd);
        else if (!RestoreFrameFocus(hwnd))
            TakeFocusIntoFrame(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!pos) return 0;
        if (!(pos->flags & SWP_NOCLIENTMOVE)) SendMessage(hwnd, WM_MOVE, 0, PointParam(w->rect.topLeft()));
        if (!(pos->flags & SWP_NOCLIENTSIZE) && (w = Lookup(hwnd)) != nullptr) {
            SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, SizeParam(w->rect.size()));
        }
        return 0;
    }
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_SYSKEYDOWN:
        // Alt and a letter no control took opens the frame's menu of that letter.
        OpenMenuBarByMnemonic(GetAncestorFrame(hwnd), static_cast<UINT>(wParam));
        return 0;
    case WM_MOUSEWHEEL: return w->parent ? SendMessage(Handle(w->parent), msg, wParam, lParam) : 0;
    case WM_MOUSEACTIVATE:
        if (w->parent) {
            LRESULT r = SendMessage(Handle(w->parent), WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        if (w->parent && SendMessage(Handle(w->parent), WM_SETCURSOR, wParam, lParam)) return TRUE;
        if (!(w = Lookup(hwnd))) return FALSE;
        // The parents are only asked whether they take over; the class cursor
        // shown is that of the window under the mouse.
        if (reinterpret_cast<HWND>(wParam) != hwnd) return FALSE;
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT) {
            SetCursor(w->cls->cursor ? w->cls->cursor : LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
        return FALSE;
    }
    case WM_CTLCOLOREDIT:
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETFONT: return 0;
    default: return 0;
    }
}

BOOL EraseWithClassBackground(HWND hwnd, HDC hdc) {
    Window* w = Lookup(hwnd);
    if (!w || !hdc || !w->cls->background) return FALSE;
    RECT r;
    GetClientRect(hwnd, &r);
    bool isIndex = false;
    COLORREF c = SysColorBackground(w->cls->background, &isIndex);
    if (isIndex) {
        HBRUSH b = CreateSolidBrush(c);
        FillRect(hdc, &r, b);
        DeleteObject(b);
    } else {
        FillRect(hdc, &r, w->cls->background);
    }
    return TRUE;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? Handle(w->parent) : w->owner);
    case GWLP_ID: return w->ctrlId;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Lookup(hwnd);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        if (value) w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        break;
    case GWLP_ID: w->ctrlId = static_cast<int>(value); break;
    case GWL_STYLE: {
        // Visibility changes go through ShowWindow so the picture follows.
        DWORD visible = w->style & WS_VISIBLE;
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
        break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            std::memcpy(w->extra.data() + index, &value, sizeof value);
        }
        break;
    }
    return old;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
    if (!Lookup(hwnd)) return FALSE;
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    return TRUE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

std::string GetWindowTextString(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    if (n <= 0) return {};
    std::string s(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(std::max(0, got)));
    return s;
}

BOOL GetClientRect(HWND hwnd, RECT* r) {
    Window* w = Lookup(hwnd);
    if (!w || !r) return FALSE;
    *r = RECT{0, 0, w->rect.width(), w->rect.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* r) {
    Window* w = Lookup(hwnd);
    if (!w || !r) return FALSE;
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    *r = RECT{p.x, p.y, p.x + w->rect.width(), p.y + w->rect.height()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* p) {
    Window* w = Lookup(hwnd);
    if (!w || !p) return FALSE;
    QPoint o = OriginInRoot(w) + RootOf(w)->rect.topLeft();
    p->x += o.x();
    p->y += o.y();
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* p) {
    Window* w = Lookup(hwnd);
    if (!w || !p) return FALSE;
    QPoint o = OriginInRoot(w) + RootOf(w)->rect.topLeft();
    p->x -= o.x();
    p->y -= o.y();
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT delta{0, 0};
    if (from) ClientToScreen(from, &delta);
    if (to) ScreenToClient(to, &delta);
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += delta.x;
        points[i].y += delta.y;
    }
    return MAKELONG(static_cast<WORD>(delta.x), static_cast<WORD>(delta.y));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    QRect old = w->rect;
    QRect now = old;
    if (!(flags & SWP_NOMOVE)) now.moveTo(x, y);
    if (!(flags & SWP_NOSIZE)) now.setSize(QSize(std::max(0, width), std::max(0, height)));
    if (now.size() != old.size() && (w->style & WS_THICKFRAME) && !(w->style & WS_MINIMIZE)) {
        // A sizable window says how small and how large it may be; a
        // minimised one has the size of every minimised window.
        MINMAXINFO limits;
        limits.ptMinTrackSize = POINT{0, 0};
        limits.ptMaxTrackSize = POINT{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
        limits.ptMaxSize = limits.ptMaxTrackSize;
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        if (!(w = Lookup(hwnd))) return FALSE;
        now.setWidth(std::clamp<int>(now.width(), limits.ptMinTrackSize.x,
                                     std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x)));
        now.setHeight(std::clamp<int>(now.height(), limits.ptMinTrackSize.y,
                                      std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y)));
        if (w->host) w->host->setMinimumSize(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y);
    }
    const bool restacked = !(flags & SWP_NOZORDER) && w->parent && Restack(w, insertAfter);
    const bool visible = w->style & WS_VISIBLE;
    if (now != old) {
        w->rect = now;
        if (w->host) w->host->SyncGeometry();
        if (visible && !(flags & SWP_NOREDRAW)) {
            ExposeInParent(w, QRegion(old) | QRegion(now));
            InvalidateTree(w, QRegion(QRect(QPoint(0, 0), now.size())));
        }
    } else if (restacked && visible && !(flags & SWP_NOREDRAW)) {
        // In front of others now, or behind them: each shows its new part.
        ExposeInParent(w, QRegion(now));
        InvalidateTree(w, QRegion(QRect(QPoint(0, 0), now.size())));
    }
    // A new size or a changed style redraws the frame.
    if (IsVisibleInTree(w) && !(flags & SWP_NOREDRAW) && (now.size() != old.size() || (flags & SWP_FRAMECHANGED))) {
        SendNcPaint(hwnd);
        if (!(w = Lookup(hwnd))) return TRUE;
    }
    const bool showing = (flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);
    const bool hiding = (flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
    if (showing || hiding) {
        ChangeVisibility(hwnd, showing, !(flags & SWP_NOACTIVATE));
        if (!Lookup(hwnd)) return TRUE;
    }
    WINDOWPOS pos;
    pos.hwnd = hwnd;
    pos.hwndInsertAfter = insertAfter;
    pos.x = now.x();
    pos.y = now.y();
    pos.cx = now.width();
    pos.cy = now.height();
    pos.flags = flags & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW);
    if (now.topLeft() == old.topLeft()) pos.flags |= SWP_NOMOVE | SWP_NOCLIENTMOVE;
    if (now.size() == old.size()) pos.flags |= SWP_NOSIZE | SWP_NOCLIENTSIZE;
    if (!restacked) pos.flags |= SWP_NOZORDER;
    if (showing) pos.flags |= SWP_SHOWWINDOW;
    if (hiding) pos.flags |= SWP_HIDEWINDOW;
    if (now != old || restacked || showing || hiding || (flags & SWP_FRAMECHANGED)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    if (showing && !(flags & SWP_NOACTIVATE) && (w = Lookup(hwnd)) != nullptr && w->host) {
        // A frame made active while hidden (a dialog focusing its first
        // control as it is made) is the desktop's active frame only now.
        if (GetActiveWindow() == hwnd)
            ActivateOnDesktop(w);
        else
            SetActiveWindow(hwnd);
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    const bool was = w->style & WS_VISIBLE;
    const bool show = command != SW_HIDE;
    if (show) ApplyShowState(hwnd, command);
    if (was == show || !Lookup(hwnd)) return was;
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    if (!Lookup(hwnd)) return was;
    const bool activate = show && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_MINIMIZE &&
                          command != SW_SHOWMINNOACTIVE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) |
                     (activate ? 0 : SWP_NOACTIVATE));
    // A hidden window gives a focus inside it to its parent.
    HWND focus = GetFocus();
    if (!show && (w = Lookup(hwnd)) != nullptr && (focus == hwnd || IsChild(hwnd, focus))) {
        SetFocus(w->parent ? Handle(w->parent) : nullptr);
    }
    return was;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w && IsVisibleInTree(w);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = w->style & WS_DISABLED;
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        // Whatever the window was tracking ends, whether it holds the capture or not.
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = Lookup(hwnd))) return wasDisabled;
        w->style |= WS_DISABLED;
        if (GetFocus() == hwnd) SetFocus(nullptr);
        if (HWND capture = GetCapture(); capture == hwnd || IsChild(hwnd, capture)) ReleaseCapture();
    }
    if (Lookup(hwnd)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL BringWindowToTop(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    if (w->parent) return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (w->host) w->host->raise();
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w) return nullptr;
    return w->parent ? Handle(w->parent) : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = Lookup(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : Handle(w->children.front());
    if (relation == GW_OWNER) return w->parent ? nullptr : w->owner;
    if (!w->parent) return nullptr;
    const auto& list = w->parent->children;
    auto pos = std::find(list.begin(), list.end(), w);
    switch (relation) {
    case GW_HWNDFIRST: return Handle(list.front());
    case GW_HWNDLAST: return Handle(list.back());
    case GW_HWNDNEXT: return (pos + 1) == list.end() ? nullptr : Handle(*(pos + 1));
    case GW_HWNDPREV: return pos == list.begin() ? nullptr : Handle(*(pos - 1));
    default: return nullptr;
    }
}

HWND GetAncestorFrame(HWND hwnd) { return Handle(RootOf(Lookup(hwnd))); }

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    Window* w = Lookup(parent);
    if (!w || !proc) return FALSE;
    // The list is taken first: a procedure may create or destroy windows.
    std::vector<HWND> all;
    std::vector<Window*> stack(w->children.rbegin(), w->children.rend());
    while (!stack.empty()) {
        Window* c = stack.back();
        stack.pop_back();
        all.push_back(Handle(c));
        stack.insert(stack.end(), c->children.rbegin(), c->children.rend());
    }
    for (HWND h : all) {
        if (Lookup(h) && !proc(h, param)) break;
    }
    return TRUE;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* p = Lookup(parent);
    Window* w = Lookup(hwnd);
    if (!p || !w) return FALSE;
    for (Window* a = w->parent; a; a = a->parent) {
        if (a == p) return TRUE;
    }
    return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* w = Lookup(dialog);
    if (!w) return nullptr;
    for (Window* c : w->children) {
        if (c->ctrlId == id) return Handle(c);
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Lookup(hwnd);
    return w ? w->ctrlId : 0;
}

HWND GetActiveWindow() { return Lookup(g_active) ? g_active : nullptr; }

HWND SetActiveWindow(HWND hwnd) { return ActivateFrame(hwnd, false, false); }

HWND winsys::ActivateFrame(HWND hwnd, bool fromDesktop, bool focusFollows) {
    Window* w = Lookup(hwnd);
    HWND old = GetActiveWindow();
    if (!w) return old;
    HWND root = Handle(RootOf(w));
    if (root == old) return old;
    g_active = root;
    const bool outer = g_focusFollowsActivation;
    g_focusFollowsActivation = focusFollows;
    // The frames' title look first: a frame may answer to keep its active look.
    if (old) SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (Lookup(root)) SendMessage(root, WM_NCACTIVATE, TRUE, 0);
    if (old && Lookup(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(root));
    if (Lookup(root)) SendMessage(root, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    // WM_ACTIVATE may leave the focus outside (a dialog with nothing to give back).
    if (g_active == root) TakeFocusIntoFrame(root);
    g_focusFollowsActivation = outer;
    // The desktop follows our activation; what it activated itself needs no
    // echo, and a frame not shown yet is activated there once it shows.
    if (Window* r = Lookup(root); r && r->host && !fromDesktop && r->host->isVisible()) ActivateOnDesktop(r);
    return old;
}

void winsys::SaveFrameFocus(HWND window) {
    Window* w = Lookup(window);
    HWND focus = GetFocus();
    if (w && (focus == window || IsChild(window, focus))) w->savedFocus = focus;
}

bool winsys::RestoreFrameFocus(HWND window) {
    Window* w = Lookup(window);
    if (!w) return false;
    HWND saved = std::exchange(w->savedFocus, nullptr);
    if (g_focusFollowsActivation || !saved || (saved != window && !IsChild(window, saved))) return false;
    // A window that was hidden or disabled meanwhile takes no keys.
    for (Window* a = Lookup(saved); a; a = a->parent) {
        if (!(a->style & WS_VISIBLE) || (a->style & WS_DISABLED)) return false;
    }
    SetFocus(saved);
    return true;
}
