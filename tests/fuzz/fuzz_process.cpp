// What a libFuzzer program of ours needs for its whole process, as the shared
// test main gives the replay tests: window code draws offscreen, and the font
// configuration caches the system keeps for the life of the process are not
// leaks of ours.

#include <cstdlib>

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
// The one-definition check at its strictest, as in the tests.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=2"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return 0;
}
