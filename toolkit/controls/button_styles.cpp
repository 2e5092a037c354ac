#include "toolkit/controls/button_styles.h"

#include <optional>
#include <string>

#include "core/text_string_table.h"
#include "platform/win/resources.h"
#include "toolkit/controls/bmp_file.h"
#include "toolkit/controls/button_pictures.h"
#include "toolkit/controls/partner_resource.h"
#include "toolkit/controls/style_pictures.h"
#include "toolkit/controls/style_services.h"

namespace {

// The four face bitmaps of a button, by name (normal, pressed, focused,
// disabled); null names none.
struct FaceNames {
    const char* names[4] = {nullptr, nullptr, nullptr, nullptr};
};

// One button style. A field left empty keeps the base's value.
struct ButtonStyleRow {
    std::optional<WORD> frame = std::nullopt;
    std::optional<WORD> layout = std::nullopt;
    std::optional<StyleColor> face = std::nullopt;
    std::optional<StyleColor> highlight = std::nullopt;
    std::optional<StyleColor> shadow = std::nullopt;
    int icon = -1;
    std::optional<FaceNames> faces = std::nullopt;
    bool palette = false;
};

void Apply(C3DPicBtn& b, const ButtonStyleRow& row) {
    if (row.frame) b.SetFrameStyle(*row.frame);
    if (row.layout) b.SetLayout(*row.layout);
    if (row.face) b.SetFaceColor(ResolveColor(*row.face));
    if (row.highlight) b.SetSecondColor(ResolveColor(*row.highlight));
    if (row.shadow) b.SetShadowColor(ResolveColor(*row.shadow));
    if (row.icon >= 0) b.SetIconResource(row.icon);
    if (row.faces)
        b.LoadFaceBitmaps(row.faces->names[0], row.faces->names[1], row.faces->names[2], row.faces->names[3]);
    if (row.palette) b.SetPalette(StyleServices().GetDisplayPalette());
}

const StyleColor kPageFace = StyleColorEntry(2);

}  // namespace

#define MOX_BUTTON_STYLE(name, base, ...) \
    IMPLEMENT_DYNCREATE(name, base)       \
    name::name() { Apply(*this, ButtonStyleRow{__VA_ARGS__}); }

MOX_BUTTON_STYLE(C3DBtnNorm, C3DPicBtn, .frame = kButtonFrameBlack, .face = kStyleLightGrey)
MOX_BUTTON_STYLE(C3DBtnHelp, C3DPicBtn, .frame = kButtonFrameBlack, .layout = kPictureLeft, .face = kPageFace,
                 .icon = kHelpIcon, .palette = true)
MOX_BUTTON_STYLE(C3DBtnAdvice, C3DPicBtn, .faces = FaceNames{{"ADVCBTNU", "ADVCBTND", "ADVCBTNF", nullptr}})
MOX_BUTTON_STYLE(C3DBtnBack, C3DPicBtn, .frame = kButtonFrameBlack, .face = kPageFace, .icon = kPageBackIcon,
                 .palette = true)
MOX_BUTTON_STYLE(C3DBtnNext, C3DPicBtn, .frame = kButtonFrameBlack, .layout = kPictureRight, .face = kPageFace,
                 .icon = kPageNextIcon, .palette = true)
MOX_BUTTON_STYLE(C3DBtnWin95, C3DPicBtn, .frame = kButtonFrameFlat, .face = kStyleLightGrey, .highlight = kStyleWhite,
                 .shadow = kStyleGrey)
MOX_BUTTON_STYLE(C3DBtnOK, C3DBtnWin95, .icon = kOkIcon)
MOX_BUTTON_STYLE(C3DBtnCancel, C3DBtnWin95, .icon = kCancelIcon)
MOX_BUTTON_STYLE(C3DBtnOKDtl, C3DBtnOK, .palette = true)
MOX_BUTTON_STYLE(C3DBtnCancelDtl, C3DBtnCancel, .palette = true)
MOX_BUTTON_STYLE(C3DBtnBackDtl, C3DBtnWin95, .icon = kFlatBackIcon, .palette = true)
MOX_BUTTON_STYLE(C3DBtnNextDtl, C3DBtnWin95, .layout = kPictureRight, .icon = kFlatNextIcon, .palette = true)
MOX_BUTTON_STYLE(C3DBtnHelpDtl, C3DBtnWin95, .faces = FaceNames{{"HELPBTNU", "HELPBTND", "HELPBTNF", nullptr}},
                 .palette = true)
MOX_BUTTON_STYLE(C3DPicBtnNew, C3DBtnWin95, .layout = kPictureLeft, .icon = kNewIcon, .palette = true)
MOX_BUTTON_STYLE(C3DPicBtnEdit, C3DBtnWin95, .layout = kPictureLeft, .icon = kEditIcon, .palette = true)
MOX_BUTTON_STYLE(C3DPicBtnDelete, C3DBtnWin95, .layout = kPictureLeft, .icon = kDeleteIcon, .palette = true)
MOX_BUTTON_STYLE(C3DPicBtnTImport, C3DBtnWin95, .layout = kPictureLeft, .icon = kImportIcon, .palette = true)
MOX_BUTTON_STYLE(C3DPicBtnFTaxImport, C3DBtnWin95, .layout = kPictureLeft, .icon = kTaxImportIcon)
MOX_BUTTON_STYLE(C3DBtnRecalc, C3DBtnWin95, .faces = FaceNames{{"RECABTNU", "RECABTND", "RECABTNF", "RECABTNX"}})
MOX_BUTTON_STYLE(C3DBtnSolve, C3DBtnWin95, .faces = FaceNames{{"SOLVBTNU", "SOLVBTND", "SOLVBTNF", "SOLVBTNX"}})
MOX_BUTTON_STYLE(C3DBtnLightning, C3DBtnWin95, .layout = kPictureLeft, .face = kStyleLightGrey, .icon = kLightningIcon)
MOX_BUTTON_STYLE(C3DGrayTallPicBtn, C3DTallPicBtn, .face = kStyleLightGrey)

#undef MOX_BUTTON_STYLE

IMPLEMENT_DYNCREATE(C3DBtnExpert, C3DPicBtn)
C3DBtnExpert::C3DBtnExpert() {
    Apply(*this, ButtonStyleRow{.frame = kButtonFrameBlack, .face = kPageFace});
    std::string key, iconName;
    if (!LoadResString(key, kExpertButtonKeyString)) return;
    if (!StyleServices().GetPartnerButtonIcon(key, &iconName) || iconName.empty()) return;
    // Only the partner's library: LoadIcon without a module would fall back
    // to the program's own.
    HICON icon = LoadPartnerIcon(FindPartnerResource(RT_ICON, iconName));
    if (!icon) return;
    m_icon = icon;
    m_ownsIcon = 1;
    SetLayout(kPictureLeft);
    SetPalette(StyleServices().GetDisplayPalette());
}

IMPLEMENT_DYNCREATE(C3DBtnOnline, C3DPicBtn)
C3DBtnOnline::C3DBtnOnline() {
    Apply(*this, ButtonStyleRow{.frame = kButtonFrameBlack, .face = kPageFace});
    std::string file;
    if (!LoadResString(file, kOnlineButtonFileString) || file.empty()) return;
    if (HBITMAP face = LoadBitmapFile(StyleServices().GetProgramFolder() + file))
        SetFaceBitmaps(face, nullptr, nullptr, nullptr);
}
