// Invalidation and the paint cycle: BeginPaint, EndPaint, window contexts.

#include <QPainter>

#include <unordered_map>

#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/qt/gdi_records.h"
#include "platform/win/qt/window_system.h"

namespace winsys {
namespace {

QImage& ScratchSurface() {
    static QImage scratch(1, 1, QImage::Format_RGB32);
    return scratch;
}

QRegion ToRegion(const RECT* r, const Window* w) {
    if (!r) return QRegion(QRect(QPoint(0, 0), w->rect.size()));
    if (r->right <= r->left || r->bottom <= r->top) return QRegion();
    return QRegion(QRect(r->left, r->top, r->right - r->left, r->bottom - r->top));
}

// A context on a window's area of its frame's picture.
HDC WindowContext(Window* w, const QRegion& clientClip) {
    Window* root = RootOf(w);
    QImage* surface = RootSurface(root);
    QPoint origin = OriginInRoot(w);
    if (!surface || !IsVisibleInTree(w)) {
        return CreateSurfaceDC(&ScratchSurface(), origin, QRegion(), Handle(w), kWindowDC);
    }
    QRegion clip = VisibleRegionInRoot(w) & clientClip.translated(origin);
    return CreateSurfaceDC(surface, origin, clip, Handle(w), kWindowDC);
}

}  // namespace
}  // namespace winsys

using namespace winsys;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    InvalidateArea(w, ToRegion(rect, w), erase);
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    const QRect client(QPoint(0, 0), w->rect.size());
    QRegion area = scrollRect ? ToRegion(scrollRect, w) & QRegion(client) : QRegion(client);
    if (clipRect) area &= ToRegion(clipRect, w);
    const QPoint shift(dx, dy);
    if (area.isEmpty() || shift.isNull()) return TRUE;
    QRegion moved;
    QImage* surface = RootSurface(RootOf(w));
    if (surface && IsVisibleInTree(w)) {
        // Pixels the window shows itself, children left out: only those move.
        const QPoint origin = OriginInRoot(w);
        QRegion own = VisibleRegionInRoot(w).translated(-origin) & area;
        for (const Window* c : w->children) {
            if (c->style & WS_VISIBLE) own -= QRegion(c->rect);
        }
        moved = own.translated(shift) & own;
        if (!moved.isEmpty()) {
            const QRect from = moved.translated(-shift).boundingRect().translated(origin);
            const QImage pixels = surface->copy(from);
            QPainter painter(surface);
            painter.setClipRegion(moved.translated(origin));
            painter.drawImage(from.topLeft() + shift, pixels);
        }
    }
    const QRegion waiting = w->update & area;
    w->update -= waiting;
    w->update |= waiting.translated(shift) & area;
    InvalidateArea(w, area - moved, true);
    RootChanged(RootOf(w));
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    QRect b = w->update.boundingRect();
    if (rect) *rect = w->update.isEmpty() ? RECT{} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return !w->update.isEmpty();
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    PaintPending(w);
    if ((w = Lookup(hwnd)) != nullptr) RootChanged(RootOf(w));
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    QRegion area = ToRegion(rect, w);
    if (region) {
        GdiObject* o = LookupGdi(region);
        if (o && o->type == OBJ_REGION) area = o->region;
    }
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_FRAME) w->ncPaintPending = true;
        w->update |= area & QRegion(QRect(QPoint(0, 0), w->rect.size()));
        w->erase = w->erase || (flags & RDW_ERASE);
        if (!(flags & RDW_NOCHILDREN) && ((flags & RDW_ALLCHILDREN) || !(w->style & WS_CLIPCHILDREN))) {
            InvalidateArea(w, area, flags & RDW_ERASE);
        }
        RootChanged(RootOf(w));
    }
    if (flags & RDW_VALIDATE) {
        w->update -= area;
        if (w->update.isEmpty()) w->erase = false;
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow(hwnd);
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = Lookup(hwnd);
    if (!w || !ps) return nullptr;
    QRegion area = w->update;
    bool erase = w->erase;
    w->update = QRegion();
    w->erase = false;
    w->beganPaint = true;
    if (!(w->style & WS_CLIPCHILDREN)) {
        // This painting covers the children under it, even those that
        // painted themselves first: they paint again after it.
        for (Window* c : w->children) {
            if (!(c->style & WS_VISIBLE)) continue;
            const QRegion under = area & QRegion(c->rect);
            if (!under.isEmpty()) InvalidateArea(c, under.translated(-c->rect.topLeft()), true);
        }
    }
    HideCaret(hwnd);
    HDC hdc = WindowContext(w, area);
    *ps = PAINTSTRUCT{};
    ps->hdc = hdc;
    QRect b = area.boundingRect();
    ps->rcPaint = area.isEmpty() ? RECT{} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    DeleteDC(ps->hdc);
    ShowCaret(hwnd);
    if (Window* w = Lookup(hwnd)) RootChanged(RootOf(w));
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) return CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    Window* w = Lookup(hwnd);
    if (!w) return nullptr;
    return WindowContext(w, QRegion(QRect(QPoint(0, 0), w->rect.size())));
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (!LookupDC(hdc)) return 0;
    DeleteDC(hdc);
    if (Window* w = Lookup(hwnd)) RootChanged(RootOf(w));
    return 1;
}
