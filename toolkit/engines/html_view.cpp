// The view state: making a view over an adopted window, its options and
// rectangles, the page it shows and its bullet; and the current-view pointer.

#include "toolkit/engines/html_view.h"

#include <algorithm>
#include <cstring>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/controls/global_block.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/text_style.h"
#include "toolkit/engines/html_resources.h"

namespace {

// The pointer is not cleared when a view is freed: whoever calls FreeView on the current view must
// reset it, as HtmlCreateView and HtmlDestroyCurrentView do.
HtmlViewState* g_currentHtmlView = nullptr;

// The border inside the client area of frame styles 0-4.
constexpr int kFrameBorder[5] = {0, 5, 5, 2, 1};

// The members go before the block that holds their pointers. The window is left alone, and so are
// the font, cursor and picture handles kept in the options.
void FreeView(HtmlViewState* view) {
    if (!view) return;
    HtmlFreeDocument(view->document);
    FreeGlobalBlock(view->title);
    FreeGlobalBlock(view->tags);
    FreeGlobalBlock(view);
}

// The title band's height: one and a half lines of the title font.
int TitleHeight(const HtmlViewState* view) {
    // With no title the band is 0 high, and the content starts right under the frame.
    if (!view->title) return 0;
    HDC hdc = GetDC(view->window);
    if (!hdc) return 0;
    int h = 0;
    {
        // The inner scope ends the font holder before ReleaseDC, so the context goes back with its
        // own font selected.
        CSelectedObject font(hdc, reinterpret_cast<HFONT>(view->options[kHtmlOptionTitleFont]));
        TEXTMETRIC tm;
        if (GetTextMetrics(hdc, &tm)) h = tm.tmHeight;
    }
    ReleaseDC(view->window, hdc);
    // Integer halves round down: a font 13 high gives 13 + 6 = 19.
    return h + h / 2;
}

// Options are pointer-sized, so the limit is applied before the narrowing to int; casting first
// could turn a huge value into an unrelated small one. The range is symmetric, so callers may also
// negate the result.
int Clamped(LONG_PTR value) {
    return static_cast<int>(std::clamp<LONG_PTR>(value, -kHtmlMaxCoordinate, kHtmlMaxCoordinate));
}

}  // namespace

HtmlViewState* HtmlGetCurrentView() { return g_currentHtmlView; }

void HtmlSetCurrentView(HtmlViewState* view) { g_currentHtmlView = view; }

HWND HtmlCreateView(HWND parent, int id) {
    HtmlViewState* previous = g_currentHtmlView;
    auto* view = static_cast<HtmlViewState*>(AllocGlobalBlock(sizeof(HtmlViewState)));
    HtmlTagRecord* tags = view ? HtmlCopyTagTable() : nullptr;
    // The table is also null when the view could not be allocated, so one test covers both
    // failures.
    if (!tags) {
        FreeGlobalBlock(view);
        return nullptr;
    }
    view->tags = tags;
    g_currentHtmlView = view;  // a window made here gets its WM_CREATE on this view
    HWND window = parent ? GetDlgItem(parent, id) : nullptr;
    if (!window) {
        window = CreateWindowEx(0, kHtmlViewClassName, "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP, 0, 0, 0, 0,
                                parent, static_cast<UINT_PTR>(id), nullptr, nullptr);
    }
    if (!window) {
        // The current pointer still names the view freed here, so the earlier one must be put back
        // before returning.
        FreeView(view);
        g_currentHtmlView = previous;
        return nullptr;
    }
    view->window = window;
    // The defaults are written to the current view, which is this one by now. On success it stays
    // current, so a caller that needs the earlier view must have saved it.
    HtmlSetDefaultOptions(window);
    return window;
}

void HtmlDestroyCurrentView() {
    FreeView(g_currentHtmlView);
    g_currentHtmlView = nullptr;
}

BOOL HtmlSetText(HWND window, const char* text, int length, const char* baseFolder) {
    HtmlViewState* view = g_currentHtmlView;
    if (!view) return 0;
    // Until the assignment below, view->document points at a freed page, so nothing that reads it
    // may come between.
    HtmlFreeDocument(view->document);
    view->document = HtmlNewDocument(text, length, baseFolder);
    HtmlLayout(window);
    // The layout can leave another view current, or none if this one was freed. The pointer is
    // only compared, not followed, and the repaint is skipped because HtmlGetViewRect would
    // measure the wrong view.
    if (g_currentHtmlView != view) return 1;
    RECT content;
    HtmlGetViewRect(window, kHtmlContentRect, &content);
    InvalidateRect(window, &content, TRUE);
    return 1;
}

BOOL HtmlSetLinkCallback(HWND, HtmlLinkCallback callback, LONG_PTR user) {
    if (!g_currentHtmlView) return 0;
    g_currentHtmlView->callback = callback;
    g_currentHtmlView->user = user;
    return 1;
}

BOOL HtmlSetOption(HWND window, int option, LONG_PTR value) {
    HtmlViewState* view = g_currentHtmlView;
    if (!view || option < 0 || option >= kHtmlOptionCount) return 0;
    if (option == kHtmlOptionTitle) {
        const char* text = reinterpret_cast<const char*>(value);
        FreeGlobalBlock(view->title);
        view->title = text ? HtmlCopyString(text, std::strlen(text)) : nullptr;
        // The slot holds the view's own copy, so what HtmlGetOption returns for the title lasts
        // only until the title is set again or the view is freed.
        value = reinterpret_cast<LONG_PTR>(view->title);
    }
    // A new title is always repainted, because its copy may land at the address just freed and
    // compare equal. Invalidating before the store is fine: painting comes later, with WM_PAINT.
    if (view->options[option] != value || option == kHtmlOptionTitle) InvalidateRect(window, nullptr, TRUE);
    view->options[option] = value;
    // This overwrites a height the owner chose, so a custom height has to be set after the title
    // and its font.
    if (option == kHtmlOptionTitle || option == kHtmlOptionTitleFont) {
        view->options[kHtmlOptionTitleHeight] = TitleHeight(view);
    }
    // Insets the owner sets are the ones a page's margins replace.
    if (option == kHtmlOptionInsetX || option == kHtmlOptionInsetY) view->marginsApplied = 0;
    return 1;
}

