#pragma once
// The window side of a frame's desk top (core/desk_top.h): reading a frame
// window's placement into a CDeskTopFrame and applying a recorded one.

#include "core/desk_top.h"
#include "platform/win/win_types.h"

// Records the frame's normal rectangle and whether it is minimised or
// maximised (while minimised: whether it comes back maximised).
void CaptureWindow(CDeskTopFrame& desk, HWND frame);
// Applies the recorded placement: minimised without activation (coming back
// maximised when so recorded), maximised, or normal at the rectangle. Answers
// the show command used, or -1 when nothing is recorded (the frame is left
// alone).
int RestoreWindow(const CDeskTopFrame& desk, HWND frame);
// A placement from elsewhere (the program's profile: 30000 for a missing
// value) is kept on the screen by the desk top's sanity rule, recorded and
// applied; the show command used.
int SetPlacement(CDeskTopFrame& desk, HWND frame, const RECT& rect, int minimised, int maximised);
