#include "toolkit/engines/graph_memory.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// Every live block and its size, to zero-fill what a resize adds and to
// recognise the engine's own blocks.
std::unordered_map<const void*, std::size_t>& Blocks() {
    static std::unordered_map<const void*, std::size_t> blocks;
    return blocks;
}

}  // namespace

void* GraphAllocBlock(std::size_t bytes) {
    if (bytes == 0) return nullptr;
    void* block = std::calloc(1, bytes);
    if (block) Blocks()[block] = bytes;
    return block;
}

void* GraphResizeBlock(void* block, std::size_t bytes) {
    if (!block) return GraphAllocBlock(bytes);
    auto it = Blocks().find(block);
    if (it == Blocks().end()) return nullptr;
    if (bytes == 0) {
        GraphFreeBlock(block);
        return nullptr;
    }
    const std::size_t old = it->second;
    Blocks().erase(it);
    void* moved = std::realloc(block, bytes);
    if (!moved) {
        Blocks()[block] = old;
        return nullptr;
    }
    if (bytes > old) std::memset(static_cast<char*>(moved) + old, 0, bytes - old);
    Blocks()[moved] = bytes;
    return moved;
}

void GraphFreeBlock(void* block) {
    if (!block || !Blocks().erase(block)) return;
    std::free(block);
}

bool IsGraphBlock(const void* block) { return block && Blocks().count(block) > 0; }
