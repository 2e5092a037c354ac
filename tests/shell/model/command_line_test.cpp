/*
 * Checks how the start arguments are read: either a tax import with its path or a plan to open.
 * JoinArguments makes one line of the argument list and ParseCommandLine takes that line apart, so
 * the quoting of the one must suit the other.
 */
#include "shell/model/command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsTheTaxImportOrThePlanToOpen) {
    const struct {
        const char* line;
        bool taxImport;
        const char* taxPath;
        const char* planPath;
        const char* why;
    } cases[] = {
        {"-t export.txt", true, "export.txt", "", "option, blank, path"},
        {"-t   \"exports/a b.txt\" rest", true, "exports/a b.txt", "", "quoted path, further text cut off"},
        {"plan -t x.txt", true, "x.txt", "", "the option after white space"},
        {"x-t file", false, "", "x-t file", "-t after a letter is not the option"},
        {"-t", true, "", "", "the option without a path"},
        {"Smith.bvp", false, "", "Smith.bvp", "a plan file"},
        {"\"my plans/Smith.bvp\"", false, "", "my plans/Smith.bvp", "a quoted plan file"},
        {"", false, "", "", "nothing: the recent file or a new plan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const StartRequest r = ParseCommandLine(c.line);
        EXPECT_EQ(r.taxImport, c.taxImport);
        EXPECT_EQ(r.taxExportPath, c.taxPath);
        EXPECT_EQ(r.planPath, c.planPath);
    }
}

TEST(CommandLine, ArgumentsWithBlanksStayWhole) {
    const char* argv[] = {"mox", "-t", "exports/a b.txt", "rest"};
    // The program's own name is left out, and the argument with a blank is put in quotes. Without
    // them the path would end at `exports/a`, as text after the path is dropped.
    const std::string line = JoinArguments(4, argv);
    EXPECT_EQ(line, "-t \"exports/a b.txt\" rest");
    EXPECT_EQ(ParseCommandLine(line).taxExportPath, "exports/a b.txt");
    const char* plan[] = {"mox", "my plans/Smith.bvp"};
    EXPECT_EQ(ParseCommandLine(JoinArguments(2, plan)).planPath, "my plans/Smith.bvp");
}
