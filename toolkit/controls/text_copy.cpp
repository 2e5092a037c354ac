/*
 * Cuts UTF-8 texts to a byte or character limit by counting only the bytes that begin a character.
 */
#include "toolkit/controls/text_copy.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes of the form 10xxxxxx continue a character and never start one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t CopyTextToBuffer(const std::string& text, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return 0;
    // One byte is kept for the terminator. For "aé" (3 bytes) and size 3, n starts at 2, inside
    // the "é", and steps back to 1.
    std::size_t n = std::min(text.size(), size - 1);
    while (n > 0 && n < text.size() && IsContinuation(text[n])) --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) {
        if (!IsContinuation(c)) ++n;
    }
    return n;
}

std::string Utf8Prefix(const std::string& text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            if (chars == count) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

std::string LimitWithEllipsis(const std::string& text, std::size_t maxChars) {
    // The test for 3 keeps the unsigned maxChars - 3 from wrapping; such small limits return the
    // text whole. With a limit of 5, "abcdefg" becomes "ab...".
    if (maxChars < 3 || Utf8Length(text) <= maxChars) return text;
    return Utf8Prefix(text, maxChars - 3) + "...";
}
