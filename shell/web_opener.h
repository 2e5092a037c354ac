#pragma once
// The one way the program opens a web address from outside (the partner's
// Online items, the notebook bar's online button, the web links): only what
// IsWebAddress accepts reaches the desktop's open action (ShellOpen, whose
// test hook records it); anything else opens nothing, silently. When the
// desktop cannot open a vetted address (no browser), the user is told.

#include <string>

#include "platform/win/win_types.h"

// The message that the desktop could not open an address (%1).
constexpr UINT kNoWebBrowserId = 6838;

// TRUE when the address passed the check and the desktop's opener started.
BOOL OpenWebAddress(const std::string& address);
