#pragma once
// The desktop's "open" action on a web address: the desktop's opener
// program started with the address as its one argument, no shell between.
// Callers check what they open: only addresses they have vetted reach it.
// Tests install a hook that records the address instead of opening it.

#include <functional>
#include <string>

#include "platform/win/win_types.h"

// Called from the message loop when the opener, once started, ends without
// having opened the address (the desktop has no web browser for it).
using ShellOpenFailed = std::function<void()>;

// TRUE when the opener started; FALSE when there is none or it could not
// start. A later failure reaches failedLater, when given.
BOOL ShellOpen(const std::string& address, ShellOpenFailed failedLater = {});

// Answers in place of the desktop while installed; an empty hook puts the
// desktop back. Returns the hook installed before.
using ShellOpenHook = std::function<BOOL(const std::string& address)>;
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);
