#pragma once
// The graph engine's block allocator: zero-filled blocks that keep their
// contents when resized, the added part zero-filled. Only its own blocks are
// freed here; any other pointer is left alone, so an array the caller
// attached and forgot to detach is never freed by the engine.

#include <cstddef>

// Null for 0 bytes or when memory runs out.
void* GraphAllocBlock(std::size_t bytes);
// A null block gets a new one; 0 bytes frees the block and answers null; on
// failure the answer is null and the block is unchanged.
void* GraphResizeBlock(void* block, std::size_t bytes);
void GraphFreeBlock(void* block);
bool IsGraphBlock(const void* block);

template <typename T>
T* GraphResizeArray(T* array, std::size_t count) {
    return static_cast<T*>(GraphResizeBlock(array, count * sizeof(T)));
}
