#pragma once
// The plan's status light: a 3D static filled with the colour of a plan
// status, its text in the status's font and colour, centred.

#include <string>

#include "document/plan_status_display.h"
#include "platform/win/win_types.h"

void ShowPlanStatusLight(HWND light, const PlanStatusDisplay& status, const std::string& text);
