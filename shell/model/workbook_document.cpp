#include "shell/model/workbook_document.h"

#include <cctype>

namespace {

constexpr std::string_view kFileEnding = ".HTM";

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

std::optional<std::string> WorkbookDocumentName(std::string_view value, const std::string& programFolder) {
    if (value.empty() || value.find_first_of("/\\") != std::string_view::npos ||
        value.find("..") != std::string_view::npos)
        return std::nullopt;
    const std::string upper = Upper(value);
    if (upper.ends_with(kFileEnding)) {
        if (programFolder.empty()) return std::nullopt;
        return programFolder + std::string(value);
    }
    if (upper.find(kFileEnding) != std::string::npos) return std::nullopt;
    return std::string(value);
}
