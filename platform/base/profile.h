#pragma once
// Private-profile ("ini") files with the semantics the program relies on:
// section and key names compare without regard to case, a missing key gives
// the caller's default, integers are read from the leading digits, a value is
// cut to the caller's buffer length, and writing one key keeps every other
// line of the file as it was. Files are UTF-8 text.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The value of [section] key, or defaultValue when the file, section or key
// is missing. Surrounding blanks are dropped, as are the quotes of a value
// wholly enclosed in a pair of double or single quotes. With a buffer length
// n the result keeps at most n - 1 characters (room for the terminator a C
// caller would need).
std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    const std::string& path, size_t bufferLength = 0);

// The leading decimal digits of the value (an optional minus first), 0 when
// it starts with none, defaultValue when the key is missing.
int GetPrivateProfileInt(const std::string& section, const std::string& key, int defaultValue, const std::string& path);

// Every "key=value" line of a section, in file order; empty when missing.
std::vector<std::string> GetPrivateProfileSection(const std::string& section, const std::string& path);

// The key names of a section, in file order.
std::vector<std::string> GetPrivateProfileKeys(const std::string& section, const std::string& path);

// One profile file read and parsed once, answering any number of reads as
// the functions above do (they read through one): for a load that reads
// hundreds of keys of a file that does not change meanwhile. What is written
// to the file afterwards is not seen. A missing or unreadable file gives
// every read its default. The parsed file is kept for the run and shared by
// later snapshots of the path while the file stays as it was (same file, size
// and modification time) and is not written through the functions below.
class CProfileSnapshot {
public:
    // The file's text and its sections and keys, found once.
    struct Index;

    explicit CProfileSnapshot(const std::string& path);
    ~CProfileSnapshot();

    std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue,
                          size_t bufferLength = 0) const;
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    std::vector<std::string> GetSection(const std::string& section) const;
    std::vector<std::string> GetKeys(const std::string& section) const;

private:
    std::shared_ptr<const Index> m_index;
};

// Sets [section] key=value, creating the file, section or key as needed;
// false when the file cannot be written. Every other line stays as it was.
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path);

// Removes one key, or a whole section; false when the file cannot be written.
bool DeletePrivateProfileKey(const std::string& section, const std::string& key, const std::string& path);
bool DeletePrivateProfileSection(const std::string& section, const std::string& path);
