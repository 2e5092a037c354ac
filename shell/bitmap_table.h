#pragma once
// The shared pictures: ten slots of bitmap resources that the notebook's
// windows share (slot 0 the pages' paper, 3 the tabs' card, 4 the worksheet
// strip's card). Each device bitmap exists once, however many windows show
// it (CBitmapResource). A low-colour display loads none.

#include <array>
#include <memory>

#include "toolkit/controls/bitmap_resource.h"

// The program's bitmap ids of the filled slots.
constexpr int kPageTextureBitmap = 232;
constexpr int kTabTextureBitmap = 235;
constexpr int kStripTextureBitmap = 247;

class BitmapTable {
public:
    static constexpr int kSlotCount = 10;

    // Slots 0, 3 and 4 from the program's resources unless the display is
    // low-colour (IsLowColorDisplay); the others empty.
    BitmapTable();
    BitmapTable(const BitmapTable&) = delete;
    BitmapTable& operator=(const BitmapTable&) = delete;

    // The slot's resource; null for an empty slot or an index out of range.
    CBitmapResource* GetAt(int index) const;
    // Each filled slot acquires its bitmap for the window.
    void AttachWindow(HWND window);
    // Empties every slot (shut-down).
    void DeleteAll();

private:
    std::array<std::unique_ptr<CBitmapResource>, kSlotCount> m_slots;
};

// The program's table, installed at start-up after the palette; null
// before. DeleteSharedBitmaps empties it at shut-down.
void SetSharedBitmaps(BitmapTable* table);
BitmapTable* SharedBitmaps();
void DeleteSharedBitmaps();
