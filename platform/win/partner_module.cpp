#include "platform/win/partner_module.h"

#include <iostream>
#include <memory>
#include <vector>

#include "platform/base/partner_image.h"
#include "platform/base/shared_library.h"
#include "platform/win/resources.h"

namespace {

HINSTANCE g_partner = nullptr;

// Every library opened stays loaded until the process ends: the program
// never frees the partner's library.
std::vector<std::unique_ptr<CSharedLibrary>>& OpenLibraries() {
    static std::vector<std::unique_ptr<CSharedLibrary>> libraries;
    return libraries;
}

bool Refuse(const std::string& path, const std::string& why) {
    DestroyResourceModule(g_partner);
    g_partner = nullptr;
    std::cerr << "Co-branding library " << path << " not used: " << why << "\n";
    return false;
}

}  // namespace

bool RegisterPartnerImage(const unsigned char* bytes, std::size_t size, std::string* why) {
    DestroyResourceModule(g_partner);
    g_partner = nullptr;
    PartnerImageContents contents;
    if (!CheckPartnerImage(bytes, size, &contents, why)) return false;
    std::vector<EmbeddedFile> files;
    files.reserve(contents.files.size());
    for (const PartnerImageFile& f : contents.files) files.push_back(EmbeddedFile{f.name.c_str(), f.data, f.size});
    g_partner = CreateResourceModule(kPartnerModuleName, contents.script, files, why);
    return g_partner != nullptr;
}

bool LoadPartnerLibrary(const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kPartnerLibraryName;
    auto library = std::make_unique<CSharedLibrary>();
    if (!library->Open(path)) return Refuse(path, library->Error());
    const auto answer = library->ResolveFunction<GetPartnerInstHdlFn>("GetPartnerInstHdl");
    // Kept open even when refused below: its code ran, and may still be pointed into.
    CSharedLibrary& kept = *OpenLibraries().emplace_back(std::move(library));
    if (!answer) return Refuse(path, kept.Error());
    const PartnerImageRef* image = answer();
    if (!image) return Refuse(path, "it answers no resource image");
    std::string why;
    if (!RegisterPartnerImage(image->bytes, image->size, &why)) return Refuse(path, why);
    return true;
}

HINSTANCE GetPartnerModule() { return g_partner; }
