#pragma once
// The sound that tells the user a record was stored.

// 2400 Hz then 1800 Hz, 10 ms each, when the user asked for it ([Options]
// "BeepOnRecord" of the program's profile); silent without an application.
void BeepOnRecord();
