// The co-branding library's resource image from arbitrary bytes, as a
// library that is not ours might answer it: the check, then the partner
// module made of what passes. Pictures are not drawn.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/partner_image.h"
#include "platform/win/partner_module.h"
#include "platform/win/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PartnerImageContents contents;
    std::string why;
    const bool sound = CheckPartnerImage(data, size, &contents, &why);
    // The fuzzer's buffer: exactly `size` bytes, like the library's answer.
    if (!RegisterPartnerImage(data, size, &why) || !sound) return 0;
    const HINSTANCE partner = GetPartnerModule();
    FindResource(partner, MAKEINTRESOURCE(101), RT_ICON);
    FindResource(partner, "\"LegalDisclaimer\"", "HTML_RESOURCE");
    if (HRSRC found = FindResource(partner, "\"IDB_FI_INV_PO\"", RT_BITMAP)) {
        LockResource(LoadResource(partner, found));
        SizeofResource(partner, found);
    }
    RegisterPartnerImage(nullptr, 0, nullptr);
    return 0;
}
