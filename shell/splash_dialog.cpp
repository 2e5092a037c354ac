#include "shell/splash_dialog.h"

#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "toolkit/controls/bitmap_3d.h"

IMPLEMENT_DYNAMIC(CSplashDlg, CPanelDlg)

namespace {

// The loop sleeps while nothing happens, and the idle pass that closes the
// splash runs only after something woke it: the splash wakes it this often
// until it is closed, so it goes on time without a move of the mouse.
constexpr UINT_PTR kWakeTimerId = 1;
constexpr UINT kWakeMilliseconds = 250;

const ControlClassEntry kSplashControls[] = {
    {kSplashPictureId, RUNTIME_CLASS(C3DBitmap)},
    {kControlMapEnd, nullptr},
};

}  // namespace

CSplashDlg::CSplashDlg(std::string picturePath, DWORD displayMilliseconds)
    : CPanelDlg(kSplashTemplate, nullptr), m_picturePath(std::move(picturePath)),
      m_displayMilliseconds(displayMilliseconds) {}

const ControlClassEntry* CSplashDlg::GetControlClassMap() { return kSplashControls; }

BOOL CSplashDlg::Create(CWnd* parent) { return CPanelDlg::Create(kSplashTemplate, parent); }

BOOL CSplashDlg::IsTimeUp() const { return GetTickCount() > m_deadline; }

BOOL CSplashDlg::OnInitDialog() {
    CPanelDlg::OnInitDialog();
    SIZE size{0, 0};
    CWnd* control = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kSplashPictureId));
    if (control && control->IsKindOf(RUNTIME_CLASS(C3DBitmap))) {
        auto* picture = static_cast<C3DBitmap*>(control);
        picture->m_placement = kFitVCenter | kFitHCenter;
        if (picture->LoadBitmapFile(m_picturePath)) {
            BITMAP info;
            GetObject(picture->GetBitmap(), sizeof info, &info);
            size = SIZE{info.bmWidth, info.bmHeight};
        }
    }
    if (control) control->MoveWindow(RECT{0, 0, size.cx, size.cy});
    // The desktop's centre, wherever the main window stands.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
    MoveWindow(RECT{x, y, x + size.cx, y + size.cy});
    m_deadline = GetTickCount() + m_displayMilliseconds;
    ::SetTimer(m_hWnd, kWakeTimerId, kWakeMilliseconds, nullptr);
    // No focus for the picture: the main window keeps the keyboard.
    return FALSE;
}
