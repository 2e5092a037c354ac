// A frame's activation forwarded to its graphs: deactivated graphs are
// disabled and forget their hit-test areas; activated ones record them again
// without changing a pixel; the repaint request draws them anew.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/window.h"
#include "tests/toolkit/engines/graph_test_support.h"
#include "toolkit/engines/graph_instance.h"
#include "toolkit/engines/graph_mouse.h"
#include "toolkit/engines/graph_window.h"

namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GraphActivation : public GraphEngineTest {
protected:
    void SetUp() override {
        GraphEngineTest::SetUp();
        bars_ = std::make_unique<TestGraph>(1, 2, kGraphBar, 300, 220);
        bars_->SetValues({40, 20});
        bars_->Show();
        const GraphGeometry g = bars_->Geometry();
        const int column = 1;
        // Above the bar of 20, inside where a bar of 40 would stand.
        above_ = POINT{GraphQuery(bars_->graph, nullptr, 0, &column, FALSE), GraphPointY(g, 30)};
        frame_ = bars_->frame;
    }
    void TearDown() override {
        bars_.reset();
        GraphEngineTest::TearDown();
    }
    bool HitAbove() const {
        int row = -1, column = -1;
        return GraphHitTest(*bars_->graph, above_, &row, &column);
    }
    std::unique_ptr<TestGraph> bars_;
    POINT above_{};
    HWND frame_ = nullptr;
};

TEST_F(GraphActivation, ActivationRecordsTheAreasAgainWithoutChangingAPixel) {
    HWND window = bars_->Window();
    int row = -1, column = -1;
    const POINT bar{above_.x, GraphQuery(bars_->graph, nullptr, 4, nullptr, FALSE) - 3};
    ASSERT_TRUE(GraphHitTest(*bars_->graph, bar, &row, &column));

    GraphForwardActivation(frame_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame_), 0);
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_FALSE(GraphHitTest(*bars_->graph, bar, &row, &column)) << "the areas are dropped";

    const std::string before = GraphTestOutput("graph_activation_before.png");
    ASSERT_TRUE(bars_->SavePng("graph_activation_before.png"));
    bars_->Value(0, 1) = 40;  // the picture is not told
    GraphForwardActivation(frame_, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(frame_));
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_TRUE(HitAbove()) << "recorded from the values as they are now";
    ASSERT_TRUE(bars_->SavePng("graph_activation_after.png"));
    EXPECT_EQ(FileBytes(before), FileBytes(GraphTestOutput("graph_activation_after.png")));
    EXPECT_NE(bars_->Pixel(above_.x, above_.y), kSeriesRed);

    GraphForwardActivation(frame_, kGraphRepaintMessage, 4, 0);
    EXPECT_NE(bars_->Pixel(above_.x, above_.y), kSeriesRed) << "lParam 1 is needed";
    GraphForwardActivation(frame_, kGraphRepaintMessage, 4, 1);
    EXPECT_EQ(bars_->Pixel(above_.x, above_.y), kSeriesRed) << "repainted";
}

TEST_F(GraphActivation, AnAssistantWindowsActivationLeavesTheGraphsAlone) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "asstwnd";
    RegisterClass(&wc);
    HWND assistant = CreateWindowEx(0, "asstwnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
    GraphForwardActivation(frame_, WM_NCACTIVATE, reinterpret_cast<WPARAM>(frame_),
                           reinterpret_cast<LPARAM>(assistant));
    EXPECT_TRUE(IsWindowEnabled(bars_->Window()));
    EXPECT_FALSE(HitAbove());
    GraphForwardActivation(frame_, WM_NCACTIVATE, reinterpret_cast<WPARAM>(frame_), 0);
    EXPECT_FALSE(IsWindowEnabled(bars_->Window())) << "any other window passes it on";
    DestroyWindow(assistant);
    UnregisterClass("asstwnd", nullptr);
}

}  // namespace
