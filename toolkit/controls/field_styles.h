#pragma once
// The program's frame, check-box, radio-button, edit and spin-edit styles.
// Each is made by its class name and sets fields in its constructor; the
// edit and spin styles also limit their text when the automatic subclassing
// tells them it attached them (kStyleAttachedMessage).

#include "platform/win/framework/gdi_wrappers.h"
#include "toolkit/controls/calc_edit.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/frame_3d.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/style_class.h"
#include "toolkit/controls/up_down_edit.h"

MOX_STYLE_CLASS(C3DFrmNorm, C3DFrame)
MOX_STYLE_CLASS(C3DFrmAbout, C3DFrame)
MOX_STYLE_CLASS(C3DFrmGray, C3DFrame)

// Check boxes and radio buttons in the shared 8-point font, which they use
// without owning it.
#define MOX_STATE_STYLE_CLASS(name, base) \
    class name : public base {            \
        DECLARE_DYNCREATE(name)           \
    public:                               \
        name();                           \
        ~name() override;                 \
                                          \
    private:                              \
        CFont m_sharedFont;               \
    };

MOX_STATE_STYLE_CLASS(C3DCheckBoxNorm, C3DCheckBox)
MOX_STATE_STYLE_CLASS(C3DCheckBoxCtrlBox, C3DCheckBox)
MOX_STATE_STYLE_CLASS(C3DRadioBtnNorm, C3DRadioBtn)
MOX_STATE_STYLE_CLASS(C3DRadioBtnCtrlBox, C3DRadioBtn)

#undef MOX_STATE_STYLE_CLASS

#define MOX_LIMITED_STYLE_CLASS(name, base)                                  \
    class name : public base {                                               \
        DECLARE_DYNCREATE(name)                                              \
    public:                                                                  \
        name();                                                              \
                                                                             \
    protected:                                                               \
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override; \
    };

MOX_LIMITED_STYLE_CLASS(C3DCalcEditNoCents, C3DCalcEdit)  // whole dollars, 10 characters
MOX_LIMITED_STYLE_CLASS(C3DEditLimitText65, C3DEdit)      // 65 characters
MOX_LIMITED_STYLE_CLASS(C3DSpinPercent, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinBigPct, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinLoanPercent, C3DUpDownEdit)
// Its upper bound is the application's maximum rate of return when made.
MOX_LIMITED_STYLE_CLASS(C3DSpinROR, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinAmount, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinAge, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinYears, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinIntPct, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinIncTaxRate, C3DUpDownEdit)
MOX_LIMITED_STYLE_CLASS(C3DSpinLvExpAdj, C3DUpDownEdit)

#undef MOX_LIMITED_STYLE_CLASS
