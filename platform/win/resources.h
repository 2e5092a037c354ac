#pragma once
// Resources of a module: string tables, icons, bitmaps, dialogs and raw data,
// found by (module, type, id or quoted name). A module is made from a resource
// script (text) plus the files it names; tools/rc embeds both at build time.
//
// Script lines (one statement per line, "//" starts a comment):
//   STRING 30001 "text with \" and \n escapes"
//   ICON 30100 "file.png"            ICON "NAME" "file.png"
//   BITMAP 214 "file.bmp"            BITMAP "NAME" "file.bmp"
//   CURSOR 30150 "file.png" 8 8      (hot spot x y)
//   DATA "TYPE" "NAME" "file"        any other named type, raw bytes
//   DIALOG 100 x y cx cy ["caption"] [STYLE flags] [EXSTYLE flags] [FONT points "face"]
//     CONTROL "text" id "CLASS" flags x y cx cy [EXSTYLE flags]
//   END
// flags are numbers or style names (WS_TABSTOP, BS_PUSHBUTTON ...) joined by "|".
//
// A DIALOG's or CONTROL's id may carry the name the code knows it by,
// `name=number` (DIALOG kTemplate=8031 ..., CONTROL "&Rate" kRate=2006 ...),
// and a line `IDS class CName`, `IDS namespace name` or `IDS global` says
// where the names of the lines after it go, until the next IDS line: static
// members of a struct CNameIds the class derives from, constants of a
// namespace, or global constants (templates UINT, controls int). tools/rc
// writes them into a header and takes them and the IDS lines out of the text
// it embeds, so the script read here never holds them.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/dialog.h"
#include "platform/win/win_types.h"

// Resource types, as the names of FindResource.
inline const char* const RT_CURSOR = reinterpret_cast<const char*>(1);
inline const char* const RT_BITMAP = reinterpret_cast<const char*>(2);
inline const char* const RT_ICON = reinterpret_cast<const char*>(3);
inline const char* const RT_DIALOG = reinterpret_cast<const char*>(5);
inline const char* const RT_STRING = reinterpret_cast<const char*>(6);
inline const char* const RT_RCDATA = reinterpret_cast<const char*>(10);

struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// Makes a module from a script; files named in it are looked up in `files`.
// Null, with the line and reason in *error, for a malformed script or a
// missing file.
HINSTANCE CreateResourceModule(const std::string& moduleName, const std::string& script,
                               const std::vector<EmbeddedFile>& files, std::string* error);
// Forgets a module made by CreateResourceModule: later lookups in it, and
// resources found in it before, answer nothing. Icons and bitmaps loaded
// from it stay.
void DestroyResourceModule(HINSTANCE module);
// The program's module (resources of the program itself) and the module the
// program currently takes its resources from (the same unless changed).
HINSTANCE GetModuleHandle(const char* moduleName);  // null: the program
void SetProgramModule(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);

// Strings: copies at most size - 1 bytes and a terminator; returns the bytes
// copied, 0 when there is no such string.
int LoadString(HINSTANCE module, UINT id, char* buffer, int size);
bool LoadStringText(HINSTANCE module, UINT id, std::string* out);

// Icons and bitmaps by id (MAKEINTRESOURCE) or name; null when missing.
// The caller owns what it gets: DestroyIcon / DeleteObject.
HICON LoadIcon(HINSTANCE module, const char* name);
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
// A picture file's bytes (PNG or BMP) as a PNG file's; empty when unreadable.
std::vector<unsigned char> ConvertPictureToPng(const std::vector<unsigned char>& picture);
// An icon made from a picture file's bytes (PNG or BMP); null when unreadable.
HICON CreateIconFromFileData(const unsigned char* data, std::size_t size);

// Raw resources. A bitmap resource's data is the packed DIB (the file without
// its 14-byte file header); an icon's the picture file.
HRSRC FindResource(HINSTANCE module, const char* name, const char* type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
BOOL FreeResource(HGLOBAL loaded);

// Dialog templates by id or name.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, const char* name);
