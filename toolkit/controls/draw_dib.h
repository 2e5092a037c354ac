#pragma once
// Drawing a packed DIB from a parameter record, through the selected palette
// on devices of 8 bits per pixel or fewer, with its own colours otherwise.

#include "platform/win/gdi_objects.h"
#include "platform/win/win_types.h"

// The fields in the order callers fill them; a field left 0 takes the
// default its comment names.
struct DibDrawParams {
    HDC hdc = nullptr;
    int destX = 0;
    int destY = 0;
    HGLOBAL dib = nullptr;  // a packed DIB
    int destWidth = 0;      // 0: the DIB's width
    int destHeight = 0;     // 0: the DIB's height
    int srcX = 0;
    int srcY = 0;                // counted from the top row
    int srcWidth = 0;            // 0: the DIB's width less srcX
    int srcHeight = 0;           // 0: the DIB's height less srcY
    BOOL noStretch = 0;          // cut source and destination to the smaller size instead of scaling
    BOOL paletteSelected = 0;    // the caller has selected and realised the palette
    HPALETTE palette = nullptr;  // null: one made from the DIB, deleted after
    DWORD rop = 0;               // 0: SRCCOPY
    int stretchMode = 0;         // 0: COLORONCOLOR
};

// Record lengths count four bytes a field, as the record was first laid out:
// 60 is the whole record, 20 its first five fields. A shorter length takes
// only the fields it covers and gives the others their defaults; 0 means the
// whole record.
constexpr UINT kDibDrawParamsLength = 60;

// 1 when the DIB was drawn; 0 for a missing record, DIB or context, or a DIB
// that does not fit its block.
BOOL DrawDibParams(const DibDrawParams* params, UINT length);

// A 40-byte information header followed by the 256 palette indexes 0 to 255,
// made on first use and kept for the run; null when memory runs out.
BITMAPINFO* GetIdentityPaletteInfo();
