#pragma once
// The user's own settings folder, where the program keeps its profile file,
// the registry's stand-in and the plan summaries: $XDG_CONFIG_HOME/mox, else
// ~/.config/mox (a relative XDG_CONFIG_HOME is ignored, as the base-directory
// rules say). Empty when neither gives an absolute folder.

#include <string>

std::string UserConfigFolder();

// The folder made when missing (with its parents); false when it cannot be.
bool EnsureUserConfigFolder();
