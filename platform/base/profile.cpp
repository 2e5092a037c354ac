#include "platform/base/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "platform/base/file.h"

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimView(std::string_view text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare with ASCII case folding only: the files' names are ASCII,
// and folding other letters would depend on the locale.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    }
    return true;
}

// A hash of a name that names equal under SameName share (FNV-1a of the
// folded characters).
uint32_t NameHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(FoldCase(c))) * 16777619u;
    return hash;
}

// The syntax of one line (without its ending), which readers and writers share.
// "[name]": the name, else nullopt. Text after the closing bracket is ignored.
std::optional<std::string_view> SectionNameOf(std::string_view line) {
    const std::string_view trimmed = TrimView(line);
    if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
    const size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimView(trimmed.substr(1, close - 1));
}
// "key=value" (not a comment, not a section): the trimmed key, else nullopt.
std::optional<std::string_view> KeyOf(std::string_view line) {
    const std::string_view trimmed = TrimView(line);
    const size_t equals = trimmed.find('=');
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '[' || equals == std::string_view::npos) {
        return std::nullopt;
    }
    return TrimView(trimmed.substr(0, equals));
}
// The trimmed text after the first "=" of a key's line.
std::string_view ValueOf(std::string_view line) { return TrimView(line.substr(line.find('=') + 1)); }

// The file's bytes: empty when it does not exist, nullopt when it exists but
// cannot be read. *read gets the state of the file read (zeros when none was).
std::optional<std::string> ReadFileText(const std::string& path, struct stat* read = nullptr) {
    struct stat info {};
    if (read != nullptr) *read = info;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (::stat(path.c_str(), &info) == 0) return std::nullopt;
        return std::string();
    }
    // Read straight into the text, sized to the file (one more byte to meet
    // its end without growing), so that a read costs one allocation.
    const bool known = ::fstat(fd, &info) == 0;
    const bool sized = known && info.st_size > 0;
    std::string text(sized ? static_cast<size_t>(info.st_size) + 1 : 4096, '\0');
    size_t size = 0;
    bool failed = false;
    for (;;) {
        if (size == text.size()) text.resize(text.size() * 2);
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        size += static_cast<size_t>(got);
    }
    ::close(fd);
    if (failed) return std::nullopt;
    if (read != nullptr && known) *read = info;
    text.resize(size);
    return text;
}

bool HasBom(std::string_view text) { return text.substr(0, 3) == kBom; }

// Calls each(content, ending) for every line of text (after any byte-order
// mark), the ending being "\r\n", "\n", or "" for a last line without one.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
    std::string_view rest = HasBom(text) ? text.substr(3) : text;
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
        each(content, ending);
    }
}

// One line of the file as it stands: what was read is written back unchanged
// unless the line itself is edited.
struct Line {
    std::string text;    // without the line ending
    std::string ending;  // "\r\n", "\n", or "" for a last line without one

    std::optional<std::string_view> SectionName() const { return SectionNameOf(text); }
    std::optional<std::string_view> Key() const { return KeyOf(text); }
};

// The whole file as lines, for the writers.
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
    std::string NewLine() const { return !lines.empty() && lines[0].ending == "\r\n" ? "\r\n" : "\n"; }
};

