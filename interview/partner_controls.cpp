#include "interview/partner_controls.h"

#include <cstdlib>
#include <optional>

#include "shell/model/outside_settings.h"
#include "shell/model/workbook_document.h"
#include "shell/mox_app.h"

UINT TemplateIdOf(const std::string& templateName) {
    if (templateName.size() < 2 || templateName[0] != '#') return 0;
    return static_cast<UINT>(std::strtoul(templateName.c_str() + 1, nullptr, 10));
}

BOOL IsPartnerHidden(UINT templateId, int id) {
    return GetOutsideSettings().IsPartnerHidden(templateId, static_cast<uint16_t>(id));
}

BOOL GetPartnerPlacement(UINT templateId, int id, RECT* out) {
    PartnerPlacement placed;
    if (!GetOutsideSettings().GetPartnerControlPlacement(templateId, static_cast<uint16_t>(id), &placed)) return FALSE;
    *out = RECT{placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
    return TRUE;
}

BOOL GetPartnerText(UINT templateId, int panelId, std::string* document) {
    std::string value;
    if (!GetOutsideSettings().GetPartnerString(templateId, static_cast<uint16_t>(panelId), &value)) return FALSE;
    const std::optional<std::string> name = WorkbookDocumentName(value, AppProgramFolder());
    if (!name) return FALSE;
    *document = *name;
    return TRUE;
}
