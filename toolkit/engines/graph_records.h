#pragma once
// The blocks behind a graph handle: the instance with its rows, columns,
// layout results, hit-test store and element colours. Every block comes
// zero-filled from the engine's allocator, so all-zero is a valid state, and
// an instance is a plain record that the print pass may copy.

#include <type_traits>

#include "platform/win/gdi_objects.h"
#include "toolkit/engines/graph_types.h"

constexpr int kGraphLabelBytes = kGraphLabelChars + 2;
constexpr int kGraphTitleBytes = kGraphTitleChars + 2;
constexpr int kGraphPrefixBytes = kGraphPrefixChars + 1;

struct GraphRowRecord {
    int type;  // series type 0-8
    char label[kGraphLabelBytes];
    COLORREF color;
    int markerStyle;
    UINT lineOptions;
    UINT typeClass;  // kGraphClassBar, kGraphClassLine, kGraphClassRange; 0 for pies
};

struct GraphColumnRecord {
    char label[kGraphLabelBytes];
    BOOL priority;  // always drawn, in the first label row
};

// One element colour with its pen (solid, width 1) and solid brush; an entry
// of the same colour as an earlier one shares that entry's objects.
struct GraphElementColor {
    COLORREF color;
    HPEN pen;
    HBRUSH brush;
    BOOL owns;
};

// Element colour roles.
constexpr int kGraphColorGrid = 1;
constexpr int kGraphColorTitleHighlight = 2;
constexpr int kGraphColorBackground = 7;
constexpr int kGraphColorLegendFrameDark = 10;
constexpr int kGraphColorLegendFrameLight = 11;
constexpr int kGraphColorTitle = 13;
constexpr int kGraphColorSwatchLight = 14;
constexpr int kGraphColorSwatchDark = 15;

// Font slots of an instance.
constexpr int kGraphFontMainTitle = 0;
constexpr int kGraphFontSubTitle = 1;
constexpr int kGraphFontBottomTitle = 2;
constexpr int kGraphFontLegend = 3;
constexpr int kGraphFontLegendMark = 4;

// The value axis: data range and step, and the unit the labels count in.
struct GraphScale {
    double minimum;
    double maximum;
    double step;
    double displayUnit;
};

constexpr BYTE kGraphScaleAutomatic = 0;
constexpr BYTE kGraphScaleFixed = 2;

// What a draw pass lays out, kept between paints for the mouse and queries.
struct GraphLayout {
    RECT titleBand;
    int legendLineHeight;
    int mainTitleHeight;
    RECT bottomBand;
    BYTE scaleMode;
    GraphScale scale;
    double fixedMinimum;
    double fixedMaximum;
    double baseline;        // subtracted from every value under kGraphDrawFromBaseline
    double pieSignedTotal;  // of the column the legend shows
    double pieAbsoluteTotal;
    BYTE legendShown;
    int legendWidth;
    RECT legendRect;
    int legendOffset;
    int legendColumns;  // 0: chosen at the first draw
    RECT plot;
    int labelRows;
    int labelStep;
    BOOL singleLabelRow;
};

struct GraphInstance {
    BOOL pieDefault;  // rows added later are pies
    RECT placement;
    HWND window;
    HWND parent;
    int controlId;
    GraphCallback callback;
    UINT drawFlags;
    UINT styleFlags;
    BOOL pieMode;
    char titles[3][kGraphTitleBytes];  // main, sub, bottom
    HFONT fonts[5];
    BOOL prefixFlag;
    char prefix[kGraphPrefixBytes];
    int columnCount;
    GraphColumnRecord* columns;
    int rowCount;
    GraphRowRecord* rows;
    double* data;  // the caller's, row-major: (r, c) at r * columnCount + c
    GraphLayout layout;
    double* pieFractions;  // rows x columns, at r * columnCount + c
    // Hit-test store: one cell per (column c, row r) at c * rowCount + r.
    BOOL regionsDirty;  // the next screen pass records the cells
    HRGN* regions;
    BOOL useRects;  // lines and ranges only: rectangles instead of regions
    RECT* rects;
    BOOL ready;     // shown once: nothing is drawn before
    BOOL autoSize;  // placed over the parent's whole client area
    GraphElementColor colors[kGraphElementColorCount];
};

static_assert(std::is_trivially_copyable_v<GraphInstance>, "the print pass copies an instance");
