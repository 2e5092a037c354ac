// Modules of resources made from resource scripts: strings, icons, bitmaps,
// cursors, raw data and dialog templates, looked up by id or quoted name.

#include <QImage>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "platform/win/menu.h"
#include "platform/win/qt/gdi_records.h"
#include "platform/win/qt/picture_file.h"
#include "platform/win/qt/resource_script.h"
#include "platform/win/resources.h"

namespace winsys {
namespace {

// For a bitmap the two byte vectors differ by the file header; for the other types they are equal.
// Keeping the whole file lets pictures be decoded without rebuilding that header.
struct Resource {
    std::vector<unsigned char> data;  // what LockResource gives
    std::vector<unsigned char> file;  // the picture file, for decoding
    POINT hotSpot;                    // cursors
};

// Owns all that was parsed from one script. Resources sit behind unique_ptr so that the raw
// pointers in g_handles stay good while the module lives. The maps are searched with keys in the
// form KeyOf gives, apart from strings, which use the plain id.
struct Module {
    std::string name;
    std::map<std::string, std::unique_ptr<Resource>> resources;  // "TYPE/NAME"
    std::map<UINT, std::string> strings;
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, std::vector<MenuTemplateItem>> menus;
    std::map<std::string, std::vector<ACCEL>> accelerators;
};

std::unordered_map<std::uintptr_t, std::unique_ptr<Module>>& Modules() {
    static std::unordered_map<std::uintptr_t, std::unique_ptr<Module>> modules;
    return modules;
}
std::uintptr_t g_nextModule = 0x50000;
HINSTANCE g_program = nullptr;
HINSTANCE g_resourceModule = nullptr;
// Entries of destroyed modules become null and are not removed, because removing one would shift
// the index behind each later handle.
std::vector<const Resource*> g_handles;  // HRSRC and loaded HGLOBAL are index + 1

// Null for an unknown, null or destroyed handle, so callers can pass handles on unchecked and test
// the result.
Module* Find(HINSTANCE h) {
    auto it = Modules().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Modules().end() ? nullptr : it->second.get();
}

std::string UpperResourceName(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Names as keys: an id is "#n"; a name "#123" is the id 123; others in upper case.
std::string KeyOf(const char* name) {
    // For an id the pointer value is the number itself, so this test must come before the name is
    // read as text.
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    std::string s = name;
    if (s.size() > 1 && s[0] == '#' &&
        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        // Digits too many for a number stay a name, spelt as they are.
        unsigned long id = 0;
        // Going through a number drops leading zeros: "#0123" and the id 123 both become "#123".
        const auto [end, failure] = std::from_chars(s.data() + 1, s.data() + s.size(), id);
        if (failure == std::errc() && end == s.data() + s.size()) return "#" + std::to_string(id);
    }
    return UpperResourceName(s);
}

std::string KeyOfToken(const ScriptToken& t) {
    long long id;
    // Only an unquoted number from 0 to 65535 is an id: 123 becomes "#123", but a quoted "123"
    // stays the name "123".
    if (t.kind == ScriptToken::Word && ParseScriptNumber(t.value, &id) && id >= 0 && id <= 0xFFFF) {
        return "#" + std::to_string(id);
    }
    return KeyOf(t.value.c_str());
}

const Resource* FindIn(Module* m, const char* type, const char* name) {
    if (!m || !type || !name) return nullptr;
    // ICON 30100 is stored and found as "#3/#30100"; DATA "wave" "Intro" as "WAVE/INTRO".
    auto it = m->resources.find(KeyOf(type) + "/" + KeyOf(name));
    return it == m->resources.end() ? nullptr : it->second.get();
}

HINSTANCE AddModule(std::unique_ptr<Module> m) {
    std::uintptr_t id = g_nextModule;
    // Numbers go up and are not given out again, so the handle of a destroyed module does not come
    // to mean a newer one.
    g_nextModule += 4;
    Modules()[id] = std::move(m);
    return reinterpret_cast<HINSTANCE>(id);
}

// The items of a MENU or POPUP block from the line after its header to its
// END; `at` moves past the END.
bool ParseMenuItems(const std::vector<std::string>& lines, size_t* at, std::vector<MenuTemplateItem>* out,
                    std::string* why) {
    // On an error inside a line `at` stays on that line for the message; when END is missing it
    // equals lines.size().
    for (; *at < lines.size(); ++*at) {
        std::vector<ScriptToken> t;
        if (!TokenizeScriptLine(lines[*at], &t, why)) return false;
        if (t.empty()) continue;
        const std::string key = UpperResourceName(t[0].value);
        if (key == "END") {
            ++*at;
            return true;
        }
        MenuTemplateItem item;
        if (key == "POPUP" && t.size() == 2 && t[1].kind == ScriptToken::Text) {
            item.text = t[1].value;
            item.flags = MF_POPUP;
            ++*at;
            if (!ParseMenuItems(lines, at, &item.popup, why)) return false;
            --*at;
        } else if (key == "MENUITEM" && t.size() == 2 && UpperResourceName(t[1].value) == "SEPARATOR") {
            item.flags = MF_SEPARATOR;
        } else if (key == "MENUITEM" && t.size() >= 3 && t[1].kind == ScriptToken::Text) {
            long long id;
            // A command id must be 1 to 65535; 0 is refused here, though STRING accepts it.
            if (!ParseScriptNumber(t[2].value, &id) || id <= 0 || id > 0xFFFF) {
                *why = "MENUITEM \"text\" id expected";
                return false;
            }
            item.text = t[1].value;
            item.id = static_cast<UINT>(id);
            if (t.size() == 4 && UpperResourceName(t[3].value) == "GRAYED") item.flags |= MF_GRAYED;
        } else {
            *why = "POPUP, MENUITEM or END expected";
            return false;
        }
        out->push_back(std::move(item));
    }
    *why = "END missing";
    return false;
}

// The virtual key of an accelerator: a quoted letter or digit, VK_ name or number.
bool AcceleratorKey(const ScriptToken& t, WORD* key) {
    static const std::map<std::string, WORD> names = {
        {"VK_TAB", VK_TAB},   {"VK_PRIOR", VK_PRIOR}, {"VK_NEXT", VK_NEXT},     {"VK_HOME", VK_HOME},
        {"VK_END", VK_END},   {"VK_UP", VK_UP},       {"VK_F1", VK_F1},         {"VK_DOWN", VK_DOWN},
        {"VK_LEFT", VK_LEFT}, {"VK_RIGHT", VK_RIGHT}, {"VK_INSERT", VK_INSERT}, {"VK_DELETE", VK_DELETE}};
    if (t.kind == ScriptToken::Text) {
        // Letters and digits have their upper case ASCII code as virtual key, so "a" and "A" both
        // give 65.
        if (t.value.size() != 1 || !std::isalnum(static_cast<unsigned char>(t.value[0]))) return false;
        *key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(t.value[0])));
        return true;
    }
    if (auto it = names.find(UpperResourceName(t.value)); it != names.end()) {
        *key = it->second;
        return true;
    }
    long long number;
    // Virtual keys fit in one byte and 0 is none, hence 1 to 255.
    if (!ParseScriptNumber(t.value, &number) || number <= 0 || number > 0xFF) return false;
    *key = static_cast<WORD>(number);
    return true;
}

bool ParseAccelerators(const std::vector<std::string>& lines, size_t* at, std::vector<ACCEL>* out, std::string* why) {
    for (; *at < lines.size(); ++*at) {
        std::vector<ScriptToken> t;
        if (!TokenizeScriptLine(lines[*at], &t, why)) return false;
        if (t.empty()) continue;
        if (UpperResourceName(t[0].value) == "END" && t[0].kind == ScriptToken::Word) {
            ++*at;
            return true;
        }
        ACCEL a;
        long long id;
        // The tests run left to right, so the size check guards t[1], and id is compared only
        // after it has been parsed.
        if (t.size() < 2 || !AcceleratorKey(t[0], &a.key) || !ParseScriptNumber(t[1].value, &id) || id <= 0 ||
            id > 0xFFFF) {
            *why = "key id [CONTROL] [SHIFT] [ALT] expected";
            return false;
        }
        a.cmd = static_cast<WORD>(id);
        // Modifiers may come in any order and are combined; an unknown one fails the whole script.
        for (size_t i = 2; i < t.size(); ++i) {
            const std::string m = UpperResourceName(t[i].value);
            if (m == "CONTROL")
                a.fVirt |= FCONTROL;
            else if (m == "SHIFT")
                a.fVirt |= FSHIFT;
            else if (m == "ALT")
                a.fVirt |= FALT;
            else {
                *why = "unknown modifier " + t[i].value;
                return false;
            }
        }
        out->push_back(a);
    }
    *why = "END missing";
    return false;
}

}  // namespace
}  // namespace winsys

