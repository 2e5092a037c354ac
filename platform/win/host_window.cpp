// Frames: the Qt widget behind each top-level window, which keeps the picture
// of its tree, shows it, and turns Qt's input into our messages.

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/qt/host_widget.h"
#include "platform/win/qt/window_system.h"
#include "platform/win/styles.h"

// Qt's entry for mouse input from the desktop, the one its own test library
// uses; exported by Qt's GUI library.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace winsys {
namespace {

// A captioned pop-up (a dialog, a message box) gets the desktop's title bar
// with its close button, and the minimise and maximise buttons only when its
// style asks for them, as a dialog has on the desktop the program was made
// for.
Qt::WindowFlags FlagsFor(const Window* w) {
    Qt::WindowFlags flags = Qt::Window;
    if ((w->style & WS_POPUP) && (w->style & WS_CAPTION) == WS_CAPTION) {
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        if (w->style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
        if (w->style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    } else if (w->style & WS_POPUP) {
        flags = Qt::Tool | Qt::FramelessWindowHint;
    }
    if (w->exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

// The deepest visible window under a point of the frame's picture.
HWND HitTest(Window* w, QPoint inParentClient) {
    QPoint local = inParentClient - (w->parent ? w->rect.topLeft() : QPoint(0, 0));
    for (Window* c : w->children) {
        if (!(c->style & WS_VISIBLE) || !c->rect.contains(local)) continue;
        HWND h = Handle(c);
        POINT screen{local.x() - c->rect.x(), local.y() - c->rect.y()};
        ClientToScreen(h, &screen);
        if (SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))) ==
            HTTRANSPARENT) {
            continue;
        }
        Window* again = Lookup(h);
        if (!again) return nullptr;
        if (again->style & WS_DISABLED) return Handle(w);
        return HitTest(again, local);
    }
    return Handle(w);
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    WPARAM k = 0;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
    if (mods & Qt::ControlModifier) k |= MK_CONTROL;
    return k;
}

Qt::KeyboardModifiers QtModifiers(UINT modifiers) {
    Qt::KeyboardModifiers m;
    if (modifiers & MK_SHIFT) m |= Qt::ShiftModifier;
    if (modifiers & MK_CONTROL) m |= Qt::ControlModifier;
    if (modifiers & MK_ALT) m |= Qt::AltModifier;
    return m;
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
           message == WM_RBUTTONDBLCLK;
}

CHostWidget* HostOf(HWND hwnd) {
    Window* root = RootOf(Lookup(hwnd));
    return root ? root->host : nullptr;
}

// Where a key that reached the frame goes: the focus window. That may lie in
// another frame than the one the desktop gave the key to, when the desktop
// kept its keyboard focus on a dialog while a pop-up of one of its fields
// took ours; keys then still go to the pop-up and never to the dialog under
// it. A focus in no usable frame leaves the key to the frame itself.
HWND KeyTarget(HWND frame) {
    HWND focus = GetFocus();
    if (focus == frame || IsChild(frame, focus)) return focus;
    HWND active = GetActiveWindow();
    const bool usable =
        active && (focus == active || IsChild(active, focus)) && IsWindowVisible(active) && IsWindowEnabled(active);
    return usable ? focus : frame;
}

bool g_takingIn = false;
std::vector<HWND> g_paintAfterPoll;

// Holds back the key events that reach a frame during a poll and posts them
// again, in order, once it is over.
class CKeysHeldDuringPoll : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (!key || !dynamic_cast<CHostWidget*>(target)) return false;
        m_held.push_back({QPointer<QObject>(target), std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    void Release() {
        for (auto& [target, event] : m_held) {
            if (target) QCoreApplication::postEvent(target, event.release());
        }
        m_held.clear();
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

}  // namespace

void TakeInDesktopInput() {
    if (g_takingIn || !QCoreApplication::instance()) return;
    g_takingIn = true;
    CKeysHeldDuringPoll keys;
    QCoreApplication::instance()->installEventFilter(&keys);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&keys);
    g_takingIn = false;
    keys.Release();
    for (HWND frame : std::exchange(g_paintAfterPoll, {})) {
        if (CHostWidget* host = HostOf(frame)) host->SurfaceChanged();
    }
}

bool TakingInInput() { return g_takingIn; }

CHostWidget::CHostWidget(HWND root) : QWidget(nullptr, FlagsFor(Lookup(root))), m_root(root) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A frame that never becomes active never takes the desktop's focus, not even when clicked.
    if (Lookup(root)->exStyle & WS_EX_NOACTIVATE) setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void CHostWidget::SyncGeometry() {
    Window* w = Lookup(m_root);
    if (!w) return;
    m_syncing = true;
    // A window without a sizing border (a dialog, a message box) keeps the
    // size the program gives it: the desktop offers neither sizing nor
    // maximising for it.
    if (!(w->style & WS_THICKFRAME)) setFixedSize(w->rect.size());
    setGeometry(w->rect);
    m_syncing = false;
    ResizeSurface(w->rect.size());
}

void CHostWidget::ResizeSurface(QSize size) {
    size = size.expandedTo(QSize(1, 1));
    if (m_surface.size() == size) return;
    QImage next(size, QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!m_surface.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, m_surface);
    }
    m_surface = next;
}

void CHostWidget::SurfaceChanged() {
    if (std::exchange(m_paintAsked, true)) return;
    update();
}

void CHostWidget::paintEvent(QPaintEvent*) {
    // What changes from here on needs a paint event of its own.
    m_paintAsked = false;
    Window* root = Lookup(m_root);
    if (root && TakingInInput())
        g_paintAfterPoll.push_back(m_root);
    else if (root)
        PaintPending(root);
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
    if ((root = Lookup(m_root)) != nullptr) DrawCaretOver(root, p);
}

void CHostWidget::resizeEvent(QResizeEvent*) {
    if (m_syncing) return;
    Window* w = Lookup(m_root);
    if (!w) return;
    SetWindowPos(m_root, nullptr, 0, 0, width(), height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHostWidget::moveEvent(QMoveEvent*) {
    if (m_syncing) return;
    // pos() is where the desktop's frame around the widget lies; the window is the inside.
    if (Window* w = Lookup(m_root)) w->rect.moveTo(geometry().topLeft());
}

void CHostWidget::closeEvent(QCloseEvent* event) {
    // The window decides: WM_CLOSE destroys it by default.
    event->ignore();
    if (Lookup(m_root)) SendMessage(m_root, WM_CLOSE, 0, 0);
}

bool CHostWidget::focusNextPrevChild(bool) { return false; }

void CHostWidget::focusInEvent(QFocusEvent*) {
    Window* root = Lookup(m_root);
    // A frame under a modal dialog is not made active, also when the desktop
    // reports its focus late, after the dialog took ours before it showed.
    if (!root || (root->exStyle & WS_EX_NOACTIVATE) || (root->style & WS_DISABLED)) return;
    HWND focus = GetFocus();
    if (focus != m_root && !IsChild(m_root, focus)) ActivateFrame(m_root, true, false);
}

void CHostWidget::Key(QKeyEvent* event, bool down) {
    SetInputModifiers(event->modifiers(), InputMouseButtons());
    Window* root = Lookup(m_root);
    if (!root || (root->style & WS_DISABLED)) return;  // a frame under a modal dialog takes no input
    UINT vk = event->key() == Qt::Key_Backtab ? VK_TAB : VirtualKeyFromQt(event->key());
    HWND target = KeyTarget(m_root);
    const bool alt = event->modifiers() & Qt::AltModifier;
    // Repeat count 1; bit 30 the previous state, bit 31 set on release. The
    // 32 bits are zero-extended, so a release is not a negative lParam.
    LPARAM lp = static_cast<LPARAM>(1u | (event->isAutoRepeat() ? (1u << 30) : 0u) | (down ? 0u : (3u << 30)));
    bool dispatched = true;
    if (vk) {
        MSG m;
        m.hwnd = target;
        m.message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        m.wParam = vk;
        m.lParam = lp;
        m.time = GetTickCount();
        RoutedKey routed{m};
        RoutedKey* outer = SetRoutedKey(&routed);
        dispatched = RouteInputMessage(m, true);
        SetRoutedKey(outer);
        // A filter that took the key may still have had it translated.
        dispatched = dispatched || routed.translated;
    }
    if (!down || !dispatched) return;
    char32_t ch = 0;
    QString text = event->text();
    if (!text.isEmpty()) ch = text.toUcs4().value(0);
    if (!ch) {
        switch (vk) {
        case VK_RETURN: ch = 13; break;
        case VK_TAB: ch = 9; break;
        case VK_ESCAPE: ch = 27; break;
        case VK_BACK: ch = 8; break;
        default:
            if ((event->modifiers() & Qt::ControlModifier) && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
            break;
        }
    }
    if (!ch || ch == 127) return;
    target = KeyTarget(m_root);
    if (!Lookup(target)) return;
    MSG c;
    c.hwnd = target;
    c.message = alt ? WM_SYSCHAR : WM_CHAR;
    c.wParam = ch;
    c.lParam = lp;
    c.time = GetTickCount();
    RouteInputMessage(c, true);
}

void CHostWidget::keyPressEvent(QKeyEvent* event) { Key(event, true); }
void CHostWidget::keyReleaseEvent(QKeyEvent* event) { Key(event, false); }

namespace {
POINT g_cursorPos{0, 0};  // screen coordinates of the last mouse input
}  // namespace

void CHostWidget::Mouse(QMouseEvent* event, UINT message) {
    SetInputModifiers(event->modifiers(), event->buttons());
    Window* root = Lookup(m_root);
    QPoint pos = event->position().toPoint();
    if (root) g_cursorPos = POINT{pos.x() + root->rect.x(), pos.y() + root->rect.y()};
    if (!root || ((root->style & WS_DISABLED) && !GetCapture())) return;
    HWND target = GetCapture();
    if (!Lookup(target)) target = HitTest(root, pos);
    if (!target) return;
    Window* w = Lookup(target);
    QPoint client = pos - OriginInRoot(w);
    if (RootOf(w) != root) {
        // Captured by a window of another frame: translate through the screen.
        POINT p{pos.x() + root->rect.x(), pos.y() + root->rect.y()};
        ScreenToClient(target, &p);
        client = QPoint(p.x, p.y);
    }
    if (message == WM_LBUTTONDBLCLK && !(w->cls->style & CS_DBLCLKS)) message = WM_LBUTTONDOWN;
    if (message == WM_RBUTTONDBLCLK && !(w->cls->style & CS_DBLCLKS)) message = WM_RBUTTONDOWN;
    MSG m;
    m.hwnd = target;
    m.message = message;
    m.wParam = MouseKeys(event->buttons(), event->modifiers());
    m.lParam = MAKELPARAM(static_cast<WORD>(client.x()), static_cast<WORD>(client.y()));
    m.time = GetTickCount();
    m.pt = POINT{pos.x() + root->rect.x(), pos.y() + root->rect.y()};
    if (TakingInInput()) {
        QueueInputMessage(m);
        return;
    }
    if (IsButtonDown(message) && !GetCapture() && (target != m_root || GetActiveWindow() != m_root)) {
        // The window under the press (and its parents, by default) decide
        // whether the frame activates and whether the press goes on.
        LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_root),
                                     MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
        if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT && Lookup(m_root) && GetActiveWindow() != m_root) {
            SetActiveWindow(m_root);
        }
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT || !(w = Lookup(target))) return;
    }
    if (message == WM_MOUSEMOVE && !GetCapture()) {
        SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                    MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
        if (!Lookup(target)) return;
    }
    m.message = message;
    RouteInputMessage(m, false);
}

void CHostWidget::mousePressEvent(QMouseEvent* event) {
    Mouse(event, event->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
}
void CHostWidget::mouseReleaseEvent(QMouseEvent* event) {
    Mouse(event, event->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP);
}
void CHostWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Mouse(event, event->button() == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK);
}
void CHostWidget::mouseMoveEvent(QMouseEvent* event) { Mouse(event, WM_MOUSEMOVE); }

// The wheel goes to the focus, as on the desktop the program was made for;
// a window that does not scroll passes it to its parent (DefWindowProc).
void CHostWidget::wheelEvent(QWheelEvent* event) {
    Window* root = Lookup(m_root);
    const int delta = event->angleDelta().y();
    if (!root || delta == 0 || (root->style & WS_DISABLED)) return;
    HWND target = GetFocus();
    const QPoint pos = event->position().toPoint();
    if (target != m_root && !IsChild(m_root, target)) target = HitTest(root, pos);
    if (!target) return;
    SetInputModifiers(event->modifiers(), event->buttons());
    MSG m;
    m.hwnd = target;
    m.message = WM_MOUSEWHEEL;
    m.wParam = MAKEWPARAM(static_cast<WORD>(MouseKeys(event->buttons(), event->modifiers())),
                          static_cast<WORD>(static_cast<short>(delta)));
    m.pt = POINT{pos.x() + root->rect.x(), pos.y() + root->rect.y()};
    m.lParam = MAKELPARAM(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y));
    m.time = GetTickCount();
    g_cursorPos = m.pt;
    if (TakingInInput()) {
        QueueInputMessage(m);
        return;
    }
    RouteInputMessage(m, false);
}

QImage* RootSurface(Window* root) { return root && root->host ? root->host->Surface() : nullptr; }

void RootChanged(Window* root) {
    if (root && root->host) root->host->SurfaceChanged();
}

}  // namespace winsys

