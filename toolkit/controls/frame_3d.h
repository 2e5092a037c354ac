#pragma once
// C3DFrame: a group box with a 3D frame and a caption cut into its top line,
// created over the button class.

#include <string>

#include "platform/win/framework/control_windows.h"

// Captions are kept to this many characters.
constexpr std::size_t kFrameCaptionMax = 131;

class C3DFrame : public CButton {
    DECLARE_DYNCREATE(C3DFrame)
public:
    C3DFrame() = default;
    ~C3DFrame() override;

    void SetStyle(WORD frameStyle, UINT captionFormat);
    virtual void Paint();
    const std::string& GetCaption() const { return m_caption; }
    const RECT& GetCaptionRect() const { return m_captionRect; }

    HFONT m_font = nullptr;  // not used for drawing: the window's font is
    COLORREF m_backColor = RGB(192, 192, 192);
    COLORREF m_highlight = RGB(255, 255, 255);
    COLORREF m_shadow = RGB(128, 128, 128);
    COLORREF m_textColor = RGB(0, 0, 128);
    // 0 groove, 1 ridge, 2 sunken box with the caption inside, 3 raised box with
    // the caption inside, 4 header rule, 5 outline, 6 sunken.
    WORD m_frameStyle = 0;
    UINT m_captionFormat = 0x800;  // DT_NOPREFIX; bit 0 centres, bit 1 right-aligns
    WORD m_shadowMode = 0;
    COLORREF m_fillColor = RGB(192, 192, 192);
    BOOL m_fill = 0;
    COLORREF m_shadowBackColor = RGB(192, 192, 192);
    COLORREF m_dropShadowColor = RGB(128, 128, 128);
    int m_shadowWidth = 2;
    int m_shadowHeight = 2;
    HPALETTE m_palette = nullptr;
    HBITMAP m_fillBitmap = nullptr;
    BOOL m_bitmapFill = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void Draw(HDC hdc);

private:
    void SetCaption(const char* text);
    std::string m_caption;
    RECT m_captionRect;
};
