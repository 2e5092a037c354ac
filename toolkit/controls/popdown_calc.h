#pragma once
// C3DPopdownCalc: the shared pop-down calculator of the amount fields. Its
// display is the owner's text: every key shows its result in the owner, OK
// hands the result back through the owner's SetAmount, Cancel puts the
// owner's text back as it was. Results outside the owner's range, and
// divisions by zero, close it with a message and leave 0.

#include <array>
#include <string>

#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/controls/popdown_child.h"

class C3DCalcEdit;

// Key ids: 101-110 the digits 0-9.
constexpr UINT kCalcDigit0 = 101;
constexpr UINT kCalcPlus = 111;
constexpr UINT kCalcMinus = 112;
constexpr UINT kCalcTimes = 113;
constexpr UINT kCalcDivide = 114;
constexpr UINT kCalcEquals = 115;
constexpr UINT kCalcPercent = 116;
constexpr UINT kCalcMemoryStore = 117;
constexpr UINT kCalcMemoryRecall = 118;
constexpr UINT kCalcMemoryClear = 119;
constexpr UINT kCalcEnter = 120;
constexpr UINT kCalcPoint = 121;
constexpr UINT kCalcBackspace = 122;
constexpr UINT kCalcClearAll = 123;
constexpr UINT kCalcClearEntry = 124;
constexpr UINT kCalcFirstKey = 101;
constexpr int kCalcKeyCount = 25;

class C3DPopdownCalc : public C3DPopdownChild {
    DECLARE_DYNCREATE(C3DPopdownCalc)
public:
    BOOL CreatePopup() override;
    int GetPopupWidth() override;
    int GetPopupHeight() override;
    // Opens under the owner, starting from the owner's value; nothing without one.
    void Show();
    // Places the keys in the client area.
    void Layout();
    // The owner's SetAmount shows v, and the display takes the owner's text.
    void ShowValue(double v);
    // Hands the result to the owner and selects its whole text.
    void ReturnValue(double v);
    // Applies an operator; false (and 0) for a division by zero or a result
    // outside the owner's range, after the calculator closed with a message.
    bool Compute(UINT op, double a, double b, double* result);

    C3DWidePicBtn* Key(UINT id) {
        return id >= kCalcFirstKey && id < kCalcFirstKey + kCalcKeyCount ? &m_keys[id - kCalcFirstKey] : nullptr;
    }

    BOOL m_entering = 0;
    double m_memory = 0;
    double m_accumulator = 0;
    std::size_t m_displayLength = 0;
    std::string m_display;
    std::string m_savedText;  // the owner's text when the calculator opened
    UINT m_pending = kCalcEquals;
    static constexpr UINT kStartOperator = kCalcEquals;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    C3DCalcEdit* CalcOwner() const;
    void RunCommand(UINT id);
    void Type(UINT id);
    void PressKey(UINT id);
    void OnLoseFocus(HWND newFocus);

    std::array<C3DWidePicBtn, kCalcKeyCount> m_keys;
};
