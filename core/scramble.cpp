/*
 * Scrambles a text in place, byte by byte, and reverses it.
 */
#include "core/scramble.h"

#include <algorithm>

namespace {

// The cast drops the bits shifted above the byte; n must be 1 to 7.
unsigned char RotateLeft(unsigned char b, int n) { return static_cast<unsigned char>((b << n) | (b >> (8 - n))); }

unsigned char RotateRight(unsigned char b, int n) { return static_cast<unsigned char>((b >> n) | (b << (8 - n))); }

}  // namespace

// Bytes 41 42 (hex) become 42 41, then 12 0A after rotation, then 32 2A.
void ScrambleText(std::string& text) {
    if (text.empty()) return;
    std::rotate(text.rbegin(), text.rbegin() + 1, text.rend());
    for (char& c : text)
        c = static_cast<char>(RotateLeft(static_cast<unsigned char>(c), kScrambleRotation) ^ kScrambleBit);
}

void UnscrambleText(std::string& text) {
    if (text.empty()) return;
    // The steps are undone in reverse order, so the bit is inverted before rotating back.
    for (char& c : text)
        c = static_cast<char>(RotateRight(static_cast<unsigned char>(c) ^ kScrambleBit, kScrambleRotation));
    std::rotate(text.begin(), text.begin() + 1, text.end());
}