using namespace winsys;

BOOL GetCursorPos(POINT* p) {
    if (!p) return FALSE;
    *p = g_cursorPos;
    return TRUE;
}

bool SaveWindowPng(HWND hwnd, const std::string& path) {
    CHostWidget* host = HostOf(hwnd);
    if (!host) return false;
    PaintPending(RootOf(Lookup(hwnd)));
    // The surface is the window's picture as the screen shows it, without the
    // caret (it blinks, and saved pictures must stay the same run to run).
    // Saving it as it is spares a copy of the whole frame that grabbing the
    // widget would make for every picture.
    return host->Surface()->save(QString::fromStdString(path), "PNG");
}

COLORREF GetWindowPicturePixel(HWND hwnd, int x, int y) {
    Window* w = Lookup(hwnd);
    CHostWidget* host = HostOf(hwnd);
    if (!w || !host) return CLR_INVALID;
    PaintPending(RootOf(w));
    QPoint p = OriginInRoot(w) + QPoint(x, y);
    if (!host->Surface()->rect().contains(p)) return CLR_INVALID;
    QRgb c = host->Surface()->pixel(p);
    return RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)));
}

std::string GetFrameTitle(HWND hwnd) {
    CHostWidget* host = HostOf(hwnd);
    return host ? host->windowTitle().toStdString() : std::string();
}

