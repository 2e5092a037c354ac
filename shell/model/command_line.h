#pragma once
// What the program's command line asks for at start-up: a new plan from a
// tax program's export file ("-t" and its path), or a plan file to open.

#include <string>

struct StartRequest {
    // "-t" was given: a new plan is made from the export file.
    bool taxImport = false;
    std::string taxExportPath;
    // The whole text otherwise, a plan file's path; empty for none.
    std::string planPath;
};

// "-t" counts at the start or after white space; a path in double quotes
// ends at the closing quote, anything after it is ignored; an unquoted path
// is the rest of the line. A plan path in double quotes loses them.
StartRequest ParseCommandLine(const std::string& text);

// The program's arguments as one command line, an argument holding white
// space in double quotes.
std::string JoinArguments(int argc, const char* const* argv);
