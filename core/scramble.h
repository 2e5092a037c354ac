#pragma once
// The reversible scrambling of the plan password as stored in plan files.
// It hides the password from a casual look at the file's bytes; it is no
// protection against anyone who knows the routine. Files written by earlier
// versions hold it, so its two constants never change.
//
// It works on the password's Windows-1252 bytes as the file holds them: the
// scrambled bytes are no text, so they must reach the file without the
// archive's code-page conversion, and be unscrambled before converting back.

#include <string>

// The last byte moves to the front, then every byte has its bits rotated left
// by kScrambleRotation and bit kScrambleBit inverted.
void ScrambleText(std::string& text);

// Undoes ScrambleText exactly, for every byte value.
void UnscrambleText(std::string& text);

constexpr int kScrambleRotation = 3;
constexpr unsigned char kScrambleBit = 0x20;
