#pragma once
// Looking a resource up in the co-branding library's module, asked from the
// style services at the moment of use. A name is looked up quoted, as the
// libraries spell their named resources; a number as it is. Each caller
// keeps its own fallback for a resource the library lacks.

#include <string>

#include "platform/win/win_types.h"

// Where a resource was found: the partner's module and the name to load it
// by (the quoted name, or the number as MAKEINTRESOURCE).
struct PartnerResource {
    HINSTANCE module = nullptr;
    std::string name;  // quoted; empty for a numbered resource
    UINT id = 0;

    explicit operator bool() const { return module != nullptr; }
    const char* Key() const;
};

// Found, or empty when there is no partner library or it lacks the resource.
PartnerResource FindPartnerResource(const char* type, const std::string& name);
PartnerResource FindPartnerResource(const char* type, UINT id);

// The partner's icon or bitmap, null when it has none; the caller owns it.
HICON LoadPartnerIcon(const PartnerResource& found);
HBITMAP LoadPartnerBitmap(const PartnerResource& found);
