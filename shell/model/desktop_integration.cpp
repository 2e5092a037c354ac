/*
 * Builds the texts of a desktop entry and a MIME package and writes them, with the icon, under the
 * user's data folder. InstallDesktopIntegration compares each file with what it should hold and
 * writes just the differing ones, so a start with nothing changed writes no file and runs no tool.
 * A file that cannot be written is left out of the answer and its database is not refreshed.
 */
#include "shell/model/desktop_integration.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/process.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntryName = "mox.desktop";
constexpr const char* kMimePackageName = "mox-plan.xml";
constexpr const char* kIconName = "mox.png";

// One argument of an Exec line: in double quotes, with the characters the
// desktop entry rules reserve inside quotes escaped by a backslash, and each
// backslash of that again for the string escapes of the file.
std::string ExecArgument(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\') {
            quoted += "\\\\\\\\";
            continue;
        }
        if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
        // A lone % would start a field code such as the %f that DesktopEntryText appends, so 50%
        // is written as 50%%.
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// Texts of a desktop entry hold no line breaks.
std::string OneLine(std::string text) {
    // A line break in a name would end its value and turn the rest into a line of its own.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the file when its contents differ; true when it was written.
bool WriteWhenDifferent(const fs::path& path, const std::string& contents) {
    std::error_code error;
    // The error code keeps a missing or unreachable file from throwing; it then counts as
    // different.
    if (fs::is_regular_file(path, error) && ReadFile(path) == contents) return false;
    fs::create_directories(path.parent_path(), error);
    // The new contents go to a neighbouring file first and replace the old one by a rename, so a
    // write that fails leaves the existing file as it was.
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents;
        if (!out.flush()) return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

}  // namespace

std::string UserDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative path is passed over, as the base directory rules want, and $HOME is tried next.
    if (data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return {};
}

std::string DesktopEntryText(const std::string& productName, const std::string& programPath,
                             const std::string& iconPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           OneLine(productName) +
           "\n"
           "Comment=Personal financial planner\n"
           "Exec=" +
           ExecArgument(programPath) +
           " %f\n"
           "Icon=" +
           OneLine(iconPath) +
           "\n"
           "Terminal=false\n"
           "Categories=Office;Finance;\n"
           "MimeType=" +
           kPlanMimeType + ";\n";
}

std::string MimePackageText() {
    // The header block starts with its marker and length; the header's magic
    // number follows its format, schema and version at offset 10.
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kPlanMimeType +
           "\">\n"
           "    <comment>Financial plan</comment>\n"
           "    <magic priority=\"60\">\n"
           "      <match type=\"little32\" value=\"0x2403fc59\" offset=\"10\"/>\n"
           "    </magic>\n"
           "    <glob pattern=\"*.bvp\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::vector<std::string> InstallDesktopIntegration(const std::string& dataFolder, const std::string& productName,
                                                   const std::string& programPath,
                                                   const std::vector<unsigned char>& iconPng) {
    std::vector<std::string> written;
    if (dataFolder.empty()) return written;
    const fs::path root(dataFolder);
    const fs::path icon = root / "icons" / "hicolor" / "32x32" / "apps" / kIconName;
    const fs::path mime = root / "mime" / "packages" / kMimePackageName;
    const fs::path entry = root / "applications" / kEntryName;
    // An empty icon is skipped and the other files are still written.
    if (!iconPng.empty() && WriteWhenDifferent(icon, std::string(iconPng.begin(), iconPng.end())))
        written.push_back(icon.string());
    if (WriteWhenDifferent(mime, MimePackageText())) {
        written.push_back(mime.string());
        RunProgram({"update-mime-database", (root / "mime").string()});
    }
    // The entry holds the program's path, so moving the program makes the text differ and gets the
    // entry rewritten.
    if (WriteWhenDifferent(entry, DesktopEntryText(productName, programPath, icon.string()))) {
        written.push_back(entry.string());
        // The tool's outcome is not looked at: the entry counts as written either way.
        RunProgram({"update-desktop-database", (root / "applications").string()});
    }
    return written;
}
