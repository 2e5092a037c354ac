#pragma once
// Frames: every top-level window of ours (no WS_CHILD) is shown by a desktop
// window that forwards mouse, keyboard, focus and painting to the tree of
// child windows inside it. These calls reach that frame.

#include <functional>
#include <string>

#include "platform/win/win_types.h"

// Draws any pending paint and saves the frame's picture (the top-level window
// that holds hwnd) as a PNG file; false when it cannot be written.
bool SaveWindowPng(HWND hwnd, const std::string& path);
// The colour of a pixel of the frame's picture, in hwnd's client coordinates.
COLORREF GetWindowPicturePixel(HWND hwnd, int x, int y);
// The title the desktop shows on the frame that holds hwnd.
std::string GetFrameTitle(HWND hwnd);
// What the desktop's frame of the top-level window that holds hwnd offers
// the user besides closing it: its minimise and maximise buttons, and sizing
// by its border.
struct FrameControls {
    bool minimise = false;
    bool maximise = false;
    bool sizable = false;
};
FrameControls GetFrameControls(HWND hwnd);

// Input as the desktop delivers it to the frame that holds hwnd, for tests and
// automation: it goes through the same routing as real input (focus, capture,
// hit testing, the dialog manager). Keys are virtual-key codes; text is what
// the key types (UTF-8), empty for none. Modifiers: MK_SHIFT, MK_CONTROL.
void DeliverKey(HWND hwnd, UINT virtualKey, const std::string& text, UINT modifiers = 0);
void DeliverText(HWND hwnd, const std::string& text);  // one key press per character
// Mouse button 1 left, 2 right; coordinates in hwnd's client area.
void DeliverMouseDown(HWND hwnd, int x, int y, int button = 1, UINT modifiers = 0);
void DeliverMouseUp(HWND hwnd, int x, int y, int button = 1, UINT modifiers = 0);
void DeliverMouseMove(HWND hwnd, int x, int y, UINT modifiers = 0);
// The second press of a left double click, which the desktop delivers in
// place of a press; the button stays down until DeliverMouseUp.
void DeliverMouseDoubleClick(HWND hwnd, int x, int y);
void DeliverClick(HWND hwnd, int x, int y);
// The wheel turned over a point of hwnd: WHEEL_DELTA a notch, positive away
// from the user. It reaches the focus, as the desktop's wheel does.
void DeliverWheel(HWND hwnd, int x, int y, int delta);

// Clicks (two make a double click) through the desktop's own input path, with
// its rules on which frame may take them: while a modal dialog runs, only the
// dialog and the pop-ups shown over it.
void DeliverDesktopClick(HWND hwnd, int x, int y, int clicks = 1);
// Runs `deliver` (Deliver* calls) once the time has passed, from the loop or
// from inside a window procedure that polls the queue meanwhile: input during
// such a poll waits in the queue (mouse) or until the poll ends (keys).
void ScheduleInput(int milliseconds, std::function<void()> deliver);
