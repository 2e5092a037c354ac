#include "tools/dbc/db_source.h"

#include <cctype>
#include <charconv>

namespace dbc {
namespace {

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Parses a quoted text that makes up the whole of s; false with why on a defect.
bool ParseQuoted(std::string_view s, std::string& out, std::string& why) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        why = "the text must be enclosed in double quotes";
        return false;
    }
    s = s.substr(1, s.size() - 2);
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            why = "a double quote inside the text must be written \\\"";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == s.size()) {
            why = "the text ends with a lone backslash";
            return false;
        }
        switch (s[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: why = std::string("unknown escape \\") + s[i]; return false;
        }
    }
    if (out.find('\0') != std::string::npos) {
        why = "the text holds a NUL byte";
        return false;
    }
    return true;
}

}  // namespace

bool ParseDbSource(std::string_view text, const std::string& sourceName, TextEntries& entries, SourceError& error) {
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        auto fail = [&](std::string what) {
            error = {sourceName + ":" + std::to_string(lineNumber), std::move(what)};
            return false;
        };

        line = TrimBlanks(line);
        if (line.empty() || line.front() == '#') continue;

        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail("expected <number> = \"text\"");
        std::string_view number = TrimBlanks(line.substr(0, equals));
        uint32_t id = 0;
        auto [rest, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
        if (number.empty() || ec != std::errc{} || rest != number.data() + number.size())
            return fail(std::string("'").append(number).append("' is not a number from 0 to 4294967295"));

        std::string value;
        std::string why;
        if (!ParseQuoted(TrimBlanks(line.substr(equals + 1)), value, why)) return fail(why);
        if (!entries.emplace(id, std::move(value)).second)
            return fail("number " + std::to_string(id) + " is given twice");
    }
    return true;
}

}  // namespace dbc
