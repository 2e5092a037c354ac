#pragma once
// Plan files hold 8-bit texts in Windows-1252; memory holds UTF-8.

#include <string>
#include <string_view>

// Every byte has a character: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, so any stored text survives a load and a save unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold (and malformed UTF-8) become "?".
std::string Utf8ToCp1252(std::string_view text);
// UTF-16 code units (as wide texts in older files hold them) to UTF-8; an
// unpaired surrogate becomes "?".
std::string Utf16ToUtf8(std::u16string_view text);
