/*
 * Sets up the text controls from rows of data: a constructor made by MOX_STATIC_STYLE builds a
 * temporary StaticStyleRow and hands it to Apply, which copies it into the C3DStatic fields. The
 * base constructor has already run by then, so whatever a row leaves empty keeps the base's value.
 * Table colours and the palette are asked from StyleServices() at that moment and stored, so
 * services installed later do not change a control that already exists. The picture and icon
 * controls at the end load their resource directly.
 */
#include "toolkit/controls/static_styles.h"

#include <optional>

#include "platform/win/device_context.h"
#include "platform/win/resources.h"
#include "toolkit/controls/style_pictures.h"
#include "toolkit/controls/style_services.h"
#include "toolkit/controls/toolkit_fonts.h"

namespace {

// DT_NOPREFIX draws an ampersand as it stands instead of underlining the letter after it.
constexpr UINT kWrap = DT_WORDBREAK | DT_NOPREFIX;

// One text style. A field left empty keeps C3DStatic's default.
struct StaticStyleRow {
    int font;
    StyleColor text;
    // Optional because black is RGB 0, so no colour value could stand for "not given". Writing
    // .back = {} in a row leaves it empty, the same as leaving it out.
    std::optional<StyleColor> back = std::nullopt;
    // Has no default, like frame and format: a row that omitted it would get false, and 0 for the
    // other two.
    bool transparent;
    WORD frame;
    UINT format;
    // A resource id; 0 means no icon, and Apply then does not call SetIcon.
    UINT icon = 0;
    bool palette = false;
    // An explicit 0 differs from an empty value: C3DTxtRibbonUnder gives WORD{0}, which overwrites
    // the base's mode, while an empty value leaves that mode alone.
    std::optional<WORD> shadowMode = std::nullopt;
    std::optional<StyleColor> dropShadow = std::nullopt;
    std::optional<StyleColor> shadowBack = std::nullopt;
    std::optional<StyleColor> highlight = std::nullopt;
    std::optional<StyleColor> shadow = std::nullopt;
    std::optional<POINT> margins = std::nullopt;
    bool fitWidth = false;
    bool textShadow = false;  // black, 2 pixels down and right
};

void Apply(C3DStatic& s, const StaticStyleRow& row) {
    s.m_font = GetToolkitFont(row.font);
    // The font was fetched, not created here, so the control is marked as not owning it.
    s.m_ownsFont = 0;
    s.m_textColor = ResolveColor(row.text);
    // With the default services, C3DTxtHeader's entry 6 becomes RGB(128, 128, 128) here, while its
    // white text colour comes straight from the row.
    if (row.back) s.m_backColor = ResolveColor(*row.back);
    s.m_transparent = row.transparent ? 1 : 0;
    s.SetStyle(row.frame, row.format);
    // LoadIcon searches the module that AfxGetInstanceHandle returns, so that module must carry
    // the icon ids of style_pictures.h.
    if (row.icon) s.SetIcon(LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(row.icon)), TRUE);
    // This can store null: the default services have no palette.
    if (row.palette) s.m_palette = StyleServices().GetDisplayPalette();
    if (row.shadowMode) s.m_shadowMode = *row.shadowMode;
    if (row.dropShadow) s.m_dropShadowColor = ResolveColor(*row.dropShadow);
    if (row.shadowBack) s.m_shadowBackColor = ResolveColor(*row.shadowBack);
    if (row.highlight) s.m_highlight = ResolveColor(*row.highlight);
    if (row.shadow) s.m_shadow = ResolveColor(*row.shadow);
    if (row.margins) {
        s.m_marginX = row.margins->x;
        s.m_marginY = row.margins->y;
    }
    // Sets bit 0 alone, so other bits already in m_autoSize stay as they are.
    if (row.fitWidth) s.m_autoSize |= 1;
    if (row.textShadow) {
        s.m_textShadow = 1;
        s.m_textShadowColor = RGB(0, 0, 0);
        s.m_textShadowOffset = 2;
    }
}

}  // namespace

// Variadic because the preprocessor splits the row at its commas, even inside the braces of
// POINT{4, 1}; __VA_ARGS__ puts the pieces back together unchanged. The class itself must already
// be declared with MOX_STYLE_CLASS, which supplies the matching DECLARE_DYNCREATE and constructor.
#define MOX_STATIC_STYLE(name, ...)      \
    IMPLEMENT_DYNCREATE(name, C3DStatic) \
    name::name() { Apply(*this, StaticStyleRow{__VA_ARGS__}); }

// Designated initializers must follow the order of the fields in StaticStyleRow, so .icon comes
// after .format and .margins before .fitWidth. Moving a field in the struct means reordering the
// rows that use it.
MOX_STATIC_STYLE(C3DText8, .font = 0, .text = kStyleBlack, .back = kStyleLightGrey, .transparent = true,
                 .frame = kFrameNone, .format = kWrap)
MOX_STATIC_STYLE(C3DText10, .font = 6, .text = kStyleBlack, .back = {}, .transparent = false, .frame = kFrameNone,
                 .format = kWrap)
MOX_STATIC_STYLE(C3DPageTitle, .font = 15, .text = kStyleBlue, .back = {}, .transparent = false, .frame = kFrameRaised,
                 .format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX)
MOX_STATIC_STYLE(C3DTxtNorm, .font = 0, .text = kStyleBlack, .back = {}, .transparent = true, .frame = kFrameNone,
                 .format = kWrap)
