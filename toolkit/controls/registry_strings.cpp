#include "toolkit/controls/registry_strings.h"

#include <cstring>

namespace {

// Reads a value into buffer and terminates it at the size read; a value that
// fills the whole buffer keeps its last byte for the terminator, so the
// buffer is never written past its end.
LONG ReadTerminated(HKEY root, const char* subKey, const char* name, BYTE* buffer, DWORD* size) {
    if (!buffer || !size || *size == 0) return ERROR_INVALID_PARAMETER;
    const DWORD capacity = *size;
    buffer[0] = 0;
    HKEY key = nullptr;
    LONG result = RegOpenKeyEx(root, subKey, 0, KEY_READ, &key);
    if (result != ERROR_SUCCESS) return result;
    DWORD type = 0;
    result = RegQueryValueEx(key, name, nullptr, &type, buffer, size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) {
        buffer[0] = 0;
        return result;
    }
    buffer[*size < capacity ? *size : capacity - 1] = 0;
    return ERROR_SUCCESS;
}

}  // namespace

BOOL RegReadString(HKEY root, const char* subKey, const char* name, char* buffer, DWORD* size) {
    const LONG result = ReadTerminated(root, subKey, name, reinterpret_cast<BYTE*>(buffer), size);
    return result == ERROR_SUCCESS && *size > 0 ? TRUE : FALSE;
}

BOOL RegReadValue(HKEY root, const char* subKey, const char* name, BYTE* buffer, DWORD* size) {
    return ReadTerminated(root, subKey, name, buffer, size) == ERROR_SUCCESS ? TRUE : FALSE;
}

LONG RegWriteString(HKEY root, const char* subKey, const char* name, const char* text) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    LONG result =
        RegCreateKeyEx(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition);
    if (result != ERROR_SUCCESS) return result;
    const char* value = text ? text : "";
    result = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                           static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(key);
    return result;
}
