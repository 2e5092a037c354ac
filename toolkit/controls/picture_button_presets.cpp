/*
 * Each preset constructor writes one row of the table below into the button's fields. No window
 * exists yet, so the looks can still be changed before creation.
 */
#include "toolkit/controls/picture_button_presets.h"

#include "toolkit/controls/button_pictures.h"

namespace {

void Preset(C3DPicBtn& button, WORD frameStyle, WORD layout, int pictureWidth, int pictureHeight, int iconId) {
    button.SetFrameStyle(frameStyle)->SetLayout(layout);
    button.m_pictureWidth = pictureWidth;
    button.m_pictureHeight = pictureHeight;
    // A negative id leaves m_icon null. Any other loads the icon at once, so the program's
    // resource handle must be set before such a button is constructed.
    if (iconId >= 0) button.SetIconResource(iconId);
}

constexpr int kNoIcon = -1;

}  // namespace

// The header's macro of the same name declares the classes and is undefined at its end; this one
// defines them, so a new preset needs a row in both files.
#define MOX_PICTURE_BUTTON_PRESET(name, frame, layout, width, height, icon) \
    IMPLEMENT_DYNCREATE(name, C3DPicBtn)                                    \
    name::name() { Preset(*this, frame, layout, width, height, icon); }

MOX_PICTURE_BUTTON_PRESET(C3DWidePicBtn, kButtonFrameEtched, kPictureLeft, 18, 20, kNoIcon)
MOX_PICTURE_BUTTON_PRESET(C3DTallPicBtn, kButtonFrameBlack, kPictureAbove, 32, 32, kNoIcon)
MOX_PICTURE_BUTTON_PRESET(C3DOk, kButtonFrameBlack, kPictureLeft, 32, 32, kOkIcon)
MOX_PICTURE_BUTTON_PRESET(C3DCancel, kButtonFrameBlack, kPictureLeft, 32, 32, kCancelIcon)
MOX_PICTURE_BUTTON_PRESET(C3DHelp, kButtonFrameBlack, kPictureLeft, 32, 32, kHelpIcon)
MOX_PICTURE_BUTTON_PRESET(C3DNext, kButtonFrameBlack, kPictureRight, 32, 32, kNextIcon)
MOX_PICTURE_BUTTON_PRESET(C3DBack, kButtonFrameBlack, kPictureLeft, 32, 32, kBackIcon)
MOX_PICTURE_BUTTON_PRESET(C3DQOk, kButtonFrameFlat, kPictureLeft, 32, 32, kOkIcon)
MOX_PICTURE_BUTTON_PRESET(C3DQCancel, kButtonFrameFlat, kPictureLeft, 32, 32, kCancelIcon)
MOX_PICTURE_BUTTON_PRESET(C3DQHelp, kButtonFrameFlat, kPictureLeft, 32, 32, kHelpIcon)
MOX_PICTURE_BUTTON_PRESET(C3DQNext, kButtonFrameFlat, kPictureRight, 32, 32, kFlatNextIcon)
MOX_PICTURE_BUTTON_PRESET(C3DQBack, kButtonFrameFlat, kPictureLeft, 32, 32, kFlatBackIcon)
