#pragma once
// The program's text, picture and icon styles: 3D statics with the fonts,
// colours, frames, text formats and bullet icons of the program's dialogs.
// Each is made by its class name and only sets fields in its constructor.

#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/icon_3d.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/style_class.h"

MOX_STYLE_CLASS(C3DText8, C3DStatic)
MOX_STYLE_CLASS(C3DText10, C3DStatic)
MOX_STYLE_CLASS(C3DPageTitle, C3DStatic)
MOX_STYLE_CLASS(C3DTxtNorm, C3DStatic)
MOX_STYLE_CLASS(C3DTxtAbout, C3DStatic)
MOX_STYLE_CLASS(C3DTxtAboutBig, C3DStatic)
MOX_STYLE_CLASS(C3DTxtAboutBul, C3DStatic)
MOX_STYLE_CLASS(C3DTxtInfo, C3DStatic)
MOX_STYLE_CLASS(C3DTxtInstr, C3DStatic)
MOX_STYLE_CLASS(C3DTxtReport, C3DStatic)
MOX_STYLE_CLASS(C3DTxtBlueBullet, C3DStatic)
MOX_STYLE_CLASS(C3DTxtBlueBoldBullet, C3DStatic)
MOX_STYLE_CLASS(C3DTxtLabel, C3DStatic)
MOX_STYLE_CLASS(C3DTxtRibbonNorm, C3DStatic)
MOX_STYLE_CLASS(C3DTxtRibbonTail, C3DStatic)
MOX_STYLE_CLASS(C3DTxtRibbonUnder, C3DStatic)
MOX_STYLE_CLASS(C3DTxtRibbonReport, C3DStatic)
MOX_STYLE_CLASS(C3DTxtHeader, C3DStatic)
MOX_STYLE_CLASS(C3DTxtGraph6, C3DStatic)
MOX_STYLE_CLASS(C3DTxtGraph8, C3DStatic)
MOX_STYLE_CLASS(C3DTxtGraphHeader, C3DStatic)
MOX_STYLE_CLASS(C3DBmpAbout, C3DBitmap)  // bitmap 208 on white
MOX_STYLE_CLASS(C3DBulBlue, C3DIcon)     // icon 305
