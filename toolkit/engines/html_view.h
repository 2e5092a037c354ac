#pragma once
// The HTML engine's view: the state of one window that shows a page, with
// its fifteen options, the layout that runs the parser over the view's text
// rectangle and sets up the scroll bar, drawing, scrolling, hit-testing, the
// link events reported to the owner through a callback, and the window
// procedure. Like the other engines it works on one process-wide current
// view: a caller makes its view current around every call and takes the
// pointer back after it (the call may clear it); it is not reentrant.

#include "platform/win/win_types.h"
#include "toolkit/engines/html_document.h"
#include "toolkit/engines/html_tags.h"

// The class name a view's own window would have. Nothing registers it, so a
// view is only ever made over an existing window that it adopts.
inline const char* const kHtmlViewClassName = "BVHtmlView";

constexpr int kHtmlScrollBarId = 100;
// The command a deferred relayout posts to the view itself (notification 3 down to 0).
constexpr int kHtmlRelayoutCommand = 101;

// Options (HtmlSetOption, HtmlGetOption).
constexpr int kHtmlOptionFrame = 0;      // 0-4: border 0, 5, 5, 2, 1; 3 the owner paints, 4 a black frame
constexpr int kHtmlOptionBackColor = 1;  // default white
constexpr int kHtmlOptionScrollBar = 2;  // 1 only while needed, 2 always (enabled while needed), else none
constexpr int kHtmlOptionEraseBackground = 3;
constexpr int kHtmlOptionBackPicture = 4;  // a packed DIB drawn in place of the colour
constexpr int kHtmlOptionPictureUnscaled = 5;
constexpr int kHtmlOptionInsetX = 6;
constexpr int kHtmlOptionInsetY = 7;
constexpr int kHtmlOptionLinkCursor = 8;
constexpr int kHtmlOptionTitle = 9;  // a text, copied
constexpr int kHtmlOptionTitleFont = 10;
constexpr int kHtmlOptionTitleHeight = 11;
constexpr int kHtmlOptionBottomBand = 12;
constexpr int kHtmlOptionPalette = 13;
constexpr int kHtmlOptionDeferLayout = 14;
constexpr int kHtmlOptionCount = 15;

// Link events (the callback's event number) and their records, which live
// only during the call.
constexpr int kHtmlEventButtonDown = 1;
constexpr int kHtmlEventMouseMove = 2;
constexpr int kHtmlEventBackground = 3;
constexpr int kHtmlEventBodyBackground = 5;  // the record is the BODY's BACKGROUND name

struct HtmlMouseEvent {
    UINT message;
    const char* linkTarget;  // of the link node under the point, or null
    POINT screen;
};

// Band codes of a background event.
constexpr int kHtmlBandTop = 0;
constexpr int kHtmlBandBottom = 1;
constexpr int kHtmlBandWhole = 2;

struct HtmlBackgroundEvent {
    int part;  // 0 the whole client area, 1 a band
    int band;
    HDC hdc;
    RECT rect;
};

// The callback answers 1 when it handled the event itself.
using HtmlLinkCallback = LONG (*)(HWND window, int event, const void* record, LONG_PTR user);

struct HtmlViewState {
    HWND window;
    char* title;
    LONG_PTR options[kHtmlOptionCount];
    HtmlLinkCallback callback;
    LONG_PTR user;
    HtmlDocument* document;
    HtmlTagRecord* tags;  // also the view's bullet picture and size
    int scrollX;
    int scrollY;
    BOOL scrolling;  // a WM_VSCROLL is being handled
    // The insets the owner set, while the page's margins stand in options 6
    // and 7, so that a new layout starts from them again.
    BOOL marginsApplied;
    LONG_PTR ownInsetX;
    LONG_PTR ownInsetY;
};

HtmlViewState* HtmlGetCurrentView();
void HtmlSetCurrentView(HtmlViewState* view);

// Runs one engine call with *state current. After it *state holds what the
// call left current (null when the call freed the view), and the pointer that
// was current before is current again, unless it was this same view, whose
// new pointer then stays: a call made while another view's call runs hands
// that view back, and one made inside the same view's call tells it if the
// view has gone.
template <typename Call>
auto HtmlWithView(HtmlViewState** state, Call call) {
    HtmlViewState* const before = HtmlGetCurrentView();
    HtmlViewState* const mine = *state;
    HtmlSetCurrentView(mine);
    struct Restore {
        HtmlViewState** state;
        HtmlViewState* before;
        HtmlViewState* mine;
        ~Restore() {
            *state = HtmlGetCurrentView();
            HtmlSetCurrentView(before == mine ? *state : before);
        }
    } restore{state, before, mine};
    return call();
}
// Frees the current view with its page; no view is current after.
void HtmlDestroyCurrentView();

// Makes a view over the parent's child of that id and makes it current;
// null (and no view) when there is no such child or memory runs out.
HWND HtmlCreateView(HWND parent, int id);
// Shows a new page (the text is not copied; the base folder is); 0 without
// a current view.
BOOL HtmlSetText(HWND window, const char* text, int length, const char* baseFolder);
BOOL HtmlSetLinkCallback(HWND window, HtmlLinkCallback callback, LONG_PTR user);
// Options above 14 are refused (0); a changed value repaints the window.
BOOL HtmlSetOption(HWND window, int option, LONG_PTR value);
LONG_PTR HtmlGetOption(HWND window, int option);
void HtmlSetDefaultOptions(HWND window);
// The picture becomes the view's bullet, drawn with its top-left pixel's
// colour transparent; none keeps the size.
void HtmlSetBullet(HWND window, HBITMAP picture);

// Rectangles of a view: 0 the client area, 1 the content (inside the frame,
// below the title band and above the bottom band), 2 the text (the content
// less the scroll bar and the insets; node coordinates start at its corner).
constexpr int kHtmlClientRect = 0;
constexpr int kHtmlContentRect = 1;
constexpr int kHtmlTextRect = 2;
BOOL HtmlGetViewRect(HWND window, int which, RECT* rect);
// Where a node stands in the window, given the view's text rectangle.
RECT HtmlNodeWindowRect(const HtmlViewState* view, const RECT& text, const HtmlNode* node);

void HtmlLayout(HWND window);
// The background: the colour or picture, the frame, or the owner's events
// with the title in frame style 3. Light grey without a view.
void HtmlPaint(HWND window, HDC hdc, HtmlViewState* view);
// Draws the view's page into a text rectangle of a context, as painting
// the window does; the view must be current.
void HtmlDrawPage(HtmlViewState* view, HDC hdc, const RECT& text);
// Scrolls the text to the offset (pixels from the page's top).
void HtmlUpdateScrollBar(HWND window, int offset, BOOL setBar);
// The node under a point of the client area, and that node when it is part
// of a link.
HtmlNode* HtmlNodeAtPoint(HtmlViewState* view, int x, int y);
HtmlNode* HtmlLinkAtPoint(HtmlViewState* view, int x, int y);
// The link target a node belongs to: its own, or that of the nearest node
// before it in the same link that has one.
const char* HtmlLinkTarget(const HtmlNode* node);
// The first link node (table cells included) whose tag names the anchor
// (NAME=name, quoted or not; names compare exactly); null when none does.
const HtmlNode* HtmlFindAnchor(const HtmlDocument* document, const char* name);

LRESULT HtmlWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// What the window procedure does with painting, WM_VSCROLL and the mouse.
void HtmlPaintContent(HWND window);
void HtmlVerticalScroll(HWND window, WPARAM wParam, LPARAM lParam);
void HtmlMouseInput(HWND window, UINT msg, LPARAM lParam);
