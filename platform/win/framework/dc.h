#pragma once
// CDC: a device context as a C++ object. It holds two contexts, the one drawn
// on (m_hDC) and the one asked for attributes such as text measurements
// (m_hAttribDC); they are the same context on the screen and differ only in
// print preview. Objects selected through a CDC are deselected (what they
// replaced is put back) before the context is let go, so they can be deleted
// safely afterwards.
//
// CPaintDC frames one WM_PAINT (BeginPaint and EndPaint); CClientDC and
// CWindowDC are a window's client-area and whole-window contexts.

#include <map>
#include <string>

#include "platform/base/runtime_class.h"
#include "platform/win/device_context.h"
#include "platform/win/paint.h"

class CBrush;
class CGdiObject;
class CPalette;
class CWnd;

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Puts back what was selected; deletes a context it created.
    ~CDC() override;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Takes a context made elsewhere; false when one is held already.
    BOOL Attach(HDC hdc);
    // Puts back what was selected and lets go of the context.
    HDC Detach();
    // A memory context compatible with dc (the screen when null).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Each returns what it replaced.
    HGDIOBJ SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectStockObject(int which);
    HPALETTE SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();

    int SaveDC();
    BOOL RestoreDC(int saved);
    COLORREF SetTextColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    int IntersectClipRect(const RECT& r);
    int GetDeviceCaps(int index) const;

    void FillRect(const RECT* r, CBrush* brush);
    void FillSolidRect(const RECT& r, COLORREF color);
    BOOL Rectangle(const RECT& r);
    BOOL MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    COLORREF GetPixel(int x, int y) const;
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL TextOut(int x, int y, const std::string& text);
    int DrawText(const std::string& text, RECT* r, UINT format);
    SIZE GetTextExtent(const std::string& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* tm) const;

protected:
    // Puts back the objects that selections through this object replaced.
    void ReleaseSelections();

private:
    std::map<DWORD, HGDIOBJ> m_replaced;  // by object type, what the first selection replaced
    HPALETTE m_replacedPalette = nullptr;
    bool m_paletteSelected = false;
    bool m_created = false;
};

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(HWND hwnd);
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

private:
    HWND m_hWnd;
};

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

private:
    HWND m_hWnd;
};
