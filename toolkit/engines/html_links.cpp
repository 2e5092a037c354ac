// Links: the node under a point, the link it belongs to, named anchors, and
// the mouse over a view, which the owner hears of first and which otherwise shows the link
// cursor over links, keeping the mouse while it is over one.

#include <string>
#include <string_view>

#include "platform/win/input.h"
#include "platform/win/window.h"
#include "toolkit/engines/html_parser.h"
#include "toolkit/engines/html_view.h"

namespace {

HtmlNode* FindIn(const HtmlViewState* view, const RECT& text, const HtmlNodeList& list, POINT point) {
    for (HtmlNode* n = list.first; n; n = n->next) {
        const RECT r = HtmlNodeWindowRect(view, text, n);
        if (r.top >= text.bottom) return nullptr;
        if (n->type == kHtmlNodeTable || !PtInRect(&r, point)) continue;
        if (n->type != kHtmlNodeCell) return n;
        return n->cell ? FindIn(view, text, n->cell->nodes, point) : nullptr;
    }
    return nullptr;
}

// The value of the NAME attribute in a tag's attribute text; empty when none.
std::string NameAttribute(std::string_view attributes) {
    std::string found;
    HtmlForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
        if (found.empty() && HtmlSameName(name.c_str(), "NAME")) found = value;
    });
    return found;
}

const HtmlNode* FindAnchorIn(const HtmlNodeList& list, std::string_view name) {
    for (const HtmlNode* n = list.first; n; n = n->next) {
        if (n->type == kHtmlNodeCell && n->cell) {
            if (const HtmlNode* found = FindAnchorIn(n->cell->nodes, name)) return found;
        }
        if (!(n->flags & kHtmlFlagLink) || !n->attributes.chars) continue;
        if (NameAttribute(std::string_view(n->attributes.chars, static_cast<std::size_t>(n->attributes.length))) ==
            name)
            return n;
    }
    return nullptr;
}

}  // namespace

const HtmlNode* HtmlFindAnchor(const HtmlDocument* document, const char* name) {
    if (!document || !name || !*name) return nullptr;
    return FindAnchorIn(document->nodes, name);
}

HtmlNode* HtmlNodeAtPoint(HtmlViewState* view, int x, int y) {
    if (!view || !view->document) return nullptr;
    RECT text;
    HtmlGetViewRect(view->window, kHtmlTextRect, &text);
    const POINT point{x, y};
    // What lies outside the text rectangle is not shown there.
    if (!PtInRect(&text, point)) return nullptr;
    return FindIn(view, text, view->document->nodes, point);
}

HtmlNode* HtmlLinkAtPoint(HtmlViewState* view, int x, int y) {
    HtmlNode* node = HtmlNodeAtPoint(view, x, y);
    return node && (node->flags & kHtmlFlagLink) ? node : nullptr;
}

const char* HtmlLinkTarget(const HtmlNode* node) {
    for (const HtmlNode* n = node; n && (n->flags & kHtmlFlagLink); n = n->prev) {
        if (n->linkTarget) return n->linkTarget;
    }
    return nullptr;
}

void HtmlMouseInput(HWND window, UINT msg, LPARAM lParam) {
    HtmlViewState* view = HtmlGetCurrentView();
    if (!view) return;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const HtmlNode* link = HtmlLinkAtPoint(view, point.x, point.y);
    const bool overLink = link != nullptr;
    if (view->callback) {
        HtmlMouseEvent event{msg, HtmlLinkTarget(link), point};
        ClientToScreen(window, &event.screen);
        const int kind = msg == WM_LBUTTONDOWN ? kHtmlEventButtonDown : kHtmlEventMouseMove;
        if (view->callback(window, kind, &event, view->user) == 1) return;
        // The owner may have shown another page or closed the window.
        if (HtmlGetCurrentView() != view) return;
    }
    if (overLink) {
        if (msg != WM_MOUSEMOVE) return;
        const auto cursor = reinterpret_cast<HCURSOR>(view->options[kHtmlOptionLinkCursor]);
        if (cursor && GetCursor() != cursor) SetCursor(cursor);
        SetCapture(window);
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (GetCapture() == window) ReleaseCapture();
}
