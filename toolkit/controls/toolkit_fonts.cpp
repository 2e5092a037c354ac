/*
 * Makes the shared fonts on demand and keeps their handles in one table that owns them.
 * GetToolkitFont looks in the slot first and calls CreateToolkitFont only when it is empty; that
 * call also sizes the table if InitToolkitFonts has not run. FreeToolkitFonts deletes the handles,
 * so none handed out earlier may be used after it.
 */
#include "toolkit/controls/toolkit_fonts.h"

#include <cstring>

#include "platform/win/device_context.h"
#include "platform/win/paint.h"

namespace {

constexpr int kGroupPoints[6] = {8, 10, 12, 14, 16, 24};

// The table is never destroyed: the toolkit's globals free its fonts as the
// program ends, and statics of other files go in no fixed order, so a table
// destroyed first would be used after its end.
CFontA& Fonts() {
    static CFontA* const fonts = new CFontA;
    return *fonts;
}

}  // namespace

CFontA::~CFontA() { DeleteAll(); }

void CFontA::SetSize(int count) {
    // Deleting comes first, since assign would overwrite the handles and leak their fonts.
    DeleteAll();
    m_fonts.assign(static_cast<std::size_t>(count), nullptr);
}

HFONT CFontA::GetAt(int n) const {
    if (n < 0 || n >= GetSize()) return nullptr;
    return m_fonts[static_cast<std::size_t>(n)];
}

void CFontA::DeleteFont(int n) {
    if (n < 0 || n >= GetSize()) return;
    HFONT& slot = m_fonts[static_cast<std::size_t>(n)];
    if (slot) DeleteObject(slot);
    slot = nullptr;
}

void CFontA::DeleteAll() {
    while (!m_fonts.empty()) {
        if (m_fonts.back()) DeleteObject(m_fonts.back());
        m_fonts.pop_back();
    }
}

bool ToolkitLogFont(int n, int pixelsPerInchY, LOGFONT* out) {
    if (n < 0 || n >= kToolkitFontCount || !out) return false;
    *out = LOGFONT{};
    if (n == kSmallFontIndex) {
        out->lfHeight = -MulDiv(6, pixelsPerInchY, 72);
        out->lfWeight = FW_NORMAL;
        out->lfPitchAndFamily = VARIABLE_PITCH;
        // The struct was zeroed, so copying at most LF_FACESIZE - 1 characters leaves the name
        // terminated.
        std::strncpy(out->lfFaceName, "Small Fonts", LF_FACESIZE - 1);
        return true;
    }
    const int style = n % 6;
    // A negative height asks for character height, not cell height: 8 points at 96 pixels per inch
    // give -11.
    out->lfHeight = -MulDiv(kGroupPoints[n / 6], pixelsPerInchY, 72);
    out->lfWeight = style >= 3 ? FW_BOLD : FW_NORMAL;
    out->lfUnderline = (style == 1 || style == 4) ? 1 : 0;
    out->lfItalic = (style == 2 || style == 5) ? 1 : 0;
    out->lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strncpy(out->lfFaceName, "MS Sans Serif", LF_FACESIZE - 1);
    return true;
}

BOOL CFontA::CreateToolkitFont(int n) {
    if (n < 0 || n >= kToolkitFontCount) return FALSE;
    // Growing goes straight to the full count and keeps the fonts already made.
    if (n >= GetSize()) m_fonts.resize(static_cast<std::size_t>(kToolkitFontCount), nullptr);
    HDC screen = GetDC(nullptr);
    const int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    LOGFONT lf;
    ToolkitLogFont(n, ppi, &lf);
    HFONT font = CreateFontIndirect(&lf);
    if (!font) return FALSE;
    // The old font goes only once its replacement exists, so a failure above leaves the slot as it
    // was.
    DeleteFont(n);
    m_fonts[static_cast<std::size_t>(n)] = font;
    return TRUE;
}

CFontA& ToolkitFontTable() { return Fonts(); }

void InitToolkitFonts() { Fonts().SetSize(kToolkitFontCount); }

void FreeToolkitFonts() { Fonts().DeleteAll(); }

HFONT GetToolkitFont(int index) {
    if (index < 0 || index >= kToolkitFontCount) return nullptr;
    if (HFONT font = Fonts().GetAt(index)) return font;
    if (!Fonts().CreateToolkitFont(index)) return nullptr;
    return Fonts().GetAt(index);
}
