#pragma once
// The value pop-up: one window for the process, of class "DuoPane" cloned
// from the system "edit" class, that shows the value under a held press and
// goes when the press ends.

#include "platform/win/win_types.h"

inline const char* const kGraphPopupClass = "DuoPane";

// Registers the class once and makes the hidden window once; a failed
// registration beeps and goes on without a pop-up.
void CreateGraphPopup(HINSTANCE module);
HWND GraphPopupWindow();
LRESULT GraphPopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the text beside the mouse (client coordinates of the graph window)
// while the graph window holds the capture, and hides it when a button
// release for the graph arrives, when the graph loses the capture (another
// window took it, or WM_CANCELMODE), or when the primary button is no longer
// down. Returns at once when a release is already waiting or the pop-up
// already shows.
void GraphShowValuePopup(const char* text, HWND graph, POINT mouse);