using namespace winsys;

// Parses the script into a module that stays private until the last statement has succeeded. A
// failure at any point drops the partial module and registers nothing. *error is written only on
// failure.
HINSTANCE CreateResourceModule(const std::string& moduleName, const std::string& script,
                               const std::vector<EmbeddedFile>& files, std::string* error) {
    auto module = std::make_unique<Module>();
    module->name = moduleName;
    std::vector<std::string> lines;
    {
        std::stringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Blank lines are kept too, so that an index plus one is the line number in the
            // script.
            lines.push_back(line);
        }
    }
    auto fail = [&](size_t index, const std::string& why) -> HINSTANCE {
        if (error) *error = moduleName + " line " + std::to_string(index + 1) + ": " + why;
        return nullptr;
    };
    auto fileData = [&](const std::string& name, std::vector<unsigned char>* out) {
        for (const EmbeddedFile& f : files) {
            // The first file with that exact name wins; case matters here, unlike in resource
            // names. The bytes are copied, so the module does not depend on the caller's arrays
            // afterwards.
            if (f.name && name == f.name) {
                out->assign(f.data, f.data + f.size);
                return true;
            }
        }
        return false;
    };
    size_t i = 0;
    // Block statements set i to the line after their END and continue; one-line statements fall
    // through to the ++i at the bottom.
    while (i < lines.size()) {
        std::vector<ScriptToken> t;
        std::string why;
        if (!TokenizeScriptLine(lines[i], &t, &why)) return fail(i, why);
        if (t.empty()) {
            ++i;
            continue;
        }
        std::string key = UpperResourceName(t[0].value);
        if (key == "DIALOG") {
            DialogTemplate d;
            std::string name;
            // The dialog parser starts on the header line itself, since it reads the name there;
            // the menu and accelerator parsers start on the line after.
            size_t at = i;
            if (!ParseDialogBlock(lines, &at, &d, &name, &why)) return fail(at, why);
            // FindDialogTemplate searches with KeyOf, so the name ParseDialogBlock returns has to
            // be in that form. A repeated name replaces the earlier dialog.
            module->dialogs[name] = d;
            i = at;
            continue;
        }
        if ((key == "MENU" || key == "ACCELERATORS") && t.size() == 2) {
            const std::string name = KeyOfToken(t[1]);
            size_t at = i + 1;
            const bool parsed = key == "MENU" ? ParseMenuItems(lines, &at, &module->menus[name], &why)
                                              : ParseAccelerators(lines, &at, &module->accelerators[name], &why);
            // When END is missing there is no line left to point at, so the message names the
            // block's header line instead.
            if (!parsed) return fail(at < lines.size() ? at : i, why);
            i = at;
            continue;
        }
        if (key == "STRING") {
            long long id;
            if (t.size() != 3 || !ParseScriptNumber(t[1].value, &id) || id < 0 || id > 0xFFFF ||
                t[2].kind != ScriptToken::Text) {
                return fail(i, "STRING id \"text\" expected");
            }
            module->strings[static_cast<UINT>(id)] = t[2].value;
        } else if (key == "ICON" || key == "BITMAP" || key == "CURSOR" || key == "DATA") {
            // Index of the name token: 1 in ICON name "file", 2 in DATA "TYPE" name "file". The
            // file always follows at at + 1.
            size_t at = 1;
            // These must equal what KeyOf makes of RT_ICON, RT_BITMAP and RT_CURSOR, whose pointer
            // values are 3, 2 and 1; otherwise the loaders would not find the entries.
            std::string type = key == "ICON" ? "#3" : key == "BITMAP" ? "#2" : key == "CURSOR" ? "#1" : "";
            if (key == "DATA") {
                if (t.size() < 4 || t[1].kind != ScriptToken::Text)
                    return fail(i, "DATA \"TYPE\" name \"file\" expected");
                // A numbered type can be written as text: DATA "#10" is found again through
                // RT_RCDATA.
                type = UpperResourceName(t[1].value);
                at = 2;
            }
            if (t.size() < at + 2 || t[at + 1].kind != ScriptToken::Text)
                return fail(i, key + " name \"file\" expected");
            std::string name = KeyOfToken(t[at]);
            auto res = std::make_unique<Resource>();
            if (!fileData(t[at + 1].value, &res->file)) return fail(i, "missing file " + t[at + 1].value);
            res->data = res->file;
            // The hot spot is read only when both numbers are there; otherwise it keeps the value
            // POINT starts with.
            if (key == "CURSOR" && t.size() >= at + 4) {
                long long hx, hy;
                if (!ParseScriptNumber(t[at + 2].value, &hx) || !ParseScriptNumber(t[at + 3].value, &hy)) {
                    return fail(i, "CURSOR name \"file\" x y expected");
                }
                res->hotSpot = POINT{static_cast<LONG>(hx), static_cast<LONG>(hy)};
            }
            if (key == "BITMAP") {
                // The resource holds the packed bitmap: the file less its 14-byte header.
                if (res->file.size() < 14 + 12 || res->file[0] != 'B' || res->file[1] != 'M') {
                    return fail(i, "not a bitmap file: " + t[at + 1].value);
                }
                // Only data is cut, and file stays whole for decoding. A file of 1078 bytes leaves
                // 1064 bytes of data. The size check above also makes this range valid.
                res->data.assign(res->file.begin() + 14, res->file.end());
            }
            module->resources[type + "/" + name] = std::move(res);
        } else {
            return fail(i, "unknown statement " + t[0].value);
        }
        ++i;
    }
    return AddModule(std::move(module));
}

