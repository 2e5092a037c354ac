#pragma once
// The readable source of the program's databases: one numbered text a line,
//
//     6140 = "The file you tried to open is not a PRODUCTNAME file."
//
// with "#" starting a comment line. Inside the quotes \n, \t, \" and \\ are
// the only escapes; the text is kept as UTF-8 bytes. Numbers are unsigned
// 32-bit and appear at most once across all sources of one database.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace dbc {

using TextEntries = std::map<uint32_t, std::string>;

struct SourceError {
    std::string where;  // "<source>:<line>"
    std::string what;
};

// Adds the entries of one source to entries. On the first defect returns
// false and fills error; entries then holds what was read before it.
bool ParseDbSource(std::string_view text, const std::string& sourceName, TextEntries& entries, SourceError& error);

}  // namespace dbc
