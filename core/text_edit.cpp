/*
 * Edits strings in place by finding a position and erasing or replacing from there.
 */
#include "core/text_edit.h"

void ReplaceAllText(std::string& text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return;
    size_t at = text.find(find);
    while (at != std::string::npos) {
        text.replace(at, find.size(), replacement);
        at = text.find(find, at + replacement.size());
    }
}

// For a text made up of c alone the search gives npos, and erasing that many characters empties
// it.
void TrimLeftChar(std::string& text, char c) { text.erase(0, text.find_first_not_of(c)); }

void TrimRightChar(std::string& text, char c) {
    size_t last = text.find_last_not_of(c);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void TruncateAtDelimiter(std::string& text, std::string_view delimiters) {
    size_t first = text.find_first_not_of(delimiters);
    if (first == std::string::npos) return;
    // With "-" as the delimiter, "--ab-cd" becomes "--ab".
    size_t cut = text.find_first_of(delimiters, first);
    if (cut != std::string::npos) text.erase(cut);
}
