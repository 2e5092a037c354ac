#pragma once
// The graph engine's process-wide side: start-up and end, the settings every
// instance draws with, the default element colours that new instances copy,
// and the pattern brushes of monochrome printing. User-interface thread only.

#include "platform/win/win_types.h"
#include "toolkit/engines/graph_types.h"

// Keeps the module and hover cursor, registers the graph window class, sets
// the default element colours for a colour or a monochrome display, takes a
// reference on the shared fonts, registers the value pop-up class and makes
// its window, and resets the settings. FALSE when the graph window class
// cannot be registered: graphs cannot be placed then.
BOOL GraphEngineInit(const GraphStartupRecord& startup);
// Installs the three flags with no prefix (the prefix text is then "$").
void GraphEngineStartup(int printMonochrome, int screenMonochrome, int flat);
// Copies the settings; null restores the defaults (all 0, prefix "$").
void GraphSetEngineSettings(const GraphEngineSettings* settings);
const GraphEngineSettings& GraphGetEngineSettings();
// Default element colour 0-15 for instances created afterwards; a larger
// index is ignored.
void GraphSetDefaultColor(int index, COLORREF color);
// A new pattern brush for the colour while printing in monochrome, else null.
// The caller deletes it.
HBRUSH GraphCreatePatternBrush(HDC dc, COLORREF color);
// Unregisters the graph window class, releases the shared fonts and the
// hover cursor, and deletes the pattern bitmaps. The value pop-up window
// stays for the whole run.
void GraphEngineTerm();
