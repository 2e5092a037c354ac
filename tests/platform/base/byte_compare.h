#pragma once
// Compares byte blocks and, on a difference, prints the first differing
// offset with both blocks in hex around it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline std::string HexAround(const Bytes& bytes, size_t at) {
    std::string text;
    const size_t from = at > 8 ? at - 8 : 0;
    for (size_t i = from; i < bytes.size() && i < at + 8; ++i) {
        char cell[4];
        std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
        text += i == at ? '[' : ' ';
        text += cell;
        if (i == at) text += ']';
    }
    return text;
}

inline ::testing::AssertionResult SameBytes(const Bytes& expected, const Bytes& found) {
    size_t at = 0;
    while (at < expected.size() && at < found.size() && expected[at] == found[at]) ++at;
    if (at == expected.size() && at == found.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "first difference at offset " << at << " (expected " << expected.size()
                                         << " bytes, found " << found.size()
                                         << ")\n  expected:" << HexAround(expected, at)
                                         << "\n  found:   " << HexAround(found, at);
}

// The bytes of a text, for building expected blocks.
inline Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
