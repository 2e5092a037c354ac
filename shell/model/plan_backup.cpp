#include "shell/model/plan_backup.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>

#include "platform/base/file.h"
#include "shell/model/app_messages.h"

namespace {

constexpr uint32_t kCannotOpenSourceId = 4002;
constexpr uint32_t kCannotWriteId = 4003;
constexpr uint32_t kDiskFullId = 4004;
constexpr uint32_t kReadOnlyId = 4005;
constexpr uint32_t kCopyToItselfId = 4014;
constexpr size_t kCopyBlock = 8192;
constexpr size_t kMaxCompanionExtension = 8;

void Warn(uint32_t id) { ShowAppMessage(id, MessageIcon::warning); }

// The message a failed write into the destination's folder gives.
uint32_t WriteFailureId(CFileException::Cause cause) {
    if (cause == CFileException::diskFull) return kDiskFullId;
    if (cause == CFileException::accessDenied) return kReadOnlyId;
    return kCannotWriteId;
}

// A name beside the destination that nothing uses yet.
std::string TemporaryBeside(const std::string& destination) {
    const std::filesystem::path target(destination);
    for (int i = 0;; ++i) {
        std::filesystem::path candidate = target;
        candidate.replace_filename(
            std::string(".").append(target.filename().string()).append(".copy").append(std::to_string(i)));
        if (!CFile::Exists(candidate.string())) return candidate.string();
    }
}

// A failed copy leaves nothing of itself behind.
void Discard(CFile& out, const std::string& temporary) {
    out.Abort();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
}

}  // namespace

std::string WithPlanExtension(const std::string& name) {
    const std::string leaf = std::filesystem::path(name).filename().string();
    const size_t dot = leaf.rfind('.');
    if (dot == std::string::npos) return name + "." + kPlanExtension;
    if (dot + 1 == leaf.size()) return name + kPlanExtension;
    return name;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool CopyPlanFile(const std::string& destination, const std::string& source, const CopyFileMaker& makeFile) {
    if (destination == source || IsSameFile(destination, source)) {
        Warn(kCopyToItselfId);
        return false;
    }
    CFile in;
    if (!in.Open(source, CFile::modeRead | CFile::typeBinary)) {
        Warn(kCannotOpenSourceId);
        return false;
    }
    if (CFile::Exists(destination) && CFile::IsReadOnly(destination)) {
        Warn(kReadOnlyId);
        return false;
    }
    const std::string temporary = TemporaryBeside(destination);
    std::unique_ptr<CFile> out = makeFile ? makeFile() : std::make_unique<CFile>();
    CFileException error;
    if (!out->Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
        Warn(error.m_cause == CFileException::accessDenied ? kReadOnlyId : kCannotOpenSourceId);
        return false;
    }
    std::vector<unsigned char> block(kCopyBlock);
    try {
        for (;;) {
            size_t count = 0;
            try {
                count = in.Read(block.data(), block.size());
            } catch (const CFileException&) {
                Discard(*out, temporary);
                Warn(kCannotOpenSourceId);
                return false;
            }
            if (count == 0) break;
            out->Write(block.data(), count);
        }
        out->Flush();
        out->Close();
        CFile::Rename(temporary, destination);
    } catch (const CFileException& e) {
        Discard(*out, temporary);
        Warn(WriteFailureId(e.m_cause));
        return false;
    }
    return true;
}

bool IsCompanionExtension(const std::string& extension) {
    if (extension.empty() || extension.size() > kMaxCompanionExtension) return false;
    for (const char c : extension)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string WithExtension(const std::string& path, const std::string& extension) {
    std::filesystem::path p(path);
    const std::string leaf = p.filename().string();
    const size_t dot = leaf.rfind('.');
    p.replace_filename((dot == std::string::npos ? leaf : leaf.substr(0, dot)) + "." + extension);
    return p.string();
}

std::vector<CompanionCopy> CompanionCopies(const std::string& chosen, const std::string& destination,
                                           const std::vector<std::string>& extensions) {
    std::vector<CompanionCopy> copies;
    for (const std::string& extension : extensions) {
        if (!IsCompanionExtension(extension)) continue;
        CompanionCopy copy{WithExtension(chosen, extension), WithExtension(destination, extension)};
        if (std::filesystem::is_regular_file(copy.from)) copies.push_back(std::move(copy));
    }
    return copies;
}