void DestroyResourceModule(HINSTANCE module) {
    Module* m = Find(module);
    // The program's module is not destroyed, as g_program would keep naming it and lookups without
    // a module fall back on it.
    if (!m || module == g_program) return;
    // Must run before the erase below, which frees the resources. Nulling the entries makes old
    // handles answer nothing while the other handles keep their numbers.
    for (const auto& [key, resource] : m->resources)
        std::replace(g_handles.begin(), g_handles.end(), static_cast<const Resource*>(resource.get()),
                     static_cast<const Resource*>(nullptr));
    if (g_resourceModule == module) g_resourceModule = nullptr;
    // Also frees the dialog templates, so pointers from FindDialogTemplate into this module end
    // here.
    Modules().erase(reinterpret_cast<std::uintptr_t>(module));
}

std::vector<unsigned char> ConvertPictureToPng(const std::vector<unsigned char>& picture) {
    return EncodePngFile(DecodePictureFile(picture.data(), picture.size()));
}

HMENU LoadMenu(HINSTANCE module, const char* name) {
    // A null module means the current resource module, here and in the other lookups. Each call
    // builds a new menu from the stored items.
    Module* m = Find(module ? module : AfxGetResourceHandle());
    if (!m || !name) return nullptr;
    auto it = m->menus.find(KeyOf(name));
    return it == m->menus.end() ? nullptr : CreateMenuFromTemplate(it->second);
}

