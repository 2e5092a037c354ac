#pragma once
// Where a finance-program data file is completed: a path that already ends
// in one of the program's three extensions (".tdt", ".tdb", ".tdf", in any
// letter case) is kept as it is; any other non-empty path gets the extension
// of the installed program's version: "4" ".tdt", "5" or "6" ".tdb",
// anything else (no version, no profile) ".tdf". The path's case is kept:
// file names are case-sensitive here.

#include <string>

bool HasDataFileExtension(const std::string& path);
std::string CompleteDataFilePath(const std::string& path, const std::string& version);
