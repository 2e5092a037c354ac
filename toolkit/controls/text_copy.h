#pragma once
// Texts copied into fixed-size places. Texts are UTF-8: limits count bytes
// for caller buffers and characters for stored texts, and a cut never splits
// a character.

#include <cstddef>
#include <string>

// Copies at most size - 1 bytes and a terminator into buffer; returns the
// bytes copied. Nothing for a null buffer or a size of 0.
std::size_t CopyTextToBuffer(const std::string& text, char* buffer, std::size_t size);
// The number of characters of a UTF-8 text.
std::size_t Utf8Length(const std::string& text);
// The first `count` characters of a text.
std::string Utf8Prefix(const std::string& text, std::size_t count);
// A text of more than maxChars characters becomes its first maxChars - 3
// characters followed by "...".
std::string LimitWithEllipsis(const std::string& text, std::size_t maxChars);
