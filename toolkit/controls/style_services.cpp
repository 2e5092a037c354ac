/*
 * Answers the controls' questions about their surroundings from the object the application
 * installed, or from a built-in default object while none is installed.
 */
#include "toolkit/controls/style_services.h"

#include "platform/win/partner_module.h"

namespace {

// Borrowed, not owned: nothing here deletes it.
const CStyleServices* g_installed = nullptr;

}  // namespace

COLORREF CStyleServices::GetStyleColor(int index) const {
    // The low-colour column of the entries the toolkit's styles use.
    switch (index) {
    case 6:
    case 10: return RGB(128, 128, 128);
    case 12: return RGB(0, 0, 0);
    default: return RGB(192, 192, 192);
    }
}

HPALETTE CStyleServices::GetDisplayPalette() const { return nullptr; }
double CStyleServices::GetMaxRateOfReturn() const { return 0.2; }
std::string CStyleServices::GetProgramFolder() const { return std::string(); }
bool CStyleServices::GetPartnerButtonIcon(const std::string&, std::string*) const { return false; }
HINSTANCE CStyleServices::GetPartnerInstHdl() const { return GetPartnerModule(); }

void SetStyleServices(const CStyleServices* services) { g_installed = services; }

const CStyleServices& StyleServices() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static const CStyleServices defaults;
    return g_installed ? *g_installed : defaults;
}

// A negative styleIndex selects rgb: StyleColorEntry(12) asks the services, while kStyleBlue, with
// index -1, does not.
COLORREF ResolveColor(StyleColor color) {
    return color.styleIndex >= 0 ? StyleServices().GetStyleColor(color.styleIndex) : color.rgb;
}
