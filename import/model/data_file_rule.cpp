/*
 * Recognises a data file by its last four characters and otherwise appends the extension for the
 * version's first character.
 */
#include "import/model/data_file_rule.h"

#include <algorithm>
#include <cctype>

bool HasDataFileExtension(const std::string& path) {
    // Without this, size() - 4 would wrap round and substr would throw.
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".tdt" || extension == ".tdb" || extension == ".tdf";
}

std::string CompleteDataFilePath(const std::string& path, const std::string& version) {
    if (path.empty() || HasDataFileExtension(path)) return path;
    const char first = version.empty() ? '\0' : version[0];
    if (first == '4') return path + ".tdt";
    if (first == '5' || first == '6') return path + ".tdb";
    // Version "10" lands here too, as only its '1' is looked at.
    return path + ".tdf";
}