FrameControls GetFrameControls(HWND hwnd) {
    CHostWidget* host = HostOf(hwnd);
    if (!host) return {};
    const Qt::WindowFlags flags = host->windowFlags();
    if (flags & Qt::FramelessWindowHint) return {};
    // A plain window that names none of its buttons gets them all.
    const bool all = (flags & Qt::WindowType_Mask) == Qt::Window && !(flags & Qt::CustomizeWindowHint);
    return FrameControls{all || (flags & Qt::WindowMinimizeButtonHint), all || (flags & Qt::WindowMaximizeButtonHint),
                         host->minimumSize() != host->maximumSize()};
}

void DeliverKey(HWND hwnd, UINT virtualKey, const std::string& text, UINT modifiers) {
    CHostWidget* host = HostOf(hwnd);
    if (!host) return;
    int key = QtKeyFromVirtual(virtualKey);
    if (key == Qt::Key_Tab && (modifiers & MK_SHIFT)) key = Qt::Key_Backtab;
    QString qtext = QString::fromStdString(text);
    QKeyEvent press(QEvent::KeyPress, key, QtModifiers(modifiers), qtext);
    QCoreApplication::sendEvent(host, &press);
    if (!(host = HostOf(hwnd))) return;
    QKeyEvent release(QEvent::KeyRelease, key, QtModifiers(modifiers), qtext);
    QCoreApplication::sendEvent(host, &release);
    SetInputModifiers(Qt::NoModifier, InputMouseButtons());
}

