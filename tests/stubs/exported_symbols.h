#pragma once
// The names a shared library exports, as a program linking it sees them: the
// defined symbols of its dynamic table, listed by the tool chain's nm.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The lines a command writes; a failure to run it, or its failure, fails the test.
inline std::vector<std::string> CommandOutputLines(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::vector<std::string> lines;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) lines.emplace_back(line);
    if (::pclose(pipe) != 0) ADD_FAILURE() << command << " failed";
    return lines;
}

inline std::set<std::string> ExportedSymbols(const std::string& nm, const std::string& library) {
    std::set<std::string> names;
    // Each line: value, type letter, name.
    for (const std::string& line : CommandOutputLines("'" + nm + "' -D --defined-only '" + library + "'")) {
        std::istringstream fields(line);
        std::string value, type, name;
        if (fields >> value >> type >> name) names.insert(name);
    }
    return names;
}
