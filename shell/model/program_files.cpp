#include "shell/model/program_files.h"

#include <filesystem>

#include "platform/base/file_digest.h"
#include "shell/model/app_messages.h"

namespace {
constexpr uint32_t kFilesCorruptedId = 50243;
}  // namespace

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) return {};
    return program.parent_path().string() + "/";
}

bool MakeExePath(std::string& name) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) return false;
    name = folder + name;
    return true;
}

bool CheckProgramFiles(const std::string& folder) {
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (CheckFileSetDigest(base + "files.ini", base, base + "signatur.txt")) return true;
    ShowAppMessage(kFilesCorruptedId, MessageIcon::information);
    return false;
}
