#pragma once
// The mouse protocol of a graph window: what the pointer is over (a data
// item or a legend entry), the notifications to the instance's callback and
// the engine's defaults when the callback leaves them to it.

#include "toolkit/engines/graph_records.h"

// The item under a point of the graph window: the last recorded cell that
// holds it, else (unless the legend is inert or hidden) a legend entry,
// which answers the last column and its row.
bool GraphHitTest(const GraphInstance& graph, POINT point, int* row, int* column);
// WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK and WM_RBUTTONDOWN. Nothing
// happens while the window has a pending update or without a callback.
void GraphHandleMouse(GraphInstance& graph, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// How long a press must be held before the value pop-up shows.
constexpr DWORD kGraphHoldMilliseconds = 240;
