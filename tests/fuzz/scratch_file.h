#pragma once
// Scratch files and folders for fuzz targets whose readers take a path: one
// per process and name, so several fuzzing processes can run side by side; in
// memory where the system offers it, and removed when the process ends.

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

// The path of this process's scratch entry of that name.
inline std::string FuzzScratchPath(const std::string& name) {
    return FuzzScratchFolder() + "/mox_" + std::to_string(getpid()) + "_" + name;
}

class FuzzScratchFile {
public:
    explicit FuzzScratchFile(const std::string& name) : m_path(FuzzScratchPath(name)) {}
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

// A scratch folder, for readers that take a folder of files; removed with
// what it holds when the process ends.
class FuzzScratchDir {
public:
    explicit FuzzScratchDir(const std::string& name) : m_path(FuzzScratchPath(name)) {
        std::error_code error;
        std::filesystem::create_directories(m_path, error);
    }
    ~FuzzScratchDir() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    FuzzScratchDir(const FuzzScratchDir&) = delete;
    FuzzScratchDir& operator=(const FuzzScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};
