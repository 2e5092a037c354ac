#pragma once
// The results' lines of the program's resource script (their dialog
// templates, resources/results.rc) and the files they name; the program
// joins them with the other scripts into its one module (tools/rc/README.md).

#include <string>
#include <vector>

#include "platform/win/resources.h"

const std::string& ResultsResourceScript();
const std::vector<EmbeddedFile>& ResultsResourceFiles();
