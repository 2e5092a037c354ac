#pragma once
// Shared set-up of the toolkit's window tests: the window system runs
// offscreen, the program's module holds the toolkit's own pictures, and
// frames are made of a plain light-grey host class.

#include <string>

#include "platform/win/window.h"

// A visible top-level window of the given client size, erased in light grey.
HWND MakeHostFrame(int width, int height);
// A visible child of the STATIC class.
HWND MakeStaticChild(HWND parent, int id, const RECT& r, const char* text = "");
// Where tests write pictures to look at.
std::string ToolkitTestOutput(const std::string& file);
// Paints every pending area now.
void PaintNow(HWND hwnd);
