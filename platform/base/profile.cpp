#include "platform/base/profile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/file.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Names compare with ASCII case folding only: the files' names are ASCII,
// and folding other letters would depend on the locale.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// One line of the file as it stands: what was read is written back unchanged
// unless the line itself is edited.
struct Line {
    std::string text;    // without the line ending
    std::string ending;  // "\r\n", "\n", or "" for a last line without one

    // "[name]": the name, else nullopt. Text after the closing bracket is ignored.
    std::optional<std::string> SectionName() const {
        const std::string trimmed = Trim(text);
        const size_t close = trimmed.rfind(']');
        if (trimmed.empty() || trimmed[0] != '[' || close == std::string::npos) return std::nullopt;
        return Trim(std::string_view(trimmed).substr(1, close - 1));
    }
    // "key=value" (not a comment, not a section): the trimmed key, else nullopt.
    std::optional<std::string> Key() const {
        const std::string trimmed = Trim(text);
        const size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[' || equals == std::string::npos) {
            return std::nullopt;
        }
        return Trim(std::string_view(trimmed).substr(0, equals));
    }
    std::string Value() const { return Trim(std::string_view(text).substr(text.find('=') + 1)); }
};

struct Profile {
    bool hasBom = false;
    std::vector<Line> lines;

    // The first section of this name: its header line and the line after its last.
    std::optional<std::pair<size_t, size_t>> FindSection(const std::string& section) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto name = lines[i].SectionName();
            if (!name || !SameName(*name, section)) continue;
            size_t end = i + 1;
            while (end < lines.size() && !lines[end].SectionName()) ++end;
            return std::make_pair(i, end);
        }
        return std::nullopt;
    }
    std::optional<size_t> FindKey(const std::string& section, const std::string& key) const {
        const auto range = FindSection(section);
        if (!range) return std::nullopt;
        for (size_t i = range->first + 1; i < range->second; ++i) {
            const auto name = lines[i].Key();
            if (name && SameName(*name, key)) return i;
        }
        return std::nullopt;
    }
    // The ending new lines get: the file's own (its first line's), else "\n".
    std::string NewLine() const {
        return !lines.empty() && lines[0].ending == "\r\n" ? "\r\n" : "\n";
    }
};

// The file's lines; an empty profile when it does not exist, nullopt when it
// exists but cannot be read.
std::optional<Profile> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) return std::nullopt;
        return Profile{};
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    std::string text = std::move(contents).str();

    Profile profile;
    size_t pos = 0;
    if (text.compare(0, 3, kBom) == 0) {
        profile.hasBom = true;
        pos = 3;
    }
    std::string_view rest = std::string_view(text).substr(pos);
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        std::string_view content = rest.substr(0, newline);
        std::string_view ending;
        if (newline == std::string_view::npos) {
            rest = {};
        } else {
            ending = "\n";
            rest.remove_prefix(newline + 1);
            if (!content.empty() && content.back() == '\r') {
                content.remove_suffix(1);
                ending = "\r\n";
            }
        }
        profile.lines.push_back(Line{std::string(content), std::string(ending)});
    }
    return profile;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// Writes the whole file through a temporary file beside it that replaces the
