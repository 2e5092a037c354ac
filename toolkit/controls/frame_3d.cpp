/*
 * Paints a group box or panel in place of the button class it derives from: border, fill, caption
 * and an optional shadow within its own area. The caption lives in m_caption; WM_SETTEXT stores it
 * and invalidates the window, and WM_PAINT reaches Draw by way of Paint. Draw leaves the caption's
 * place in m_captionRect, which the next Draw uses to clear the old caption before a new one
 * appears. Messages not concerned with text or painting go on to CButton.
 */
#include "toolkit/controls/frame_3d.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/drop_shadow.h"
#include "toolkit/controls/selected_object.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/text_copy.h"

IMPLEMENT_DYNCREATE(C3DFrame, CButton)

C3DFrame::~C3DFrame() {
    // The handle is tested because the window may have gone before the object, for instance
    // together with its dialog.
    if (m_hWnd && IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void C3DFrame::PreSubclassWindow() {
    // A caption set before the window was attached wins; only an empty one is taken from the
    // window.
    if (m_caption.empty()) SetCaption(WindowClassText(m_hWnd).c_str());
}

void C3DFrame::SetStyle(WORD frameStyle, UINT captionFormat) {
    m_frameStyle = frameStyle;
    m_captionFormat = captionFormat;
}

void C3DFrame::SetCaption(const char* text) {
    // Partner captions can be longer than the frame ever shows: keep a bounded
    // prefix, cut between characters.
    m_caption = Utf8Prefix(text ? text : "", kFrameCaptionMax);
}

LRESULT C3DFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETTEXT:
        SetCaption(reinterpret_cast<const char*>(lParam));
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_GETTEXT:
        // While no caption is kept the button answers with its own text; WM_GETTEXTLENGTH follows
        // the same rule, so length and text agree.
        if (m_caption.empty()) return CButton::WindowProc(msg, wParam, lParam);
        return static_cast<LRESULT>(
            CopyTextToBuffer(m_caption, reinterpret_cast<char*>(lParam), static_cast<std::size_t>(wParam)));
    case WM_GETTEXTLENGTH:
        if (m_caption.empty()) return CButton::WindowProc(msg, wParam, lParam);
        return static_cast<LRESULT>(m_caption.size());
    case WM_PAINT: Paint(); return 0;
    // Claims the background is erased, which avoids flicker; Draw clears what it needs itself.
    case WM_ERASEBKGND: return 1;
    default: return CButton::WindowProc(msg, wParam, lParam);
    }
}

void C3DFrame::Paint() {
    CPaintDC paint(m_hWnd);
    if (!paint.GetSafeHdc()) return;
    // Declared after the paint context and so destroyed before it, while that context is still
    // valid.
    CPaletteSelection palette(paint.GetSafeHdc(), m_palette, FALSE);
    Draw(paint.GetSafeHdc());
}

