#pragma once
// Fields of comma-separated lines (import files) and of profile lines, where
// "," or "=" separate fields; separators inside double quotes do not count.

#include <string>
#include <string_view>

// Field n (from 0) of a comma-separated line: trimmed of blanks, then of
// double quotes at both ends; empty when the line has fewer fields.
std::string GetCsvField(std::string_view line, size_t n);

// Where field n (from 0) of a profile line starts, fields being separated by
// "," or "="; the end of the text when it has fewer fields.
size_t FindCsvField(std::string_view text, size_t n);
// Where the field after the one starting at `from` starts, in the same
// terms: walks a line's fields in one pass where FindCsvField starts over.
size_t NextCsvField(std::string_view text, size_t from);

// The text of field n of a profile line without its separator, every double
// quote removed and TrimLine applied; empty when there is no such field.
std::string SplitCsvField(std::string_view text, size_t n);

// Removes every double quote.
void RemoveQuotes(std::string& text);

// Cuts the text at its first line feed and its first carriage return, then
// removes blanks and tabs at both ends.
void TrimLine(std::string& text);
