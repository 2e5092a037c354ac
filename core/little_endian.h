#pragma once
// Whole numbers stored little-endian in the data files, read byte by byte so
// neither the machine's byte order nor the bytes' alignment matters.

#include <cstdint>

inline uint16_t ReadLittleEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

inline uint32_t ReadLittleEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
