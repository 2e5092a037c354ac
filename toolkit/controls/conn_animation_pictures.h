#pragma once
// The connection animation's pictures: a computer on the left, a partner
// building on the right, and the strip of frames for every stage, laid out
// as the stage table of the animation engine reads them.

#include <cstdint>
#include <vector>

// Palette index 0 of each is the background key colour.
std::vector<std::uint8_t> ConnSidePicture(bool right);
std::vector<std::uint8_t> ConnStripPicture();

constexpr int kConnSideWidth = 40;
constexpr int kConnSideHeight = 40;
constexpr int kConnStripWidth = 60;
constexpr int kConnStripHeight = 273;
// The strip colours: frame k of a stage draws a dot at a place that moves with k.
constexpr std::uint32_t kConnStripDotColor = 0x00C000;
