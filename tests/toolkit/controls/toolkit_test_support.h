#pragma once
// Shared set-up of the toolkit's window tests: the window system runs
// offscreen, the program's module holds the toolkit's own pictures, and
// frames are made of a plain light-grey host class.

#include <memory>
#include <string>
#include <vector>

#include "platform/win/gdi_objects.h"
#include "platform/win/host_window.h"
#include "platform/win/window.h"
#include "toolkit/controls/selected_object.h"

// A visible top-level window of the given client size, erased in light grey.
HWND MakeHostFrame(int width, int height);
// A visible child of the STATIC class.
HWND MakeStaticChild(HWND parent, int id, const RECT& r, const char* text = "");
// A visible modeless dialog of the given client size in pixels (its template
// has no controls) whose procedure records the commands it receives.
HWND MakeRecordingDialog(int width, int height);
struct RecordedCommand {
    int id;
    int code;
    HWND control;
};
std::vector<RecordedCommand>& RecordedCommands();
// The pixels of a window's picture that lie in r (client coordinates) and
// pass a test of their colour.
template <typename Test>
int CountPixelsWhere(HWND hwnd, const RECT& r, Test test) {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) count += test(GetWindowPicturePixel(hwnd, x, y)) ? 1 : 0;
    return count;
}
// The pixels of one colour in r.
int CountPixels(HWND hwnd, const RECT& r, COLORREF color);
// Where a window lies in the client area of another that holds it (its
// parent, its dialog or page), in that one's client coordinates.
RECT RectInWindow(HWND outer, HWND inner);
// Where tests write pictures to look at.
std::string ToolkitTestOutput(const std::string& file);
// Paints every pending area now.
void PaintNow(HWND hwnd);

// A memory context on a 32-bit bitmap filled with one colour, for pixel checks
// of drawing functions.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, COLORREF fill);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    HDC dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const;
    // A new bitmap holding the canvas's picture; the caller owns it.
    HBITMAP CopyBitmap() const;
    // How many pixels differ from another canvas of the same size.
    int CountDifferences(const MemoryCanvas& other) const;

    const int width;
    const int height;

private:
    HDC m_dc = nullptr;
    std::unique_ptr<CSelectedObject> m_surface;  // the canvas's bitmap, owned
};
