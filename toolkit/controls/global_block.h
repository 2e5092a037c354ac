#pragma once
// Zero-filled blocks of movable global memory handed out locked, for the
// records the engines and the subclass chain keep behind plain pointers.

#include <cstddef>

// Null when the block cannot be allocated or locked (an unlockable block is
// freed again).
void* AllocGlobalBlock(std::size_t bytes);
// Unlocks and frees the block that starts at p; null is ignored.
void FreeGlobalBlock(void* p);
