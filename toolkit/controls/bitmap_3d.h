#pragma once
// C3DBitmap: a bitmap placed, tiled or stretched in an optional 3D frame.

#include <string>

#include "platform/win/framework/control_windows.h"
#include "toolkit/controls/bitmap_drawing.h"
#include "toolkit/controls/control_messages.h"

class C3DBitmap : public CStatic {
    DECLARE_DYNCREATE(C3DBitmap)
public:
    C3DBitmap();
    ~C3DBitmap() override;

    // Load from the control's module by id or name and repaint.
    void SetBitmapId(UINT id);
    void SetBitmapName(const char* name);
    // A probe: 1 when the named bitmap exists in the control's module; no
    // bitmap stays loaded.
    BOOL LoadBitmapName(const char* name);
    // Loads a .BMP file and keeps it; 0 when the file cannot be read.
    BOOL LoadBitmapFile(const std::string& path);
    HBITMAP GetBitmap() const { return m_bitmap; }
    virtual void Paint();
    virtual void DrawInCell(CellRecord* record);

    UINT m_bitmapId = 0;
    HBITMAP m_bitmap = nullptr;
    BOOL m_ownsBitmap = 1;
    UINT m_placement = kFitHCenter | kFitVCenter;
    HINSTANCE m_instance = nullptr;
    WORD m_frameType = 3;  // 0 raised, 1 sunken, 2 outline and raised, 7 sunken and raised, 3 none
    COLORREF m_backColor = RGB(192, 192, 192);
    COLORREF m_highlight = RGB(255, 255, 255);
    COLORREF m_shadow = RGB(128, 128, 128);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void FreeBitmap();
    // Background and frame on the client rectangle; returns the picture's box.
    RECT DrawFrame(HDC hdc, RECT client);
    void DrawPicture(HDC hdc, const RECT& box);
};