LONG_PTR HtmlGetOption(HWND, int option) {
    if (!g_currentHtmlView || option < 0 || option >= kHtmlOptionCount) return 0;
    return g_currentHtmlView->options[option];
}

void HtmlSetDefaultOptions(HWND window) {
    if (!g_currentHtmlView) return;
    HtmlSetOption(window, kHtmlOptionBackColor, RGB(255, 255, 255));
    HtmlSetOption(window, kHtmlOptionFrame, 1);
    HtmlSetOption(window, kHtmlOptionScrollBar, 2);
    HtmlSetOption(window, kHtmlOptionEraseBackground, 1);
    // The loop clears options 4 to 7; the palette and deferred layout options are not set in this
    // function.
    for (int option = kHtmlOptionBackPicture; option <= kHtmlOptionInsetY; ++option) HtmlSetOption(window, option, 0);
    HtmlSetOption(window, kHtmlOptionLinkCursor, reinterpret_cast<LONG_PTR>(HtmlGetLinkCursor()));
    // Clearing the title before the font is set lets TitleHeight return 0 without needing a device
    // context.
    HtmlSetOption(window, kHtmlOptionTitle, 0);
    const HFONT titleFont = GetStyleFontHandle(MakeTextStyleCode(1, 1, 0, 8));
    HtmlSetOption(window, kHtmlOptionTitleFont, reinterpret_cast<LONG_PTR>(titleFont));
    HtmlSetOption(window, kHtmlOptionTitleHeight, 0);
    HtmlSetOption(window, kHtmlOptionBottomBand, 0);
    HtmlSetBullet(window, HtmlDefaultBullet());
}

void HtmlSetBullet(HWND, HBITMAP picture) {
    HtmlViewState* view = g_currentHtmlView;
    if (!view) return;
    HtmlTagRecord* tags = view->tags;
    tags->bullet = picture;
    if (!picture) return;
    BITMAP bm;
    // GetObject returns the number of bytes it filled in; anything but a whole BITMAP means the
    // picture could not be measured, and the earlier size stands.
    if (GetObject(picture, sizeof(bm), &bm) != static_cast<int>(sizeof(bm))) return;
    tags->bulletWidth = bm.bmWidth;
    tags->bulletHeight = bm.bmHeight;
    tags->bulletTransparent = 1;
}

// Each step narrows the last. A 200 by 100 client area with frame 1 becomes (5, 5, 195, 95); a
// title of 19 and a bottom band of 10 make it (5, 24, 195, 85); a bar 17 wide and insets of 8 and
// 4 leave (13, 28, 170, 81) for the text.
BOOL HtmlGetViewRect(HWND window, int which, RECT* rect) {
    const HtmlViewState* view = g_currentHtmlView;
    if (!view || !rect || !GetClientRect(window, rect)) return 0;
    if (which == kHtmlClientRect) return 1;
    const LONG_PTR* o = view->options;
    const LONG_PTR frame = o[kHtmlOptionFrame];
    // The range test keeps an unknown frame style from indexing past the table; it simply gets no
    // border.
    const int border = frame >= 0 && frame < 5 ? kFrameBorder[frame] : 0;
    InflateRect(rect, -border, -border);
    rect->top = HtmlAddCoordinate(rect->top, Clamped(o[kHtmlOptionTitleHeight]));
    rect->bottom = HtmlAddCoordinate(rect->bottom, -Clamped(o[kHtmlOptionBottomBand]));
    if (which != kHtmlTextRect) return 1;
    // Style 1 gives up the width even while its bar is not needed, so line breaks do not depend on
    // whether the page turns out to need one.
    if (o[kHtmlOptionScrollBar] == 1 || o[kHtmlOptionScrollBar] == 2) rect->right -= GetSystemMetrics(SM_CXVSCROLL);
    const int insetX = Clamped(o[kHtmlOptionInsetX]);
    const int insetY = Clamped(o[kHtmlOptionInsetY]);
    rect->left = HtmlAddCoordinate(rect->left, insetX);
    rect->right = HtmlAddCoordinate(rect->right, -insetX);
    rect->top = HtmlAddCoordinate(rect->top, insetY);
    rect->bottom = HtmlAddCoordinate(rect->bottom, -insetY);
    return 1;
}

RECT HtmlNodeWindowRect(const HtmlViewState* view, const RECT& text, const HtmlNode* node) {
    // Far above or below, a node stays a little way off the window.
    auto vertical = [&](LONG y) {
        // With text.top 28 and scrollY 450, a node at 500 stands at 78. One at 100000 with no
        // scrolling is held at 28 + 32768 = 32796.
        return text.top + static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t{y} - view->scrollY, -32768, 32768));
    };
    // The offset is formed in 64 bits, so subtracting the scroll position cannot overflow.
    return RECT{HtmlAddCoordinate(node->rect.left, std::int64_t{text.left} - view->scrollX), vertical(node->rect.top),
                HtmlAddCoordinate(node->rect.right, std::int64_t{text.left} - view->scrollX),
                vertical(node->rect.bottom)};
}
