#pragma once
// MD5 (RFC 1321) over bytes fed in pieces of any length. Only the program-file
// digest uses it: a check that the program's files are the ones shipped, not
// a defence against anyone who sets out to forge them.

#include <array>
#include <cstddef>
#include <cstdint>

using Md5Digest = std::array<uint8_t, 16>;

class CMd5 {
public:
    CMd5();
    // Adds bytes after those given before; pieces may be of any length.
    void Update(const void* data, size_t size);
    // The digest of every byte given; the object then starts over, empty.
    Md5Digest Finish();

private:
    void Compress(const uint8_t* block);

    std::array<uint32_t, 4> m_state;
    std::array<uint8_t, 64> m_block;
    uint64_t m_size = 0;  // bytes given so far; m_size % 64 of them wait in m_block
};