MOX_STATIC_STYLE(C3DTxtAbout, .font = 15, .text = StyleColorEntry(12), .back = {}, .transparent = true,
                 .frame = kFrameNone, .format = DT_CENTER | kWrap, .palette = true)
MOX_STATIC_STYLE(C3DTxtAboutBig, .font = 15, .text = StyleColorEntry(12), .back = {}, .transparent = true,
                 .frame = kFrameNone, .format = DT_CENTER | kWrap, .palette = true)
MOX_STATIC_STYLE(C3DTxtAboutBul, .font = 6, .text = kStyleBlack, .back = {}, .transparent = true, .frame = kFrameNone,
                 .format = kWrap, .icon = kInfoBulletIcon)
MOX_STATIC_STYLE(C3DTxtInfo, .font = 0, .text = kStyleBlack, .back = {}, .transparent = true, .frame = kFrameNone,
                 .format = kWrap, .icon = kInfoBulletIcon)
MOX_STATIC_STYLE(C3DTxtInstr, .font = 0, .text = kStyleBlack, .back = {}, .transparent = true, .frame = kFrameNone,
                 .format = kWrap, .icon = kInstructionIcon)
MOX_STATIC_STYLE(C3DTxtReport, .font = 0, .text = kStyleBlack, .back = {}, .transparent = true, .frame = kFrameNone,
                 .format = kWrap, .icon = kReportIcon)
MOX_STATIC_STYLE(C3DTxtBlueBullet, .font = 0, .text = kStyleBlack, .back = {}, .transparent = true, .frame = kFrameNone,
                 .format = kWrap, .icon = kBlueBulletIcon)
MOX_STATIC_STYLE(C3DTxtBlueBoldBullet, .font = 3, .text = kStyleBlack, .back = {}, .transparent = true,
                 .frame = kFrameNone, .format = kWrap, .icon = kBlueBulletIcon)
MOX_STATIC_STYLE(C3DTxtLabel, .font = 3, .text = kStyleBlack, .back = {}, .transparent = true, .frame = kFrameNone,
                 .format = kWrap)
MOX_STATIC_STYLE(C3DTxtRibbonNorm, .font = 0, .text = kStyleBlack, .back = kStyleLightGreen, .transparent = false,
                 .frame = kFrameSunken, .format = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, .shadowMode = kShadowInside,
                 .dropShadow = kStyleGrey, .shadowBack = kStyleWhite, .highlight = kStyleGrey, .shadow = kStyleBlack,
                 .margins = POINT{4, 1}, .fitWidth = true)
MOX_STATIC_STYLE(C3DTxtRibbonTail, .font = 0, .text = kStyleBlack, .back = kStyleLightGreen, .transparent = false,
                 .frame = kFrameNotchedRibbon, .format = DT_NOPREFIX, .shadowMode = kShadowInside,
                 .dropShadow = kStyleGrey, .shadowBack = kStyleWhite, .shadow = kStyleBlack, .margins = POINT{3, 1},
                 .fitWidth = true)
MOX_STATIC_STYLE(C3DTxtRibbonUnder, .font = 3, .text = kStyleBlack, .back = {}, .transparent = true,
                 .frame = kFrameBottomBands, .format = DT_NOPREFIX, .palette = true, .shadowMode = WORD{0},
                 .highlight = kStyleWhite, .shadow = StyleColorEntry(10), .margins = POINT{7, 1}, .fitWidth = true)
MOX_STATIC_STYLE(C3DTxtRibbonReport, .font = 0, .text = kStyleBlack, .back = kStyleGreen, .transparent = false,
                 .frame = kFrameNone, .format = kWrap, .fitWidth = true)
MOX_STATIC_STYLE(C3DTxtHeader, .font = 21, .text = kStyleWhite, .back = StyleColorEntry(6), .transparent = false,
                 .frame = kFrameNone, .format = DT_VCENTER | DT_NOPREFIX, .palette = true, .margins = POINT{8, 0},
                 .textShadow = true)
MOX_STATIC_STYLE(C3DTxtGraph6, .font = kSmallFontIndex, .text = kStyleBlack, .back = kStyleWhite, .transparent = false,
                 .frame = kFrameNone, .format = DT_WORDBREAK)
MOX_STATIC_STYLE(C3DTxtGraph8, .font = 0, .text = kStyleBlack, .back = kStyleWhite, .transparent = false,
                 .frame = kFrameNone, .format = DT_WORDBREAK)
MOX_STATIC_STYLE(C3DTxtGraphHeader, .font = 9, .text = kStyleBlack, .back = kStyleWhite, .transparent = false,
                 .frame = kFrameNone, .format = DT_CENTER | DT_VCENTER)

#undef MOX_STATIC_STYLE

IMPLEMENT_DYNCREATE(C3DBmpAbout, C3DBitmap)
C3DBmpAbout::C3DBmpAbout() {
    SetBitmapId(kAboutBitmap);
    // Matches the ground of AboutPicture, whose palette entry 0 is 0xFFFFFF.
    m_backColor = RGB(255, 255, 255);
}

// Shows icon 305, the navy disc with a white "i" that C3DTxtInfo also uses; the plain blue bullet
// of C3DTxtBlueBullet is 303.
IMPLEMENT_DYNCREATE(C3DBulBlue, C3DIcon)
C3DBulBlue::C3DBulBlue() { LoadIconResource(kInfoBulletIcon); }
