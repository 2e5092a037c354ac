#include "interview/notebook_pictures.h"

#include "shell/bitmap_table.h"
#include "shell/display_palette.h"
#include "toolkit/controls/bitmap_drawing.h"

namespace {

constexpr int kBackgroundTextureSlot = 0;
constexpr int kPageTextureSlot = 3;

// The shared pictures live for the whole run: the first painter makes the
// device bitmap and the table lets it go at shut-down.
BOOL DrawTiled(int slot, HDC hdc, const RECT& r) {
    BitmapTable* table = SharedBitmaps();
    CBitmapResource* picture = table ? table->GetAt(slot) : nullptr;
    if (!picture) return FALSE;
    HBITMAP bitmap = picture->GetBitmap() ? picture->GetBitmap() : picture->AcquireFor(hdc);
    if (!bitmap) return FALSE;
    PaletteScope palette(hdc);
    DrawBitmapFitted(bitmap, hdc, r, kFitTile);
    return TRUE;
}

}  // namespace

BOOL DrawBackgroundTexture(HDC hdc, const RECT& r) { return DrawTiled(kBackgroundTextureSlot, hdc, r); }
BOOL DrawPageTexture(HDC hdc, const RECT& r) { return DrawTiled(kPageTextureSlot, hdc, r); }
