// Automatic subclassing: which toolkit control each standard control of a
// dialog becomes, from the dialog's map, the id map and the class name; the
// set-up message every attached control gets; and letting go of them all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/device_context.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/dialog_window.h"
#include "platform/win/resources.h"
#include "tests/toolkit/panels/panels_test_support.h"
#include "toolkit/controls/check_box.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/frame_3d.h"
#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/panels/auto_subclass.h"
#include "toolkit/panels/panel_dialog.h"

// A control that counts the set-up messages it gets.
class CAttachProbe : public CStatic {
    DECLARE_DYNCREATE(CAttachProbe)
public:
    // The subclassing code makes the probes from their run-time class, so a test has no pointer on
    // which to keep a count. The counter is shared by all probes and handed out by reference,
    // which lets a test reset it.
    static int& SetUpCount() {
        static int count = 0;
        return count;
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // The message is counted and still passed on, so apart from the count the probe behaves as
        // a plain static control.
        if (msg == kControlAttachedMessage) ++SetUpCount();
        return CStatic::WindowProc(msg, wParam, lParam);
    }
};
// The maps below name the probe through RUNTIME_CLASS, and objects can be made from that only with
// the creation function this macro defines.
IMPLEMENT_DYNCREATE(CAttachProbe, CStatic)

namespace auto_subclass_test {

// The ids run from 21 to 30 without a gap, because the tests loop over them and use id - 21 as an
// index. Controls 21 and 22 are both edits: the first is named in the dialog's map, the second
// tests the spelling of the class name.
const char kScript[] = R"(
DIALOG 702 0 0 300 200 "Controls" STYLE WS_POPUP|WS_VISIBLE|DS_SETFONT
  CONTROL "" 21 "EDIT" WS_TABSTOP 10 10 60 12
  CONTROL "" 22 "edit" WS_TABSTOP 10 30 60 12
  CONTROL "Left text" 23 "BUTTON" BS_AUTOCHECKBOX|BS_LEFTTEXT|WS_TABSTOP 10 50 60 12
  CONTROL "Radio" 24 "BUTTON" BS_AUTORADIOBUTTON|WS_TABSTOP 10 70 60 12
  CONTROL "Group" 25 "BUTTON" BS_GROUPBOX 100 10 100 80
  CONTROL "Label" 26 "STATIC" SS_CENTER 10 90 60 10
  CONTROL "Check" 27 "BUTTON" BS_CHECKBOX|WS_TABSTOP 10 110 60 12
  CONTROL "Push" 28 "BUTTON" BS_PUSHBUTTON|WS_TABSTOP 10 130 60 14
  CONTROL "Probe" 29 "STATIC" 0 10 150 60 10
  CONTROL "" 30 "LISTBOX" WS_BORDER 100 100 100 60
END
)";

// A row with a null class differs from having no row: it stops control 21 from being attached,
// while control 22, which is not listed, goes on to the later rules.
const ControlClassEntry kDialogMap[] = {{21, nullptr}, {kControlMapEnd, nullptr}};

class CProbeIds : public CAutoSubClass {
public:
    const ControlClassEntry* GetIdMap() override {
        // The map is static because the caller gets a bare pointer that has to outlive this call.
        static const ControlClassEntry map[] = {{29, RUNTIME_CLASS(CAttachProbe)}, {kControlMapEnd, nullptr}};
        return map;
    }
};

// The dialog is made straight from its template, without a dialog object, so its controls are
// still standard ones when a test begins to subclass them.
class AutoSubclass : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(module_.module(), nullptr) << module_.error();
        dialog_ = CreateDialogParam(module_.module(), "#702", nullptr, nullptr, 0);
        ASSERT_NE(dialog_, nullptr);
        // Each window procedure is noted before anything is attached: index 0 holds control 21 and
        // index 9 control 30. The first test compares them again after letting go.
        for (int id = 21; id <= 30; ++id) before_.push_back(GetWindowProc(GetDlgItem(dialog_, id)));
    }
    void TearDown() override {
        // TearDown also runs when an assertion in SetUp failed, and then there may be no dialog to
        // destroy.
        if (IsWindow(dialog_)) DestroyWindow(dialog_);
    }
    // FromHandlePermanent gives null for a window without an attached object, so null here means
    // the control was not subclassed. FromHandle would make a temporary wrapper and hide the
    // difference.
    CWnd* Object(int id) const { return CWnd::FromHandlePermanent(GetDlgItem(dialog_, id)); }

    ScopedTestModule module_{"subclass-tests", kScript};
    HWND dialog_ = nullptr;
    std::vector<WNDPROC> before_;
};

