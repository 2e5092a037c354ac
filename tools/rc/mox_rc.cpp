// Resource compiler: embeds a resource script and the files it names into a
// C++ source with one function that returns the module made from them. The
// script is read again by the window layer when the module is first asked
// for; here only the file names are picked out, checked and embedded.
// With --lines the source instead hands out the script and its files
// (<FunctionName>Script() and <FunctionName>Files()), for a module that
// joins the lines of several scripts.
//
// usage: mox_rc <script.rc> <output.cpp> <FunctionName> [--lines]

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

bool ValidIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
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

}  // namespace

int main(int argc, char** argv) {
    const bool lines = argc == 5 && std::string(argv[4]) == "--lines";
    if (argc != 4 && !lines) {
        std::fprintf(stderr, "usage: mox_rc <script.rc> <output.cpp> <FunctionName> [--lines]\n");
        return 2;
    }
    const std::string scriptPath = argv[1];
    const std::string outputPath = argv[2];
    const std::string function = argv[3];
    if (!ValidIdentifier(function)) {
        std::fprintf(stderr, "mox_rc: %s is not a function name\n", function.c_str());
        return 2;
    }
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mox_rc: cannot read %s\n", scriptPath.c_str());
        return 1;
    }
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string folder = scriptPath.substr(0, scriptPath.find_last_of('/') + 1);

    std::vector<std::pair<std::string, std::string>> files;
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
            return 1;
        }
        std::ifstream f(folder + name, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "%s:%d: missing file %s\n", scriptPath.c_str(), number, name.c_str());
            return 1;
        }
        files.emplace_back(name, std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()));
    }

    std::ostringstream out;
    out << "// Made by tools/rc from " << scriptPath.substr(scriptPath.find_last_of('/') + 1)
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
    if (lines) {
        out << "const std::string& " << function << "Script() {\n"
            << "    static const std::string script(reinterpret_cast<const char*>(kScript), " << script.size()
            << ");\n    return script;\n}\n\n"
            << "const std::vector<EmbeddedFile>& " << function << "Files() {\n"
            << "    static const std::vector<EmbeddedFile> files = {\n";
        WriteFileEntries(out, files, "        ");
        out << "    };\n    return files;\n}\n";
    } else {
        WriteModuleFunction(out, function, script, files);
    }

    std::ofstream o(outputPath, std::ios::binary);
    o << out.str();
    if (!o) {
        std::fprintf(stderr, "mox_rc: cannot write %s\n", outputPath.c_str());
        return 1;
    }
    return 0;
}
