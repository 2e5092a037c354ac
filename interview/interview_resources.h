#pragma once
// The interview's lines of the program's resource script (its dialog
// templates, resources/interview.rc) and the files they name; the program
// joins them with the other scripts into its one module (tools/rc/README.md).

#include <string>
#include <vector>

#include "platform/win/resources.h"

const std::string& InterviewResourceScript();
const std::vector<EmbeddedFile>& InterviewResourceFiles();