HACCEL LoadAccelerators(HINSTANCE module, const char* name) {
    Module* m = Find(module ? module : AfxGetResourceHandle());
    if (!m || !name) return nullptr;
    auto it = m->accelerators.find(KeyOf(name));
    return it == m->accelerators.end() ? nullptr : CreateAcceleratorTable(it->second);
}

HINSTANCE GetModuleHandle(const char* moduleName) {
    if (!moduleName) {
        // Without a program module an empty one is made on first use, so lookups fail normally
        // instead of meeting a null module.
        if (!g_program) {
            auto m = std::make_unique<Module>();
            m->name = "program";
            g_program = AddModule(std::move(m));
        }
        return g_program;
    }
    for (auto& [id, m] : Modules()) {
        // Names are compared without regard to case. The map has no order, so module names should
        // be unique for this to give a definite answer.
        if (UpperResourceName(m->name) == UpperResourceName(moduleName)) return reinterpret_cast<HINSTANCE>(id);
    }
    return nullptr;
}

void SetProgramModule(HINSTANCE module) {
    // An unknown handle is ignored and the present program module stays.
    if (Find(module)) g_program = module;
}

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandle(nullptr); }
// Checked on each read because AfxSetResourceHandle stores whatever it is given; null or a handle
// that names no module falls back to the program.
HINSTANCE AfxGetResourceHandle() { return Find(g_resourceModule) ? g_resourceModule : GetModuleHandle(nullptr); }
void AfxSetResourceHandle(HINSTANCE module) { g_resourceModule = module; }

bool LoadStringText(HINSTANCE module, UINT id, std::string* out) {
    Module* m = Find(module ? module : AfxGetResourceHandle());
    if (!m) return false;
    auto it = m->strings.find(id);
    if (it == m->strings.end()) return false;
    // A null out just asks whether the string exists.
    if (out) *out = it->second;
    return true;
}

