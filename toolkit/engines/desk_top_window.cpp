#include "toolkit/engines/desk_top_window.h"

#include "platform/win/styles.h"
#include "platform/win/window.h"

void CaptureWindow(CDeskTopFrame& desk, HWND frame) {
    WINDOWPLACEMENT placement;
    if (!GetWindowPlacement(frame, &placement)) return;
    bool minimised = true, maximised = true;  // a show state of no other kind
    switch (placement.showCmd) {
    case SW_SHOWNORMAL: minimised = maximised = false; break;
    case SW_SHOWMAXIMIZED: minimised = false; break;
    case SW_SHOWMINIMIZED: maximised = placement.flags != 0; break;
    default: break;
    }
    const RECT& r = placement.rcNormalPosition;
    desk.Record(DeskTopRect{r.left, r.top, r.right, r.bottom}, minimised, maximised);
}

int RestoreWindow(const CDeskTopFrame& desk, HWND frame) {
    if (!desk.IsRecorded()) return -1;
    WINDOWPLACEMENT placement;
    if (desk.IsMinimised()) {
        placement.showCmd = SW_SHOWMINNOACTIVE;
        placement.flags = desk.IsMaximised() ? WPF_RESTORETOMAXIMIZED : 0;
    } else if (desk.IsMaximised()) {
        placement.showCmd = SW_SHOWMAXIMIZED;
        placement.flags = WPF_RESTORETOMAXIMIZED;
    } else {
        placement.showCmd = SW_SHOWNORMAL;
    }
    placement.ptMinPosition = POINT{0, 0};
    placement.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)};
    const DeskTopRect& n = desk.GetNormal();
    placement.rcNormalPosition = RECT{n.left, n.top, n.right, n.bottom};
    SetWindowPlacement(frame, &placement);
    return static_cast<int>(placement.showCmd);
}

int SetPlacement(CDeskTopFrame& desk, HWND frame, const RECT& rect, int minimised, int maximised) {
    // The rule reads the screen's size as 16-bit values.
    const ScreenMetrics screen{static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)),
                               static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN)), GetSystemMetrics(SM_CXFRAME),
                               GetSystemMetrics(SM_CYFRAME)};
    desk.SetChecked(DeskTopRect{rect.left, rect.top, rect.right, rect.bottom}, minimised, maximised, screen);
    return RestoreWindow(desk, frame);
}
