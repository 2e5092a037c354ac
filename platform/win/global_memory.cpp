// Movable global memory blocks behind checked handles.

#include "platform/win/global_memory.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Keeps each memory block as a byte vector in one table, keyed by the number that callers hold as
// its handle. A second table leads from a block's start address back to that number, so allocating
// and freeing must update both. Locking only counts and hands out the address, which stays the
// same until the block is freed. Apart from that, free memory figures are read from /proc/meminfo
// unless a test has fixed them.
struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};

std::unordered_map<std::uintptr_t, Block>& Blocks() {
    static std::unordered_map<std::uintptr_t, Block> blocks;
    return blocks;
}
// The block whose bytes start at an address, so that GlobalHandle does not
// look through every block (records are freed by address one by one).
std::unordered_map<const void*, std::uintptr_t>& ByAddress() {
    static std::unordered_map<const void*, std::uintptr_t> byAddress;
    return byAddress;
}
std::uintptr_t g_next = 0x40000;

Block* Find(HGLOBAL h) {
    auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Blocks().end() ? nullptr : &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
    if (bytes == 0) return nullptr;
    try {
        Block b;
        b.bytes.assign(bytes, 0);  // always zeroed: no stale bytes leak into a new block
        std::uintptr_t id = g_next;
        // Numbers only go up (0x40000, then 0x40004), so a freed handle does not come to name a
        // newer block.
        g_next += 4;
        auto placed = Blocks().emplace(id, std::move(b)).first;
        // The address is taken after the move into the table; rehashing leaves map elements in
        // place and the bytes are never resized, so it stays valid as a key.
        ByAddress()[placed->second.bytes.data()] = id;
        return reinterpret_cast<HGLOBAL>(id);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* GlobalLock(HGLOBAL block) {
    Block* b = Find(block);
    if (!b) return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    Block* b = Find(block);
    if (!b || b->locks == 0) return FALSE;
    --b->locks;
    // After two locks the first unlock gives TRUE and the second FALSE; an unknown or unlocked
    // block also gives FALSE.
    return b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    Block* b = Find(block);
    if (!b) return block;
    // Must come before the block is erased, since b points into that table.
    ByAddress().erase(b->bytes.data());
    Blocks().erase(reinterpret_cast<std::uintptr_t>(block));
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL block) {
    Block* b = Find(block);
    return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalHandle(const void* address) {
    if (!address) return nullptr;
    const auto it = ByAddress().find(address);
    return it == ByAddress().end() ? nullptr : reinterpret_cast<HGLOBAL>(it->second);
}

std::size_t GlobalBlockCount() { return Blocks().size(); }

namespace {

std::optional<MEMORYSTATUS>& FixedMemoryStatus() {
    static std::optional<MEMORYSTATUS> status;
    return status;
}

// A "Key:   1234 kB" line of /proc/meminfo, in bytes; 0 when missing.
std::size_t MemInfoBytes(const std::string& text, const char* key) {
    const std::size_t at = text.find(std::string("\n") + key + ":");
    if (at == std::string::npos) return 0;
    // The 2 skips the newline and the colon; strtoull passes the blanks and stops at " kB", so
    // 2048 kB gives 2097152.
    return static_cast<std::size_t>(std::strtoull(text.c_str() + at + std::strlen(key) + 2, nullptr, 10)) * 1024u;
}

}  // namespace

void GlobalMemoryStatus(MEMORYSTATUS* status) {
    if (!status) return;
    if (FixedMemoryStatus()) {
        *status = *FixedMemoryStatus();
        return;
    }
    std::ifstream file("/proc/meminfo");
    std::ostringstream text;
    // The added newline lets the first line match too, as a key is searched with a newline before
    // it.
    text << "\n" << file.rdbuf();
    status->dwAvailPhys = MemInfoBytes(text.str(), "MemAvailable");
    status->dwAvailPageFile = MemInfoBytes(text.str(), "SwapFree");
}

void SetMemoryStatusForTest(const MEMORYSTATUS* status) {
    if (status) {
        FixedMemoryStatus() = *status;
    } else {
        FixedMemoryStatus().reset();
    }
}
