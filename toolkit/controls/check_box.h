#pragma once
// C3DCheckBox: the toolkit's check box, of two states or, with the tri-state
// button types, three. Its box comes from the check-box icons.

#include "toolkit/controls/state_button.h"

class C3DCheckBox : public C3DStateBtn {
    DECLARE_DYNCREATE(C3DCheckBox)
public:
    C3DCheckBox();

    int GetStateCount() override;
    int GetCellsPerRow() override;
    HBITMAP GetStateBitmap() override;
    BOOL IsAutomatic() override;
};
