#pragma once
// The HTML engine's pictures: a round bullet in blue, green, yellow and small
// yellow, an empty one for pages that want none, and the pointing hand shown
// over links. Palette index 0 of each bullet is the magenta key that the
// engine draws transparent (it takes the colour of a picture's top-left pixel).

#include <cstdint>
#include <vector>

constexpr std::uint32_t kHtmlBulletKey = 0xFF00FF;
constexpr std::uint32_t kHtmlBulletBlueFill = 0x0000FF;
constexpr std::uint32_t kHtmlBulletGreenFill = 0x00C000;
constexpr std::uint32_t kHtmlBulletYellowFill = 0xFFFF00;
constexpr int kHtmlBulletWidth = 16;
constexpr int kHtmlBulletHeight = 14;
constexpr int kHtmlSmallBulletSize = 10;

// The .BMP file of a bullet resource id (toolkit_resources.h); empty for
// any other id.
std::vector<std::uint8_t> HtmlBulletPicture(unsigned id);
// A 32-bit picture with transparent pixels; its hot spot is the fingertip.
std::vector<std::uint8_t> HtmlLinkCursorPicture();
constexpr int kHtmlLinkCursorHotX = 5;
constexpr int kHtmlLinkCursorHotY = 0;