void DeliverText(HWND hwnd, const std::string& text) {
    QString all = QString::fromStdString(text);
    for (char32_t ch : all.toUcs4()) {
        QString one = QString::fromUcs4(&ch, 1);
        UINT vk = 0;
        if (ch >= 'a' && ch <= 'z')
            vk = static_cast<UINT>(ch - 'a' + 'A');
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
            vk = static_cast<UINT>(ch);
        else if (ch == ' ')
            vk = VK_SPACE;
        DeliverKey(hwnd, vk, one.toStdString(), (ch >= 'A' && ch <= 'Z') ? MK_SHIFT : 0);
    }
}

namespace {

void SendMouse(HWND hwnd, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
               UINT modifiers) {
    Window* w = Lookup(hwnd);
    CHostWidget* host = HostOf(hwnd);
    if (!w || !host) return;
    QPointF local = OriginInRoot(w) + QPoint(x, y);
    QMouseEvent event(type, local, host->mapToGlobal(local), button, buttons, QtModifiers(modifiers));
    QCoreApplication::sendEvent(host, &event);
}

Qt::MouseButton QtButton(int button) { return button == 2 ? Qt::RightButton : Qt::LeftButton; }

}  // namespace

void DeliverMouseDown(HWND hwnd, int x, int y, int button, UINT modifiers) {
    SendMouse(hwnd, QEvent::MouseButtonPress, x, y, QtButton(button), QtButton(button), modifiers);
}

