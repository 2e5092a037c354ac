/*
 * Joins the program's arguments into one line and reads such a line back as a request for
 * start-up. JoinArguments puts quotes around arguments holding white space, and ParseCommandLine
 * relies on them to find where a path ends.
 */
#include "shell/model/command_line.h"

#include <cctype>

namespace {

// The cast matters for bytes above 127, which isspace must not get as negative values.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

StartRequest ParseCommandLine(const std::string& text) {
    StartRequest request;
    for (size_t at = 0; at + 1 < text.size(); ++at) {
        if (text.compare(at, 2, "-t") != 0 || (at > 0 && !IsBlank(text[at - 1]))) continue;
        request.taxImport = true;
        size_t from = at + 2;
        while (from < text.size() && IsBlank(text[from])) ++from;
        if (from < text.size() && text[from] == '"') {
            const size_t close = text.find('"', from + 1);
            request.taxExportPath =
                text.substr(from + 1, close == std::string::npos ? std::string::npos : close - from - 1);
        } else {
            request.taxExportPath = text.substr(from);
        }
        return request;
    }
    request.planPath = text;
    // Quotes go only when the second one is the last character: "a" "b" stays as it is.
    if (text.size() >= 2 && text.front() == '"' && text.find('"', 1) == text.size() - 1)
        request.planPath = text.substr(1, text.size() - 2);
    return request;
}

std::string JoinArguments(int argc, const char* const* argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!line.empty()) line += ' ';
        bool blank = false;
        for (const char c : argument) blank = blank || IsBlank(c);
        line += blank ? '"' + argument + '"' : argument;
    }
    return line;
}
