#pragma once
// The engine-wide state behind the flat interface, shared by the engine's
// files: one copy for the process, used without locking.

#include "toolkit/engines/graph_types.h"

constexpr int kGraphPatternRows = 21;
constexpr int kGraphFontCount = 6;
constexpr int kGraphTitleFont = 0;
constexpr int kGraphNormalFont = 1;
constexpr int kGraphBoldFont = 5;

struct GraphEngineState {
    HINSTANCE module;
    HCURSOR hoverCursor;  // the start-up cursor, loaded once
    GraphEngineSettings settings;
    COLORREF defaultColors[kGraphElementColorCount];
    HFONT fonts[kGraphFontCount];
    WORD fontReferences;
    HBITMAP patterns[2][kGraphPatternRows];  // made on first use
    BOOL classRegistered;
    HWND popup;
};

GraphEngineState& GraphEngine();
