#pragma once
// The beep that confirms a recorded entry, when the user asked for it in
// the Preferences ([Options] "BeepOnRecord" of the program's profile, off
// by default).

// Sounds 2400 Hz then 1800 Hz when the option is on; nothing without an
// application.
void BeepOnRecord();
