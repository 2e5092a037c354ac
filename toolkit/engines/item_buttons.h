#pragma once
// The item buttons of a printable control: latched picture buttons beside it
// in its dialog, one per selectable item, that switch the item it shows. The
// button of the selected item stays pressed until another is chosen.

#include <functional>

class C3DPicBtn;
class C3DPrintableObject;

constexpr int kItemButtonMax = 20;

class CItemButtons {
public:
    // Looks up button i (control id idOf(i)) for each item among the children
    // of the control's owner window, or its parent without one; a missing
    // button is skipped. The control becomes each button's owner, so the
    // buttons' commands come to it.
    void Attach(C3DPrintableObject& control, const std::function<int(int)>& idOf);
    // Releases the old item's button at once and presses the new one's.
    void MoveSelection(C3DPrintableObject& control, int oldItem, int newItem);

private:
    C3DPicBtn* ButtonOf(C3DPrintableObject& control, int item) const;

    C3DPicBtn* m_buttons[kItemButtonMax] = {};
};
