/*
 * Builds, draws and advances a three-piece animation through the pointer g_current.
 * ConnAnimationCreate publishes a state only once its three bitmaps exist; ConnAnimationSetStage
 * then picks a row of the stage table and starts or stops the timer. Timer ticks redraw just the
 * strip, while WM_PAINT draws all the pieces. WM_DESTROY frees the state and clears the pointer,
 * so a caller with several windows must make the right state current before each call and read the
 * pointer back afterwards.
 */
#include "toolkit/engines/conn_animation.h"

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/dib.h"
#include "toolkit/controls/draw_3d.h"
#include "toolkit/controls/global_block.h"
#include "toolkit/controls/toolkit_palette.h"
#include "toolkit/controls/toolkit_resources.h"

// The rows tile the strip bitmap from top to bottom: stage 1 covers 1 to 49 (8 frames of 6), stage
// 3 covers 49 to 129 (4 of 20), stages 2 and 4 share 129 to 239 (5 of 22), and stage 5 starts at
// 239. Changing a height or a count shifts what follows it.
const ConnStage kConnStageTable[kConnStageCount] = {
    {0, 0, 0}, {6, 1, 8}, {22, 129, -5}, {20, 49, 4}, {22, 129, 5}, {34, 239, 0},
};

namespace {

ConnAnimationState* g_current = nullptr;

// The size stays 0 when there is no bitmap or GetObject fails; callers test the bitmap itself.
ConnPiece MakePiece(HBITMAP bitmap, BOOL owned) {
    ConnPiece piece{bitmap, 0, 0, owned};
    BITMAP bm;
    if (bitmap && GetObject(bitmap, sizeof(bm), &bm) == static_cast<int>(sizeof(bm))) {
        piece.width = bm.bmWidth;
        piece.height = bm.bmHeight;
    }
    return piece;
}

void FreePiece(ConnPiece& piece) {
    if (piece.bitmap && piece.owned) DeleteObject(piece.bitmap);
    piece = ConnPiece{nullptr, 0, 0, 0};
}

// Also serves a half-built state: zeroed memory means no timer and null bitmaps. The timer is
// stopped before the memory goes.
void FreeState(ConnAnimationState* state) {
    if (!state) return;
    if (state->timerRunning) KillTimer(state->window, kConnTimerId);
    FreePiece(state->left);
    FreePiece(state->strip);
    FreePiece(state->right);
    FreeGlobalBlock(state);
}

// A null picture or an unknown kind falls through to the default resource. A conversion that
// yields null does not: the null is returned and makes ConnAnimationCreate fail.
HBITMAP RightPicture(void* picture, int kind, COLORREF background, BOOL* owned) {
    *owned = 1;
    if (picture && kind == kConnPictureDib) {
        return DibToBitmap(static_cast<HGLOBAL>(picture), nullptr);
    }
    if (picture && (kind == kConnPictureBitmap || kind == kConnPictureBitmap2)) {
        *owned = 0;
        return static_cast<HBITMAP>(picture);
    }
    if (picture && (kind == kConnPictureDibOnBackground || kind == kConnPictureDibOnBackground2)) {
        return DibReplaceBackground(static_cast<HGLOBAL>(picture), background);
    }
    return LoadBitmapWithBackground(AfxGetInstanceHandle(), kConnRightBitmap, background);
}

const ConnStage& CurrentStage(const ConnAnimationState& s) { return s.stages[s.stage]; }

void DrawStrip(ConnAnimationState& s, HDC given) {
    const ConnStage& stage = CurrentStage(s);
    if (s.stage == 0 || !s.strip.bitmap) return;
    HDC hdc = given ? given : GetDC(s.window);
    if (!hdc) return;
    // A DC passed in already has the toolkit palette selected by WM_PAINT, so just a DC obtained
    // here needs selecting, restoring and releasing.
    HPALETTE old = given ? nullptr : SelectToolkitPalette(hdc);
    RECT client;
    GetClientRect(s.window, &client);
    RECT left, strip, right;
    ConnAnimationLayout(s, client.right, client.bottom, &left, &strip, &right);
    // The frame number selects the source row: stage 3, frame 2 starts at 49 + 20 * 2 = 89.
    BlitBitmap(hdc, s.strip.bitmap, strip.left, strip.top, 0, stage.firstTop + stage.frameHeight * s.frame,
               s.strip.width, stage.frameHeight, GetToolkitPalette());
    if (!given) {
        if (old) SelectPalette(hdc, old, TRUE);
        ReleaseDC(s.window, hdc);
    }
}

void DrawAll(ConnAnimationState& s, HDC hdc) {
    RECT client;
    GetClientRect(s.window, &client);
    RECT left, strip, right;
    ConnAnimationLayout(s, client.right, client.bottom, &left, &strip, &right);
    if (s.left.bitmap) BlitBitmap(hdc, s.left.bitmap, left.left, left.top, 0, 0, 0, 0, GetToolkitPalette());
    // The strip overlaps the left picture by 5 pixels and so must be drawn after it, which also
    // matches what a timer redraw leaves on the screen.
    DrawStrip(s, hdc);
    if (s.right.bitmap) BlitBitmap(hdc, s.right.bitmap, right.left, right.top, 0, 0, 0, 0, GetToolkitPalette());
}

}  // namespace

ConnAnimationState* ConnAnimationGetCurrent() { return g_current; }

void ConnAnimationSetCurrent(ConnAnimationState* state) { g_current = state; }

