#pragma once
// The shell's lines of the program's resource script: its dialog templates
// and the legal page (resources/shell.rc), and the pictures drawn here: the
// program's icon 101, the password icon 314 and the two pictures of the
// credits. The program joins them with the other scripts into its one
// module (tools/rc/README.md).

#include <string>
#include <vector>

#include "platform/win/resources.h"

// Names of the credits' pictures, as the credit lines give them.
constexpr const char* kCreditsLogoName = "CREDITS_LOGO";
constexpr const char* kCreditsTeamName = "CREDITS_TEAM";

const std::string& ShellResourceScript();
const std::vector<EmbeddedFile>& ShellResourceFiles();
