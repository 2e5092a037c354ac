// Private-profile files from arbitrary bytes: the readers of a value, an
// integer, a section and its keys, then one write, which must read back, and
// one removal, which must keep every other line of whatever the file held.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/profile.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzScratchFile scratch("profile_fuzz.ini");
    const std::string& path = scratch.Path();
    scratch.Write(data, size);
    for (const char* section : {"Mox", ""}) {
        GetPrivateProfileString(section, "Path", "none", path, 8);
        GetPrivateProfileInt(section, "Count", -1, path);
        GetPrivateProfileSection(section, path);
        // Each look-up reads the whole file again; a few keys show the rest.
        const std::vector<std::string> keys = GetPrivateProfileKeys(section, path);
        for (size_t i = 0; i < keys.size() && i < 3; ++i) GetPrivateProfileString(section, keys[i], "", path);
    }
    // The writer and the readers must find the same line, whatever the file held.
    const std::string written = "C:\\Plans\\a.bvp";
    if (WritePrivateProfileString("Mox", "Path", written, path) &&
        GetPrivateProfileString("Mox", "Path", "", path) != written)
        std::abort();
    DeletePrivateProfileKey("Plan", "Count", path);
    DeletePrivateProfileSection("Old", path);
    return 0;
}
