#include "toolkit/engines/graph_fonts.h"

#include <cstring>

#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "toolkit/engines/graph_engine_state.h"

namespace {

constexpr BYTE kClipCharacterPrecision = 1;

// An 8-point character height on the display.
LONG NormalHeight() {
    HDC screen = GetDC(nullptr);
    const int perInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return -(8 * perInch / 72);
}

HFONT MakeNormal(LONG weight) {
    LOGFONT lf;
    lf.lfHeight = NormalHeight();
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return CreateFontIndirect(&lf);
}

HFONT MakeTitle() {
    LOGFONT lf;
    // A character cell height, smaller on low screens.
    lf.lfHeight = GetSystemMetrics(SM_CYSCREEN) > 480 ? 20 : 16;
    lf.lfWeight = FW_BOLD;
    lf.lfClipPrecision = kClipCharacterPrecision;
    std::strcpy(lf.lfFaceName, "Arial");
    return CreateFontIndirect(&lf);
}

}  // namespace

void GraphTakeFonts() {
    GraphEngineState& engine = GraphEngine();
    if (engine.fontReferences++ > 0) return;
    engine.fonts[kGraphTitleFont] = MakeTitle();
    HFONT normal = MakeNormal(FW_NORMAL);
    for (int i = kGraphNormalFont; i < kGraphBoldFont; ++i) engine.fonts[i] = normal;
    engine.fonts[kGraphBoldFont] = MakeNormal(FW_BOLD);
}

void GraphReleaseFonts() {
    GraphEngineState& engine = GraphEngine();
    if (engine.fontReferences == 0 || --engine.fontReferences > 0) return;
    DeleteObject(engine.fonts[kGraphTitleFont]);
    DeleteObject(engine.fonts[kGraphNormalFont]);
    DeleteObject(engine.fonts[kGraphBoldFont]);
    for (HFONT& font : engine.fonts) font = nullptr;
}

HFONT GraphEngineFont(int index) {
    return index >= 0 && index < kGraphFontCount ? GraphEngine().fonts[index] : nullptr;
}
