/*
 * Turns an existing 3D static into the status light by replacing its fill, text colour, font,
 * style and text, then repainting it.
 */
#include "pages/plan_status_light.h"

#include "platform/win/device_context.h"
#include "platform/win/framework/wnd.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/toolkit_fonts.h"

void ShowPlanStatusLight(HWND light, const PlanStatusDisplay& status, const std::string& text) {
    auto* control = dynamic_cast<C3DStatic*>(CWnd::FromHandlePermanent(light));
    // A handle without a permanent C3DStatic behind it is left as it is.
    if (!control) return;
    control->m_transparent = 0;
    control->m_backColor = status.fillColour;
    control->m_textColor = status.textColour;
    // A shared font, which the light only borrows.
    control->m_font = GetToolkitFont(status.font);
    // Cleared because the font is shared.
    control->m_ownsFont = 0;
    control->SetStyle(kFrameSunken, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
    control->SetWindowText(text.c_str());
    control->Invalidate(TRUE);
}
