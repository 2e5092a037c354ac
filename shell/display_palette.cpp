/*
 * Builds the program's 256-colour palette, decides whether the display counts as low-colour, and
 * hands out style colours to match. SetAppDisplayPalette installs the palette that the free
 * functions and PaletteMgr work from; it is not owned here. Until one is installed, and again
 * after it is set to null, IsLowColorDisplay is true, GetStyleColor gives the low-colour column
 * and the palette message handlers do nothing.
 */
#include "shell/display_palette.h"

#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "shell/model/outside_settings.h"

namespace {

const DisplayPalette* g_appPalette = nullptr;

// The blocks fill the table without gaps or overlaps: 0-9 static, 10-11 white and grey, 12-24
// browns, 25 grey, 26-241 the cube, 242-244 teals, 245-255 static and red. Resizing one means
// moving its neighbours.
std::array<PALETTEENTRY, 256> MakeEntries() {
    std::array<PALETTEENTRY, 256> e{};
    auto set = [&e](int i, int r, int g, int b) {
        e[i] = PALETTEENTRY{static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
    };
    // The display's static colours: the first ten and the last ten, then the
    // program's own red in the very last entry.
    static constexpr int kLow[10][3] = {{0, 0, 0},       {191, 0, 0},    {0, 191, 0},   {191, 191, 0},
                                        {0, 0, 191},     {191, 0, 191},  {0, 191, 191}, {192, 192, 192},
                                        {192, 220, 192}, {166, 202, 240}};
    static constexpr int kHigh[11][3] = {{0, 0, 0},     {255, 251, 240}, {160, 160, 164}, {128, 128, 128},
                                         {255, 0, 0},   {0, 255, 0},     {255, 255, 0},   {0, 0, 255},
                                         {255, 0, 255}, {0, 255, 255},   {184, 19, 25}};
    for (int i = 0; i < 10; ++i) set(i, kLow[i][0], kLow[i][1], kLow[i][2]);
    for (int i = 0; i < 11; ++i) set(245 + i, kHigh[i][0], kHigh[i][1], kHigh[i][2]);
    // The pictures' colours: white, the warm greys of the pages and frames,
    // a ramp of browns from the binding's dark brown, a 6 x 6 x 6 cube for
    // everything else, and the teals of the style colours.
    set(10, 255, 255, 255);
    set(11, 214, 206, 206);
    // Runs from (66, 57, 57) in entry 12 to (198, 177, 165) in entry 24.
    for (int i = 0; i < 13; ++i) set(12 + i, 66 + i * 11, 57 + i * 10, 57 + i * 9);
    set(25, 198, 198, 198);
    // Blue varies fastest, so a cube colour sits at 26 + 36r + 6g + b: pure red, with r = 5, is
    // entry 206. The 216 colours end at 241, just below the teals.
    int n = 26;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) set(n++, r * 51, g * 51, b * 51);
    set(242, 74, 132, 123);
    set(243, 90, 140, 132);
    set(244, 24, 82, 82);
    return e;
}

struct StyleColorPair {
    COLORREF withPalette;
    COLORREF lowColor;
};

// PALETTERGB picks the nearest colour in the palette selected into the context. Each one used here
// has an exact entry in MakeEntries, so changing an entry there can shift a style colour here.
constexpr StyleColorPair kStyleColors[20] = {
    {PALETTERGB(214, 206, 206), RGB(192, 192, 192)},  // 0
    {PALETTERGB(214, 206, 206), RGB(192, 192, 192)},  // 1
    {PALETTERGB(192, 192, 192), RGB(192, 192, 192)},  // 2
    {PALETTERGB(192, 192, 192), RGB(192, 192, 192)},  // 3
    {PALETTERGB(192, 192, 192), RGB(192, 192, 192)},  // 4
    {PALETTERGB(192, 192, 192), RGB(192, 192, 192)},  // 5
    {PALETTERGB(128, 128, 128), RGB(128, 128, 128)},  // 6
    {PALETTERGB(74, 132, 123), RGB(0, 128, 128)},     // 7
    {PALETTERGB(74, 132, 123), RGB(0, 128, 128)},     // 8
    {PALETTERGB(192, 192, 192), RGB(192, 192, 192)},  // 9
    {PALETTERGB(66, 57, 57), RGB(128, 128, 128)},     // 10
    {PALETTERGB(192, 192, 192), RGB(192, 192, 192)},  // 11
    {PALETTERGB(90, 140, 132), RGB(0, 0, 0)},         // 12
    {PALETTERGB(24, 82, 82), RGB(128, 128, 128)},     // 13
    {PALETTERGB(0, 0, 0), RGB(0, 0, 0)},              // 14
    {PALETTERGB(0, 0, 0), RGB(0, 0, 0)},              // 15
    {PALETTERGB(0, 0, 0), RGB(0, 0, 0)},              // 16
    {PALETTERGB(0, 0, 0), RGB(0, 0, 0)},              // 17
    {PALETTERGB(0, 0, 0), RGB(0, 0, 0)},              // 18
    {PALETTERGB(0, 0, 0), RGB(0, 0, 0)},              // 19
};

// Selects and realises the palette in the window's context; repaints the
// window when realising changed any colour.
void RealizeIn(HWND window, HPALETTE palette, BOOL background) {
    HDC dc = ::GetDC(window);
    if (!dc) return;
    // The lambda ends the palette selection before the context is released, while keeping the
    // result.
    const UINT changed = [&] {
        CPaletteSelection selection(dc, palette, background);
        return ::RealizePalette(dc);
    }();
    // Zero means no entry was remapped and -1 is the failure value; neither calls for a repaint.
    if (changed != 0 && changed != static_cast<UINT>(-1)) ::InvalidateRect(window, nullptr, TRUE);
    ::ReleaseDC(window, dc);
}

}  // namespace

