#pragma once
// The desktop's "open" action on a document or web address, shown normally.
// Callers check what they open: only addresses they have vetted reach it.
// Tests install a hook that records the address instead of opening it.

#include <functional>
#include <string>

#include "platform/win/win_types.h"

// TRUE when the desktop accepted the address.
BOOL ShellOpen(const std::string& address);

// Answers in place of the desktop while installed; an empty hook puts the
// desktop back. Returns the hook installed before.
using ShellOpenHook = std::function<BOOL(const std::string& address)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);
