#pragma once
// Filling "%1".."%5" markers and printf-style formatting into texts of any
// length.

#include <string>
#include <string_view>

// Copies the template, replacing each "%1".."%5" by the matching text; a
// marker whose text is absent (fewer texts given) is dropped, and a "%"
// followed by anything else is copied as it stands. Texts are UTF-8, whose
// continuation bytes never equal "%", so a marker is never found inside a
// character.
std::string FormatTemplate(std::string_view pattern, std::string_view s1 = {}, std::string_view s2 = {},
                           std::string_view s3 = {}, std::string_view s4 = {}, std::string_view s5 = {});

// The text becomes FormatTemplate of itself.
void FormatInPlace(std::string& text, std::string_view s1 = {}, std::string_view s2 = {}, std::string_view s3 = {},
                   std::string_view s4 = {}, std::string_view s5 = {});

// printf-style formatting; the result may be of any length.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