const std::array<PALETTEENTRY, 256>& DisplayPalette::Entries() {
    static const std::array<PALETTEENTRY, 256> entries = MakeEntries();
    return entries;
}

DisplayPalette::DisplayPalette() {
    HDC display = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    // Colour depth is planes times bits per pixel: 4 planes of 1 bit make 4, too few for a
    // palette, while 1 plane of 8 bits just passes. Without a display context it counts as 0.
    const int bits = display ? ::GetDeviceCaps(display, PLANES) * ::GetDeviceCaps(display, BITSPIXEL) : 0;
    if (display) ::DeleteDC(display);
    if (bits < 8) return;
    // LOGPALETTE holds its entries after the header, as the system expects.
    const auto& entries = Entries();
    // LOGPALETTE already includes one entry, so only 255 more are added.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (entries.size() - 1) * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) logical->palPalEntry[i] = entries[i];
    // A palette that cannot be created turns the display into a low-colour one.
    m_lowColor = !m_palette.CreatePalette(logical);
}

void SetAppDisplayPalette(const DisplayPalette* palette) { g_appPalette = palette; }

HPALETTE GetAppPalette() { return g_appPalette ? g_appPalette->GetPalette() : nullptr; }

bool CPaletteStyleServices::GetPartnerButtonIcon(const std::string& key, std::string* iconName) const {
    return GetOutsideSettings().GetPartnerButtonIcon(key, iconName);
}

bool IsLowColorDisplay() { return !g_appPalette || g_appPalette->IsLowColor(); }

COLORREF GetStyleColor(int index) {
    // The bound must match the size of kStyleColors; any index outside it gives black.
    if (index < 0 || index >= 20) return RGB(0, 0, 0);
    return IsLowColorDisplay() ? kStyleColors[index].lowColor : kStyleColors[index].withPalette;
}

// Returns 1 when the palette was realised and 0 when there is none.
LRESULT PaletteMgr::OnQueryNewPalette(HWND window) {
    HPALETTE palette = GetAppPalette();
    if (!palette) return 0;
    RealizeIn(window, palette, FALSE);
    return 1;
}

void PaletteMgr::OnPaletteChanged(HWND window, HWND changedBy) {
    HPALETTE palette = GetAppPalette();
    // A window must not answer a change it caused itself, or its realising could set off the next
    // one endlessly.
    if (!palette || window == changedBy) return;
    RealizeIn(window, palette, FALSE);
}
