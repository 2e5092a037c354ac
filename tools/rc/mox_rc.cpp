// Resource compiler: embeds a resource script and the files it names into a
// C++ source with one function that returns the module made from them. The
// script is read again by the window layer when the module is first asked
// for; here only the file names are picked out, checked and embedded, and
// the names the script gives its dialog and control ids taken out of it
// (script_ids.h).
// With --lines the source instead hands out the script and its files
// (<FunctionName>Script() and <FunctionName>Files()), for a module that
// joins the lines of several scripts. With --ids it writes the header of
// those names too, only when its text changes, so that a change to a
// dialog's layout rebuilds none of the files that include it.
//
// usage: mox_rc <script.rc> <output.cpp> <FunctionName> [--lines] [--ids <header.h>]

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/rc/script_ids.h"

namespace {

// The quoted texts of a line, in order; "//" outside quotes ends the line.
std::vector<std::string> QuotedTexts(const std::string& line, std::string* firstWord) {
    std::vector<std::string> texts;
    firstWord->clear();
    size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && std::isalpha(static_cast<unsigned char>(line[i]))) {
        *firstWord += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
        ++i;
    }
    for (; i < line.size(); ++i) {
        if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
        if (line[i] != '"') continue;
        std::string text;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            text += line[i];
        }
        texts.push_back(text);
    }
    return texts;
}

bool SafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part == "..") return false;
    }
    return true;
}

void WriteBytes(std::ostream& out, const std::string& bytes) {
    out << "{";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 20 == 0) out << "\n   ";
        out << ' ' << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ',';
    }
    if (bytes.empty()) out << "0";
    out << "\n}";
}

std::string CppString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The initialisers of the embedded files' table, one line each.
void WriteFileEntries(std::ostream& out, const std::vector<std::pair<std::string, std::string>>& files,
                      const char* indent) {
    for (size_t i = 0; i < files.size(); ++i)
        out << indent << "{" << CppString(files[i].first) << ", kFile" << i << ", " << files[i].second.size() << "},\n";
}

// The function that makes the module from the embedded script and files.
void WriteModuleFunction(std::ostream& out, const std::string& function, const std::string& script,
                         const std::vector<std::pair<std::string, std::string>>& files) {
    out << "HINSTANCE " << function << "() {\n"
        << "    static const HINSTANCE module = [] {\n"
        << "        const std::vector<EmbeddedFile> files = {\n";
    WriteFileEntries(out, files, "            ");
    out << "        };\n"
        << "        std::string error;\n"
        << "        HINSTANCE made = CreateResourceModule(" << CppString(function)
        << ", std::string(reinterpret_cast<const char*>(kScript), " << script.size() << "), files, &error);\n"
        << "        if (!made) std::fprintf(stderr, \"resources: %s\\n\", error.c_str());\n"
        << "        return made;\n"
        << "    }();\n"
        << "    return module;\n}\n";
}

