// Dialog objects: the modal run with data exchange and its range check, the
// ends by Esc and by EndDialog during initialisation, and the exchange of
// check boxes, radio buttons and bound controls in a modeless page.

#include <gtest/gtest.h>

#include "platform/win/framework/control_windows.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/dialog_window.h"
#include "platform/win/host_window.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "tests/platform/win/framework/framework_test_support.h"
#include "tests/platform/win/window_test_support.h"

namespace {

class ByteDialog : public CDialog {
public:
    ByteDialog() : CDialog(kByteDialog) {}
    UINT m_value = 7;
    int m_endDuringInit = 0;
    bool m_placeItself = false;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kValueEdit, m_value);
        DDV_MinMaxUInt(dx, m_value, 0, 255);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (m_endDuringInit) EndDialog(m_endDuringInit);
        if (m_placeItself) SetWindowPos(nullptr, 5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
};

void Type(HWND dialog, const std::string& text) {
    HWND edit = GetDlgItem(dialog, kValueEdit);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    DeliverText(edit, text);
}

TEST(DialogWindow, OutOfRangeValueFailsTheExchangeAndKeepsTheDialog) {
    TestResources resources;
    BoxRecorder recorder;
    ByteDialog dialog;
    std::string shownAtStart;
    int focusAfterFailure = 0;
    bool openAfterFailure = false;
    ModalScript script(dialog, {
                                   [&](HWND d) {
                                       shownAtStart = GetDlgItemString(d, kValueEdit);
                                       Type(d, "300");
                                       SetFocus(GetDlgItem(d, IDOK));  // the failure must bring it back
                                       DeliverKey(GetFocus(), VK_RETURN, "");
                                   },
                                   [&](HWND d) {
                                       focusAfterFailure = GetDlgCtrlID(GetFocus());
                                       openAfterFailure = IsWindowVisible(d);
                                       Type(d, "42");
                                       DeliverKey(GetFocus(), VK_RETURN, "");
                                   },
                               });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_value, 42u);
    EXPECT_EQ(shownAtStart, "7") << "OnInitDialog loads the member";

    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "<61714|0|255>");
    EXPECT_EQ(recorder.boxes[0].helpId, AFX_IDP_PARSE_INT_RANGE);
    EXPECT_TRUE(recorder.boxes[0].type & MB_ICONEXCLAMATION);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(focusAfterFailure, kValueEdit) << "the focus is back in the field";
}

TEST(DialogWindow, TextThatIsNoNumberFailsWithItsOwnMessage) {
    TestResources resources;
    BoxRecorder recorder;
    ByteDialog dialog;
    ModalScript script(dialog, {
                                   [](HWND d) {
                                       Type(d, "4x");
                                       DeliverKey(GetFocus(), VK_RETURN, "");
                                   },
                                   [](HWND d) { DeliverKey(GetDlgItem(d, kValueEdit), VK_ESCAPE, ""); },
                               });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].helpId, AFX_IDP_PARSE_INT);
    EXPECT_EQ(dialog.m_value, 7u) << "a failed exchange leaves the member";
}

TEST(DialogWindow, EscapeCancelsWithoutExchanging) {
    TestResources resources;
    BoxRecorder recorder;
    ByteDialog dialog;
    ModalScript script(dialog, {[](HWND d) {
                           Type(d, "99");
                           DeliverKey(GetFocus(), VK_ESCAPE, "");
                       }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_value, 7u);
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(DialogWindow, EndDialogDuringInitialisationGivesItsCode) {
    TestResources resources;
    ByteDialog dialog;
    dialog.m_endDuringInit = 1234;
    EXPECT_EQ(dialog.DoModal(), 1234);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the object lets go of the destroyed dialog";
}

TEST(DialogWindow, ATopLevelDialogIsCentredUnlessItPlacedItselfWhileStarting) {
    TestResources resources;
    for (bool placeItself : {false, true}) {
        ByteDialog dialog;
        dialog.m_placeItself = placeItself;
        ASSERT_TRUE(dialog.Create(kByteDialog, nullptr));
        RECT r;
        GetWindowRect(dialog.GetSafeHwnd(), &r);
        const POINT expected = placeItself ? POINT{5, 7}
                                           : POINT{(GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                                                   (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2};
        EXPECT_EQ(r.left, expected.x) << placeItself;
        EXPECT_EQ(r.top, expected.y) << placeItself;
        dialog.DestroyWindow();
    }
}

TEST(DialogWindow, MissingTemplateCannotRun) {
    TestResources resources;
    CDialog dialog(999u);
    EXPECT_EQ(dialog.DoModal(), -1);
}

class PageDialog : public CDialog {
public:
    std::string m_name = "Ann";
    int m_smoker = 1;
    int m_status = 1;
    CEdit m_edit;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kValueEdit, m_edit);
        DDX_Text(dx, kValueEdit, m_name);
        DDX_Check(dx, kCheck, m_smoker);
        DDX_Radio(dx, kRadioFirst, m_status);
    }
};

TEST(DialogWindow, ModelessPageExchangesTextChecksAndRadios) {
    TestResources resources;
    HWND frame = MakeFrame(300, 200);
    PageDialog page;
    ASSERT_TRUE(page.Create(kChildDialog, CWnd::FromHandle(frame)));
    EXPECT_EQ(GetParent(page.m_hWnd), frame);
    EXPECT_EQ(page.m_edit.GetSafeHwnd(), GetDlgItem(page.m_hWnd, kValueEdit)) << "DDX_Control binds the control";
    EXPECT_EQ(CWnd::FromHandlePermanent(page.m_edit.m_hWnd), &page.m_edit);
    EXPECT_EQ(GetDlgItemString(page.m_hWnd, kValueEdit), "Ann");
    EXPECT_EQ(IsDlgButtonChecked(page.m_hWnd, kCheck), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page.m_hWnd, kRadioSecond), BST_CHECKED);

    SetDlgItemText(page.m_hWnd, kValueEdit, "Bob");
    CheckDlgButton(page.m_hWnd, kCheck, BST_UNCHECKED);
    CheckRadioButton(page.m_hWnd, kRadioFirst, kRadioSecond, kRadioFirst);
    EXPECT_TRUE(page.UpdateData(TRUE));
    EXPECT_EQ(page.m_name, "Bob");
    EXPECT_EQ(page.m_smoker, 0);
    EXPECT_EQ(page.m_status, 0);

    CheckRadioButton(page.m_hWnd, kRadioFirst, kRadioSecond, 0);
    EXPECT_TRUE(page.UpdateData(TRUE));
    EXPECT_EQ(page.m_status, -1) << "no radio button checked";
    DestroyWindow(frame);
    EXPECT_EQ(page.GetSafeHwnd(), nullptr);
}

}  // namespace
