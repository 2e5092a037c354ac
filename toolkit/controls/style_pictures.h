#pragma once
// The pictures of the program's control styles and lists, drawn here: bullet
// and button icons (32 x 32, transparent parts), the list's check mark, the
// about picture and the named face bitmaps of the advice, help, recalculate
// and solve buttons. They are the program's own resources; the toolkit's
// resource script carries them so that every module made from it has them.

#include <cstdint>
#include <string>
#include <vector>

constexpr unsigned kBlueBulletIcon = 303;
constexpr unsigned kInfoBulletIcon = 305;
constexpr unsigned kInstructionIcon = 306;
constexpr unsigned kReportIcon = 307;
constexpr unsigned kPageNextIcon = 312;
constexpr unsigned kPageBackIcon = 315;
constexpr unsigned kNewIcon = 327;
constexpr unsigned kEditIcon = 328;
constexpr unsigned kDeleteIcon = 329;
constexpr unsigned kImportIcon = 330;
constexpr unsigned kTaxImportIcon = 333;
constexpr unsigned kLightningIcon = 338;
constexpr unsigned kAboutBitmap = 208;

// The icon ids above and the list's check mark.
const std::vector<unsigned>& StyleIconIds();
std::vector<std::uint8_t> StyleIconPicture(unsigned id);
std::vector<std::uint8_t> AboutPicture();
// The face bitmaps by name ("ADVCBTNU" ...): 90 x 26 pictures.
const std::vector<std::string>& FaceBitmapNames();
std::vector<std::uint8_t> FaceBitmapPicture(const std::string& name);
