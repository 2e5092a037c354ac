#pragma once
// A small registry of string values kept in one per-user file, shaped like the
// Windows calls the program makes. Keys are paths under three root keys; each
// key is a section "ROOT\sub\key" of a profile file, each value a line in it.
// Only string values are kept; a key exists in the file once it holds a value.
//
// The file is $XDG_CONFIG_HOME/mox/registry.ini, else ~/.config/mox/registry.ini;
// SetRegistryFilePath puts it elsewhere (tests).

#include <string>

#include "platform/win/win_types.h"

struct RegistryKeyTag;
using HKEY = RegistryKeyTag*;
using REGSAM = DWORD;

// The root keys are always open; closing one does nothing.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

// Result codes.
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;  // no such key or value
constexpr LONG ERROR_PATH_NOT_FOUND = 3;  // no place for the registry file
constexpr LONG ERROR_ACCESS_DENIED = 5;   // the key was opened without that right
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;  // a name or value the file cannot hold, a type not kept
constexpr LONG ERROR_MORE_DATA = 234;         // the buffer is too small; the size says what is needed
constexpr LONG ERROR_CANTWRITE = 1013;

// Access rights.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Options and dispositions of RegCreateKeyEx. Every key is kept in the file,
// so the volatile option is accepted and has no effect.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Value types; only REG_SZ is kept, the others are named for callers' checks.
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Where the registry lives; an empty path returns to the per-user default.
void SetRegistryFilePath(const std::string& path);
std::string GetRegistryFilePath();  // empty when there is no home folder

// Opens (creating when needed) subKey under key; a null or empty subKey opens
// key itself again. The class, options and security arguments are ignored.
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* className, DWORD options, REGSAM access,
                    void* security, HKEY* result, DWORD* disposition);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it holds no value.
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegCloseKey(HKEY key);

// Reads a value (null or empty name: the key's default value). With data null
// only *size is set to the bytes needed, terminator included. A buffer of
// fewer bytes gives ERROR_MORE_DATA, the needed size in *size and its
// contents untouched; otherwise the text and its terminator are copied and
// *size is the bytes copied.
LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Writes a string value: the text is data up to its first terminator or its
// size. Only REG_SZ is kept. Line breaks in names or text, and value names
// that start with "@", ";" or "[", hold "=" or have surrounding blanks, give
// ERROR_INVALID_PARAMETER: the file cannot hold them.
LONG RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
