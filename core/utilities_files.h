#pragma once
// Names for the temporary file a save writes beside its target before it
// replaces the target.

#include <string>

// String-table text 6075, "moxtmp.", the prefix of numbered temporary names.
constexpr unsigned kTempNamePrefixId = 6075;

// A new, empty file with a unique name in the folder, starting with prefix
// (created, so no other process can take the name); when none can be made,
// the folder without trailing "/" + "/" + prefix + ".TMP", not created.
std::string MakeTempFilePath(const std::string& folder, const std::string& prefix);

// The first free name of folder + prefix + three digits, counting down 25
// numbers from a start taken from the process id (24 at least), where folder
// is the path up to its last "/". False and an empty name when the path has
// no folder part or all 25 names exist.
bool MakeNumberedTempName(std::string& out, const std::string& path);
