// Resource scripts from arbitrary text: a module is made or the first bad
// line is named. The files a script may name are given; pictures are not
// drawn, so no display is needed. Each module made is destroyed again, so
// that the process keeps nothing of an input and the leak check sees the
// reader's own losses; a bitmap found in it answers nothing afterwards.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/resources.h"

namespace {

// A 1x1 24-bit bitmap file.
const unsigned char kBitmap[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                 40,  0,   0,  0, 1, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0,    0,    4,    0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0xFF, 0x00, 0xFF, 0x00};
const unsigned char kText[] = {'n', 'o', 't', 'e'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    const std::vector<EmbeddedFile> files = {
        {"a.bmp", kBitmap, sizeof kBitmap}, {"icon.png", kText, sizeof kText}, {"note.txt", kText, sizeof kText}};
    std::string error;
    HINSTANCE module = CreateResourceModule("fuzz", script, files, &error);
    if (module == nullptr) return 0;
    std::string text;
    char buffer[16];
    for (UINT id : {1u, 100u, 30001u}) {
        LoadStringText(module, id, &text);
        LoadString(module, id, buffer, sizeof buffer);
        FindDialogTemplate(module, MAKEINTRESOURCE(id));
    }
    FindDialogTemplate(module, "MAIN");
    HRSRC found = FindResource(module, MAKEINTRESOURCE(214), RT_BITMAP);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (found) {
        LockResource(loaded);
        SizeofResource(module, found);
    }
    FindResource(module, "NOTE", "TEXT");
    DestroyResourceModule(module);
    if (found && (LockResource(loaded) != nullptr || SizeofResource(module, found) != 0)) std::abort();
    if (FindResource(module, MAKEINTRESOURCE(214), RT_BITMAP) != nullptr) std::abort();
    return 0;
}