TEST_F(AutoSubclass, EachStandardControlBecomesItsToolkitControl) {
    CProbeIds subclass;
    // The counter is static and outlives a test, so it is cleared before the controls are
    // attached.
    CAttachProbe::SetUpCount() = 0;
    subclass.SubclassControls(CWnd::FromHandle(dialog_), kDialogMap);

    EXPECT_EQ(Object(21), nullptr) << "a dialog-map row without a class keeps the standard edit";
    struct Expected {
        int id;
        const CRuntimeClass* runtimeClass;
        const char* why;
    };
    const Expected expected[] = {
        {22, RUNTIME_CLASS(C3DEdit), "class names in any case"},
        {23, RUNTIME_CLASS(C3DPicBtn), "a check box with its text on the left stays a push button"},
        {24, RUNTIME_CLASS(C3DRadioBtn), "an automatic radio button"},
        {25, RUNTIME_CLASS(C3DFrame), "a group box"},
        {26, RUNTIME_CLASS(C3DStatic), "a label"},
        {27, RUNTIME_CLASS(C3DCheckBox), "a check box"},
        {28, RUNTIME_CLASS(C3DPicBtn), "a push button"},
        {29, RUNTIME_CLASS(CAttachProbe), "the id map before the class name"},
        {30, RUNTIME_CLASS(C3DListBox), "a list box"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.why);
        ASSERT_NE(Object(e.id), nullptr);
        EXPECT_EQ(Object(e.id)->GetRuntimeClass(), e.runtimeClass);
    }
    // The cast relies on the loop above, which has compared the run-time class of control 26 with
    // C3DStatic.
    EXPECT_EQ(static_cast<C3DStatic*>(Object(26))->m_textFormat, DT_CENTER | DT_WORDBREAK)
        << "a label takes its format from its style";
    // Ten controls less number 21, which its null row keeps standard, leave nine.
    EXPECT_EQ(subclass.GetAttachedCount(), 9);
    EXPECT_EQ(CAttachProbe::SetUpCount(), 1) << "the attached control was told to finish its set-up";

    // Letting go has to undo both halves of attaching: the objects disappear from the permanent
    // map and the windows get back the procedures noted in SetUp. The windows themselves live on.
    subclass.Unsubclass();
    EXPECT_EQ(subclass.GetAttachedCount(), 0);
    for (int id = 21; id <= 30; ++id) {
        EXPECT_EQ(Object(id), nullptr);
        EXPECT_EQ(GetWindowProc(GetDlgItem(dialog_, id)), before_[id - 21]) << "control " << id;
    }
}

// The masks use the bits that ControlKindOf reports for a class name, such as 0x10 for STATIC. One
// mask removes a kind from the work, the other limits the work to a kind.
TEST_F(AutoSubclass, MasksLeaveKindsAlone) {
    CAutoSubClass subclass;
    subclass.m_excludeMask = 0x4;
    subclass.SubclassControls(CWnd::FromHandle(dialog_), nullptr);
    EXPECT_EQ(Object(22), nullptr) << "edits excluded";
    EXPECT_NE(Object(26), nullptr);
    // The first object has to release the controls before the second one attaches to the same
    // windows, otherwise the second count would not start from standard controls.
    subclass.Unsubclass();

    CAutoSubClass only;
    only.m_includeMask = 0x10;
    only.SubclassControls(CWnd::FromHandle(dialog_), nullptr);
    // The template has two STATIC controls, 26 and 29. No dialog map is passed and this class adds
    // no id map, so 29 counts as an ordinary label here.
    EXPECT_EQ(only.GetAttachedCount(), 2) << "only the labels";
}

