#pragma once
// Whether a text read from outside (the partner file: the Online items, the
// online button, the web links) may be opened as a web address: only an
// absolute http or https address with a host; anything else (a file, a
// program, another scheme, a text with blanks, quotes or control
// characters) is never handed to the desktop.

#include <string_view>

bool IsWebAddress(std::string_view text);
