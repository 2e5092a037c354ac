#pragma once
// The one way the program opens a web address from outside (the partner's
// Online items, the notebook bar's online button, the web links): only what
// IsWebAddress accepts reaches the desktop's open action (ShellOpen, whose
// test hook records it); anything else opens nothing, silently.

#include <string>

#include "platform/win/win_types.h"

// TRUE when the address passed the check and the desktop accepted it.
BOOL OpenWebAddress(const std::string& address);