// Every control a kind map attaches gets the set-up message.
class CProbeKinds : public CAutoSubClass {
public:
    // The map has no row for list boxes, so control 30 is not among the probes. With control 21
    // kept standard by the dialog's map, controls 22 to 29 remain, which makes the eight that the
    // test below expects.
    const ControlClassEntry* GetKindMap() override {
        static const ControlClassEntry map[] = {{kKindPushButton, RUNTIME_CLASS(CAttachProbe)},
                                                {kKindEdit, RUNTIME_CLASS(CAttachProbe)},
                                                {kKindStatic, RUNTIME_CLASS(CAttachProbe)},
                                                {kKindCheckBox, RUNTIME_CLASS(CAttachProbe)},
                                                {kKindRadioButton, RUNTIME_CLASS(CAttachProbe)},
                                                {kKindGroupBox, RUNTIME_CLASS(CAttachProbe)},
                                                {kControlMapEnd, nullptr}};
        return map;
    }
};

// The dialog only supplies the subclassing object and the map. Attaching and releasing are left to
// the base class, which is what the test below checks.
class CSubclassingDlg : public CPanelDlg {
public:
    CSubclassingDlg() : CPanelDlg(702, nullptr) {}
    CAutoSubClass* GetAutoSubClass() override { return &m_subclass; }
    const ControlClassEntry* GetControlClassMap() override { return kDialogMap; }
    CProbeKinds m_subclass;
};

TEST_F(AutoSubclass, APanelDialogSubclassesAtInitialisationAndLetsGoAtItsEnd) {
    CAttachProbe::SetUpCount() = 0;
    CSubclassingDlg d;
    ASSERT_TRUE(d.Create(702, nullptr));
    EXPECT_EQ(d.m_subclass.GetAttachedCount(), 8) << "all but the dialog map's standard edit";
    EXPECT_EQ(CAttachProbe::SetUpCount(), 8);
    // Only the window ends here. The dialog object is a local and still exists, so its subclassing
    // object can be asked for its count afterwards.
    d.DestroyWindow();
    EXPECT_EQ(d.m_subclass.GetAttachedCount(), 0) << "released at the dialog's last message";
}

// All sixteen low bits of a button style are compared, not just the type bits. BS_AUTOCHECKBOX is
// 0x3 and BS_LEFTTEXT 0x20, so together they give 0x23, which matches no check box and falls back
// to a push button. WS_TABSTOP lies in the high word and changes nothing.
TEST(ControlKinds, TheWholeLowWordOfAButtonStyleDecides) {
    struct Case {
        const char* className;
        DWORD style;
        LONG kind;
        WORD mask;
    };
    const Case cases[] = {
        {"BUTTON", BS_CHECKBOX, kKindCheckBox, 0x1},
        {"Button", BS_AUTOCHECKBOX | WS_TABSTOP, kKindCheckBox, 0x1},
        {"BUTTON", BS_AUTOCHECKBOX | BS_LEFTTEXT, kKindPushButton, 0x1},
        {"BUTTON", BS_RADIOBUTTON, kKindRadioButton, 0x1},
        {"BUTTON", BS_AUTORADIOBUTTON, kKindRadioButton, 0x1},
        {"BUTTON", BS_GROUPBOX, kKindGroupBox, 0x1},
        {"BUTTON", BS_DEFPUSHBUTTON, kKindPushButton, 0x1},
        {"listbox", 0, kKindListBox, 0x2},
        {"COMBOBOX", 0, kKindComboBox, 0x8},
        {"STATIC", SS_CENTER, kKindStatic, 0x10},
        {"SCROLLBAR", 0, kKindNone, 0},
    };
    for (const Case& c : cases) {
        // The mask starts with bits that no case expects, so the 0 of the scroll bar shows that
        // the function also writes the mask for a class it does not know.
        WORD mask = 0xFF;
        EXPECT_EQ(ControlKindOf(c.className, c.style, &mask), c.kind) << c.className << " " << c.style;
        EXPECT_EQ(mask, c.mask);
    }
}

}  // namespace auto_subclass_test
