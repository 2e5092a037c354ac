// Starting a program from an argument list: each argument arrives whole,
// blanks and quotes included, and a program that cannot start is refused.

#include "platform/base/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/base/temp_folder.h"

namespace {

// The test does not count on StartProgram waiting: the script writes its arguments one per line to
// a second file and only then renames it to the name the test looks for. Once that name exists the
// list is complete.
TEST(StartProgram, HandsEachArgumentOverWhole) {
    TempFolder folder;
    const std::filesystem::path script = folder / "record.sh";
    const std::filesystem::path out = folder / "args.txt";
    // The temporary stream closes the script at the end of the statement; Linux refuses to run a
    // file that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
                          << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    ASSERT_TRUE(StartProgram({script.string(), "a b", "it's \"quoted\"", "$HOME;ls"}));
    // Waits about 500 * 10 ms = 5 s at most. If the file does not come, no lines are read and the
    // comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a b", "it's \"quoted\"", "$HOME;ls"})) << "no shell reads them";
}

TEST(StartProgram, RefusesWhatCannotStart) {
    EXPECT_FALSE(StartProgram({}));
    EXPECT_FALSE(StartProgram({""}));
    EXPECT_FALSE(StartProgram({"/no/such/program", "x"}));
}

}  // namespace

namespace run_program_test {

TEST(RunProgram, WaitsAndTellsHowItEnded) {
    TempFolder folder;
    const std::filesystem::path out = folder / "a b.txt";
    // With sh -c the first argument after the command text becomes $0, so the path arrives apart
    // from the command and its blank does no harm.
    ASSERT_TRUE(RunProgram({"sh", "-c", "printf done > \"$0\"", out.string()}));
    std::ifstream file(out);
    std::string text;
    std::getline(file, text);
    EXPECT_EQ(text, "done") << "written before the call returned";
    EXPECT_FALSE(RunProgram({"sh", "-c", "exit 3"}));
    EXPECT_FALSE(RunProgram({"no-such-program-of-ours"}));
    EXPECT_FALSE(RunProgram({}));
}

}  // namespace run_program_test
