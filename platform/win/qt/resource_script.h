#pragma once
// Private to platform/win: reading resource script lines.

#include <string>
#include <vector>

#include "platform/win/dialog.h"

namespace winsys {

struct ScriptToken {
    enum Kind { Word, Text, Pipe } kind = Word;
    std::string value;
};

// Splits one line into words, quoted texts and "|"; "//" ends the line.
bool TokenizeScriptLine(const std::string& line, std::vector<ScriptToken>* out, std::string* error);
// A number (decimal or 0x hex, optionally negative).
bool ParseScriptNumber(const std::string& word, long long* out);
// Style flags from tokens[at...]: numbers and style names joined by "|", with
// "NOT name" clearing a flag of `base`. Moves `at` past them.
bool ParseScriptFlags(const std::vector<ScriptToken>& tokens, size_t* at, DWORD base, DWORD* out, std::string* error);
// A DIALOG block starting at lines[*index] (its DIALOG line); on return
// *index is the line after END. The dialog's name (id as "#n" or the name in
// upper case) goes to *name.
bool ParseDialogBlock(const std::vector<std::string>& lines, size_t* index, DialogTemplate* out, std::string* name,
                      std::string* error);

}  // namespace winsys
