#pragma once
// Private to platform/win: the desktop window that shows one of our top-level
// windows and the tree inside it, and feeds it Qt's input.

#include <QImage>
#include <QWidget>

#include "platform/win/messages.h"

namespace winsys {

class CHostWidget : public QWidget {
public:
    explicit CHostWidget(HWND root);

    HWND Root() const { return m_root; }
    QImage* Surface() { return &m_surface; }
    // The root window is gone: forget it.
    void Detach() { m_root = nullptr; }
    // Takes the root window's rectangle as the widget's geometry.
    void SyncGeometry();
    // The surface changed: the widget is to show it again. Asks Qt once
    // until the next paint event, since a window's painting draws many
    // times and each request would post an event and wake the loop.
    void SurfaceChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Mouse(QMouseEvent* event, UINT message);
    void Key(QKeyEvent* event, bool down);
    void ResizeSurface(QSize size);

    HWND m_root;
    QImage m_surface;
    bool m_syncing = false;
    bool m_paintAsked = false;
};

// While a window procedure polls the queue (PeekMessage), the input the
// desktop delivers meanwhile is taken in: mouse messages wait in the queue,
// where the poll finds them; keys wait until the poll is over and then reach
// their frames in order; frames show their picture as it is and paint their
// windows after the poll. Posted messages and idle hooks wait too.
void TakeInDesktopInput();
bool TakingInInput();
// Puts an input message at the end of the queue (message_loop.cpp).
void QueueInputMessage(const MSG& msg);

// Input routing shared by the frames and the delivery calls: message filters,
// then the dialog manager's navigation, then the window procedure. Returns
// true when the message reached the window procedure.
bool RouteInputMessage(MSG& msg, bool withDialogManager);
// Dialog navigation alone: true when the dialog manager used the key.
bool DialogNavigate(HWND dialog, MSG& msg);

// The key a frame is routing now. TranslateMessage called on it (as
// IsDialogMessage does from a message filter) marks it translated, and the
// frame then sends its character; the frame knows the character, the key
// number alone does not.
struct RoutedKey {
    MSG key;
    bool translated = false;
};
// Returns the key routed before, to be put back when this one is done.
RoutedKey* SetRoutedKey(RoutedKey* key);

}  // namespace winsys
