// The main of every test executable: GoogleTest's, with the settings every
// test process needs however it is started (ctest, by hand, a debugger).

#include <gtest/gtest.h>

#include <cstdlib>

// Leaks inside system libraries that we cannot free (font configuration
// caches kept for the life of the process).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
// ...and the table of suppressions used is not worth printing after every run.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
    // Window tests draw offscreen unless a developer asks for a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
