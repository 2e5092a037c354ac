#pragma once
// A tone through the system's beep service.

#include "platform/win/win_types.h"

void PlayBeep(DWORD frequency, DWORD milliseconds);
