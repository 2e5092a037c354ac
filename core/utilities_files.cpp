/*
 * Finds names for temporary files in two ways: one creates the file to claim its name, the other
 * only looks for an unused name and leaves creating the file to the caller.
 */
#include "core/utilities_files.h"

#include <unistd.h>
#include <cstdlib>

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/base/file.h"

std::string MakeTempFilePath(const std::string& folder, const std::string& prefix) {
    std::string base = folder;
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::string pattern = base + "/" + prefix + "XXXXXX";
    // mkstemp replaces the six X's in place, so pattern then holds the created file's name.
    int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
        ::close(fd);
        return pattern;
    }
    return base + "/" + prefix + ".TMP";
}

bool MakeNumberedTempName(std::string& out, const std::string& path) {
    out.clear();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    std::string folder = path.substr(0, slash + 1);

    // Differs between running copies of the program, so two saving at once
    // into one folder start from different numbers.
    unsigned start = static_cast<unsigned>(::getpid()) % 1000;
    // The numbers are unsigned and 25 are tried, so 24 is the lowest start that does not wrap:
    // process id 2007 gives 7, raised to 24, and the tries end at 000.
    if (start < 25) start = 24;
    std::string prefix;
    if (!LoadResString(prefix, kTempNamePrefixId) || prefix.empty()) prefix = "t.";

    for (unsigned i = 0; i < 25; ++i) {
        std::string candidate = folder + prefix + FormatString("%03u", start - i);
        if (!CFile::Exists(candidate)) {
            out = candidate;
            return true;
        }
    }
    return false;
}
