#pragma once
// The partner's settings for a page or dialog, keyed by the dialog's
// template id: hidden controls (a hidden page hides them all), moved ones,
// and the workbook documents its panels show in HTML views.

#include <string>

#include "platform/win/win_types.h"

// The number of a template named "#n"; 0 for any other name.
UINT TemplateIdOf(const std::string& templateName);

BOOL IsPartnerHidden(UINT templateId, int id);
// The control's place and size in the partner's pixels; false when the
// partner leaves it where it is.
BOOL GetPartnerPlacement(UINT templateId, int id, RECT* out);
// What the HTML view of a panel (its source frame id, 0 for a page without
// panels) loads: the partner's workbook document, a file of the program's
// folder or a page of the co-branding library; false when there is none or
// the partner names one the program may not open.
BOOL GetPartnerText(UINT templateId, int panelId, std::string* document);
