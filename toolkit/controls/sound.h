#pragma once
// A tone through the system's beep service.

#include "platform/win/win_types.h"

void PlayBeep(DWORD frequency, DWORD milliseconds);
// The two short tones that confirm a recorded entry: 2400 Hz, then 1800 Hz.
void PlayRecordTones();
