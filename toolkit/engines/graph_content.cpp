// What an instance shows: counts, data, labels, series types and styles,
// titles, fonts, the value prefix, flags and the axis range.

#include <cstring>

#include "toolkit/engines/graph_colors.h"
#include "toolkit/engines/graph_hit_store.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_memory.h"
#include "toolkit/engines/graph_text.h"
#include "toolkit/engines/graph_values.h"

namespace {

// The hit-test store and the pie fractions depend on the counts.
void ReleaseLayoutArrays(GraphInstance& graph) {
    GraphFreeHitStore(graph);
    GraphFreeBlock(graph.pieFractions);
    graph.pieFractions = nullptr;
}

UINT TypeClass(int type) {
    if (type == kGraphBar || type == kGraphStackedBar) return kGraphClassBar;
    if (type >= kGraphLine && type <= kGraphReferenceLine) return kGraphClassLine;
    if (type == kGraphRangeHigh || type == kGraphRangeLow) return kGraphClassRange;
    return 0;
}

// Resizes an array of records to n, keeping what it held; leaves none
// (answering false) when n is outside 1 to limit or memory runs out.
template <typename Record>
bool ResizeRecords(Record*& records, int& count, int n, int limit) {
    Record* resized = n >= 1 && n <= limit ? GraphResizeArray(records, static_cast<size_t>(n)) : nullptr;
    if (!resized) {
        GraphFreeBlock(records);
        records = nullptr;
        count = 0;
        return false;
    }
    records = resized;
    count = n;
    return true;
}

bool ValidRow(const GraphInstance& graph, int row) { return row >= 0 && row < graph.rowCount; }
bool ValidColumn(const GraphInstance& graph, int column) { return column >= 0 && column < graph.columnCount; }

// The rows a call names: one row, or every row for -1; false for any other
// index outside the rows.
bool RowsNamed(const GraphInstance& graph, int row, int* first, int* end) {
    if (row == -1) {
        *first = 0;
        *end = graph.rowCount;
        return true;
    }
    if (!ValidRow(graph, row)) return false;
    *first = row;
    *end = row + 1;
    return true;
}

}  // namespace

BOOL GraphSetRowCount(GraphHandle graph, int rows) {
    if (!graph) return FALSE;
    ReleaseLayoutArrays(*graph);
    // Too many rows are refused and the rows stay.
    if (rows > kGraphMaxRows) return FALSE;
    const int kept = graph->rowCount;
    if (!ResizeRecords(graph->rows, graph->rowCount, rows, kGraphMaxRows)) return FALSE;
    const int type = graph->pieDefault ? kGraphPie : kGraphBar;
    for (int r = kept; r < rows; ++r) {
        graph->rows[r].type = type;
        graph->rows[r].typeClass = TypeClass(type);
    }
    return TRUE;
}

BOOL GraphSetColumnCount(GraphHandle graph, int columns) {
    if (!graph) return FALSE;
    ReleaseLayoutArrays(*graph);
    return ResizeRecords(graph->columns, graph->columnCount, columns, kGraphMaxColumns);
}

BOOL GraphSetData(GraphHandle graph, double* values) {
    if (!graph) return FALSE;
    graph->data = values;
    return TRUE;
}

double GraphGetValue(GraphHandle graph, int row, int column) {
    return graph ? GraphCellValue(*graph, row, column) : 0.0;
}

BOOL GraphSetRowLabel(GraphHandle graph, int row, const char* text) {
    if (!graph || !ValidRow(*graph, row)) return FALSE;
    GraphCopyText(graph->rows[row].label, text, kGraphLabelChars);
    return TRUE;
}

BOOL GraphSetColumnLabel(GraphHandle graph, int column, const char* text) {
    if (!graph || !ValidColumn(*graph, column)) return FALSE;
    GraphCopyText(graph->columns[column].label, text, kGraphLabelChars);
    return TRUE;
}

BOOL GraphSetColumnLabelPriority(GraphHandle graph, int column, BOOL priority) {
    if (!graph || !ValidColumn(*graph, column)) return FALSE;
    graph->columns[column].priority = priority;
    return TRUE;
}

BOOL GraphSetColor(GraphHandle graph, int row, COLORREF color) {
    if (!graph || !ValidRow(*graph, row)) return FALSE;
    graph->rows[row].color = color;
    return TRUE;
}

