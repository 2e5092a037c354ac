#pragma once
// Our stand-in for the profile library that receives the plan summary after
// every save. The library lies outside the program: the program only calls
// these four functions, in a fixed order, and never looks at their results.
// This stand-in keeps the summary in "oprof32.ini" in the user's settings
// folder, one section per summary, the last save's values.

#define OPROF_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Starts the summary section: its previous values are dropped. 1 on success.
OPROF_API int OprofOpenSection(const char* section);
// One value of the section; 1 on success, 0 when it could not be written.
OPROF_API int OprofWriteText(const char* section, const char* key, const char* text);
OPROF_API int OprofWriteDouble(const char* section, const char* key, double value);
// A calendar date, written as yyyy-mm-dd.
OPROF_API int OprofWriteDate(const char* section, const char* key, int month, int day, int year);

#ifdef __cplusplus
}
#endif
