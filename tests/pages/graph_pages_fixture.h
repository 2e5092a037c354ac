#pragma once
// The pages' window tests whose pages hold graphs: the graph engine started
// over the shared set-up and stopped after the test's windows are gone.

#include "tests/pages/pages_ui_fixture.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/graph_engine.h"

class GraphPagesUiTest : public PagesUiTest {
protected:
    void SetUp() override {
        PagesUiTest::SetUp();
        ASSERT_TRUE(GraphEngineInit(GraphStartupRecord{TRUE, AfxGetInstanceHandle(), kZoomCursorId}));
        GraphEngineStartup(1, 0, 0);
    }
    void TearDown() override {
        DestroyGraphWindows();
        GraphEngineTerm();
        PagesUiTest::TearDown();
    }
    // The test's windows holding graphs go before the engine stops.
    virtual void DestroyGraphWindows() {}
};
