/*
 * Keeps the shared bitmaps and the one pointer through which other code reaches them. That pointer
 * does not own the table, so whoever installs it must set it back to null before destroying the
 * table. IsLowColorDisplay answers true while no palette is installed, so a table constructed too
 * early stays empty.
 */
#include "shell/bitmap_table.h"

#include "shell/display_palette.h"

namespace {

BitmapTable* g_shared = nullptr;

}  // namespace

BitmapTable::BitmapTable() {
    if (IsLowColorDisplay()) return;
    m_slots[0] = std::make_unique<CBitmapResource>(nullptr, MAKEINTRESOURCE(kPageTextureBitmap));
    m_slots[3] = std::make_unique<CBitmapResource>(nullptr, MAKEINTRESOURCE(kTabTextureBitmap));
    m_slots[4] = std::make_unique<CBitmapResource>(nullptr, MAKEINTRESOURCE(kStripTextureBitmap));
}

CBitmapResource* BitmapTable::GetAt(int index) const {
    return index >= 0 && index < kSlotCount ? m_slots[static_cast<std::size_t>(index)].get() : nullptr;
}

void BitmapTable::AttachWindow(HWND window) {
    for (auto& slot : m_slots)
        if (slot) slot->Acquire(window);
}

void BitmapTable::DeleteAll() {
    for (auto& slot : m_slots) slot.reset();
}

void SetSharedBitmaps(BitmapTable* table) { g_shared = table; }

BitmapTable* SharedBitmaps() { return g_shared; }

// The emptied table stays installed: SharedBitmaps still returns it, and GetAt then gives null.
void DeleteSharedBitmaps() {
    if (g_shared) g_shared->DeleteAll();
}
