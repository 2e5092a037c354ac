#include "toolkit/engines/toolkit_engines.h"

#include "platform/win/resources.h"
#include "toolkit/controls/toolkit_globals.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/engines/report_control.h"

namespace {

constexpr COLORREF kEngineBlack = RGB(0, 0, 0);
constexpr COLORREF kEngineGrey = RGB(128, 128, 128);

// Graphs print in patterns and show colours on the screen, with depth; their
// legend frames are black and their grids grey. The report window class is
// registered once. The reports' print fonts go at the end.
void StartEngines(const CToolkitGlobals& globals) {
    GraphEngineInit(GraphStartupRecord{globals.m_colorDisplay, AfxGetInstanceHandle(), kZoomCursorId});
    GraphEngineStartup(1, 0, 0);
    GraphSetDefaultColor(10, kEngineBlack);
    GraphSetDefaultColor(11, kEngineBlack);
    GraphSetDefaultColor(1, kEngineGrey);
    RegisterReportClass();
}

void EndEngines() {
    GraphEngineTerm();
    FreeReportPrintFonts();
}

}  // namespace

void InstallToolkitEngines() { SetToolkitEngineSteps(ToolkitEngineSteps{StartEngines, EndEngines}); }
