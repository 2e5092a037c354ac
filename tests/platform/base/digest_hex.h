#pragma once
// A digest as the 32 lower-case hexadecimal digits that published MD5 test
// values and md5sum print, for comparing with them.

#include <string>

#include "platform/base/md5.h"

inline std::string DigestHex(const Md5Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : digest) {
        text += kHex[b >> 4];
        text += kHex[b & 0x0F];
    }
    return text;
}
