#include "core/text_fields.h"

#include <algorithm>

namespace {

// Whether c is one of the one or two separators: compared in place, as a
// search of the separators' text for every character of a line cost more
// than all the rest of reading the data files.
bool IsSeparator(char c, std::string_view separators) {
    for (char separator : separators) {
        if (c == separator) return true;
    }
    return false;
}

// Where the separator that ends the field starting at `from` lies (npos at the end).
size_t FieldEnd(std::string_view text, size_t from, std::string_view separators) {
    bool quoted = false;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && IsSeparator(text[i], separators))
            return i;
    }
    return std::string_view::npos;
}

// The start of field n, or npos when there are fewer fields.
size_t FieldStart(std::string_view text, size_t n, std::string_view separators) {
    size_t start = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t end = FieldEnd(text, start, separators);
        if (end == std::string_view::npos) return std::string_view::npos;
        start = end + 1;
    }
    return start;
}

std::string FieldText(std::string_view text, size_t n, std::string_view separators) {
    size_t start = FieldStart(text, n, separators);
    if (start == std::string_view::npos) return {};
    size_t end = FieldEnd(text, start, separators);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void TrimBlanks(std::string& text, std::string_view blanks) {
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(blanks) + 1);
    text.erase(0, first);
}

}  // namespace

std::string GetCsvField(std::string_view line, size_t n) {
    std::string field = FieldText(line, n, ",");
    TrimBlanks(field, " ");
    TrimBlanks(field, "\"");
    return field;
}

size_t FindCsvField(std::string_view text, size_t n) {
    size_t start = FieldStart(text, n, ",=");
    return start == std::string_view::npos ? text.size() : start;
}

size_t NextCsvField(std::string_view text, size_t from) {
    const size_t end = from < text.size() ? FieldEnd(text, from, ",=") : std::string_view::npos;
    return end == std::string_view::npos ? text.size() : end + 1;
}

std::string SplitCsvField(std::string_view text, size_t n) {
    std::string field = FieldText(text, n, ",=");
    RemoveQuotes(field);
    TrimLine(field);
    return field;
}

void RemoveQuotes(std::string& text) { text.erase(std::remove(text.begin(), text.end(), '"'), text.end()); }

void TrimLine(std::string& text) {
    size_t cut = text.find_first_of("\r\n");
    if (cut != std::string::npos) text.erase(cut);
    TrimBlanks(text, " \t");
}
