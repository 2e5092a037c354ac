#include "platform/base/file_digest.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <cctype>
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

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

DigestContext StartMd5() {
    DigestContext context(EVP_MD_CTX_new());
    if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) context.reset();
    return context;
}

bool FinishMd5(EVP_MD_CTX* context, Md5Digest& out) {
    unsigned length = 0;
    return EVP_DigestFinal_ex(context, out.data(), &length) == 1 && length == out.size();
}

bool HashFile(EVP_MD_CTX* context, const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    // Only a plain file is one of the program's files: a folder does not
    // read, and a device may never end.
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    unsigned char buffer[kChunk];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, kChunk, file.get())) > 0) {
        if (EVP_DigestUpdate(context, buffer, read) != 1) return false;
    }
    return std::ferror(file.get()) == 0;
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
    DigestContext context = StartMd5();
    if (!context) return false;
    char line[kLineBuffer];
    while (std::fgets(line, kLineBuffer, list.get()) != nullptr) {
        std::string name(line);
        if (name.size() < 2) continue;
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
        // A line holding only a Windows line end names no file.
        if (name.empty()) continue;
        if (!HashFile(context.get(), JoinFolder(folder, name))) return false;
    }
    if (std::ferror(list.get()) != 0) return false;
    return FinishMd5(context.get(), out);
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
