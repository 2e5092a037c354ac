// The engines start with the toolkit and end with it; start-up registers
// the report window class and links in the control styles.

#include <gtest/gtest.h>

#include "platform/base/runtime_class.h"
#include "platform/win/resources.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "toolkit/controls/toolkit_globals.h"
#include "toolkit/engines/graph_engine.h"
#include "toolkit/engines/graph_engine_state.h"
#include "toolkit/engines/graph_fonts.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_popup.h"
#include "toolkit/engines/graph_records.h"
#include "toolkit/engines/graph_window.h"
#include "toolkit/engines/report_control.h"
#include "toolkit/engines/toolkit_engines.h"

namespace {

// InstallToolkitEngines comes first, so that Startup finds the engines it has to start. The graph
// is made and destroyed wholly between Startup and Shutdown, while the engine's colours, fonts and
// unit symbols exist.
TEST(ToolkitEngines, ToolkitStartUpStartsTheGraphEngineAndShutDownEndsIt) {
    InstallToolkitEngines();
    ToolkitGlobals().Startup(0, 0);
    // Both lookups below fill this one structure. The style and cursor checks therefore read the
    // report class, which was looked up last.
    WNDCLASS wc;
    EXPECT_TRUE(GetClassInfo(nullptr, kGraphWindowClass, &wc));
    EXPECT_NE(GraphPopupWindow(), nullptr);
    // A class registered without CS_GLOBALCLASS belongs to its module, so the lookup passes the
    // program's instance handle. A failure ends the test here, since the checks below read what
    // the call fills in.
    ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), kReportClassName, &wc));
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
    EXPECT_FALSE(wc.style & CS_GLOBALCLASS);
    EXPECT_EQ(wc.hCursor, nullptr) << "the report sets its cursor itself";
    EXPECT_NE(GraphEngine().hoverCursor, nullptr) << "the zoom cursor of the program's module";
    // Nothing here names a control style: only start-up brings them in.
    for (const char* style : {"C3DBtnOK", "C3DTxtRibbonNorm", "C3DSpinROR"}) {
        EXPECT_NE(CRuntimeClass::FromName(style), nullptr) << style << " made by name";
    }
    const GraphEngineSettings& settings = GraphGetEngineSettings();
    EXPECT_EQ(settings.printMonochrome, 1);
    EXPECT_EQ(settings.screenMonochrome, 0);
    EXPECT_EQ(settings.flat, 0);

    // The descriptor is value-initialised, so the colours and the dollar sign expected below are
    // what a graph starts with when its creator asks for nothing.
    GraphHandle graph = GraphCreate(GraphDescriptor{});
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->colors[10].color, RGB(0, 0, 0));
    EXPECT_EQ(graph->colors[11].color, RGB(0, 0, 0));
    EXPECT_EQ(graph->colors[1].color, RGB(128, 128, 128));
    EXPECT_EQ(graph->colors[kGraphColorBackground].color, RGB(255, 255, 255));
    char prefix[8] = {};
    GraphGetUnitSymbol(graph, nullptr, prefix);
    EXPECT_STREQ(prefix, "$");
    GraphDestroy(graph);

    ToolkitGlobals().Shutdown();
    // The same lookup succeeded after start-up, so its failure now shows that shutting down
    // removed the class.
    EXPECT_FALSE(GetClassInfo(nullptr, kGraphWindowClass, &wc));
    EXPECT_EQ(GraphEngineFont(0), nullptr) << "the shared fonts are gone";
}

}  // namespace
