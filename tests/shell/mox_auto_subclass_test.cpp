// The program's control map: which 3D class a dialog's control becomes by
// its id, and by its kind when its id is not listed.

#include "shell/mox_auto_subclass.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/framework/wnd.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "tests/toolkit/controls/toolkit_test_support.h"

namespace {

// Counts the entries before the end marker, which is not counted itself. A map without the marker
// would be read past its end.
int Rows(const ControlClassEntry* map) {
    int rows = 0;
    while (map[rows].key != kControlMapEnd) ++rows;
    return rows;
}

TEST(MoxAutoSubClass, MapsControlsByIdBeforeKind) {
    CMoxAutoSubClass map;
    // The sizes are fixed numbers, so adding or removing an entry in either map means changing
    // them here too.
    EXPECT_EQ(Rows(map.GetKindMap()), 8);
    EXPECT_EQ(Rows(map.GetIdMap()), 129);

    HWND dialog = MakeRecordingDialog(300, 200);
    struct Case {
        const char* className;
        DWORD style;
        int id;
        const char* expected;
        const char* why;
    };
    // The rows pair ids that are in the map with ids that are not. 11030 and 4243 are both
    // bordered edits, yet only the first gets the class of its id; 11148 falls back to its kind.
    const Case cases[] = {
        {"EDIT", WS_BORDER, 11030, "C3DTxtInfo", "a listed id wins over the edit kind"},
        {"BUTTON", BS_PUSHBUTTON, 4242, "C3DBtnWin95", "an unlisted push button by its kind"},
        {"BUTTON", BS_PUSHBUTTON, 1566, "C3DPicBtnTImport", "the import button by its id"},
        {"EDIT", WS_BORDER, 4243, "C3DEditLimitText65", "an unlisted edit by its kind"},
        {"STATIC", SS_LEFT, 4244, "C3DText8", "an unlisted text by its kind"},
        {"STATIC", SS_LEFT, 11148, "C3DText8", "just past the last About text"},
        {"STATIC", SS_LEFT, 2147, "C3DTxtBlueBoldBullet", "inside the bold bullets' run"},
        {"BUTTON", BS_AUTOCHECKBOX, 4245, "C3DCheckBoxCtrlBox", "a check box by its kind"},
    };
    int y = 0;
    for (const Case& c : cases) {
        // The controls must exist before SubclassControls is called, since it works on the
        // dialog's children.
        CreateWindowEx(0, c.className, "", WS_CHILD | WS_VISIBLE | c.style, 0, y, 80, 16, dialog,
                       static_cast<UINT_PTR>(c.id), nullptr, nullptr);
        y += 18;
    }
    map.SubclassControls(CWnd::FromHandle(dialog), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The permanent lookup returns null for a control that was not subclassed, where
        // FromHandle would make a temporary object and hide the miss.
        CWnd* control = CWnd::FromHandlePermanent(GetDlgItem(dialog, c.id));
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->GetRuntimeClass()->m_lpszClassName, c.expected);
    }
    // The controls are released while their windows still exist.
    map.Unsubclass();
    DestroyWindow(dialog);
}

TEST(MoxAutoSubClass, IsCreatedByName) {
    const CRuntimeClass* found = CRuntimeClass::FromName("CMoxAutoSubClass");
    ASSERT_NE(found, nullptr);
    // CreateObject hands over ownership, so the object is deleted below.
    CObject* made = found->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CAutoSubClass)));
    delete made;
}

}  // namespace
