#pragma once
// The pages' lines of the program's resource script (their dialog templates
// and the cover's pictures, resources/pages.rc) and the files they name; the
// program joins them with the other scripts into its one module
// (tools/rc/README.md).

#include <string>
#include <vector>

#include "platform/win/resources.h"

// The pointing hand a graph shows over an item a click acts on.
constexpr unsigned kGraphHandCursorId = 1545;

const std::string& PagesResourceScript();
const std::vector<EmbeddedFile>& PagesResourceFiles();
