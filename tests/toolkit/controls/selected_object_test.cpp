// The scoped holders of drawing objects: what a drawing selects is put back
// and what it made is freed on every way out of the scope.

#include "toolkit/controls/selected_object.h"

#include <gtest/gtest.h>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"

namespace selected_object_test {

// Selects pens, brushes and fonts through the scoped holders and, once a scope has ended, compares
// two things with their state at the start: the pen current in the device context and the number
// of live drawing objects. The first shows that the selection was undone, the second that owned
// objects were freed and borrowed ones were not.
class SelectedObject : public testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        original = GetCurrentObject(dc, OBJ_PEN);
        // Counted after the device context exists, so the context itself cannot show up as a
        // difference.
        before = LiveGdiObjectCount();
    }
    void TearDown() override { DeleteDC(dc); }
    HDC dc = nullptr;
    HGDIOBJ original = nullptr;
    std::size_t before = 0;
};

TEST_F(SelectedObject, PutsBackTheFirstReplacedObjectAndDeletesOnlyWhatItOwns) {
    HPEN borrowed = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    {
        CSelectedObject pen(dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)), CSelectedObject::kOwned);
        EXPECT_TRUE(pen.Selected());
        EXPECT_NE(GetCurrentObject(dc, OBJ_PEN), original);
        // A second selection through the same holder. The pen to put back remains the one from
        // before the first selection, not the red pen, which is about to be freed.
        pen.Select(borrowed);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), borrowed);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), original) << "the pen before the first selection";
    // Two pens were made in this test: the red one went with its holder, and the blue one is still
    // the test's to delete.
    EXPECT_EQ(LiveGdiObjectCount(), before + 1) << "the owned pen freed, the borrowed one kept";
    DeleteObject(borrowed);
    EXPECT_EQ(LiveGdiObjectCount(), before);
}

TEST_F(SelectedObject, AnEarlyReturnLeavesNothingSelectedOrAlive) {
    // The brush and pen exist on both paths, the font only on the full one. Locals are destroyed
    // in reverse order, so both runs must end with the same pen and count.
    const auto draw = [this](bool leaveEarly) {
        const CDrawingObject brush(CreateSolidBrush(RGB(0, 255, 0)));
        CSelectedPen pen(dc, RGB(1, 2, 3));
        if (leaveEarly) return;
        CSelectedObject font(dc, CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"),
                             CSelectedObject::kOwned);
    };
    for (bool leaveEarly : {true, false}) {
        SCOPED_TRACE(leaveEarly ? "left early" : "to the end");
        draw(leaveEarly);
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), original);
        EXPECT_EQ(LiveGdiObjectCount(), before);
    }
}

TEST_F(SelectedObject, ANullObjectSelectsNothing) {
    {
        CSelectedObject none(dc, nullptr);
        EXPECT_FALSE(none.Selected());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), original);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), original);
    EXPECT_EQ(LiveGdiObjectCount(), before);
}

}  // namespace selected_object_test
