/*
 * Sounds short tones through the system Beep.
 */
#include "toolkit/controls/sound.h"

#include "platform/win/input.h"

namespace {

constexpr DWORD kHighTone = 2400;  // Hz
constexpr DWORD kLowTone = 1800;
constexpr DWORD kToneLength = 10;  // ms

}  // namespace

void PlayBeep(DWORD frequency, DWORD milliseconds) { Beep(frequency, milliseconds); }

void PlayRecordTones() {
    // Beep returns only when its tone ends, so the pair holds the caller about 20 ms.
    PlayBeep(kHighTone, kToneLength);
    PlayBeep(kLowTone, kToneLength);
}