std::string ReadFile(const std::string& path, bool* ok) {
    std::ifstream in(path, std::ios::binary);
    *ok = static_cast<bool>(in);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes `text` unless the file already holds it, so that its time stays.
bool WriteIfChanged(const std::string& path, const std::string& text) {
    bool exists = false;
    if (ReadFile(path, &exists) == text && exists) return true;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream o(path, std::ios::binary);
    o << text;
    return static_cast<bool>(o);
}

struct Options {
    std::string scriptPath;
    std::string outputPath;
    std::string function;
    bool lines = false;
    std::string idsPath;  // empty: the script names no ids
};

bool ParseOptions(int argc, char** argv, Options* o) {
    if (argc < 4) return false;
    o->scriptPath = argv[1];
    o->outputPath = argv[2];
    o->function = argv[3];
    for (int i = 4; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lines") {
            o->lines = true;
        } else if (arg == "--ids" && i + 1 < argc) {
            o->idsPath = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// The files the ICON, BITMAP, CURSOR and DATA lines name, read from the
// script's folder; false with the message printed.
bool ReadNamedFiles(const std::string& scriptPath, const std::string& script,
                    std::vector<std::pair<std::string, std::string>>* files) {
    const std::string folder = scriptPath.substr(0, scriptPath.find_last_of('/') + 1);
    std::stringstream scriptLines(script);
    std::string line;
    int number = 0;
    while (std::getline(scriptLines, line)) {
        ++number;
        std::string word;
        std::vector<std::string> texts = QuotedTexts(line, &word);
        // The file is the last text of ICON, BITMAP, CURSOR and DATA lines.
        if ((word != "ICON" && word != "BITMAP" && word != "CURSOR" && word != "DATA") || texts.empty()) continue;
        const std::string& name = texts.back();
        if (!SafeName(name)) {
            std::fprintf(stderr, "%s:%d: file outside the script's folder: %s\n", scriptPath.c_str(), number,
                         name.c_str());
            return false;
        }
        bool ok = false;
        std::string bytes = ReadFile(folder + name, &ok);
        if (!ok) {
            std::fprintf(stderr, "%s:%d: missing file %s\n", scriptPath.c_str(), number, name.c_str());
            return false;
        }
        files->emplace_back(name, std::move(bytes));
    }
    return true;
}

// The source embedding the script and its files.
std::string SourceText(const Options& o, const std::string& script,
                       const std::vector<std::pair<std::string, std::string>>& files) {
    std::ostringstream out;
    out << "// Made by tools/rc from " << o.scriptPath.substr(o.scriptPath.find_last_of('/') + 1)
        << "; edit the script, not this file.\n\n"
        << "#include <cstdio>\n#include <string>\n#include <vector>\n\n#include "
           "\"platform/win/resources.h\"\n\nnamespace {\n\n"
        << "const unsigned char kScript[] = ";
    WriteBytes(out, script);
    out << ";\n";
    for (size_t i = 0; i < files.size(); ++i) {
        out << "const unsigned char kFile" << i << "[] = ";
        WriteBytes(out, files[i].second);
        out << ";\n";
    }
    out << "\n}  // namespace\n\n";
    if (o.lines) {
        out << "const std::string& " << o.function << "Script() {\n"
            << "    static const std::string script(reinterpret_cast<const char*>(kScript), " << script.size()
            << ");\n    return script;\n}\n\n"
            << "const std::vector<EmbeddedFile>& " << o.function << "Files() {\n"
            << "    static const std::vector<EmbeddedFile> files = {\n";
        WriteFileEntries(out, files, "        ");
        out << "    };\n    return files;\n}\n";
    } else {
        WriteModuleFunction(out, o.function, script, files);
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, &o)) {
        std::fprintf(stderr, "usage: mox_rc <script.rc> <output.cpp> <FunctionName> [--lines] [--ids <header.h>]\n");
        return 2;
    }
    if (!rc::IsIdentifier(o.function)) {
        std::fprintf(stderr, "mox_rc: %s is not a function name\n", o.function.c_str());
        return 2;
    }
    bool ok = false;
    const std::string script = ReadFile(o.scriptPath, &ok);
    if (!ok) {
        std::fprintf(stderr, "mox_rc: cannot read %s\n", o.scriptPath.c_str());
        return 1;
    }
    rc::ScriptIds ids;
    std::string error;
    if (!rc::ExtractScriptIds(script, &ids, &error)) {
        std::fprintf(stderr, "%s: %s\n", o.scriptPath.c_str(), error.c_str());
        return 1;
    }
    if (o.idsPath.empty() && !ids.scopes.empty()) {
        std::fprintf(stderr, "%s: the script names ids but no header was asked for them (--ids)\n",
                     o.scriptPath.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> files;
    if (!ReadNamedFiles(o.scriptPath, script, &files)) return 1;
    const std::string scriptName = o.scriptPath.substr(o.scriptPath.find_last_of('/') + 1);
    if (!WriteIfChanged(o.outputPath, SourceText(o, ids.script, files)) ||
        (!o.idsPath.empty() && !WriteIfChanged(o.idsPath, rc::IdsHeaderText(ids.scopes, scriptName)))) {
        std::fprintf(stderr, "mox_rc: cannot write the output of %s\n", o.scriptPath.c_str());
        return 1;
    }
    return 0;
}