// In a 300 by 100 client with widths 60, 80 and 60, total is 200 and x0 is 50. The strip then
// spans 105 to 185, and the right picture follows at 185. In stage 3 the strip's top is (100 - 20)
// / 2 = 40.
void ConnAnimationLayout(const ConnAnimationState& s, int clientWidth, int clientHeight, RECT* left, RECT* strip,
                         RECT* right) {
    int total = 0;
    for (const ConnPiece* p : {&s.left, &s.strip, &s.right}) {
        if (p->bitmap) total += p->width;
    }
    const int x0 = (clientWidth - total) / 2;
    // The strip's height is that of one frame, not of its bitmap, which holds the frames of all
    // the stages.
    const int stripHeight = CurrentStage(s).frameHeight;
    auto place = [clientHeight](const ConnPiece& p, int x, int height) {
        if (!p.bitmap) return RECT{0, 0, 0, 0};
        const int y = (clientHeight - height) / 2;
        return RECT{x, y, x + p.width, y + height};
    };
    *left = place(s.left, x0, s.left.height);
    *strip = place(s.strip, x0 + s.left.width - 5, stripHeight);
    *right = place(s.right, x0 + s.left.width + s.strip.width - 5, s.right.height);
}

bool ConnAnimationCreate(HWND hwnd, void* picture, int pictureKind, COLORREF background) {
    auto* s = static_cast<ConnAnimationState*>(AllocGlobalBlock(sizeof(ConnAnimationState)));
    if (!s) return false;
    // Since 0 stands for white, plain black cannot be requested. PALETTERGB sets a flag in the top
    // byte, which WM_ERASEBKGND masks off again.
    if (background == 0) background = PALETTERGB(255, 255, 255);
    s->window = hwnd;
    s->background = background;
    for (int i = 0; i < kConnStageCount; ++i) s->stages[i] = kConnStageTable[i];
    HINSTANCE module = AfxGetInstanceHandle();
    s->left = MakePiece(LoadBitmapWithBackground(module, kConnLeftBitmap, background), 1);
    s->strip = MakePiece(LoadBitmapWithBackground(module, kConnStripBitmap, background), 1);
    BOOL owned = 1;
    HBITMAP right = RightPicture(picture, pictureKind, background, &owned);
    s->right = MakePiece(right, owned);
    // FreeState releases whatever was loaded but leaves a caller's device bitmap alone, and
    // g_current keeps its earlier value.
    if (!s->left.bitmap || !s->strip.bitmap || !s->right.bitmap) {
        FreeState(s);
        return false;
    }
    g_current = s;
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

void ConnAnimationSetStage(int stage) {
    ConnAnimationState* s = g_current;
    if (!s || stage < 0 || stage >= kConnStageCount) return;
    // The old height and strip rectangle must be taken before the stage changes, because the
    // layout depends on the current stage.
    const int oldHeight = CurrentStage(*s).frameHeight;
    RECT client;
    GetClientRect(s->window, &client);
    RECT left, oldStrip, right;
    ConnAnimationLayout(*s, client.right, client.bottom, &left, &oldStrip, &right);
    s->stage = stage;
    s->frame = 0;
    // Backward stages have negative counts and need the timer too. Calling SetTimer again with the
    // same window and id replaces the running timer.
    if (CurrentStage(*s).frames != 0) {
        SetTimer(s->window, kConnTimerId, kConnTimerMilliseconds, nullptr);
        s->timerRunning = 1;
    } else if (s->timerRunning) {
        KillTimer(s->window, kConnTimerId);
        s->timerRunning = 0;
    }
    DrawStrip(*s, nullptr);
    // A lower strip leaves bars of the old one to erase. From stage 5 to stage 3 in a client 100
    // high, the strip shrinks from 33-67 to 40-60, so 33-40 and 60-67 are invalidated. In stage 0
    // the height is 0 and the two bars together cover the whole old strip.
    if (CurrentStage(*s).frameHeight < oldHeight && oldHeight > 0) {
        RECT newStrip;
        ConnAnimationLayout(*s, client.right, client.bottom, &left, &newStrip, &right);
        RECT above{oldStrip.left, oldStrip.top, oldStrip.right, newStrip.top};
        RECT below{oldStrip.left, newStrip.bottom, oldStrip.right, oldStrip.bottom};
        if (above.bottom > above.top) InvalidateRect(s->window, &above, TRUE);
        if (below.bottom > below.top) InvalidateRect(s->window, &below, TRUE);
        UpdateWindow(s->window);
    }
}

LRESULT ConnAnimationWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ConnAnimationState* s = g_current;
    switch (msg) {
    case WM_DESTROY:
        FreeState(s);
        g_current = nullptr;
        break;
    case WM_PAINT:
        if (s) {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            if (hdc) {
                HPALETTE old = SelectToolkitPalette(hdc);
                DrawAll(*s, hdc);
                if (old) SelectPalette(hdc, old, TRUE);
                EndPaint(hwnd, &ps);
            }
        }
        break;
    case WM_ERASEBKGND: {
        HDC hdc = reinterpret_cast<HDC>(wParam);
        HPALETTE old = SelectToolkitPalette(hdc);
        RECT client;
        GetClientRect(hwnd, &client);
        FillSolid(hdc, client, s ? s->background & 0xFFFFFF : RGB(192, 192, 192));
        if (old) SelectPalette(hdc, old, TRUE);
        // Erased here; the class background must not paint over it.
        return 1;
    }
    case WM_TIMER:
        if (s && wParam == kConnTimerId) {
            const int frames = CurrentStage(*s).frames;
            if (frames > 0) {
                s->frame = (s->frame + 1) % frames;
                DrawStrip(*s, nullptr);
            } else if (frames < 0) {
                // Subtracting the negative count keeps the dividend from going below zero: with
                // -5, frame 0 gives (0 - 1 + 5) % 5 = 4, and frame 4 gives 3.
                s->frame = (s->frame - 1 - frames) % -frames;
                DrawStrip(*s, nullptr);
            }
        }
        break;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
