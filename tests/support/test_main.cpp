// The main of every test executable: GoogleTest's, with the settings every
// test process needs however it is started (ctest, by hand, a debugger).

#include <gtest/gtest.h>

#include <cstdlib>

// Leaks inside system libraries that we cannot free (font configuration
// caches kept for the life of the process).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
// ...and the table of suppressions used is not worth printing after every run.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// A library that exports what it links of ours would give the process two
// copies of a class; the address sanitizer's one-definition check, at its
// strictest whatever its default, stops such a process before any test.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=2"; }

int main(int argc, char** argv) {
    // Window tests draw offscreen unless a developer asks for a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