// old one in one step, so a failure at any point leaves the old file whole.
bool Save(const std::string& path, const Profile& profile) {
    std::string bytes = profile.hasBom ? kBom : "";
    for (const Line& line : profile.lines) bytes += line.text + line.ending;

    // A link stays a link: the file it names is the one replaced.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat info {};
    const bool existed = ::stat(target.c_str(), &info) == 0;
    // Replacing the file would get round its read-only mark.
    if (existed && CFile::IsReadOnly(target)) return false;

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    mode_t mode = info.st_mode & 07777;
    if (!existed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// A name or value that would change the file's structure (a line break, or
// the characters that end a key or a section name) cannot be written.
bool IsWritable(const std::string& section, const std::string& key, const std::string& value) {
    const auto hasBreak = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (hasBreak(section) || hasBreak(key) || hasBreak(value)) return false;
    if (section.find(']') != std::string::npos) return false;
    const std::string trimmedKey = Trim(key);
    return !trimmedKey.empty() && trimmedKey.find('=') == std::string::npos && trimmedKey[0] != ';' &&
           trimmedKey[0] != '[';
}

std::optional<std::string> FindValue(const std::string& section, const std::string& key, const std::string& path) {
    const auto profile = Load(path);
    if (!profile) return std::nullopt;
    const auto line = profile->FindKey(section, key);
    if (!line) return std::nullopt;
    std::string value = profile->lines[*line].Value();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    size_t bufferLength) {
    std::string value = FindValue(section, key, path).value_or(defaultValue);
    if (bufferLength > 0 && value.size() > bufferLength - 1) {
        // Cut at a character boundary: half a UTF-8 character is no text.
        size_t cut = bufferLength - 1;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    return value;
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& path) {
    const auto value = FindValue(section, key, path);
    // An empty value counts as missing: callers cannot tell the two apart.
    if (!value || value->empty()) return defaultValue;
    size_t pos = 0;
    bool negative = false;
    if ((*value)[0] == '-' || (*value)[0] == '+') {
        negative = (*value)[0] == '-';
        ++pos;
    }
    long long number = 0;
    for (; pos < value->size() && (*value)[pos] >= '0' && (*value)[pos] <= '9'; ++pos) {
        number = number * 10 + ((*value)[pos] - '0');
        if (number > static_cast<long long>(INT_MAX) + 1) number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-number);
    return static_cast<int>(std::min<long long>(number, INT_MAX));
}

std::vector<std::string> GetPrivateProfileSection(const std::string& section, const std::string& path) {
    std::vector<std::string> entries;
    const auto profile = Load(path);
    if (!profile) return entries;
    const auto range = profile->FindSection(section);
    if (!range) return entries;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        const Line& line = profile->lines[i];
        if (const auto key = line.Key()) entries.push_back(*key + "=" + line.Value());
    }
    return entries;
}

std::vector<std::string> GetPrivateProfileKeys(const std::string& section, const std::string& path) {
    std::vector<std::string> keys;
    const auto profile = Load(path);
    if (!profile) return keys;
    const auto range = profile->FindSection(section);
    if (!range) return keys;
    for (size_t i = range->first + 1; i < range->second; ++i) {
        if (const auto key = profile->lines[i].Key()) keys.push_back(*key);
    }
    return keys;
}

bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path) {
    if (!IsWritable(section, key, value)) return false;
    auto profile = Load(path);
    if (!profile) return false;
    const std::string newLine = profile->NewLine();

    if (const auto line = profile->FindKey(section, key)) {
        Line& found = profile->lines[*line];
        found.text = *found.Key() + "=" + value;
        return Save(path, *profile);
    }
    const Line entry{Trim(key) + "=" + value, newLine};
    if (const auto range = profile->FindSection(section)) {
        // After the section's last non-blank line, before the blank lines
        // that separate it from the next section.
        size_t at = range->second;
        while (at > range->first + 1 && Trim(profile->lines[at - 1].text).empty()) --at;
        if (profile->lines[at - 1].ending.empty()) profile->lines[at - 1].ending = newLine;
        profile->lines.insert(profile->lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    } else {
        if (!profile->lines.empty() && profile->lines.back().ending.empty()) profile->lines.back().ending = newLine;
        profile->lines.push_back(Line{"[" + section + "]", newLine});
        profile->lines.push_back(entry);
    }
    return Save(path, *profile);
}

bool DeletePrivateProfileKey(const std::string& section, const std::string& key, const std::string& path) {
    auto profile = Load(path);
    if (!profile) return false;
    const auto line = profile->FindKey(section, key);
    if (!line) return true;
    profile->lines.erase(profile->lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return Save(path, *profile);
}

bool DeletePrivateProfileSection(const std::string& section, const std::string& path) {
    auto profile = Load(path);
    if (!profile) return false;
    const auto range = profile->FindSection(section);
    if (!range) return true;
    profile->lines.erase(profile->lines.begin() + static_cast<std::ptrdiff_t>(range->first),
                         profile->lines.begin() + static_cast<std::ptrdiff_t>(range->second));
    return Save(path, *profile);
}
