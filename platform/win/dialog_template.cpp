// Reading dialog templates and the tokens of resource scripts.

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/win/controls.h"
#include "platform/win/qt/resource_script.h"
#include "platform/win/styles.h"

namespace winsys {
namespace {

// Turns the text of a dialog script into a DialogTemplate with its items. ParseDialogTemplate
// splits the text into lines, and ParseDialogBlock reads the DIALOG header and then the CONTROL
// lines up to END. A line is broken into tokens first; the flag and coordinate readers then walk
// those tokens through a shared position, which they leave past what they used. Failure travels
// back as false, and ParseDialogTemplate puts the line number in front of the message. The style
// names sit in one table that is built on first use and not changed afterwards.
const std::map<std::string, DWORD>& StyleNames() {
    // Keys must be upper case, because ParseScriptFlags upper-cases a word before looking it up.
    // Window, extended and control styles share the table, so a lookup doesn't check that a name
    // suits the place where it is used.
    static const std::map<std::string, DWORD> names = {
        {"WS_POPUP", WS_POPUP},
        {"WS_CHILD", WS_CHILD},
        {"WS_VISIBLE", WS_VISIBLE},
        {"WS_DISABLED", WS_DISABLED},
        {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
        {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
        {"WS_CAPTION", WS_CAPTION},
        {"WS_BORDER", WS_BORDER},
        {"WS_DLGFRAME", WS_DLGFRAME},
        {"WS_VSCROLL", WS_VSCROLL},
        {"WS_HSCROLL", WS_HSCROLL},
        {"WS_SYSMENU", WS_SYSMENU},
        {"WS_THICKFRAME", WS_THICKFRAME},
        {"WS_GROUP", WS_GROUP},
        {"WS_TABSTOP", WS_TABSTOP},
        {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
        {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
        {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
        {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
        {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
        {"WS_EX_TOPMOST", WS_EX_TOPMOST},
        {"SS_LEFT", SS_LEFT},
        {"SS_CENTER", SS_CENTER},
        {"SS_RIGHT", SS_RIGHT},
        {"SS_ICON", SS_ICON},
        {"SS_BLACKRECT", SS_BLACKRECT},
        {"SS_GRAYRECT", SS_GRAYRECT},
        {"SS_WHITERECT", SS_WHITERECT},
        {"SS_BLACKFRAME", SS_BLACKFRAME},
        {"SS_GRAYFRAME", SS_GRAYFRAME},
        {"SS_WHITEFRAME", SS_WHITEFRAME},
        {"SS_SIMPLE", SS_SIMPLE},
        {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
        {"SS_OWNERDRAW", SS_OWNERDRAW},
        {"SS_BITMAP", SS_BITMAP},
        {"SS_ETCHEDHORZ", SS_ETCHEDHORZ},
        {"SS_ETCHEDVERT", SS_ETCHEDVERT},
        {"SS_ETCHEDFRAME", SS_ETCHEDFRAME},
        {"SS_NOPREFIX", SS_NOPREFIX},
        {"SS_NOTIFY", SS_NOTIFY},
        {"SS_CENTERIMAGE", SS_CENTERIMAGE},
        {"SS_SUNKEN", SS_SUNKEN},
        {"BS_PUSHBUTTON", BS_PUSHBUTTON},
        {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
        {"BS_CHECKBOX", BS_CHECKBOX},
        {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
        {"BS_RADIOBUTTON", BS_RADIOBUTTON},
        {"BS_3STATE", BS_3STATE},
        {"BS_AUTO3STATE", BS_AUTO3STATE},
        {"BS_GROUPBOX", BS_GROUPBOX},
        {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
        {"BS_OWNERDRAW", BS_OWNERDRAW},
        {"BS_LEFTTEXT", BS_LEFTTEXT},
        {"BS_MULTILINE", BS_MULTILINE},
        {"BS_NOTIFY", BS_NOTIFY},
        {"ES_LEFT", ES_LEFT},
        {"ES_CENTER", ES_CENTER},
        {"ES_RIGHT", ES_RIGHT},
        {"ES_MULTILINE", ES_MULTILINE},
        {"ES_UPPERCASE", ES_UPPERCASE},
        {"ES_LOWERCASE", ES_LOWERCASE},
        {"ES_PASSWORD", ES_PASSWORD},
        {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
        {"ES_NOHIDESEL", ES_NOHIDESEL},
        {"ES_READONLY", ES_READONLY},
        {"ES_WANTRETURN", ES_WANTRETURN},
        {"ES_NUMBER", ES_NUMBER},
        {"LBS_NOTIFY", LBS_NOTIFY},
        {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
        {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE},
        {"LBS_HASSTRINGS", LBS_HASSTRINGS},
        {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
        {"LBS_WANTKEYBOARDINPUT", LBS_WANTKEYBOARDINPUT},
        {"CBS_SIMPLE", CBS_SIMPLE},
        {"CBS_DROPDOWN", CBS_DROPDOWN},
        {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
        {"CBS_SORT", CBS_SORT},
        {"DS_3DLOOK", DS_3DLOOK},
        {"DS_SETFONT", DS_SETFONT},
        {"DS_MODALFRAME", DS_MODALFRAME},
        {"DS_CONTROL", DS_CONTROL},
        {"DS_CENTER", DS_CENTER},
    };
    return names;
}

std::string UpperTemplateName(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Commas count as blanks, so "10, 20" and "10 20" give the same two words. out is emptied first: a
// blank line or a bare comment succeeds with no tokens, which the callers use to skip it. An
// unclosed quote fails, and out then keeps the tokens read before it.
bool TokenizeScriptLine(const std::string& line, std::vector<ScriptToken>* out, std::string* error) {
    out->clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++i;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else if (c == '|') {
            out->push_back({ScriptToken::Pipe, "|"});
            ++i;
        } else if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // An escape takes the next character with it, so an escaped quote doesn't end the
                // text. "n" and "t" become a line feed and a tab; another character stands for
                // itself.
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    text += d;
                }
            }
            if (!closed) {
                if (error) *error = "unterminated text";
                return false;
            }
            out->push_back({ScriptToken::Text, text});
        } else {
            size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '|' &&
                   line[i] != '"' && line[i] != ',') {
                ++i;
            }
            out->push_back({ScriptToken::Word, line.substr(start, i - start)});
        }
    }
    return true;
}

// Accepts a whole word only, decimal or with 0x, after an optional minus: -12 or 0x1F. One stray
// character makes it fail, which is how ParseScriptFlags tells numbers from style names. *out is
// written only on success.
bool ParseScriptNumber(const std::string& word, long long* out) {
    if (word.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (word[0] == '-') {
        negative = true;
        i = 1;
    }
    int base = 10;
    if (word.size() > i + 1 && word[i] == '0' && (word[i + 1] == 'x' || word[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Rejects a lone "-" or "0x" and caps the digits at 12, leading zeros included. Twelve hex
    // digits stay below 2 to the 48th, so v can't overflow.
    if (i >= word.size() || word.size() - i > 12) return false;
    long long v = 0;
    for (; i < word.size(); ++i) {
        int d = std::isdigit(static_cast<unsigned char>(word[i])) ? word[i] - '0'
                : (base == 16 && std::isxdigit(static_cast<unsigned char>(word[i])))
                    ? std::toupper(static_cast<unsigned char>(word[i])) - 'A' + 10
                    : -1;
        if (d < 0) return false;
        v = v * base + d;
    }
    *out = negative ? -v : v;
    return true;
}

// Starts from base and reads flags joined by pipes until a token doesn't continue the list. With
// base WS_CHILD | WS_VISIBLE, the tokens "NOT WS_VISIBLE | WS_TABSTOP 10 20 60 14" give WS_CHILD |
// WS_TABSTOP and leave *at on the 10. At least one flag is required, and *out is written only on
// success.
bool ParseScriptFlags(const std::vector<ScriptToken>& tokens, size_t* at, DWORD base, DWORD* out, std::string* error) {
    DWORD value = base;
    bool expectFlag = true;
    bool any = false;
    while (*at < tokens.size()) {
        const ScriptToken& t = tokens[*at];
        if (t.kind == ScriptToken::Pipe) {
            if (expectFlag) break;
            expectFlag = true;
            ++*at;
            continue;
        }
        // A word with no pipe before it belongs to the caller. This keeps the coordinates after
        // the last flag from being read as numeric flags.
        if (!expectFlag || t.kind != ScriptToken::Word) break;
        bool negate = false;
        std::string word = t.value;
        if (UpperTemplateName(word) == "NOT" && *at + 1 < tokens.size()) {
            negate = true;
            ++*at;
            word = tokens[*at].value;
        }
        long long number;
        DWORD flag;
        if (ParseScriptNumber(word, &number)) {
            flag = static_cast<DWORD>(number);
        } else {
            auto it = StyleNames().find(UpperTemplateName(word));
            if (it == StyleNames().end()) {
                // Once a flag has been read, an unknown word ends the list instead of failing; *at
                // stays on it and the caller decides what it means.
                if (any) break;
                if (error) *error = "unknown style " + word;
                return false;
            }
            flag = it->second;
        }
        value = negate ? (value & ~flag) : (value | flag);
        any = true;
        expectFlag = false;
        ++*at;
    }
    if (!any) {
        if (error) *error = "style flags expected";
        return false;
    }
    *out = value;
    return true;
}

namespace {

// Values must fit a signed 16-bit integer, and out needs room for count of them. After a failure
// *at points at the offending token and out may be partly filled.
bool Numbers(const std::vector<ScriptToken>& t, size_t* at, int count, int* out, std::string* error) {
    for (int i = 0; i < count; ++i, ++*at) {
        long long v;
        if (*at >= t.size() || t[*at].kind != ScriptToken::Word || !ParseScriptNumber(t[*at].value, &v) || v < -32768 ||
            v > 32767) {
            if (error) *error = "coordinate expected";
            return false;
        }
        out[i] = static_cast<int>(v);
    }
    return true;
}

}  // namespace

// *index must point at the DIALOG line. On success it ends one past END, so reading can go on from
// there; on failure it stays where reading stopped, which ParseDialogTemplate turns into the
// reported line number. *out is written only at END, but *name is set as soon as the header is
// split.
bool ParseDialogBlock(const std::vector<std::string>& lines, size_t* index, DialogTemplate* out, std::string* name,
                      std::string* error) {
    std::vector<ScriptToken> t;
    if (*index >= lines.size() || !TokenizeScriptLine(lines[*index], &t, error)) return false;
    if (t.size() < 6 || UpperTemplateName(t[0].value) != "DIALOG") {
        if (error) *error = "DIALOG name x y cx cy expected";
        return false;
    }
    long long id;
    // A numeric name becomes "#" and its decimal value, so 101 and 0x65 both give "#101". Other
    // names are upper-cased, which makes their case irrelevant.
    if (t[1].kind == ScriptToken::Word && ParseScriptNumber(t[1].value, &id))
        *name = "#" + std::to_string(id);
    else
        *name = UpperTemplateName(t[1].value);
    size_t at = 2;
    int box[4];
    if (!Numbers(t, &at, 4, box, error)) return false;
    DialogTemplate d;
    d.x = box[0];
    d.y = box[1];
    d.cx = box[2];
    d.cy = box[3];
    // These defaults last only while no STYLE option follows: STYLE starts from 0 and replaces the
    // whole value.
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    if (at < t.size() && t[at].kind == ScriptToken::Text) d.caption = t[at++].value;
    while (at < t.size()) {
        std::string key = UpperTemplateName(t[at++].value);
        if (key == "STYLE") {
            if (!ParseScriptFlags(t, &at, 0, &d.style, error)) return false;
        } else if (key == "EXSTYLE") {
            if (!ParseScriptFlags(t, &at, 0, &d.exStyle, error)) return false;
        } else if (key == "CLASS" && at < t.size()) {
            d.className = t[at++].value;
        } else if (key == "FONT" && at + 1 < t.size()) {
            long long points;
            if (!ParseScriptNumber(t[at].value, &points) || points <= 0 || points > 72) {
                if (error) *error = "font size expected";
                return false;
            }
            d.pointSize = static_cast<int>(points);
            d.faceName = t[at + 1].value;
            at += 2;
        } else {
            // CLASS without a value and FONT without both a size and a face end here too, because
            // their branches first test for enough tokens.
            if (error) *error = "unknown dialog option " + key;
            return false;
        }
    }
    for (++*index; *index < lines.size(); ++*index) {
        if (!TokenizeScriptLine(lines[*index], &t, error)) return false;
        if (t.empty()) continue;
        std::string key = UpperTemplateName(t[0].value);
        if (key == "END") {
            ++*index;
            *out = d;
            return true;
        }
        // CONTROL "text" id "CLASS" flags x y cx cy [EXSTYLE flags]
        if (key != "CONTROL" || t.size() < 9 || t[1].kind != ScriptToken::Text || t[3].kind != ScriptToken::Text) {
            if (error) *error = "CONTROL \"text\" id \"CLASS\" style x y cx cy expected";
            return false;
        }
        DialogItemTemplate item;
        item.text = t[1].value;
        long long itemId;
        if (!ParseScriptNumber(t[2].value, &itemId)) {
            if (error) *error = "control id expected";
            return false;
        }
        item.id = static_cast<int>(itemId);
        item.className = t[3].value;
        at = 4;
        if (!ParseScriptFlags(t, &at, WS_CHILD | WS_VISIBLE, &item.style, error)) return false;
        int r[4];
        if (!Numbers(t, &at, 4, r, error)) return false;
        item.x = r[0];
        item.y = r[1];
        item.cx = r[2];
        item.cy = r[3];
        if (at < t.size() && UpperTemplateName(t[at].value) == "EXSTYLE") {
            ++at;
            if (!ParseScriptFlags(t, &at, 0, &item.exStyle, error)) return false;
        }
        // Leftover tokens are an error, so a misspelt EXSTYLE is reported instead of being
        // ignored.
        if (at != t.size()) {
            if (error) *error = "unexpected text after the control";
            return false;
        }
        d.items.push_back(item);
    }
    if (error) *error = "END missing";
    return false;
}

}  // namespace winsys

// out and error may both be null. On failure *out isn't touched, and the reason follows a line
// number counted from 1.
bool ParseDialogTemplate(const std::string& text, DialogTemplate* out, std::string* error) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The comparison is <= so that the piece after the last line feed counts as a line: "a\n"
    // gives "a" and an empty line. After that piece start exceeds the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    size_t index = 0;
    // Scratch tokens for skipping blank and comment lines ahead of the block. A line that can't be
    // tokenized also stops the skipping; its message is dropped there because ParseDialogBlock
    // reads the line again and reports it.
    std::vector<winsys::ScriptToken> t;
    while (index < lines.size() && winsys::TokenizeScriptLine(lines[index], &t, nullptr) && t.empty()) ++index;
    std::string name;
    DialogTemplate d;
    std::string why;
    if (!winsys::ParseDialogBlock(lines, &index, &d, &name, &why)) {
        if (error) *error = "line " + std::to_string(index + 1) + ": " + why;
        return false;
    }
    if (out) *out = d;
    return true;
}
