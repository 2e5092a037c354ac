// Private-profile files from arbitrary bytes: the readers of a value, an
// integer, a section and its keys, then one write and one removal, which
// must keep every other line of whatever the file held.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/profile.h"

namespace {

// One file per process, so several fuzzing processes can run side by side;
// in memory where the system offers it, since every write is synced.
std::string ScratchFolder() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
}

struct ScratchFile {
    std::string path = ScratchFolder() + "/mox_profile_fuzz_" + std::to_string(getpid()) + ".ini";
    ~ScratchFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const char* section : {"Mox", ""}) {
        GetPrivateProfileString(section, "Path", "none", path, 8);
        GetPrivateProfileInt(section, "Count", -1, path);
        GetPrivateProfileSection(section, path);
        // Each look-up reads the whole file again; a few keys show the rest.
        const std::vector<std::string> keys = GetPrivateProfileKeys(section, path);
        for (size_t i = 0; i < keys.size() && i < 3; ++i) GetPrivateProfileString(section, keys[i], "", path);
    }
    WritePrivateProfileString("Mox", "Path", "C:\\Plans\\a.bvp", path);
    GetPrivateProfileString("Mox", "Path", "", path);
    DeletePrivateProfileKey("Plan", "Count", path);
    DeletePrivateProfileSection("Old", path);
    return 0;
}
