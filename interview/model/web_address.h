#pragma once
// Whether a text read from outside (the partner file) may be opened as a
// web address: only an http or https address with a host; anything else (a
// file, a program, another scheme) is never handed to the desktop.

#include <string_view>

bool IsWebAddress(std::string_view text);
