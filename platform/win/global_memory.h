#pragma once
// Movable global memory: blocks behind handles, locked to get their address.
// Handles are checked: a stale or made-up handle is refused.

#include <cstddef>

#include "platform/win/win_types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);  // null for 0 bytes or no memory
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);   // true while still locked
HGLOBAL GlobalFree(HGLOBAL block);  // null on success, the handle on failure
std::size_t GlobalSize(HGLOBAL block);
HGLOBAL GlobalHandle(const void* address);  // the block that starts at address
// Blocks allocated and not freed. A block stays reachable through its handle,
// so a leak checker cannot see one that nobody frees: tests count them.
std::size_t GlobalBlockCount();

// The machine's free memory, in bytes: physical memory available to
// programs and free swap (the page file).
struct MEMORYSTATUS {
    std::size_t dwAvailPhys = 0;
    std::size_t dwAvailPageFile = 0;
};
void GlobalMemoryStatus(MEMORYSTATUS* status);
// Tests fix the figures; an empty setting reads the machine's again.
void SetMemoryStatusForTest(const MEMORYSTATUS* status);
