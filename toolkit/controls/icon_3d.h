#pragma once
// C3DIcon: an icon on a background, etched when disabled.

#include "platform/win/framework/control_windows.h"
#include "toolkit/controls/control_messages.h"

class C3DIcon : public CStatic {
    DECLARE_DYNCREATE(C3DIcon)
public:
    C3DIcon() = default;
    ~C3DIcon() override;

    // Loads the icon from the program's module; keeps the id.
    bool LoadIconResource(UINT id);
    void SetIcon(HICON icon, BOOL owns);
    HICON GetIcon() const { return m_icon; }
    virtual void Paint();
    virtual void DrawInCell(CellRecord* record);

    int m_iconId = -1;
    HICON m_icon = nullptr;
    BOOL m_ownsIcon = 1;
    COLORREF m_backColor = RGB(192, 192, 192);
    COLORREF m_highlight = RGB(255, 255, 255);
    COLORREF m_shadow = RGB(128, 128, 128);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

private:
    void DrawIconAt(HDC hdc, int x, int y, int right, int bottom);
    void ReleaseIcon();
};
