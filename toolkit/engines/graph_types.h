#pragma once
// The records and numbers of the graph engine's flat interface: the handle
// of an instance, the descriptor it is created from, the notification record
// its callback receives, the engine settings, and the style and draw flags.

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

struct GraphInstance;
// An instance of the engine: one chart. Null is refused by every function.
using GraphHandle = GraphInstance*;

// Called exactly like a window procedure: (graph window, WM_COMMAND,
// notification code, pointer to a GraphNotifyRecord). Non-zero means the
// callback handled the event; zero lets the engine's default apply.
using GraphCallback = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr int kGraphMaxRows = 902;
constexpr int kGraphMaxColumns = 955;
constexpr int kGraphLabelChars = 39;
constexpr int kGraphTitleChars = 59;
constexpr int kGraphPrefixChars = 4;
constexpr int kGraphElementColorCount = 16;
// A value of the data array that is not there.
constexpr double kGraphMissing = -2147483648.0;

// Series types (0-8) and the classes they belong to.
constexpr int kGraphPie = 0;
constexpr int kGraphBar = 1;
constexpr int kGraphStackedBar = 2;
constexpr int kGraphLine = 3;
constexpr int kGraphLineRedBelowZero = 4;
constexpr int kGraphReferenceLine = 6;
constexpr int kGraphRangeHigh = 7;
constexpr int kGraphRangeLow = 8;
constexpr UINT kGraphClassLine = 2;
constexpr UINT kGraphClassBar = 4;
constexpr UINT kGraphClassRange = 8;

// Marker styles and line options of a row.
constexpr int kGraphMarkerSquare = 0;
constexpr int kGraphMarkerNone = 1;
constexpr int kGraphMarkerDash = 2;
constexpr UINT kGraphLineNoConnection = 1;
constexpr UINT kGraphLineInSeriesColor = 2;
constexpr UINT kGraphLineSmallMarkers = 4;

// Style flags (GraphSetStyle).
constexpr UINT kGraphStyleWholeAmounts = 0x1;      // the legend total without cents
constexpr UINT kGraphStyleNoTotal = 0x2;           // no total line in the legend
constexpr UINT kGraphStyleWholePercents = 0x4;     // ".00" dropped in the pie legend
constexpr UINT kGraphStyleInert = 0x8;             // no hit-test regions: the mouse finds nothing
constexpr UINT kGraphStyleNoPercentColumn = 0x10;  // no value column in the pie legend

// Draw flags (GraphSetDrawFlags).
constexpr UINT kGraphDrawGrid = 0x1;
constexpr UINT kGraphDrawFromBaseline = 0x2;    // values relative to a rounded baseline
constexpr UINT kGraphDrawStackAsOneItem = 0x4;  // a stacked column answers the mouse as row 0
constexpr UINT kGraphDrawLegendInert = 0x8;     // the legend does not answer the mouse
constexpr UINT kGraphDrawNoLegend = 0x10;
constexpr UINT kGraphDrawFlat = 0x20;
constexpr UINT kGraphDrawPopupAtOnce = 0x40;  // a click shows the value pop-up at once
constexpr UINT kGraphDrawLegendBelow = 0x80;
constexpr UINT kGraphDrawLegendOverPlot = 0x100;  // a right-hand legend does not narrow the plot
constexpr UINT kGraphDrawLegendCentred = 0x200;
constexpr UINT kGraphDrawWidenBars = 0x400;
constexpr UINT kGraphDrawPlainTitle = 0x800;     // the main title without its highlight
constexpr UINT kGraphDrawLegendFilter = 0x1000;  // rows whose first value is missing leave the legend
constexpr UINT kGraphDrawFlatSwatches = 0x2000;
constexpr UINT kGraphDrawLabelGrid = 0x4000;  // grid, vertical lines only at drawn labels

// Notification codes (wParam of the callback).
constexpr WPARAM kGraphNotifyPopup = 1000;  // a held press on an item: text for the pop-up
constexpr WPARAM kGraphNotifyItemDoubleClick = 1001;
constexpr WPARAM kGraphNotifyOverItem = 1004;
constexpr WPARAM kGraphNotifyShiftClickItem = 1005;
constexpr WPARAM kGraphNotifyPress = 1006;
constexpr WPARAM kGraphNotifyDoubleClick = 1007;
constexpr WPARAM kGraphNotifyOverNothing = 1008;
constexpr WPARAM kGraphNotifyBeforePlot = 1009;
constexpr WPARAM kGraphNotifyAfterDraw = 1010;

// The message a frame sends its graphs to have them repaint (wParam bit 4, lParam 1).
constexpr UINT kGraphRepaintMessage = WM_USER + 710;

struct GraphDescriptor {
    WORD controlId;
    int seriesType;  // given to every row
    WORD rowCount;
    WORD columnCount;
    GraphCallback callback;
    int markerStyle;                // given to every row
    const COLORREF* elementColors;  // 16 colours, or null for the engine's defaults
    BOOL fontsSupplied;             // the fonts below replace the engine's
    HFONT fonts[5];                 // main title, bottom title, sub-title, legend, legend mark
};

// Handed to the callback with every notification, zero-filled first.
struct GraphNotifyRecord {
    int controlId;
    GraphHandle instance;
    int row;
    int column;
    int x;  // the mouse in screen coordinates
    int y;
    char text[116];  // filled by the callback for kGraphNotifyPopup
    // kGraphNotifyBeforePlot and kGraphNotifyAfterDraw: the context being
    // drawn into and whether it is a printer's; the instance is then the one
    // being painted (a print pass paints a copy laid out for the page).
    HDC dc;
    BOOL printing;
};

struct GraphEngineSettings {
    int printMonochrome;   // printing uses patterns instead of colours
    int screenMonochrome;  // the screen uses patterns
    int flat;              // every graph is drawn without depth
    int prefixFlag;
    char prefix[8];
};

struct GraphStartupRecord {
    BOOL colorDisplay;
    HINSTANCE module;  // registers the window classes, holds the hover cursor
    UINT cursorId;     // shown over data items
};
