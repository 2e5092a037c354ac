#pragma once
// C3DUpDownEdit: an edit with a spin button beside it. It passes digits, the
// regional separators and "-", steps with the arrow keys, reads its value from
// the text as the user types (without rewriting it under the caret) and
// writes it back in the spin's form when it loses the focus. The value is
// clamped to the spin's range; a text that is no number leaves the value as it
// was and is rewritten on focus loss.

#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/up_down.h"

class C3DUpDownEdit : public C3DEdit {
    DECLARE_DYNCREATE(C3DUpDownEdit)
public:
    // The spin, made beside the edit the first time it is needed.
    C3DUpDown* GetSpinButton();

    void SetRange(double first, double second);
    void SetStep(double step);
    void SetRoundingMode(WORD mode);
    void SetPercent(BOOL percent);
    void SetDecimals(int decimals);
    void SetAmountFormat(BOOL amountFormat);

    // The text's value (divided by 100 in percent) given to the spin, which
    // moves it into its range; a spin that refuses outside values leaves such
    // a text as typed, for the field's exchange to refuse (amount_exchange.h),
    // and answers FALSE; so does a value the spin would move by more than the
    // field's rounding (C3DUpDown::HoldsTypedValue).
    BOOL ReadValue(BOOL notify);
    // Tells the parent (WM_COMMAND, code 0x8000); beeps unless it answers -1.
    void RejectKey();

    C3DUpDown m_spin;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    LRESULT OnKey(WPARAM key, LPARAM lParam);
    void NotifyStepped();
};
