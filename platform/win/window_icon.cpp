// A top-level window's icon, shown by its frame.

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/win/qt/gdi_records.h"
#include "platform/win/qt/host_widget.h"
#include "platform/win/qt/window_system.h"
#include "platform/win/window.h"

using namespace winsys;

HICON SetWindowIcon(HWND hwnd, HICON icon) {
    Window* w = Lookup(hwnd);
    if (!w || w->parent) return nullptr;
    const HICON previous = w->icon;
    w->icon = icon;
    if (w->host) {
        const QImage* image = icon ? LookupIconImage(icon) : nullptr;
        w->host->setWindowIcon(image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
    }
    return previous;
}

HICON GetWindowIcon(HWND hwnd) {
    const Window* w = Lookup(hwnd);
    return w && !w->parent ? w->icon : nullptr;
}
