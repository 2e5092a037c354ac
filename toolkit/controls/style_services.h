#pragma once
// What the program's control styles need from the application around the
// toolkit: its style colours, its display palette, the maximum rate of
// return, its folder, and the partner's button icons in the co-branding
// library. The application installs its answers at start-up; until then
// the defaults below answer (plain colours, no palette, no partner
// button icons).

#include <string>

#include "platform/win/win_types.h"

class CStyleServices {
public:
    virtual ~CStyleServices() = default;
    // Entry n (0-19) of the style colour table.
    virtual COLORREF GetStyleColor(int index) const;
    // The display palette, null in low-colour mode.
    virtual HPALETTE GetDisplayPalette() const;
    // A fraction: 0.2 is 20 %.
    virtual double GetMaxRateOfReturn() const;
    // The program's folder, ending in a separator.
    virtual std::string GetProgramFolder() const;
    // The icon resource name the partner gives for a button key; false with
    // no partner or no entry.
    virtual bool GetPartnerButtonIcon(const std::string& key, std::string* iconName) const;
    // The co-branding library's module: the one loaded at start-up, so
    // the answer is the same before the application installs its services.
    virtual HINSTANCE GetPartnerInstHdl() const;
};

// Null puts the defaults back; the services must outlive their use.
void SetStyleServices(const CStyleServices* services);
const CStyleServices& StyleServices();

// A colour of a style: plain RGB, or an entry of the style colour table read
// when the control is made.
struct StyleColor {
    int styleIndex = -1;
    COLORREF rgb = 0;
};
constexpr StyleColor Rgb(int r, int g, int b) { return StyleColor{-1, RGB(r, g, b)}; }
constexpr StyleColor StyleColorEntry(int index) { return StyleColor{index, 0}; }
COLORREF ResolveColor(StyleColor color);

// The named colours of the styles.
constexpr StyleColor kStyleBlack = Rgb(0, 0, 0);
constexpr StyleColor kStyleWhite = Rgb(255, 255, 255);
constexpr StyleColor kStyleLightGrey = Rgb(192, 192, 192);
constexpr StyleColor kStyleGrey = Rgb(128, 128, 128);
constexpr StyleColor kStyleBlue = Rgb(0, 0, 255);
constexpr StyleColor kStyleGreen = Rgb(0, 255, 0);
constexpr StyleColor kStyleLightGreen = Rgb(127, 255, 127);

// Sent by the automatic subclassing right after it attaches a style: the
// edit and spin styles limit their text then (EM_LIMITTEXT) and answer 0.
constexpr UINT kStyleAttachedMessage = 0x12C6;
