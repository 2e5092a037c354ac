/*
 * Looks a resource up by name or number in the partner module and loads it. Both lookups fill in a
 * key and share Find, which clears the module on a miss, so a null module is what the loaders test
 * before loading.
 */
#include "toolkit/controls/partner_resource.h"

#include <utility>

#include "core/resource_name.h"
#include "platform/win/resources.h"
#include "toolkit/controls/style_services.h"

namespace {

PartnerResource Find(const char* type, PartnerResource wanted) {
    wanted.module = StyleServices().GetPartnerInstHdl();
    if (wanted.module && !FindResource(wanted.module, wanted.Key(), type)) wanted.module = nullptr;
    return wanted;
}

}  // namespace

// The pointer for a name refers to this object's own string and lasts only as long as it does.
const char* PartnerResource::Key() const { return name.empty() ? MAKEINTRESOURCE(id) : name.c_str(); }

PartnerResource FindPartnerResource(const char* type, const std::string& name) {
    PartnerResource wanted;
    wanted.name = QuoteResourceName(name);
    return Find(type, std::move(wanted));
}

PartnerResource FindPartnerResource(const char* type, UINT id) {
    PartnerResource wanted;
    wanted.id = id;
    return Find(type, std::move(wanted));
}

HICON LoadPartnerIcon(const PartnerResource& found) { return found ? LoadIcon(found.module, found.Key()) : nullptr; }

HBITMAP LoadPartnerBitmap(const PartnerResource& found) {
    return found ? LoadBitmap(found.module, found.Key()) : nullptr;
}
