/*
 * Sets up three ready-made bullet labels in their constructors. Each passes its own font index and
 * icon id to MakeBullet, which writes the shared look into the C3DStatic base.
 */
#include "toolkit/controls/bullet_labels.h"

#include "platform/win/device_context.h"
#include "platform/win/resources.h"
#include "toolkit/controls/button_pictures.h"
#include "toolkit/controls/toolkit_fonts.h"

IMPLEMENT_DYNCREATE(C3DBulCtl1, C3DStatic)
IMPLEMENT_DYNCREATE(C3DBulCtl2, C3DStatic)
IMPLEMENT_DYNCREATE(C3DBulCtl3, C3DStatic)

namespace {

constexpr int kRegular8 = 0;
constexpr int kBold10 = 9;

void MakeBullet(C3DStatic& label, int fontIndex, unsigned iconId) {
    label.m_font = GetToolkitFont(fontIndex);
    // The font comes from GetToolkitFont, so the label is marked as not its owner.
    label.m_ownsFont = 0;
    label.SetIcon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId)), TRUE);
    label.m_textColor = RGB(0, 0, 0);
    label.SetStyle(kFrameNone, DT_NOPREFIX | DT_WORDBREAK);
}

}  // namespace

C3DBulCtl1::C3DBulCtl1() { MakeBullet(*this, kBold10, kBulletIcon1); }
C3DBulCtl2::C3DBulCtl2() { MakeBullet(*this, kRegular8, kBulletIcon2); }
C3DBulCtl3::C3DBulCtl3() { MakeBullet(*this, kRegular8, kBulletIcon3); }
