#include "shell/model/web_address.h"

#include <cctype>
#include <string>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view text) {
    std::string_view rest;
    if (StartsWithNoCase(text, "https://"))
        rest = text.substr(8);
    else if (StartsWithNoCase(text, "http://"))
        rest = text.substr(7);
    else
        return false;
    // A host must follow, and nothing may hide a second command in the text.
    if (rest.empty() || rest[0] == '/' || rest[0] == '.' || rest[0] == ':') return false;
    for (char c : rest)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ' || c == '"' || c == '\'') return false;
    return true;
}
