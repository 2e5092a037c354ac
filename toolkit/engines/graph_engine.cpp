#include "toolkit/engines/graph_engine.h"

#include <cstring>

#include "platform/win/input.h"
#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_engine_state.h"
#include "toolkit/engines/graph_fonts.h"
#include "toolkit/engines/graph_popup.h"
#include "toolkit/engines/graph_window.h"

GraphEngineState& GraphEngine() {
    static GraphEngineState state{};
    return state;
}

BOOL GraphEngineInit(const GraphStartupRecord& startup) {
    GraphEngineState& engine = GraphEngine();
    engine.module = startup.module;
    if (engine.hoverCursor) DestroyCursor(engine.hoverCursor);
    engine.hoverCursor = LoadCursor(startup.module, MAKEINTRESOURCE(startup.cursorId));
    const BOOL registered = RegisterGraphWindowClass(startup.module);
    GraphDefaultElementColors(startup.colorDisplay, engine.defaultColors);
    GraphTakeFonts();
    CreateGraphPopup(startup.module);
    GraphSetEngineSettings(nullptr);
    return registered;
}

void GraphEngineStartup(int printMonochrome, int screenMonochrome, int flat) {
    GraphEngineSettings settings{printMonochrome, screenMonochrome, flat, 0, ""};
    GraphSetEngineSettings(&settings);
}

void GraphSetEngineSettings(const GraphEngineSettings* settings) {
    GraphEngineSettings& installed = GraphEngine().settings;
    if (settings) {
        installed = *settings;
        installed.prefix[sizeof installed.prefix - 1] = '\0';
        return;
    }
    installed = GraphEngineSettings{};
    std::strcpy(installed.prefix, "$");
}

const GraphEngineSettings& GraphGetEngineSettings() { return GraphEngine().settings; }

void GraphSetDefaultColor(int index, COLORREF color) {
    if (index >= 0 && index < kGraphElementColorCount) GraphEngine().defaultColors[index] = color;
}

HBRUSH GraphCreatePatternBrush(HDC, COLORREF color) {
    if (!GraphEngine().settings.printMonochrome) return nullptr;
    return GraphCreateFaceBrush(color, FALSE, kGraphFrontPattern);
}

void GraphEngineTerm() {
    GraphEngineState& engine = GraphEngine();
    if (engine.hoverCursor) DestroyCursor(engine.hoverCursor);
    engine.hoverCursor = nullptr;
    UnregisterGraphWindowClass();
    GraphReleaseFonts();
    GraphFreePatternBitmaps();
}