void C3DFrame::Draw(HDC hdc) {
    RECT r;
    ::GetClientRect(m_hWnd, &r);
    if (m_shadowMode == kShadowInside) {
        // Room for the shadow is taken off first, so border, fill and caption all keep clear of
        // it.
        r.right -= m_shadowWidth;
        r.bottom -= m_shadowHeight;
    }
    // Styles 2 and 3 put the caption inside the box; the others set it on the top border line.
    const bool boxed = m_frameStyle == 2 || m_frameStyle == 3;
    // An ordinary group box leaves its inside to what lies beneath; only the
    // old caption is cleared.
    FillSolid(hdc, boxed ? r : m_captionRect, m_backColor);

    HFONT font = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    CSelectedObject selectedFont(hdc, font);
    int w = 0, h = 0;
    if (!m_caption.empty()) {
        RECT measure{0, 0, 0, 0};
        DrawText(hdc, m_caption.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        w = measure.right - measure.left;
        h = measure.bottom - measure.top;
    }
    RECT f = r;
    // Lowers the top border to the middle of the caption: a caption 13 pixels high moves it down
    // 6. Without a caption h is 0 and the border stays at the top.
    f.top += h / 2;
    const RECT& box = boxed ? r : f;
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    switch (m_frameStyle) {
    case 0:
        Draw3DRect(hdc, f, m_shadow, m_highlight);
        Draw3DRect(hdc, inner, m_highlight, m_shadow);
        break;
    case 1:
        Draw3DRect(hdc, f, m_highlight, m_shadow);
        Draw3DRect(hdc, inner, m_shadow, m_highlight);
        break;
    case 2: Draw3DRect(hdc, r, m_shadow, m_highlight); break;
    case 3: Draw3DRect(hdc, r, m_highlight, m_shadow); break;
    case 4:
        DrawLine(hdc, f.left, f.top, f.right, f.top, RGB(128, 128, 128));
        DrawLine(hdc, f.left, f.top + 1, f.right, f.top + 1, RGB(0, 128, 128));
        break;
    case 5: Draw3DRect(hdc, f, m_shadow, m_shadow); break;
    case 6: Draw3DRect(hdc, f, m_shadow, m_highlight); break;
    default: break;
    }
    // Must come before the caption, which the fill would otherwise cover. Style 4 is just a rule
    // across the top and has no inside to fill.
    if (m_fill && m_frameStyle != 4) {
        if (m_bitmapFill && m_fillBitmap) {
            DrawBitmapFitted(m_fillBitmap, hdc, inner, kFitFill);
        } else {
            FillSolid(hdc, inner, m_fillColor);
        }
    }

    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, m_textColor);
    RECT caption{0, 0, 0, 0};
    if (!m_caption.empty()) {
        if (boxed) {
            // In a frame 100 pixels wide a caption of up to 94 pixels stays on one line; from 95
            // on it is wrapped.
            if (w < (r.right - r.left) - 5) {
                caption = r;
                DrawText(hdc, m_caption.c_str(), -1, &caption, m_captionFormat | DT_SINGLELINE | DT_VCENTER);
            } else {
                RECT wrap{r.left + 5, r.top, r.right - 5, r.bottom};
                RECT need = wrap;
                // DT_VCENTER works only for single lines, so the wrapped height is measured first
                // and centred by hand: 26 pixels of text in a height of 40 start 7 below the top.
                DrawText(hdc, m_caption.c_str(), -1, &need, m_captionFormat | DT_WORDBREAK | DT_CALCRECT);
                const int textHeight = need.bottom - need.top;
                wrap.top = r.top + ((r.bottom - r.top) - textHeight) / 2;
                wrap.bottom = wrap.top + textHeight;
                DrawText(hdc, m_caption.c_str(), -1, &wrap, m_captionFormat | DT_WORDBREAK);
                caption = wrap;
            }
        } else {
            // Bits 1 and 2 are DT_CENTER and DT_RIGHT. Centred in a width of 100, a caption 40
            // wide gets the columns 29 to 71, one spare pixel on each side.
            if (m_captionFormat & 1) {
                const int left = f.left + ((f.right - f.left) - (w + 2)) / 2;
                caption = RECT{left, 0, left + w + 2, h};
            } else if (m_captionFormat & 2) {
                caption = RECT{f.right - w - 6, 0, f.right - 4, h};
            } else {
                caption = RECT{m_frameStyle == 4 ? 0 : 4, 0, w + 6, h};
            }
            // Interrupts the border line behind the caption, which would otherwise run through the
            // letters.
            FillSolid(hdc, caption, m_backColor);
            DrawText(hdc, m_caption.c_str(), -1, &caption, m_captionFormat);
        }
    }
    // Stored even when empty, so that after a caption is removed the next Draw has nothing left to
    // clear.
    m_captionRect = caption;

    if (m_shadowMode == kShadowInside) {
        // The right part starts h / 2 down, level with the lowered border. The corners are filled
        // because WM_ERASEBKGND paints nothing there.
        DropShadowSpec spec{m_dropShadowColor, 0,    boxed ? 0 : h / 2, m_shadowWidth, m_shadowHeight,
                            m_shadowBackColor, false};
        DrawDropShadowOn(hdc, r, spec, true);
    }
}
