#pragma once
// DocDirtyFlags: the document's 16-bit change word. The plan is never
// recomputed on the spot; changes set bits here and the recalculation at idle
// clears them.

#include <cstdint>

using DocDirtyFlags = uint16_t;

constexpr DocDirtyFlags kDirtyRecalc = 1;      // the projection must be recalculated
constexpr DocDirtyFlags kDirtyViews = 2;       // the views must be updated
constexpr DocDirtyFlags kDirtySetting = 4;     // a setting changed that needs no recalculation
constexpr DocDirtyFlags kDirtyNotebook = 8;    // the notebook view must be updated too
constexpr DocDirtyFlags kDirtyInsurance = 16;  // the insurance needs must be recomputed