void DeliverMouseUp(HWND hwnd, int x, int y, int button, UINT modifiers) {
    SendMouse(hwnd, QEvent::MouseButtonRelease, x, y, QtButton(button), Qt::NoButton, modifiers);
    SetInputModifiers(Qt::NoModifier, Qt::NoButton);
}

void DeliverMouseDoubleClick(HWND hwnd, int x, int y) {
    SendMouse(hwnd, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, 0);
}

void DeliverMouseMove(HWND hwnd, int x, int y, UINT modifiers) {
    Qt::MouseButtons held;
    if (GetKeyState(VK_LBUTTON) < 0) held |= Qt::LeftButton;
    if (GetKeyState(VK_RBUTTON) < 0) held |= Qt::RightButton;
    SendMouse(hwnd, QEvent::MouseMove, x, y, Qt::NoButton, held, modifiers);
}

void DeliverWheel(HWND hwnd, int x, int y, int delta) {
    Window* w = Lookup(hwnd);
    CHostWidget* host = HostOf(hwnd);
    if (!w || !host) return;
    const QPointF local = OriginInRoot(w) + QPoint(x, y);
    QWheelEvent event(local, host->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(host, &event);
}

void ScheduleInput(int milliseconds, std::function<void()> deliver) {
    InitWindowSystem();
    QTimer::singleShot(std::max(0, milliseconds), QCoreApplication::instance(), std::move(deliver));
}

void DeliverClick(HWND hwnd, int x, int y) {
    DeliverMouseDown(hwnd, x, y);
    if (Lookup(hwnd)) DeliverMouseUp(hwnd, x, y);
}

void DeliverDesktopClick(HWND hwnd, int x, int y, int clicks) {
    // Each call starts well after the last, so that only its own clicks make a double click.
    static int timestamp = 0;
    timestamp += 10000;
    Window* w = Lookup(hwnd);
    CHostWidget* host = HostOf(hwnd);
    if (!w || !host) return;
    host->winId();
    QPointer<QWindow> window = host->windowHandle();
    const QPointF local = OriginInRoot(w) + QPoint(x, y);
    const QPointF global = host->mapToGlobal(local);
    for (int click = 0; click < clicks && window; ++click) {
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, timestamp += 10);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, timestamp += 10);
    }
    SetInputModifiers(Qt::NoModifier, Qt::NoButton);
}
