#pragma once
// C3DUpDown: the toolkit's spin button, two stacked halves that step a value
// up or down within a range and write it into a buddy window. Held down, a
// half repeats: after 500 ms, then every 150 ms, faster after every third
// repeat, never more often than every 50 ms.

#include "platform/win/framework/wnd.h"

// Style bits of the spin window.
constexpr DWORD kSpinSetBuddyText = 0x2;  // write the value into the buddy after each change
constexpr DWORD kSpinAlignRight = 0x4;    // stand at the buddy's right end
constexpr DWORD kSpinAlignLeft = 0x8;     // stand at its left end

// Rounding modes.
constexpr WORD kSpinRoundNone = 0;
constexpr WORD kSpinRoundValue = 1;  // SetValue rounds to the nearest multiple of the step
constexpr WORD kSpinSnapSteps = 2;   // stepping snaps to multiples of the step

// The repeat timer and its intervals.
constexpr UINT_PTR kSpinRepeatTimer = 1;
constexpr UINT kSpinFirstDelay = 500;
constexpr UINT kSpinRepeatDelay = 150;
constexpr UINT kSpinFastestDelay = 50;

// WM_COMMAND code the spin sends its buddy when a press ends.
constexpr WORD kSpinPressEnded = 4;

class C3DUpDown : public CWnd {
    DECLARE_DYNCREATE(C3DUpDown)
public:
    // With a buddy and an alignment bit, the spin takes its place at the
    // buddy's end (the rectangle is ignored) and narrows the buddy.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, HWND buddy);
    using CWnd::Create;
    // A new buddy, laid out as in Create; a previous other buddy gets its
    // width back. Returns the previous buddy.
    HWND SetBuddy(HWND buddy);
    // Rounds (mode 1) and clamps the value; notify writes it into the buddy.
    // Returns the previous value.
    double SetValue(double value, BOOL notify);
    // The step's size; its sign follows the bounds. Returns the previous step.
    double SetStep(double step);
    void SetRange(double first, double second);
    // TRUE when the value changed.
    BOOL StepUp();
    BOOL StepDown();
    BOOL CanStepUp() const;
    BOOL CanStepDown() const;
    // The value as the buddy's text, set only when it differs.
    void UpdateBuddy();
    // Whether the field keeps a typed value (in the spin's units) as typed:
    // a whole field's fraction (a whole percentage, or a field rounding to a
    // step of 1) and a value off a step coarser than the field's last decimal
    // (0.5 % in a field of one decimal) would be moved by more than the
    // field's own rounding. The field leaves such a text as typed, for its
    // exchange to refuse with a message, instead of changing the figure
    // unseen.
    bool HoldsTypedValue(double value) const;
    // What a typed value must be a multiple of, in the units the field
    // shows: the step when it is coarser than the last decimal, 1 in a whole
    // field, else 0 (nothing beyond the field's rounding).
    double TypedGrid() const;
    // The bounds, whichever way the step goes.
    double Lowest() const { return m_first < m_second ? m_first : m_second; }
    double Highest() const { return m_first < m_second ? m_second : m_first; }
    virtual void Draw(HDC hdc);

    HWND m_buddy = nullptr;
    double m_first = 0;  // minimum for a positive step, maximum for a negative one
    double m_second = 100;
    double m_value = 0;
    double m_step = 1;
    BOOL m_wrap = 0;
    BOOL m_percent = 0;  // the buddy shows value x 100
    // A typed value outside the range is refused by the field's exchange
    // (amount_exchange.h) instead of moved into the range.
    BOOL m_refuseOutside = 0;
    int m_decimals = 0;
    WORD m_frame = 1;
    WORD m_rounding = kSpinRoundValue;
    BOOL m_amountFormat = 1;  // 1: FormatAmount with separators; 0: fixed point
    UINT_PTR m_repeatTimer = 0;
    BOOL m_upPressed = 0;
    BOOL m_downPressed = 0;
    BOOL m_upInside = 0;
    BOOL m_downInside = 0;
    int m_repeatCount = 0;
    UINT m_repeatInterval = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void LayOut(bool narrowBuddy);
    void OnPress(POINT p);
    void OnTrack(POINT p);
    void OnRepeat();
    void EndPress();
    void DrawHalf(HDC hdc, const RECT& r, bool up, bool sunken, bool active);
};
