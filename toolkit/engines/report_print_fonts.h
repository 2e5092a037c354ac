#pragma once
// The four print fonts every report shares (regular, underlined, bold, bold
// underlined), of the face, pitch and size the profile's section
// "PrintFont" names; a graph printed alone on its page writes with the
// regular one.

#include "platform/win/win_types.h"

// Deletes the four print fonts; toolkit shut-down.
void FreeReportPrintFonts();
// Makes the print fonts for this printer from the profile's settings, unless
// they are made already.
void LoadReportPrintFonts(HDC printer);
// The regular print font; null before LoadReportPrintFonts.
HFONT GetRegularPrintFont();
