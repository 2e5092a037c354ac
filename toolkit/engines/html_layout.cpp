// Layout and scrolling: the parser runs over the view's text rectangle, the
// scroll bar takes the page's height, and scrolling moves the text.

#include <algorithm>
#include <cstdlib>

#include "platform/win/input.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/engines/html_parser.h"
#include "toolkit/engines/html_view.h"

namespace {

constexpr int kLineStep = 10;  // pixels a line up or down scrolls

int Height(const RECT& r) { return r.bottom - r.top; }

// The page's margins replace the insets only until the next layout, which
// starts from the owner's own insets again: margins narrow the lines once.
void RestoreOwnInsets(HtmlViewState* view) {
    // The saved insets mean something only after ApplyMargins has set the flag; restoring without
    // it would overwrite the owner's values.
    if (!view->marginsApplied) return;
    view->options[kHtmlOptionInsetX] = view->ownInsetX;
    view->options[kHtmlOptionInsetY] = view->ownInsetY;
    view->marginsApplied = 0;
}

void ApplyMargins(HtmlViewState* view) {
    const HtmlDocument* document = view->document;
    // One nonzero margin replaces both insets: left 12 and top 0 give insets of 12 and 0.
    if (!document->leftMargin && !document->topMargin) return;
    view->ownInsetX = view->options[kHtmlOptionInsetX];
    view->ownInsetY = view->options[kHtmlOptionInsetY];
    view->options[kHtmlOptionInsetX] = document->leftMargin;
    view->options[kHtmlOptionInsetY] = document->topMargin;
    view->marginsApplied = 1;
}

void SetUpScrollBar(HWND window, HtmlViewState* view) {
    HWND bar = GetDlgItem(window, kHtmlScrollBarId);
    RECT text;
    HtmlGetViewRect(window, kHtmlTextRect, &text);
    const int height = HtmlDocumentHeight(view->document);
    // A layout returns the view to the page's top, even when the window has no scroll bar.
    view->scrollX = 0;
    view->scrollY = 0;
    if (!bar) return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = height;
    info.nPage = static_cast<UINT>(std::max(0, Height(text)));
    info.nPos = 0;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // With a height of 900 and text from 10 to 610, 900 + 10 - 610 leaves 300 pixels out of view,
    // so the page is taller.
    const bool taller = std::int64_t{height} + text.top - text.bottom > 0;
    const LONG_PTR mode = view->options[kHtmlOptionScrollBar];
    // Mode 2 shows the bar even for a page that fits, but disabled; mode 1 shows it only for a
    // taller page; other modes hide and disable it.
    const bool shown = mode == 2 || (mode == 1 && taller);
    const bool enabled = (mode == 1 || mode == 2) && taller;
    ShowWindow(bar, shown ? SW_SHOW : SW_HIDE);
    EnableWindow(bar, enabled);
}

}  // namespace

void HtmlLayout(HWND window) {
    HtmlViewState* view = HtmlGetCurrentView();
    if (!view) return;
    RECT content;
    HtmlGetViewRect(window, kHtmlContentRect, &content);
    if (HWND bar = GetDlgItem(window, kHtmlScrollBarId)) {
        const int width = GetSystemMetrics(SM_CXVSCROLL);
        MoveWindow(bar, content.right - width, content.top, width, Height(content), TRUE);
    }
    // Must come before the text rectangle is fetched for parsing, so the previous page's margins
    // don't carry over into this layout.
    RestoreOwnInsets(view);
    if (HtmlDocument* document = view->document) {
        if (HDC hdc = GetDC(window)) {
            RECT text;
            HtmlGetViewRect(window, kHtmlTextRect, &text);
            HtmlParse(hdc, &text, document, view->tags);
            ReleaseDC(window, hdc);
        }
        ApplyMargins(view);
        if (document->background && view->callback) {
            // The callback can replace or destroy the view, so afterwards the current view is
            // compared first, and the old pointer is followed only if it still matches.
            view->callback(window, kHtmlEventBodyBackground, document->background, view->user);
            // The owner may have shown another page, or closed the window.
            if (HtmlGetCurrentView() != view || view->document != document) return;
        }
    }
    SetUpScrollBar(window, view);
}

// Moves the page to an offset the caller has already limited to the range. The bar is set even
// when the offset is unchanged, which puts a displaced thumb back.
void HtmlUpdateScrollBar(HWND window, int offset, BOOL setBar) {
    HtmlViewState* view = HtmlGetCurrentView();
    if (!view) return;
    HWND bar = GetDlgItem(window, kHtmlScrollBarId);
    if (setBar && bar) SetScrollPos(bar, SB_CTL, offset, TRUE);
    if (offset == view->scrollY) return;
    const std::int64_t difference = std::int64_t{offset} - view->scrollY;
    // Stored before any repainting, so that painting triggered below sees the new offset.
    view->scrollY = offset;
    RECT text;
    HtmlGetViewRect(window, kHtmlTextRect, &text);
    // A short move shifts the pixels already drawn: going from 100 to 140 scrolls them by -40,
    // upwards. A move of a full text height or more leaves nothing reusable, so everything is
    // invalidated.
    if (std::abs(difference) < Height(text)) {
        ScrollWindow(window, 0, static_cast<int>(-difference), &text, &text);
    } else {
        InvalidateRect(window, &text, TRUE);
    }
    // Paints the uncovered part at once, which keeps the text in step with a dragged thumb.
    UpdateWindow(window);
}

void HtmlVerticalScroll(HWND window, WPARAM wParam, LPARAM lParam) {
    HtmlViewState* view = HtmlGetCurrentView();
    // The flag turns away a scroll request that arrives while an earlier one is still being
    // carried out.
    if (!view || view->scrolling) return;
    HWND bar = lParam ? reinterpret_cast<HWND>(lParam) : GetDlgItem(window, kHtmlScrollBarId);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_TRACKPOS;
    // The bar reports a 32-bit track position, while the message carries only 16 bits. The message
    // value and the document's height serve as the fallback when the query fails.
    if (!GetScrollInfo(bar, SB_CTL, &info)) {
        info.nMax = HtmlDocumentHeight(view->document);
        info.nTrackPos = HIWORD(wParam);
    }
    RECT text;
    HtmlGetViewRect(window, kHtmlTextRect, &text);
    std::int64_t offset = view->scrollY;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: offset -= kLineStep; break;
    case SB_LINEDOWN: offset += kLineStep; break;
    case SB_PAGEUP: offset -= Height(text); break;
    case SB_PAGEDOWN: offset += Height(text); break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = info.nMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: offset = info.nTrackPos; break;
    // Other codes, such as the end of scrolling, leave before the flag is set and change nothing.
    default: return;
    }
    // A line up from 5 gives -5 and ends at 0. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    offset = std::clamp<std::int64_t>(offset, 0, std::max(0, info.nMax));
    view->scrolling = 1;
    // While the user drags the thumb its position is left to the drag; other requests set it.
    HtmlUpdateScrollBar(window, static_cast<int>(offset), LOWORD(wParam) != SB_THUMBTRACK);
    // The flag is cleared only if this view is still the current one, since the pointer may no
    // longer be valid after the update.
    if (HtmlGetCurrentView() == view) view->scrolling = 0;
}
