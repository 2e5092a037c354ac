#pragma once
// String values of the registry read and written in one call each; every
// call opens the key and closes it again.

#include "platform/win/registry.h"
#include "platform/win/win_types.h"

// Reads the named value, or the key's default value when name is null, into
// buffer (*size bytes in; the bytes read, terminator included, out). The
// buffer is emptied first and always ends terminated within its size. TRUE
// only when the read succeeds with a size above 0.
BOOL RegReadString(HKEY root, const char* subKey, const char* name, char* buffer, DWORD* size);
// Reads any value into buffer, the same way; TRUE when the read succeeds.
BOOL RegReadValue(HKEY root, const char* subKey, const char* name, BYTE* buffer, DWORD* size);
// Creates or opens the key and writes text, terminator included, as a string
// value; the result code of the write (or of the key's creation when that fails).
LONG RegWriteString(HKEY root, const char* subKey, const char* name, const char* text);
