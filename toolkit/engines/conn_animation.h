#pragma once
// The connection animation engine: three pictures side by side, a fixed one
// on the left, a strip in the middle whose frames follow the connection's
// stage, and the partner's (or a default) picture on the right. Like the
// other procedural engines it works on one process-wide current state, which
// the hosting window makes current around every call; it is not reentrant.

#include "platform/win/win_types.h"

// What the right-hand picture is.
constexpr int kConnPictureDibOnBackground = 0;  // a DIB whose background takes the colour
constexpr int kConnPictureDib = 1;              // a DIB drawn as it is
constexpr int kConnPictureDibOnBackground2 = 2;
constexpr int kConnPictureBitmap = 3;  // a device bitmap, not owned
constexpr int kConnPictureBitmap2 = 4;

constexpr UINT_PTR kConnTimerId = 200;
constexpr UINT kConnTimerMilliseconds = 100;
constexpr int kConnStageCount = 6;

struct ConnStage {
    int frameHeight;  // pixels
    int firstTop;     // of the first frame in the strip
    int frames;       // > 0 forwards, < 0 backwards, 0 one still frame
};

struct ConnPiece {
    HBITMAP bitmap;
    int width;
    int height;
    BOOL owned;
};

// Lives in zeroed global memory from creation until the window's WM_DESTROY.
struct ConnAnimationState {
    HWND window;
    ConnPiece left;
    ConnPiece strip;
    ConnPiece right;
    COLORREF background;
    int stage;
    int frame;
    ConnStage stages[kConnStageCount];
    BOOL timerRunning;
};

// The fixed stage table every state starts with.
extern const ConnStage kConnStageTable[kConnStageCount];

ConnAnimationState* ConnAnimationGetCurrent();
void ConnAnimationSetCurrent(ConnAnimationState* state);

// Makes a state for the window and makes it current; false (and no state)
// when a picture cannot be had. A background colour of 0 means white.
bool ConnAnimationCreate(HWND hwnd, void* picture, int pictureKind, COLORREF background);
// Stages 6 and above are ignored.
void ConnAnimationSetStage(int stage);
LRESULT ConnAnimationWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Where each piece stands in a client rectangle of the given size under the
// current stage; a piece without a bitmap gets an empty rectangle.
void ConnAnimationLayout(const ConnAnimationState& state, int clientWidth, int clientHeight, RECT* left, RECT* strip,
                         RECT* right);
