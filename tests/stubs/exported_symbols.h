#pragma once
// The names a shared library exports, as a program linking it sees them: the
// defined symbols of its dynamic table, listed by the tool chain's nm.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

inline std::set<std::string> ExportedSymbols(const std::string& nm, const std::string& library) {
    const std::string command = "'" + nm + "' -D --defined-only '" + library + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::set<std::string> names;
    char line[1024];
    // Each line: value, type letter, name.
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string value, type, name;
        if (fields >> value >> type >> name) names.insert(name);
    }
    if (::pclose(pipe) != 0) ADD_FAILURE() << command << " failed";
    return names;
}
