/*
 * Lets callers hold just a pointer to locked global memory; GlobalHandle recovers the handle from
 * it when the block is freed.
 */
#include "toolkit/controls/global_block.h"

#include "platform/win/global_memory.h"

void* AllocGlobalBlock(std::size_t bytes) {
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) GlobalFree(block);
    return p;
}

void FreeGlobalBlock(void* p) {
    if (!p) return;
    HGLOBAL block = GlobalHandle(p);
    if (!block) return;
    GlobalUnlock(block);
    GlobalFree(block);
}
