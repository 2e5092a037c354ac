#pragma once
// The display palette and the style colours. On a display of 8 or more bits
// per pixel the program makes one 256-colour palette that its windows select
// and realise before they paint, so that its pictures keep their colours; on
// a low-colour display there is none, no shared picture is loaded (see
// bitmap_table.h) and the styled colours fall back to plain ones.

#include <array>

#include "platform/win/device_context.h"
#include "platform/win/framework/gdi_wrappers.h"
#include "platform/win/win_types.h"
#include "toolkit/controls/style_services.h"

class DisplayPalette {
public:
    // Measures the display (planes x bits per pixel) and makes the palette
    // when that is 8 or more.
    DisplayPalette();
    DisplayPalette(const DisplayPalette&) = delete;
    DisplayPalette& operator=(const DisplayPalette&) = delete;

    // Null on a low-colour display or after Release.
    HPALETTE GetPalette() const { return m_palette; }
    bool IsLowColor() const { return m_lowColor; }
    // Deletes the palette (shut-down); the low-colour flag stays as measured.
    void Release() { m_palette.DeleteObject(); }

    // The 256 entries: the display's 20 static colours at both ends and the
    // colours of the program's pictures between them.
    static const std::array<PALETTEENTRY, 256>& Entries();

private:
    CPalette m_palette;
    bool m_lowColor = true;
};

// The program's palette, installed at start-up and taken away (null) at
// shut-down; it must outlive its installation. Before one is installed the
// program counts as low-colour.
void SetAppDisplayPalette(const DisplayPalette* palette);
HPALETTE GetAppPalette();
bool IsLowColorDisplay();

// Entry n (0-19) of the style colour table: the palette-matched colour, or
// the plain one on a low-colour display; black for any other n.
COLORREF GetStyleColor(int index);

// The two palette messages, which the main frame and the notebook forward.
struct PaletteMgr {
    // WM_QUERYNEWPALETTE: realises the palette in the foreground and
    // repaints the window when colours changed. 0 without a palette, else 1.
    static LRESULT OnQueryNewPalette(HWND window);
    // WM_PALETTECHANGED: realises the palette again, unless the window itself
    // changed it or there is none.
    static void OnPaletteChanged(HWND window, HWND changedBy);
};

// Selects and realises the program's palette in a context for one drawing
// and puts the previous one back after it; nothing without a palette.
class PaletteScope {
public:
    explicit PaletteScope(HDC hdc) : m_selection(hdc, GetAppPalette(), FALSE) {}

private:
    CPaletteSelection m_selection;
};

// The toolkit's style colours and palette, answered from the program's
// palette, and the partner's button icons from the partner file; the
// application's own services derive from it.
class CPaletteStyleServices : public CStyleServices {
public:
    COLORREF GetStyleColor(int index) const override { return ::GetStyleColor(index); }
    HPALETTE GetDisplayPalette() const override { return GetAppPalette(); }
    bool GetPartnerButtonIcon(const std::string& key, std::string* iconName) const override;
};
