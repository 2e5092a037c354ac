#pragma once
// The partner's settings for the controls of a page or dialog, keyed by the
// dialog's template id and the control id: hidden controls (control 0 hides
// them all), moved ones and replaced texts.

#include <string>

#include "platform/win/win_types.h"

// The number of a template named "#n"; 0 for any other name.
UINT TemplateIdOf(const std::string& templateName);

BOOL IsPartnerHidden(UINT templateId, int id);
// The control's place and size in the partner's pixels; false when the
// partner leaves it where it is.
BOOL GetPartnerPlacement(UINT templateId, int id, RECT* out);
BOOL GetPartnerText(UINT templateId, int id, std::string* text);
