#pragma once
// C3DRadioBtn: the toolkit's radio button. Its box comes from the radio icons;
// clicking an automatic one checks it and unchecks the other automatic radio
// buttons of its group.

#include "toolkit/controls/state_button.h"

class C3DRadioBtn : public C3DStateBtn {
    DECLARE_DYNCREATE(C3DRadioBtn)
public:
    C3DRadioBtn();

    HBITMAP GetStateBitmap() override;
    BOOL IsAutomatic() override;
    void Advance() override;
};