int LoadString(HINSTANCE module, UINT id, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Done before the lookup, so the buffer holds an empty string when the id is missing.
    buffer[0] = '\0';
    std::string text;
    if (!LoadStringText(module, id, &text)) return 0;
    // One byte is kept for the terminator. With size 3, "a" followed by a two-byte UTF-8 character
    // starts at n = 2; text[2] is a continuation byte, so n drops to 1 and just "a" is copied.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    // Never cut a character in half.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HICON CreateIconFromFileData(const unsigned char* data, std::size_t size) {
    // Refuses input above 64 MiB before any decoding is tried.
    if (!data || size == 0 || size > (64u << 20)) return nullptr;
    QImage image = DecodePictureFile(data, size);
    return image.isNull() ? nullptr : AddIcon(image);
}

HICON LoadIcon(HINSTANCE module, const char* name) {
    const Resource* r = FindIn(Find(module ? module : AfxGetResourceHandle()), RT_ICON, name);
    // Decodes the file again on each call, so two loads of one name give separate icons.
    return r ? CreateIconFromFileData(r->file.data(), r->file.size()) : nullptr;
}

HBITMAP LoadBitmap(HINSTANCE module, const char* name) {
    const Resource* r = FindIn(Find(module ? module : AfxGetResourceHandle()), RT_BITMAP, name);
    if (!r) return nullptr;
    QImage image = DecodePictureFile(r->file.data(), r->file.size());
    if (image.isNull()) return nullptr;
    return BitmapFromImage(image, image.depth() == 1);
}

HRSRC FindResource(HINSTANCE module, const char* name, const char* type) {
    const Resource* r = FindIn(Find(module ? module : AfxGetResourceHandle()), type, name);
    if (!r) return nullptr;
    // A resource found before gets its old handle back, so repeated lookups do not grow the table.
    // Nulled entries cannot match, as r is not null here.
    for (size_t i = 0; i < g_handles.size(); ++i) {
        if (g_handles[i] == r) return reinterpret_cast<HRSRC>(i + 1);
    }
    g_handles.push_back(r);
    return reinterpret_cast<HRSRC>(g_handles.size());
}

namespace {
const Resource* ByHandle(std::uintptr_t h) { return h >= 1 && h <= g_handles.size() ? g_handles[h - 1] : nullptr; }
}  // namespace

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
    auto h = reinterpret_cast<std::uintptr_t>(resource);
    // The loaded handle is the same number as the HRSRC: nothing is allocated, and FreeResource
    // has nothing to release. The module argument plays no part, since the handle alone names the
    // resource.
    return ByHandle(h) ? reinterpret_cast<HGLOBAL>(h) : nullptr;
}

const void* LockResource(HGLOBAL loaded) {
    const Resource* r = ByHandle(reinterpret_cast<std::uintptr_t>(loaded));
    // Points into the module's own bytes, valid until the module is destroyed. An empty resource
    // gives null, just as a bad handle does.
    return r && !r->data.empty() ? r->data.data() : nullptr;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource) {
    const Resource* r = ByHandle(reinterpret_cast<std::uintptr_t>(resource));
    // Counts the bytes LockResource gives, so for a bitmap it is 14 less than the file.
    return r ? static_cast<DWORD>(r->data.size()) : 0;
}

// FALSE is this call's success value in Windows.
BOOL FreeResource(HGLOBAL) { return FALSE; }

const DialogTemplate* FindDialogTemplate(HINSTANCE module, const char* name) {
    Module* m = Find(module ? module : AfxGetResourceHandle());
    if (!m || !name) return nullptr;
    auto it = m->dialogs.find(KeyOf(name));
    // The module keeps ownership; callers must not free the template or use it after
    // DestroyResourceModule.
    return it == m->dialogs.end() ? nullptr : &it->second;
}

namespace winsys {

bool FindCursorPicture(HINSTANCE module, const char* name, QImage* picture, POINT* hotSpot) {
    const Resource* r = FindIn(Find(module ? module : AfxGetResourceHandle()), RT_CURSOR, name);
    if (!r) return false;
    QImage image = DecodePictureFile(r->file.data(), r->file.size());
    // Both outputs are written only once decoding has succeeded, so on failure the caller's values
    // are left as they were.
    if (image.isNull()) return false;
    *picture = image;
    *hotSpot = r->hotSpot;
    return true;
}

}  // namespace winsys
