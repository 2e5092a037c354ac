#pragma once
// Whether a window lies in the view that is active: the main window's
// active frame's active view holds it. The notebook whose window has the
// focus is the one the user works in; the others wait.

#include "platform/win/win_types.h"

bool IsInActiveView(HWND window);
// The notebook window in the active view; null when that view holds none.
HWND ActiveNotebookWindow();
