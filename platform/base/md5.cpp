/*
 * Computes an MD5 digest from bytes that arrive in pieces. Update gathers input into 64-byte
 * blocks and hands each full one to Compress, which folds it into the four state words. Finish
 * pads through the same Update, writes the state out as 16 bytes and resets the object for the
 * next message. The byte count ties these together: its remainder by 64 says how many bytes wait
 * in the block buffer.
 */
#include "platform/base/md5.h"

#include <cstring>

namespace {

constexpr std::array<uint32_t, 4> kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// The additive constants: floor(abs(sin(i + 1)) * 2^32) for step i.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left rotations, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must stay within 1 to 31, because a shift by 32 is undefined; the table's rotations run from 4
// to 23.
constexpr uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// MD5 reads its words and writes its digest little-endian, whatever the processor.
uint32_t LoadLittle(const uint8_t* p) {
    // Each byte is widened before its shift, since as a promoted int a high byte moved by 24 would
    // reach the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreLittle(uint32_t value, uint8_t* p) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
}

}  // namespace

CMd5::CMd5() : m_state(kInitialState), m_block{} {}

void CMd5::Compress(const uint8_t* block) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) x[i] = LoadLittle(block + 4 * i);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    // One step: mix f of the other three words, a message word and a constant
    // into a, rotate, and shift the four words along.
    const auto step = [&](int i, uint32_t f, int word) {
        const uint32_t rotated = RotateLeft(a + f + kSine[i] + x[word], kShift[i / 16][i % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    };
    for (int i = 0; i < 16; ++i) step(i, (b & c) | (~b & d), i);
    // Later rounds read the same 16 words in another order: step 16 takes word 1, step 17 word 6.
    for (int i = 16; i < 32; ++i) step(i, (d & b) | (~d & c), (5 * i + 1) % 16);
    for (int i = 32; i < 48; ++i) step(i, b ^ c ^ d, (3 * i + 5) % 16);
    for (int i = 48; i < 64; ++i) step(i, c ^ (b | ~d), (7 * i) % 16);
    // The block's result is added to the state it started from, so every block depends on those
    // before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void CMd5::Update(const void* data, size_t size) {
    const uint8_t* in = static_cast<const uint8_t*>(data);
    // Taken before m_size grows, as it must count the earlier bytes alone.
    size_t waiting = size_t(m_size % 64);
    m_size += size;
    if (waiting > 0) {
        // With 60 bytes waiting and 10 given, 4 complete the block and 6 are left to wait.
        const size_t take = size < 64 - waiting ? size : 64 - waiting;
        std::memcpy(m_block.data() + waiting, in, take);
        in += take;
        size -= take;
        waiting += take;
        if (waiting < 64) return;
        Compress(m_block.data());
    }
    for (; size >= 64; in += 64, size -= 64) Compress(in);
    if (size > 0) std::memcpy(m_block.data(), in, size);
}

Md5Digest CMd5::Finish() {
    // Padding: one 1 bit, zeros up to 56 bytes into a block, then the length
    // in bits as 64 bits.
    const uint64_t bits = m_size * 8;
    static constexpr uint8_t kPadding[64] = {0x80};
    const size_t waiting = size_t(m_size % 64);
    // The padding ends 8 bytes short of a block: 3 waiting bytes get 53 more, while 56 leave no
    // room for the length and get 64, running into another block. The bit count was saved earlier
    // because this call raises m_size.
    Update(kPadding, waiting < 56 ? 56 - waiting : 120 - waiting);
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = uint8_t(bits >> (8 * i));
    Update(length, sizeof length);

    Md5Digest digest;
    for (int i = 0; i < 4; ++i) StoreLittle(m_state[i], digest.data() + 4 * i);
    *this = CMd5();
    return digest;
}
