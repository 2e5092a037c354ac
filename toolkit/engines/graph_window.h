#pragma once
// The graph window: a child window of its own class, cloned from the system
// "static" class, whose extra bytes after the static's hold the instance. It
// paints the instance, erases in the background colour, passes the mouse to
// the engine's mouse protocol and forwards a frame's activation to its graphs.

#include "toolkit/engines/graph_types.h"

inline const char* const kGraphWindowClass = "BVGraphControlClass";
// A window of this class may be the other party of a frame's WM_NCACTIVATE
// without the frame's graphs hearing of it.
inline const char* const kAssistantWindowClass = "AsstWnd";

// Registers the class once per process (a second request answers TRUE at
// once); a failure beeps and answers FALSE.
BOOL RegisterGraphWindowClass(HINSTANCE module);
void UnregisterGraphWindowClass();
// A child of the parent with the instance's control id, holding the instance.
HWND CreateGraphWindow(GraphInstance& graph, HWND parent);
// The instance a graph window holds, or null.
GraphHandle GraphFromWindow(HWND window);
// The window no longer holds an instance.
void GraphDetachWindow(HWND window);
LRESULT GraphWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A frame calls this with every message before its own processing. On
// WM_MDIACTIVATE and WM_NCACTIVATE the ready graphs among its descendants are
// disabled with their hit-test areas dropped when wParam is the frame (it is
// being deactivated), else enabled and drawn again without changing a pixel
// to record their areas; kGraphRepaintMessage with wParam bit 4 and lParam 1
// repaints them.
void GraphForwardActivation(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
