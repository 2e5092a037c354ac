#include "platform/base/file_digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// Position i of the signature file holds byte kStoredOrder[i] of the digest.
constexpr std::array<uint8_t, 16> kStoredOrder = {11, 4, 14, 1, 8, 13, 6, 0, 15, 3, 10, 5, 12, 2, 9, 7};

// The list is read as the original check read it, through a 260-byte buffer.
constexpr int kLineBuffer = 260;
constexpr size_t kChunk = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct FdCloser {
    explicit FdCloser(int fd) : fd(fd) {}
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    const int fd;
};

bool HashFile(CMd5& md5, const std::string& path) {
    // Opened without waiting, and looked at before anything is read: only a
    // plain file is one of the program's files. A named pipe would block the
    // open until a writer came, a folder does not read, a device may never end.
    const FdCloser file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0) return false;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    unsigned char buffer[kChunk];
    for (;;) {
        const ssize_t read = ::read(file.fd, buffer, kChunk);
        if (read == 0) return true;
        if (read < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        md5.Update(buffer, static_cast<size_t>(read));
    }
}

// The list names the program's own files beside it, never a path.
bool IsPlainName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

int HexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One value of up to two hexadecimal digits after any white space; -1 when
// the next characters hold none.
int ReadHexByte(std::FILE* file) {
    int c = std::fgetc(file);
    while (c != EOF && std::isspace(c)) c = std::fgetc(file);
    int value = HexValue(c);
    if (value < 0) return -1;
    c = std::fgetc(file);
    const int second = HexValue(c);
    if (second < 0) {
        if (c != EOF) std::ungetc(c, file);
        return value;
    }
    return value * 16 + second;
}

}  // namespace

bool ComputeFileSetDigest(const std::string& listPath, const std::string& folder, Md5Digest& out) {
    FilePtr list(std::fopen(listPath.c_str(), "r"));
    if (!list) return false;
    CMd5 md5;
    char line[kLineBuffer];
    while (std::fgets(line, kLineBuffer, list.get()) != nullptr) {
        std::string name(line);
        if (name.size() < 2) continue;
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        // A line holding only a Windows line end names no file.
        if (name.empty()) continue;
        if (!IsPlainName(name) || !HashFile(md5, JoinFolder(folder, name))) return false;
    }
    if (std::ferror(list.get()) != 0) return false;
    out = md5.Finish();
    return true;
}

bool ReadStoredDigest(const std::string& path, Md5Digest& out) {
    FilePtr file(std::fopen(path.c_str(), "r"));
    if (!file) return false;
    Md5Digest read{};
    for (uint8_t position : kStoredOrder) {
        const int value = ReadHexByte(file.get());
        if (value < 0) return false;
        read[position] = static_cast<uint8_t>(value);
    }
    out = read;
    return true;
}

std::string FormatStoredDigest(const Md5Digest& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t position : kStoredOrder) {
        text += kHex[digest[position] >> 4];
        text += kHex[digest[position] & 0x0F];
        text += ' ';
    }
    text.back() = '\n';
    return text;
}

bool CheckFileSetDigest(const std::string& listPath, const std::string& folder, const std::string& storedPath) {
    Md5Digest computed{};
    Md5Digest stored{};
    if (!ComputeFileSetDigest(listPath, folder, computed)) return false;
    if (!ReadStoredDigest(storedPath, stored)) return false;
    return computed == stored;
}