// The file's lines; an empty profile when it does not exist, nullopt when it
// exists but cannot be read.
std::optional<Profile> Load(const std::string& path) {
    const std::optional<std::string> text = ReadFileText(path);
    if (!text) return std::nullopt;
    Profile profile;
    profile.hasBom = HasBom(*text);
    ForEachLine(*text, [&](std::string_view content, std::string_view ending) {
        profile.lines.push_back(Line{std::string(content), std::string(ending)});
    });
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

// Forgets the parsed file kept for the path (defined with the parsed files below).
void DropParsed(const std::string& path);

// Writes the whole file through a temporary file beside it that replaces the
// old one in one step, so a failure at any point leaves the old file whole.
bool Save(const std::string& path, const Profile& profile) {
    DropParsed(path);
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

}  // namespace

// The file's sections and their keys in file order, found once. Look-ups
// take the first section of a name and its first key of a name, as the
// writers do: later duplicates are never seen. The views point into the
// text, which the index owns and never changes. Each name carries its hash,
// so that a look-up compares the names of those alone whose hash is the
// one sought: a loader reads a hundred keys of one section by name.
struct CProfileSnapshot::Index {
    struct Entry {
        std::string_view key;
        std::string_view value;  // trimmed, quotes kept
        uint32_t keyHash = 0;
    };
    struct Section {
        std::string_view name;
        uint32_t nameHash = 0;
        size_t first = 0;  // its entries: first .. last - 1
        size_t last = 0;

        std::span<const Entry> Entries(const std::vector<Entry>& all) const {
            return std::span<const Entry>(all).subspan(first, last - first);
        }
    };

    std::string text;
    std::vector<Entry> entries;     // every key line under a header, in file order
    std::vector<Section> sections;  // in file order

    explicit Index(std::string fileText) : text(std::move(fileText)) {
        // Room for every line, so that neither list grows while it is filled.
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        entries.reserve(lines);
        sections.reserve(lines);
        ForEachLine(text, [&](std::string_view content, std::string_view) {
            if (const auto name = SectionNameOf(content)) {
                sections.push_back({*name, NameHash(*name), entries.size(), entries.size()});
            } else if (const auto key = KeyOf(content); key && !sections.empty()) {
                // Lines before the first section belong to none.
                entries.push_back({*key, ValueOf(content), NameHash(*key)});
                sections.back().last = entries.size();
            }
        });
    }

    const Section* FindSection(std::string_view name) const {
        const uint32_t hash = NameHash(name);
        const auto found = std::find_if(sections.begin(), sections.end(),
                                        [&](const Section& s) { return s.nameHash == hash && SameName(s.name, name); });
        return found == sections.end() ? nullptr : &*found;
    }
    // The value of the key's first line in that section, without the quotes of
    // a value wholly enclosed in a pair.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const {
        const Section* found = FindSection(section);
        if (found == nullptr) return std::nullopt;
        const std::span<const Entry> keys = found->Entries(entries);
        const uint32_t hash = NameHash(key);
        const auto entry = std::find_if(keys.begin(), keys.end(),
                                        [&](const Entry& e) { return e.keyHash == hash && SameName(e.key, key); });
        if (entry == keys.end()) return std::nullopt;
        std::string_view value = entry->value;
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
};

namespace {

// The files parsed in this run, by path, so that a file read key by key, or
// by one reader after another, is read and parsed once. An entry serves only
// while the path names the file it was read from: the same file, size and
// modification time. The writers below drop the entries of what they write;
// a file changed in the last seconds is not kept, as the modification time
// moves in coarse steps and a second change within one step would go unseen.
class CParsedProfiles {
public:
    using Index = CProfileSnapshot::Index;

    std::shared_ptr<const Index> Get(const std::string& path) {
        struct stat now {};
        if (::stat(path.c_str(), &now) == 0) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = m_parsed.find(path);
            if (found != m_parsed.end() && SameFile(found->second.file, now)) return found->second.index;
        }
        struct stat read {};
        // An unreadable file indexes as an empty one: every read gives its default.
        auto index = std::make_shared<const Index>(ReadFileText(path, &read).value_or(std::string()));
        if (read.st_ino != 0 && Settled(read)) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // A handful of files a run: the bound only guards against a caller that reads thousands.
            if (m_parsed.size() >= kMaxFiles) m_parsed.clear();
            m_parsed[path] = Parsed{read, index};
        }
        return index;
    }

    void Drop(const std::string& path) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_parsed.erase(path);
    }

private:
    static constexpr size_t kMaxFiles = 32;
    static constexpr time_t kSettledSeconds = 2;

    struct Parsed {
        struct stat file;
        std::shared_ptr<const Index> index;
    };

    static bool SameFile(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
    }
    static bool Settled(const struct stat& file) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        return file.st_mtim.tv_sec + kSettledSeconds < now.tv_sec;
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, Parsed> m_parsed;
};

CParsedProfiles& ParsedProfiles() {
    static CParsedProfiles parsed;
    return parsed;
}

void DropParsed(const std::string& path) { ParsedProfiles().Drop(path); }

}  // namespace

CProfileSnapshot::CProfileSnapshot(const std::string& path) : m_index(ParsedProfiles().Get(path)) {}

CProfileSnapshot::~CProfileSnapshot() = default;

std::string CProfileSnapshot::GetString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue, size_t bufferLength) const {
    std::string value(m_index->FindValue(section, key).value_or(defaultValue));
    if (bufferLength > 0 && value.size() > bufferLength - 1) {
        // Cut at a character boundary: half a UTF-8 character is no text.
        size_t cut = bufferLength - 1;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    return value;
}

int CProfileSnapshot::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const auto value = m_index->FindValue(section, key);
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

std::vector<std::string> CProfileSnapshot::GetSection(const std::string& section) const {
    std::vector<std::string> entries;
    if (const Index::Section* found = m_index->FindSection(section)) {
        for (const Index::Entry& entry : found->Entries(m_index->entries)) {
            entries.push_back(std::string(entry.key) + "=" + std::string(entry.value));
        }
    }
    return entries;
}

std::vector<std::string> CProfileSnapshot::GetKeys(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Index::Section* found = m_index->FindSection(section)) {
        for (const Index::Entry& entry : found->Entries(m_index->entries)) keys.emplace_back(entry.key);
    }
    return keys;
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    const std::string& path, size_t bufferLength) {
    return CProfileSnapshot(path).GetString(section, key, defaultValue, bufferLength);
}

int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue,
                         const std::string& path) {
    return CProfileSnapshot(path).GetInt(section, key, defaultValue);
}

std::vector<std::string> GetPrivateProfileSection(const std::string& section, const std::string& path) {
    return CProfileSnapshot(path).GetSection(section);
}

std::vector<std::string> GetPrivateProfileKeys(const std::string& section, const std::string& path) {
    return CProfileSnapshot(path).GetKeys(section);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path) {
    if (!IsWritable(section, key, value)) return false;
    auto profile = Load(path);
    if (!profile) return false;
    const std::string newLine = profile->NewLine();

    if (const auto line = profile->FindKey(section, key)) {
        Line& found = profile->lines[*line];
        std::string text = std::string(*found.Key()) + "=" + value;
        // The file holds the line already: a save would write the same bytes
        // and wait for the disk to flush them.
        if (text == found.text) return true;
        found.text = std::move(text);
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
