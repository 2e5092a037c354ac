#pragma once
// The toolkit's own pictures, drawn here so that nothing is taken from
// elsewhere: the icons, the connection-animation bitmaps and the HTML
// engine's bullets and link cursor, as lines of a
// resource script and the picture files those lines name. The program adds
// them to its own module; tests build a module from them alone.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/resources.h"

constexpr unsigned kConnLeftBitmap = 30473;
constexpr unsigned kConnStripBitmap = 30474;
constexpr unsigned kConnRightBitmap = 30475;
// A magnifying glass: the pointer over a figure that can be looked at closer.
constexpr unsigned kZoomCursorId = 30150;
// The HTML engine's link cursor and the bullets a page chooses by name.
constexpr unsigned kHtmlLinkCursor = 30482;
constexpr unsigned kHtmlBulletBlue = 30477;
constexpr unsigned kHtmlBulletGreen = 30478;
constexpr unsigned kHtmlBulletYellow = 30481;
constexpr unsigned kHtmlBulletNone = 30482;
constexpr unsigned kHtmlBulletYellowSmall = 30483;

// An 8-bit .BMP file: `palette` entries are 0x00RRGGBB, `pixel(x, y)` gives the
// palette index of the pixel counted from the top-left.
template <typename PixelFn>
std::vector<std::uint8_t> MakeBmp8(int width, int height, const std::vector<std::uint32_t>& palette, PixelFn pixel);
// A 32-bit .BMP file with an alpha channel, for cursors and icons with
// transparent parts: `pixel(x, y)` gives 0xAARRGGBB (alpha 0 transparent,
// 0xFF opaque), counted from the top-left.
template <typename PixelFn>
std::vector<std::uint8_t> MakeBmp32(int width, int height, PixelFn pixel);
// Colours of such pictures.
constexpr std::uint32_t kArgbClear = 0x00000000u;
constexpr std::uint32_t kArgbBlack = 0xFF000000u;
constexpr std::uint32_t kArgbWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kArgbShadow = 0xFF808080u;  // grey 128
constexpr std::uint32_t kArgbLight = 0xFFC0C0C0u;   // grey 192

// Resource script lines and the files they name, valid for the whole run.
const std::string& ToolkitResourceScript();
const std::vector<EmbeddedFile>& ToolkitResourceFiles();
// A module holding only the toolkit's resources.
HINSTANCE CreateToolkitResourceModule(const std::string& moduleName);

// Colours of the animation pictures' palettes: entry 0 is the background key
// that the animation replaces with its background colour.
constexpr std::uint32_t kConnBackgroundKey = 0xFF00FF;

#include "toolkit/controls/toolkit_resources_bmp.inl"
