#pragma once
// The co-branding library: a shared library beside the program whose one
// export answers the partner's resource image (platform/base/partner_image.h).
// It is opened at start-up by its absolute path in the program's folder,
// never through the library search path, and kept open for the whole run.
// A missing, unreadable or damaged library is reported once on standard
// error and the program runs with its own resources.

#include <cstddef>
#include <string>

#include "platform/win/win_types.h"

// The library's file name in the program's folder.
inline constexpr const char* kPartnerLibraryName = "libcobrand32.so";
// The module the partner's resources are made into.
inline constexpr const char* kPartnerModuleName = "cobrand32";

// Opens `folder`/libcobrand32.so (`folder` absolute, with or without a
// trailing separator), asks it for its image, checks it and makes the
// partner module from it. True when the module was made; otherwise there
// is no partner module and one line on standard error says why.
bool LoadPartnerLibrary(const std::string& folder);

// Checks an image and makes the partner module from it, which replaces the
// partner module held before (that one is destroyed); a bad image, or none,
// leaves no partner module. The image's bytes are copied.
bool RegisterPartnerImage(const unsigned char* bytes, std::size_t size, std::string* why);

// The partner module, null without one.
HINSTANCE GetPartnerModule();
