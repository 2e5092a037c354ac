#pragma once
// A scratch file for fuzz targets whose readers take a path: one per process
// and name, so several fuzzing processes can run side by side; in memory
// where the system offers it, and removed when the process ends.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

inline std::string FuzzScratchFolder() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
}

class FuzzScratchFile {
public:
    explicit FuzzScratchFile(const std::string& name)
        : m_path(FuzzScratchFolder() + "/mox_" + std::to_string(getpid()) + "_" + name) {}
    ~FuzzScratchFile() { std::remove(m_path.c_str()); }
    FuzzScratchFile(const FuzzScratchFile&) = delete;
    FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

    const std::string& Path() const { return m_path; }
    void Write(const uint8_t* data, size_t size) const {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

private:
    std::string m_path;
};
