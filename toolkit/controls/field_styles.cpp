/*
 * Defines ready-made variants of the toolkit's frames, buttons and edits, each a small class whose
 * constructor presets its base. The macros write the parts that repeat, so a new style is mostly
 * one more line here and one in the header. A text limit can't be set in a constructor because it
 * is a message to a window; the edit and spin styles therefore send it when kStyleAttachedMessage
 * reaches their WindowProc.
 */
#include "toolkit/controls/field_styles.h"

#include "platform/win/device_context.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/controls/style_services.h"
#include "toolkit/controls/toolkit_fonts.h"

IMPLEMENT_DYNCREATE(C3DFrmNorm, C3DFrame)
C3DFrmNorm::C3DFrmNorm() {
    // DT_NOPREFIX makes an ampersand in the caption appear as typed instead of underlining the
    // next letter.
    SetStyle(kFrameOutline, DT_NOPREFIX);
    m_fillColor = RGB(192, 192, 192);
    m_fill = 1;
    m_shadowMode = kShadowInside;
    m_dropShadowColor = RGB(128, 128, 128);
    m_shadowWidth = 2;
    m_shadowHeight = 2;
    m_shadowBackColor = RGB(255, 255, 255);
    m_shadow = RGB(128, 128, 128);
    // Read once, when the frame is made, so StyleServices() must be usable before the first such
    // frame is constructed.
    m_palette = StyleServices().GetDisplayPalette();
}

IMPLEMENT_DYNCREATE(C3DFrmAbout, C3DFrame)
C3DFrmAbout::C3DFrmAbout() {
    SetStyle(kFrameOutline, DT_NOPREFIX);
    m_backColor = RGB(255, 255, 255);
    m_fillColor = RGB(255, 255, 255);
    m_fill = 1;
    // C3DFrame::Draw reads the drop-shadow colours and sizes below only in mode kShadowInside;
    // m_shadow is separate and colours the border.
    m_shadowMode = 0;
    m_dropShadowColor = RGB(192, 192, 192);
    m_shadowWidth = 2;
    m_shadowHeight = 2;
    m_shadowBackColor = RGB(255, 255, 255);
    m_shadow = RGB(128, 128, 128);
}

IMPLEMENT_DYNCREATE(C3DFrmGray, C3DFrame)
C3DFrmGray::C3DFrmGray() {
    // Frame style, fill and shadow mode stay as C3DFrame set them; only colours change.
    m_backColor = RGB(192, 192, 192);
    m_highlight = RGB(255, 255, 255);
    m_shadow = RGB(128, 128, 128);
}

// The font handle is shared with other controls. The destructor body runs before m_sharedFont is
// destroyed, and without Detach there the CFont would delete the font while others still use it.
#define MOX_STATE_STYLE(name, base)             \
    IMPLEMENT_DYNCREATE(name, base)             \
    name::name() {                              \
        m_sharedFont.Attach(GetToolkitFont(0)); \
        SetFont(&m_sharedFont);                 \
        m_faceColor = RGB(192, 192, 192);       \
        m_transparent = 1;                      \
    }                                           \
    name::~name() { m_sharedFont.Detach(); }

MOX_STATE_STYLE(C3DCheckBoxNorm, C3DCheckBox)
MOX_STATE_STYLE(C3DCheckBoxCtrlBox, C3DCheckBox)
MOX_STATE_STYLE(C3DRadioBtnNorm, C3DRadioBtn)
MOX_STATE_STYLE(C3DRadioBtnCtrlBox, C3DRadioBtn)

#undef MOX_STATE_STYLE

namespace {

// One spin-edit style.
struct SpinStyleRow {
    // Percent styles give range and step as fractions: C3DSpinIncTaxRate runs from 0 to 0.6, that
    // is 60 percent, in steps of 0.01.
    BOOL percent;
    int decimals;
    double first;
    double second;
    double step;
    WORD mode;
    int textLimit;
    BOOL refuseOutside;
};

// Called from the constructors, so the text limit is left to LimitWhenAttached, which runs once
// there is a window.
void Apply(C3DUpDownEdit& e, const SpinStyleRow& row) {
    e.SetPercent(row.percent);
    e.SetDecimals(row.decimals);
    e.SetRange(row.first, row.second);
    e.SetStep(row.step);
    e.SetRoundingMode(row.mode);
    e.m_spin.m_refuseOutside = row.refuseOutside;
}

// The answer of the edit and spin styles to kStyleAttachedMessage.
bool LimitWhenAttached(CWnd& edit, UINT msg, int limit, LRESULT* result) {
    if (msg != kStyleAttachedMessage) return false;
    // EM_LIMITTEXT restricts what the user types or pastes; a longer text set by the program is
    // not cut.
    edit.SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit));
    *result = 0;
    return true;
}

}  // namespace

// The last arguments become the constructor's body; left empty, as for C3DEditLimitText65, they
// give an empty one. Since they are expanded there, C3DSpinROR asks for its maximum each time one
// is made, and a later change doesn't reach existing controls.
#define MOX_LIMITED_STYLE(name, base, limit, ...)                         \
    IMPLEMENT_DYNCREATE(name, base)                                       \
    LRESULT name::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {    \
        LRESULT result = 0;                                               \
        if (LimitWhenAttached(*this, msg, limit, &result)) return result; \
        return base::WindowProc(msg, wParam, lParam);                     \
    }                                                                     \
    name::name() { __VA_ARGS__; }

MOX_LIMITED_STYLE(C3DCalcEditNoCents, C3DCalcEdit, 10, SetDecimals(0))
MOX_LIMITED_STYLE(C3DEditLimitText65, C3DEdit, 65, )

#define MOX_SPIN_STYLE(name, percent, decimals, first, second, step, mode, limit, refuse) \
    MOX_LIMITED_STYLE(name, C3DUpDownEdit, limit,                                         \
                      Apply(*this, SpinStyleRow{percent, decimals, first, second, step, mode, limit, refuse}))

//             class               percent decimals range                                     step     mode limit refuses outside
MOX_SPIN_STYLE(C3DSpinPercent, 1, 1, 0, 1, 0.001, 1, 7, 1)
MOX_SPIN_STYLE(C3DSpinBigPct, 1, 0, 0, 10, 0.05, 2, 5, 0)
MOX_SPIN_STYLE(C3DSpinLoanPercent, 1, 3, 0, 0.5, 0.00125, 2, 7, 0)
MOX_SPIN_STYLE(C3DSpinROR, 1, 1, 0, StyleServices().GetMaxRateOfReturn(), 0.005, 1, 4, 0)
MOX_SPIN_STYLE(C3DSpinAmount, 0, 0, 0, 100, 100, 0, 15, 0)
MOX_SPIN_STYLE(C3DSpinAge, 0, 0, 1, 125, 1, 1, 3, 1)
MOX_SPIN_STYLE(C3DSpinYears, 0, 0, 0, 100, 1, 1, 3, 0)
MOX_SPIN_STYLE(C3DSpinIntPct, 1, 0, 0, 1, 0.01, 1, 3, 0)
MOX_SPIN_STYLE(C3DSpinIncTaxRate, 1, 0, 0, 0.6, 0.01, 1, 3, 1)
MOX_SPIN_STYLE(C3DSpinLvExpAdj, 1, 0, 0, 2, 0.05, 2, 3, 0)

#undef MOX_SPIN_STYLE
#undef MOX_LIMITED_STYLE
