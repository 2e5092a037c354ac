/*
 * Keeps registry keys and values in a profile file and hands out handles that are entries in an
 * in-memory table. A call turns its handle into a section path with Resolve, joins or checks
 * names, then goes to the profile functions with the path GetRegistryFilePath gives at that
 * moment. Creating or opening a key adds a table entry and writes nothing; the file changes when
 * RegSetValueEx stores a value. An entry records the section and access rights but not the file,
 * so changing the override path also redirects handles that are already open.
 */
#include "platform/win/registry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/base/profile.h"
#include "platform/base/user_config.h"

namespace {

// The profile key that holds a key's default (unnamed) value.
constexpr const char* kDefaultValueKey = "@";

struct RootKey {
    HKEY handle;
    const char* name;
};
const RootKey kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
};

struct OpenKey {
    bool open = false;
    std::string path;  // the section name: "ROOT\sub\key"
    REGSAM access = 0;
};

// Handles of opened keys are their slot number + 1; slots are reused.
std::vector<OpenKey>& OpenKeys() {
    static std::vector<OpenKey> keys;
    return keys;
}

std::string g_filePathOverride;

// The key a handle names, or null for a handle that is not open.
const OpenKey* Resolve(HKEY key, OpenKey* rootOut) {
    // Roots have no slot, so their entry is built in the caller's rootOut and the result points
    // there. For other keys it points into the table, and is good only until the table grows.
    for (const RootKey& root : kRoots) {
        if (key == root.handle) {
            *rootOut = OpenKey{true, root.name, KEY_ALL_ACCESS};
            return rootOut;
        }
    }
    const auto slot = reinterpret_cast<std::uintptr_t>(key);
    auto& keys = OpenKeys();
    // Zero is the null handle. Handle 3 means keys[2], which must exist and still be open.
    if (slot == 0 || slot > keys.size() || !keys[slot - 1].open) return nullptr;
    return &keys[slot - 1];
}

// base + "\" + sub, with empty parts of sub (doubled or outer backslashes) dropped.
std::string JoinPath(const std::string& base, const char* sub) {
    std::string path = base;
    if (!sub) return path;
    std::string part;
    for (const char* p = sub;; ++p) {
        // The terminator is treated like a separator, so the last part is appended before the loop
        // ends: "\Soft\\App" under "ROOT" gives "ROOT\Soft\App".
        if (*p == '\\' || *p == '\0') {
            if (!part.empty()) path += "\\" + part;
            part.clear();
            if (*p == '\0') break;
        } else {
            part += *p;
        }
    }
    return path;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// A section name the profile file can hold.
bool IsStorableKeyPath(const std::string& path) { return !HasLineBreak(path) && path.find(']') == std::string::npos; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The profile key of a value, or empty when the file cannot hold the name.
std::string ValueKey(const char* valueName) {
    if (!valueName || !*valueName) return kDefaultValueKey;
    const std::string name = valueName;
    // A leading "@" is refused so that no named value can collide with the default value's key.
    // The empty result is unambiguous, since an empty name has already become "@".
    if (HasLineBreak(name) || name.find('=') != std::string::npos || IsBlank(name.front()) || IsBlank(name.back()) ||
        name.front() == '@' || name.front() == ';' || name.front() == '[') {
        return {};
    }
    return name;
}

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool HasValue(const std::string& section, const std::string& valueKey, const std::string& file) {
    // Searches the list of names instead of reading the text, because a stored empty string would
    // look the same as a missing value.
    for (const std::string& k : GetPrivateProfileKeys(section, file)) {
        if (SameName(k, valueKey)) return true;
    }
    return false;
}

bool KeyExists(const std::string& path, const std::string& file) {
    for (const RootKey& root : kRoots) {
        // A root exists even when the file has no section for it.
        if (path == root.name) return true;
    }
    return !GetPrivateProfileKeys(path, file).empty();
}

HKEY NewHandle(const std::string& path, REGSAM access) {
    auto& keys = OpenKeys();
    // Takes the lowest free slot: with handles 1 and 2 open, closing 1 makes the next key handle 1
    // again. A closed handle may therefore later name another key.
    std::size_t slot = 0;
    while (slot < keys.size() && keys[slot].open) ++slot;
    if (slot == keys.size()) keys.emplace_back();
    keys[slot] = OpenKey{true, path, access};
    return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(slot + 1));
}

}  // namespace

