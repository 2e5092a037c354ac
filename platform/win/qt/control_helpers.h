#pragma once
// Private to platform/win: what the standard controls share.

#include "platform/win/qt/window_system.h"

namespace winsys {

// The font a control draws with: its WM_SETFONT font, else the GUI font.
HFONT ControlFont(HWND hwnd);
// The character height of that font.
int ControlTextHeight(HWND hwnd);
// Asks the parent for the control's colours (WM_CTLCOLOR...); returns the
// background brush to use.
HBRUSH ControlColors(HWND hwnd, HDC hdc, UINT ctlColorMessage);
// Sends WM_COMMAND with the control's id and a notification code to its parent.
void NotifyParent(HWND hwnd, WORD code);
// Fills a rectangle with a plain colour.
void FillSolid(HDC hdc, const RECT& r, COLORREF c);
// Checks a radio button and unchecks every other radio button of its group.
void CheckRadioAlone(HWND button);

// The control's state record, made on first use.
template <typename T>
T* StateOf(HWND hwnd) {
    Window* w = Lookup(hwnd);
    if (!w) return nullptr;
    if (!w->control) w->control = std::make_unique<T>();
    return dynamic_cast<T*>(w->control.get());
}

}  // namespace winsys
