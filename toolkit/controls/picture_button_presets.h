#pragma once
// Picture buttons with preset looks: wide and tall picture buttons, and the
// standard dialog buttons (OK, Cancel, Help, Next, Back) with a black border or
// flat ("Q" for quiet). Their constructors only change fields.

#include "toolkit/controls/picture_button.h"

#define MOX_PICTURE_BUTTON_PRESET(name) \
    class name : public C3DPicBtn {     \
        DECLARE_DYNCREATE(name)         \
    public:                             \
        name();                         \
    };

MOX_PICTURE_BUTTON_PRESET(C3DWidePicBtn)  // etched frame, an 18 x 20 picture left
MOX_PICTURE_BUTTON_PRESET(C3DTallPicBtn)  // black border, the picture above
MOX_PICTURE_BUTTON_PRESET(C3DOk)
MOX_PICTURE_BUTTON_PRESET(C3DCancel)
MOX_PICTURE_BUTTON_PRESET(C3DHelp)
MOX_PICTURE_BUTTON_PRESET(C3DNext)  // the picture right of the caption
MOX_PICTURE_BUTTON_PRESET(C3DBack)
MOX_PICTURE_BUTTON_PRESET(C3DQOk)
MOX_PICTURE_BUTTON_PRESET(C3DQCancel)
MOX_PICTURE_BUTTON_PRESET(C3DQHelp)
MOX_PICTURE_BUTTON_PRESET(C3DQNext)
MOX_PICTURE_BUTTON_PRESET(C3DQBack)

#undef MOX_PICTURE_BUTTON_PRESET
