// The report's print fonts: four fonts of one face shared by every report
// and kept in the profile section "PrintFont", and the per-job printer
// fonts that stand in for any other screen font.

#include "toolkit/engines/report_print_fonts.h"

#include <cstring>

#include "platform/win/device_context.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "toolkit/engines/report_control.h"

namespace {

// Turns profile settings into four shared printer fonts and maps the screen fonts of a report onto
// fonts sized for the printer. LoadReportPrintFonts fills g_printFonts when a print job begins,
// and GetPrinterFont then answers from that array, from the fonts already made for the job, or by
// scaling a new one. The shared four outlive a job and go only through FreeReportPrintFonts, while
// the scaled ones belong to the report, which deletes them in OnEndPrinting.
constexpr char kSection[] = "PrintFont";
constexpr char kDefaultFace[] = "Arial";
constexpr int kDefaultPitchAndFamily = 34;  // variable pitch, Swiss family
constexpr int kDefaultPointSize = 8;

// Regular, underlined, bold, bold underlined.
HFONT g_printFonts[4] = {};

LOGFONT LogFontOf(HFONT font) {
    LOGFONT lf;
    if (font) GetObject(font, sizeof lf, &lf);
    return lf;
}

int ProfileInt(const char* key, int fallback) {
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(kSection, key, fallback) : fallback;
}

// Falls back to 96 when the device reports nothing usable, since callers divide by the result.
int ScreenPixelsPerInchY() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int ScreenPixelsPerInchX() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

bool SameFont(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfQuality == b.lfQuality &&
           a.lfPitchAndFamily == b.lfPitchAndFamily && std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

}  // namespace

// Each slot is nulled after deletion, so a second call does nothing and the next load sees no
// fonts. Handles handed out earlier are dead afterwards.
void FreeReportPrintFonts() {
    for (HFONT& font : g_printFonts) {
        if (font) DeleteObject(font);
        font = nullptr;
    }
}

HFONT GetRegularPrintFont() { return g_printFonts[0]; }

// The settings of the profile, or the defaults where the face is empty; the
// fonts are made again only when the printer needs another height or the
// settings name another face, and the settings are then written back.
void LoadReportPrintFonts(HDC printer) {
    CWinApp* app = AfxGetApp();
    std::string face = app ? app->GetProfileString(kSection, "FaceName", kDefaultFace) : kDefaultFace;
    int pitchAndFamily = kDefaultPitchAndFamily;
    int points = kDefaultPointSize;
    if (face.empty()) {
        face = kDefaultFace;
    } else {
        // Cut to what lfFaceName can hold; a longer name would never equal the stored one below,
        // and the fonts would be remade on every call.
        face = face.substr(0, LF_FACESIZE - 1);
        pitchAndFamily = ProfileInt("PitchAndFamily", kDefaultPitchAndFamily);
        points = ProfileInt("PointSize", kDefaultPointSize);
    }
    const int dpi = GetDeviceCaps(printer, LOGPIXELSY);
    // Negative heights ask for character height rather than cell height: 8 points at 600 dpi gives
    // -67.
    const int height = -MulDiv(points, dpi, 72);
    if (g_printFonts[0]) {
        const LOGFONT lf = LogFontOf(g_printFonts[0]);
        if (lf.lfHeight == height && lf.lfPitchAndFamily == static_cast<BYTE>(pitchAndFamily) && face == lf.lfFaceName)
            return;
    }
    // The old handles must go first, because the loop below overwrites the slots.
    FreeReportPrintFonts();
    if (app) {
        app->WriteProfileString(kSection, "FaceName", face.c_str());
        app->WriteProfileInt(kSection, "PitchAndFamily", pitchAndFamily);
        // Converts the height back to points: -67 at 600 dpi gives 8 again.
        app->WriteProfileInt(kSection, "PointSize", -MulDiv(height, 72, dpi));
    }
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    const struct {
        LONG weight;
        BYTE underline;
    } looks[4] = {{FW_NORMAL, 0}, {FW_NORMAL, 1}, {FW_BOLD, 0}, {FW_BOLD, 1}};
    for (int i = 0; i < 4; ++i) {
        lf.lfWeight = looks[i].weight;
        lf.lfUnderline = looks[i].underline;
        g_printFonts[i] = CreateFontIndirect(&lf);
    }
}

HFONT C3DReport::GetPrinterFont(HFONT font) {
    if (!font) return nullptr;
    // Same order as g_printFonts, as one index serves both arrays.
    const HFONT screen[4] = {m_fontRegular, m_fontUnderline, m_fontBold, m_fontBoldUnderline};
    for (int i = 0; i < 4; ++i) {
        if (font == screen[i] && g_printFonts[i]) return g_printFonts[i];
        if (font == g_printFonts[i]) return font;
    }
    // A font already made for this job comes back unchanged, so it is not scaled twice.
    for (HFONT made : m_printerFonts) {
        if (font == made) return font;
    }
    LOGFONT lf = LogFontOf(font);
    const int screenY = ScreenPixelsPerInchY(), screenX = ScreenPixelsPerInchX();
    // Only fonts of the default size follow the profile's size. At 96 dpi a height of -11 counts
    // as 8 points; with PointSize 10 it becomes -13, which a 600 dpi printer turns into -81 below.
    if (-MulDiv(lf.lfHeight, 72, screenY) == kDefaultPointSize)
        lf.lfHeight = -MulDiv(ProfileInt("PointSize", kDefaultPointSize), screenY, 72);
    // Without a device context the ratio is one and the size stays as on screen.
    const int printerY = m_dc ? GetDeviceCaps(m_dc, LOGPIXELSY) : screenY;
    const int printerX = m_dc ? GetDeviceCaps(m_dc, LOGPIXELSX) : screenX;
    lf.lfHeight = MulDiv(lf.lfHeight, printerY, screenY);
    lf.lfWidth = MulDiv(lf.lfWidth, printerX, screenX);
    // Different screen handles with equal attributes share one printer font.
    for (HFONT made : m_printerFonts) {
        if (SameFont(LogFontOf(made), lf)) return made;
    }
    const HFONT made = CreateFontIndirect(&lf);
    if (made) m_printerFonts.push_back(made);
    // If creation fails, the caller draws with the font it passed in.
    return made ? made : font;
}
