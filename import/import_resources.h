#pragma once
// The import's lines of the program's resource script (its dialog
// templates, resources/import.rc) and the files they name; the program joins
// them with the other scripts into its one module (tools/rc/README.md).

#include <string>
#include <vector>

#include "platform/win/resources.h"

const std::string& ImportResourceScript();
const std::vector<EmbeddedFile>& ImportResourceFiles();
