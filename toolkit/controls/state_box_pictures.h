#pragma once
// The boxes of the toolkit's radio buttons and check boxes as 32 x 32 icons
// with transparent parts: the 13 x 13 box stands at (0, 1), inside the 14 x 15
// cell that the state buttons reserve for it. Rows: 0 normal, 1 pressed,
// 2 disabled; the image of state s in row r is icon r x states + s.

#include <cstdint>
#include <vector>

constexpr unsigned kRadioIconFirst = 30454;  // 6: (off, on) for each row
constexpr unsigned kCheckIconFirst = 30464;  // 9: (off, on, indeterminate) for each row
constexpr int kRadioStates = 2;
constexpr int kCheckStates = 3;

std::vector<std::uint8_t> RadioBoxPicture(int row, int state);
std::vector<std::uint8_t> CheckBoxPicture(int row, int state);