BOOL GraphSetSeriesType(GraphHandle graph, int row, int type) {
    int first = 0, end = 0;
    // A refused call changes nothing, the instance's mode included.
    if (!graph || type < kGraphPie || type > kGraphRangeLow || !RowsNamed(*graph, row, &first, &end)) return FALSE;
    graph->pieDefault = graph->pieMode = type == kGraphPie;
    if (!graph->pieMode) {
        // Totals are counted in pie mode only; none may outlive it.
        graph->layout.pieSignedTotal = 0.0;
        graph->layout.pieAbsoluteTotal = 0.0;
    }
    for (int r = first; r < end; ++r) {
        graph->rows[r].type = type;
        graph->rows[r].typeClass = TypeClass(type);
    }
    return TRUE;
}

int GraphGetSeriesType(GraphHandle graph, int row) {
    return graph && ValidRow(*graph, row) ? graph->rows[row].type : 0;
}

BOOL GraphSetMarkerStyle(GraphHandle graph, int row, int style) {
    int first = 0, end = 0;
    if (!graph || !RowsNamed(*graph, row, &first, &end)) return FALSE;
    for (int r = first; r < end; ++r) graph->rows[r].markerStyle = style;
    return TRUE;
}

BOOL GraphSetLineOptions(GraphHandle graph, int row, UINT options) {
    int first = 0, end = 0;
    if (!graph || !RowsNamed(*graph, row, &first, &end)) return FALSE;
    for (int r = first; r < end; ++r) graph->rows[r].lineOptions = options;
    return TRUE;
}

BOOL GraphSetTitle(GraphHandle graph, int which, const char* text) {
    if (!graph) return FALSE;
    if (which >= 0 && which < 3) GraphCopyText(graph->titles[which], text, kGraphTitleChars);
    return TRUE;
}

BOOL GraphGetTitle(GraphHandle graph, int which, char* buffer) {
    if (!graph || !buffer || which < 0 || which >= 3) return FALSE;
    std::strcpy(buffer, graph->titles[which]);
    return TRUE;
}

BOOL GraphSetFont(GraphHandle graph, int which, HFONT font) {
    if (!graph) return FALSE;
    if (which >= kGraphFontMainTitle && which <= kGraphFontLegend) graph->fonts[which] = font;
    return TRUE;
}

BOOL GraphSetUnitSymbol(GraphHandle graph, int flag, const char* text) {
    if (!graph) return FALSE;
    const bool given = flag && text && *text;
    graph->prefixFlag = given ? flag : 0;
    GraphCopyText(graph->prefix, given ? text : "$", kGraphPrefixChars);
    return TRUE;
}

BOOL GraphGetUnitSymbol(GraphHandle graph, int* flag, char* buffer) {
    if (!graph) return FALSE;
    if (flag) *flag = graph->prefixFlag;
    if (buffer) std::strcpy(buffer, graph->prefix);
    return TRUE;
}

BOOL GraphGetAxisUnitText(GraphHandle graph, int, char* buffer) {
    if (!graph || !buffer) return FALSE;
    std::strcpy(buffer, graph->prefix);
    return TRUE;
}

BOOL GraphSetStyle(GraphHandle graph, WORD flags) {
    if (!graph) return FALSE;
    graph->styleFlags = flags;
    return TRUE;
}

WORD GraphGetStyle(GraphHandle graph) { return graph ? static_cast<WORD>(graph->styleFlags & 0xFFFF) : 0; }

BOOL GraphSetDrawFlags(GraphHandle graph, UINT flags) {
    if (!graph) return FALSE;
    graph->drawFlags = flags;
    return TRUE;
}

BOOL GraphSetAxisOption(GraphHandle graph, BOOL singleRow) {
    if (!graph) return FALSE;
    graph->layout.singleLabelRow = singleRow ? TRUE : FALSE;
    return TRUE;
}

BOOL GraphSetLegendColumns(GraphHandle graph, int columns) {
    if (!graph || columns < 0) return FALSE;
    graph->layout.legendColumns = columns;
    return TRUE;
}

BOOL GraphSetLegendOffset(GraphHandle graph, int pixels) {
    if (!graph) return FALSE;
    graph->layout.legendOffset = pixels;
    return TRUE;
}

BOOL GraphSetAxisRange(GraphHandle graph, double minimum, double maximum) {
    if (!graph) return FALSE;
    graph->layout.scaleMode = kGraphScaleFixed;
    graph->layout.fixedMinimum = minimum;
    graph->layout.fixedMaximum = maximum;
    return TRUE;
}

BOOL GraphSetElementColors(GraphHandle graph, const COLORREF* colors) {
    if (!graph) return FALSE;
    GraphBuildElementColors(*graph, colors);
    return TRUE;
}
