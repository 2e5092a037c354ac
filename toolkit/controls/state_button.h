#pragma once
// C3DStateBtn: a button of several states (0 unchecked, 1 checked,
// 2 indeterminate) that draws a small state box beside its text, from icons or
// from a strip of 14 x 15 box cells, and paints itself completely. A click
// posts WM_COMMAND to the parent; an automatic button also moves on to its
// next state. The window stays a system button, whose procedure gets what
// this class leaves.

#include <vector>

#include "platform/win/framework/control_windows.h"
#include "platform/win/framework/gdi_wrappers.h"

// The strip cell of a box, and the column the box takes beside the text.
constexpr int kStateBoxWidth = 14;
constexpr int kStateBoxHeight = 15;
constexpr int kStateBoxColumn = 18;

class C3DStateBtn : public CButton {
    DECLARE_DYNCREATE(C3DStateBtn)
public:
    C3DStateBtn() = default;
    ~C3DStateBtn() override;

    // The state after the last one is 0.
    virtual int GetStateCount();
    // Box images per row of the image set (rows: normal, pressed, disabled).
    virtual int GetCellsPerRow();
    // The strip of box cells, or null.
    virtual HBITMAP GetStateBitmap();
    // Non-zero when a click advances the state by itself.
    virtual BOOL IsAutomatic();
    // The state change of a click on an automatic button.
    virtual void Advance();
    // After every state change, with state != 0.
    virtual void OnStateChanged(BOOL on);
    virtual void DrawBox(HDC hdc);
    // The text area: its fill, the text and the focus rectangle.
    virtual void DrawFace(HDC hdc);

    // -1 is the next state; the state count, and anything else outside the
    // states, is 0. Redraws the box.
    void SetState(int state);
    void SetPushed(BOOL pushed);
    // Does not change whether the button owns the font.
    C3DStateBtn* SetFont(CFont* font);
    // With icons in use, loads the icons of the image set in order.
    void LoadStateIcons(int count, const UINT* ids);

    int m_state = 0;
    BOOL m_pushed = 0;  // the box is drawn pressed
    BOOL m_focused = 0;
    COLORREF m_faceColor = RGB(192, 192, 192);
    COLORREF m_highlight = RGB(255, 255, 255);
    COLORREF m_shadow = RGB(128, 128, 128);
    CFont* m_font = nullptr;  // null: the window's font
    BOOL m_ownsFont = 0;
    CBitmap* m_background = nullptr;  // fills the text area while m_backgroundOn
    BOOL m_backgroundOn = 0;
    // The text area is left unfilled on a colour display, so that the page or
    // frame beneath shows around the text as it does around a label's.
    BOOL m_transparent = 0;
    BOOL m_useIcons = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // All bits of the button type are in the low byte of the window style.
    BOOL HasButtonType(DWORD type) const;
    // Draws the box from the `count` icons of consecutive ids from firstId.
    void UseStateIcons(UINT firstId, int count);

private:
    enum class MouseStep { kMove, kPress, kRelease };
    // A position of 0 stands for the keyboard: no capture, no hit test.
    void OnMouseStep(MouseStep step, LPARAM position);
    RECT TextArea() const;
    int BoxTop(HDC hdc) const;
    HFONT DrawingFont() const;
    void DrawNow(void (C3DStateBtn::*part)(HDC));
    // The text area again after a focus, enable or text change; a transparent
    // one is repainted with what lies beneath, which clears the old drawing.
    void RedrawFace();
    bool FillsFace() const;
    void ReleaseIcons();

    std::vector<HICON> m_icons;
};
