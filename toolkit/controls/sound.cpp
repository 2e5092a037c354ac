#include "toolkit/controls/sound.h"

#include "platform/win/input.h"

void PlayBeep(DWORD frequency, DWORD milliseconds) { Beep(frequency, milliseconds); }
