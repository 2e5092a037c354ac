#pragma once
// The pictures of the toolkit's standard dialog buttons and bullet labels, as
// 32 x 32 icons with transparent parts.

#include <cstdint>
#include <vector>

constexpr unsigned kOkIcon = 30200;
constexpr unsigned kCancelIcon = 30201;
constexpr unsigned kHelpIcon = 30202;
constexpr unsigned kNextIcon = 30204;
constexpr unsigned kBackIcon = 30205;
constexpr unsigned kFlatNextIcon = 30206;
constexpr unsigned kFlatBackIcon = 30207;
// Bullets stand near the top, level with the first line of text.
constexpr unsigned kBulletIcon1 = 30210;
constexpr unsigned kBulletIcon2 = 30211;
constexpr unsigned kBulletIcon3 = 30212;

std::vector<std::uint8_t> ButtonPicture(unsigned id);
