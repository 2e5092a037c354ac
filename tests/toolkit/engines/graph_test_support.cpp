#include "tests/toolkit/engines/graph_test_support.h"

#include <cstring>

#include "platform/win/device_context.h"
#include "platform/win/host_window.h"
#include "platform/win/message_loop.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"
#include "tests/toolkit/controls/toolkit_test_support.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/engines/graph_instance.h"

void GraphEngineTest::SetUp() {
    ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
    GraphEngineStartup(1, 0, 0);
    CallbackLog() = GraphCallbackLog{};
}

void GraphEngineTest::TearDown() { GraphEngineTerm(); }

std::vector<WPARAM> GraphCallbackLog::Codes() const {
    std::vector<WPARAM> codes;
    for (const GraphNotification& n : seen) codes.push_back(n.code);
    return codes;
}

std::vector<GraphNotification> GraphCallbackLog::Of(WPARAM code) const {
    std::vector<GraphNotification> of;
    for (const GraphNotification& n : seen) {
        if (n.code == code) of.push_back(n);
    }
    return of;
}

GraphCallbackLog& CallbackLog() {
    static GraphCallbackLog log;
    return log;
}

LRESULT RecordingCallback(HWND, UINT, WPARAM code, LPARAM record) {
    auto* r = reinterpret_cast<GraphNotifyRecord*>(record);
    GraphCallbackLog& log = CallbackLog();
    const int plotBottom = code == kGraphNotifyAfterDraw ? GraphQuery(r->instance, r->dc, 4, nullptr, FALSE) : 0;
    log.seen.push_back(GraphNotification{code, r->row, r->column, r->instance, r->dc, r->printing, plotBottom});
    if (code == kGraphNotifyPopup) std::strncpy(r->text, log.popupText.c_str(), sizeof r->text - 1);
    return log.answer;
}

const COLORREF kDistinctElementColors[kGraphElementColorCount] = {
    RGB(0, 0, 0),   RGB(0, 160, 160),   RGB(0, 0, 255),     RGB(0, 0, 0),      RGB(0, 0, 0),     RGB(0, 0, 0),
    RGB(0, 0, 0),   RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),      RGB(200, 0, 200), RGB(0, 200, 0),
    RGB(0, 0, 255), RGB(96, 48, 0),     RGB(255, 255, 255), RGB(128, 128, 128)};

TestGraph::TestGraph(int rows, int columns, int type, int width, int height, const COLORREF* elementColors) {
    frame = MakeHostFrame(width, height);
    GraphDescriptor d{};
    d.controlId = 77;
    d.seriesType = type;
    d.rowCount = static_cast<WORD>(rows);
    d.columnCount = static_cast<WORD>(columns);
    d.callback = RecordingCallback;
    d.markerStyle = kGraphMarkerSquare;
    d.elementColors = elementColors;
    graph = GraphCreate(d);
    m_values.assign(static_cast<size_t>(rows * columns), 0.0);
    GraphSetData(graph, m_values.data());
    const COLORREF series[] = {kSeriesRed, kSeriesGreen, kSeriesBlue, kSeriesYellow};
    for (int r = 0; r < rows; ++r) GraphSetColor(graph, r, series[r % 4]);
}

TestGraph::~TestGraph() {
    GraphSetData(graph, nullptr);
    GraphDestroy(graph);
    DestroyWindow(frame);
}

void TestGraph::SetValues(const std::vector<double>& values) {
    m_values = values;
    GraphSetData(graph, m_values.data());
}

double& TestGraph::Value(int row, int column) {
    return m_values[static_cast<size_t>(row * graph->columnCount + column)];
}

void TestGraph::Show() {
    GraphPlaceWindow(graph, frame, nullptr);
    GraphShow(graph);
    Paint();
}

void TestGraph::Paint() { PaintNow(frame); }

HWND TestGraph::Window() const { return GraphGetWindow(graph); }

GraphGeometry TestGraph::Geometry() const {
    HDC dc = CreateCompatibleDC(nullptr);
    const GraphGeometry geometry = GraphComputeGeometry(*graph, dc);
    DeleteDC(dc);
    return geometry;
}

COLORREF TestGraph::Pixel(int x, int y) const { return GetWindowPicturePixel(Window(), x, y); }

bool TestGraph::SavePng(const std::string& file) const { return SaveWindowPng(frame, GraphTestOutput(file)); }

std::string GraphTestOutput(const std::string& file) { return std::string(MOX_TEST_OUTPUT_DIR) + "/" + file; }
