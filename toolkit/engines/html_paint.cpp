// Drawing a view: the laid-out nodes inside the text rectangle, in list
// order until one lies below it, and the background (colour or picture,
// frame, or the owner's background events and the title).

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/dib.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/draw_dib.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/controls/toolkit_palette.h"
#include "toolkit/engines/html_resources.h"
#include "toolkit/engines/html_view.h"

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kHtmlGrey = RGB(128, 128, 128);
constexpr COLORREF kHtmlBlack = RGB(0, 0, 0);

// Passed by const reference through every level of DrawList, so nested cells draw with the same
// device context, palette and font holder. The text rectangle is in window coordinates and decides
// which nodes are skipped.
struct Painter {
    HtmlViewState* view;
    HDC hdc;
    RECT text;
    HPALETTE palette;
    // A text run's font stays selected for the runs after it that have
    // none of their own.
    CSelectedObject* font;
};

// The colour pictures take in place of their background: the view's, or
// white when the owner paints the background.
COLORREF ImageBackground(const HtmlViewState* view) {
    return view->options[kHtmlOptionFrame] == 3 ? RGB(255, 255, 255)
                                                : static_cast<COLORREF>(view->options[kHtmlOptionBackColor]);
}

// The run stands on the bottom of its rectangle, so runs of different heights on one line share a
// bottom edge. DT_NOCLIP lets glyphs reach past the rectangle, leaving only the clip region set by
// HtmlDrawPage to bound them, and DT_NOPREFIX keeps an ampersand as a plain character.
void DrawTextRun(const Painter& p, const HtmlNode* n, RECT r) {
    if (!n->text.chars || n->text.length == 0) return;
    p.font->Select(n->font);
    SetTextColor(p.hdc, n->color);
    DrawText(p.hdc, n->text.chars, n->text.length, &r, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

void DrawMissingImage(const Painter& p, const HtmlNode* n, RECT r) {
    FillSolid(p.hdc, r, kLightGrey);
    Draw3DRect(p.hdc, r, kHtmlBlack, kHtmlBlack);
    if (!n->text.chars) return;
    p.font->Select(GetToolkitFont(0));
    SetTextColor(p.hdc, kHtmlBlack);
    DrawText(p.hdc, n->text.chars, n->text.length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Tries the loaded picture first, and the named resource only when there is no loaded one.
// Whatever fails on either path falls through to the placeholder at the end.
void DrawImage(const Painter& p, HtmlNode* n, const RECT& r) {
    if (n->image) {
        if (n->transparent) {
            // Once: the picture's own background becomes the view's.
            if (HBITMAP made = DibReplaceBackground(n->image, ImageBackground(p.view))) DeleteObject(made);
            // Cleared even when the replacement yields nothing, so later paints don't repeat the
            // work on the same picture.
            n->transparent = 0;
        }
        DibDrawParams params;
        params.hdc = p.hdc;
        params.destX = r.left;
        params.destY = r.top;
        params.dib = n->image;
        params.destWidth = r.right - r.left;
        params.destHeight = r.bottom - r.top;
        params.palette = p.palette;
        // True ends the drawing here; false goes on to the placeholder and doesn't try the
        // resource name.
        if (DrawDibParams(&params, kDibDrawParamsLength)) return;
    } else if (n->imageName) {
        if (HBITMAP bitmap = LoadDibResourceBitmap(HtmlGetImageModule(), n->imageName)) {
            int width = 0, height = 0;
            BitmapSize(bitmap, &width, &height);
            // The flag stays set on this path because the bitmap is loaded anew at each paint and
            // needs the transparent drawing every time.
            if (n->transparent)
                DrawTransparentBitmap(p.hdc, bitmap, 0, 0, width, height, r.left, r.top);
            else
                BlitBitmap(p.hdc, bitmap, r.left, r.top, 0, 0, 0, 0, p.palette);
            // This paint loaded the bitmap and owns it; without the delete each repaint would leak
            // a GDI handle.
            DeleteObject(bitmap);
            return;
        }
    }
    DrawMissingImage(p, n, r);
}

void DrawBullet(const Painter& p, const HtmlNode* n, const RECT& r) {
    // A bullet's own picture becomes the view's, for the bullets after it too.
    if (n->bulletBitmap) HtmlSetBullet(p.view->window, n->bulletBitmap);
    const HtmlTagRecord* tags = p.view->tags;
    int width = 0, height = 0;
    // A bullet without a measurable bitmap becomes a grey square inset by 6 at the sides and 5
    // above and below: a 20 by 16 rectangle leaves 8 by 6.
    if (!BitmapSize(tags->bullet, &width, &height)) {
        RECT square = r;
        InflateRect(&square, -6, -5);
        FillSolid(p.hdc, square, kHtmlGrey);
    } else if (tags->bulletTransparent) {
        DrawTransparentBitmap(p.hdc, tags->bullet, 0, 0, width, height, r.left, r.top);
    } else {
        BlitBitmap(p.hdc, tags->bullet, r.left, r.top, 0, 0, 0, 0, p.palette);
    }
}

// Recurses into cells with the same text rectangle, so a return inside a cell ends that cell's
// list alone and the outer list goes on. Table nodes draw nothing themselves. The early return
// relies on tops not decreasing along a list.
void DrawList(const Painter& p, const HtmlNodeList& list) {
    for (HtmlNode* n = list.first; n; n = n->next) {
        const RECT r = HtmlNodeWindowRect(p.view, p.text, n);
        if (r.top >= p.text.bottom) return;  // later nodes lie lower still
        // Edges are half-open: with text from 10 to 110, a node at 0 to 10 is skipped, one at 5 to
        // 15 is drawn clipped, and one starting at 110 ends the list.
        if (r.bottom <= p.text.top) continue;
        switch (n->type) {
        case kHtmlNodeText: DrawTextRun(p, n, r); break;
        case kHtmlNodeImage: DrawImage(p, n, r); break;
        case kHtmlNodeBullet: DrawBullet(p, n, r); break;
        case kHtmlNodeRule: FillSolid(p.hdc, r, n->color); break;
        case kHtmlNodeCell:
            if (n->cell) DrawList(p, n->cell->nodes);
            break;
        default: break;
        }
    }
}

HPALETTE ViewPalette(const HtmlViewState* view) {
    const auto palette = reinterpret_cast<HPALETTE>(view->options[kHtmlOptionPalette]);
    return palette ? palette : GetToolkitPalette();
}

// The callback's result is ignored here, unlike for mouse events. Part 0 stands for the whole
// client area and part 1 for a band at the top or bottom.
void OwnerBackground(HWND window, HtmlViewState* view, int part, int band, HDC hdc, const RECT& r) {
    if (!view->callback) return;
    const HtmlBackgroundEvent event{part, band, hdc, r};
    view->callback(window, kHtmlEventBackground, &event, view->user);
}

}  // namespace

void HtmlDrawPage(HtmlViewState* view, HDC hdc, const RECT& text) {
    if (!view->document) return;
    // Saving the context lets one RestoreDC undo the clip, the background mode and the text
    // colours that the nodes set.
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, text.left, text.top, text.right, text.bottom);
    SetBkMode(hdc, TRANSPARENT);
    {
        // The inner block ends the font holder's life before RestoreDC, so the holder finishes
        // with the context while the saved state is still pending.
        CSelectedObject font(hdc, nullptr);
        DrawList(Painter{view, hdc, text, ViewPalette(view), &font}, view->document->nodes);
    }
    RestoreDC(hdc, saved);
}

void HtmlPaintContent(HWND window) {
    HtmlViewState* view = HtmlGetCurrentView();
    PAINTSTRUCT ps;
    // BeginPaint can send the erase message, which may run the owner's callback. The view fetched
    // before it is therefore only compared with the current one, and not dereferenced until they
    // match.
    HDC hdc = BeginPaint(window, &ps);
    if (!hdc) return;
    // The background event of an erase may have let the view go.
    if (view && view == HtmlGetCurrentView()) {
        RECT text;
        HtmlGetViewRect(window, kHtmlTextRect, &text);
        HtmlDrawPage(view, hdc, text);
    }
    // Reached with or without a view, because each successful BeginPaint needs its EndPaint.
    EndPaint(window, &ps);
}

// Paints only what lies behind the nodes. Frame 3 hands the background to the owner and returns
// before the picture, colour and border code; other frames draw the picture or, without one, the
// back colour.
void HtmlPaint(HWND window, HDC hdc, HtmlViewState* view) {
    RECT client;
    GetClientRect(window, &client);
    if (!view) {
        FillSolid(hdc, client, kLightGrey);
        return;
    }
    const LONG_PTR* o = view->options;
    if (o[kHtmlOptionFrame] == 3) {
        OwnerBackground(window, view, 0, kHtmlBandWhole, hdc, client);
        // Clamped to the client height, since the client top is 0: an option of 500 in a window
        // 300 high gives 300, and a negative one gives 0.
        const int titleHeight = static_cast<int>(std::clamp<LONG_PTR>(o[kHtmlOptionTitleHeight], 0, client.bottom));
        if (view->title) {
            RECT band{client.left, client.top, client.right, client.top + titleHeight};
            // The holder gives the font back; the mode is put back by hand.
            const CSelectedObject font(hdc, reinterpret_cast<HFONT>(o[kHtmlOptionTitleFont]));
            const int mode = SetBkMode(hdc, TRANSPARENT);
            DrawText(hdc, view->title, -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            SetBkMode(hdc, mode);
        }
        if (titleHeight > 0) {
            // Sent after the title is drawn, so what the owner paints for this band lands on top
            // of the title.
            OwnerBackground(window, view, 1, kHtmlBandTop, hdc,
                            RECT{client.left, client.top, client.right, client.top + titleHeight});
        }
        if (o[kHtmlOptionBottomBand]) {
            // The band is measured up from the bottom edge: 40 in a client area 300 high covers
            // 260 to 300.
            const int band = static_cast<int>(std::clamp<LONG_PTR>(o[kHtmlOptionBottomBand], 0, client.bottom));
            OwnerBackground(window, view, 1, kHtmlBandBottom, hdc,
                            RECT{client.left, client.bottom - band, client.right, client.bottom});
        }
        return;
    }
    if (const auto picture = reinterpret_cast<HGLOBAL>(o[kHtmlOptionBackPicture])) {
        DibDrawParams params;
        params.hdc = hdc;
        params.dib = picture;
        params.destWidth = client.right - client.left;
        params.destHeight = client.bottom - client.top;
        params.noStretch = o[kHtmlOptionPictureUnscaled] == 1;
        params.palette = ViewPalette(view);
        DrawDibParams(&params, kDibDrawParamsLength);
    } else {
        FillSolid(hdc, client, static_cast<COLORREF>(o[kHtmlOptionBackColor]));
    }
    // Comes last so that the background doesn't cover the one-colour border.
    if (o[kHtmlOptionFrame] == 4) Draw3DRect(hdc, client, kHtmlBlack, kHtmlBlack);
}
