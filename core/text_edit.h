#pragma once
// Small in-place edits of texts.

#include <string>
#include <string_view>

// Replaces every occurrence of find, scanning left to right and resuming after
// each inserted replacement (so a replacement holding find cannot loop).
// Nothing happens for an empty find.
void ReplaceAllText(std::string& text, std::string_view find, std::string_view replacement);

void TrimLeftChar(std::string& text, char c);
void TrimRightChar(std::string& text, char c);

// Cuts the text at the first delimiter that follows its first non-delimiter
// character; leading delimiters stay.
void TruncateAtDelimiter(std::string& text, std::string_view delimiters);