void SetRegistryFilePath(const std::string& path) { g_filePathOverride = path; }

std::string GetRegistryFilePath() {
    if (!g_filePathOverride.empty()) return g_filePathOverride;
    const std::string folder = UserConfigFolder();
    return folder.empty() ? std::string() : folder + "/registry.ini";
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM access, void*, HKEY* result,
                    DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey root;
    const OpenKey* base = Resolve(key, &root);
    if (!base) return ERROR_INVALID_HANDLE;
    // The path is copied here, before NewHandle, which can grow the table and leave base dangling.
    const std::string path = JoinPath(base->path, subKey);
    if (!IsStorableKeyPath(path)) return ERROR_INVALID_PARAMETER;
    const std::string file = GetRegistryFilePath();
    if (file.empty()) return ERROR_PATH_NOT_FOUND;
    // Judged from the file, so creating a key twice before it holds a value reports
    // REG_CREATED_NEW_KEY both times.
    if (disposition) *disposition = KeyExists(path, file) ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = NewHandle(path, access);
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey root;
    const OpenKey* base = Resolve(key, &root);
    if (!base) return ERROR_INVALID_HANDLE;
    const std::string path = JoinPath(base->path, subKey);
    const std::string file = GetRegistryFilePath();
    if (file.empty()) return ERROR_PATH_NOT_FOUND;
    // A path the file cannot hold counts as not found here, while RegCreateKeyEx calls it an
    // invalid parameter.
    if (!IsStorableKeyPath(path) || !KeyExists(path, file)) return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(path, access);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    OpenKey root;
    const OpenKey* found = Resolve(key, &root);
    if (!found) return ERROR_INVALID_HANDLE;
    // Roots resolve to the local entry and have nothing to release. The slot is cleared, not
    // erased, so the other handles keep their numbers.
    if (found != &root) OpenKeys()[reinterpret_cast<std::uintptr_t>(key) - 1] = OpenKey{};
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    OpenKey root;
    const OpenKey* found = Resolve(key, &root);
    if (!found) return ERROR_INVALID_HANDLE;
    if (!(found->access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    const std::string valueKey = ValueKey(valueName);
    const std::string file = GetRegistryFilePath();
    if (valueKey.empty() || file.empty() || !HasValue(found->path, valueKey, file)) return ERROR_FILE_NOT_FOUND;
    const std::string text = GetPrivateProfileString(found->path, valueKey, "", file);
    // Counts the terminator: "abc" needs 4 bytes.
    const auto needed = static_cast<DWORD>(text.size() + 1);
    // Set before the size checks, so a size query and a too small buffer also learn the type.
    if (type) *type = REG_SZ;
    if (!data) {
        if (size) *size = needed;
        return ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, text.c_str(), needed);
    *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    OpenKey root;
    const OpenKey* found = Resolve(key, &root);
    if (!found) return ERROR_INVALID_HANDLE;
    if (!(found->access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    if (type != REG_SZ || (!data && size > 0)) return ERROR_INVALID_PARAMETER;
    const std::string valueKey = ValueKey(valueName);
    if (valueKey.empty()) return ERROR_INVALID_PARAMETER;
    std::string text;
    if (data) {
        const auto* chars = reinterpret_cast<const char*>(data);
        // Bounded by size, so data need not be terminated: "abc" with size 3 and "abc" plus its
        // terminator with size 4 store the same text.
        text.assign(chars, strnlen(chars, size));
    }
    if (HasLineBreak(text)) return ERROR_INVALID_PARAMETER;
    const std::string file = GetRegistryFilePath();
    if (file.empty()) return ERROR_PATH_NOT_FOUND;
    std::error_code ignored;
    // The error is dropped because a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    // Quoted, so that blanks at either end and quotes of the text survive the
    // profile's trimming.
    if (!WritePrivateProfileString(found->path, valueKey, "\"" + text + "\"", file)) return ERROR_CANTWRITE;
    return ERROR_SUCCESS;
}
